// DirectDrawTest.h — what tests and benchmarks see of the simulated display beyond the
// DirectDraw operations: the surfaces' memory, the presented frame, and hooks that change
// the display or make operations fail. The program never includes this header. The hooks
// change the one simulated display of the process.
#pragma once
#include <vector>

#include "platform/DirectDraw.h"

// The surface's memory, row 0 first, and its pitch in bytes.
BYTE* DDGetMemoryForTest(IDirectDrawSurface* pSurface);
LONG DDGetPitchForTest(const IDirectDrawSurface* pSurface);
// The surface's memory to read only: reading it counts as no drawing on the surface.
const BYTE* DDPeekMemoryForTest(const IDirectDrawSurface* pSurface);

struct DDDISPLAYMODE {
    DWORD dwWidth;
    DWORD dwHeight;
    DWORD dwBitCount;
    DWORD dwRefreshRate; // 0: the display does not report one
};

// Replaces the display-mode list; nModes 0 with a null list empties it. DDResetDisplayModes
// goes back to the display's own list: SDL's sizes, each offered at 16, 24 and 32 bits
// (every depth can be shown, as surfaces are converted for the display), or, headless, the
// sizes 640x480, 800x600, 1024x768 and 1280x1024 at 60 Hz.
void DDSetDisplayModes(const DDDISPLAYMODE* pModes, int nModes);
void DDResetDisplayModes();
// 16-bit surfaces are 5-6-5 unless 5-5-5 is chosen.
void DDSetPixelFormat555(BOOL b555);
// Surfaces that may still be placed in video memory; -1 (the default) is no limit.
void DDSetVideoMemorySurfaces(int nSurfaces);

enum DDINJECT {
    DDINJECT_CREATE,            // DirectDrawCreate
    DDINJECT_COOPERATIVELEVEL,  // SetCooperativeLevel
    DDINJECT_CREATESURFACE,
    DDINJECT_CREATECLIPPER,
    DDINJECT_CLIPPERSETHWND,
    DDINJECT_SETCLIPPER,
    DDINJECT_SETDISPLAYMODE,
    DDINJECT_LOCK,
    DDINJECT_BLT,
    DDINJECT_BLTFAST,
    DDINJECT_FLIP,
    DDINJECT_RESTORE,
    DDINJECT_COUNT
};
// The next nCount calls of that operation, after nSkip calls that run normally, answer hr
// without doing anything.
void DDInjectResult(DDINJECT nOperation, HRESULT hr, int nCount, int nSkip = 0);
// Forgets every injection, the video memory budget, the 5-5-5 choice and the mode list.
void DDResetInjections();
// Every live surface becomes lost (as when another program takes the display).
void DDLoseAllSurfaces();
// Live surfaces, and surfaces created since the process started.
int DDGetLiveSurfaceCount();
int DDGetCreatedSurfaceCount();

// The last frame presented (Flip of a chain, or a blit onto a window's primary), converted
// to 0x00RRGGBB per pixel, row 0 first; with its size and the number of presents so far.
// FALSE when nothing was presented. Read it while nothing draws: the frame may still be in
// the surface that presented it.
struct DDFRONTBUFFER {
    int nWidth;
    int nHeight;
    const DWORD* pPixels;
    DWORD nPresents;
};
BOOL DDReadFrontBuffer(DDFRONTBUFFER* pFront);
// Uploads presented frames into an SDL texture even without a display (for benchmarks).
void DDSetUploadWhenHeadless(BOOL bUpload);
// Frames copied into a window so far; only the window's thread copies them.
DWORD DDGetUploadsForTest();
// Rows of frames copied into a window's own surface so far (a frame of the window's size and
// format): a row the window already shows is not copied again.
DWORD DDGetRowsPutForTest();
// What the window's own surface holds (the frame the display shows), as 0x00RRGGBB pixels,
// row 0 first; FALSE when the window has no such surface. Window thread.
BOOL DDReadWindowForTest(HWND hWnd, std::vector<DWORD>& aPixels, int& nWidth, int& nHeight);
// Converts a 16-, 24- or 32-bit image to 0x00RRGGBB pixels (the presentation's conversion).
void DDConvertToRgb32(const BYTE* pSource, LONG lPitch, int nWidth, int nHeight, const DDPIXELFORMAT& format,
                      DWORD* pDest);
