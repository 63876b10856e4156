#include "Window.h"

#include <SDL.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "PlatformGL.h"
#include "PlatformSdl.h"
#include "Sync.h"
#include "Timing.h"

struct HWND__ {
    SDL_Window* pWindow;
    WNDPROC pfnProc;
    bool bDestroying; // WM_DESTROY is being sent: a nested DestroyWindow does nothing
};

namespace {

struct CWindowClass {
    WNDPROC pfnProc;
};

std::mutex s_mutex; // guards everything below
std::map<std::string, CWindowClass> s_mapClasses;
std::map<Uint32, HWND> s_mapWindows; // SDL window id to window
std::deque<MSG> s_queue;
bool s_bQuitPosted = false;
int s_nQuitCode = 0;
std::map<std::string, UINT> s_mapRegistered;
UINT s_nNextRegistered = 0xC000;
Uint32 s_nWakeEvent = (Uint32)-1;

std::string FoldName(LPCSTR psz)
{
    std::string s(psz ? psz : "");
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z')
            ch = (char)(ch - 0x20);
    return s;
}

void Enqueue(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    MSG msg{hWnd, uMsg, wParam, lParam, GetTickCount(), {0, 0}};
    std::lock_guard<std::mutex> lock(s_mutex);
    s_queue.push_back(msg);
}

HWND WindowOf(Uint32 nWindowId)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    auto it = s_mapWindows.find(nWindowId);
    if (it != s_mapWindows.end())
        return it->second;
    return s_mapWindows.empty() ? nullptr : s_mapWindows.begin()->second;
}

void TranslateEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        if (HWND hWnd = WindowOf(0))
            Enqueue(hWnd, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT: {
        HWND hWnd = WindowOf(event.window.windowID);
        if (hWnd == nullptr)
            break;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Enqueue(hWnd, WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT_MOVED:
            Enqueue(hWnd, WM_MOVE, 0, (LPARAM)MAKELONG((WORD)event.window.data1, (WORD)event.window.data2));
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Enqueue(hWnd, WM_SIZE, 0, (LPARAM)MAKELONG((WORD)event.window.data1, (WORD)event.window.data2));
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            Enqueue(hWnd, WM_SIZE, 1, 0);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            Enqueue(hWnd, WM_PAINT, 0, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Enqueue(hWnd, WM_ACTIVATEAPP, 1, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Enqueue(hWnd, WM_ACTIVATEAPP, 0, 0);
            Enqueue(hWnd, WM_KILLFOCUS, 0, 0);
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
}

void PumpEvents()
{
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        TranslateEvent(event);
}

bool TakeMessage(MSG* pMsg, bool bRemove)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    if (!s_queue.empty()) {
        *pMsg = s_queue.front();
        if (bRemove)
            s_queue.pop_front();
        return true;
    }
    if (s_bQuitPosted) {
        *pMsg = MSG{nullptr, WM_QUIT, (WPARAM)s_nQuitCode, 0, GetTickCount(), {0, 0}};
        if (bRemove)
            s_bQuitPosted = false;
        return true;
    }
    return false;
}

bool HasMessage()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return !s_queue.empty() || s_bQuitPosted;
}

void WakeMainThread()
{
    if (s_nWakeEvent == (Uint32)-1 || !SDL_WasInit(SDL_INIT_EVENTS))
        return;
    SDL_Event event{};
    event.type = s_nWakeEvent;
    SDL_PushEvent(&event);
}

} // namespace

ATOM RegisterClassExA(const WNDCLASSEXA* pClass)
{
    if (pClass == nullptr || pClass->lpfnWndProc == nullptr || pClass->lpszClassName == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(s_mutex);
    std::string sName = FoldName(pClass->lpszClassName);
    if (s_mapClasses.count(sName))
        return 0;
    s_mapClasses[sName] = CWindowClass{pClass->lpfnWndProc};
    return (ATOM)s_mapClasses.size();
}

HWND CreateWindowExA(DWORD /*dwExStyle*/, LPCSTR pszClassName, LPCSTR pszTitle, DWORD dwStyle, int x, int y,
                     int nWidth, int nHeight, HWND /*hParent*/, void* /*hMenu*/, HINSTANCE /*hInstance*/,
                     void* /*pParam*/)
{
    WNDPROC pfnProc;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        auto it = s_mapClasses.find(FoldName(pszClassName));
        if (it == s_mapClasses.end())
            return nullptr;
        pfnProc = it->second.pfnProc;
    }
    if (!PlatformInitVideo())
        return nullptr;
    if (s_nWakeEvent == (Uint32)-1)
        s_nWakeEvent = SDL_RegisterEvents(1);
    Uint32 nFlags = (dwStyle & WS_VISIBLE) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (dwStyle & WS_POPUP)
        nFlags |= SDL_WINDOW_BORDERLESS;
    // Windows made while the GL library is loaded can carry a GL context.
    if (PlatformGLLoaded())
        nFlags |= SDL_WINDOW_OPENGL;
    SDL_Window* pWindow = SDL_CreateWindow(pszTitle ? pszTitle : "", x, y, nWidth > 0 ? nWidth : 1,
                                           nHeight > 0 ? nHeight : 1, nFlags);
    if (pWindow == nullptr)
        return nullptr;
    HWND hWnd = new HWND__{pWindow, pfnProc, false};
    std::lock_guard<std::mutex> lock(s_mutex);
    s_mapWindows[SDL_GetWindowID(pWindow)] = hWnd;
    return hWnd;
}

BOOL IsWindow(HWND hWnd)
{
    if (hWnd == nullptr)
        return FALSE;
    std::lock_guard<std::mutex> lock(s_mutex);
    for (const auto& entry : s_mapWindows)
        if (entry.second == hWnd)
            return TRUE;
    return FALSE;
}

BOOL DestroyWindow(HWND hWnd)
{
    if (!IsWindow(hWnd) || hWnd->bDestroying)
        return FALSE;
    hWnd->bDestroying = true;
    hWnd->pfnProc(hWnd, WM_DESTROY, 0, 0);
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_mapWindows.erase(SDL_GetWindowID(hWnd->pWindow));
        for (auto it = s_queue.begin(); it != s_queue.end();)
            it = (it->hwnd == hWnd) ? s_queue.erase(it) : it + 1;
    }
    SDL_DestroyWindow(hWnd->pWindow);
    delete hWnd;
    return TRUE;
}

