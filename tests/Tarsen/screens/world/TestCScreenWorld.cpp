// The world screen: its panels at game start, activation and drawing on a headless display,
// the mouse table, the selected character, and the per-tick update of the world on
// CWorldScreenFixture: time compression, the stopped clock, the bored sound, the followed
// object, the fade watchdog, area unloading, the host's world time, banter, a join waiting
// after a dialogue and the update-time counters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenFade.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Timing.h"
#include "support/DrawnArea.h"
#include "support/SpeakingWorld.h"
#include "support/TestPeers.h"
#include "support/WorldScreenFixture.h"

namespace {

namespace fs = std::filesystem;

// A drawn area under the world screen of a started game.
struct CWorldScreenDrawn : CDrawnArea {
    // The panel file is added before OnGameInit, which loads the panels from it. The visible area
    // and the running flag are also set first, so the screen starts on a game that already has an
    // area.
    CWorldScreenDrawn()
    {
        Add("GUIW08.SNU", WorldScreenPanelFile("08"));
        LoadDrawn(fixtures::AreaFile{});
        world.Game().m_pVisibleArea = pArea;
        world.Game().m_bGameRunning = 1;
        m_screen.OnGameInit();
    }
    // A derived destructor's body runs before its members and bases are destroyed, so the world is
    // torn down with no game marked as running.
    ~CWorldScreenDrawn() { world.Game().m_bGameRunning = 0; }
    // The screen activated over the area in the default viewport, the area settled: its
    // frames draw.
    CScreenWorld& Activated()
    {
        pArea->m_cViewport.SetViewportRect(g_rViewportLayout[2]);
        // Zeroed both before and after OnActivate: whatever activation leaves in the counter, the
        // next OnSyncTick starts from a settled area.
        pArea->m_nSettleTicks = 0;
        m_screen.OnActivate();
        pArea->m_nSettleTicks = 0;
        return m_screen;
    }
};

// A control over the whole screen that notes what reaches it.
class CNotingControl : public CUIControlBase {
public:
    // The control asks for mouse moves itself; the mouse test also sets m_bHasMouseMove on the
    // panel that holds it.
    CNotingControl(CUIPanel* pPanel, const UI_CONTROL_INFO* pInfo) : CUIControlBase(pPanel, pInfo)
    {
        m_bWantsMouseMove = 1;
    }
    void OnMouseMove(LONG, LONG) override { m_sSeen += "move "; }
    // The press handlers return TRUE, so they claim the event, and the mouse test can show that
    // the area gets it as well. Releases have no override here, so a release leaves m_sSeen empty.
    BOOL OnLButtonDown(LONG, LONG) override
    {
        m_sSeen += "ldown ";
        return TRUE;
    }
    BOOL OnLButtonDblClk(LONG, LONG) override
    {
        m_sSeen += "ldbl ";
        return TRUE;
    }
    BOOL OnRButtonDown(LONG, LONG) override
    {
        m_sSeen += "rdown ";
        return TRUE;
    }
    // One word is appended per event. The mouse test clears it before a case and reads a non-empty
    // string as "the panels were asked".
    std::string m_sSeen;
};

// A second area's files (AR0200), for a loaded area to load beside the first.
void AddSecondArea(CLoadedArea& loaded)
{
    // This only puts files in place; the area comes into being when a test calls LoadArea with
    // AR0200. The area, the WED and the map share that name, so a rename has to cover the three
    // together.
    fixtures::WedFile wed;
    wed.aOverlays.push_back({40, 30});
    fixtures::MapLayout map;
    map.grid = fixtures::OpenFieldGrid(160, 160);
    map.nBitCount = 4;
    loaded.Add("AR0200.ARE", fixtures::WriteAreaFile(fixtures::AreaFile{}));
    loaded.Add("AR0200.WED", fixtures::WriteWedFile(wed));
    loaded.Add("AR0200SR.BMP", fixtures::WriteMap(map));
}

// The front surface's pixel as 0x00RRGGBB: what the last flip presented.
DWORD FrontPixel(CDrawnArea& w, int x, int y)
{
    IDirectDrawSurface* p = w.Mode().GetSurface(CVIDORV_SURFACE_FRONT);
    // The surface has four bytes a pixel and rows that are a pitch apart, which need not equal
    // width times four. Pixel (100, 2) therefore lies at 2 * pitch + 400.
    const BYTE* q = DDGetMemoryForTest(p) + (size_t)y * DDGetPitchForTest(p) + (size_t)x * 4;
    // The lowest byte comes first in memory: bytes 10, 20, 30 (hex) give 0x302010. The fourth byte
    // is not read, so its content cannot make a black pixel look drawn.
    return ((DWORD)q[0] | (DWORD)q[1] << 8 | (DWORD)q[2] << 16) & 0xFFFFFF;
}

} // namespace

TEST(CScreenWorld, GameInitHidesThePopUpsAndShowsTheCommandBarWithItsMessageWindow)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    CScreenWorld& screen = fixture.m_screen;
    CUIManager& manager = screen.m_cUIManager;
    ASSERT_TRUE(manager.m_bLoaded);
    // Each panel is checked for existence first, since IsShown is called through the pointer;
    // SCOPED_TRACE puts the panel number into a failure's text.
    for (DWORD nId : {6u, 7u, 8u, 9u, 17u, 19u, 21u, 22u}) {
        SCOPED_TRACE(nId);
        ASSERT_NE(manager.GetPanel(nId), nullptr);
        EXPECT_FALSE(manager.GetPanel(nId)->IsShown());
    }
    EXPECT_TRUE(manager.GetPanel(0)->IsShown());
    EXPECT_TRUE(manager.GetPanel(1)->IsShown());
    // The message window is control 1 of panel 0. The screen keeps a plain pointer to it, which is
    // why OnGameUninit has to clear that pointer.
    EXPECT_EQ(screen.m_pMessageDisplay, manager.GetPanel(0)->GetControl(1));
    EXPECT_EQ(screen.GetBottomPanelId(), CSCREENWORLD_NO_PANEL);
    // The dialogue and the game's messages write into the command bar's window.
    EXPECT_NE(screen.DisplayTextDefault("Hero", "Hello", -1, FALSE), nullptr);
    CString sLabel, sText;
    ASSERT_TRUE(fixture.Log().GetItemText(0, sLabel, sText));
    EXPECT_STREQ(sText, "Hello");
    // A bare screen has no window yet and shows nothing.
    CScreenWorld bare;
    EXPECT_EQ(bare.DisplayTextDefault("Hero", "Hello", -1, FALSE), nullptr);
    // Leaves the application pointing at the fixture's screen. The bare one was declared last, so
    // it is destroyed first, and the teardown that follows must not find it through this pointer.
    world.App().m_pScreenWorld = &screen;
}

