// The loading screen's layout, hint rotation and states.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

#include "sarnic/app/CEngine.h"
#include "Tarsen/screens/CLoadingScreen.h"
#include "sarnic/network/CNetwork.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/sound/CSoundMixer.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/CTarsenSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "support/FontFixture.h"
#include "fixtures/ImageWriter.h"
#include "support/OverrideApplication.h"
#include "platform/Profile.h"
#include "platform/Random.h"
#include "support/TempFolder.h"
#include "support/UIFixture.h"
#include "fixtures/TlkWriter.h"
#include "support/VideoOverride.h"
#include "support/WorldScreenFixture.h"

namespace {

class CLoadingEngine : public CEngine {
};

// An application with "LoadHint" and "AREALOAD" tables in its override folder, a game
// object and an active screen with a video mode.
class CLoadingFixture {
public:
    explicit CLoadingFixture(int nHints)
    {
        std::string sHints = "2DA V1.0\n0\nSTRREF\n";
        for (int i = 0; i < nHints; ++i)
            sHints += "HINT" + std::to_string(i) + " " + std::to_string(100 + i) + "\n";
        std::string sAreas = "2DA V1.0\n*\nMOSAIC\nAR0100 LOAD0100\nAR0200 *\n";
        EXPECT_TRUE(m_folder.Add("LOADHINT.2DA", fixtures::Bytes(sHints.begin(), sHints.end())));
        EXPECT_TRUE(m_folder.Add("AREALOAD.2DA", fixtures::Bytes(sAreas.begin(), sAreas.end())));
        EXPECT_TRUE(m_folder.Load());
        App().m_pObjectGame = new COrvGame;
        m_engine.pVidMode = &m_mode;
        App().m_pActiveEngine = &m_engine;
    }
    ~CLoadingFixture() { App().m_pActiveEngine = nullptr; }
    static CTarsenSarnic& App() { return *g_pTarsenSarnic; }
    static void Show(CLoadingScreen& screen, BOOL bAreaMode)
    {
        App().m_cProgressBar.m_bScreenShown = 1;
        screen.Progress(TRUE, 7, 0, 0, bAreaMode, 8, 0, 0, FALSE, FALSE, 255);
    }
    static int HintSetting() { return (int)GetPrivateProfileIntA("Game Options", "Current Loading Hint", -1, ".\\Velkara2.ini"); }

    COverrideApplication m_folder;
    CVidMode m_mode;
    CLoadingEngine m_engine;
};

} // namespace

TEST(CLoadingScreen, TurnsTheHintOnEveryShowAndWraps)
{
    CLoadingFixture fixture(7);
    struct Case {
        const char* pszName;
        int nSetting;
        int nShown;
    };
    const Case aCases[] = {{"first", 0, 0}, {"middle", 3, 3}, {"last", 6, 6}, {"past the end", 7, 0}, {"far past", 99, 0}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        WritePrivateProfileStringA("Game Options", "Current Loading Hint", std::to_string(c.nSetting).c_str(),
                                   ".\\Velkara2.ini");
        CLoadingScreen screen;
        CLoadingFixture::Show(screen, FALSE);
        EXPECT_TRUE(screen.m_bVisible);
        EXPECT_EQ(screen.m_nHint, c.nShown);
        EXPECT_EQ(CLoadingFixture::HintSetting(), c.nShown + 1);
        EXPECT_EQ(screen.m_strrefTitle, 7u);
        EXPECT_TRUE(screen.GetBackgroundName() == "GPROGBAR");
    }
}

TEST(CLoadingScreen, ShowsTheAreaPictureOfTheAreaBeingLoaded)
{
    CLoadingFixture fixture(1);
    struct Case {
        const char* pszArea;
        const char* pszPicture;
    };
    const Case aCases[] = {{"AR0100", "LOAD0100"}, {"AR0200", ""}, {"AR0900", ""}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszArea);
        CLoadingFixture::App().GetObjectGame()->m_sLoadingArea = CResRef(c.pszArea);
        CLoadingScreen screen;
        CLoadingFixture::Show(screen, TRUE);
        EXPECT_TRUE(screen.GetBackgroundName() == "GTRSCRN");
        EXPECT_TRUE(screen.GetAreaPictureName() == c.pszPicture);
        EXPECT_EQ(screen.m_strrefAreaTitle, 8u);
    }
}

