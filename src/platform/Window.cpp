/*
 * Carries Win32-style windows and their message loop on SDL. PumpEvents drains SDL's queue,
 * TranslateEvent turns each event into key-table or pointer updates or into MSG entries of
 * s_queue, and GetMessageA or PeekMessageA takes those out for DispatchMessageA to pass to the
 * window procedure. Other threads may post messages or hand over work: they store it under s_mutex
 * first and wake the main thread afterwards. s_mutex is not recursive, so it is released before a
 * window procedure, handed work or Enqueue runs. A class has to be registered before
 * CreateWindowExA can use it, and DestroyWindow frees the handle.
 */
#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Imm.h"
#include "platform/CKernelObject.h"
#include "platform/Input.h"
#include "platform/PlatformGL.h"
#include "platform/PlatformSdl.h"
#include "platform/Signals.h"
#include "platform/Sync.h"
#include "platform/System.h"
#include "platform/Timing.h"
#include "platform/VirtualKeys.h"

// rgb is a COLORREF, so red is the low byte: 0x0000FF is pure red, and PaintBackground unpacks it
// in that order.
struct HBRUSH__ {
    COLORREF rgb;
    bool bHollow; // the null brush paints nothing
};

// Allocated by CreateWindowExA and freed by DestroyWindow. Code that receives a handle asks
// IsWindow before reading through it, because the handle may already be gone.
struct HWND__ {
    SDL_Window* pWindow;
    WNDPROC pfnProc;
    bool bDestroying; // WM_DESTROY is being sent: a nested DestroyWindow does nothing
    HBRUSH hBackground;
};

namespace {

// These values are copied into each window when it is made, so unregistering a class leaves its
// existing windows working.
struct CWindowClass {
    WNDPROC pfnProc;
    HBRUSH hBackground;
};

// The position is the number GetStockBrush takes: 0 is white, 4 is black and 5 is the hollow
// brush. The entries are static, so a window keeps a plain pointer and never frees it.
HBRUSH__ s_aStockBrushes[] = {
    {0xFFFFFF, false}, {0xC0C0C0, false}, {0x808080, false}, {0x404040, false}, {0x000000, false}, {0, true},
};
// Per thread, so a failed CreateWindowExA on one thread does not change the text another thread is
// reading.
thread_local std::string s_sWindowError;
// The close that a termination signal asks for, dispatched like any message and carried out
// by DispatchMessageA. Main thread only.
UINT s_nSignalCloseMessage = 0;
// Stays set from one pump to the next until there is a window to close.
bool s_bSignalClosePending = false;
// Window events after which a window must be drawn whole again. Window thread only.
unsigned s_nWindowRepaints = 0;

std::mutex s_mutex; // guards everything below
std::map<std::string, CWindowClass> s_mapClasses;
std::map<Uint32, HWND> s_mapWindows; // SDL window id to window
std::deque<MSG> s_queue;
// Quitting is a flag and not a queue entry, so TakeMessage can hold WM_QUIT back until s_queue is
// empty.
bool s_bQuitPosted = false;
int s_nQuitCode = 0;
std::map<std::string, UINT> s_mapRegistered;
// 0xC000 is where Windows starts the numbers of registered messages, above those of the system and
// of applications.
UINT s_nNextRegistered = 0xC000;
// (Uint32)-1 means that no event type is registered yet; SDL_RegisterEvents returns the same value
// when it has none left, so one test covers both. Atomic because WakeMainThread reads it on any
// thread without s_mutex.
std::atomic<Uint32> s_nWakeEvent{(Uint32)-1};
// SDL's windows, renderers and event queue are used only by the thread that makes the windows;
// other threads hand it work, run when it next takes its messages.
bool s_bWindowThreadKnown = false;
// Meaningful only while s_bWindowThreadKnown is true. Each successful CreateWindowExA sets it to
// the calling thread.
std::thread::id s_windowThread;
std::vector<std::function<void()>> s_aHandedWork;
// SDL_WaitEventTimeout polls every millisecond under a video driver without a wait of its
// own (the dummy and offscreen drivers): there the main thread sleeps on this instead, woken
// by WakeMainThread and by the simulated input, and looks at SDL's queue again at least every
// WINDOW_POLLED_WAIT_MS.
std::mutex s_wakeMutex;
std::condition_variable s_wakeCondition;
// Remembers a wake that comes before the wait begins; a bare notify would be lost then.
bool s_bWakeSignalled = false; // guarded by s_wakeMutex
constexpr int WINDOW_POLLED_WAIT_MS = 10;

// Makes class and message names compare without regard to case, as on Windows: "MainWnd" and
// "MAINWND" give one key. Only ASCII letters are folded, and null becomes the empty name.
std::string FoldName(LPCSTR psz)
{
    std::string s(psz ? psz : "");
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z')
            ch = (char)(ch - 0x20);
    return s;
}

// Takes s_mutex itself, so a caller must not hold it. It does not wake the main thread: events
// translated there need no wake, and PostMessageA adds its own.
void Enqueue(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    MSG msg{hWnd, uMsg, wParam, lParam, GetTickCount(), {0, 0}};
    std::lock_guard<std::mutex> lock(s_mutex);
    s_queue.push_back(msg);
}

// An id that is not in the map falls back to the window with the lowest id, so the answer is null
// only while no window exists. PumpEvents passes 0 to get just that window. GetFocus searches the
// map directly because it must not have this fallback.
HWND WindowOf(Uint32 nWindowId)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    auto it = s_mapWindows.find(nWindowId);
    if (it != s_mapWindows.end())
        return it->second;
    return s_mapWindows.empty() ? nullptr : s_mapWindows.begin()->second;
}

