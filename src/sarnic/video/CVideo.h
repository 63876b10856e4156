// CVideo.h — the video object: display set-up, colour depth and the 3D flag.
// It owns the software blitter and, with the display layer, the video modes.
#pragma once
#include "CResRef.h"
#include "CVidSoftBlt.h"
#include "WinTypes.h"

class CVidMode;

class CVideo {
public:
    CVideo() = default;
    ~CVideo();
    // The double-size buffer is owned: one object, never copied.
    CVideo(const CVideo&) = delete;
    CVideo& operator=(const CVideo&) = delete;

    // Opens the display for the window; 1 on success.
    BOOL Initialize(HWND hWnd, BYTE bFullScreen);
    void CleanUp();
    BOOL Is3dAccelerated() const { return m_b3d; }
    WORD GetBitsPerPixels() const { return m_nBpp; }
    CVidMode* GetCurrentVidMode() const { return m_pCurrentMode; }
    // The shared buffer of images drawn at double size, at least nSize bytes. A buffer that
    // is large enough is returned with its contents; otherwise a new one (contents undefined)
    // replaces it. Null when the memory cannot be had. The key members say what it holds and
    // are written by the image kinds; drawing thread only.
    BYTE* GetDoubleSizeBuffer(DWORD nSize);
    // Gives the memory back and forgets the key.
    void FreeDoubleSizeBuffer();
    // TRUE when the buffer holds the image of this key in at least nSize bytes; the size is
    // checked too, so that an image whose data changed under the same name is never overrun.
    BOOL IsDoubleSizeKey(const CResRef& resRef, WORD nType, DWORD nKey, DWORD nSize) const
    {
        return m_doubleSizeData != nullptr && m_nDoubleSizeDataSize >= nSize && m_nDoubleSizeResType == nType &&
               m_nDoubleSizeKey == nKey && m_doubleSizeResRef == resRef;
    }
    void SetDoubleSizeKey(const CResRef& resRef, WORD nType, DWORD nKey)
    {
        m_doubleSizeResRef = resRef;
        m_nDoubleSizeResType = nType;
        m_nDoubleSizeKey = nKey;
    }

    static WORD SCREENWIDTH;
    static WORD SCREENHEIGHT;
    static DWORD DISPLAYFREQUENCY;

    WORD m_nBpp = 16;
    WORD m_nNewBpp = 16;
    CVidSoftBlt cSoftBlt;
    CResRef m_doubleSizeResRef;          // key of the buffer's contents: name,
    WORD m_nDoubleSizeResType = 0xFFFF;  // type code (0xFFFF: nothing),
    DWORD m_nDoubleSizeKey = 0;          // and a number chosen by the image kind
    BYTE* m_doubleSizeData = nullptr;    // owned
    DWORD m_nDoubleSizeDataSize = 0;
    BOOL m_b3d = FALSE;
    BOOL m_bBackwardsCompatible3d = FALSE;
    CVidMode* m_pCurrentMode = nullptr;
    HWND m_hWnd = nullptr;
};
