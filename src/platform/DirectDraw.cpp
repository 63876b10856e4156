// Display surfaces in memory, shown through SDL: the DirectDraw object, its clippers and
// surfaces. One simulated display per process: its mode list, pixel format choice, video
// memory budget and the injected results are process-wide, under one lock; the surfaces
// themselves are used by one thread at a time and take no lock. Pixels move in
// DirectDraw_Pixels.cpp, frames reach the window in DirectDraw_Present.cpp.
#include "platform/DirectDraw.h"
#include "platform/DirectDrawTest.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/DirectDraw_Local.h"
#include "platform/MessageBox.h"
#include "platform/PlatformSdl.h"
#include "platform/Rect.h"
#include "platform/System.h"

namespace {

// Builds the pixel format of a depth. Only 16 bits has two layouts: 5-6-5 gives green the six bits
// of 0x07E0, while b555 gives five bits to each colour and leaves the top bit unused. 24 and 32
// bits share the same masks, so only dwRGBBitCount tells them apart.
DDPIXELFORMAT MakeFormat(DWORD nBits, bool b555)
{
    DDPIXELFORMAT format{};
    format.dwSize = sizeof(DDPIXELFORMAT);
    format.dwFlags = DDPF_RGB;
    format.dwRGBBitCount = nBits;
    if (nBits == 16) {
        format.dwRBitMask = b555 ? 0x7C00 : 0xF800;
        format.dwGBitMask = b555 ? 0x03E0 : 0x07E0;
        format.dwBBitMask = 0x001F;
    } else {
        format.dwRBitMask = 0xFF0000;
        format.dwGBitMask = 0x00FF00;
        format.dwBBitMask = 0x0000FF;
    }
    return format;
}

// Compares depth and colour masks and ignores the other fields. Depth alone would not do: 5-6-5
// and 5-5-5 are both 16 bits, but pixels copied between them unconverted would change colour.
bool SameFormat(const DDPIXELFORMAT& a, const DDPIXELFORMAT& b)
{
    return a.dwRGBBitCount == b.dwRGBBitCount && a.dwRBitMask == b.dwRBitMask && a.dwGBitMask == b.dwGBitMask &&
           a.dwBBitMask == b.dwBBitMask;
}

} // namespace

// Clipper

ULONG IDirectDrawClipper::AddRef()
{
    return ++m_nRefs;
}

ULONG IDirectDrawClipper::Release()
{
    // The count is copied to n because m_nRefs is gone once the object has deleted itself.
    ULONG n = --m_nRefs;
    if (n == 0)
        delete this;
    return n;
}

HRESULT IDirectDrawClipper::SetHWnd(DWORD /*dwFlags*/, HWND hWnd)
{
    HRESULT hr;
    // When a test has injected a result for this call, DDInjected puts it in hr and the call
    // returns it without doing its work. The other methods that ask DDInjected follow the same
    // pattern.
    if (DDInjected(DDINJECT_CLIPPERSETHWND, &hr))
        return hr;
    m_hWnd = hWnd;
    return DD_OK;
}

HRESULT IDirectDrawClipper::GetHWnd(HWND* phWnd)
{
    if (phWnd == nullptr)
        return DDERR_INVALIDPARAMS;
    *phWnd = m_hWnd;
    return DD_OK;
}

// Surface

IDirectDrawSurface::~IDirectDrawSurface()
{
    // Frees only this page's own data. The back buffer, the clipper and the owner's reference are
    // dealt with in Release, which is where surfaces are deleted.
    delete m_pData;
}

ULONG IDirectDrawSurface::AddRef()
{
    return ++m_pData->nRefs;
}

// Drops a reference and, at the last one, takes down the surface together with its back buffer. A
// back buffer's own count is left alone: its pFrontOf is set, so the call just reports the count
// and the primary decides when both pages go.
ULONG IDirectDrawSurface::Release()
{
    CDDSurfaceData& s = *m_pData;
    // A back buffer goes with its primary.
    if (s.pFrontOf != nullptr)
        return s.nRefs;
    ULONG n = --s.nRefs;
    if (n != 0)
        return n;
    // Read now, because s is freed with the surface below while the owner is still needed
    // afterwards.
    IDirectDraw* pOwner = s.pOwner;
    std::vector<IDirectDrawSurface*> aGone{this};
    if (s.pBack != nullptr)
        aGone.push_back(s.pBack);
    // Clears the device's primary so that CreateSurface can make a new one; it refuses a second
    // while this pointer is set.
    if (pOwner->m_pData->pPrimary == this)
        pOwner->m_pData->pPrimary = nullptr;
    if (s.pClipper != nullptr)
        s.pClipper->Release();
    {
        // Takes the pages off the live list and gives back one unit of video memory budget for
        // each page that used it, so a chain placed there returns the two it took. A negative
        // budget means no limit and is not counted.
        CDDDisplayState& state = DDState();
        std::lock_guard<std::mutex> lock(state.mutex);
        for (IDirectDrawSurface* p : aGone) {
            state.setLive.erase(p);
            if (p->m_pData->bVideoMemory && state.nVideoSurfaces >= 0)
                ++state.nVideoSurfaces;
        }
    }
    for (IDirectDrawSurface* p : aGone) {
        // Called while the surface still exists, as it is before Lock hands out its pixels.
        DDKeepShownFrame(p, nullptr);
        delete p;
    }
    // Gives back the reference CreateSurface took on the device. It comes last because it may
    // delete the device, which is in use until here.
    pOwner->Release();
    return 0;
}