TEST(CLoadingScreen, IgnoresCallsWhileHiddenOrWithoutAScreen)
{
    CLoadingFixture fixture(1);
    CLoadingScreen screen;
    screen.Progress(FALSE, 0, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 255); // hide while hidden
    EXPECT_FALSE(screen.m_bVisible);
    EXPECT_EQ(CLoadingFixture::HintSetting(), -1);
    CLoadingFixture::App().m_cProgressBar.m_bScreenShown = 1;
    screen.Progress(TRUE, 0, 5, 10, FALSE, 0, 0, 0, FALSE, FALSE, 255); // a draw before any show
    EXPECT_EQ(screen.m_nDrawCount, 0);

    CLoadingFixture::App().m_pActiveEngine = nullptr;
    CLoadingFixture::Show(screen, FALSE);
    EXPECT_FALSE(screen.m_bVisible);

    CLoadingFixture::App().m_pActiveEngine = &fixture.m_engine;
    CLoadingFixture::Show(screen, FALSE);
    ASSERT_TRUE(screen.m_bVisible);
    // Full repaints on the first two frames, then the progress part only.
    for (int i = 0; i < 3; ++i)
        screen.Progress(TRUE, 0, 5, 10, FALSE, 0, 0, 0, FALSE, FALSE, 255);
    EXPECT_EQ(screen.m_nDrawCount, 2);
    screen.Progress(TRUE, 0, 5, 10, FALSE, 0, 1, 0, FALSE, FALSE, 255); // a new mode repaints
    EXPECT_EQ(screen.m_nDrawCount, 1);
    screen.Progress(FALSE, 0, 0, 0, FALSE, 0, 1, 0, FALSE, FALSE, 255);
    EXPECT_FALSE(screen.m_bVisible);
    EXPECT_EQ(screen.m_strrefTitle, 0u);
}

