// Modules.h — shared libraries loaded at run time, over the dynamic loader.
#pragma once
#include "platform/WinTypes.h"

typedef struct HINSTANCE__* HMODULE;
typedef void (*FARPROC)();

// Loads the library by file name (found on the loader's search path) or by path; a library
// already loaded is counted once more. Null when it cannot be loaded.
HMODULE LoadLibraryA(LPCSTR pszFileName);
// The exported function of that name; null when the library does not export it (nothing
// stands in for a missing name).
FARPROC GetProcAddress(HMODULE hModule, LPCSTR pszName);
// Drops one count of the library; FALSE for a null handle.
BOOL FreeLibrary(HMODULE hModule);
// Keeps every library now loaded mapped until the process ends. At shut-down the libraries
// SDL opened for the display (and Mesa's) would go with SDL_Quit while what they keep to the
// end of the process is still theirs; mapped, a leak checker can still name them.
void KeepLoadedLibraries();
