// Window.h — windows and their message queue, over SDL.
// The program sees Windows-style messages: SDL's events are translated into them when the
// main thread pumps the queue (PeekMessageA, GetMessageA, MsgWaitForMultipleObjects), and
// DispatchMessageA hands each to the window procedure of its window's class. Windows are
// made, pumped and destroyed on the main thread; PostMessageA may be called from any thread.
#pragma once
#include "platform/WinTypes.h"

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void* HCURSOR;
typedef WORD ATOM;
typedef struct HBRUSH__* HBRUSH;

// Stock brushes for a class's background.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
// A stock brush; null for any other number. Stock brushes are never deleted.
HBRUSH GetStockBrush(int nBrush);

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_DISPLAYCHANGE = 0x007E;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr int WHEEL_DELTA = 120;
constexpr UINT HTCLIENT = 1;
#define IDC_ARROW ((LPCSTR)(intptr_t)32512)
constexpr UINT WM_USER = 0x0400;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

constexpr UINT CS_DBLCLKS = 0x0008;

constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_SYSMENU = 0x00080000;

constexpr DWORD QS_ALLINPUT = 0x04FF;

struct WNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    HINSTANCE hInstance;
    LPCSTR lpszIconName;
    LPCSTR lpszClassName;
    HBRUSH hbrBackground; // null or the null brush: the window is never erased
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

// 0 when the class has no procedure or name, or the name is taken.
ATOM RegisterClassExA(const WNDCLASSEXA* pClass);
// FALSE when no class has the name. Windows of the class that still exist keep working.
BOOL UnregisterClassA(LPCSTR pszClassName, HINSTANCE hInstance);
// Null when the class is unknown or no window can be made (no display, no video driver);
// GetLastWindowError then says why. A window whose class has a brush is filled with it
// when it appears and whenever the window system asks for it to be drawn again (before the
// WM_PAINT that follows), unless it is an OpenGL window, which its context draws.
HWND CreateWindowExA(DWORD dwExStyle, LPCSTR pszClassName, LPCSTR pszTitle, DWORD dwStyle, int x, int y, int nWidth,
                     int nHeight, HWND hParent, void* hMenu, HINSTANCE hInstance, void* pParam);
// Sends WM_DESTROY to the window's procedure, then removes the window.
BOOL DestroyWindow(HWND hWnd);
// Why the last CreateWindowExA of this thread failed, in words for the user; "" after one that did not.
LPCSTR GetLastWindowError();
BOOL IsWindow(HWND hWnd);
// WM_CLOSE destroys the window. Alt+F4 (WM_SYSKEYDOWN of F4, not a repeat) sends the window
// WM_SYSCOMMAND with SC_CLOSE, and SC_CLOSE sends it WM_CLOSE, so its procedure decides, as
// the window system's own close does. Everything else answers 0.
LRESULT DefWindowProcA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

BOOL PeekMessageA(MSG* pMsg, HWND hWnd, UINT uFilterMin, UINT uFilterMax, UINT uRemove);
// FALSE (0) for WM_QUIT, TRUE otherwise; waits for a message.
BOOL GetMessageA(MSG* pMsg, HWND hWnd, UINT uFilterMin, UINT uFilterMax);
BOOL TranslateMessage(const MSG* pMsg);
LRESULT DispatchMessageA(const MSG* pMsg);
LRESULT SendMessageA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// WM_QUIT is delivered once the messages posted before it are taken.
void PostQuitMessage(int nExitCode);
// Numbers from 0xC000 up, the same number for the same name (without regard to case).
UINT RegisterWindowMessageA(LPCSTR pszName);
// Waits until a message is queued, one of the nCount events is set or the time is up:
// WAIT_OBJECT_0 + i for event i (an automatic event is reset by it), WAIT_OBJECT_0 + nCount
// for a message, WAIT_TIMEOUT otherwise. Only events can be waited on, and never all at once.
DWORD MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* pHandles, BOOL bWaitAll, DWORD dwMilliseconds,
                                DWORD dwWakeMask);

BOOL UpdateWindow(HWND hWnd);
BOOL GetWindowRect(HWND hWnd, RECT* pRect);
// Empty while the window is minimised.
BOOL GetClientRect(HWND hWnd, RECT* pRect);
// The window of ours that has the keyboard; null when none has (another program's has, or
// the video driver has no focus, as the dummy driver).
HWND GetFocus();
int ShowCursor(BOOL bShow);

// Window frames. Only what SDL keeps is kept: GWL_STYLE reads WS_VISIBLE when the window is
// shown and WS_POPUP without a frame or WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX with one;
// GWL_EXSTYLE reads WS_EX_TOPMOST. Setting a style without WS_POPUP and with WS_CAPTION gives
// the window a frame, WS_POPUP takes it away; other bits mean nothing here.
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
#define HWND_TOPMOST ((HWND)(intptr_t)-1)
#define HWND_NOTOPMOST ((HWND)(intptr_t)-2)
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;
LONG GetWindowLongA(HWND hWnd, int nIndex);
// The style before; 0 for an unknown window or index.
LONG SetWindowLongA(HWND hWnd, int nIndex, LONG nNewLong);
// The frame belongs to the window manager and lies outside the SDL window, whose client
// area is all of it: the rectangle stays as it is.
BOOL AdjustWindowRectEx(RECT* pRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);
// Moves, sizes and raises as the flags allow; HWND_TOPMOST and HWND_NOTOPMOST set and clear
// the always-on-top state, any other hInsertAfter leaves it.
BOOL SetWindowPos(HWND hWnd, HWND hInsertAfter, int x, int y, int cx, int cy, UINT uFlags);
// SW_MINIMIZE and SW_RESTORE; the window's earlier visibility.
BOOL ShowWindow(HWND hWnd, int nCmdShow);
// Screen coordinates to the window's client coordinates.
BOOL ScreenToClient(HWND hWnd, POINT* pPoint);
// The arrow is the only cursor shape; SetCursor with null hides the pointer of the system,
// any other shape shows it. Returns the shape set before.
HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR pszName);
HCURSOR SetCursor(HCURSOR hCursor);

// Test hook: queues the events the window system sends when the user closes the window
// (its close event and, for the last window, SDL's quit event), to be taken by the next pump.
void WindowSimulateUserClose(HWND hWnd);
// Test hook: queues the event the window system sends when a covered part of the window
// comes into view, to be taken by the next pump.
void WindowSimulateExpose(HWND hWnd);
// Test hook: queues a mouse event of the window at client point (x, y) as the window system
// sends it: a move (nButton 0), or the left (1) or right (3) button pressed or released.
void WindowSimulateMouse(HWND hWnd, int nButton, BOOL bDown, int x, int y);
// Test hook: queues the key event of a virtual key going down or up, as the keyboard sends it;
// nothing for a key without a scancode.
void WindowSimulateKey(HWND hWnd, BYTE nVirtualKey, BOOL bDown);
