// The main window and the main thread's loop: window messages first; in idle time one
// frame whenever the update thread asked for one, otherwise a wait for the next message or
// frame request (the loop never spins).
#include "sarnic/app/CSarnic.h"

#include "sarnic/app/CEngine.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/video/CVidMode.h"
#include "platform/Input.h"
#include "platform/InputReplay.h"
#include "platform/MessageBox.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"
#include "platform/Sync.h"
#include "platform/System.h"
#include "platform/Threads.h"
#include "platform/Timing.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"

namespace {

constexpr LPCSTR CSARNIC_WINDOW_CLASS = "SarnicClass";
constexpr UINT CSARNIC_SC_SCREENSAVE = 0xF140;
constexpr UINT CSARNIC_SC_MONITORPOWER = 0xF170;
// Every frame request sets the wake event (RequestDraw), as input and posted messages wake
// the wait of their own: an idle loop wakes only for them, and at the latest after this long.
constexpr DWORD CSARNIC_IDLE_WAIT_MS = 100;
// A window that was minimised and comes back, or goes to the task bar, reports its
// activation as the application's own change would, whether or not the desktop says so.
void CorrectActivation(CSarnic& app, HWND hWnd)
{
    RECT rClient;
    if (!GetClientRect(hWnd, &rClient))
        return;
    BOOL bEmpty = IsRectEmpty(&rClient);
    if (g_bAppDeactivated && !bEmpty)
        app.OnActivateApp(hWnd, TRUE);
    else if (!g_bAppDeactivated && bEmpty)
        app.OnActivateApp(hWnd, FALSE);
}

} // namespace

BOOL CSarnic::InitInstance(HINSTANCE hInstance, int /*nShowCmd*/)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = SarnicWindowProc;
    wc.hInstance = hInstance;
    const CString* pIcon = GetIconName();
    wc.lpszIconName = (pIcon != nullptr && !pIcon->IsEmpty()) ? pIcon->GetString() : nullptr;
    wc.lpszClassName = CSARNIC_WINDOW_CLASS;
    wc.hbrBackground = GetStockBrush(BLACK_BRUSH);
    if (RegisterClassExA(&wc) == 0) {
        ReportStartupFailure("The main window's class cannot be registered: another window class of that name exists.");
        return FALSE;
    }
    // The OpenGL driver is chosen before the main window exists, which is then a GL window.
    m_hInstance = hInstance;
    if (cVideo.m_b3d && !LoadGLDriver())
        return FALSE;
    m_hInstance = hInstance;
    BOOL bResult = CreateMainWindow();
    if (bResult)
        LoadOptions();
    return bResult;
}

BOOL CSarnic::CreateMainWindow()
{
    int nWorkWidth = GetSystemMetrics(SM_CXFULLSCREEN);
    int nWorkHeight = GetSystemMetrics(SM_CYFULLSCREEN);
    int nGameWidth = CVideo::SCREENWIDTH;
    int nGameHeight = CVideo::SCREENHEIGHT;
    if (m_nWindowX < 0 || m_nWindowX >= nWorkWidth - nGameWidth)
        m_nWindowX = (nWorkWidth - nGameWidth) / 2;
    if (m_nWindowY < 0 || m_nWindowY >= nWorkHeight - nGameHeight)
        m_nWindowY = (nWorkHeight - nGameHeight) / 2;

    // A window covers the game's size; full screen covers the whole display.
    int nWidth = m_bFullScreen ? GetSystemMetrics(SM_CXSCREEN) : nGameWidth;
    int nHeight = m_bFullScreen ? GetSystemMetrics(SM_CYSCREEN) : nGameHeight;
    HWND hWnd = CreateWindowExA(WS_EX_TOPMOST, CSARNIC_WINDOW_CLASS, g_sProductName,
                                WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU,
                                m_bFullScreen ? 0 : m_nWindowX, m_bFullScreen ? 0 : m_nWindowY, nWidth, nHeight,
                                nullptr, nullptr, m_hInstance, nullptr);
    if (m_nPlatformId == VER_PLATFORM_WIN32_NT)
        SetProcessAffinityMask(1);
    if (hWnd == nullptr) {
        ReportStartupFailure(CString("The game's window cannot be opened: ") + GetLastWindowError());
        return FALSE;
    }
    m_mainWnd.Attach(hWnd);
    if (m_bFullScreen)
        SetRect(&m_rClient, 0, 0, nWidth, nHeight);
    else
        SetRect(&m_rClient, m_nWindowX, m_nWindowY, m_nWindowX + nWidth, m_nWindowY + nHeight);
    if (!InitVideoAndSound(hWnd))
        return FALSE;
    UpdateWindow(hWnd);
    ShowCursor(FALSE);
    return TRUE;
}