// Key flags of mouse messages (MK_LBUTTON ...) from the table of held buttons and keys.
WPARAM MouseKeyFlags()
{
    WPARAM nFlags = 0;
    if (GetKeyState(VK_LBUTTON) & 0x8000)
        nFlags |= 0x0001;
    if (GetKeyState(VK_RBUTTON) & 0x8000)
        nFlags |= 0x0002;
    if (GetKeyState(VK_SHIFT) & 0x8000)
        nFlags |= 0x0004;
    if (GetKeyState(VK_CONTROL) & 0x8000)
        nFlags |= 0x0008;
    if (GetKeyState(VK_MBUTTON) & 0x8000)
        nFlags |= 0x0010;
    return nFlags;
}

// 0 stands for a button without a key code; TranslateEvent then records no transition.
BYTE MouseButtonKey(Uint8 nButton)
{
    switch (nButton) {
    case SDL_BUTTON_LEFT:
        return VK_LBUTTON;
    case SDL_BUTTON_RIGHT:
        return VK_RBUTTON;
    case SDL_BUTTON_MIDDLE:
        return VK_MBUTTON;
    default:
        return 0;
    }
}

// A key event feeds the key table and becomes a key message: a system key message while
// Alt is held and for F10, as Windows sends them.
void TranslateKey(const SDL_KeyboardEvent& key)
{
    BYTE nKey = ScancodeToVirtualKey(key.keysym.scancode);
    bool bDown = key.type == SDL_KEYDOWN;
    // The lock states are copied from SDL's modifier bits on each key event, so a Caps Lock change
    // made while another program had the keyboard is caught up with. This comes before the test
    // for an unmapped key so that those events refresh them too.
    RecordKeyToggle(VK_CAPITAL, (key.keysym.mod & KMOD_CAPS) != 0);
    RecordKeyToggle(VK_NUMLOCK, (key.keysym.mod & KMOD_NUM) != 0);
    if (nKey == 0)
        return;
    // Recorded before the Alt test below, which reads the key table, and also when there is no
    // window to receive a message.
    RecordKeyTransition(nKey, bDown);
    HWND hWnd = WindowOf(key.windowID);
    if (hWnd == nullptr)
        return;
    BYTE nCommon = GenericVirtualKey(nKey);
    // When Alt itself is released the table no longer shows it held; the second test keeps that
    // release a system key message.
    bool bAlt = (GetKeyState(VK_MENU) & 0x8000) != 0 || nCommon == VK_MENU;
    bool bSystem = bAlt || nCommon == VK_F10;
    // During a composition the input method takes the key; the window only learns that one
    // was pressed.
    if (bDown && !bSystem && ImmIsComposing())
        nCommon = (BYTE)VK_PROCESSKEY;
    // Builds the lParam of a key message: repeat count 1 in the low word, SDL's scancode in bits
    // 16 to 23, then the flags. Releasing a key of scancode 4 without Alt gives 0x00040001 with
    // bits 30 and 31 added, which is 0xC0040001.
    DWORD dwFlags = 1 | ((DWORD)(key.keysym.scancode & 0xFF) << 16);
    if (bAlt)
        dwFlags |= 1u << 29;
    // Bit 30 says that the key was already down, which holds for a release and for an automatic
    // repeat. DefWindowProcA reads it to tell a first press from a held key.
    if (!bDown || key.repeat)
        dwFlags |= 1u << 30;
    if (!bDown)
        dwFlags |= 1u << 31;
    UINT uMsg = bDown ? (bSystem ? WM_SYSKEYDOWN : WM_KEYDOWN) : (bSystem ? WM_SYSKEYUP : WM_KEYUP);
    // The cast through int32_t extends the sign, so a release, which has bit 31 set, is a negative
    // lParam on 64-bit hosts as well.
    Enqueue(hWnd, uMsg, nCommon, (LPARAM)(int32_t)dwFlags);
}

