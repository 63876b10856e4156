// GL contexts on our windows, headless: Mesa's software renderer draws, and the pixels are
// read back.
#include <gtest/gtest.h>

#include "platform/GLDriver.h"
#include "platform/OpenGL.h"
#include "platform/Wgl.h"
#include "platform/Window.h"

namespace {

// Takes a window through the context layer to a pixel. The fixture loads a driver, makes a window
// and takes its device context; its tests then choose a format, set it, create a context and, in
// the first test, make it current and draw. That order matters, because a context is refused until
// a format is set. The tests without the fixture cover calls that need no window: name lookup,
// refused handles and display modes.
LRESULT TestProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Starts from a zeroed descriptor, so only the depth differs between requests. The chosen index
// follows it: 32 bits gives format 1, 16 bits gives format 2.
PIXELFORMATDESCRIPTOR Request(BYTE nColorBits)
{
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = 40;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = nColorBits;
    return pfd;
}

// A GL window of 64 x 32 pixels on a loaded system driver.
class CGLWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SelectGLDriver(0), 0);
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = TestProc;
        wc.lpszClassName = "WglTestClass";
        // The result goes unchecked because TearDown keeps the class registered: a second fixture
        // test in the same process finds the name taken and makes its window from the first
        // registration.
        RegisterClassExA(&wc);
        m_hWnd = CreateWindowExA(0, "WglTestClass", "gl", WS_POPUP, 0, 0, 64, 32, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        m_hDC = GetDC(m_hWnd);
        ASSERT_NE(m_hDC, nullptr);
    }
    void TearDown() override
    {
        // Runs even when an ASSERT in SetUp has failed, so either handle may still be null. The
        // driver goes last, after the window that used it.
        if (m_hDC != nullptr)
            ReleaseDC(m_hWnd, m_hDC);
        if (m_hWnd != nullptr)
            DestroyWindow(m_hWnd);
        UnloadGLDriver();
    }

    HWND m_hWnd = nullptr;
    HDC m_hDC = nullptr;
};

} // namespace

TEST_F(CGLWindow, ClearsAndReadsBackAPixel)
{
    PIXELFORMATDESCRIPTOR pfd = Request(32);
    int nFormat = ChoosePixelFormat(m_hDC, &pfd);
    ASSERT_EQ(nFormat, 1);
    ASSERT_TRUE(SetPixelFormat(m_hDC, nFormat, &pfd));
    EXPECT_EQ(GetPixelFormat(m_hDC), 1);
    HGLRC hGLRC = wglCreateContext(m_hDC);
    ASSERT_NE(hGLRC, nullptr);
    // Creating a context does not make it current; only wglMakeCurrent does.
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    ASSERT_TRUE(wglMakeCurrent(m_hDC, hGLRC));
    EXPECT_EQ(wglGetCurrentContext(), hGLRC);
    EXPECT_EQ(wglGetCurrentDC(), m_hDC);

    qglClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    qglClear(GL_COLOR_BUFFER_BIT);
    // The format is double-buffered, so the clear lands in the back buffer. It is read before
    // SwapBuffers, after which the back buffer's contents are undefined.
    qglReadBuffer(GL_BACK);
    BYTE aPixel[4] = {0, 0, 0, 0};
    qglReadPixels(3, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, aPixel);
    EXPECT_EQ(qglGetError(), GL_NO_ERROR);
    EXPECT_EQ(aPixel[0], 255);
    // 0.5 x 255 is 127.5, which may become 127 or 128.
    EXPECT_NEAR(aPixel[1], 128, 1);
    EXPECT_EQ(aPixel[2], 0);
    EXPECT_TRUE(SwapBuffers(m_hDC));
    EXPECT_TRUE(wglSwapLayerBuffers(m_hDC, WGL_SWAP_MAIN_PLANE));

    // A null context releases the current one, so that the context is current nowhere when it is
    // deleted.
    EXPECT_TRUE(wglMakeCurrent(m_hDC, nullptr));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_TRUE(wglDeleteContext(hGLRC));
    EXPECT_FALSE(wglDeleteContext(nullptr));
}

