// TestDisplay.h — the application's display opened headless for a test or a fuzzer: a pop-up
// window of the screen's size as the main window, full screen, mode 0 current; and closed again
// without the application's shutdown.
#pragma once
#include <string>

#include "platform/Profile.h"
#include "platform/Rect.h"
#include "platform/Window.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVideo.h"

inline LRESULT TestDisplayWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Opens the display at nBits a pixel on a new window of class pszClass (registered once for
// the process); the window, or null when none was made. bOpen tells whether the display opened.
inline HWND OpenTestDisplay(CSarnic& app, const char* pszClass, int nBits, BOOL& bOpen)
{
    bOpen = FALSE;
    WritePrivateProfileStringA("Program Options", "BitsPerPixel", std::to_string(nBits).c_str(),
                               app.GetIniFileName());
    app.m_bFullScreen = app.m_bFullScreenRequested = 1;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &TestDisplayWindowProc;
    wc.lpszClassName = pszClass;
    RegisterClassExA(&wc); // 0 once registered: the class stays for the process
    HWND hWnd = CreateWindowExA(0, pszClass, "test", WS_POPUP, 0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT,
                                nullptr, nullptr, nullptr, nullptr);
    if (hWnd == nullptr)
        return nullptr;
    app.m_mainWnd.Attach(hWnd);
    SetRect(&app.m_rClient, 0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT);
    app.cVideo.m_pCurrentMode = app.cVideo.GetVidMode(0);
    bOpen = app.cVideo.Initialize(hWnd, TRUE);
    return hWnd;
}

// Closes the display and destroys the main window; its close does not shut the application down.
inline void CloseTestDisplay(CSarnic& app)
{
    app.cVideo.CleanUp();
    if (HWND hWnd = app.m_mainWnd.Detach()) {
        app.m_bModeChanging = 1;
        DestroyWindow(hWnd);
        app.m_bModeChanging = 0;
    }
}