// A window is erased with its class brush, as the window system erases one before it is
// drawn, so that a window nothing has drawn into yet never shows what lay behind it. The fill
// goes through the window's renderer (which the display surfaces then present with); an
// OpenGL window without one belongs to its context.
void PaintBackground(HWND hWnd)
{
    if (hWnd->hBackground == nullptr || hWnd->hBackground->bHollow)
        return;
    if (SDL_GetRenderer(hWnd->pWindow) == nullptr && (SDL_GetWindowFlags(hWnd->pWindow) & SDL_WINDOW_OPENGL))
        return;
    SDL_Renderer* pRenderer = PlatformGetWindowRenderer(hWnd->pWindow);
    if (pRenderer == nullptr)
        return;
    COLORREF rgb = hWnd->hBackground->rgb;
    SDL_SetRenderDrawColor(pRenderer, (Uint8)(rgb & 0xFF), (Uint8)((rgb >> 8) & 0xFF), (Uint8)((rgb >> 16) & 0xFF),
                           0xFF);
    SDL_RenderClear(pRenderer);
    SDL_RenderPresent(pRenderer);
}

// SDL reports positions relative to the window, while the recorded position is on the screen. With
// the window at (100, 50), an event at (10, 20) is recorded as (110, 70); ScreenToClient undoes
// this.
void RecordPointer(Uint32 nWindowId, int x, int y)
{
    HWND hWnd = WindowOf(nWindowId);
    int nLeft = 0, nTop = 0;
    if (hWnd != nullptr)
        SDL_GetWindowPosition(hWnd->pWindow, &nLeft, &nTop);
    RecordCursorPos(nLeft + x, nTop + y);
}

} // namespace

void PlatformPostDisplayChange()
{
    // Both stay 0 when video is not initialised or SDL cannot tell the desktop mode; the message
    // is still sent.
    int nWidth = 0, nHeight = 0;
    SDL_DisplayMode mode;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        nWidth = mode.w;
        nHeight = mode.h;
    }
    WPARAM nBits = (WPARAM)GetScreenBitsPerPixel();
    // The handles are copied out first because Enqueue locks s_mutex itself; calling it inside the
    // loop over the map would deadlock.
    std::vector<HWND> aWindows;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        for (const auto& entry : s_mapWindows)
            aWindows.push_back(entry.second);
    }
    // The width goes in the low word and the height in the high word: 1920 by 1080 becomes
    // 0x04380780.
    for (HWND hWnd : aWindows)
        Enqueue(hWnd, WM_DISPLAYCHANGE, nBits, (LPARAM)MAKELONG((WORD)nWidth, (WORD)nHeight));
}

namespace {

// Some events change only state and others become messages. Mouse motion and buttons update the
// recorded pointer and the key table without queuing anything; the wheel is the mouse event that
// queues a message.
void TranslateEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_DISPLAYEVENT:
        // A display came, went or turned: the desktop the windows stand on may have changed.
        PlatformPostDisplayChange();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKey(event.key);
        break;
    case SDL_MOUSEMOTION:
        RecordPointer(event.motion.windowID, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // The position is recorded before the button, so code that sees the button change in the
        // key table finds the pointer already where the click happened.
        RecordPointer(event.button.windowID, event.button.x, event.button.y);
        if (BYTE nKey = MouseButtonKey(event.button.button))
            RecordKeyTransition(nKey, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL: {
        HWND hWnd = WindowOf(event.wheel.windowID);
        // Windows counts 120 for one wheel notch. One notch towards the user is -120, stored as
        // 0xFF88 in the high word of wParam, and the receiver has to read it back as a signed
        // 16-bit value. A flipped direction means SDL's sign is already reversed, so it is turned
        // back.
        int nDelta = event.wheel.y * 120;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            nDelta = -nDelta;
        if (hWnd != nullptr && nDelta != 0)
            Enqueue(hWnd, WM_MOUSEWHEEL, (WPARAM)MAKELONG((WORD)MouseKeyFlags(), (WORD)(SHORT)nDelta), 0);
        break;
    }
    case SDL_KEYMAPCHANGED: {
        std::vector<HWND> aWindows;
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            for (const auto& entry : s_mapWindows)
                aWindows.push_back(entry.second);
        }
        // Done outside the lock for the same reason as in PlatformPostDisplayChange.
        for (HWND hWnd : aWindows)
            Enqueue(hWnd, WM_INPUTLANGCHANGE, 0, (LPARAM)GetKeyboardLayout(0));
        break;
    }
    case SDL_QUIT:
        // The close of the last window comes as its own window event, which is the one WM_CLOSE.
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
            // Coordinates are cut to 16 bits. On a display to the left of the first one x may be
            // negative: -8 travels as 0xFFF8 and has to be read as signed.
            Enqueue(hWnd, WM_MOVE, 0, (LPARAM)MAKELONG((WORD)event.window.data1, (WORD)event.window.data2));
            break;
        // SDL sends this event for size changes made by the program as well as by the user.
        // SDL_WINDOWEVENT_RESIZED comes in addition for some of them and is left to the default
        // case, so that one change gives one WM_SIZE.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            ++s_nWindowRepaints;
            Enqueue(hWnd, WM_SIZE, 0, (LPARAM)MAKELONG((WORD)event.window.data1, (WORD)event.window.data2));
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // wParam 1 is SIZE_MINIMIZED in Windows terms.
            Enqueue(hWnd, WM_SIZE, 1, 0);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            ++s_nWindowRepaints;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            ++s_nWindowRepaints;
            // The background is erased before WM_PAINT is queued, so whatever the window draws in
            // answer lands on top of it.
            PaintBackground(hWnd);
            Enqueue(hWnd, WM_PAINT, 0, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Enqueue(hWnd, WM_ACTIVATEAPP, 1, 0);
            Enqueue(hWnd, WM_IME_SETCONTEXT, 1, ISC_SHOWUIALL);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Enqueue(hWnd, WM_ACTIVATEAPP, 0, 0);
            Enqueue(hWnd, WM_IME_SETCONTEXT, 0, ISC_SHOWUIALL);
            Enqueue(hWnd, WM_KILLFOCUS, 0, 0);
            break;
        default:
            break;
        }
        break;
    }
    case SDL_TEXTEDITING:
    case SDL_TEXTINPUT:
        ImmTranslateTextEvent(WindowOf(event.type == SDL_TEXTEDITING ? event.edit.windowID : event.text.windowID),
                              &event);
        break;
    default:
        break;
    }
}

