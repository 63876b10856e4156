// Window classes: a name is taken once until it is given back, so a program that starts its
// main window again in one process registers its class anew.
#include <gtest/gtest.h>

#include <vector>

#include "platform/VirtualKeys.h"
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

namespace {

std::vector<UINT> s_aSeen;

LRESULT RecordingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    s_aSeen.push_back(uMsg);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

} // namespace

// Alt+F4 closes a window through its own procedure, with no window manager to turn the keys
// into a close: a held key's repeats and F4 without Alt do nothing.
TEST(Window, AltF4AsksTheWindowToClose)
{
    WNDCLASSEXA wc{sizeof(WNDCLASSEXA), 0, RecordingProc, nullptr, nullptr, "TestCloseClass", nullptr};
    ASSERT_NE(RegisterClassExA(&wc), 0);
    HWND hWnd = CreateWindowExA(0, "TestCloseClass", "w", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    constexpr WPARAM nF4 = VK_F1 + 3;
    constexpr LPARAM nAlt = 1 << 29, nRepeat = 1 << 30;
    struct Case {
        const char* pszName;
        UINT uMsg;
        LPARAM lParam;
        bool bCloses;
    };
    const Case aCases[] = {
        {"F4 alone", WM_KEYDOWN, 1, false},
        {"Alt+F4 held, repeated", WM_SYSKEYDOWN, 1 | nAlt | nRepeat, false},
        {"Alt+F4", WM_SYSKEYDOWN, 1 | nAlt, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        s_aSeen.clear();
        SendMessageA(hWnd, c.uMsg, nF4, c.lParam);
        EXPECT_EQ(!IsWindow(hWnd), c.bCloses);
        if (c.bCloses) {
            ASSERT_GE(s_aSeen.size(), 3u);
            EXPECT_EQ(s_aSeen[1], WM_SYSCOMMAND);
            EXPECT_EQ(s_aSeen[2], WM_CLOSE);
        } else {
            EXPECT_EQ(s_aSeen, std::vector<UINT>{c.uMsg});
        }
    }
    EXPECT_TRUE(UnregisterClassA("TestCloseClass", nullptr));
}