LRESULT DefWindowProcA(HWND hWnd, UINT uMsg, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (uMsg == WM_CLOSE)
        DestroyWindow(hWnd);
    return 0;
}

BOOL PeekMessageA(MSG* pMsg, HWND /*hWnd*/, UINT /*uFilterMin*/, UINT /*uFilterMax*/, UINT uRemove)
{
    PumpEvents();
    return TakeMessage(pMsg, (uRemove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL GetMessageA(MSG* pMsg, HWND hWnd, UINT uFilterMin, UINT uFilterMax)
{
    while (!PeekMessageA(pMsg, hWnd, uFilterMin, uFilterMax, PM_REMOVE))
        MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
    return pMsg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG* /*pMsg*/)
{
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* pMsg)
{
    if (pMsg == nullptr || !IsWindow(pMsg->hwnd))
        return 0;
    return pMsg->hwnd->pfnProc(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam);
}

LRESULT SendMessageA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(hWnd))
        return 0;
    return hWnd->pfnProc(hWnd, uMsg, wParam, lParam);
}

BOOL PostMessageA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd != nullptr && !IsWindow(hWnd))
        return FALSE;
    Enqueue(hWnd, uMsg, wParam, lParam);
    WakeMainThread();
    return TRUE;
}

void PostQuitMessage(int nExitCode)
{
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_bQuitPosted = true;
        s_nQuitCode = nExitCode;
    }
    WakeMainThread();
}

UINT RegisterWindowMessageA(LPCSTR pszName)
{
    if (pszName == nullptr || *pszName == '\0')
        return 0;
    std::lock_guard<std::mutex> lock(s_mutex);
    std::string sName = FoldName(pszName);
    auto it = s_mapRegistered.find(sName);
    if (it != s_mapRegistered.end())
        return it->second;
    UINT nId = s_nNextRegistered++;
    s_mapRegistered[sName] = nId;
    return nId;
}

DWORD MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* /*pHandles*/, BOOL /*bWaitAll*/, DWORD dwMilliseconds,
                                DWORD /*dwWakeMask*/)
{
    if (nCount != 0)
        return WAIT_FAILED;
    DWORD dwStart = GetTickCount();
    for (;;) {
        PumpEvents();
        if (HasMessage())
            return WAIT_OBJECT_0;
        DWORD dwElapsed = GetTickCount() - dwStart;
        if (dwMilliseconds != INFINITE && dwElapsed >= dwMilliseconds)
            return WAIT_TIMEOUT;
        int nWait = dwMilliseconds == INFINITE ? 100 : (int)(dwMilliseconds - dwElapsed);
        if (SDL_WasInit(SDL_INIT_EVENTS)) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, nWait))
                TranslateEvent(event);
        } else {
            Sleep((DWORD)(nWait < 5 ? nWait : 5));
        }
    }
}

SDL_Window* PlatformGetSdlWindow(HWND hWnd)
{
    return IsWindow(hWnd) ? hWnd->pWindow : nullptr;
}

bool PlatformHasWindows()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return !s_mapWindows.empty();
}

BOOL UpdateWindow(HWND hWnd)
{
    return IsWindow(hWnd);
}

