// GLTextureFixture.h — an override folder of image files (CImageFixture) and a GL context on
// a small headless window, with the video object in the OpenGL mode: 32 bits, mode 0 current
// with the OpenGL pixel format (red in the lowest byte, key 0), the projection of one unit per
// pixel with the origin at the top left, and the FX texture made. Pixels are read back with
// glReadPixels, top row first.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidTexture3d.h"
#include "sarnic/video/CVideo.h"
#include "platform/GLDriver.h"
#include "support/ImageFixture.h"
#include "platform/OpenGL.h"
#include "platform/Wgl.h"
#include "platform/Window.h"

class CGLTextureFixture : public CImageFixture {
protected:
    static constexpr int WIDTH = 128;
    static constexpr int HEIGHT = 96;

    void SetUp() override
    {
        CImageFixture::SetUp();
        ASSERT_EQ(SelectGLDriver(0), 0);
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = [](HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) -> LRESULT {
            return DefWindowProcA(hWnd, uMsg, wParam, lParam);
        };
        wc.lpszClassName = "GLTextureFixture";
        RegisterClassExA(&wc);
        m_hWnd = CreateWindowExA(0, "GLTextureFixture", "gl", WS_POPUP, 0, 0, WIDTH, HEIGHT, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        m_hDC = GetDC(m_hWnd);
        ASSERT_NE(m_hDC, nullptr);
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.nSize = 40;
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        pfd.iPixelType = PFD_TYPE_RGBA;
        pfd.cColorBits = 32;
        int nFormat = ChoosePixelFormat(m_hDC, &pfd);
        ASSERT_NE(nFormat, 0);
        ASSERT_TRUE(SetPixelFormat(m_hDC, nFormat, &pfd));
        m_hGLRC = wglCreateContext(m_hDC);
        ASSERT_NE(m_hGLRC, nullptr);
        ASSERT_TRUE(wglMakeCurrent(m_hDC, m_hGLRC));

        qglViewport(0, 0, WIDTH, HEIGHT);
        qglMatrixMode(GL_PROJECTION);
        qglLoadIdentity();
        qglOrtho(0, WIDTH, HEIGHT, 0, 1.0, -1.0);
        qglMatrixMode(GL_MODELVIEW);
        qglLoadIdentity();
        qglPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        qglEnable(GL_TEXTURE_2D);
        qglBindTexture(GL_TEXTURE_2D, CVIDTEX3D_FX_TEXTURE);
        qglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, CVIDTEX3D_FX_SIZE, CVIDTEX3D_FX_SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      g_aFxBuffer);
        Clear(0x000000);

        CVideo& video = Video();
        video.m_pCurrentMode = video.GetVidMode(0);
        SetOpenGLMode(TRUE);
    }

    void TearDown() override
    {
        if (m_pApp != nullptr) {
            SetOpenGLMode(FALSE);
            Video().m_pCurrentMode = nullptr;
        }
        if (m_hGLRC != nullptr) {
            wglMakeCurrent(m_hDC, nullptr);
            wglDeleteContext(m_hGLRC);
        }
        if (m_hDC != nullptr)
            ReleaseDC(m_hWnd, m_hDC);
        if (m_hWnd != nullptr)
            DestroyWindow(m_hWnd);
        UnloadGLDriver();
    }

    CVideo& Video() { return m_pApp->App().cVideo; }
    CVidMode& Mode() { return *Video().GetVidMode(0); }

    // The 3D flag and the pixel format that goes with it; off: the 32-bit DirectDraw format
    // (red at bit 16, key pure green).
    void SetOpenGLMode(BOOL b3d)
    {
        CVideo& video = Video();
        video.m_b3d = b3d;
        video.m_nBpp = video.m_nNewBpp = 32;
        CVidMode& mode = Mode();
        mode.m_dwRedMask = b3d ? 0x0000FF : 0xFF0000;
        mode.m_dwGreenMask = 0x00FF00;
        mode.m_dwBlueMask = b3d ? 0xFF0000 : 0x0000FF;
        mode.m_nRedShift = b3d ? 0 : 16;
        mode.m_nGreenShift = 8;
        mode.m_nBlueShift = b3d ? 16 : 0;
        mode.m_nRedLoss = mode.m_nGreenLoss = mode.m_nBlueLoss = 0;
        mode.m_nRedBits = mode.m_nGreenBits = mode.m_nBlueBits = 8;
        mode.m_dwColorKey = b3d ? 0 : 0x00FF00;
    }

    void Clear(COLORREF rgb)
    {
        qglClearColor(GetRValue(rgb) / 255.0f, GetGValue(rgb) / 255.0f, GetBValue(rgb) / 255.0f, 1.0f);
        qglClear(GL_COLOR_BUFFER_BIT);
    }

    // The drawn frame, top row first, as COLORREF.
    std::vector<COLORREF> ReadScreen()
    {
        std::vector<BYTE> aBytes((size_t)WIDTH * HEIGHT * 4);
        qglReadBuffer(GL_BACK);
        qglPixelStorei(GL_PACK_ALIGNMENT, 1);
        qglReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, aBytes.data());
        std::vector<COLORREF> aPixels((size_t)WIDTH * HEIGHT);
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) {
                const BYTE* p = &aBytes[((size_t)(HEIGHT - 1 - y) * WIDTH + x) * 4];
                aPixels[(size_t)y * WIDTH + x] = RGB(p[0], p[1], p[2]);
            }
        return aPixels;
    }
    static COLORREF At(const std::vector<COLORREF>& aPixels, int x, int y) { return aPixels[(size_t)y * WIDTH + x]; }

    const RECT m_rScreen{0, 0, WIDTH, HEIGHT};
    HWND m_hWnd = nullptr;
    HDC m_hDC = nullptr;
    HGLRC m_hGLRC = nullptr;
};