// The game's end unloads the panels: the message window the loading screen writes its hint
// into afterwards is gone with them, so nothing may point into them.
TEST(CScreenWorld, GameUninitForgetsTheControlsOfItsPanels)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    CScreenWorld& screen = fixture.m_screen;
    ASSERT_NE(screen.m_pMessageDisplay, nullptr);
    // The screen object outlives its panels here, so the checks below go through the screen's own
    // members and through calls that would otherwise reach a control that is gone.
    screen.OnGameUninit();
    EXPECT_FALSE(screen.m_cUIManager.m_bLoaded);
    EXPECT_EQ(screen.m_pMessageDisplay, nullptr);
    EXPECT_EQ(screen.m_pActiveChatDisplay, nullptr);
    EXPECT_FALSE(screen.WantsMouseWheel());
    EXPECT_EQ(screen.DisplayTextDefault("Hero", "Hello", -1, FALSE), nullptr);
}

// RecordFrameTime is called directly with made-up times, so the test needs neither real frames nor
// a real minute. The same screen serves the three batches, and the frames and the start of the
// minute carry over from one to the next.
TEST(CScreenWorld, FrameTimesAreLoggedOnceAMinuteWhileFramesAreDrawn)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    CScreenWorld& screen = fixture.m_screen;
    // Feeds one frame for each entry and counts the log lines that come out. Both arguments are in
    // microseconds: a frame of 2500 is reported as 2.5 ms, and second 60 becomes the time
    // 61000000.
    auto linesOver = [&](const std::vector<int64_t>& aSeconds) {
        ::testing::internal::CaptureStderr();
        for (int64_t nSeconds : aSeconds)
            screen.RecordFrameTime(2500, 1000000 + nSeconds * 1000000);
        const std::string sLog = ::testing::internal::GetCapturedStderr();
        int nLines = 0;
        for (size_t n = sLog.find("World screen frame times"); n != std::string::npos;
             n = sLog.find("World screen frame times", n + 1))
            ++nLines;
        return std::make_pair(nLines, sLog);
    };
    // A minute of frames at 30 a second gives no line before the minute is past, then one.
    std::vector<int64_t> aMinute;
    // Thirty frames share each second: n = 0 to 29 give 0, and n = 1799 gives 59, so the batch
    // ends just short of the minute.
    for (int n = 0; n < 1800; ++n)
        aMinute.push_back(n / 30);
    EXPECT_EQ(linesOver(aMinute).first, 0);
    // The frame at second 60 completes the minute and is counted in the line it causes: 1800 + 1 =
    // 1801 frames. Those at 61 and 90 belong to the next minute and log nothing.
    const auto [nLines, sLog] = linesOver({60, 61, 90});
    EXPECT_EQ(nLines, 1);
    EXPECT_NE(sLog.find("median 2.5 ms"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("over 1801 frames"), std::string::npos) << sLog;
    // The next minute runs from second 60, so of these three frames one crosses its end, at 120.
    EXPECT_EQ(linesOver({119, 120, 121}).first, 1);
}

// The two activations differ in the running flag alone. The first leaves the viewport countdown at
// 0; the second sets it to 2 and leaves the work to the update passes.
TEST(CScreenWorld, ActivationWithoutAGameOnlyCatchesUpTheChat)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    CScreenWorld& screen = fixture.m_screen;
    world.Game().m_bGameRunning = 0;
    screen.OnActivate();
    EXPECT_EQ(screen.m_bFirstFrame, 0);
    EXPECT_EQ(screen.m_nViewportCountdown, 0);
    // With a game and no visible area, the viewport falls back to the default rectangle.
    world.Game().m_bGameRunning = 1;
    screen.OnActivate();
    EXPECT_EQ(screen.m_bFirstFrame, 1);
    // The viewport is applied over two update passes, which matches the Tick(2) below; a changed
    // countdown needs a changed tick count there.
    EXPECT_EQ(screen.m_nViewportCountdown, 2);
    EXPECT_TRUE(screen.m_bViewportForce);
    EXPECT_TRUE(EqualRect(&screen.m_rViewport, &g_rViewportLayout[2]));
    // Two update passes apply it; then the force flag is gone.
    fixture.Tick(2);
    EXPECT_EQ(screen.m_nViewportCountdown, 0);
    EXPECT_FALSE(screen.m_bViewportForce);
}

TEST(CScreenWorld, DrawsThePanelsAndTheAreaAndFlips)
{
    CWorldScreenDrawn w;
    CScreenWorld& screen = w.Activated();
    CVidMode& mode = w.Mode();
    // The back surface is made black first, so a coloured pixel at the front after the tick must
    // have been drawn and flipped by that tick.
    mode.FillSurface(CVIDORV_SURFACE_BACK, 0);
    screen.OnSyncTick();
    // The area inside its viewport, the panels' controls drawn once.
    EXPECT_NE(FrontPixel(w, 100, 100), 0u);
    CUIControlBase* pDisplay = screen.m_pMessageDisplay;
    ASSERT_NE(pDisplay, nullptr);
    EXPECT_LT(pDisplay->m_nRenderCount, 2);
    // Without a visible area the panels still draw and the frame is presented.
    w.world.Game().m_pVisibleArea = nullptr;
    // The first frame used up the panels' redraws. Without a new request the render count would be
    // low anyway and would prove nothing about the second frame.
    screen.m_cUIManager.InvalidateRect(nullptr);
    mode.FillSurface(CVIDORV_SURFACE_BACK, 0);
    screen.OnSyncTick();
    // Black here shows two things: no area was drawn, and the frame was still flipped, because the
    // front held the area's picture until now.
    EXPECT_EQ(FrontPixel(w, 100, 100), 0u);
    EXPECT_LT(pDisplay->m_nRenderCount, 2);
    // Gives the game its area back, so the teardown finds the state that the constructor set up.
    w.world.Game().m_pVisibleArea = w.pArea;
}