// Checks the request, records the rectangle as written and then fills the description. The flags
// are ignored, so a DDLOCK_READONLY lock counts as a write too.
HRESULT IDirectDrawSurface::Lock(RECT* pRect, DDSURFACEDESC* pDesc, DWORD /*dwFlags*/, HANDLE /*hEvent*/)
{
    HRESULT hr;
    if (DDInjected(DDINJECT_LOCK, &hr))
        return hr;
    CDDSurfaceData& s = *m_pData;
    // Either size is accepted: the fixed 108 that callers write, or this machine's real size of
    // the structure.
    if (pDesc == nullptr || (pDesc->dwSize != DDSURFACEDESC_SIZE && pDesc->dwSize != sizeof(DDSURFACEDESC)))
        return DDERR_INVALIDPARAMS;
    if (s.bLost)
        return DDERR_SURFACELOST;
    RECT r = pRect != nullptr ? *pRect : RECT{0, 0, (LONG)s.dwWidth, (LONG)s.dwHeight};
    if (!DDIsRectInside(r, s.dwWidth, s.dwHeight))
        return DDERR_INVALIDRECT;
    // Both records are made before the pointer is handed out, since writes through it cannot be
    // observed. Blt, BltFast and Flip refuse a locked surface, so none of them works on pixels
    // that are half drawn.
    DDKeepShownFrame(this, &r);
    s.Written(&r);
    // The caller's dwSize is saved over the clearing and put back, so the same description passes
    // the size check on its next use.
    DWORD dwSize = pDesc->dwSize;
    memset(pDesc, 0, sizeof(*pDesc));
    pDesc->dwSize = dwSize;
    pDesc->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_LPSURFACE;
    pDesc->dwWidth = s.dwWidth;
    pDesc->dwHeight = s.dwHeight;
    pDesc->lPitch = s.lPitch;
    pDesc->ddpfPixelFormat = s.format;
    pDesc->ddsCaps.dwCaps = s.dwCaps;
    // Points at the rectangle's first pixel. With a pitch of 1616 and 2-byte pixels, left 10 and
    // top 3 give 3 * 1616 + 10 * 2 = 4868 bytes from the start.
    pDesc->lpSurface = s.aMemory.data() + (size_t)r.top * s.lPitch + (size_t)r.left * DDBytesOf(s.format);
    // Locks are counted rather than flagged, so with two locks open the surface stays busy until
    // the second Unlock.
    ++s.nLocks;
    return DD_OK;
}

HRESULT IDirectDrawSurface::Unlock(void* /*pSurface*/)
{
    // The pointer argument is not matched to a lock; each call just closes one.
    if (m_pData->nLocks <= 0)
        return DDERR_NOTLOCKED;
    --m_pData->nLocks;
    return DD_OK;
}

