// The master engine: the first engine's start loads the pointer's art, its activation hands
// over to the connection screen (pausing a hosted game while the window is left), and its
// frame is a cleared screen with its caption in white at (30, 30).
#include <gtest/gtest.h>

#include <algorithm>

#include "Tarsen/screens/CMasterEngine.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvCursor.h"
#include "support/UIFixture.h"
#include "support/VideoFixture.h"

TEST(CMasterEngine, DrawsItsCaptionOnAClearedScreen)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    CMasterEngine engine;
    ASSERT_EQ(engine.pVidMode, &video.Mode());
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = 0x123456;
    ASSERT_EQ(video.Back()->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    engine.OnSyncTick();
    // Flipped: the frame is the visible page.
    RECT box{800, 600, 0, 0};
    int nOther = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            DWORD v = video.Pixel(CVIDORV_SURFACE_FRONT, x, y) & 0xFFFFFF;
            if (v == 0)
                continue;
            if (v != 0xFFFFFF)
                ++nOther; // the caption is drawn without smoothing
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x + 1);
            box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    EXPECT_EQ(nOther, 0);
    // The text's cell starts at (30, 30); its first glyph's ink a pixel or two inside it.
    EXPECT_GE(box.left, 30);
    EXPECT_LE(box.left, 32);
    EXPECT_GE(box.top, 30);
    EXPECT_LE(box.top, 34);
    EXPECT_GT(box.right - box.left, 60); // "Master Engine", not a glyph or two
    EXPECT_LT(box.bottom - box.top, 24);
}

TEST(CMasterEngine, StartingLoadsThePointerArt)
{
    CTestApplication test;
    AddGameAndCursor(GameApp(test));
    EXPECT_FALSE(GameApp(test).m_pCursor->m_bOn);
    CMasterEngine engine;
    engine.OnInitialize();
    EXPECT_TRUE(GameApp(test).m_pCursor->m_bOn);
}

TEST(CMasterEngine, ActivationHandsOverToTheConnectionScreen)
{
    struct Case {
        const char* pszName;
        BYTE bAppActive;
        BOOL bOpen, bHosting;
        int nProvider;
        BYTE nPausedAfter;
    };
    const Case aCases[] = {
        {"single player", 1, FALSE, FALSE, -1, 0},
        {"single player, window left", 0, FALSE, FALSE, -1, 0},
        {"hosting with the window", 1, TRUE, TRUE, 1, 0},
        {"a client, window left", 0, TRUE, FALSE, 1, 0},
        {"no provider, window left", 0, TRUE, TRUE, 0, 0},
        {"hosting, window left", 0, TRUE, TRUE, 1, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestApplication test;
        CTarsenSarnic& app = GameApp(test);
        AddGameAndCursor(app);
        CMasterEngine master;
        CScreenConnection connection;
        CScreenWorld world;
        app.m_pScreenConnection = &connection;
        app.m_pScreenWorld = &world;
        connection.m_nStartCountdown = -1;
        app.m_bAppActive = c.bAppActive;
        app.cNetwork.m_bSessionOpen = c.bOpen;
        app.cNetwork.m_bSessionHosting = c.bHosting;
        app.cNetwork.m_nServiceProvider = c.nProvider;
        app.SelectEngine(&master);
        EXPECT_EQ(app.GetActiveEngine(), &connection);
        // Prepared for its entry: the start-up countdown armed, the connection to be released.
        EXPECT_EQ(connection.m_nStartCountdown.load(), 2);
        EXPECT_EQ(connection.m_bReleaseRequest.load(), 1);
        EXPECT_EQ(app.m_pCursor->m_nCursor.load(), 0);
        // Leaving the master engine checks once more: a hosted game is paused and resumed.
        EXPECT_EQ(world.m_bPaused, 0);
        master.OnDeactivate();
        EXPECT_EQ(world.m_bPaused, c.nPausedAfter);
        app.m_pActiveEngine = nullptr;
        app.m_pScreenConnection = nullptr;
        app.m_pScreenWorld = nullptr;
        app.cNetwork.m_bSessionOpen = FALSE;
        app.cNetwork.m_bSessionHosting = FALSE;
    }
}
