// DirectDraw.h — the display surfaces the video layer draws into.
// Surfaces live in memory at 16 bits (5-6-5, or 5-5-5 when selected), 24 bits packed or
// 32 bits, each with its own pitch and source colour key. The primary surface is shown
// through SDL: a full-screen flipping chain swaps its two pages for real (after a Flip the
// back surface holds the frame before last), a window's primary shows what is blitted onto
// it. Without a display (SDL's dummy or offscreen driver) nothing is uploaded and tests read
// the last presented frame instead (DDReadFrontBuffer, in DirectDrawTest.h).
// Lost and busy surfaces, failing creations and refused cooperative levels do not happen by
// themselves here; tests reach them through the injection hooks of DirectDrawTest.h.
// Objects are reference counted: Release frees a surface at its last reference, and every
// surface keeps its DirectDraw object alive. A full-screen back buffer belongs to its
// primary: GetAttachedSurface gives it without a reference, and it goes with the primary.
// All objects are used from one thread at a time (the drawing thread).
#pragma once
#include "platform/WinTypes.h"

typedef LONG HRESULT;

constexpr HRESULT MakeDDHResult(DWORD nCode)
{
    return (HRESULT)(0x88760000u | nCode);
}

constexpr HRESULT S_OK = 0;
constexpr HRESULT DD_OK = 0;
constexpr HRESULT E_FAIL = (HRESULT)0x80004005u;
constexpr HRESULT E_NOTIMPL = (HRESULT)0x80004001u;
constexpr HRESULT E_INVALIDARG = (HRESULT)0x80070057u;
constexpr HRESULT E_OUTOFMEMORY = (HRESULT)0x8007000Eu;
constexpr HRESULT DDERR_GENERIC = E_FAIL;
constexpr HRESULT DDERR_UNSUPPORTED = E_NOTIMPL;
constexpr HRESULT DDERR_INVALIDPARAMS = E_INVALIDARG;
constexpr HRESULT DDERR_OUTOFMEMORY = E_OUTOFMEMORY;
constexpr HRESULT DDERR_EXCEPTION = MakeDDHResult(55);
constexpr HRESULT DDERR_INVALIDMODE = MakeDDHResult(120);
constexpr HRESULT DDERR_INVALIDOBJECT = MakeDDHResult(130);
constexpr HRESULT DDERR_INVALIDPIXELFORMAT = MakeDDHResult(145);
constexpr HRESULT DDERR_INVALIDRECT = MakeDDHResult(150);
constexpr HRESULT DDERR_NOCOLORKEY = MakeDDHResult(215);
constexpr HRESULT DDERR_NOTFOUND = MakeDDHResult(255);
constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = MakeDDHResult(380);
constexpr HRESULT DDERR_SURFACEBUSY = MakeDDHResult(430);
constexpr HRESULT DDERR_SURFACELOST = MakeDDHResult(450);
constexpr HRESULT DDERR_WASSTILLDRAWING = MakeDDHResult(540);
constexpr HRESULT DDERR_HWNDSUBCLASSED = MakeDDHResult(570);
constexpr HRESULT DDERR_HWNDALREADYSET = MakeDDHResult(571);
constexpr HRESULT DDERR_EXCLUSIVEMODEALREADYSET = MakeDDHResult(581);
constexpr HRESULT DDERR_NOTFLIPPABLE = MakeDDHResult(582);
constexpr HRESULT DDERR_NOTLOCKED = MakeDDHResult(584);
constexpr HRESULT DDERR_NOCLIPPERATTACHED = MakeDDHResult(205);

constexpr bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr)
{
    return hr < 0;
}

// Cooperative levels.
constexpr DWORD DDSCL_FULLSCREEN = 0x00000001;
constexpr DWORD DDSCL_ALLOWREBOOT = 0x00000002;
constexpr DWORD DDSCL_NORMAL = 0x00000008;
constexpr DWORD DDSCL_EXCLUSIVE = 0x00000010;