// Fills or copies a rectangle, and on a primary without a back buffer also shows the result. The
// steps are refusals, clipping, drawing, presenting, and last the link that lets the next
// identical blit look at fewer rows.
HRESULT IDirectDrawSurface::Blt(RECT* pDestRect, IDirectDrawSurface* pSrc, RECT* pSrcRect, DWORD dwFlags,
                                DDBLTFX* pFx)
{
    HRESULT hr;
    if (DDInjected(DDINJECT_BLT, &hr))
        return hr;
    CDDSurfaceData& d = *m_pData;
    if (d.bLost || (pSrc != nullptr && pSrc->m_pData->bLost))
        return DDERR_SURFACELOST;
    if (d.nLocks > 0 || (pSrc != nullptr && pSrc->m_pData->nLocks > 0))
        return DDERR_SURFACEBUSY;
    // An empty destination is refused here even with a clipper; only a rectangle that becomes
    // empty by clipping counts as success.
    RECT rFull = pDestRect != nullptr ? *pDestRect : RECT{0, 0, (LONG)d.dwWidth, (LONG)d.dwHeight};
    if (rFull.left >= rFull.right || rFull.top >= rFull.bottom)
        return DDERR_INVALIDRECT;
    // rFull stays unclipped because the source maps onto the whole of it. If a source 100 wide
    // goes to columns -10 to 90, rDest becomes 0 to 90, and the first column drawn must come from
    // source column 10, not from a source squeezed into 90.
    RECT rDest = rFull;
    if (d.pClipper != nullptr) {
        rDest.left = std::max<LONG>(rDest.left, 0);
        rDest.top = std::max<LONG>(rDest.top, 0);
        rDest.right = std::min<LONG>(rDest.right, (LONG)d.dwWidth);
        rDest.bottom = std::min<LONG>(rDest.bottom, (LONG)d.dwHeight);
        // Wholly outside the surface: nothing to draw and nothing to present, which is no error
        // with a clipper.
        if (rDest.left >= rDest.right || rDest.top >= rDest.bottom)
            return DD_OK;
    } else if (!DDIsRectInside(rDest, d.dwWidth, d.dwHeight)) {
        return DDERR_INVALIDRECT;
    }
    // A window's primary presents what reaches it, which replaces the frame it showed.
    const bool bPresents = (d.dwCaps & DDSCAPS_PRIMARYSURFACE) && d.pBack == nullptr;
    // A flipping chain's primary has a back buffer and so is not presented here; its pages reach
    // the window in Flip.
    if (!bPresents)
        DDKeepShownFrame(this, &rDest);
    // Filled only by the changed-rows copy below. For fills and other copies bChangedKnown stays
    // false and Present gets a null pointer in its place.
    CDDChangedRows changed;
    bool bChangedKnown = false;
    CDDSurfaceData* pLinking = nullptr;
    RECT rLinkSrc{};
    if (dwFlags & DDBLT_COLORFILL) {
        if (pFx == nullptr)
            return DDERR_INVALIDPARAMS;
        // The blank around an area, filled every frame, as the tiles are copied.
        if (!bPresents) {
            // A null source makes this a fill with dwFillColor, and the source rectangle is then
            // left empty.
            DDCopyPlain(d, rDest, nullptr, RECT{}, pFx->dwFillColor);
        } else {
            d.Written(&rDest);
            DDFillPixels(d, rDest, pFx->dwFillColor);
        }
    } else {
        if (pSrc == nullptr)
            return DDERR_INVALIDPARAMS;
        CDDSurfaceData& s = *pSrc->m_pData;
        // The clipper concerns the destination only; a source rectangle reaching outside its
        // surface is refused with or without one.
        RECT rSrc = pSrcRect != nullptr ? *pSrcRect : RECT{0, 0, (LONG)s.dwWidth, (LONG)s.dwHeight};
        if (!DDIsRectInside(rSrc, s.dwWidth, s.dwHeight))
            return DDERR_INVALIDRECT;
        if (!SameFormat(d.format, s.format))
            return DDERR_INVALIDPIXELFORMAT;
        // The override key wins over the source's own. DDBLT_KEYSRC on a source without a key
        // copies every pixel, and the override flag without pFx falls back to the DDBLT_KEYSRC
        // test.
        bool bKey = false;
        DDCOLORKEY key{};
        if ((dwFlags & DDBLT_KEYSRCOVERRIDE) && pFx != nullptr) {
            bKey = true;
            key = pFx->ddckSrcColorkey;
        } else if ((dwFlags & DDBLT_KEYSRC) && s.bHasKey) {
            bKey = true;
            key = s.key;
        }
        // Mirroring needs both the flag and pFx; a dwDDFX value without DDBLT_DDFX is ignored.
        DWORD dwMirror = ((dwFlags & DDBLT_DDFX) && pFx != nullptr) ? pFx->dwDDFX : 0;
        // A frame blitted plainly over the primary's last one shows only the rows that differ
        // (and those drawn on since, the pointer's).
        if (bPresents && !bKey && dwMirror == 0 && pSrc != this && EqualRect(&rDest, &d.rPresented) && EqualRect(&rDest, &rFull) &&
            rSrc.right - rSrc.left == rDest.right - rDest.left && rSrc.bottom - rSrc.top == rDest.bottom - rDest.top) {
            // Reached only for an unkeyed, unmirrored, unscaled and unclipped copy onto the
            // rectangle last presented, because a row of the source then corresponds to exactly
            // one row of the primary. The source's row marks are passed only while it is still
            // linked to this primary for the same two rectangles; otherwise null goes in their
            // place.
            DDCopyChangedRows(d, rDest, s, rSrc, s.LinkedTo(d, rSrc, rDest) ? s.aWritten.data() : nullptr, changed);
            bChangedKnown = true;
            pLinking = &s;
            rLinkSrc = rSrc;
        } else {
            // The general path records the whole clipped destination as written. The last argument
            // tells DDCopyPixels that source and destination are one surface, where the rectangles
            // may overlap.
            d.Written(&rDest);
            DDCopyPixels(d, rFull, rDest, s, rSrc, bKey, key, dwMirror, pSrc == this);
        }
    }
    // A window's primary shows what reaches it at once.
    if (bPresents) {
        // The frame goes to the clipper's window when there is one, otherwise to the window given
        // to SetCooperativeLevel.
        CDDDeviceData& device = *d.pOwner->m_pData;
        HWND hTarget = device.hWnd;
        if (d.pClipper != nullptr && d.pClipper->m_hWnd != nullptr)
            hTarget = d.pClipper->m_hWnd;
        device.Present(this, rDest, hTarget, bChangedKnown ? &changed : nullptr);
        // The source now equals the primary in the blit's rectangles until either is drawn on.
        if (pLinking != nullptr)
            pLinking->Link(d, rLinkSrc, rDest);
    }
    return DD_OK;
}

// Copies without stretching or clipping: the destination takes its size from the source rectangle
// and has to fit completely. The clipper is not consulted.
HRESULT IDirectDrawSurface::BltFast(DWORD x, DWORD y, IDirectDrawSurface* pSrc, RECT* pSrcRect, DWORD dwTrans)
{
    HRESULT hr;
    if (DDInjected(DDINJECT_BLTFAST, &hr))
        return hr;
    if (pSrc == nullptr)
        return DDERR_INVALIDPARAMS;
    CDDSurfaceData& d = *m_pData;
    CDDSurfaceData& s = *pSrc->m_pData;
    if (d.bLost || s.bLost)
        return DDERR_SURFACELOST;
    if (d.nLocks > 0 || s.nLocks > 0)
        return DDERR_SURFACEBUSY;
    RECT rSrc = pSrcRect != nullptr ? *pSrcRect : RECT{0, 0, (LONG)s.dwWidth, (LONG)s.dwHeight};
    // x and y are unsigned, so a caller's -1 arrives as 4294967295. Bounding them before the casts
    // to LONG keeps such values out and the sums below from overflowing.
    if (!DDIsRectInside(rSrc, s.dwWidth, s.dwHeight) || x > DD_MAX_SIDE || y > DD_MAX_SIDE)
        return DDERR_INVALIDRECT;
    RECT rDest{(LONG)x, (LONG)y, (LONG)x + (rSrc.right - rSrc.left), (LONG)y + (rSrc.bottom - rSrc.top)};
    if (!DDIsRectInside(rDest, d.dwWidth, d.dwHeight))
        return DDERR_INVALIDRECT;
    if (!SameFormat(d.format, s.format))
        return DDERR_INVALIDPIXELFORMAT;
    // Asking for keying on a source that has no key gives a plain copy, not an error.
    bool bKey = (dwTrans & DDBLTFAST_SRCCOLORKEY) && s.bHasKey;
    DDKeepShownFrame(this, &rDest);
    // The same tiles of an unmoved view, redrawn every frame, write only where creatures
    // were drawn over them, and a linked surface keeps unwritten what already holds them.
    if (!bKey && pSrc != this) {
        DDCopyPlain(d, rDest, &s, rSrc, 0);
        return DD_OK;
    }
    // Keyed copies and copies within one surface take the general path. The destination is passed
    // twice because nothing is clipped, and the 0 means no mirroring.
    d.Written(&rDest);
    DDCopyPixels(d, rDest, rDest, s, rSrc, bKey, s.key, 0, pSrc == this);
    return DD_OK;
}