TEST(CLoadingScreen, CopiesTheHintIntoTheMessageLogWhenItGoes)
{
    CLoadingFixture fixture(2);
    CTempFolder tlkFolder;
    std::vector<fixtures::TlkEntry> aEntries(101);
    aEntries[100] = {0x0001, "", 0, 0, "Rest often.\nHeal well."};
    std::string sTlk = (tlkFolder.Path() / "dialog.tlk").string();
    ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
    ASSERT_TRUE(CLoadingFixture::App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
    // The world screen of a started game, its message window from its panel file.
    ASSERT_TRUE(fixture.m_folder.Add("GUIW08.SNU", WorldScreenPanelFile()));
    // The folder is listed already: the panel file joins it as a temporary key.
    ASSERT_TRUE(CLoadingFixture::App().cDimm.AddTemporaryKey(fixture.m_folder.Folder().Path().c_str(), CResRef("GUIW08"), 1002));
    CScreenWorld world;
    CLoadingFixture::App().m_pScreenWorld = &world;
    world.OnGameInit();
    ASSERT_NE(world.m_pMessageDisplay, nullptr);
    // The message window shows only while a game is in progress.
    CLoadingFixture::App().GetObjectGame()->m_bGameRunning = 1;
    COrvCursor cursor;
    CLoadingFixture::App().m_pCursor = &cursor;

    CLoadingScreen screen;
    CLoadingFixture::Show(screen, FALSE);
    EXPECT_EQ(cursor.m_nCursor.load(), 100);
    EXPECT_EQ(cursor.m_bOn, 0);
    screen.m_bReactivatePending = TRUE;
    screen.Progress(FALSE, 0, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 255);
    EXPECT_FALSE(screen.m_bReactivatePending);
    EXPECT_EQ(cursor.m_nCursor.load(), 0);
    EXPECT_EQ(cursor.m_bOn, 1);
    CUIControlTextDisplay& log = *world.m_pMessageDisplay;
    ASSERT_EQ(log.GetItemCount(), 2);
    CString sLabel, sText;
    COLORREF rgbText = 0;
    ASSERT_TRUE(log.GetItemText(0, sLabel, sText));
    EXPECT_STREQ(sText, "Rest often. Heal well.");
    ASSERT_TRUE(log.GetItemTextColor(0, rgbText));
    EXPECT_EQ(rgbText, CLOADINGSCREEN_HINT_COLOR);
    EXPECT_EQ(static_cast<CUIDisplayLine*>(log.m_plstStrings->GetAt(log.FindItemByIndex(0)))->nValue, -1);
    ASSERT_TRUE(log.GetItemText(1, sLabel, sText));
    EXPECT_STREQ(sText, "");
    CLoadingFixture::App().GetObjectGame()->m_bGameRunning = 0;
    CLoadingFixture::App().m_pScreenWorld = nullptr;
    CLoadingFixture::App().m_pCursor = nullptr;
}

TEST(CLoadingScreen, TheVisibleAreaFallsSilentWhileItShowsAndStartsItsMusicAfter)
{
    CLoadingFixture fixture(2);
    CSoundMixer& mixer = CLoadingFixture::App().cSoundMixer;
    CGameArea area;
    area.m_header.m_areaType = CGAMEAREA_TYPE_WEATHER;
    CLoadingFixture::App().m_pObjectGame->m_pVisibleArea = &area;
    area.m_nMusicDelay = 0;
    area.m_nMusicStarted = 1;
    mixer.SetCurrentArea(0);
    // A middle rain on the world screen, its wind blowing.
    CScreenWorld world;
    CLoadingFixture::App().m_pScreenWorld = &world;
    CWeather& weather = world.m_cWeather;
    weather.m_nKind = CWeather::KIND_RAIN;
    weather.m_nStage = 4;
    weather.m_bWindActive = 1;
    CLoadingScreen screen;
    CLoadingFixture::Show(screen, TRUE);
    EXPECT_EQ(mixer.GetCurrentArea(), CSOUNDMIXER_NO_AREA);
    EXPECT_EQ(weather.m_bWindActive, 0);
    // Without a song list the mixer's music is stopped: a short silence, then the area's song.
    ASSERT_TRUE(mixer.IsMusicIdle());
    screen.Progress(FALSE, 0, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 255);
    EXPECT_EQ(mixer.GetCurrentArea(), (intptr_t)&area);
    EXPECT_EQ(area.m_nMusicDelay, 10);
    EXPECT_EQ(area.m_nMusicStarted, 0);
    EXPECT_EQ(weather.m_bWindActive, 1); // the rain's wind again
    weather.Stop(nullptr, 0);
    CLoadingFixture::App().m_pScreenWorld = nullptr;

    // Without a visible area the mixer keeps its area.
    CLoadingFixture::App().m_pObjectGame->m_pVisibleArea = nullptr;
    mixer.SetCurrentArea(0);
    CLoadingScreen other;
    CLoadingFixture::Show(other, TRUE);
    EXPECT_EQ(mixer.GetCurrentArea(), 0);
    mixer.SetCurrentArea(0);
}

TEST(CLoadingScreen, LaysOutBarsHintsAndPlayers)
{
    CLoadingScreen screen;
    // The big bar: 45 pixels at no progress, 550 more at the end; a total of 0 shows the
    // minimum with the lit skull.
    EXPECT_EQ(screen.BigFillEnd(0, 0), 118);
    EXPECT_EQ(screen.BigFillEnd(7, 0), 118);
    EXPECT_EQ(screen.BigFillEnd(50, 100), 118 + 275);
    EXPECT_EQ(screen.BigFillEnd(100, 100), 668);
    EXPECT_TRUE(CLoadingScreen::IsDone(7, 0));
    EXPECT_TRUE(CLoadingScreen::IsDone(99, 100));
    EXPECT_FALSE(CLoadingScreen::IsDone(98, 100));

    struct Case {
        int nLines;
        int aBaselines[4];
    };
    const Case aCases[] = {{1, {481}}, {2, {474, 488}}, {3, {466, 481, 496}}, {4, {459, 474, 488, 503}}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nLines);
        int aBaselines[4] = {};
        screen.HintBaselines(c.nLines, 15, aBaselines);
        for (int i = 0; i < c.nLines; ++i)
            EXPECT_EQ(aBaselines[i], c.aBaselines[i]);
    }

    EXPECT_EQ(screen.PlayerBox(0).x, 40);
    EXPECT_EQ(screen.PlayerBox(2).y, 340);
    EXPECT_EQ(screen.PlayerBox(3).x, 610);
    EXPECT_EQ(screen.PlayerBox(5).y, 340);
    EXPECT_EQ(screen.SmallFillEnd(0, 0, 0), 54);
    EXPECT_EQ(screen.SmallFillEnd(0, 1, 1), 40 + 34 + 67);

    screen.ScaleLayout();
    screen.ScaleLayout(); // only once
    EXPECT_EQ(screen.m_layout.nBoxWidth, 1600);
    EXPECT_EQ(screen.m_layout.nHintY, 962);
    EXPECT_EQ(screen.BigFillEnd(0, 0), 236);
}

