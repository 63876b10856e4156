// VideoFixture.h — the game's application with its video object opened on a headless
// display: mode 0 (a CVidOrv) is current and its surface set exists at the chosen depth.
// Full screen (the default) picks any of 16, 24 and 32 bits; a window takes the desktop's
// depth. Every display injection is forgotten when the fixture goes. The video layer reaches
// the application through g_pSarnic: keep one fixture alive at a time.
#pragma once
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVideo.h"
#include "platform/DirectDrawTest.h"
#include "platform/Profile.h"
#include "platform/Rect.h"
#include "support/OverrideFolder.h"
#include "support/TestApplication.h"
#include "platform/Window.h"

class CVideoFixture {
public:
    // b555 makes 16-bit surfaces 5-5-5. Ok() tells whether the display opened.
    explicit CVideoFixture(WORD nBpp = 16, BOOL b555 = FALSE, BOOL bFullScreen = TRUE)
    {
        Open(nBpp, b555, bFullScreen, nullptr);
    }
    // fnBefore runs after the application exists and before the display opens (settings,
    // blitter flags, display injections). sSettings, when given, is the settings file the
    // application is made with (its resolution sizes the display).
    CVideoFixture(const std::function<void(CVideoFixture&)>& fnBefore, WORD nBpp, BOOL b555 = FALSE,
                  BOOL bFullScreen = TRUE, const std::string& sSettings = std::string())
        : m_app(sSettings)
    {
        Open(nBpp, b555, bFullScreen, &fnBefore);
    }
    ~CVideoFixture()
    {
        CSarnic& app = m_app.App();
        // The video layer reaches its application through g_pSarnic; with several fixtures
        // alive the last one made holds it.
        g_pSarnic = &app;
        app.cVideo.CleanUp();
        HWND hWnd = app.m_mainWnd.Detach();
        if (hWnd != nullptr) {
            // The window goes without the application's shutdown.
            app.m_bModeChanging = 1;
            DestroyWindow(hWnd);
            app.m_bModeChanging = 0;
        }
        DDResetInjections();
    }
    CVideoFixture(const CVideoFixture&) = delete;
    CVideoFixture& operator=(const CVideoFixture&) = delete;

    BOOL Ok() const { return m_bOk; }
    CSarnic& App() { return m_app.App(); }
    const CTempFolder& Folder() const { return m_app.Folder(); }
    CVideo& Video() { return m_app.App().cVideo; }
    CVidOrv& Mode() { return *static_cast<CVidOrv*>(Video().GetVidMode(0)); }
    HWND Window() const { return m_hWnd; }
    IDirectDrawSurface* Surface(DWORD n) { return Mode().GetSurface(n); }
    IDirectDrawSurface* Back() { return Surface(CVIDORV_SURFACE_BACK); }
    // The back surface's memory (row 0 first) and its pitch in bytes.
    BYTE* BackPixels(LONG* pPitch)
    {
        IDirectDrawSurface* p = Back();
        if (p == nullptr)
            return nullptr;
        if (pPitch != nullptr)
            *pPitch = DDGetPitchForTest(p);
        return DDGetMemoryForTest(p);
    }
    // Blackens the whole back surface. The pitch is read before the fill is sized: a call
    // whose argument sets it, beside one that reads it, leaves their order to the compiler.
    void ClearBack()
    {
        LONG nPitch = 0;
        BYTE* p = BackPixels(&nPitch);
        if (p != nullptr)
            memset(p, 0, (size_t)nPitch * CVideo::SCREENHEIGHT);
    }
    // One pixel of a surface as stored (2, 3 or 4 bytes).
    DWORD Pixel(DWORD nSurface, int x, int y)
    {
        IDirectDrawSurface* p = Surface(nSurface);
        DDPIXELFORMAT format{};
        p->GetPixelFormat(&format);
        int nBytes = (int)format.dwRGBBitCount / 8;
        const BYTE* q = DDGetMemoryForTest(p) + (size_t)y * DDGetPitchForTest(p) + (size_t)x * nBytes;
        DWORD v = 0;
        for (int i = 0; i < nBytes; ++i)
            v |= (DWORD)q[i] << (8 * i);
        return v;
    }

    static LRESULT TestWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
    static HWND CreateTestWindow()
    {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &CVideoFixture::TestWindowProc;
        wc.lpszClassName = "VideoFixtureWindow";
        RegisterClassExA(&wc); // 0 once it is registered: the class stays for the process
        return CreateWindowExA(0, "VideoFixtureWindow", "test", WS_POPUP, 0, 0, CVideo::SCREENWIDTH,
                               CVideo::SCREENHEIGHT, nullptr, nullptr, nullptr, nullptr);
    }

    // Puts a file into the override folder; LoadResources then lists the folder so that the
    // resource manager finds what it holds.
    void AddOverrideFile(const std::string& sName, const fixtures::Bytes& data)
    {
        ASSERT_TRUE(Override().Add(sName, data));
    }
    void LoadResources() { ASSERT_TRUE(Override().Load()); }
    COverrideFolder Override() { return COverrideFolder(Folder().Path(), App().cDimm); }

private:
    void Open(WORD nBpp, BOOL b555, BOOL bFullScreen, const std::function<void(CVideoFixture&)>* pfnBefore)
    {
        DDResetInjections();
        DDSetPixelFormat555(b555);
        CSarnic& app = m_app.App();
        WritePrivateProfileStringA("Program Options", "BitsPerPixel", std::to_string(nBpp).c_str(),
                                   app.GetIniFileName());
        app.m_bFullScreen = bFullScreen ? 1 : 0;
        app.m_bFullScreenRequested = app.m_bFullScreen;
        if (pfnBefore != nullptr)
            (*pfnBefore)(*this);
        m_hWnd = CreateTestWindow();
        if (m_hWnd == nullptr)
            return;
        app.m_mainWnd.Attach(m_hWnd);
        SetRect(&app.m_rClient, 0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT);
        CVideo& video = app.cVideo;
        video.m_pCurrentMode = video.GetVidMode(0);
        m_bOk = video.Initialize(m_hWnd, app.m_bFullScreen);
    }

    CTestApplication m_app;
    HWND m_hWnd = nullptr;
    BOOL m_bOk = FALSE;
};