// The list is swapped out under the lock and run without it, in the order it was handed over. Work
// may therefore hand over more work or post messages; what it adds to the list runs at the next
// pump.
void RunHandedWork()
{
    std::vector<std::function<void()>> aWork;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        aWork.swap(s_aHandedWork);
    }
    for (const auto& work : aWork)
        work();
}

// Must run on the window thread, as it polls SDL and runs the handed work. Before SDL's events are
// initialised it stops early and handed work stays in its list.
void PumpEvents()
{
    if (TakeCloseSignal())
        s_bSignalClosePending = true;
    if (s_bSignalClosePending) {
        // A signal that comes before the main window exists closes it once it does.
        if (HWND hWnd = WindowOf(0)) {
            // Registered on first use. 0 can mean "not yet" because RegisterWindowMessageA gives a
            // real name a number from 0xC000 up.
            if (s_nSignalCloseMessage == 0)
                s_nSignalCloseMessage = RegisterWindowMessageA("Platform close signal");
            Enqueue(hWnd, s_nSignalCloseMessage, 0, 0);
            s_bSignalClosePending = false;
        }
    }
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return;
    SDL_Event event;
    // The wake event falls to TranslateEvent's default case; its whole purpose is to end a wait.
    while (SDL_PollEvent(&event))
        TranslateEvent(event);
    RunHandedWork();
}

// Queued messages come first and WM_QUIT only after the last of them, so messages posted before
// PostQuitMessage are still handled. Without bRemove the message, or the quit flag, stays for the
// next call.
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

void SignalWake()
{
    {
        std::lock_guard<std::mutex> lock(s_wakeMutex);
        // Set under the mutex before the notify, so a waiter that has tested the flag but is not
        // yet asleep cannot miss it.
        s_bWakeSignalled = true;
    }
    s_wakeCondition.notify_one();
}

// Callable from any thread. It serves both kinds of wait in WaitForEvent: the pushed event ends
// SDL's own wait, and SignalWake ends the wait on the condition.
void WakeMainThread()
{
    Uint32 nWakeEvent = s_nWakeEvent.load();
    // Until the first window registers the event type there is nothing to wake:
    // MsgWaitForMultipleObjects sleeps in steps of at most 5 ms then.
    if (nWakeEvent == (Uint32)-1 || !SDL_WasInit(SDL_INIT_EVENTS))
        return;
    SDL_Event event{};
    event.type = nWakeEvent;
    SDL_PushEvent(&event);
    SignalWake();
}

// A null driver name, meaning that video is not initialised, counts as a driver without a wait of
// its own.
bool VideoDriverWaits()
{
    const char* pszDriver = SDL_GetCurrentVideoDriver();
    return pszDriver != nullptr && strcmp(pszDriver, "dummy") != 0 && strcmp(pszDriver, "offscreen") != 0 &&
           strcmp(pszDriver, "evdev") != 0;
}

