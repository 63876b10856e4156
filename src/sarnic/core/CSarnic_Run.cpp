// The main window and the main thread's loop: window messages first; in idle time one
// frame whenever one was asked for, otherwise a wait for the next message (the loop never
// spins).
#include "CSarnic.h"

#include "MessageBox.h"
#include "Rect.h"
#include "SnUtil.h"
#include "Sync.h"
#include "System.h"
#include "Timing.h"
#include "Window.h"

namespace {

constexpr LPCSTR CSARNIC_WINDOW_CLASS = "SarnicClass";
constexpr UINT CSARNIC_SC_SCREENSAVE = 0xF140;
constexpr UINT CSARNIC_SC_MONITORPOWER = 0xF170;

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
    if (RegisterClassExA(&wc) == 0)
        return FALSE;
    // The OpenGL driver is chosen before the main window exists, which is then a GL window.
    m_hInstance = hInstance;
    if (cVideo.m_b3d && !LoadGLDriver())
        return FALSE;
    m_hInstance = hInstance;
    BOOL bResult = CreateMainWindow();
    // Options are loaded only once the window, video and sound setup has succeeded; a FALSE result
    // makes Run return before its loop.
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
    // A position that is negative or would push the window past the work area is replaced by the
    // centred one. With a game 800 wide in an area of 1920, X must lie in 0 to 1119, otherwise it
    // becomes 560.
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
    // Mask 1 keeps the process on the first processor, so on NT its threads take turns and do not
    // run at the same instant.
    if (m_nPlatformId == VER_PLATFORM_WIN32_NT)
        SetProcessAffinityMask(1);
    if (hWnd == nullptr)
        return FALSE;
    m_mainWnd.Attach(hWnd);
    // m_rClient is kept in screen coordinates. The popup window has no frame, so its outer
    // rectangle serves as the client area too.
    if (m_bFullScreen)
        SetRect(&m_rClient, 0, 0, nWidth, nHeight);
    else
        SetRect(&m_rClient, m_nWindowX, m_nWindowY, m_nWindowX + nWidth, m_nWindowY + nHeight);
    if (!InitVideoAndSound(hWnd))
        return FALSE;
    UpdateWindow(hWnd);
    // Hidden last, so a start that fails earlier leaves the system cursor visible.
    ShowCursor(FALSE);
    return TRUE;
}

BOOL CSarnic::InitVideoAndSound(HWND hWnd)
{
    return (cVideo.m_b3d ? cVideo.Initialize3d(hWnd, m_bFullScreen, 0) : cVideo.Initialize(hWnd, m_bFullScreen));
}

int CSarnic::Run(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPCSTR pszCmdLine, int nShowCmd)
{
    // Registered before the window exists, so that SarnicWindowProc can recognise it from the
    // first message. A failed registration gives 0, which is also WM_NULL; the procedure therefore
    // tests for 0 as well.
    m_nQueryCancelAutoPlayMessage = RegisterWindowMessageA("QueryCancelAutoPlay");
    m_sCommandLine = pszCmdLine;
    ParseCommandLine();

    // A window shares the desktop's colour depth, so the depth matters only when not in full
    // screen.
    if (!m_bFullScreen) {
        int nDepth = SnGetScreenColorDepth();
        if (nDepth != 16 && nDepth != 24 && nDepth != 32) {
            char szText[512];
            LoadStringA(hInstance, GetIdsVideoModeNotSupported(), szText, sizeof(szText));
            MessageBoxA(nullptr, szText, g_sProductName, MB_OK);
            return 0;
        }
    }
    if (!InitInstance(hInstance, nShowCmd)) {
        m_bQuitting = 1;
        m_mainWnd.Detach();
        return 0;
    }

    // Until the update thread paces frames, the loop asks for one each frame period.
    const DWORD dwFramePeriod = 1000 / 30;
    // Integer division makes the period 33 ms.
    DWORD dwNextFrame = GetTickCount() + dwFramePeriod;
    MSG msg{};
    for (;;) {
        // One message is taken per pass, and drawing waits until none is pending.
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                break;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else if (!m_bQuitting && m_bDrawRequested) {
            // Cleared before drawing, so a request made while RenderFrame runs survives for a
            // later pass.
            m_bDrawRequested = 0;
            m_bInDraw = 1;
            RenderFrame();
            m_bInDraw = 0;
            ++m_nFramesDrawn;
            // A limit of 0 means none. Destroying the window does not leave the loop by itself;
            // only WM_QUIT does.
            if (m_nExitAfterFrames != 0 && m_nFramesDrawn >= m_nExitAfterFrames) {
                // Stands for a player who closes the window and confirms.
                DestroyWindow(m_mainWnd.GetSafeHwnd());
            }
        } else {
            DWORD dwNow = GetTickCount();
            // The signed difference stays right when the tick count wraps: a frame due at 0x10
            // seen from 0xFFFFFFF0 is 32 ms away.
            int nWait = (int)(dwNextFrame - dwNow);
            if (nWait > 0)
                MsgWaitForMultipleObjects(0, nullptr, FALSE, (DWORD)nWait, QS_ALLINPUT);
            // The wait also ends early on input, so the clock is read again before a frame is
            // requested.
            if ((int)(GetTickCount() - dwNextFrame) >= 0) {
                // Stepping from the due time rather than from now keeps the average rate. A loop
                // that is 100 ms late makes four requests in quick succession to catch up.
                dwNextFrame += dwFramePeriod;
                m_bDrawRequested = 1;
            }
        }
    }
    return (int)msg.wParam;
}

void CSarnic::RenderFrame()
{
    // Run counts the frame even when nothing is rendered, so m_nExitAfterFrames is reached without
    // an active engine too.
    if (!m_bEngineReady || m_pActiveEngine == nullptr || m_bSuspended)
        return;
    CountPerSecond(m_nFrameCountSinceMeasure, m_nFrameMeasureTick, m_nFramesPerSecond);
}

LRESULT SarnicWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CSarnic* pApp = g_pSarnic;
    // Without the application object there is no state to consult, so messages get the system's
    // default handling.
    if (pApp == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    if (uMsg == pApp->m_nQueryCancelAutoPlayMessage && uMsg != 0)
        return 1;
    switch (uMsg) {
    case WM_DESTROY:
        if (pApp->m_bModeChanging)
            return DefWindowProcA(hWnd, uMsg, wParam, lParam);
        pApp->LogAssertion(-1, nullptr, nullptr);
        return 0;
    case WM_MOVE:
    case WM_SIZE:
        if (pApp->m_bFullScreen) {
            SetRect(&pApp->m_rClient, 0, 0, pApp->m_nScreenWidth, pApp->m_nScreenHeight);
        } else {
            RECT rWindow;
            if (GetWindowRect(hWnd, &rWindow))
                pApp->m_rClient = rWindow;
            pApp->InvalidateInterface();
        }
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case WM_PAINT:
    case WM_ERASEBKGND:
        return 1;
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of wParam internally, so they are masked off: 0xF142
        // still matches 0xF140. Returning 0 keeps the screen saver and the monitor's power saving
        // from starting.
        if ((wParam & 0xFFF0) == CSARNIC_SC_SCREENSAVE || (wParam & 0xFFF0) == CSARNIC_SC_MONITORPOWER)
            return 0;
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}