// With the screen paused, one change at a time is made and the next frame is looked at. A change
// is worth one frame: where the call is repeated with nothing new, it is expected to draw nothing.
TEST(CScreenWorld, APausedFrameThatWouldShowTheLastOneDrawsNothing)
{
    CWorldScreenDrawn w;
    CScreenWorld& screen = w.Activated();
    CVidMode& mode = w.Mode();
    // A frame counts as drawn when the window's picture comes back over a black one.
    auto draws = [&] {
        // A skipped frame does not flip, so the black filled in here stays. Calling this runs a
        // real frame, so even a check that expects nothing moves the screen's own counts on.
        mode.FillSurface(CVIDORV_SURFACE_FRONT, 0);
        screen.OnSyncTick();
        return FrontPixel(w, 100, 100) != 0;
    };
    screen.m_bPaused = 1;
    // The first frames draw; the interface's own redraws run out.
    for (int i = 0; i < 4; ++i)
        draws();
    EXPECT_FALSE(draws()) << "nothing changed";
    // The screen notices input through this counter differing from its last value, so raising it
    // stands for an input without any handler being called.
    ++w.world.App().m_nScreenEvents;
    EXPECT_TRUE(draws()) << "an input";
    EXPECT_FALSE(draws());
    w.pArea->m_nHoveredObjectId = 7;
    EXPECT_TRUE(draws()) << "another object under the pointer";
    // The shift is 32 pixels to the right with the forced flag set, so the view position differs
    // at once from that of the last frame.
    w.pArea->m_cViewport.SetViewPosition(w.pArea->m_cViewport.m_nViewX + 32, 0, TRUE);
    EXPECT_TRUE(draws()) << "the view moved";
    screen.m_cUIManager.InvalidateRect(nullptr);
    EXPECT_TRUE(draws()) << "a panel to draw";
    // An invalidated panel asks for more than one frame. These calls use up the rest, so that the
    // next drawn frame can come from g_bAreaRepaint alone.
    for (int i = 0; i < 4; ++i)
        draws();
    g_bAreaRepaint = TRUE;
    EXPECT_TRUE(draws()) << "the loading screen drew over the window";
    EXPECT_FALSE(draws());
    // However still, a second does not pass without a frame.
    int nDrawn = 0;
    // At 30 frames a second, 31 calls are just over a second: long enough for the one forced frame
    // and too short for a second one.
    for (int i = 0; i < 31; ++i)
        nDrawn += draws() ? 1 : 0;
    EXPECT_EQ(nDrawn, 1);
    screen.m_bPaused = 0;
    EXPECT_TRUE(draws()) << "a running world";
    EXPECT_TRUE(draws());
}

// Each row sends one event at (100, 100) in one interaction state and checks three receivers: the
// noting control on top, the area below it and the cursor's pressed flag. The area and the cursor
// are primed with values that the handler would overwrite, so "not reached" can be told from
// "reached".
TEST(CScreenWorld, MouseGoesToThePanelsThenToTheAreaByStateBitZero)
{
    struct Case {
        const char* pszName;
        DWORD dwState;
        int nEvent; // 0 move, 1 left down, 2 left up, 3 left double, 4 right down, 5 right up
        // Whether the noting control recorded something. Release rows have false here because the
        // control has no release handler.
        bool bManager;
        // Whether the area got the event, judged by the pointer, press or drag point it stores, or
        // by the cursor state for a right release.
        bool bArea;
        // For button events the flag changes in just those rows where the area is reached: 1 for a
        // press, 0 for a release.
        int nPressed; // -1 unchanged
    };
    // The area takes presses in state 0 or with bit 0 set: 0x143 passes, while 0x502 and 0x182
    // have the bit clear and do not. Releases differ: a left release still reaches the area in
    // 0x502, so a drag begun earlier can end, but not in 0x142, and a right release is dropped in
    // 0x502.
    const Case aCases[] = {
        {"move, normal", 0, 0, true, true, -1},
        {"move, dialogue", 0x502, 0, true, false, -1},
        {"left down, normal", 0, 1, true, true, 1},
        {"left down, other's dialogue", 0x182, 1, true, false, -1},
        {"left up, normal", 0, 2, false, true, 0},
        {"left up, dialogue", 0x502, 2, false, true, 0},
        {"left up, end state", 0x142, 2, false, false, -1},
        {"left double, normal", 0, 3, true, true, 1},
        {"left double, dialogue", 0x502, 3, true, false, -1},
        {"right down, normal", 0, 4, true, true, 1},
        {"right down, dialogue", 0x502, 4, true, false, -1},
        {"right up, normal", 0, 5, false, true, 0},
        {"right up, dialogue", 0x502, 5, false, false, -1},
        {"left down, bit 0 set", 0x143, 1, true, true, 1},
    };
    CWorldScreenDrawn w;
    CScreenWorld& screen = w.m_screen;
    w.pArea->m_cViewport.SetViewportRect(g_rViewportLayout[2]);
    // A panel of the whole screen on top, with one control that notes its events.
    UI_PANEL_INFO panel{};
    // The id 99 is used by no other panel in these tests, and the 800 by 600 size makes the panel
    // cover the point that the events go to.
    panel.nId = 99;
    panel.nWidth = 800;
    panel.nHeight = 600;
    CUIPanel* pPanel = screen.m_cUIManager.AddPanel(&panel);
    ASSERT_NE(pPanel, nullptr);
    UI_CONTROL_INFO info{};
    info.nId = 0;
    info.nWidth = 800;
    info.nHeight = 600;
    // The panel holds the control from AddControl on, so the test keeps a plain pointer and does
    // not delete it.
    CNotingControl* pNoting = new CNotingControl(pPanel, &info);
    pPanel->AddControl(pNoting);
    // Set by hand to go with the control's own m_bWantsMouseMove, so that moves are handed down to
    // it.
    pPanel->m_bHasMouseMove = 1;
    COrvCursor& cursor = *w.world.App().m_pCursor;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        w.world.Game().m_nInteractionMode = c.dwState;
        // A press can leave the manager with a captured control, and the next row would then be
        // routed by that capture and not by its own state.
        screen.m_cUIManager.ReleaseCapture();
        pNoting->m_sSeen.clear();
        // The points start at -1 where a handler stores the event's position, and the drag start
        // at (5, 5) because a left release resets it to -1.
        w.pArea->m_ptPointer = POINT{-1, -1};
        w.pArea->m_ptLastPress = POINT{-1, -1};
        w.pArea->m_ptDragStart = POINT{5, 5};
        // Neither TRUE nor FALSE, so an untouched flag still reads 7 and cannot be mistaken for
        // one that was set or cleared.
        cursor.m_bPressed = 7;
        const LONG x = 100, y = 100;
        {
            // The mouse position is shared under m_csMouse. The guard has a block of its own so
            // that the lock is released before a handler runs and may want it.
            CCriticalSectionGuard guard(w.world.App().m_csMouse);
            w.world.App().m_nMouseX = x;
            w.world.App().m_nMouseY = y;
        }
        bool bArea = false;
        switch (c.nEvent) {
        case 0:
            screen.OnMouseMove(x, y);
            bArea = w.pArea->m_ptPointer.x == x;
            break;
        case 1:
            screen.OnLButtonDown(x, y);
            bArea = w.pArea->m_ptLastPress.x != -1;
            break;
        case 2:
            screen.OnLButtonUp(x, y);
            bArea = w.pArea->m_ptDragStart.x == -1;
            break;
        case 3:
            screen.OnLButtonDblClk(x, y);
            bArea = w.pArea->m_ptLastPress.x != -1;
            break;
        case 4:
            screen.OnRButtonDown(x, y);
            bArea = w.pArea->m_ptLastPress.x != -1;
            break;
        case 5:
            // The area's right release always sets the walking cursor.
            w.world.Game().m_nCursorState = 200;
            // The cursor state was set to 200 just before, so any other value afterwards shows
            // that the area handled the release.
            screen.OnRButtonUp(x, y);
            bArea = w.world.Game().m_nCursorState != 200;
            break;
        }
        EXPECT_EQ(!pNoting->m_sSeen.empty(), c.bManager) << pNoting->m_sSeen;
        EXPECT_EQ(bArea, c.bArea);
        EXPECT_EQ((int)cursor.m_bPressed.load(), c.nPressed == -1 ? 7 : c.nPressed);
    }
    // The last row leaves state 0x143 and a pressed cursor behind; both are put back before the
    // world is torn down.
    w.world.Game().m_nInteractionMode = 0;
    w.world.Game().m_nCursorState = 4;
    cursor.m_bPressed = FALSE;
}