// Up to nWait ms for an event; the event, when one came, is translated.
void WaitForEvent(int nWait)
{
    if (VideoDriverWaits()) {
        SDL_Event event;
        // SDL removes the event it returns from its queue, so it has to be translated here or it
        // would be lost. Further events are left for the next PumpEvents.
        if (SDL_WaitEventTimeout(&event, nWait))
            TranslateEvent(event);
        return;
    }
    std::unique_lock<std::mutex> lock(s_wakeMutex);
    // The wait is capped because events SDL gathers by itself do not signal this condition: a
    // request for 100 ms sleeps at most about 10 ms, and the caller's loop then pumps and comes
    // back for the rest.
    s_wakeCondition.wait_for(lock, std::chrono::milliseconds(std::min(nWait, WINDOW_POLLED_WAIT_MS)),
                             [] { return s_bWakeSignalled; });
    s_bWakeSignalled = false;
}

} // namespace

ATOM RegisterClassExA(const WNDCLASSEXA* pClass)
{
    if (pClass == nullptr || pClass->lpfnWndProc == nullptr || pClass->lpszClassName == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(s_mutex);
    std::string sName = FoldName(pClass->lpszClassName);
    // A name that is already registered is refused, and the first registration stays as it was.
    if (s_mapClasses.count(sName))
        return 0;
    s_mapClasses[sName] = CWindowClass{pClass->lpfnWndProc, pClass->hbrBackground};
    return (ATOM)s_mapClasses.size();
}

BOOL UnregisterClassA(LPCSTR pszClassName, HINSTANCE /*hInstance*/)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_mapClasses.erase(FoldName(pszClassName)) != 0 ? TRUE : FALSE;
}

// On failure it answers null and leaves the reason for GetLastWindowError on this thread. Creation
// itself does not call the window procedure.
HWND CreateWindowExA(DWORD /*dwExStyle*/, LPCSTR pszClassName, LPCSTR pszTitle, DWORD dwStyle, int x, int y,
                     int nWidth, int nHeight, HWND /*hParent*/, void* /*hMenu*/, HINSTANCE /*hInstance*/,
                     void* /*pParam*/)
{
    // Copied out so that the lock is not held during the slow SDL calls, nor when s_mutex is taken
    // again below.
    CWindowClass windowClass;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        auto it = s_mapClasses.find(FoldName(pszClassName));
        if (it == s_mapClasses.end()) {
            s_sWindowError = std::string("no window class is named ") + (pszClassName ? pszClassName : "");
            return nullptr;
        }
        windowClass = it->second;
    }
    if (!PlatformInitVideo()) {
        s_sWindowError = PlatformVideoError();
        return nullptr;
    }
    // One event type serves the whole process, so it is requested only while none is held. This
    // needs SDL running, hence its place after PlatformInitVideo.
    if (s_nWakeEvent.load() == (Uint32)-1)
        s_nWakeEvent = SDL_RegisterEvents(1);
    Uint32 nFlags = (dwStyle & WS_VISIBLE) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (dwStyle & WS_POPUP)
        nFlags |= SDL_WINDOW_BORDERLESS;
    // Windows made while the GL library is loaded can carry a GL context.
    if (PlatformGLLoaded())
        nFlags |= SDL_WINDOW_OPENGL;
    // A width or height of zero or less is raised to 1.
    SDL_Window* pWindow = SDL_CreateWindow(pszTitle ? pszTitle : "", x, y, nWidth > 0 ? nWidth : 1,
                                           nHeight > 0 ? nHeight : 1, nFlags);
    if (pWindow == nullptr) {
        s_sWindowError = std::string("the video driver makes no window: ") + SDL_GetError();
        return nullptr;
    }
    s_sWindowError.clear();
    HWND hWnd = new HWND__{pWindow, windowClass.pfnProc, false, windowClass.hBackground};
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        // From here on IsWindow accepts the handle and events with this id reach it.
        s_mapWindows[SDL_GetWindowID(pWindow)] = hWnd;
        s_windowThread = std::this_thread::get_id();
        s_bWindowThreadKnown = true;
    }
    if (nFlags & SDL_WINDOW_SHOWN)
        PaintBackground(hWnd);
    return hWnd;
}

// Empty after a successful creation. The pointer holds until this thread's next CreateWindowExA.
LPCSTR GetLastWindowError()
{
    return s_sWindowError.c_str();
}

HBRUSH GetStockBrush(int nBrush)
{
    int nCount = (int)(sizeof(s_aStockBrushes) / sizeof(s_aStockBrushes[0]));
    return nBrush >= 0 && nBrush < nCount ? &s_aStockBrushes[nBrush] : nullptr;
}

// Compares addresses without reading through the handle, so it can be asked about one that was
// already freed.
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