namespace {

constexpr DWORD BACKGROUND = 0x204060;
constexpr DWORD BAR = 0x505050;
constexpr DWORD FILL = 0xC82020;
constexpr DWORD CAP = 0xF0DC78;
constexpr DWORD SKULL = 0x5A5A5A;
constexpr DWORD SKULL_LIT = 0xFAFAC8;
// White text on black: the colour table's step is 255 * 100 / 256 = 99 a level, so full
// intensity gives 255 * 99 / 100 = 252.
constexpr DWORD TEXT = 0xFCFCFC;

// Solid glyphs 10 pixels wide (the blank 5) with 9 rows above the baseline and 3 below, and
// a second height of 20, so that hint lines stand apart.
fixtures::FontFiles SpacedFont()
{
    fixtures::FontLayout layout;
    layout.nHeight = 12;
    layout.nSecondHeight = 20;
    for (int b = 33; b < 127; ++b)
        layout.mapGlyphs[b] = SolidGlyph(10, 12, 9);
    layout.mapGlyphs[' '] = SolidGlyph(5, 12, 9, 0);
    return fixtures::WriteFont(layout);
}

} // namespace

// A whole frame of the plain layout through the application's frame routine: background,
// title, bar, fill, cap, skull and a hint of four lines, read back from the screen.
TEST(CLoadingScreen, DrawsAWholeFrameOfTheProgress)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    fixtures::FontFiles font = SpacedFont();
    std::string sHints = "2DA V1.0\n0\nSTRREF\nHINT0 100\n";
    ASSERT_TRUE(LoadOverride(video, {{"GPROGBAR.MOS", SolidMosaic(800, 600, BACKGROUND)},
                                     {"GTRBPBG.MOS", SolidMosaic(650, 60, BAR)},
                                     {"GTRBPBAR.MOS", SolidMosaic(600, 26, FILL)},
                                     {"GTRBPCAP.MOS", SolidMosaic(12, 12, CAP)},
                                     {"GTRBPSK.MOS", SolidMosaic(60, 56, SKULL)},
                                     {"GTRBPSK2.MOS", SolidMosaic(60, 56, SKULL_LIT)},
                                     {"NORMAL.BAM", font.bam},
                                     {"NORMAL.BAH", font.bah},
                                     {"LOADHINT.2DA", fixtures::Bytes(sHints.begin(), sHints.end())}}));
    // Sixteen words of 100 pixels: four to a line of 415 pixels, both at the hint width and
    // at the even width (1675 + 3) / 4.
    std::string sHint;
    for (int i = 0; i < 16; ++i)
        sHint += std::string(i == 0 ? "" : " ") + "AAAAAAAAAA";
    std::vector<fixtures::TlkEntry> aEntries(101);
    aEntries[1] = {0x0001, "", 0, 0, "AB"};
    aEntries[100] = {0x0001, "", 0, 0, sHint};
    std::string sTlk = (video.Folder().Path() / "dialog.tlk").string();
    ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
    CTarsenSarnic& app = static_cast<CTarsenSarnic&>(video.App());
    ASSERT_TRUE(app.m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
    app.m_pObjectGame = new COrvGame;
    CLoadingEngine engine;
    engine.pVidMode = &video.Mode();
    app.m_pActiveEngine = &engine;
    app.m_bEngineReady = 1;

    app.LoadingProgress(TRUE, 1, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 255);
    ASSERT_TRUE(app.m_pLoadingScreen->m_bVisible);
    EXPECT_EQ(app.m_cProgressBar.m_bScreenShown, 1);
    app.m_cProgressBar.m_nTitleStrRef = 1;
    auto front = [&](int x, int y) { return video.Pixel(CVIDORV_SURFACE_FRONT, x, y) & 0xFFFFFF; };

    struct Case {
        const char* pszName;
        DWORD nDone, nTotal;
        int nFillEnd; // 73 + 45 + fraction * 550
        DWORD rgbSkull;
    };
    const Case aCases[] = {{"half", 50, 100, 393, SKULL},
                           {"0.99 lights the skull", 99, 100, 662, SKULL_LIT},
                           {"no total", 7, 0, 118, SKULL_LIT}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        app.m_cProgressBar.m_nActionDone = c.nDone;
        app.m_cProgressBar.m_nActionTarget = c.nTotal;
        app.m_pLoadingScreen->Reset();
        g_bAreaRepaint = FALSE;
        app.RenderFrame();
        EXPECT_TRUE(g_bAreaRepaint);
        // The background, and the title "AB" (20 pixels) centred on x 400, baseline 36.
        EXPECT_EQ(front(200, 200), BACKGROUND);
        EXPECT_EQ(front(389, 30), BACKGROUND);
        EXPECT_EQ(front(390, 27), TEXT);
        EXPECT_EQ(front(409, 38), TEXT);
        EXPECT_EQ(front(410, 30), BACKGROUND);
        EXPECT_EQ(front(395, 26), BACKGROUND);
        // The bar at (51, 525), 650 x 60; the fill from x 73, rows 543-568, up to its end;
        // the cap's 12 x 12 from its end at row 550; the skull at (674, 527).
        EXPECT_EQ(front(50, 530), BACKGROUND);
        EXPECT_EQ(front(52, 580), BAR);
        EXPECT_EQ(front(72, 545), BAR);
        EXPECT_EQ(front(73, 543), FILL);
        EXPECT_EQ(front(c.nFillEnd - 1, 545), FILL);
        EXPECT_EQ(front(c.nFillEnd + 1, 545), BAR);
        EXPECT_EQ(front(c.nFillEnd - 1, 568), FILL);
        EXPECT_EQ(front(c.nFillEnd - 1, 569), BAR);
        EXPECT_EQ(front(c.nFillEnd, 550), CAP);
        EXPECT_EQ(front(c.nFillEnd + 11, 561), CAP);
        EXPECT_EQ(front(c.nFillEnd + 12, 555), c.nFillEnd + 12 < 674 ? BAR : c.rgbSkull);
        EXPECT_EQ(front(674, 527), c.rgbSkull);
        EXPECT_EQ(front(733, 582), c.rgbSkull);
        EXPECT_EQ(front(734, 560), BACKGROUND);
        // Four lines of 415 pixels from x 193, baselines 481 -30, -10, +10, +30: ink rows
        // 442-453, 462-473, 482-493 and 502-513, blanks of 5 after each 100-pixel word.
        const int aTops[] = {442, 462, 482, 502};
        for (int nTop : aTops) {
            SCOPED_TRACE(nTop);
            EXPECT_EQ(front(193, nTop), TEXT);
            EXPECT_EQ(front(607, nTop + 11), TEXT);
            EXPECT_EQ(front(192, nTop), BACKGROUND);
            EXPECT_EQ(front(608, nTop), BACKGROUND);
            EXPECT_EQ(front(295, nTop + 5), BACKGROUND);
            EXPECT_EQ(front(300, nTop - 1), BACKGROUND);
            EXPECT_EQ(front(300, nTop + 12), BACKGROUND);
        }
    }

    app.LoadingProgress(FALSE, 0, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 255);
    EXPECT_FALSE(app.m_pLoadingScreen->m_bVisible);
    EXPECT_EQ(app.m_cProgressBar.m_bScreenShown, 0);
    EXPECT_EQ(app.m_cProgressBar.m_nProgressState, CPROGRESSBAR_STATE_RESET);
    app.m_pActiveEngine = nullptr;
    app.m_bEngineReady = 0;
}