// Which fields of a surface description count.
constexpr DWORD DDSD_CAPS = 0x00000001;
constexpr DWORD DDSD_HEIGHT = 0x00000002;
constexpr DWORD DDSD_WIDTH = 0x00000004;
constexpr DWORD DDSD_PITCH = 0x00000008;
constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x00000020;
constexpr DWORD DDSD_LPSURFACE = 0x00000800;
constexpr DWORD DDSD_PIXELFORMAT = 0x00001000;
constexpr DWORD DDSD_CKSRCBLT = 0x00010000;
constexpr DWORD DDSD_REFRESHRATE = 0x00040000;

// Surface capabilities. A created surface reports where it was placed: exactly one of
// DDSCAPS_VIDEOMEMORY and DDSCAPS_SYSTEMMEMORY.
constexpr DWORD DDSCAPS_BACKBUFFER = 0x00000004;
constexpr DWORD DDSCAPS_COMPLEX = 0x00000008;
constexpr DWORD DDSCAPS_FLIP = 0x00000010;
constexpr DWORD DDSCAPS_FRONTBUFFER = 0x00000020;
constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x00000040;
constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x00000200;
constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x00000800;
constexpr DWORD DDSCAPS_VIDEOMEMORY = 0x00004000;

constexpr DWORD DDLOCK_SURFACEMEMORYPTR = 0x00000000;
constexpr DWORD DDLOCK_WAIT = 0x00000001;
constexpr DWORD DDLOCK_READONLY = 0x00000010;
constexpr DWORD DDLOCK_WRITEONLY = 0x00000020;

constexpr DWORD DDBLT_COLORFILL = 0x00000400;
constexpr DWORD DDBLT_DDFX = 0x00000800;
constexpr DWORD DDBLT_KEYSRC = 0x00008000;
constexpr DWORD DDBLT_KEYSRCOVERRIDE = 0x00010000;
constexpr DWORD DDBLT_WAIT = 0x01000000;

constexpr DWORD DDBLTFAST_NOCOLORKEY = 0x00000000;
constexpr DWORD DDBLTFAST_SRCCOLORKEY = 0x00000001;
constexpr DWORD DDBLTFAST_WAIT = 0x00000010;

constexpr DWORD DDBLTFX_MIRRORLEFTRIGHT = 0x00000002;
constexpr DWORD DDBLTFX_MIRRORUPDOWN = 0x00000004;

constexpr DWORD DDFLIP_WAIT = 0x00000001;

constexpr DWORD DDCKEY_SRCBLT = 0x00000008;

constexpr DWORD DDPF_RGB = 0x00000040;

constexpr DWORD DDEDM_REFRESHRATES = 0x00000001;
constexpr HRESULT DDENUMRET_CANCEL = 0;
constexpr HRESULT DDENUMRET_OK = 1;

// The size written into dwSize of a surface description: the number its users have always
// put there, whatever this machine's layout of the structure (which holds a pointer).
constexpr DWORD DDSURFACEDESC_SIZE = 108;

struct DDCOLORKEY {
    DWORD dwColorSpaceLowValue;
    DWORD dwColorSpaceHighValue;
};

struct DDPIXELFORMAT {
    DWORD dwSize;
    DWORD dwFlags;          // DDPF_RGB
    DWORD dwFourCC;
    DWORD dwRGBBitCount;    // 16, 24 or 32
    DWORD dwRBitMask;
    DWORD dwGBitMask;
    DWORD dwBBitMask;
    DWORD dwRGBAlphaBitMask;
};

struct DDSCAPS {
    DWORD dwCaps;
};

struct DDSURFACEDESC {
    DWORD dwSize;           // DDSURFACEDESC_SIZE (or sizeof)
    DWORD dwFlags;          // DDSD_*
    DWORD dwHeight;
    DWORD dwWidth;
    LONG lPitch;            // bytes from one row to the next
    DWORD dwBackBufferCount;
    DWORD dwRefreshRate;
    DWORD dwAlphaBitDepth;
    DWORD dwReserved;
    void* lpSurface;        // first byte of the locked rectangle
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS ddsCaps;
};

struct DDBLTFX {
    DWORD dwSize;
    DWORD dwDDFX;           // DDBLTFX_MIRROR* with DDBLT_DDFX
    DWORD dwFillColor;      // in the destination's pixel format, with DDBLT_COLORFILL
    DDCOLORKEY ddckDestColorkey;
    DDCOLORKEY ddckSrcColorkey; // with DDBLT_KEYSRCOVERRIDE
};

