// Display-mode changes, activation and the question box of the application: the video and
// sound layers taken down and built again around a new window or display, the same video
// mode object coming back each time.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/DirectDrawTest.h"
#include "sarnic/app/CEngine.h"
#include "platform/MessageBox.h"
#include "platform/System.h"
#include "platform/VirtualKeys.h"
#include "support/VideoFixture.h"
#include "support/QuitMessage.h"

namespace {

// Counts the calls and does nothing else, so a test can see that each rebuild of the display stops
// the engine once and starts it once. The counters begin at 0 with each new CDisplayApp.
class CCountingEngine : public CEngine {
public:
    void OnActivate() override { ++m_nActivations; }
    void OnDeactivate() override { ++m_nDeactivations; }
    int m_nActivations = 0;
    int m_nDeactivations = 0;
};

// The application's own window class, so that its procedure sees the new windows.
void RegisterSarnicClass()
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    // Messages sent or dispatched to a window of this class run through SarnicWindowProc; the
    // tests for Alt+Enter, closing, activation and desktop depth depend on it.
    wc.lpfnWndProc = SarnicWindowProc;
    wc.lpszClassName = "SarnicClass";
    // The result is not looked at because each CDisplayApp registers the class again, and the
    // first registration stays in force.
    RegisterClassExA(&wc); // 0 once it is registered
}

// A shutdown posts the quit message; it must not reach the next test's message loop.
class CScriptedAnswer {
public:
    // The answer holds for the object's lifetime, so it must be built before the box is shown. The
    // final 1 makes setenv replace a value that is already there.
    explicit CScriptedAnswer(int nAnswer) { setenv("VKR2_MESSAGEBOX_ANSWER", std::to_string(nAnswer).c_str(), 1); }
    ~CScriptedAnswer() { unsetenv("VKR2_MESSAGEBOX_ANSWER"); }
};

// Ties an application with video to a counting engine. The fixture is declared first, so it is
// built before the engine that points at its mode and is destroyed after it.
struct CDisplayApp {
    CVideoFixture fixture;
    CCountingEngine engine;
    explicit CDisplayApp(BOOL bFullScreen) : fixture(16, FALSE, bFullScreen)
    {
        RegisterSarnicClass();
        // Set before the engine becomes the active one, so the application does not meet an active
        // engine without its video mode.
        engine.pVidMode = &fixture.Mode();
        fixture.App().m_pActiveEngine = &engine;
    }
    // This body runs before the members are destroyed, so the application has let go of the engine
    // by the time the engine is gone.
    ~CDisplayApp() { fixture.App().m_pActiveEngine = nullptr; }
    CSarnic& App() { return fixture.App(); }
};

} // namespace