// The order matters. WM_DESTROY is sent while the handle is still valid, so its handler can use
// the window. The map entry and the window's queued messages then go under one lock, so nothing
// left in the queue names freed memory, and the renderer goes before the window it draws to.
BOOL DestroyWindow(HWND hWnd)
{
    if (!IsWindow(hWnd) || hWnd->bDestroying)
        return FALSE;
    hWnd->bDestroying = true;
    hWnd->pfnProc(hWnd, WM_DESTROY, 0, 0);
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        // SDL can give the id only while its window exists, so this has to precede
        // SDL_DestroyWindow.
        s_mapWindows.erase(SDL_GetWindowID(hWnd->pWindow));
        for (auto it = s_queue.begin(); it != s_queue.end();)
            it = (it->hwnd == hWnd) ? s_queue.erase(it) : it + 1;
    }
    // The window's renderer (its background's, and the display surfaces' with it) goes with it.
    if (SDL_Renderer* pRenderer = SDL_GetRenderer(hWnd->pWindow))
        SDL_DestroyRenderer(pRenderer);
    SDL_DestroyWindow(hWnd->pWindow);
    delete hWnd;
    return TRUE;
}

// Closing runs in steps: Alt+F4 sends WM_SYSCOMMAND with SC_CLOSE, that sends WM_CLOSE, and that
// destroys the window. Each message goes through the window procedure again, which can stop the
// chain by not passing it on here.
LRESULT DefWindowProcA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // No window manager need be there to close a window by its keys (a bare X server has none).
    constexpr WPARAM VK_F4 = VK_F1 + 3;
    // Bit 30 of lParam is clear only on the first press, so holding Alt+F4 asks once and not at
    // each repeat.
    if (uMsg == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & (1 << 30)) == 0)
        SendMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    else if (uMsg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)
        SendMessageA(hWnd, WM_CLOSE, 0, 0);
    else if (uMsg == WM_CLOSE)
        DestroyWindow(hWnd);
    return 0;
}

// The window and the filter range are ignored: the oldest message of any window is returned. Each
// call pumps, so handed work runs here even when messages are already waiting.
BOOL PeekMessageA(MSG* pMsg, HWND /*hWnd*/, UINT /*uFilterMin*/, UINT /*uFilterMax*/, UINT uRemove)
{
    PumpEvents();
    return TakeMessage(pMsg, (uRemove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL GetMessageA(MSG* pMsg, HWND hWnd, UINT uFilterMin, UINT uFilterMax)
{
    // The wait ends when a message or a quit is there, and the loop then takes it. The answer is
    // FALSE for WM_QUIT only, which ends the usual message loop.
    while (!PeekMessageA(pMsg, hWnd, uFilterMin, uFilterMax, PM_REMOVE))
        MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
    return pMsg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG* /*pMsg*/)
{
    // There is nothing to translate: typed text arrives as SDL text events, which TranslateEvent
    // passes to the input method code.
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* pMsg)
{
    // Messages without a window, WM_QUIT among them, end here with 0.
    if (pMsg == nullptr || !IsWindow(pMsg->hwnd))
        return 0;
    // The second test keeps message 0 from matching while no close message is registered. This
    // close skips WM_CLOSE, so the window procedure cannot hold it up; it still receives
    // WM_DESTROY.
    if (pMsg->message == s_nSignalCloseMessage && s_nSignalCloseMessage != 0) {
        DestroyWindow(pMsg->hwnd);
        return 0;
    }
    return pMsg->hwnd->pfnProc(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam);
}

// Calls the window procedure directly on the calling thread, ahead of anything queued.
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
    // Queued before the wake; in the other order the main thread could wake, find nothing and go
    // back to waiting. A null window is allowed, and such a message reaches only the code that
    // reads the queue.
    Enqueue(hWnd, uMsg, wParam, lParam);
    WakeMainThread();
    return TRUE;
}

void PostQuitMessage(int nExitCode)
{
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_bQuitPosted = true;
        // A second call before WM_QUIT is taken replaces the exit code and still gives a single
        // WM_QUIT.
        s_nQuitCode = nExitCode;
    }
    WakeMainThread();
}

// The same name, in any case, gives the same number for the life of the process; a null or empty
// name gives 0.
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

// Waits for one of the handles or for a message, pumping on every turn. With two handles, 0 or 1
// names the signalled one and 2 means that a message is waiting. The message is not taken out, and
// it wins over a handle signalled at the same time. Waiting for all handles is not supported and
// fails.
DWORD MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* pHandles, BOOL bWaitAll, DWORD dwMilliseconds,
                                DWORD /*dwWakeMask*/)
{
    if ((nCount > 0 && pHandles == nullptr) || bWaitAll)
        return WAIT_FAILED;
    // Setting one of the events wakes SDL's wait below.
    for (DWORD i = 0; i < nCount; ++i) {
        // A handle that accepts no waker fails the whole call, and the wakers already set on the
        // handles before it are removed first.
        if (!SetEventWaker(pHandles[i], WakeMainThread)) {
            for (DWORD j = 0; j < i; ++j)
                SetEventWaker(pHandles[j], nullptr);
            return WAIT_FAILED;
        }
    }
    DWORD dwResult = WAIT_TIMEOUT;
    DWORD dwStart = GetTickCount();
    for (;;) {
        PumpEvents();
        if (HasMessage()) {
            dwResult = WAIT_OBJECT_0 + nCount;
            break;
        }
        DWORD nSignalled = nCount;
        // Stops at the first signalled handle because a successful wait resets an auto-reset
        // event: testing further would use up signals the caller is never told of.
        for (DWORD i = 0; i < nCount && nSignalled == nCount; ++i)
            if (WaitForSingleObject(pHandles[i], 0) == WAIT_OBJECT_0)
                nSignalled = i;
        if (nSignalled < nCount) {
            dwResult = WAIT_OBJECT_0 + nSignalled;
            break;
        }
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 0x20, so 32 ms. As this comes after both tests, a timeout of 0 still looks at the
        // messages and the handles once.
        DWORD dwElapsed = GetTickCount() - dwStart;
        if (dwMilliseconds != INFINITE && dwElapsed >= dwMilliseconds)
            break;
        // An endless wait is cut into turns of 100 ms, so that PumpEvents regularly asks
        // TakeCloseSignal again.
        int nWait = dwMilliseconds == INFINITE ? 100 : (int)(dwMilliseconds - dwElapsed);
        if (SDL_WasInit(SDL_INIT_EVENTS) && s_nWakeEvent.load() != (Uint32)-1) {
            WaitForEvent(nWait);
        } else {
            Sleep((DWORD)(nWait < 5 ? nWait : 5));
        }
    }
    // Both ways out of the loop pass here; otherwise the events would go on waking the main thread
    // after the wait is over.
    for (DWORD i = 0; i < nCount; ++i)
        SetEventWaker(pHandles[i], nullptr);
    return dwResult;
}

