// PlatformSdl.h — SDL start-up shared by the platform's files (never seen by the engine).
#pragma once
#include "platform/WinTypes.h"

struct SDL_Window;

// Starts SDL's event and video subsystems once; false when no video driver can start, or
// when there is no display and the environment names no driver (SDL_VIDEODRIVER): SDL's
// windowless drivers are used only when named.
bool PlatformInitVideo();
// Why PlatformInitVideo fails, in words for the user; "" when it does not.
const char* PlatformVideoError();
// The SDL window behind a window handle; null for none or a handle that is gone.
SDL_Window* PlatformGetSdlWindow(HWND hWnd);
// Posts the display-change message to every window: wParam the desktop's bits per pixel,
// lParam its width and height.
void PlatformPostDisplayChange();
