// PlatformGL.h — SDL's GL support shared by the platform's GL files (never seen by the engine).
#pragma once

// Starts SDL's GL support (headless: on the offscreen driver, see Wgl.h); true when loaded.
bool PlatformLoadGL();
// Why the last PlatformLoadGL failed, in words for the user; "" when it did not.
const char* PlatformGLError();
void PlatformUnloadGL();
// End of the process, before SDL_Quit: SDL's GL support goes for good.
void PlatformShutdownGL();
// While loaded, new windows are GL windows.
bool PlatformGLLoaded();
// True while any window of ours exists.
bool PlatformHasWindows();
