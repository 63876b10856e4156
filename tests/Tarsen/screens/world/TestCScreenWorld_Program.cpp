// The world screen on the program's own path: the application's Run with its update and main
// threads, on the sample data, the world screen the active engine. The update thread drives
// its OnAsyncTick (the world's update: the clock and the party's idle count advance), the main
// thread its OnSyncTick frames; the window's close ends the run. The screen below only counts
// the calls the real one gets.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"
#include "support/QuitMessage.h"
#include "support/TestWorld.h"

namespace {

// The sample's game begun as a new one, full screen at 32 bits, with screen as the world
// screen and the program's first: its panels loaded and the starting area shown; null after
// a failure, which is reported.
CGameArea* StartOnTheWorldScreen(CTestWorld& world, CScreenWorld& screen)
{
    if (!world.UseSampleData()) {
        ADD_FAILURE() << "the sample data cannot be used";
        return nullptr;
    }
    CTarsenSarnic& app = world.App();
    WritePrivateProfileStringA("Program Options", "BitsPerPixel", "32", app.GetIniFileName());
    app.m_bFullScreen = app.m_bFullScreenRequested = 1;
    app.m_pScreenWorld = &screen;
    app.m_lEngines.AddTail(&screen);
    app.m_pStartEngine = &screen;
    world.Game().InitGame();
    EXPECT_TRUE(screen.m_cUIManager.m_bLoaded);
    if (!screen.m_cUIManager.m_bLoaded)
        return nullptr;
    CGameArea* pArea = world.Game().LoadArea(CResRef("AR0100"), 0, FALSE, FALSE);
    if (pArea != nullptr)
        pArea->BecomeVisible();
    return pArea;
}

constexpr DWORD PROGRAMWORLD_FRAMES = 150;

// The real world screen, counting the calls the application's threads make.
class CWatchedWorldScreen : public CScreenWorld {
public:
    void OnSyncTick() override
    {
        CScreenWorld::OnSyncTick();
        m_bMainThread = m_bMainThread && std::this_thread::get_id() == m_mainThread;
        if (++m_nFrames == PROGRAMWORLD_FRAMES)
            WindowSimulateUserClose(g_pTarsenSarnic->GetMainWnd()->GetSafeHwnd());
    }
    void OnAsyncTick() override
    {
        if (std::this_thread::get_id() == m_mainThread)
            m_bUpdateThread = false;
        ++m_nUpdates;
        CScreenWorld::OnAsyncTick();
    }

    std::thread::id m_mainThread = std::this_thread::get_id();
    DWORD m_nFrames = 0;
    bool m_bMainThread = true;
    std::atomic<bool> m_bUpdateThread{true};
    std::atomic<int> m_nUpdates{0};
};

} // namespace

TEST(CScreenWorld_Program, TheApplicationsThreadsRunTheWorldScreensUpdateAndFrames)
{
    CTestWorld world;
    CWatchedWorldScreen screen;
    // A game as a new one begins: the screens' panels, the starting area, the party there.
    CGameArea* pArea = StartOnTheWorldScreen(world, screen);
    ASSERT_NE(pArea, nullptr);
    CTarsenSarnic& app = world.App();
    COrvGame& game = world.Game();
    const LONG nMember = world.AddCreature(pArea, {320, 240});
    world.AddPartyMember(nMember);
    // A party member is the game's, as a new game makes it: the area's script saves the game.
    world.Creature(nMember)->m_bGlobal = 1;
    game.SelectCharacter(nMember, TRUE);
    game.m_worldTime.m_active = 1;
    const DWORD nTimeBefore = game.m_worldTime.m_gameTime;
    app.m_nQuestionBoxType = MB_OK; // the close question takes its default answer
    TakeQuitMessage();              // one an earlier test left would end the run at once
    EXPECT_EQ(app.Run(nullptr, nullptr, "", 1), 0);
    app.m_pScreenWorld = nullptr;

    // The frames on the main thread, the world's update on the update thread.
    EXPECT_EQ(screen.m_nFrames, PROGRAMWORLD_FRAMES);
    EXPECT_TRUE(screen.m_bMainThread);
    EXPECT_GT(screen.m_nUpdates.load(), 100);
    EXPECT_TRUE(screen.m_bUpdateThread.load());
    // AsynchronousUpdate(TRUE) ran: the running clock advanced, the idle party was counted.
    EXPECT_GT(game.m_worldTime.m_gameTime, nTimeBefore + 50);
    EXPECT_GT(screen.m_nPartyIdleTicks, 100);
}

namespace {

// The real world screen, pressing keys through the window system's queue at chosen frames:
// Space, then '2', then Down held for a while.
class CKeyedWorldScreen : public CScreenWorld {
public:
    struct Press {
        DWORD nFrame;
        BYTE nKey;
        BOOL bDown;
    };
    void OnSyncTick() override
    {
        CScreenWorld::OnSyncTick();
        const HWND hWnd = g_pTarsenSarnic->GetMainWnd()->GetSafeHwnd();
        for (const Press& press : s_aPresses)
            if (press.nFrame == m_nFrames)
                WindowSimulateKey(hWnd, press.nKey, press.bDown);
        if (m_nFrames == VIEW_BEFORE_FRAME)
            m_ptViewBefore = ViewPosition();
        if (++m_nFrames == PROGRAMWORLD_FRAMES)
            WindowSimulateUserClose(hWnd);
    }
    static POINT ViewPosition()
    {
        POINT pt{};
        if (CGameArea* pArea = g_pTarsenSarnic->GetObjectGame()->GetVisibleArea())
            pArea->m_cViewport.GetViewPosition(pt.x, pt.y);
        return pt;
    }

    static constexpr DWORD VIEW_BEFORE_FRAME = 59;
    static constexpr Press s_aPresses[] = {
        {20, VK_SPACE, TRUE}, {24, VK_SPACE, FALSE}, {40, '2', TRUE},
        {44, '2', FALSE},     {60, VK_DOWN, TRUE},   {66, VK_DOWN, FALSE},
    };
    DWORD m_nFrames = 0;
    POINT m_ptViewBefore{};
};

} // namespace

TEST(CScreenWorld_Program, KeysFromTheWindowSystemReachTheWorldScreen)
{
    CTestWorld world;
    CKeyedWorldScreen screen;
    CGameArea* pArea = StartOnTheWorldScreen(world, screen);
    ASSERT_NE(pArea, nullptr);
    CTarsenSarnic& app = world.App();
    COrvGame& game = world.Game();
    std::vector<LONG> aMembers;
    for (LONG x : {320, 380}) {
        aMembers.push_back(world.AddCreature(pArea, {x, 240}));
        world.AddPartyMember(aMembers.back());
        world.Creature(aMembers.back())->m_bGlobal = 1;
    }
    game.SelectCharacter(aMembers[0], TRUE);
    game.m_worldTime.m_active = 1;
    app.m_nQuestionBoxType = MB_OK;
    TakeQuitMessage();
    EXPECT_EQ(app.Run(nullptr, nullptr, "", 1), 0);
    app.m_pScreenWorld = nullptr;

    EXPECT_EQ(screen.m_bPaused, 1) << "Space paused the game";
    EXPECT_EQ(game.GetGroup()->GetMemberIds(), std::vector<LONG>{aMembers[1]}) << "'2' selected member 2";
    EXPECT_GT(CKeyedWorldScreen::ViewPosition().y, screen.m_ptViewBefore.y) << "Down held scrolled the view";
}