// Exchanges the pixels of primary and back buffer and presents the new front page. Both pages must
// be neither lost nor locked.
HRESULT IDirectDrawSurface::Flip(IDirectDrawSurface* /*pOverride*/, DWORD /*dwFlags*/)
{
    HRESULT hr;
    if (DDInjected(DDINJECT_FLIP, &hr))
        return hr;
    CDDSurfaceData& s = *m_pData;
    if (s.pBack == nullptr)
        return DDERR_NOTFLIPPABLE;
    CDDSurfaceData& back = *s.pBack->m_pData;
    if (s.bLost || back.bLost)
        return DDERR_SURFACELOST;
    if (s.nLocks > 0 || back.nLocks > 0)
        return DDERR_SURFACEBUSY;
    // Swaps the pixel buffers and not the objects, so callers' surface pointers and the pBack and
    // pFrontOf links stay valid. It copies no pixels. A memory pointer taken from one page before
    // the swap belongs to the other afterwards.
    s.aMemory.swap(back.aMemory);
    // Both pages now hold different contents although no drawing call touched them, so all rows of
    // each are recorded as drawn and written. Otherwise earlier records would describe the pixels
    // of the other page.
    s.Drawn(0, DD_MAX_SIDE);
    back.Drawn(0, DD_MAX_SIDE);
    s.Written(nullptr);
    back.Written(nullptr);
    CDDDeviceData& device = *s.pOwner->m_pData;
    // Shows the whole page in the device's own window; a clipper's window plays no part here.
    device.Present(this, RECT{0, 0, (LONG)s.dwWidth, (LONG)s.dwHeight}, device.hWnd);
    return DD_OK;
}

HRESULT IDirectDrawSurface::GetAttachedSurface(DDSCAPS* pCaps, IDirectDrawSurface** ppSurface)
{
    if (pCaps == nullptr || ppSurface == nullptr)
        return DDERR_INVALIDPARAMS;
    *ppSurface = nullptr;
    // Only a chain's primary has pBack set, so asking the back buffer itself answers
    // DDERR_NOTFOUND.
    if (!(pCaps->dwCaps & DDSCAPS_BACKBUFFER) || m_pData->pBack == nullptr)
        return DDERR_NOTFOUND;
    *ppSurface = m_pData->pBack;
    return DD_OK;
}

HRESULT IDirectDrawSurface::Restore()
{
    HRESULT hr;
    if (DDInjected(DDINJECT_RESTORE, &hr))
        return hr;
    // Called on a chain's primary this restores both pages, called on the back buffer only that
    // one. Pages that are not lost keep their pixels, and the answer is DD_OK even when nothing
    // was lost.
    for (IDirectDrawSurface* p : {this, m_pData->pBack}) {
        if (p == nullptr || !p->m_pData->bLost)
            continue;
        p->m_pData->bLost = false;
        DDKeepShownFrame(p, nullptr);
        p->m_pData->Written(nullptr);
        std::fill(p->m_pData->aMemory.begin(), p->m_pData->aMemory.end(), DD_LOST_PATTERN);
    }
    return DD_OK;
}

HRESULT IDirectDrawSurface::IsLost()
{
    // Answers for this page only, whereas Flip also checks the back buffer.
    return m_pData->bLost ? DDERR_SURFACELOST : DD_OK;
}

HRESULT IDirectDrawSurface::SetColorKey(DWORD dwFlags, DDCOLORKEY* pKey)
{
    if (!(dwFlags & DDCKEY_SRCBLT))
        return DDERR_UNSUPPORTED;
    // Removing the key clears only the flag and leaves the old value in key, so bHasKey has to be
    // tested before key is used.
    m_pData->bHasKey = pKey != nullptr;
    if (pKey != nullptr)
        m_pData->key = *pKey;
    return DD_OK;
}

HRESULT IDirectDrawSurface::GetColorKey(DWORD dwFlags, DDCOLORKEY* pKey)
{
    if (pKey == nullptr || !(dwFlags & DDCKEY_SRCBLT))
        return DDERR_INVALIDPARAMS;
    if (!m_pData->bHasKey)
        return DDERR_NOCOLORKEY;
    *pKey = m_pData->key;
    return DD_OK;
}

HRESULT IDirectDrawSurface::GetSurfaceDesc(DDSURFACEDESC* pDesc)
{
    if (pDesc == nullptr)
        return DDERR_INVALIDPARAMS;
    CDDSurfaceData& s = *m_pData;
    DWORD dwSize = pDesc->dwSize;
    memset(pDesc, 0, sizeof(*pDesc));
    pDesc->dwSize = dwSize;
    // The memory pointer is left null and DDSD_LPSURFACE unset, because only Lock gives access to
    // the pixels.
    pDesc->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    pDesc->dwWidth = s.dwWidth;
    pDesc->dwHeight = s.dwHeight;
    pDesc->lPitch = s.lPitch;
    pDesc->ddpfPixelFormat = s.format;
    pDesc->ddsCaps.dwCaps = s.dwCaps;
    if (s.bHasKey) {
        pDesc->dwFlags |= DDSD_CKSRCBLT;
        pDesc->ddckCKSrcBlt = s.key;
    }
    return DD_OK;
}

