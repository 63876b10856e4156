// GLDriver.h — the OpenGL driver list and the loader that fills the entry-point table
// (OpenGL.h). There is one candidate, the system GL library; a driver is listed when its file
// is found in the system library folder, and loaded when every name of the table resolves:
// the GL and GLU names from the driver's libraries, the window-system and pixel-format names
// from the platform's context layer (Wgl.h) for the system library, from the driver for any
// other. Loading also starts SDL's GL support (Wgl.h). Main thread, start-up and shutdown.
#pragma once
#include "platform/Modules.h"
#include "platform/WinTypes.h"

// The system GL library and its GLU, by file name.
constexpr LPCSTR GLDRIVER_SYSTEM_LIBRARY = "libGL.so.1";
constexpr LPCSTR GLDRIVER_SYSTEM_GLU = "libGLU.so.1";
constexpr int GLDRIVER_MAX_DRIVERS = 3;
constexpr int GLDRIVER_DESCRIPTION_SIZE = 256;

// Entry flags.
constexpr DWORD GLDRIVER_INSPECTING = 0x80000000;
constexpr DWORD GLDRIVER_SYSTEM_OPENGL = 0x04;   // the system GL library itself
constexpr DWORD GLDRIVER_IN_SYSTEM_FOLDER = 0x08; // lies directly in the system library folder
constexpr DWORD GLDRIVER_NO_VERSION = 0x10;      // the driver carries no version
constexpr DWORD GLDRIVER_GLU_NO_VERSION = 0x40;  // the GLU library carries no version
constexpr DWORD GLDRIVER_NO_GLU = 0x60;          // no usable GLU library

// Last-write time (100 ns units since 1601, high word first) and file version (most
// significant word first) of a library file.
struct GLFILEVERSION {
    DWORD dwTimeHigh;
    DWORD dwTimeLow;
    DWORD dwVersionMS;
    DWORD dwVersionLS;
};

struct GLDRIVERENTRY {
    DWORD dwFlags;
    char szDescription[GLDRIVER_DESCRIPTION_SIZE];
    GLFILEVERSION driver;
    char szDriverPath[MAX_PATH];
    GLFILEVERSION glu;
    char szGLUPath[MAX_PATH]; // empty: no GLU
};

extern GLDRIVERENTRY g_aGLDrivers[GLDRIVER_MAX_DRIVERS];
extern int g_nGLDrivers;

// Builds the list once per call from the candidates; the count.
int EnumerateGLDrivers();
// 0 when the driver can be listed (entry filled), 4 otherwise.
int InspectGLDriver(LPCSTR pszDriver, LPCSTR pszGLU, GLDRIVERENTRY* pEntry);
// Builds the list when it is empty; 4 for an index at or beyond the count; otherwise the
// result of LoadGLEntryPoints, and on 0 the index becomes the loaded one.
int SelectGLDriver(int nIndex);
// 0 on success; 1 when driver and GLU lie in different folders or the driver (or SDL's GL
// support) cannot be loaded; 2 when a name is missing or the GLU library cannot be loaded,
// which unloads everything again.
int LoadGLEntryPoints(LPCSTR pszDriver, LPCSTR pszGLU);
// Frees the libraries, puts FX_GLIDE_NO_SPLASH back, and empties the table.
void UnloadGLDriver();
// The index of the loaded entry, -1 when none.
int GetLoadedGLDriver();
// The loaded driver and GLU paths (empty when none).
LPCSTR GetLoadedGLDriverPath();
LPCSTR GetLoadedGLUPath();
// 1 when the file's version was read: a shared library's version is the number its real
// file name carries after ".so." (libGL.so.1.7.0 is 1.7.0.0). The text (when given) is
// empty: library files carry no company or product names.
BOOL GetFileVersionText(LPCSTR pszFile, GLFILEVERSION* pVersion, LPSTR pszText, int nTextSize);
// Fills the GL functions the engine calls, and the context functions it calls, from a
// directly loaded system GL library; FALSE when one of them is missing (nothing is left
// half-filled then) or SDL's GL support cannot start.
BOOL ResolveOpenGL32(HMODULE hModule);
// Why the last ResolveOpenGL32 failed, in words for the user; "" after one that did not.
LPCSTR GetGLDriverError();
// The folder in which the loader finds the system GL library ("" when it is not found).
LPCSTR GetGLSystemDirectory();