TEST_F(CGLWindow, PixelFormatsFollowTheWindowsRules)
{
    PIXELFORMATDESCRIPTOR pfd = Request(16);
    EXPECT_EQ(ChoosePixelFormat(m_hDC, &pfd), 2);
    PIXELFORMATDESCRIPTOR noGL = Request(32);
    noGL.dwFlags = PFD_DRAW_TO_WINDOW;
    EXPECT_EQ(ChoosePixelFormat(m_hDC, &noGL), 0);
    EXPECT_EQ(ChoosePixelFormat(nullptr, &pfd), 0);

    PIXELFORMATDESCRIPTOR described{};
    EXPECT_EQ(DescribePixelFormat(m_hDC, 2, sizeof(described), &described), 2);
    EXPECT_EQ(described.cColorBits, 16);
    // Formats count from 1 and there are two, so 3 is the first index past the end.
    EXPECT_EQ(DescribePixelFormat(m_hDC, 3, sizeof(described), &described), 0);

    // No context before a format is set; a format is set once.
    EXPECT_EQ(wglCreateContext(m_hDC), nullptr);
    EXPECT_EQ(GetPixelFormat(m_hDC), 0);
    EXPECT_FALSE(SetPixelFormat(m_hDC, 3, &pfd));
    EXPECT_TRUE(SetPixelFormat(m_hDC, 2, &pfd));
    // Setting the same format again is accepted; changing to another one is not.
    EXPECT_TRUE(SetPixelFormat(m_hDC, 2, &pfd));
    EXPECT_FALSE(SetPixelFormat(m_hDC, 1, &pfd));
    EXPECT_EQ(wglCreateLayerContext(m_hDC, 1), nullptr);
    HGLRC hGLRC = wglCreateLayerContext(m_hDC, 0);
    EXPECT_NE(hGLRC, nullptr);
    wglDeleteContext(hGLRC);
}

TEST(Wgl, ContextLayerExportsItsNamesOnly)
{
    EXPECT_EQ(GetContextProcAddress("wglCreateContext"), reinterpret_cast<PROC>(&wglCreateContext));
    EXPECT_EQ(GetContextProcAddress("SwapBuffers"), reinterpret_cast<PROC>(&SwapBuffers));
    EXPECT_EQ(GetContextProcAddress("glClear"), nullptr);
    EXPECT_EQ(GetContextProcAddress(nullptr), nullptr);
    // A window that is not ours has no device context; a foreign token is refused.
    EXPECT_EQ(GetDC(nullptr), nullptr);
    EXPECT_EQ(ReleaseDC(nullptr, nullptr), 0);
    // A function's address serves as a non-null handle that GetDC never gave out.
    EXPECT_FALSE(SwapBuffers(reinterpret_cast<HDC>(&GetContextProcAddress)));
}

TEST(Wgl, DisplaySettingsComeFromTheDisplayModes)
{
    DEVMODEA mode{};
    mode.dmSize = 148;
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, 0, &mode));
    EXPECT_GT(mode.dmPelsWidth, 0u);
    EXPECT_GT(mode.dmBitsPerPel, 0u);
    DWORD nModes = 0;
    DEVMODEA other{};
    // Indexes run from 0 without gaps, so the first refused index equals the number of modes.
    while (EnumDisplaySettingsA(nullptr, nModes, &other))
        nModes++;
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, nModes, &other));
    EXPECT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &other));

    EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_RESET | CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    DEVMODEA missing = mode;
    missing.dmPelsWidth = 12345;
    EXPECT_EQ(ChangeDisplaySettingsA(&missing, CDS_RESET | CDS_FULLSCREEN), DISP_CHANGE_BADMODE);
    // Only the asked fields count.
    missing.dmFields = DM_BITSPERPEL;
    // The width is still 12345, but only the depth is flagged now, and that came from an existing
    // mode.
    EXPECT_EQ(ChangeDisplaySettingsA(&missing, CDS_RESET | CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
}