HRESULT IDirectDrawSurface::GetPixelFormat(DDPIXELFORMAT* pFormat)
{
    if (pFormat == nullptr)
        return DDERR_INVALIDPARAMS;
    *pFormat = m_pData->format;
    return DD_OK;
}

HRESULT IDirectDrawSurface::GetCaps(DDSCAPS* pCaps)
{
    if (pCaps == nullptr)
        return DDERR_INVALIDPARAMS;
    pCaps->dwCaps = m_pData->dwCaps;
    return DD_OK;
}

HRESULT IDirectDrawSurface::SetClipper(IDirectDrawClipper* pClipper)
{
    HRESULT hr;
    if (DDInjected(DDINJECT_SETCLIPPER, &hr))
        return hr;
    CDDSurfaceData& s = *m_pData;
    // A chain's back buffer is refused as well, since CreateSurface takes DDSCAPS_PRIMARYSURFACE
    // out of its capabilities. Null passes here so that a clipper can be detached.
    if (pClipper != nullptr && !(s.dwCaps & DDSCAPS_PRIMARYSURFACE))
        return DDERR_INVALIDPARAMS;
    if (s.pClipper == nullptr && pClipper == nullptr)
        return DDERR_NOCLIPPERATTACHED;
    // The new clipper is referenced before the old one is released, because they may be the same.
    // If the surface holds its only reference, the count goes 1, 2, 1; the other way round it
    // would reach 0 and delete the clipper about to be stored.
    if (pClipper != nullptr)
        pClipper->AddRef();
    if (s.pClipper != nullptr)
        s.pClipper->Release();
    s.pClipper = pClipper;
    return DD_OK;
}

BYTE* DDGetMemoryForTest(IDirectDrawSurface* pSurface)
{
    // Tests write through the pointer, at any time after.
    DDKeepShownFrame(pSurface, nullptr);
    pSurface->m_pData->Written(nullptr);
    // No call hands the pointer back the way Unlock ends a lock, so the surface is marked as
    // having its memory held from now on.
    pSurface->m_pData->bMemoryHeld = true;
    return pSurface->m_pData->aMemory.data();
}

// Unlike DDGetMemoryForTest this records no write, so looking at the pixels leaves the row marks
// and links as they are.
const BYTE* DDPeekMemoryForTest(const IDirectDrawSurface* pSurface)
{
    return pSurface->m_pData->aMemory.data();
}

LONG DDGetPitchForTest(const IDirectDrawSurface* pSurface)
{
    return pSurface->m_pData->lPitch;
}

// DirectDraw object

IDirectDraw::IDirectDraw() : m_pData(new CDDDeviceData)
{
}

IDirectDraw::~IDirectDraw()
{
    delete m_pData;
}

ULONG IDirectDraw::AddRef()
{
    return ++m_pData->nRefs;
}

// Every surface made by CreateSurface holds a reference, so the count reaches zero only after the
// surfaces are gone. The handed frame and the renderer are then dropped before the window leaves
// full screen and the object is deleted.
ULONG IDirectDraw::Release()
{
    ULONG n = --m_pData->nRefs;
    if (n == 0) {
        m_pData->DropHandedFrame();
        m_pData->FreeRenderer();
        if (m_pData->bExclusive)
            if (SDL_Window* pWindow = PlatformGetSdlWindow(m_pData->hWnd))
                SDL_SetWindowFullscreen(pWindow, 0);
        // DirectDrawCreate makes every object as an IDirectDraw2, which is what this cast and the
        // one in QueryInterface rely on.
        delete static_cast<IDirectDraw2*>(this);
    }
    return n;
}

HRESULT IDirectDraw::QueryInterface(DWORD nInterface, void** ppObject)
{
    if (ppObject == nullptr)
        return DDERR_INVALIDPARAMS;
    *ppObject = nullptr;
    if (nInterface != IID_IDirectDraw2)
        return DDERR_UNSUPPORTED;
    // The answer is the same object with the same count, so the caller owes one more Release.
    AddRef();
    *ppObject = static_cast<IDirectDraw2*>(this);
    return DD_OK;
}

HRESULT IDirectDraw::SetCooperativeLevel(HWND hWnd, DWORD dwFlags)
{
    HRESULT hr;
    if (DDInjected(DDINJECT_COOPERATIVELEVEL, &hr))
        return hr;
    CDDDeviceData& device = *m_pData;
    if (dwFlags & DDSCL_NORMAL) {
        if (dwFlags & (DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN))
            return DDERR_INVALIDPARAMS;
        // The old window leaves full screen before hWnd is replaced below; afterwards it could no
        // longer be found.
        if (device.bExclusive)
            if (SDL_Window* pWindow = PlatformGetSdlWindow(device.hWnd))
                SDL_SetWindowFullscreen(pWindow, 0);
        device.bExclusive = false;
        // Forgets the mode that was set, as it applied to exclusive use only.
        device.bModeSet = false;
        // A null window keeps the one already known.
        if (hWnd != nullptr)
            device.hWnd = hWnd;
        return DD_OK;
    }
    // Exclusive use needs both flags and a window; either flag alone is refused.
    if ((dwFlags & (DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN)) != (DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) || hWnd == nullptr)
        return DDERR_INVALIDPARAMS;
    // Only records the window and the level. The window is resized and made full screen later, in
    // SetDisplayMode.
    device.hWnd = hWnd;
    device.bExclusive = true;
    return DD_OK;
}

