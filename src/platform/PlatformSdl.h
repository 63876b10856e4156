// PlatformSdl.h — SDL start-up shared by the platform's files (never seen by the engine).
#pragma once
#include "platform/WinTypes.h"

struct SDL_Window;

// Starts SDL's event and video subsystems once; false when no video driver can start.
bool PlatformInitVideo();
// The SDL window behind a window handle; null for none or a handle that is gone.
SDL_Window* PlatformGetSdlWindow(HWND hWnd);
// Posts the display-change message to every window: wParam the desktop's bits per pixel,
// lParam its width and height.
void PlatformPostDisplayChange();