TEST(CSarnicDisplay, AltEnterSwitchesToAWindowAndBack)
{
    CDisplayApp app(TRUE);
    ASSERT_TRUE(app.fixture.Ok());
    CSarnic& sarnic = app.App();
    // Kept to show that both switches bring back this very object and not a new one.
    CVidMode* pMode = sarnic.cVideo.GetCurrentVidMode();
    sarnic.m_nWindowX = 40;
    sarnic.m_nWindowY = 30;
    sarnic.cSoundMixer.StartSong(3, 1);

    // The call takes no direction: it leaves whichever state the application is in. Here that is
    // full screen, and the same call further down returns to it.
    ASSERT_TRUE(sarnic.ChangeScreenMode(TRUE));
    EXPECT_FALSE(sarnic.m_bFullScreen);
    EXPECT_FALSE(sarnic.cVideo.m_bExclusive);
    // The clipper exists only while windowed; after the switch back it is expected to be null.
    EXPECT_NE(sarnic.cVideo.m_lpClipper, nullptr);
    EXPECT_EQ(sarnic.cVideo.GetCurrentVidMode(), pMode);
    EXPECT_NE(app.fixture.Mode().GetSurface(CVIDORV_SURFACE_BACK), nullptr);
    // Read after the switch, because the change of mode makes a new window and a handle taken
    // earlier would be stale.
    HWND hWindow = sarnic.m_mainWnd.GetSafeHwnd();
    ASSERT_NE(hWindow, nullptr);
    EXPECT_TRUE(GetWindowLongA(hWindow, GWL_STYLE) & WS_CAPTION);
    RECT rWindow;
    ASSERT_TRUE(GetWindowRect(hWindow, &rWindow));
    // GetWindowRect measures the outer window, so the 800 by 600 includes the caption and frame.
    EXPECT_EQ(rWindow.right - rWindow.left, 800);
    EXPECT_EQ(rWindow.bottom - rWindow.top, 600);
    // One switch is one cycle: the engine is stopped before the take-down and started after the
    // rebuild.
    EXPECT_EQ(app.engine.m_nDeactivations, 1);
    EXPECT_EQ(app.engine.m_nActivations, 1);
    EXPECT_FALSE(sarnic.m_bModeChanging);
    EXPECT_FALSE(sarnic.m_bSuspended);
    EXPECT_FALSE(sarnic.m_bQuitting);
    // The music was stopped for the take-down and the same song started again.
    EXPECT_EQ(sarnic.cSoundMixer.m_nLastSong, 3);
    EXPECT_EQ(sarnic.cSoundMixer.GetMusicSectionUnlocked(), 3);

    // With no music playing none starts.
    sarnic.cSoundMixer.StopMusic(1);
    // By now the mixer has had song 3 as its last song, so this switch also shows that a
    // remembered song is not enough to start music: the section stays at -1.
    ASSERT_TRUE(sarnic.ChangeScreenMode(TRUE));
    EXPECT_TRUE(sarnic.m_bFullScreen);
    EXPECT_TRUE(sarnic.cVideo.m_bExclusive);
    EXPECT_EQ(sarnic.cVideo.m_lpClipper, nullptr);
    EXPECT_EQ(sarnic.cVideo.GetCurrentVidMode(), pMode);
    // A new window without a caption: the handle itself may reuse the old one's address.
    EXPECT_FALSE(GetWindowLongA(sarnic.m_mainWnd.GetSafeHwnd(), GWL_STYLE) & WS_CAPTION);
    EXPECT_NE(app.fixture.Mode().GetSurface(CVIDORV_SURFACE_POINTER2), nullptr);
    // The second cycle on the same engine, so the count goes from 1 to 2.
    EXPECT_EQ(app.engine.m_nActivations, 2);
    EXPECT_EQ(sarnic.cSoundMixer.GetMusicSectionUnlocked(), -1);
    // The windowed position was kept for the next switch.
    EXPECT_EQ(sarnic.m_nWindowX, rWindow.left);
    EXPECT_EQ(sarnic.m_nWindowY, rWindow.top);
}

// A forced full screen turns the switch into a call that succeeds without doing anything: the
// window handle stays the same and the engine is never deactivated.
TEST(CSarnicDisplay, ForcedFullScreenStays)
{
    CDisplayApp app(TRUE);
    ASSERT_TRUE(app.fixture.Ok());
    CSarnic& sarnic = app.App();
    sarnic.m_bFullScreenForced = 1;
    HWND hWnd = sarnic.m_mainWnd.GetSafeHwnd();
    EXPECT_TRUE(sarnic.ChangeScreenMode(TRUE));
    EXPECT_TRUE(sarnic.m_bFullScreen);
    EXPECT_EQ(sarnic.m_mainWnd.GetSafeHwnd(), hWnd);
    EXPECT_EQ(app.engine.m_nDeactivations, 0);
}