namespace {

// Gives the list that EnumDisplayModes reports and SetDisplayMode accepts. An injected list is
// returned exactly as it is; otherwise the display's modes come first and the fixed sizes are
// added after them.
std::vector<DDDISPLAYMODE> CurrentModes()
{
    CDDDisplayState& state = DDState();
    {
        // The block ends the lock before SDL is asked for anything.
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.bModesSet)
            return state.aModes;
    }
    std::vector<DDDISPLAYMODE> aModes;
    const DWORD aDepths[] = {16, 24, 32};
    if (!IsHeadless() && PlatformInitVideo()) {
        // SDL answers a negative number on failure, in which case the loop does not run and only
        // the fixed sizes remain.
        int nModes = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < nModes; ++i) {
            SDL_DisplayMode mode;
            if (SDL_GetDisplayMode(0, i, &mode) != 0)
                continue;
            // Each SDL size is offered at all three depths, whatever its own format. SDL can list
            // a size and rate several times with different pixel formats, so duplicates are
            // dropped here.
            for (DWORD nBits : aDepths) {
                DDDISPLAYMODE m{(DWORD)mode.w, (DWORD)mode.h, nBits, (DWORD)mode.refresh_rate};
                bool bKnown = std::any_of(aModes.begin(), aModes.end(), [&](const DDDISPLAYMODE& o) {
                    return o.dwWidth == m.dwWidth && o.dwHeight == m.dwHeight && o.dwBitCount == m.dwBitCount &&
                           o.dwRefreshRate == m.dwRefreshRate;
                });
                if (!bKnown)
                    aModes.push_back(m);
            }
        }
    }
    // Every display offers the game's sizes: they are shown scaled on the desktop's own mode.
    DWORD nRate = 60;
    SDL_DisplayMode desktop;
    // SDL_WasInit covers a video start that failed above. Without a display, or with an unknown
    // desktop rate of 0, the rate stays 60.
    if (!IsHeadless() && SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &desktop) == 0 &&
        desktop.refresh_rate > 0)
        nRate = (DWORD)desktop.refresh_rate;
    const DWORD aSizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}, {2048, 1536}};
    for (const auto& size : aSizes) {
        for (DWORD nBits : aDepths) {
            // The rate is left out of this comparison: a display that already lists 800x600 at 16
            // bits and 75 Hz gets no second entry for the desktop's rate.
            bool bKnown = std::any_of(aModes.begin(), aModes.end(), [&](const DDDISPLAYMODE& o) {
                return o.dwWidth == size[0] && o.dwHeight == size[1] && o.dwBitCount == nBits;
            });
            if (!bKnown)
                aModes.push_back(DDDISPLAYMODE{size[0], size[1], nBits, nRate});
        }
    }
    return aModes;
}

} // namespace

HRESULT IDirectDraw::EnumDisplayModes(DWORD dwFlags, DDSURFACEDESC* pFilter, void* pContext,
                                      LPDDENUMMODESCALLBACK pfnCallback)
{
    if (pfnCallback == nullptr)
        return DDERR_INVALIDPARAMS;
    bool bRates = (dwFlags & DDEDM_REFRESHRATES) != 0;
    std::vector<DDDISPLAYMODE> aModes = CurrentModes();
    std::vector<DDDISPLAYMODE> aReported;
    // Held just long enough to read the flag. The callback runs without the lock and so may call
    // methods that take it.
    DDState().mutex.lock();
    bool b555 = DDState().b555;
    DDState().mutex.unlock();
    for (const DDDISPLAYMODE& mode : aModes) {
        if (pFilter != nullptr && (pFilter->dwFlags & DDSD_WIDTH) && pFilter->dwWidth != mode.dwWidth)
            continue;
        if (pFilter != nullptr && (pFilter->dwFlags & DDSD_HEIGHT) && pFilter->dwHeight != mode.dwHeight)
            continue;
        DDDISPLAYMODE m = mode;
        // Cleared before the duplicate check, so that 800x600 at 60 and at 75 Hz become equal and
        // are reported once when no rates are asked for.
        if (!bRates)
            m.dwRefreshRate = 0;
        bool bSeen = std::any_of(aReported.begin(), aReported.end(), [&](const DDDISPLAYMODE& o) {
            return o.dwWidth == m.dwWidth && o.dwHeight == m.dwHeight && o.dwBitCount == m.dwBitCount &&
                   o.dwRefreshRate == m.dwRefreshRate;
        });
        if (bSeen)
            continue;
        aReported.push_back(m);
        DDSURFACEDESC desc{};
        desc.dwSize = DDSURFACEDESC_SIZE;
        desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_PITCH | (bRates ? DDSD_REFRESHRATE : 0);
        desc.dwWidth = m.dwWidth;
        desc.dwHeight = m.dwHeight;
        desc.ddpfPixelFormat = MakeFormat(m.dwBitCount, b555);
        // The bytes of a bare row, 1280 for 640 pixels at 16 bits. CreateSurface works out a
        // surface's pitch differently, so drawing code has to take it from the surface.
        desc.lPitch = (LONG)(m.dwWidth * (m.dwBitCount / 8));
        desc.dwRefreshRate = m.dwRefreshRate;
        // Stopping early is a normal end, and the call still answers DD_OK.
        if (pfnCallback(&desc, pContext) == DDENUMRET_CANCEL)
            break;
    }
    return DD_OK;
}