BOOL CSarnic::InitVideoAndSound(HWND hWnd)
{
    BOOL bResult = (cVideo.m_b3d ? cVideo.Initialize3d(hWnd, m_bFullScreen, 0) : cVideo.Initialize(hWnd, m_bFullScreen));
    if (bResult)
        cSoundMixer.Init(hWnd, 16, GetMaxSoundChannel());
    return bResult;
}

int CSarnic::EndFailedStart(HINSTANCE hInstance)
{
    // A start that stops leaves no window and no class behind, so a later start in the same
    // process begins as the first did; its settings are not written.
    m_bQuitting = 1;
    HWND hWnd = m_mainWnd.Detach();
    if (hWnd != nullptr) {
        m_bModeChanging = 1;
        DestroyWindow(hWnd);
        m_bModeChanging = 0;
    }
    UnregisterClassA(CSARNIC_WINDOW_CLASS, hInstance);
    return CSARNIC_EXIT_STARTUP_FAILED;
}

int CSarnic::Run(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPCSTR pszCmdLine, int nShowCmd)
{
    m_nQueryCancelAutoPlayMessage = RegisterWindowMessageA("QueryCancelAutoPlay");
    m_sCommandLine = pszCmdLine;
    ParseCommandLine();

    if (!m_bFullScreen) {
        int nDepth = SnGetScreenColorDepth();
        if (nDepth != 16 && nDepth != 24 && nDepth != 32) {
            char szText[512];
            LoadStringA(hInstance, GetIdsVideoModeNotSupported(), szText, sizeof(szText));
            MessageBoxA(nullptr, szText, g_sProductName, MB_OK);
            return CSARNIC_EXIT_STARTUP_FAILED;
        }
    }
    if (!InitInstance(hInstance, nShowCmd)) {
        // Every failure on the way names its cause; one that did not still gets a box.
        if (!m_bStartupFailureShown)
            ReportStartupFailure(m_bFullScreen ? "The display cannot be set up for the game in full screen: set "
                                                 "\"Full Screen=0\" in [Program Options] of the settings file to "
                                                 "play in a window."
                                               : "The display cannot be set up for the game's window.");
        return EndFailedStart(hInstance);
    }
    if (!StartThreads())
        return EndFailedStart(hInstance);

    MSG msg{};
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                break;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else if (!m_bQuitting && m_bDrawRequested) {
            m_bDrawRequested = 0;
            m_bInDraw = 1;
            RenderFrame();
            m_bInDraw = 0;
            ++m_nFramesDrawn;
            // Scripted input of the program-path tests, when the environment names it.
            ReplayInputForFrame(m_nFramesDrawn);
            if (m_nExitAfterFrames != 0 && m_nFramesDrawn == m_nExitAfterFrames) {
                // Stands for a player who closes the window and confirms.
                DestroyWindow(m_mainWnd.GetSafeHwnd());
            }
        } else {
            MsgWaitForMultipleObjects(1, &m_hDrawWake, FALSE, CSARNIC_IDLE_WAIT_MS, QS_ALLINPUT);
        }
    }
    if (g_bScreenSaverSaved)
        SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, (UINT)g_bScreenSaverActive, nullptr, 0);
    UnregisterClassA(CSARNIC_WINDOW_CLASS, hInstance);
    return (int)msg.wParam;
}

