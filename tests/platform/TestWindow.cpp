// Window classes: a name is taken once until it is given back, so a program that starts its
// main window again in one process registers its class anew.
#include <gtest/gtest.h>

#include "platform/Window.h"

namespace {

LRESULT PlainProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

} // namespace

TEST(Window, AClassNameIsTakenUntilItIsUnregistered)
{
    WNDCLASSEXA wc{sizeof(WNDCLASSEXA), 0, PlainProc, nullptr, nullptr, "TestWindowClass", nullptr};
    EXPECT_NE(RegisterClassExA(&wc), 0);
    EXPECT_EQ(RegisterClassExA(&wc), 0);
    HWND hWnd = CreateWindowExA(0, "testwindowclass", "w", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_TRUE(UnregisterClassA("TESTWINDOWCLASS", nullptr)); // without regard to case
    EXPECT_FALSE(UnregisterClassA("TestWindowClass", nullptr));
    // The window made from it lives on; no new one can be made until the class is back.
    EXPECT_TRUE(IsWindow(hWnd));
    EXPECT_EQ(CreateWindowExA(0, "TestWindowClass", "w", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_NE(RegisterClassExA(&wc), 0);
    EXPECT_TRUE(DestroyWindow(hWnd));
    EXPECT_TRUE(UnregisterClassA("TestWindowClass", nullptr));
}