HRESULT IDirectDraw::SetDisplayMode(DWORD dwWidth, DWORD dwHeight, DWORD dwBpp, DWORD dwRefreshRate, DWORD /*dwFlags*/)
{
    HRESULT hr;
    if (DDInjected(DDINJECT_SETDISPLAYMODE, &hr))
        return hr;
    CDDDeviceData& device = *m_pData;
    if (!device.bExclusive)
        return DDERR_NOEXCLUSIVEMODE;
    std::vector<DDDISPLAYMODE> aModes = CurrentModes();
    // A rate of 0 matches the first entry of that size and depth. The entry itself is stored
    // below, so the device's mode has the listed rate and not the 0.
    auto it = std::find_if(aModes.begin(), aModes.end(), [&](const DDDISPLAYMODE& m) {
        return m.dwWidth == dwWidth && m.dwHeight == dwHeight && m.dwBitCount == dwBpp &&
               (dwRefreshRate == 0 || m.dwRefreshRate == dwRefreshRate);
    });
    if (it == aModes.end())
        return DDERR_INVALIDMODE;
    device.mode = *it;
    device.bModeSet = true;
    // The desktop keeps its mode (a mode change can leave a desktop behind at the wrong size
    // when the game dies); the frames are scaled to it when they are shown.
    // Without a window manager nobody else makes the window cover the display.
    if (SDL_Window* pWindow = PlatformGetSdlWindow(device.hWnd)) {
        SDL_Rect rDisplay;
        // The window is moved over the display it is on before it goes full screen. The mode
        // counts as set even when there is no SDL window.
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(pWindow), &rDisplay) == 0) {
            SDL_SetWindowPosition(pWindow, rDisplay.x, rDisplay.y);
            SDL_SetWindowSize(pWindow, rDisplay.w, rDisplay.h);
        }
        SDL_SetWindowFullscreen(pWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    return DD_OK;
}

HRESULT IDirectDraw::RestoreDisplayMode()
{
    CDDDeviceData& device = *m_pData;
    // Leaves full screen only if a mode was set. The exclusive level stays, so SetDisplayMode can
    // be called again directly.
    if (device.bModeSet)
        if (SDL_Window* pWindow = PlatformGetSdlWindow(device.hWnd))
            SDL_SetWindowFullscreen(pWindow, 0);
    device.bModeSet = false;
    return DD_OK;
}

HRESULT IDirectDraw::GetDisplayMode(DDSURFACEDESC* pDesc)
{
    if (pDesc == nullptr)
        return DDERR_INVALIDPARAMS;
    DDDISPLAYMODE mode = m_pData->DisplayMode();
    DDState().mutex.lock();
    bool b555 = DDState().b555;
    DDState().mutex.unlock();
    DWORD dwSize = pDesc->dwSize;
    memset(pDesc, 0, sizeof(*pDesc));
    pDesc->dwSize = dwSize;
    pDesc->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_PITCH | DDSD_REFRESHRATE;
    pDesc->dwWidth = mode.dwWidth;
    pDesc->dwHeight = mode.dwHeight;
    pDesc->ddpfPixelFormat = MakeFormat(mode.dwBitCount, b555);
    pDesc->lPitch = (LONG)(mode.dwWidth * (mode.dwBitCount / 8));
    pDesc->dwRefreshRate = mode.dwRefreshRate;
    return DD_OK;
}

HRESULT IDirectDraw::CreateClipper(DWORD /*dwFlags*/, IDirectDrawClipper** ppClipper, void* /*pOuter*/)
{
    if (ppClipper == nullptr)
        return DDERR_INVALIDPARAMS;
    *ppClipper = nullptr;
    HRESULT hr;
    if (DDInjected(DDINJECT_CREATECLIPPER, &hr))
        return hr;
    *ppClipper = new IDirectDrawClipper;
    return DD_OK;
}