// The network layout through the frame routine, once this machine's work is done in an
// open session: the title lines, then a small bar for each player the session has, the
// local one from the call and the others from the progress record.
TEST(CLoadingScreen, DrawsABarForEveryPlayerOfTheSession)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    fixtures::FontFiles font = TestFontFiles();
    ASSERT_TRUE(LoadOverride(video, {{"GPROGBAR.MOS", SolidMosaic(800, 600, BACKGROUND)},
                                     {"GTRSPBG.MOS", SolidMosaic(155, 40, BAR)},
                                     {"GTRSPBAR.MOS", SolidMosaic(120, 10, FILL)},
                                     {"GTRSPCAP.MOS", SolidMosaic(6, 6, CAP)},
                                     {"GTRSPSK.MOS", SolidMosaic(30, 30, SKULL)},
                                     {"GTRSPSK2.MOS", SolidMosaic(30, 30, SKULL_LIT)},
                                     {"NORMAL.BAM", font.bam},
                                     {"NORMAL.BAH", font.bah}}));
    CTarsenSarnic& app = static_cast<CTarsenSarnic&>(video.App());
    CLoadingEngine engine;
    engine.pVidMode = &video.Mode();
    app.m_pActiveEngine = &engine;
    app.m_bEngineReady = 1;
    CNetwork& network = app.cNetwork;
    network.m_nServiceProvider = 1;
    network.StartSession(FALSE);
    network.m_nLocalPlayerId = 11;
    // Players in slots 0, 2 and 4, the others left empty by two who came and went.
    const struct {
        DWORD nId;
        const char* pszName;
    } aPlayers[] = {{11, "AB"}, {91, "x"}, {13, ""}, {92, "y"}, {12, "CD"}};
    for (const auto& player : aPlayers)
        network.AddPlayer(player.nId, player.pszName, FALSE, TRUE);
    network.RemovePlayer(91, TRUE);
    network.RemovePlayer(92, TRUE);

    app.LoadingProgress(TRUE, 0, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 255);
    CProgressBar& bar = app.m_cProgressBar;
    bar.m_nActionDone = bar.m_nActionTarget = 10; // this machine is done
    bar.m_bNetworkTitle = 1;                             // with the title lines
    bar.SetPlayerDone(4, 1);
    bar.SetPlayerTarget(4, 2);
    bar.SetPlayerFlag(2, 1); // at work in its status mode: its skull flickers
    bar.SetPlayerDone(2, 1);
    bar.SetPlayerTarget(2, 4);
    CrtSrand(7);
    int nLit = 0, nUnlit = 0;
    auto front = [&](int x, int y) { return video.Pixel(CVIDORV_SURFACE_FRONT, x, y) & 0xFFFFFF; };
    for (int i = 0; i < 32; ++i) {
        app.RenderFrame();
        nLit += front(160, 385) == SKULL_LIT;
        nUnlit += front(160, 385) == SKULL;
    }
    EXPECT_GT(nLit, 0);
    EXPECT_GT(nUnlit, 0);
    EXPECT_EQ(nLit + nUnlit, 32);

    struct Point {
        const char* pszWhat;
        int x, y;
        DWORD rgb;
    };
    const Point aPoints[] = {
        // The number "255" (30 pixels) centred on x 100 at baseline 159.
        {"number", 85, 150, TEXT}, {"before the number", 84, 150, BACKGROUND}, {"number's end", 114, 161, TEXT},
        // Player 0 (box 40, 180), done: background at +8 (rows 188-227), the fill from x 54 to
        // 141 on rows 228-237, the cap from 141 at row 232, the lit skull at (156, 219), the
        // name at (60, 215).
        {"bar", 45, 190, BAR}, {"fill", 54, 228, FILL}, {"fill's end", 140, 237, FILL},
        {"above the cap", 141, 229, BACKGROUND}, {"cap", 146, 237, CAP}, {"after the cap", 148, 230, BACKGROUND},
        {"skull", 156, 219, SKULL_LIT}, {"skull below the bar", 185, 248, SKULL_LIT}, {"name", 60, 206, TEXT},
        {"name's end", 79, 217, TEXT}, {"after the name", 80, 210, BAR},
        // Player 4 (box 610, 260), half way: the fill ends at 610 + 34 + 33.
        {"half fill", 676, 310, FILL}, {"past the fill", 677, 309, BACKGROUND}, {"half cap", 679, 314, CAP},
        {"unlit skull", 730, 300, SKULL}, {"second name", 630, 290, TEXT},
        // Slot 1 has no player.
        {"empty slot", 45, 270, BACKGROUND}};
    for (const Point& p : aPoints)
        EXPECT_EQ(front(p.x, p.y), p.rgb) << p.pszWhat;

    app.LoadingProgress(FALSE, 0, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 255);
    network.m_bSessionOpen = FALSE;
    app.m_pActiveEngine = nullptr;
    app.m_bEngineReady = 0;
}

// A program whose window went away (no display, or a mode change that failed) stays
// suspended: hiding the screen on a thread that is not one of the workers (the main thread,
// which alone could bring the window back) must not wait for it.
TEST(CLoadingScreen, HidesOnTheMainThreadOfASuspendedProgram)
{
    CLoadingFixture fixture(1);
    CLoadingScreen screen;
    CLoadingFixture::Show(screen, FALSE);
    CLoadingFixture::App().m_bSuspended = 1;
    auto hidden = std::async(std::launch::async,
                             [&] { screen.Progress(FALSE, 0, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 255); });
    const bool bReturned = hidden.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    CLoadingFixture::App().m_bSuspended = 0; // lets a waiting hide end, so the test can
    hidden.get();
    EXPECT_TRUE(bReturned) << "the hide waited for a window nobody brings back";
    EXPECT_FALSE(screen.m_bVisible);
}