// Yes ends the application by itself only in full screen. In a window the box just returns the
// answer, and m_bQuitting stays clear for the caller to act on.
TEST(CSarnicDisplay, QuestionBoxAnswers)
{
    struct Case { const char* pszName; BOOL bFullScreen; int nAnswer; bool bQuits; };
    const Case aCases[] = {
        {"window, no", FALSE, IDNO, false},
        {"window, yes: the caller decides", FALSE, IDYES, false},
        {"full screen, no: back to the game", TRUE, IDNO, false},
        {"full screen, yes: shutdown", TRUE, IDYES, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDisplayApp app(c.bFullScreen);
        ASSERT_TRUE(app.fixture.Ok());
        CSarnic& sarnic = app.App();
        CVidMode* pMode = sarnic.cVideo.GetCurrentVidMode();
        // Lives to the end of the row and is destroyed before the application, so the next row
        // starts without a scripted answer.
        CScriptedAnswer answer(c.nAnswer);
        EXPECT_EQ(sarnic.ShowQuestionBox(), c.nAnswer);
        EXPECT_EQ(sarnic.m_bQuitting != 0, c.bQuits);
        // The state after the box matters only where the game goes on; a row that shuts down is
        // checked for its answer and the quitting flag alone.
        if (!c.bQuits) {
            EXPECT_FALSE(sarnic.m_bSuspended);
            EXPECT_FALSE(sarnic.m_bModeChanging);
            EXPECT_EQ(sarnic.m_bFullScreen, c.bFullScreen);
            EXPECT_EQ(sarnic.cVideo.GetCurrentVidMode(), pMode);
            EXPECT_NE(app.fixture.Mode().GetSurface(CVIDORV_SURFACE_BACK), nullptr);
            // Full screen needs the display taken down for the box and built again, which costs
            // one activation. In a window the engine is left alone.
            EXPECT_EQ(app.engine.m_nActivations, c.bFullScreen ? 1 : 0);
        }
        // Called for every row, quitting or not, so that a posted quit message cannot reach the
        // next one.
        TakeQuitMessage();
    }
}

TEST(CSarnicDisplay, LosingAndRegainingTheFocus)
{
    CDisplayApp app(FALSE);
    ASSERT_TRUE(app.fixture.Ok());
    CSarnic& sarnic = app.App();
    CVidOrv& mode = app.fixture.Mode();
    HWND hWnd = sarnic.m_mainWnd.GetSafeHwnd();

    // The window's first focus, while active already, activates nothing again.
    const int nActivations = app.engine.m_nActivations;
    sarnic.OnActivateApp(hWnd, TRUE);
    EXPECT_EQ(app.engine.m_nActivations, nActivations);

    sarnic.OnActivateApp(hWnd, FALSE);
    EXPECT_EQ(g_bAppDeactivated, 1);
    EXPECT_FALSE(sarnic.m_bAppActive);
    EXPECT_TRUE(sarnic.m_bSuspended);
    EXPECT_EQ(app.engine.m_nDeactivations, 1);
    // No window blits while deactivated.
    DDFRONTBUFFER front{};
    // Flip still reports success while the application is deactivated, so its result cannot show
    // that the blit was left out. The front buffer's count of presents can: it must be the same
    // before and after.
    DWORD nPresents = DDReadFrontBuffer(&front) ? front.nPresents : 0;
    EXPECT_TRUE(mode.Flip(FALSE));
    EXPECT_EQ(DDReadFrontBuffer(&front) ? front.nPresents : 0, nPresents);

    // Surfaces are lost while the application is away, as Windows may do. The two IsLost checks
    // below then show that regaining the focus restores the back buffer and the tile surface as
    // well.
    DDLoseAllSurfaces();
    sarnic.OnActivateApp(hWnd, TRUE);
    EXPECT_EQ(g_bAppDeactivated, 0);
    EXPECT_TRUE(sarnic.m_bAppActive);
    EXPECT_FALSE(sarnic.m_bSuspended);
    EXPECT_FALSE(sarnic.m_bModeChanging);
    EXPECT_EQ(app.engine.m_nActivations, nActivations + 1);
    EXPECT_EQ(mode.GetSurface(CVIDORV_SURFACE_BACK)->IsLost(), DD_OK);
    EXPECT_EQ(mode.GetTileSurface(0)->IsLost(), DD_OK);

    // Without an active engine only the flag changes.
    sarnic.m_pActiveEngine = nullptr;
    sarnic.OnActivateApp(hWnd, FALSE);
    sarnic.OnActivateApp(hWnd, TRUE);
    EXPECT_TRUE(sarnic.m_bAppActive);
    // With an engine the return cleared this global; without one it stays set although the
    // application counts as active.
    EXPECT_EQ(g_bAppDeactivated, 1);
    // The global outlives this application. Left at 1 it would keep later windowed tests from
    // presenting anything.
    g_bAppDeactivated = 0;
}

TEST(CSarnicDisplay, DisplayChangeOpensAWindowsDisplayAgain)
{
    {
        // Confined to this block so that it is destroyed before the full-screen application below
        // is built.
        CDisplayApp app(FALSE);
        ASSERT_TRUE(app.fixture.Ok());
        CSarnic& sarnic = app.App();
        CVidMode* pMode = sarnic.cVideo.GetCurrentVidMode();
        HWND hWnd = sarnic.m_mainWnd.GetSafeHwnd();
        // The window handle and the mode object stay the same through the change, so neither
        // reveals a rebuild. A higher number of created surfaces does.
        int nCreated = DDGetCreatedSurfaceCount();
        sarnic.OnDisplayChange();
        EXPECT_EQ(sarnic.m_mainWnd.GetSafeHwnd(), hWnd);
        EXPECT_EQ(sarnic.cVideo.GetCurrentVidMode(), pMode);
        EXPECT_GT(DDGetCreatedSurfaceCount(), nCreated);
        EXPECT_NE(app.fixture.Mode().GetSurface(CVIDORV_SURFACE_BACK), nullptr);
        EXPECT_EQ(app.engine.m_nActivations, 1);
        EXPECT_FALSE(sarnic.m_bModeChanging);
    }
    // Full screen ignores the message. One application at a time: each is g_pSarnic.
    CDisplayApp full(TRUE);
    ASSERT_TRUE(full.fixture.Ok());
    int nCreated = DDGetCreatedSurfaceCount();
    full.App().OnDisplayChange();
    // An unchanged count means that no surface was created, so the display was not opened again.
    EXPECT_EQ(DDGetCreatedSurfaceCount(), nCreated);
}

TEST(CSarnicDisplay, WindowProcedureCases)
{
    CDisplayApp app(TRUE);
    ASSERT_TRUE(app.fixture.Ok());
    CSarnic& sarnic = app.App();
    // The first switch gives a window of the application's own class.
    ASSERT_TRUE(sarnic.ChangeScreenMode(TRUE));
    HWND hWnd = sarnic.m_mainWnd.GetSafeHwnd();
    ASSERT_FALSE(sarnic.m_bFullScreen);
    // Alt+Enter; the song goes on.
    sarnic.cSoundMixer.StartSong(5, 1);
    // WM_SYSKEYDOWN is what a key pressed with Alt held sends. SendMessageA returns only after the
    // procedure has run, so the switch is complete on the next line.
    SendMessageA(hWnd, WM_SYSKEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(sarnic.m_bFullScreen);
    EXPECT_EQ(sarnic.cSoundMixer.GetMusicSectionUnlocked(), 5);
    // The switch replaced the window, so the handle has to be read again before the close message
    // is sent.
    hWnd = sarnic.m_mainWnd.GetSafeHwnd();
    // Close, answered no: the game goes on in full screen.
    {
        // The scope covers just the one message that opens the question box.
        CScriptedAnswer answer(IDNO);
        SendMessageA(hWnd, WM_CLOSE, 0, 0);
    }
    EXPECT_FALSE(sarnic.m_bQuitting);
    EXPECT_TRUE(sarnic.m_bFullScreen);
    EXPECT_TRUE(IsWindow(sarnic.m_mainWnd.GetSafeHwnd()));
    // Activation messages are ignored while a mode change runs.
    sarnic.m_bModeChanging = 1;
    SendMessageA(sarnic.m_mainWnd.GetSafeHwnd(), WM_ACTIVATEAPP, 0, 0);
    EXPECT_TRUE(sarnic.m_bAppActive);
    sarnic.m_bModeChanging = 0;
    SendMessageA(sarnic.m_mainWnd.GetSafeHwnd(), WM_ACTIVATEAPP, 0, 0);
    EXPECT_FALSE(sarnic.m_bAppActive);
    SendMessageA(sarnic.m_mainWnd.GetSafeHwnd(), WM_ACTIVATEAPP, 1, 0);
    EXPECT_TRUE(sarnic.m_bAppActive);
    EXPECT_EQ(g_bAppDeactivated, 0);
    TakeQuitMessage();
}

// Requests are only noted in fields; RenderFrame compares them with the present state and carries
// them out. One call must settle everything a row asks for, with the music still playing
// afterwards.
TEST(CSarnicDisplay, FrameCarriesOutRequestedChanges)
{
    struct Case {
        const char* pszName;
        BOOL bFullScreen;
        // The wanted state and not a toggle: 1 in a row that is already full screen asks for
        // nothing.
        BYTE bRequestFullScreen;
        WORD nRequestBpp;     // 0: none
        BYTE bBlitterChanged;
        WORD nExpectBpp;      // 0: as it was
        // Stays at 1 when several changes are asked for together: the new depth, the return to
        // full screen or the blitter settings share a single rebuild.
        int nExpectCycles;    // deactivations and activations of the engine
    };
    const Case aCases[] = {
        {"nothing asked", TRUE, 1, 0, 0, 0, 0},
        {"a window", TRUE, 0, 0, 0, 0, 1},
        {"full screen at a new depth", FALSE, 1, 24, 0, 24, 1},
        {"a new depth in full screen", TRUE, 1, 32, 0, 32, 1},
        {"new blitter settings", TRUE, 1, 0, 1, 0, 1},
        {"depth before blitter settings", TRUE, 1, 24, 1, 24, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDisplayApp app(c.bFullScreen);
        ASSERT_TRUE(app.fixture.Ok());
        CSarnic& sarnic = app.App();
        CVidMode* pMode = sarnic.cVideo.GetCurrentVidMode();
        WORD nBpp = sarnic.cVideo.GetBitsPerPixels();
        sarnic.m_bFullScreenRequested = c.bRequestFullScreen;
        // For 0 the field is left untouched, so the frame finds no request for a depth.
        if (c.nRequestBpp != 0)
            sarnic.cVideo.m_nNewBpp = c.nRequestBpp;
        sarnic.cVideo.cSoftBlt.m_bSettingsChanged = c.bBlitterChanged;
        sarnic.cSoundMixer.StartSong(2, 1);

        sarnic.RenderFrame();
        EXPECT_EQ(sarnic.m_bFullScreen, c.bRequestFullScreen);
        EXPECT_EQ(sarnic.m_bFullScreenRequested, c.bRequestFullScreen);
        if (c.nExpectBpp != 0) {
            EXPECT_EQ(sarnic.GetBitsPerPixel(), c.nExpectBpp);
        }
        // The display's own depth is compared only where the row starts and stays in full screen:
        // 24 or 32 if asked for, otherwise the depth read before the frame.
        if (c.bFullScreen && c.bRequestFullScreen) {
            EXPECT_EQ(sarnic.cVideo.GetBitsPerPixels(), c.nExpectBpp != 0 ? c.nExpectBpp : nBpp);
        }
        EXPECT_EQ(sarnic.cVideo.GetCurrentVidMode(), pMode);
        EXPECT_NE(app.fixture.Mode().GetSurface(CVIDORV_SURFACE_BACK), nullptr);
        // Equal numbers of stops and starts mean that the engine is running again after the frame.
        EXPECT_EQ(app.engine.m_nDeactivations, c.nExpectCycles);
        EXPECT_EQ(app.engine.m_nActivations, c.nExpectCycles);
        EXPECT_FALSE(sarnic.m_bModeChanging);
        EXPECT_FALSE(sarnic.m_bSuspended);
        EXPECT_FALSE(sarnic.m_bQuitting);
        EXPECT_EQ(sarnic.cSoundMixer.GetMusicSectionUnlocked(), 2);
        // A depth change opens the display again, which takes new blitter settings along.
        EXPECT_EQ(sarnic.cVideo.cSoftBlt.m_bSettingsChanged, 0);
        TakeQuitMessage();
    }
}

TEST(CSarnicDisplay, DesktopDepthChangeReachesAWindowedGame)
{
    struct Case { const char* pszName; int nDesktopBits; bool bQuits; };
    const Case aCases[] = {
        {"256 colours: the video-mode message, then shutdown", 8, true},
        {"16 bits: the display opens again", 16, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDisplayApp app(TRUE);
        ASSERT_TRUE(app.fixture.Ok());
        CSarnic& sarnic = app.App();
        // A window of the application's own class, whose procedure sees the message.
        ASSERT_TRUE(sarnic.ChangeScreenMode(TRUE));
        ASSERT_FALSE(sarnic.m_bFullScreen);
        // Taken after the switch to a window, whose own activation must not be counted as the
        // effect of the depth change.
        int nActivations = app.engine.m_nActivations;
        // The message box leaves its text on stderr, and the captured output is how the test
        // learns whether one was shown.
        testing::internal::CaptureStderr();
        SetScreenBitsPerPixel(c.nDesktopBits);
        MSG msg;
        // PM_REMOVE takes each message off the queue. The loop ends when the queue is empty, or at
        // WM_QUIT, which is removed but not dispatched; the quitting row can end that way.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT)
            DispatchMessageA(&msg);
        std::string sErr = testing::internal::GetCapturedStderr();
        // The screen's depth does not belong to the application, so it is put back before the next
        // row builds a new one.
        SetScreenBitsPerPixel(0);
        EXPECT_EQ(sarnic.m_bQuitting != 0, c.bQuits);
        EXPECT_EQ(sErr.find("MessageBox [") != std::string::npos, c.bQuits) << sErr;
        if (!c.bQuits) {
            // One more than the baseline: the display opened again exactly once for the change.
            EXPECT_EQ(app.engine.m_nActivations, nActivations + 1);
            EXPECT_NE(app.fixture.Mode().GetSurface(CVIDORV_SURFACE_BACK), nullptr);
            EXPECT_FALSE(sarnic.m_bModeChanging);
        }
        TakeQuitMessage();
    }
}