// Checks the request, settles size and format, reserves video memory, then builds one page or a
// chain of two. All refusals come before the reservation is taken, because nothing after it would
// give the budget back.
HRESULT IDirectDraw::CreateSurface(DDSURFACEDESC* pDesc, IDirectDrawSurface** ppSurface, void* /*pOuter*/)
{
    if (pDesc == nullptr || ppSurface == nullptr)
        return DDERR_INVALIDPARAMS;
    *ppSurface = nullptr;
    HRESULT hr;
    if (DDInjected(DDINJECT_CREATESURFACE, &hr))
        return hr;
    CDDDeviceData& device = *m_pData;
    // Without DDSD_CAPS the request counts as a plain off-screen surface.
    DWORD dwCaps = (pDesc->dwFlags & DDSD_CAPS) ? pDesc->ddsCaps.dwCaps : DDSCAPS_OFFSCREENPLAIN;
    bool bPrimary = (dwCaps & DDSCAPS_PRIMARYSURFACE) != 0;
    // All four conditions are needed for a chain; a primary that asks for DDSCAPS_FLIP with no
    // back buffers becomes a single page.
    bool bChain = bPrimary && (dwCaps & DDSCAPS_FLIP) && (pDesc->dwFlags & DDSD_BACKBUFFERCOUNT) &&
                  pDesc->dwBackBufferCount > 0;
    if ((dwCaps & DDSCAPS_VIDEOMEMORY) && (dwCaps & DDSCAPS_SYSTEMMEMORY))
        return DDERR_INVALIDPARAMS;
    // Outside exclusive mode a chain fails with DDERR_NOEXCLUSIVEMODE whatever its back buffer
    // count; in exclusive mode any count but 1 is an invalid parameter.
    if (bChain && (pDesc->dwBackBufferCount != 1 || !device.bExclusive))
        return bChain && !device.bExclusive ? DDERR_NOEXCLUSIVEMODE : DDERR_INVALIDPARAMS;
    if (bPrimary && device.pPrimary != nullptr)
        return DDERR_PRIMARYSURFACEALREADYEXISTS;

    CDDDisplayState& state = DDState();
    state.mutex.lock();
    bool b555 = state.b555;
    state.mutex.unlock();
    DDDISPLAYMODE mode = device.DisplayMode();
    DWORD dwWidth, dwHeight;
    DDPIXELFORMAT format = MakeFormat(mode.dwBitCount, b555);
    if (bPrimary) {
        dwWidth = mode.dwWidth;
        dwHeight = mode.dwHeight;
    } else {
        if ((pDesc->dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT))
            return DDERR_INVALIDPARAMS;
        dwWidth = pDesc->dwWidth;
        dwHeight = pDesc->dwHeight;
        if (pDesc->dwFlags & DDSD_PIXELFORMAT) {
            DWORD nBits = pDesc->ddpfPixelFormat.dwRGBBitCount;
            if (nBits != 16 && nBits != 24 && nBits != 32)
                return DDERR_INVALIDPIXELFORMAT;
            // The caller's masks replace the default ones, so the false passed for b555 has no
            // effect on the result.
            format = MakeFormat(nBits, false);
            format.dwRBitMask = pDesc->ddpfPixelFormat.dwRBitMask;
            format.dwGBitMask = pDesc->ddpfPixelFormat.dwGBitMask;
            format.dwBBitMask = pDesc->ddpfPixelFormat.dwBBitMask;
        }
    }
    // Applies to a primary's display size too, and bounds the pitch and memory size worked out
    // below.
    if (dwWidth == 0 || dwHeight == 0 || dwWidth > DD_MAX_SIDE || dwHeight > DD_MAX_SIDE)
        return DDERR_INVALIDPARAMS;
    int nPages = bChain ? 2 : 1;

    // Placement: video memory while the budget lasts, unless system memory is asked for.
    bool bVideo;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        // A chain is placed as a whole: with a budget of 1 left its two pages do not fit, so both
        // go to system memory, or the call fails if video memory was demanded. Checking and
        // subtracting happen under one lock, so two threads cannot take the same unit.
        bool bRoom = state.nVideoSurfaces < 0 || state.nVideoSurfaces >= nPages;
        if (dwCaps & DDSCAPS_VIDEOMEMORY) {
            if (!bRoom)
                return DDERR_OUTOFVIDEOMEMORY;
            bVideo = true;
        } else {
            bVideo = !(dwCaps & DDSCAPS_SYSTEMMEMORY) && bRoom;
        }
        if (bVideo && state.nVideoSurfaces >= 0)
            state.nVideoSurfaces -= nPages;
    }
    // Both memory flags are removed and the one that applies is put back, so the surface reports
    // where it really is.
    DWORD dwPlaced = (dwCaps & ~(DDSCAPS_VIDEOMEMORY | DDSCAPS_SYSTEMMEMORY)) |
                     (bVideo ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY);
    // Rows are rounded up to a multiple of 8 bytes before the padding is added: 801 pixels of 2
    // bytes are 1602 bytes, which become 1608. Code that steps through rows must use lPitch and
    // not the width.
    LONG lPitch = (LONG)(((dwWidth * (DWORD)DDBytesOf(format) + 7) & ~7u) + DD_ROW_PADDING);

    IDirectDrawSurface* aPages[2] = {nullptr, nullptr};
    for (int i = 0; i < nPages; ++i) {
        IDirectDrawSurface* p = new IDirectDrawSurface;
        p->m_pData = new CDDSurfaceData;
        CDDSurfaceData& s = *p->m_pData;
        s.pOwner = this;
        s.dwWidth = dwWidth;
        s.dwHeight = dwHeight;
        s.format = format;
        s.lPitch = lPitch;
        s.aMemory.assign((size_t)lPitch * dwHeight, 0);
        s.bVideoMemory = bVideo;
        // The front page keeps the primary flag and gains DDSCAPS_FRONTBUFFER in a chain. The back
        // page loses the primary flag, which is why SetClipper refuses it.
        s.dwCaps = i == 0 ? (bChain ? dwPlaced | DDSCAPS_FRONTBUFFER : dwPlaced)
                          : ((dwPlaced & ~(DDSCAPS_PRIMARYSURFACE)) | DDSCAPS_BACKBUFFER);
        if (i == 0 && (pDesc->dwFlags & DDSD_CKSRCBLT)) {
            s.bHasKey = true;
            s.key = pDesc->ddckCKSrcBlt;
        }
        aPages[i] = p;
    }
    if (bChain) {
        // pBack makes Flip work and leads Release to the second page; pFrontOf marks the back page
        // as belonging to its primary.
        aPages[0]->m_pData->pBack = aPages[1];
        aPages[1]->m_pData->pFrontOf = aPages[0];
    }
    if (bPrimary)
        device.pPrimary = aPages[0];
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        for (int i = 0; i < nPages; ++i)
            state.setLive.insert(aPages[i]);
        state.nCreated += nPages;
    }
    // One reference for the whole call, also for a chain, matching the single pOwner->Release when
    // the primary goes.
    AddRef();
    *ppSurface = aPages[0];
    return DD_OK;
}

// Hands out increasing numbers from 1, so 0 is free to mean no content. Relaxed order is enough,
// since the atomic addition alone keeps two callers from getting the same number.
uint64_t DDNewContentSerial()
{
    static std::atomic<uint64_t> s_nSerial{0};
    return s_nSerial.fetch_add(1, std::memory_order_relaxed) + 1;
}

HRESULT DirectDrawCreate(void* /*pGuid*/, IDirectDraw** ppDD, void* /*pOuter*/)
{
    if (ppDD == nullptr)
        return DDERR_INVALIDPARAMS;
    *ppDD = nullptr;
    HRESULT hr;
    // The caller's pointer has already been cleared, so an injected failure leaves it null and not
    // stale.
    if (DDInjected(DDINJECT_CREATE, &hr))
        return hr;
    *ppDD = new IDirectDraw2;
    return DD_OK;
}