TEST(CScreenWorld, SelectedCharacterIsTheLeaderOrTheFirstMemberOfThisPlayer)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    CScreenWorld& screen = fixture.m_screen;
    // No leader and nobody in the party.
    screen.m_nSelectedCharacter = 4;
    // The stale choice of 4 is corrected in the screen as well as in the result: the getter writes
    // back the 0 it returns.
    EXPECT_EQ(screen.GetSelectedCharacter(), 0);
    EXPECT_EQ(screen.m_nSelectedCharacter, 0);
    // Slots 0 to 2 empty, slot 3 the first member there is.
    CGameArea* pArea = world.AddArea("AR0100");
    COrvGame& game = world.Game();
    // The count of 4 covers slot 3, the one that is filled. The getter has to pass over the three
    // empty slots below it and return the slot, not the creature's id.
    game.m_nCharacters = 4;
    game.m_aCharacterIds[3] = world.AddCreature(pArea, {100, 100});
    EXPECT_EQ(screen.GetSelectedCharacter(), 3);
    // Looking up the member takes a hold on the object; this checks that the getter gave it back.
    world.ExpectNoHolds();
    // An empty slot holds -1, not 0. The slot is emptied along with the count, so the teardown
    // sees no party.
    game.m_aCharacterIds[3] = -1;
    game.m_nCharacters = 0;
}

TEST(CScreenWorld, PopUpsCloseByTheirRule)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    CScreenWorld& screen = fixture.m_screen;
    struct Case {
        DWORD nOpen;
        DWORD nAfterLeave;
    };
    // Leaving the screen closes 6, 8 and 17 and keeps the others, including 0, which is a valid
    // panel id and not the mark for "none".
    const Case aCases[] = {{6, CSCREENWORLD_NO_PANEL}, {8, CSCREENWORLD_NO_PANEL}, {17, CSCREENWORLD_NO_PANEL},
                           {7, 7},  {21, 21}, {0, 0}, {19, 19}, {22, 22}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nOpen);
        screen.m_dwBottomPanelId = c.nOpen;
        screen.OnLeave();
        EXPECT_EQ(screen.GetBottomPanelId(), c.nAfterLeave);
    }
    // Panel 17 is where the two ways of closing differ: OnLeave closes it, as the table shows, but
    // ClosePopupPanel does not.
    screen.m_dwBottomPanelId = 17;
    screen.ClosePopupPanel();
    EXPECT_EQ(screen.GetBottomPanelId(), 17u); // the end-of-game panel stays for its own buttons
    screen.m_dwBottomPanelId = CSCREENWORLD_NO_PANEL;
    EXPECT_EQ(CScreenWorld::GetMultiplayerBarPanelId(), 0u);
    EXPECT_EQ(CScreenWorld::GetDialogPanelId(), 7u);
}

TEST(CScreenWorld, ATimeJumpOfMoreThan900TicksCompressesTheAreas)
{
    struct Case {
        DWORD nJump;
        bool bCompressed;
    };
    // The two rows sit on either side of the limit: 900 is still an ordinary step and 901 is the
    // first that compresses.
    const Case aCases[] = {{900, false}, {901, true}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nJump);
        CTestWorld world;
        CWorldScreenFixture fixture(world);
        CGameArea* pArea = world.AddArea("AR0100");
        CGameSprite* pSprite = world.Creature(world.AddCreature(pArea, {100, 100}));
        // The clock is stopped, so AdvanceTime is the one thing that moves the time and the tick
        // adds nothing to the jump.
        world.SetClock(1000, false);
        world.Game().m_worldTime.AdvanceTime(c.nJump);
        EXPECT_EQ(fixture.m_screen.m_nClockAdvance, c.bCompressed ? c.nJump : 0u);
        // Cleared after the creature is set up, so that a set flag afterwards comes from the tick.
        pSprite->m_bRecomputeStats = FALSE;
        fixture.Tick();
        EXPECT_EQ(pSprite->m_bRecomputeStats != FALSE, c.bCompressed);
        // One tick consumes the pending jump. If it stayed, the next pass would compress the areas
        // again.
        EXPECT_EQ(fixture.m_screen.m_nClockAdvance, 0u);
    }
}