void CSarnic::RenderFrame()
{
    // Changes asked for by the options screen are carried out here, on the main thread,
    // before anything is drawn.
    WORD nRequestedBpp = cVideo.m_nNewBpp;
    if (m_bFullScreenRequested != m_bFullScreen) {
        if (!cVideo.Is3dAccelerated() && nRequestedBpp != cVideo.GetBitsPerPixels())
            SaveBitsPerPixel(nRequestedBpp);
        ChangeScreenMode(TRUE);
    } else if (!cVideo.Is3dAccelerated()) {
        if (nRequestedBpp != cVideo.GetBitsPerPixels())
            cVideo.ChangeBitsPerPixels();
        else if (cVideo.cSoftBlt.m_bSettingsChanged)
            cVideo.cSoftBlt.Reinitialize();
    }
    CEngine* pEngine = GetActiveEngine();
    if (!m_bEngineReady || pEngine == nullptr || m_bSuspended)
        return;
    if (cDimm.m_bDiscPromptActive) {
        PromptForDisc(1, 1, cDimm.m_nPromptDisc, cDimm.m_sPromptDrive, 0, cDimm.m_nPromptSingleMedia,
                      cDimm.m_bDiscVolumePresent);
        return;
    }
    if (m_cProgressBar.m_bScreenShown) {
        // While the loading screen is up it takes the frame; a network game whose own work
        // is done shows every player's bar.
        const CProgressBar& bar = m_cProgressBar;
        if (bar.m_nActionDone == 0 && bar.m_nActionTarget == 0)
            return;
        BOOL bNetworkLayout = bar.m_nActionDone == bar.m_nActionTarget && cNetwork.GetSessionOpen() &&
                              !bar.m_bStillWaiting && cNetwork.m_nServiceProvider != 0;
        LoadingProgress(TRUE, (DWORD)bar.m_nTitleStrRef, (LONG)bar.m_nActionDone, (LONG)bar.m_nActionTarget,
                        bar.m_bAreaMode, (DWORD)bar.m_nAreaTitleStrRef, bar.m_nMode, (DWORD)bar.m_nStatusStrRef,
                        bNetworkLayout, bar.m_bNetworkTitle, bar.m_nProgressState);
        return;
    }
    CountPerSecond(m_nFrameCountSinceMeasure, m_nFrameMeasureTick, m_nFramesPerSecond);
    pEngine->OnSyncTick();
}

CVidMode* CSarnic::GetCurrentVideoMode() const
{
    CEngine* pEngine = GetActiveEngine();
    return pEngine != nullptr ? pEngine->pVidMode : nullptr;
}

void CSarnic::SelectEngine(CEngine* pEngine)
{
    if (pEngine == nullptr)
        return;
    m_csEngineSwitch.Lock();
    m_bEngineReady = 0;
    CEngine* pOld = GetActiveEngine();
    if (pOld != nullptr) {
        pOld->OnDeactivate();
        if (pOld->pVidMode != nullptr)
            pOld->pVidMode->DeactivateVideoMode(pEngine->pVidMode);
        if (m_csWheel.TryLock()) {
            m_lWheelQueue.RemoveAll();
            m_csWheel.Unlock();
        }
        // A key held across the switch only counts on the new screen; it fires again at its
        // repeat delay or when pressed anew.
        ForgetPendingInput(pEngine);
        // A press belongs to the screen it began on: the new one starts with no button held,
        // so a release it never saw go down ends nothing there.
        for (CSarnicButton& button : m_aButtons)
            button.m_bHeld = 0;
    }
    pEngine->pPreviousEngine = pOld;
    m_pActiveEngine = pEngine;
    if (pEngine->pVidMode != nullptr)
        pEngine->pVidMode->ActivateVideoMode(pOld != nullptr ? pOld->pVidMode : nullptr, m_mainWnd.GetSafeHwnd(),
                                             m_bFullScreen);
    cVideo.cSoftBlt.Init();
    pEngine->OnActivate();
    m_bEngineReady = 1;
    m_csEngineSwitch.Unlock();
}

