// PlatformSdl.h — SDL start-up shared by the platform's files (never seen by the engine).
#pragma once
#include <functional>

#include "platform/WinTypes.h"

struct SDL_Renderer;
struct SDL_Window;

// Starts SDL's event and video subsystems once; false when no video driver can start, or
// when there is no display and the environment names no driver (SDL_VIDEODRIVER): SDL's
// windowless drivers are used only when named.
bool PlatformInitVideo();
// Why PlatformInitVideo fails, in words for the user; "" when it does not.
const char* PlatformVideoError();
// The SDL window behind a window handle; null for none or a handle that is gone.
SDL_Window* PlatformGetSdlWindow(HWND hWnd);
// The window's renderer, made on first use: the software one where it can be, since every
// frame shown through it is drawn in memory already and an accelerated renderer would start a
// whole OpenGL driver (on Mesa, a handful of threads) only to copy a still picture. Null when
// none can be made.
SDL_Renderer* PlatformGetWindowRenderer(SDL_Window* pWindow);
// SDL's windows and renderers belong to the thread that made the last window and pumps their
// events: no other thread may touch them, not even to show a frame. True on that thread, and
// on any thread before a window is made.
bool PlatformOnWindowThread();
// Runs work on the window thread the next time it takes its messages (PeekMessageA,
// GetMessageA, MsgWaitForMultipleObjects), and wakes it for that. Safe from any thread.
void PlatformHandToWindowThread(std::function<void()> work);
// Counts the window events (shown, uncovered, resized, restored) after which what a window
// showed is gone: a frame put into it before the count last changed must be put whole again.
// Window thread only.
unsigned PlatformWindowRepaints();
// Posts the display-change message to every window: wParam the desktop's bits per pixel,
// lParam its width and height.
void PlatformPostDisplayChange();