TEST(CScreenWorld, AStoppedClockStillUpdatesTheAreasButNotTheTimedSteps)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    CScreenWorld& screen = fixture.m_screen;
    CGameArea* pArea = world.AddArea("AR0100");
    // This area has no files behind it, so it is marked as loaded by hand for the ticks to update
    // it; the mark is taken off again at the end, before the teardown.
    pArea->m_bLoaded = TRUE;
    pArea->m_pGame = &world.Game();
    pArea->m_nCountdown = 10;
    world.SetClock(6000, false);
    screen.m_bPartyIdle = TRUE;
    screen.m_nPartyIdleTicks = 5;
    // The area's countdown falls by one a pass, 10 - 4 = 6, although the clock and the idle count
    // stay where they are.
    fixture.Tick(4);
    EXPECT_EQ(world.Game().m_worldTime.m_gameTime, 6000u); // step 7
    EXPECT_EQ(screen.m_nPartyIdleTicks, 5u);               // step 17's countdown
    EXPECT_EQ(pArea->m_nCountdown, 6);                     // the areas' own update goes on
    world.SetClock(6000, true);
    fixture.Tick(4);
    // The time moves on every second pass, so four passes add 2, while the idle count goes up on
    // each pass, from 5 to 9.
    EXPECT_EQ(world.Game().m_worldTime.m_gameTime, 6002u);
    EXPECT_EQ(screen.m_nPartyIdleTicks, 9u);
    pArea->m_bLoaded = FALSE;
}

TEST(CScreenWorld, APartyOfOneTriesTheBoredSoundAtMostTwiceATick)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    CScreenWorld& screen = fixture.m_screen;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nMember = world.AddCreature(pArea, {100, 100});
    world.AddPartyMember(nMember);
    // Dead: never controllable, so every draw fails.
    world.Creature(nMember)->m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
    int nDraws = 0;
    // Counts the draws and gives 0, which picks the first member, so the number of draws equals
    // the number of tries at finding a speaker.
    world.App().m_fnWorldRandom = [&nDraws] {
        ++nDraws;
        return 0;
    };
    world.SetClock(100, true);
    screen.m_bPartyIdle = TRUE;
    // Past the timeout by 10, so the bored sound is due on the first tick and not after a long
    // wait.
    screen.m_nPartyIdleTicks = (DWORD)world.Game().m_cOptions.m_nBoredTimeout + 10;
    fixture.Tick();
    // A failed draw is repeated once and then given up until a later tick, so a party with nobody
    // able to speak cannot hold up the update.
    EXPECT_EQ(nDraws, 2);
    EXPECT_TRUE(world.Messages().empty());
    // Alive: the line is queued and the countdown falls back by a quarter of the timeout.
    world.Creature(nMember)->m_derivedStateFlags &= ~CGAMESPRITE_STATE_DEAD;
    world.ClearMessages();
    nDraws = 0;
    fixture.Tick();
    EXPECT_EQ(nDraws, 1);
    ASSERT_EQ(world.Messages().size(), 1u);
    // rfind with position 0 matches at the start of the string or not at all, so this asks whether
    // the message begins with that name.
    EXPECT_EQ(world.Messages()[0].rfind("CMessagePlaySoundSet", 0), 0u) << world.Messages()[0];
    const DWORD nTimeout = (DWORD)world.Game().m_cOptions.m_nBoredTimeout;
    // The quarter is an integer division: a timeout of 1000 would leave 750, so the next line
    // would come after 250 more idle ticks and not after a full timeout.
    EXPECT_EQ(screen.m_nPartyIdleTicks, nTimeout - nTimeout / 4);
    // The function refers to nDraws, which is destroyed before the world, so it must not stay set
    // during the teardown.
    world.App().m_fnWorldRandom = nullptr;
}

TEST(CScreenWorld, BanterSaysTheLineItChoseAndWaitsItsLength)
{
    // Banter's lines are slots 38 and 39, two seconds each; slot 13 says another, short line.
    CSpeakingWorld w({{"SND38", 2000}, {"SND39", 2000}});
    CGameSprite& member = w.AddSpeaker(2);
    w.m_world.AddPartyMember(member.GetId());
    // With a fixed draw the same member and line are chosen on each run; the checks below still
    // accept either banter slot.
    w.m_world.App().m_fnWorldRandom = [] { return 0; };
    CScreenWorld& screen = w.Screen();
    screen.QueueChatter("Someone else");
    ASSERT_EQ(screen.m_lChatter.GetCount(), 2); // the pause before the first line, then the line
    const CScreenWorldChatter* pLine = static_cast<CScreenWorldChatter*>(screen.m_lChatter.GetTail());
    EXPECT_EQ(pLine->nCreatureId, member.GetId());
    EXPECT_GE(pLine->nSoundSetEntry, 38);
    EXPECT_LE(pLine->nSoundSetEntry, 39);
    // The line's length becomes update passes of 33 ms by integer division: 2000 / 33 = 60. The
    // next entry of the queue waits that long.
    EXPECT_EQ(pLine->nWait, 2000 / 33);
    const std::string sId = std::to_string(member.GetId());
    const std::string sSaid = "CMessagePlaySoundSetEntry target " + sId + " source " + sId + " index " +
                              std::to_string(pLine->nSoundSetEntry);
    w.m_world.ClearMessages();
    // The pause at the head of the queue has to run out first. The loop stops at the first
    // message, and the limit of 40 turns a line that is never said into a failure and not an
    // endless loop.
    for (int i = 0; i < 40 && w.m_world.Messages().empty(); ++i)
        screen.PlayQueuedChatter();
    ASSERT_EQ(w.m_world.Messages().size(), 1u);
    EXPECT_NE(w.m_world.Messages()[0].find(sSaid), std::string::npos) << w.m_world.Messages()[0];
    w.m_world.App().m_fnWorldRandom = nullptr;
}

