// Wgl.h — window device contexts, pixel formats and GL rendering contexts, over SDL's GL
// context functions (a compatibility-profile context; Mesa's software renderer when no GPU).
// A window draws with GL only when it was created after the GL library was loaded
// (GLDriver.h): such windows are GL windows. The device context of a window (GetDC) is a
// token that only the calls below take; drawing calls of Gdi.h do not accept it.
// Headless runs (the dummy video driver, which has no GL) draw into SDL's offscreen
// driver instead, which Mesa serves through EGL: loading the GL library switches to it
// while no window exists yet.
// Everything here runs on the main thread, like every GL call.
#pragma once
#include "platform/OpenGL.h"
#include "platform/WinTypes.h"

typedef struct HDC__* HDC;
typedef struct HGLRC__* HGLRC;

constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
constexpr BYTE PFD_TYPE_RGBA = 0;
constexpr BYTE PFD_MAIN_PLANE = 0;
constexpr UINT WGL_SWAP_MAIN_PLANE = 0x00000001;

// The requested or described format of a window's pixels; fields as the Windows descriptor.
struct PIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};

// The window's device context; null for a window that is not one of ours. Each GetDC is
// matched by one ReleaseDC (1 when released, 0 for a context that is not the window's).
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);

// Two formats are offered: 1, double-buffered RGBA with 8 bits a channel, and 2, the same
// with 16 colour bits. 0 when the request is not RGBA GL drawing to a window.
int ChoosePixelFormat(HDC hDC, const PIXELFORMATDESCRIPTOR* pPfd);
// Fills the description of format n (when pPfd is given) and answers the number of formats;
// 0 for an unknown format or context.
int DescribePixelFormat(HDC hDC, int nFormat, UINT nBytes, PIXELFORMATDESCRIPTOR* pPfd);
// The window's format, 0 until one is set.
int GetPixelFormat(HDC hDC);
// Once per window, as on Windows: FALSE for an unknown format, a window that is no GL window,
// or a second, different format. The colour bits of the format are asked of the GL driver
// for contexts made from then on; a driver that fixed its configuration when it was loaded
// (the offscreen one) keeps it.
BOOL SetPixelFormat(HDC hDC, int nFormat, const PIXELFORMATDESCRIPTOR* pPfd);
// Shows the back buffer of the window's current context.
BOOL SwapBuffers(HDC hDC);

// A context on the window of the device context, or null (no pixel format set, no GL window,
// or the driver refuses: SDL's reason goes to the log). The current context does not change.
HGLRC wglCreateContext(HDC hDC);
// Layer 0 only (the main plane); null for any other layer.
HGLRC wglCreateLayerContext(HDC hDC, int nLayer);
// FALSE for a null context; deleting the current context leaves none current.
BOOL wglDeleteContext(HGLRC hGLRC);
// Makes the context current on the device context's window on this thread; a null context
// makes none current. FALSE when the driver refuses.
BOOL wglMakeCurrent(HDC hDC, HGLRC hGLRC);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
// The driver's function of that name (extensions included); null when unknown.
PROC wglGetProcAddress(LPCSTR pszName);
// What SDL cannot do after a context exists answers FALSE or 0: copying state between
// contexts, sharing lists, layer planes and their palettes, and font display lists.
BOOL wglCopyContext(HGLRC hSource, HGLRC hDest, UINT nMask);
BOOL wglShareLists(HGLRC hFirst, HGLRC hSecond);
BOOL wglDescribeLayerPlane(HDC hDC, int nFormat, int nLayer, UINT nBytes, void* pDescriptor);
int wglGetLayerPaletteEntries(HDC hDC, int nLayer, int nStart, int nEntries, COLORREF* pColors);
int wglSetLayerPaletteEntries(HDC hDC, int nLayer, int nStart, int nEntries, const COLORREF* pColors);
BOOL wglRealizeLayerPalette(HDC hDC, int nLayer, BOOL bRealize);
// Swaps the main plane (WGL_SWAP_MAIN_PLANE); other planes do not exist.
BOOL wglSwapLayerBuffers(HDC hDC, UINT nPlanes);
BOOL wglUseFontBitmapsA(HDC hDC, DWORD nFirst, DWORD nCount, DWORD nListBase);
BOOL wglUseFontOutlinesA(HDC hDC, DWORD nFirst, DWORD nCount, DWORD nListBase, float fDeviation, float fExtrusion,
                         int nFormat, void* pGlyphMetrics);

// The function of this layer by its name (the wgl functions and the five pixel-format and
// swap functions above), the way the system GL library exports its window-system half;
// null for any other name.
PROC GetContextProcAddress(LPCSTR pszName);

// Display settings of the OpenGL mode's full screen, over SDL's display modes of the first
// display. SDL changes modes per window, so a changed mode applies to the windows whose
// device context is taken (now and later) until ChangeDisplaySettingsA(nullptr, 0) puts the
// desktop back.
constexpr DWORD ENUM_CURRENT_SETTINGS = (DWORD)-1;
constexpr DWORD DM_BITSPERPEL = 0x00040000;
constexpr DWORD DM_PELSWIDTH = 0x00080000;
constexpr DWORD DM_PELSHEIGHT = 0x00100000;
constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;
constexpr DWORD CDS_FULLSCREEN = 0x00000004;
constexpr DWORD CDS_RESET = 0x40000000;
constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
constexpr LONG DISP_CHANGE_FAILED = -1;
constexpr LONG DISP_CHANGE_BADMODE = -2;

struct DEVMODEA {
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;           // which of the fields below a change asks for (0: all)
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFrequency; // 0 when the driver does not say
};

// Mode nMode of the display (ENUM_CURRENT_SETTINGS: the desktop's); FALSE past the last one.
BOOL EnumDisplaySettingsA(LPCSTR pszDevice, DWORD nMode, DEVMODEA* pMode);
// With a mode and CDS_FULLSCREEN: the display mode that matches the asked fields becomes the
// full-screen mode (DISP_CHANGE_BADMODE when none does); null puts the desktop back.
LONG ChangeDisplaySettingsA(DEVMODEA* pMode, DWORD dwFlags);