typedef HRESULT (*LPDDENUMMODESCALLBACK)(DDSURFACEDESC* pDesc, void* pContext);

class IDirectDraw;
struct CDDSurfaceData;
struct CDDDeviceData;

// A clipper only carries its window: blits onto a primary with a clipper are clipped to the
// surface, and a window's primary presents into the clipper's window.
class IDirectDrawClipper {
public:
    ULONG AddRef();
    ULONG Release();
    HRESULT SetHWnd(DWORD dwFlags, HWND hWnd);
    HRESULT GetHWnd(HWND* phWnd);

private:
    friend class IDirectDraw;
    friend class IDirectDrawSurface;
    IDirectDrawClipper() = default;
    ~IDirectDrawClipper() = default;
    ULONG m_nRefs = 1;
    HWND m_hWnd = nullptr;
};

class IDirectDrawSurface {
public:
    ULONG AddRef();
    ULONG Release();
    // pRect null locks the whole surface. A rectangle that is empty or reaches outside the
    // surface is refused with DDERR_INVALIDRECT. The description gets the size, pitch, pixel
    // format and lpSurface at the rectangle's top-left pixel. A surface may be locked more
    // than once (a copy within one surface); each lock needs its Unlock.
    HRESULT Lock(RECT* pRect, DDSURFACEDESC* pDesc, DWORD dwFlags, HANDLE hEvent);
    // DDERR_NOTLOCKED when no lock is open.
    HRESULT Unlock(void* pSurface);
    // Copies pSrcRect of pSrc (null: all of it) onto pDestRect (null: all of this surface),
    // stretching by nearest pixel when the sizes differ. DDBLT_COLORFILL fills with
    // pFx->dwFillColor instead; DDBLT_KEYSRC skips source pixels equal to the source's colour
    // key (DDBLT_KEYSRCOVERRIDE: pFx's key); DDBLT_DDFX mirrors by pFx->dwDDFX. Rectangles
    // outside their surface give DDERR_INVALIDRECT, except onto a surface with a clipper,
    // where the destination is clipped. Both surfaces need the same pixel format. Overlapping
    // copies within one surface are safe. A locked surface answers DDERR_SURFACEBUSY.
    HRESULT Blt(RECT* pDestRect, IDirectDrawSurface* pSrc, RECT* pSrcRect, DWORD dwFlags, DDBLTFX* pFx);
    // An unstretched, unclipped copy to (x, y); DDBLTFAST_SRCCOLORKEY keys by the source's key.
    HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface* pSrc, RECT* pSrcRect, DWORD dwTrans);
    // Swaps the pages of a flipping chain's primary and its back buffer and shows the new
    // front page; DDERR_NOTFLIPPABLE for any other surface.
    HRESULT Flip(IDirectDrawSurface* pOverride, DWORD dwFlags);
    // The back buffer of a flipping chain (DDSCAPS_BACKBUFFER), without a reference.
    HRESULT GetAttachedSurface(DDSCAPS* pCaps, IDirectDrawSurface** ppSurface);
    // A lost surface answers DDERR_SURFACELOST to every drawing call until restored; its
    // contents afterwards are garbage (a fixed pattern), as after a real loss.
    HRESULT Restore();
    HRESULT IsLost();
    // Only DDCKEY_SRCBLT is kept; a null key removes it.
    HRESULT SetColorKey(DWORD dwFlags, DDCOLORKEY* pKey);
    // DDERR_NOCOLORKEY when none is set.
    HRESULT GetColorKey(DWORD dwFlags, DDCOLORKEY* pKey);
    HRESULT GetSurfaceDesc(DDSURFACEDESC* pDesc);
    HRESULT GetPixelFormat(DDPIXELFORMAT* pFormat);
    HRESULT GetCaps(DDSCAPS* pCaps);
    // Only primary surfaces take a clipper; null detaches it.
    HRESULT SetClipper(IDirectDrawClipper* pClipper);

