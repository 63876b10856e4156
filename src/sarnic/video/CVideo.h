// CVideo.h — the video object: display set-up, colour depth and the 3D flag.
// It owns the DirectDraw objects, the software blitter and the video modes, and knows which
// mode is current; everything that draws goes through that mode. This object only sets the
// display up, changes it and tears it down. Main thread only.
#pragma once
#include "sarnic/res/CResRef.h"
#include "sarnic/video/CVidSoftBlt.h"
#include "platform/DirectDraw.h"
#include "platform/Wgl.h"
#include "platform/WinTypes.h"

class CVidMode;

constexpr int CVIDEO_NUM_MODES = 4;

class CVideo {
public:
    CVideo() = default;
    // Deletes the video modes and frees the double-size buffer.
    ~CVideo();
    // The double-size buffer is owned: one object, never copied.
    CVideo(const CVideo&) = delete;
    CVideo& operator=(const CVideo&) = delete;

    // Opens the display for the window (exclusive full screen or a window with a clipper),
    // enumerates the display modes of the configured size and activates the current mode
    // when there is one; 1 on success, 0 on failure (a refused exclusive level shows the
    // application's message first).
    BOOL Initialize(HWND hWnd, BYTE bFullScreen);
    // Deactivates the current mode (m_pCurrentMode becomes null) and releases the DirectDraw
    // objects. Callers that open the display again put the mode pointer back first.
    void CleanUp();
    // Mode 0 is made on the first request (a CVidOrv); other numbers answer what was stored.
    CVidMode* GetVidMode(int nMode);
    // 1 takes back the exclusive full-screen level, 0 drops to the normal one.
    void SetExclusiveMode(BYTE bExclusive);
    // Asks for a new depth, applied at the next frame; 2 when the display lacks it.
    BYTE SetNewBitsPerPixels(WORD nNewBpp);
    // Applies m_nNewBpp: in a window it is only saved for the next start.
    void ChangeBitsPerPixels();
    // Both depths := nBpp (16 when it is not 16, 24 or 32); saved in the settings on notify.
    CVideo& SetBitsPerPixels(WORD nBpp, BYTE bNotify);
    // Display-mode enumeration callback; always continues.
    static HRESULT EnumModesCallback(DDSURFACEDESC* pDesc, void* pVideo);
    // Gives the window the frame of a windowed display of the configured size.
    void SetWindowedFrame(HWND hWnd);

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

    // ---- OpenGL mode (helper "opengl"): CleanUp3d, Initialize3d and their members go here ----
    // Starts the OpenGL mode on the window: in full screen a display mode of the screen size
    // first, then the device context, the pixel format, a context made current, the fixed GL
    // state and the current mode's 3D activation. 1 on success; 0 after a message, or when no
    // context can be made current (bRestore: the window comes back from its icon).
    BOOL Initialize3d(HWND hWnd, BYTE bFullScreen, BYTE bRestore);
    // Queued textures, the current mode's deactivation, context, device context and display
    // mode, in that order.
    void CleanUp3d();
    // 1 when a display mode of the screen size is in force; 0 after a message.
    BOOL SetFullScreenMode3d();
    // 1 when the window takes the double-buffered RGBA format (16 colour bits with
    // "16Bit Textures", else 32); 0 after a message.
    BOOL SetupPixelFormat3d(HDC hDC);
    // Clear colour, texturing on, lighting and culling off, blending function, viewport and
    // the projection of one unit per pixel with the origin at the top left.
    void InitGLState();
    HDC m_hDC = nullptr;     // the main window's device context while the OpenGL mode runs
    HGLRC m_hGLRC = nullptr; // the context made on it, current on the main thread

    static WORD SCREENWIDTH;
    static WORD SCREENHEIGHT;
    static DWORD DISPLAYFREQUENCY;

    // Members, in this order.
    WORD m_nBpp = 16;                    // depth in use: 16, 24 or 32
    WORD m_nNewBpp = 16;                 // depth asked for; differs while a change is pending
    BYTE m_bSupports16 = 0;              // a display mode of the configured size exists
    BYTE m_bSupports24 = 0;
    BYTE m_bSupports32 = 0;
    CVidSoftBlt cSoftBlt;
    DWORD m_nRefreshRate16 = 0;          // highest rate of the size within DISPLAYFREQUENCY; 0 none
    DWORD m_nRefreshRate24 = 0;
    DWORD m_nRefreshRate32 = 0;
    CResRef m_doubleSizeResRef;          // key of the buffer's contents: name,
    WORD m_nDoubleSizeResType = 0xFFFF;  // type code (0xFFFF: nothing),
    DWORD m_nDoubleSizeKey = 0;          // and a number chosen by the image kind
    BYTE* m_doubleSizeData = nullptr;    // owned
    DWORD m_nDoubleSizeDataSize = 0;
    BOOL m_b3d = FALSE;                  // selects the OpenGL mode
    DWORD m_nTextureFormat = 0x1908;     // GL_RGBA
    BOOL m_bBackwardsCompatible3d = FALSE;
    DWORD m_nBoundTexture = 0;
    IDirectDraw* m_lpDD = nullptr;
    IDirectDraw2* m_lpDD2 = nullptr;     // every DirectDraw call of the video layer goes through it
    IDirectDrawClipper* m_lpClipper = nullptr; // windowed display only
    CVidMode* m_pVidModes[CVIDEO_NUM_MODES] = {nullptr, nullptr, nullptr, nullptr}; // owned
    CVidMode* m_pCurrentMode = nullptr;  // not owned
    BYTE m_bExclusive = 0;               // cooperative level is exclusive full screen now
    BYTE m_bFullScreen3d = 0;            // the last initialisation was for full screen
    HWND m_hWnd = nullptr;
};
