// HeadlessVideo.h — the game's application with mode 0 current on a headless display, for
// programs without GoogleTest (the fuzzers). The depth can be changed between inputs; the
// display is opened again at the new one. One object per process.
#pragma once
#include <cstdlib>
#include <string>

#include "platform/DirectDraw.h"
#include "platform/Profile.h"
#include "platform/Rect.h"
#include "platform/Window.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVideo.h"
#include "support/TestApplication.h"

class CHeadlessVideo {
public:
    CHeadlessVideo()
    {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &CHeadlessVideo::WindowProc;
        wc.lpszClassName = "HeadlessVideoWindow";
        RegisterClassExA(&wc);
        m_hWnd = CreateWindowExA(0, "HeadlessVideoWindow", "fuzz", WS_POPUP, 0, 0, CVideo::SCREENWIDTH,
                                 CVideo::SCREENHEIGHT, nullptr, nullptr, nullptr, nullptr);
        CSarnic& app = m_app.App();
        app.m_bFullScreen = app.m_bFullScreenRequested = 1;
        if (m_hWnd != nullptr)
            app.m_mainWnd.Attach(m_hWnd);
        SetRect(&app.m_rClient, 0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT);
    }
    CHeadlessVideo(const CHeadlessVideo&) = delete;
    CHeadlessVideo& operator=(const CHeadlessVideo&) = delete;

    // Opens the display at nBpp (16, 24 or 32) unless it is open at that depth; FALSE when it
    // cannot be opened.
    BOOL Open(WORD nBpp)
    {
        CVideo& video = m_app.App().cVideo;
        if (m_bOpen && video.GetBitsPerPixels() == nBpp)
            return TRUE;
        if (m_hWnd == nullptr)
            return FALSE;
        video.CleanUp();
        WritePrivateProfileStringA("Program Options", "BitsPerPixel", std::to_string(nBpp).c_str(),
                                   m_app.App().GetIniFileName());
        video.m_pCurrentMode = video.GetVidMode(0);
        m_bOpen = video.Initialize(m_hWnd, 1);
        return m_bOpen;
    }
    CSarnic& App() { return m_app.App(); }
    const CTempFolder& Folder() const { return m_app.Folder(); }
    CVidMode& Mode() { return *m_app.App().cVideo.GetVidMode(0); }

private:
    // SDL's headless drivers, named before the application opens SDL.
    struct CDrivers {
        CDrivers()
        {
            setenv("SDL_VIDEODRIVER", "dummy", 0);
            setenv("SDL_AUDIODRIVER", "dummy", 0);
        }
    };

    static LRESULT WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }

    CDrivers m_drivers;
    CTestApplication m_app;
    HWND m_hWnd = nullptr;
    BOOL m_bOpen = FALSE;
};