private:
    friend class IDirectDraw;
    friend struct CDDDeviceData;
    friend void DDLoseAllSurfaces();
    friend BYTE* DDGetMemoryForTest(IDirectDrawSurface* pSurface);
    friend LONG DDGetPitchForTest(const IDirectDrawSurface* pSurface);
    friend const BYTE* DDPeekMemoryForTest(const IDirectDrawSurface* pSurface);
    friend void DDKeepShownFrame(IDirectDrawSurface* pSurface, const RECT* pRect);
    IDirectDrawSurface() = default;
    ~IDirectDrawSurface();
    CDDSurfaceData* m_pData = nullptr;
};

// The DirectDraw object. IDirectDraw2 is the same object seen through its second interface.
class IDirectDraw {
public:
    ULONG AddRef();
    ULONG Release();
    // Only the IDirectDraw2 interface is known (IID_IDirectDraw2); the answer holds a reference.
    HRESULT QueryInterface(DWORD nInterface, void** ppObject);
    // DDSCL_NORMAL (window; no window needed) or DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN (the
    // window is made full screen through SDL). DDERR_INVALIDPARAMS for other combinations.
    HRESULT SetCooperativeLevel(HWND hWnd, DWORD dwFlags);
    // Calls back once per display mode (width, height, bit count with its masks, and with
    // DDEDM_REFRESHRATES the refresh rate, one call per rate) until the callback answers
    // DDENUMRET_CANCEL. pFilter, when given, keeps only modes of its DDSD_WIDTH/HEIGHT.
    // Besides the display's own modes every display lists 640x480, 800x600, 1024x768,
    // 1280x1024, 1600x1200 and 2048x1536 at each depth, at the desktop's refresh rate.
    HRESULT EnumDisplayModes(DWORD dwFlags, DDSURFACEDESC* pFilter, void* pContext, LPDDENUMMODESCALLBACK pfnCallback);
    // In exclusive mode only; DDERR_INVALIDMODE for a mode not in the list. The refresh
    // rate 0 takes the mode's first rate. The desktop keeps its own mode: the window covers
    // it and the frames are scaled to it with their aspect kept (black bars at the sides).
    HRESULT SetDisplayMode(DWORD dwWidth, DWORD dwHeight, DWORD dwBpp, DWORD dwRefreshRate, DWORD dwFlags);
    HRESULT RestoreDisplayMode();
    // The mode set, or the desktop's.
    HRESULT GetDisplayMode(DDSURFACEDESC* pDesc);
    HRESULT CreateClipper(DWORD dwFlags, IDirectDrawClipper** ppClipper, void* pOuter);
    // A primary (DDSCAPS_PRIMARYSURFACE; the display's size; with DDSCAPS_FLIP and
    // DDSD_BACKBUFFERCOUNT 1 a flipping chain, exclusive mode only) or an off-screen surface
    // of DDSD_WIDTH x DDSD_HEIGHT. The pixel format is the display's unless DDSD_PIXELFORMAT
    // asks for one. DDSCAPS_VIDEOMEMORY fails with DDERR_OUTOFVIDEOMEMORY once the video
    // memory budget is used up; neither memory flag lets the layer choose (video memory while
    // the budget lasts). DDSD_CKSRCBLT sets the source key.
    HRESULT CreateSurface(DDSURFACEDESC* pDesc, IDirectDrawSurface** ppSurface, void* pOuter);

protected:
    friend HRESULT DirectDrawCreate(void* pGuid, IDirectDraw** ppDD, void* pOuter);
    friend class IDirectDrawSurface;
    friend struct CDDDeviceData;
    IDirectDraw();
    virtual ~IDirectDraw();
    CDDDeviceData* m_pData = nullptr;
};

class IDirectDraw2 : public IDirectDraw {
private:
    friend HRESULT DirectDrawCreate(void* pGuid, IDirectDraw** ppDD, void* pOuter);
    IDirectDraw2() = default;
};

constexpr DWORD IID_IDirectDraw2 = 2;

// A new DirectDraw object of the default device (pGuid null) with one reference.
HRESULT DirectDrawCreate(void* pGuid, IDirectDraw** ppDD, void* pOuter);