BOOL GetWindowRect(HWND hWnd, RECT* pRect)
{
    if (!IsWindow(hWnd) || pRect == nullptr)
        return FALSE;
    int x, y, w, h;
    SDL_GetWindowPosition(hWnd->pWindow, &x, &y);
    SDL_GetWindowSize(hWnd->pWindow, &w, &h);
    *pRect = RECT{x, y, x + w, y + h};
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, RECT* pRect)
{
    if (!IsWindow(hWnd) || pRect == nullptr)
        return FALSE;
    int w, h;
    SDL_GetWindowSize(hWnd->pWindow, &w, &h);
    *pRect = RECT{0, 0, w, h};
    return TRUE;
}

int ShowCursor(BOOL bShow)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return bShow ? 0 : -1;
    SDL_ShowCursor(bShow ? SDL_ENABLE : SDL_DISABLE);
    return bShow ? 0 : -1;
}

namespace {

// Frames set through SetWindowLongA, by SDL window id (never reused), for drivers that keep
// no frame of their own (the dummy driver).
std::mutex s_styleMutex;
std::map<Uint32, DWORD> s_mapFrameStyles;

} // namespace

LONG GetWindowLongA(HWND hWnd, int nIndex)
{
    if (!IsWindow(hWnd))
        return 0;
    Uint32 nFlags = SDL_GetWindowFlags(hWnd->pWindow);
    if (nIndex == GWL_STYLE) {
        DWORD dwStyle = (nFlags & SDL_WINDOW_SHOWN) ? WS_VISIBLE : 0;
        std::lock_guard<std::mutex> lock(s_styleMutex);
        auto it = s_mapFrameStyles.find(SDL_GetWindowID(hWnd->pWindow));
        if (it != s_mapFrameStyles.end())
            return (LONG)(dwStyle | it->second);
        dwStyle |= (nFlags & SDL_WINDOW_BORDERLESS) ? WS_POPUP : (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
        return (LONG)dwStyle;
    }
    if (nIndex == GWL_EXSTYLE)
        return (nFlags & SDL_WINDOW_ALWAYS_ON_TOP) ? (LONG)WS_EX_TOPMOST : 0;
    return 0;
}

LONG SetWindowLongA(HWND hWnd, int nIndex, LONG nNewLong)
{
    LONG nOld = GetWindowLongA(hWnd, nIndex);
    if (!IsWindow(hWnd))
        return 0;
    DWORD dwNew = (DWORD)nNewLong;
    if (nIndex == GWL_STYLE) {
        bool bFrame = !(dwNew & WS_POPUP) && (dwNew & WS_CAPTION) != 0;
        SDL_SetWindowBordered(hWnd->pWindow, bFrame ? SDL_TRUE : SDL_FALSE);
        std::lock_guard<std::mutex> lock(s_styleMutex);
        s_mapFrameStyles[SDL_GetWindowID(hWnd->pWindow)] =
            bFrame ? (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX) : (DWORD)WS_POPUP;
    } else if (nIndex == GWL_EXSTYLE) {
        SDL_SetWindowAlwaysOnTop(hWnd->pWindow, (dwNew & WS_EX_TOPMOST) ? SDL_TRUE : SDL_FALSE);
    } else {
        return 0;
    }
    return nOld;
}

BOOL AdjustWindowRectEx(RECT* pRect, DWORD /*dwStyle*/, BOOL /*bMenu*/, DWORD /*dwExStyle*/)
{
    return pRect != nullptr;
}

BOOL SetWindowPos(HWND hWnd, HWND hInsertAfter, int x, int y, int cx, int cy, UINT uFlags)
{
    if (!IsWindow(hWnd))
        return FALSE;
    if (!(uFlags & SWP_NOSIZE))
        SDL_SetWindowSize(hWnd->pWindow, cx > 0 ? cx : 1, cy > 0 ? cy : 1);
    if (!(uFlags & SWP_NOMOVE))
        SDL_SetWindowPosition(hWnd->pWindow, x, y);
    if (!(uFlags & SWP_NOZORDER) && (hInsertAfter == HWND_TOPMOST || hInsertAfter == HWND_NOTOPMOST))
        SDL_SetWindowAlwaysOnTop(hWnd->pWindow, hInsertAfter == HWND_TOPMOST ? SDL_TRUE : SDL_FALSE);
    return TRUE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    if (!IsWindow(hWnd))
        return FALSE;
    BOOL bWasVisible = (SDL_GetWindowFlags(hWnd->pWindow) & SDL_WINDOW_SHOWN) ? TRUE : FALSE;
    if (nCmdShow == SW_MINIMIZE)
        SDL_MinimizeWindow(hWnd->pWindow);
    else if (nCmdShow == SW_RESTORE)
        SDL_RestoreWindow(hWnd->pWindow);
    return bWasVisible;
}