TEST(CScreenWorld, AFollowedObjectThatCannotBeHadLeavesTheView)
{
    CWorldScreenDrawn w;
    CScreenWorld& screen = w.m_screen;
    CGameArea* pArea = w.pArea;
    // The size is chosen for the sums below: half of 800 by 400 is what separates the view's
    // corner from the object at its centre.
    pArea->m_cViewport.SetViewportRect(RECT{0, 0, 800, 400});
    pArea->m_cViewport.SetViewPosition(0, 0, TRUE);
    const LONG nId = w.world.AddCreature(pArea, {1400, 1200});
    // An object that is gone cannot be had: the view stays, the id is kept.
    screen.m_nFollowedObjectId = 0x7FFF0000;
    screen.AsynchronousUpdate(TRUE);
    // Starts at -1, so a position of 0 must have been written by GetViewPosition.
    LONG x = -1, y = -1;
    pArea->m_cViewport.GetViewPosition(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(screen.m_nFollowedObjectId, 0x7FFF0000);
    // One that can: the view centres on it, and keeps following.
    screen.m_nFollowedObjectId = nId;
    screen.AsynchronousUpdate(TRUE);
    pArea->m_cViewport.GetViewPosition(x, y);
    // The corner is the object's position less half the viewport: 1400 - 400 = 1000 across and
    // 1200 - 200 = 1000 down.
    EXPECT_EQ(x, 1400 - 400);
    EXPECT_EQ(y, 1200 - 200);
    EXPECT_EQ(screen.m_nFollowedObjectId, nId);
    // Following looks the object up on each update. A hold kept from one of those lookups would
    // show here.
    w.world.ExpectNoHolds();
}

TEST(CScreenWorld, TheFadeWatchdogRestoresOnlyAfter150RunningTicksAtBlack)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    DWORD nNow = 1000;
    // The fade reads its time from nNow, so the test steps it by hand and no real time has to
    // pass.
    world.App().m_fnWorldTickCount = [&nNow] { return nNow; };
    CScreenFade::Start(1, 1, nNow); // a quick fade to black
    // Twenty-five quick steps are enough to reach black and end the fade. The time goes up inside
    // the call, so each update sees a later time.
    for (int i = 0; i < 25; ++i)
        CScreenFade::Update(nNow += CScreenFade::QUICK_STEP_MS);
    ASSERT_EQ(CScreenFade::GetAmount(), 0);
    ASSERT_FALSE(CScreenFade::IsRunning());
    world.SetClock(100, false);
    fixture.Tick(300); // a stopped clock does not count
    EXPECT_FALSE(CScreenFade::IsRunning());
    world.SetClock(100, true);
    // Had the 300 stopped ticks counted, the fade would start within these 149. It starts on the
    // 150th running tick, so the count begins with the running clock.
    fixture.Tick(149);
    EXPECT_FALSE(CScreenFade::IsRunning());
    fixture.Tick(1);
    EXPECT_TRUE(CScreenFade::IsRunning());
    // The fade brings it back over the next updates; nothing sleeps.
    for (int i = 0; i < 25; ++i)
        CScreenFade::Update(nNow += CScreenFade::QUICK_STEP_MS);
    EXPECT_GT(CScreenFade::GetAmount(), 0);
    // The fade's state is static and would carry over into the next test.
    CScreenFade::Reset();
    world.App().m_fnWorldTickCount = nullptr;
}