SDL_Window* PlatformGetSdlWindow(HWND hWnd)
{
    return IsWindow(hWnd) ? hWnd->pWindow : nullptr;
}

// SDL allows one renderer per window, so an existing one is reused. The software renderer is tried
// first and then whichever SDL offers; null when both fail.
SDL_Renderer* PlatformGetWindowRenderer(SDL_Window* pWindow)
{
    SDL_Renderer* pRenderer = SDL_GetRenderer(pWindow);
    if (pRenderer == nullptr)
        pRenderer = SDL_CreateRenderer(pWindow, -1, SDL_RENDERER_SOFTWARE);
    if (pRenderer == nullptr)
        pRenderer = SDL_CreateRenderer(pWindow, -1, 0);
    return pRenderer;
}

bool PlatformOnWindowThread()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    // While no window has been made yet, any thread counts as the window thread.
    return !s_bWindowThreadKnown || s_windowThread == std::this_thread::get_id();
}

// Returns without waiting for the work, so whatever it refers to has to live until the window
// thread pumps.
void PlatformHandToWindowThread(std::function<void()> work)
{
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_aHandedWork.push_back(std::move(work));
    }
    WakeMainThread();
}

bool PlatformHasWindows()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return !s_mapWindows.empty();
}

BOOL UpdateWindow(HWND hWnd)
{
    // Only checks the handle: painting is driven by the WM_PAINT that an exposure queues.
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
    // A minimised window reports an empty client area, as on Windows, although SDL still knows its
    // size.
    if (SDL_GetWindowFlags(hWnd->pWindow) & SDL_WINDOW_MINIMIZED)
        w = h = 0;
    *pRect = RECT{0, 0, w, h};
    return TRUE;
}

HWND GetFocus()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return nullptr;
    SDL_Window* pFocus = SDL_GetKeyboardFocus();
    if (pFocus == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> lock(s_mutex);
    // A focused SDL window that was not made by CreateWindowExA gives null.
    auto it = s_mapWindows.find(SDL_GetWindowID(pFocus));
    return it != s_mapWindows.end() ? it->second : nullptr;
}

