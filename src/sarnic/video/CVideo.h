// CVideo.h — the video object: display set-up, colour depth and the 3D flag.
// It owns the software blitter and, with the display layer, the video modes.
#pragma once
#include "CVidSoftBlt.h"
#include "WinTypes.h"

class CVidMode;

class CVideo {
public:
    CVideo() = default;

    // Opens the display for the window; 1 on success.
    BOOL Initialize(HWND hWnd, BYTE bFullScreen);
    void CleanUp();
    BOOL Is3dAccelerated() const { return m_b3d; }
    WORD GetBitsPerPixels() const { return m_nBpp; }
    CVidMode* GetCurrentVidMode() const { return m_pCurrentMode; }

    static WORD SCREENWIDTH;
    static WORD SCREENHEIGHT;
    static DWORD DISPLAYFREQUENCY;

    WORD m_nBpp = 16;
    WORD m_nNewBpp = 16;
    CVidSoftBlt cSoftBlt;
    BOOL m_b3d = FALSE;
    BOOL m_bBackwardsCompatible3d = FALSE;
    CVidMode* m_pCurrentMode = nullptr;
    HWND m_hWnd = nullptr;
};