// The rule is taken in two steps: a lone area stays although no party member is in it, and of two
// areas the one without the party goes. The bytes expected in the file are produced from the area
// before the tick, because the area is gone after it.
TEST(CScreenWorld, AnAreaThePartyLeftIsWrittenAndUnloadedInSinglePlayer)
{
    CLoadedArea loaded;
    CTestWorld& world = loaded.world;
    loaded.Add("GUIW08.SNU", WorldScreenPanelFile("08"));
    AddSecondArea(loaded);
    CGameArea* pFirst = loaded.Load(fixtures::AreaFile{}, "AR0100");
    ASSERT_NE(pFirst, nullptr);
    CWorldScreenFixture fixture(world, false);
    // The fixture was built without being started, so the start comes here, once the first area is
    // loaded.
    fixture.Start(false);
    COrvGame& game = world.Game();
    game.m_pVisibleArea = pFirst;
    // With one area loaded nothing goes.
    pFirst->m_nPartyMembers = 0;
    fixture.Tick();
    EXPECT_EQ(game.m_apArea[0], pFirst);
    // The party is back in the first area, which leaves the second as the one area that can go.
    pFirst->m_nPartyMembers = 1;
    CGameArea* pSecond = game.LoadArea(CResRef("AR0200"), 0, FALSE, FALSE);
    ASSERT_NE(pSecond, nullptr);
    // Set again after LoadArea, so that the second area is not the visible one, whatever loading
    // did to the pointer.
    game.m_pVisibleArea = pFirst;
    int nSlot = -1;
    for (int i = 0; i < CORVGAME_MAX_AREAS; ++i)
        if (game.m_apArea[i] == pSecond)
            nSlot = i;
    ASSERT_GE(nSlot, 0);
    pSecond->m_nPartyMembers = 0;
    BYTE* pExpected = nullptr;
    DWORD nExpected = 0;
    // Marshal hands over a buffer allocated with new[], which the caller has to delete. Its bytes
    // are copied into a vector first, so they are still there for the comparison.
    ASSERT_TRUE(pSecond->Marshal(&pExpected, &nExpected, FALSE));
    const std::vector<BYTE> aExpected(pExpected, pExpected + nExpected);
    delete[] pExpected;
    fs::path temp = world.Resources().Application().Folder().Path() / "temp";
    fs::create_directories(temp);
    fixture.Tick();
    EXPECT_EQ(game.m_apArea[nSlot], nullptr);
    EXPECT_EQ(game.GetVisibleArea(), pFirst);
    std::ifstream in(temp / "AR0200.ARE", std::ios::binary);
    // The extra brackets around the first argument keep this from being read as the declaration of
    // a function.
    const std::vector<BYTE> aWritten((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(aWritten, aExpected);
}

TEST(CScreenWorld, AnAreaSavedUnder45TicksAgoAndUnchangedIsNotWrittenAgain)
{
    struct Case {
        const char* pszName;
        DWORD nTicksAfterSave;
        bool bObjectLeaves; // an object leaves the area after the save
        bool bClockRuns;
        bool bWritten;
    };
    // An image is reused when three things hold: less than 45 ticks have passed, no object has
    // left, and the clock has not run. The first row meets them with 144 - 100 = 44; each of the
    // others breaks one.
    const Case aCases[] = {
        {"clean, 44 ticks after the save", 44, false, false, false},
        {"45 ticks after the save", 45, false, false, true},
        {"an object left it since", 10, true, false, true},
        {"the clock ran since", 10, false, true, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CLoadedArea loaded;
        CTestWorld& world = loaded.world;
        loaded.Add("GUIW08.SNU", WorldScreenPanelFile("08"));
        AddSecondArea(loaded);
        CGameArea* pFirst = loaded.Load(fixtures::AreaFile{}, "AR0100");
        ASSERT_NE(pFirst, nullptr);
        CGameArea* pSecond = world.Game().LoadArea(CResRef("AR0200"), 0, FALSE, FALSE);
        ASSERT_NE(pSecond, nullptr);
        CWorldScreenFixture fixture(world, false);
        fixture.Start(false);
        COrvGame& game = world.Game();
        game.m_pVisibleArea = pFirst;
        pFirst->m_nPartyMembers = 1;
        pSecond->m_nPartyMembers = 1;
        // The visitor is in the area when it is saved, so taking it out later makes the saved
        // image out of date.
        const LONG nVisitor = world.AddCreature(pSecond, POINT{200, 200});
        const fs::path temp = world.Resources().Application().Folder().Path() / "temp";
        fs::create_directories(temp);
        // The save happens at time 100 with the clock stopped; the row's ticks are added to this
        // same number further down.
        world.SetClock(100, false);
        testing::internal::CaptureStderr();
        game.WriteSaveWorkingFiles();
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(fs::exists(temp / "AR0200.ARE"));
        // With the saved file removed, a file found at the end can only have been written by the
        // tick.
        fs::remove(temp / "AR0200.ARE");
        if (c.bObjectLeaves) {
            CGameObject* pVisitor = world.Get(nVisitor);
            ASSERT_NE(pVisitor, nullptr);
            pVisitor->RemoveFromArea();
        }
        world.SetClock(100 + c.nTicksAfterSave, c.bClockRuns);
        // The party leaves the area last, after the save and the clock are in place, so the one
        // tick below is what unloads it.
        pSecond->m_nPartyMembers = 0;
        fixture.Tick();
        // The pointer is compared and not followed: the area it points to may already have been
        // deleted.
        bool bStill = false;
        for (CGameArea* pArea : game.m_apArea)
            bStill = bStill || pArea == pSecond;
        EXPECT_FALSE(bStill);
        EXPECT_EQ(fs::exists(temp / "AR0200.ARE"), c.bWritten);
    }
}

// The party's leaving would normally unload the second area. Each row makes the write fail in
// another way, and the area has to stay, since unloading it would lose its state.
TEST(CScreenWorld, AnAreaWhoseImageCannotBeWrittenStaysLoaded)
{
    struct Case {
        const char* pszName;
        const char* pszArea;
        bool bBlockTemp;
    };
    const Case aCases[] = {
        {"the temporary folder is a file", "AR0200", true},
        {"a name that is no plain resource name", "AR.200", false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CLoadedArea loaded;
        CTestWorld& world = loaded.world;
        loaded.Add("GUIW08.SNU", WorldScreenPanelFile("08"));
        AddSecondArea(loaded);
        CGameArea* pFirst = loaded.Load(fixtures::AreaFile{}, "AR0100");
        CGameArea* pSecond = world.Game().LoadArea(CResRef("AR0200"), 0, FALSE, FALSE);
        ASSERT_NE(pFirst, nullptr);
        ASSERT_NE(pSecond, nullptr);
        CWorldScreenFixture fixture(world, false);
        fixture.Start(false);
        world.Game().m_pVisibleArea = pFirst;
        pFirst->m_nPartyMembers = 1;
        pSecond->m_nPartyMembers = 0;
        // Renamed after loading, so the files are found under the proper name and the row's name
        // matters just for the write.
        pSecond->m_resRef = c.pszArea;
        const fs::path temp = world.Resources().Application().Folder().Path() / "temp";
        fs::remove_all(temp);
        // A plain file at the folder's path keeps anything from being created beneath it. The path
        // was cleared first, so both rows start from nothing.
        if (c.bBlockTemp)
            std::ofstream(temp) << "not a folder";
        else
            fs::create_directories(temp);
        // Both streams are captured and joined, so the check does not depend on which of them the
        // log goes to.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        fixture.Tick();
        const std::string sLog = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        bool bStill = false;
        for (CGameArea* pArea : world.Game().m_apArea)
            bStill = bStill || pArea == pSecond;
        EXPECT_TRUE(bStill);
        EXPECT_NE(sLog.find("stays loaded"), std::string::npos) << sLog;
    }
}

TEST(CScreenWorld, TheHostSendsTheWorldTimeOnceForAClockStoppedOnAMultipleOf450)
{
    CTestPeers peers;
    CTestWorld& host = peers.On(peers.Host());
    CWorldScreenFixture fixture(host);
    // The time is 2 * 450 and the clock is stopped, so the condition for sending is true on each
    // of the 2000 passes. Without a memory of the last time sent there would be a call for each
    // pass.
    host.SetClock(900, false);
    // Drops the calls made while the fixture was set up, so that the count covers the ticks alone.
    host.ClearNetworkCalls();
    fixture.Tick(2000);
    int nWorldTime = 0;
    for (const std::string& sCall : host.NetworkCalls())
        if (sCall.rfind("Tt", 0) == 0)
            ++nWorldTime;
    EXPECT_EQ(nWorldTime, 1);
}

TEST(CScreenWorld, TheWayBackToTheConnectionScreenWaitsForEveryAnswerOrTheClientTimeOut)
{
    struct Case {
        const char* pszName;
        CTestWorld::Mode mode;
        bool bClientAnswers;
        BYTE nRequested;
        DWORD nEndsAfterMs; // 0: at the next update; -1: never
    };
    const Case aCases[] = {
        {"single player", CTestWorld::Mode::SinglePlayer, false, 1, 0},
        {"the host, its client answers", CTestWorld::Mode::Host, true, 1, 0},
        {"the host, its client silent", CTestWorld::Mode::Host, false, 1, 200000},
        {"a client", CTestWorld::Mode::Client, false, 0, 0xFFFFFFFF},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        world.SetMode(c.mode);
        DWORD nNow = 5000;
        world.App().m_fnWorldTickCount = [&nNow] { return nNow; };
        CWorldScreenFixture fixture(world);
        CTarsenMessage& messages = world.App().m_cTarsenMessage;
        // The time-out is in seconds. The table's 200000 ms for the silent client is this 200, so
        // the two have to change together.
        ASSERT_EQ(messages.m_nClientTimeout, 200);
        EXPECT_EQ(fixture.m_screen.RequestEndSession(), c.nRequested);
        if (c.bClientAnswers) {
            const std::vector<BYTE> aAnswer = {0xFF, 'S', 'S', 'S', '6'};
            // The answer arrives from player 1 before the next update, so that update finds
            // nothing left to wait for and ends the game at once.
            EXPECT_TRUE(messages.OnSessionMessage(1, aAnswer.data(), (DWORD)aAnswer.size()));
        }
        // One millisecond short of the limit, at 199999 ms, the game must still run; the next
        // millisecond ends it.
        if (c.nEndsAfterMs != 0 && c.nEndsAfterMs != 0xFFFFFFFF) {
            nNow += c.nEndsAfterMs - 1;
            fixture.Tick();
            EXPECT_EQ(world.Game().m_bGameRunning, 1);
            nNow += 1;
        }
        fixture.Tick();
        const bool bEnds = c.nEndsAfterMs != 0xFFFFFFFF;
        EXPECT_EQ(world.Game().m_bGameRunning == 0, bEnds);
        // The session stays open just for the client, whose request was refused; in the other rows
        // the way back also closes it.
        EXPECT_EQ(world.Network().GetSessionOpen() == TRUE, c.mode == CTestWorld::Mode::Client);
        world.App().m_fnWorldTickCount = nullptr;
    }
}

TEST(CScreenWorld, TheHostClosesAnEndedDialogueForAllEvery30Passes)
{
    CTestPeers peers;
    CTestWorld& world = peers.On(peers.Host());
    CWorldScreenFixture fixture(world);
    COrvGame& game = world.Game();
    // Counts the closing messages since the last ClearNetworkCalls. The total grows through the
    // test, so the second closing is seen as 2.
    auto kills = [&world] {
        int n = 0;
        for (const std::string& sCall : world.NetworkCalls())
            n += sCall == "DK to all" ? 1 : 0;
        return n;
    };
    game.m_bDialogRunning = 1;
    // While this machine shows another player's dialogue the count rests.
    game.m_nInteractionMode = 0x182;
    world.ClearNetworkCalls();
    fixture.Tick(100);
    EXPECT_EQ(kills(), 0);
    ASSERT_EQ(game.m_bDialogRunning, 1);
    game.m_nInteractionMode = 0xFFFFFFFF;
    // None of the 100 passes before were counted, or the message would come within these 29. It
    // comes on the 30th.
    fixture.Tick(29);
    EXPECT_EQ(kills(), 0);
    fixture.Tick();
    EXPECT_EQ(kills(), 1);
    // The closing repeats after another 30 passes for as long as m_bDialogRunning is set, and
    // clearing the flag ends it.
    fixture.Tick(30);
    EXPECT_EQ(kills(), 2);
    game.m_bDialogRunning = 0;
    fixture.Tick(60);
    EXPECT_EQ(kills(), 2);
}


TEST(CScreenWorld, BanterSaysTheSlotTheSoundSetGivesForItsKindAfterTheLeadsWait)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    CScreenWorld& screen = fixture.m_screen;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nMember = world.AddCreature(pArea, {100, 100});
    world.AddPartyMember(nMember);
    // The banter run is slots 38-39; only its first line is filled, so it is the one chosen.
    CGameSprite* pSprite = world.Creature(nMember);
    // A sound slot takes four bytes, so slot 38 lies 4 * 38 = 152 bytes into the set. A value
    // other than 0 marks it as filled, and slot 39 is emptied so that the choice cannot fall on
    // it.
    pSprite->m_baseStats.SetU32(CCreatureFileBaseStats::SOUND_SET + 4 * 38, 5);
    pSprite->m_baseStats.SetU32(CCreatureFileBaseStats::SOUND_SET + 4 * 39, 0);
    world.SetClock(101, true);
    screen.QueueChatter("Somebody else");
    ASSERT_EQ(screen.m_lChatter.GetCount(), 2);
    const auto* pEntry = static_cast<const CScreenWorldChatter*>(screen.m_lChatter.GetTail());
    EXPECT_EQ(pEntry->nCreatureId, nMember);
    EXPECT_EQ(pEntry->nSoundSetEntry, 38);
    EXPECT_FALSE(pEntry->bStarted);
    // Its own name says nothing.
    screen.QueueChatter(pSprite->GetScriptName());
    // The count is still 2, so the call with the member's own script name added neither a pause
    // nor a line.
    EXPECT_EQ(screen.m_lChatter.GetCount(), 2);
    // The head is the pause before the line. With its wait at 0, the queue moves on within the
    // ticks below.
    static_cast<CScreenWorldChatter*>(screen.m_lChatter.GetHead())->nWait = 0;
    world.ClearMessages();
    // These two passes take the pause off the queue and leave the line; the third pass says it.
    fixture.Tick(2);
    EXPECT_EQ(screen.m_lChatter.GetCount(), 1);
    fixture.Tick();
    bool bSaid = false;
    for (const std::string& s : world.Messages())
        bSaid = bSaid || s.rfind("CMessagePlaySoundSetEntry", 0) == 0;
    EXPECT_TRUE(bSaid);
}

TEST(CScreenWorld, AJoinWaitingAfterADialogueRemembersThePauseOnlyWhenEveryConditionHolds)
{
    struct Case {
        const char* pszName;
        DWORD dwBottomPanel;
        bool bWaiting;
        LONG nReturnCountdown;
        bool bClock;
        bool bRemembered;
    };
    // The first row meets every condition, and each of the others changes one of them, so a row
    // that fails names the condition that is no longer looked at.
    const Case aCases[] = {
        {"all hold", 7, true, 0, true, true},       {"no bottom panel", 0, true, 0, true, false},
        {"nobody waits", 7, false, 0, true, false}, {"dialogue returning", 7, true, 2, true, false},
        {"clock stopped", 7, true, 0, false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        CWorldScreenFixture fixture(world);
        CScreenWorld& screen = fixture.m_screen;
        world.AddArea("AR0100");
        world.SetClock(101, c.bClock);
        if (c.bWaiting)
            world.Game().m_aWaitingCharacters.push_back(12345);
        screen.m_dwBottomPanelId = c.dwBottomPanel;
        screen.m_nDialogReturnCountdown = c.nReturnCountdown;
        // The two flags start out different, so a remembered pause can only come from the tick
        // copying it.
        screen.m_bPaused = TRUE;
        screen.m_bRememberedPause = FALSE;
        fixture.Tick();
        EXPECT_EQ(screen.m_bRememberedPause != FALSE, c.bRemembered);
        // No creature with the id 12345 exists here, so the list is emptied before the world is
        // torn down.
        world.Game().m_aWaitingCharacters.clear();
    }
}

TEST(CScreenWorld, TheUpdateCountsTheTimeBetweenPassesApartFromItsOwn)
{
    CTestWorld world;
    CWorldScreenFixture fixture(world);
    world.AddArea("AR0100");
    world.SetClock(101, true);
    // The first pass gives the next one a moment to measure from. The counters are running totals,
    // so the test compares differences and not values.
    fixture.Tick();
    const DWORD nBetween = world.App().m_aUpdateTimeMs[0];
    const DWORD nInside = world.App().m_aUpdateTimeMs[1];
    // Moves the tick count 700 ms ahead between two passes, so the whole jump must land in the
    // first counter.
    SetTickCountOffset(700);
    fixture.Tick();
    // The offset is global and would shift the time for later tests.
    SetTickCountOffset(0);
    // Real time passes as well, so the gap is at least 700 and not exactly that; the pass itself
    // just has to stay below the jump.
    EXPECT_GE(world.App().m_aUpdateTimeMs[0] - nBetween, 700u);
    EXPECT_LT(world.App().m_aUpdateTimeMs[1] - nInside, 700u);
}
