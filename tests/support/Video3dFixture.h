// Video3dFixture.h — the application in the OpenGL mode, headless on Mesa's software
// renderer: a hidden window of the screen size, mode 0 current and the OpenGL mode started
// on it. Pixels are read back from the back buffer, top row first.
#pragma once
#include <gtest/gtest.h>

#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVideo.h"
#include "platform/GLDriver.h"
#include "platform/OpenGL.h"
#include "support/TestApplication.h"
#include "platform/Window.h"

struct CPixel {
    BYTE r, g, b;
};

class CVideo3dFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSarnic& app = m_app.App();
        app.cVideo.m_b3d = TRUE;
        ASSERT_TRUE(app.LoadGLDriver());
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = [](HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) -> LRESULT {
            return DefWindowProcA(hWnd, uMsg, wParam, lParam);
        };
        wc.lpszClassName = "Video3dFixture";
        RegisterClassExA(&wc);
        m_hWnd = CreateWindowExA(0, "Video3dFixture", "gl", WS_POPUP, 0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        m_pMode = app.cVideo.GetVidMode(0);
        app.cVideo.m_pCurrentMode = m_pMode;
        ASSERT_TRUE(app.cVideo.Initialize3d(m_hWnd, 0, 0));
    }
    void TearDown() override
    {
        CSarnic& app = m_app.App();
        app.cVideo.CleanUp();
        app.cVideo.m_b3d = FALSE;
        if (m_hWnd != nullptr)
            DestroyWindow(m_hWnd);
        UnloadGLDriver();
    }

    // Pixel (x, y) of the back buffer, y from the top.
    static CPixel Read(int x, int y)
    {
        BYTE a[4] = {0, 0, 0, 0};
        qglReadBuffer(GL_BACK);
        qglReadPixels(x, CVideo::SCREENHEIGHT - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, a);
        return CPixel{a[0], a[1], a[2]};
    }
    static void Clear(float r, float g, float b)
    {
        qglClearColor(r, g, b, 1.0f);
        qglClear(GL_COLOR_BUFFER_BIT);
    }

    CTestApplication m_app;
    HWND m_hWnd = nullptr;
    CVidMode* m_pMode = nullptr;
};