// Keeps no display count as Windows does: 0 always follows a show and -1 a hide, so a caller that
// loops until the sign changes stops after one call.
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
        // A frame set through SetWindowLongA takes precedence over SDL's border flag, while
        // WS_VISIBLE always comes from SDL.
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
    // Read before anything changes, because the previous value is the result.
    LONG nOld = GetWindowLongA(hWnd, nIndex);
    if (!IsWindow(hWnd))
        return 0;
    DWORD dwNew = (DWORD)nNewLong;
    if (nIndex == GWL_STYLE) {
        // The style is reduced to one of two frames: bordered when a WS_CAPTION bit is set and
        // WS_POPUP is not, borderless otherwise. Other style bits are not kept.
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
    // The rectangle is left as it is because SDL sizes a window by its inner area, so no room for
    // a frame has to be added.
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
    // Of the stacking requests only topmost and not topmost are carried out; placing a window
    // behind another one has no effect.
    if (!(uFlags & SWP_NOZORDER) && (hInsertAfter == HWND_TOPMOST || hInsertAfter == HWND_NOTOPMOST))
        SDL_SetWindowAlwaysOnTop(hWnd->pWindow, hInsertAfter == HWND_TOPMOST ? SDL_TRUE : SDL_FALSE);
    return TRUE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    if (!IsWindow(hWnd))
        return FALSE;
    // Read before the change, since the result tells whether the window was visible earlier.
    BOOL bWasVisible = (SDL_GetWindowFlags(hWnd->pWindow) & SDL_WINDOW_SHOWN) ? TRUE : FALSE;
    if (nCmdShow == SW_MINIMIZE)
        SDL_MinimizeWindow(hWnd->pWindow);
    else if (nCmdShow == SW_RESTORE)
        SDL_RestoreWindow(hWnd->pWindow);
    return bWasVisible;
}

// With the window at (100, 50), the screen point (110, 70) becomes (10, 20).
BOOL ScreenToClient(HWND hWnd, POINT* pPoint)
{
    if (!IsWindow(hWnd) || pPoint == nullptr)
        return FALSE;
    int x, y;
    SDL_GetWindowPosition(hWnd->pWindow, &x, &y);
    pPoint->x -= x;
    pPoint->y -= y;
    return TRUE;
}

HCURSOR LoadCursorA(HINSTANCE /*hInstance*/, LPCSTR /*pszName*/)
{
    // The address of a static serves as a handle that is not null, which is all SetCursor looks
    // at.
    static char s_cArrow;
    return &s_cArrow;
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    static std::atomic<HCURSOR> s_hCurrent{nullptr};
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(hCursor != nullptr ? SDL_ENABLE : SDL_DISABLE);
    // Swaps in one step, so each caller gets the cursor that its own call replaced.
    return s_hCurrent.exchange(hCursor);
}

// Pushes an SDL event rather than a message, so simulated input takes the same path through
// TranslateEvent as real input. x and y are relative to the window. Button 0 is a movement, 3 the
// right button and any other number the left one.
void WindowSimulateMouse(HWND hWnd, int nButton, BOOL bDown, int x, int y)
{
    if (!IsWindow(hWnd) || !SDL_WasInit(SDL_INIT_EVENTS))
        return;
    SDL_Event event{};
    if (nButton == 0) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(hWnd->pWindow);
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(hWnd->pWindow);
        event.button.button = nButton == 3 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
        event.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
    // Ends the polled wait of a headless driver at once, which the pushed event alone would not
    // do.
    SignalWake();
}

void WindowSimulateKey(HWND hWnd, BYTE nVirtualKey, BOOL bDown)
{
    const int nScancode = VirtualKeyToScancode(nVirtualKey);
    // A key that has no scancode is dropped, as there would be no event to describe it.
    if (!IsWindow(hWnd) || !SDL_WasInit(SDL_INIT_EVENTS) || nScancode == 0)
        return;
    SDL_Event event{};
    event.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(hWnd->pWindow);
    event.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = (SDL_Scancode)nScancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode((SDL_Scancode)nScancode);
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
    SignalWake();
}

unsigned PlatformWindowRepaints()
{
    // Callers compare this with the value they saw last; a difference means that the window must
    // be drawn whole again.
    return s_nWindowRepaints;
}

// Leads to the background fill, a WM_PAINT and a higher repaint count, as a real exposure does.
void WindowSimulateExpose(HWND hWnd)
{
    if (!IsWindow(hWnd) || !SDL_WasInit(SDL_INIT_EVENTS))
        return;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(hWnd->pWindow);
    event.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&event);
    SignalWake();
}

// Pushes the pair SDL sends when the user closes the last window. TranslateEvent ignores SDL_QUIT,
// so the pair gives a single WM_CLOSE.
void WindowSimulateUserClose(HWND hWnd)
{
    if (!IsWindow(hWnd) || !SDL_WasInit(SDL_INIT_EVENTS))
        return;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(hWnd->pWindow);
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
    // Cleared in full because SDL_Event is a union and would otherwise carry the window event's
    // fields into the quit event.
    event = SDL_Event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    SignalWake();
}