LRESULT SarnicWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CSarnic* pApp = g_pSarnic;
    if (pApp == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    if (uMsg == pApp->m_nQueryCancelAutoPlayMessage && uMsg != 0)
        return 1; // a disc put in while the game runs starts nothing
    if (pApp->m_bMSWheel && uMsg == pApp->m_nMSWheelMessage && uMsg != WM_MOUSEWHEEL) {
        pApp->QueueMouseWheel(wParam);
        return 0;
    }
    switch (uMsg) {
    case WM_DESTROY:
        if (pApp->m_bModeChanging)
            return DefWindowProcA(hWnd, uMsg, wParam, lParam);
        pApp->LogAssertion(-1, nullptr, nullptr);
        return 0;
    case WM_MOVE:
    case WM_SIZE:
        if (pApp->m_bFullScreen) {
            pApp->m_csMouse.Lock();
            SetRect(&pApp->m_rClient, 0, 0, pApp->m_nScreenWidth, pApp->m_nScreenHeight);
            pApp->m_csMouse.Unlock();
        } else {
            // The window has no frame: its rectangle is the client area on the screen.
            RECT rWindow;
            if (GetWindowRect(hWnd, &rWindow)) {
                pApp->m_csMouse.Lock();
                pApp->m_rClient = rWindow;
                pApp->m_csMouse.Unlock();
            }
            pApp->InvalidateInterface();
            ++pApp->m_nScreenEvents;
            CorrectActivation(*pApp, hWnd);
        }
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case WM_KILLFOCUS:
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        return 0;
    case WM_PAINT:
        // The window system filled the window with its brush: the next frame shows it again.
        ++pApp->m_nScreenEvents;
        return 1;
    case WM_ERASEBKGND:
        return 1;
    case WM_CLOSE:
        if (pApp->cDimm.m_bDiscPromptActive) {
            pApp->cDimm.m_bQuitDuringPrompt = TRUE;
            return 0;
        }
        // Closing during the progress display does nothing; otherwise the player is asked.
        if (!pApp->m_cProgressBar.m_bScreenShown) {
            int nAnswer = pApp->ShowQuestionBox();
            if (nAnswer == IDYES || nAnswer == IDOK)
                DestroyWindow(hWnd);
        }
        return 0;
    case WM_QUERYENDSESSION:
        if (pApp->cDimm.m_bDiscPromptActive)
            return 1;
        if (pApp->m_cProgressBar.m_bScreenShown)
            return 0;
        return pApp->ShowQuestionBox() == IDYES ? 1 : 0;
    case WM_ACTIVATEAPP:
        if (pApp->m_bModeChanging || pApp->m_bQuitting)
            return 0;
        SetCursor(nullptr);
        ++pApp->m_nScreenEvents;
        pApp->OnActivateApp(hWnd, wParam != 0 ? TRUE : FALSE);
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case WM_DISPLAYCHANGE:
        ++pApp->m_nScreenEvents;
        pApp->OnDisplayChange();
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case WM_SETCURSOR:
        // Only the game's own pointer shows over the game, while the game has the keyboard.
        if (pApp->m_bFullScreen || (LOWORD((DWORD)lParam) == HTCLIENT && GetFocus() != nullptr)) {
            SetCursor(nullptr);
            return 1;
        }
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case WM_INPUTLANGCHANGE:
    case WM_IME_SETCONTEXT:
    case WM_IME_CONTROL:
    case WM_IME_COMPOSITIONFULL:
    case WM_IME_KEYDOWN:
        // The input method's own windows never show over the game.
        if (pApp->m_bImeEnabled)
            return 0;
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_ENDCOMPOSITION:
        if (!pApp->m_bImeEnabled)
            return DefWindowProcA(hWnd, uMsg, wParam, lParam);
        if (uMsg == WM_IME_STARTCOMPOSITION)
            pApp->m_imeUI.m_dwState |= CIMEUI_COMPOSING;
        else
            pApp->m_imeUI.m_dwState &= ~CIMEUI_COMPOSING;
        return 0;
    case WM_IME_COMPOSITION:
        if (!pApp->m_bImeEnabled)
            return DefWindowProcA(hWnd, uMsg, wParam, lParam);
        pApp->m_imeUI.OnComposition(hWnd, (DWORD)lParam);
        return 0;
    case WM_IME_NOTIFY:
        if (!pApp->m_bImeEnabled)
            return DefWindowProcA(hWnd, uMsg, wParam, lParam);
        pApp->m_imeUI.OnNotify(hWnd, wParam, lParam);
        return 0;
    case WM_KEYDOWN:
        pApp->m_nCapsLock = GetKeyState(VK_CAPITAL);
        if (wParam == VK_F10)
            return 0;
        // A key the input method took while an edit control has it goes on the composition.
        if (wParam == VK_PROCESSKEY && pApp->m_bImeEnabled && pApp->m_imeUI.IsActive()) {
            pApp->m_imeUI.OnComposition(hWnd, (DWORD)lParam);
            return 0;
        }
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case WM_SYSKEYDOWN:
        if (wParam == VK_RETURN) {
            pApp->ChangeScreenMode(TRUE);
            return 0;
        }
        [[fallthrough]];
    case WM_SYSKEYUP:
        // F10 and Alt alone would open the system menu.
        if (wParam == VK_F10 || (uMsg == WM_SYSKEYUP && wParam == VK_MENU))
            return 0;
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case WM_SYSCHAR:
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == CSARNIC_SC_SCREENSAVE || (wParam & 0xFFF0) == CSARNIC_SC_MONITORPOWER)
            return 0;
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case WM_MOUSEWHEEL:
        pApp->QueueMouseWheel(wParam);
        return 0;
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}
