// Rectangle copies: routing between the surface's own blits and the processor's copies.
// The software copies handle 16-bit pixels only: the destination is aligned to 32 bits by
// one leading pixel and the rest moves two pixels per word; plain rows go by block copy.
#include "sarnic/video/CVidSoftBlt.h"

#include <cstring>

#include "sarnic/app/CEngine.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Lock failures answered to the caller: the few results the engine tells apart pass as
// they are, anything else becomes E_FAIL.
HRESULT MapLockFailure(HRESULT hr)
{
    if (hr == E_OUTOFMEMORY)
        return DDERR_EXCEPTION;
    // Busy and lost are not in this list: LockRetrying has already given up on them, so they end
    // as E_FAIL.
    if (hr == E_INVALIDARG || hr == DDERR_INVALIDOBJECT || hr == DDERR_WASSTILLDRAWING)
        return hr;
    return E_FAIL;
}

// The rectangle given, else the whole surface (a copy's source, a fill's destination).
RECT RectOrWhole(IDirectDrawSurface* pSurface, const RECT* pRect)
{
    if (pRect != nullptr)
        return *pRect;
    // DirectDraw requires dwSize to be set before it fills in a description.
    DDSURFACEDESC desc{};
    desc.dwSize = DDSURFACEDESC_SIZE;
    pSurface->GetSurfaceDesc(&desc);
    return RECT{0, 0, (LONG)desc.dwWidth, (LONG)desc.dwHeight};
}

void RestoreCurrentMode()
{
    if (g_pSarnic == nullptr)
        return;
    if (CVidMode* pMode = g_pSarnic->cVideo.GetCurrentVidMode())
        pMode->RestoreSurfaces();
}

// Locks one surface, retrying while busy and restoring the set while lost. Lost surfaces
// that stay lost (the application is quitting, or a restore fails) end the retries.
HRESULT LockRetrying(IDirectDrawSurface* pSurface, RECT* pRect, DDSURFACEDESC* pDesc, DWORD dwFlags)
{
    for (int nTries = 0;; ++nTries) {
        pDesc->dwSize = DDSURFACEDESC_SIZE;
        HRESULT hr = pSurface->Lock(pRect, pDesc, dwFlags, nullptr);
        if (hr == DD_OK)
            return DD_OK;
        // Bounds the busy and the lost retries alike: nTries starts at 0, so the 1002nd failed
        // Lock is the last.
        if (nTries > 1000)
            return hr;
        if (hr == DDERR_SURFACEBUSY)
            continue;
        if (hr == DDERR_SURFACELOST) {
            if (g_pSarnic != nullptr && g_pSarnic->m_bQuitting)
                return hr;
            RestoreCurrentMode();
            // Restoring the mode's set may leave this surface lost, so it is then restored by
            // itself. Only a surface that is usable again goes round for another Lock.
            if (pSurface->IsLost() == DDERR_SURFACELOST && pSurface->Restore() != DD_OK)
                return hr;
            continue;
        }
        return hr;
    }
}

inline void Put16(BYTE* p, WORD v)
{
    memcpy(p, &v, 2);
}
inline WORD Get16(const BYTE* p)
{
    WORD v;
    memcpy(&v, p, 2);
    return v;
}

// One row of nPixels from pSrc to pDest; bReverse takes the source from its end.
void CopyRow(BYTE* pDest, const BYTE* pSrc, int nPixels, bool bReverse, bool bKeyed, WORD nKey)
{
    // An odd address can't be brought to a 32-bit boundary by one leading pixel, so the row is
    // reported and left unwritten.
    if (((uintptr_t)pDest & 1) != 0) {
        SnReport(__LINE__, __FILE__, "Error performing software Blt");
        return;
    }
    if (!bReverse && !bKeyed) {
        memcpy(pDest, pSrc, (size_t)nPixels * 2);
        return;
    }
    // Only the reading side runs backwards: 5 pixels reversed are read as 4, 3, 2, 1, 0 and
    // written to 0 through 4.
    int nIn = bReverse ? nPixels - 1 : 0;
    int nStep = bReverse ? -1 : 1;
    int nOut = 0;
    // Each call moves the source on by one pixel, whether or not the caller then writes it, so
    // skipped key pixels keep source and destination in step.
    auto take = [&]() {
        WORD v = Get16(pSrc + 2 * nIn);
        nIn += nStep;
        return v;
    };
    // For 5 pixels at an address 2 past a 32-bit boundary, this writes one and leaves two pairs.
    // On the boundary itself, two pairs come first and the last pixel falls to the tail below.
    if (nPixels > 0 && ((uintptr_t)pDest & 3) == 2) {
        WORD v = take();
        if (!bKeyed || v != nKey)
            Put16(pDest, v);
        ++nOut;
    }
    for (; nOut + 1 < nPixels; nOut += 2) {
        WORD a = take();
        WORD b = take();
        BYTE* p = pDest + 2 * nOut;
        // One 32-bit write serves when both pixels are to be drawn; a sits in the low half and so
        // lands at the lower address. If either equals the key, they are written singly so that
        // the destination shows through: with key 5, the pair 5, 7 writes only the 7, at p + 2.
        if (!bKeyed || (a != nKey && b != nKey)) {
            uint32_t w = (uint32_t)a | ((uint32_t)b << 16);
            memcpy(p, &w, 4);
        } else {
            if (a != nKey)
                Put16(p, a);
            if (b != nKey)
                Put16(p + 2, b);
        }
    }
    if (nOut < nPixels) {
        WORD v = take();
        if (!bKeyed || v != nKey)
            Put16(pDest + 2 * nOut, v);
    }
}

} // namespace

// Until Init runs, every copy goes to the surface's own blits, so no worker pointer is ever null.
CVidSoftBlt::CVidSoftBlt()
    : m_pfnBlt(&CVidSoftBlt::SurfaceBlt), m_pfnBltKeyed(&CVidSoftBlt::SurfaceBlt),
      m_pfnBltMirror(&CVidSoftBlt::SurfaceBlt), m_pfnBltMirrorKeyed(&CVidSoftBlt::SurfaceBlt),
      m_pfnBltFast(&CVidSoftBlt::SurfaceBltFast), m_pfnBltFastKeyed(&CVidSoftBlt::SurfaceBltFast)
{
}

// Picks the six workers from the pixel depth and the m_bSoft switches. The processor's copies are
// chosen at 16 bits only, the depth assumed when there is no application object; at other depths
// the surface's blits serve.
void CVidSoftBlt::Init()
{
    WORD nBpp = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetBitsPerPixels() : 16;
    WORKER aWorkers[6] = {&CVidSoftBlt::SurfaceBlt,     &CVidSoftBlt::SurfaceBlt, &CVidSoftBlt::SurfaceBlt,
                          &CVidSoftBlt::SurfaceBlt,     &CVidSoftBlt::SurfaceBltFast,
                          &CVidSoftBlt::SurfaceBltFast};
    if (nBpp == 16) {
        aWorkers[0] = m_bSoftBlt ? &CVidSoftBlt::SoftBlt : &CVidSoftBlt::SurfaceBlt;
        aWorkers[1] = m_bSoftSrcKeyBlt ? &CVidSoftBlt::SoftBltKeyed : &CVidSoftBlt::SurfaceBlt;
        aWorkers[2] = m_bSoftMirrorBlt ? &CVidSoftBlt::SoftBlt : &CVidSoftBlt::SurfaceBlt;
        // Either switch is enough here, as SoftBltKeyed handles mirroring and the key together.
        aWorkers[3] = (m_bSoftMirrorBlt || m_bSoftSrcKeyBlt) ? &CVidSoftBlt::SoftBltKeyed : &CVidSoftBlt::SurfaceBlt;
        aWorkers[4] = m_bSoftBltFast ? &CVidSoftBlt::SoftBlt : &CVidSoftBlt::SurfaceBltFast;
        aWorkers[5] = m_bSoftSrcKeyBltFast ? &CVidSoftBlt::SoftBltKeyed : &CVidSoftBlt::SurfaceBltFast;
    }
    // A screen switch on the update thread calls this while the main thread's flip blits
    // through these: a switch that keeps the mode changes nothing, so it writes nothing.
    WORKER* apTargets[6] = {&m_pfnBlt,          &m_pfnBltKeyed, &m_pfnBltMirror,
                            &m_pfnBltMirrorKeyed, &m_pfnBltFast,  &m_pfnBltFastKeyed};
    // The two arrays pair up by index, so their order must stay the same.
    for (int i = 0; i < 6; ++i)
        if (*apTargets[i] != aWorkers[i])
            *apTargets[i] = aWorkers[i];
}

HRESULT CVidSoftBlt::Blt(IDirectDrawSurface* pDest, RECT* pDestRect, IDirectDrawSurface* pSrc, RECT* pSrcRect,
                         DWORD dwFlags, DDBLTFX* pFx)
{
    // DDBLT_DDFX alone selects the mirror workers, whatever effect pFx names. A fill with neither
    // DDFX nor KEYSRC goes through m_pfnBlt, where SoftBlt hands it to ColorFill.
    WORKER pfn;
    if (dwFlags & DDBLT_DDFX)
        pfn = (dwFlags & DDBLT_KEYSRC) ? m_pfnBltMirrorKeyed : m_pfnBltMirror;
    else
        pfn = (dwFlags & DDBLT_KEYSRC) ? m_pfnBltKeyed : m_pfnBlt;
    return (this->*pfn)(pDest, pDestRect, pSrc, pSrcRect, dwFlags, pFx);
}

HRESULT CVidSoftBlt::BltFast(IDirectDrawSurface* pDest, DWORD x, DWORD y, IDirectDrawSurface* pSrc, RECT* pSrcRect,
                             DWORD dwTrans)
{
    if (pSrc == nullptr || pDest == nullptr)
        return DDERR_INVALIDPARAMS;
    RECT rSource = RectOrWhole(pSrc, pSrcRect);
    // The destination takes the source's size: x 10, y 20 and a source of 32 by 16 give 10, 20,
    // 42, 36.
    RECT rDest{(LONG)x, (LONG)y, (LONG)x + (rSource.right - rSource.left), (LONG)y + (rSource.bottom - rSource.top)};
    WORKER pfn = (dwTrans & DDBLTFAST_SRCCOLORKEY) ? m_pfnBltFastKeyed : m_pfnBltFast;
    // The software workers read dwTrans as DDBLT flags. The DDBLTFAST bits don't overlap
    // DDBLT_COLORFILL or DDBLT_DDFX, so a fast copy is not mistaken for a fill or a mirrored one.
    return (this->*pfn)(pDest, &rDest, pSrc, &rSource, dwTrans, nullptr);
}

HRESULT CVidSoftBlt::SurfaceBlt(IDirectDrawSurface* pDest, RECT* pDestRect, IDirectDrawSurface* pSrc, RECT* pSrcRect,
                                DWORD dwFlags, DDBLTFX* pFx)
{
    return pDest->Blt(pDestRect, pSrc, pSrcRect, dwFlags, pFx);
}

HRESULT CVidSoftBlt::SurfaceBltFast(IDirectDrawSurface* pDest, RECT* pDestRect, IDirectDrawSurface* pSrc,
                                    RECT* pSrcRect, DWORD dwFlags, DDBLTFX* /*pFx*/)
{
    // Only the top-left corner is used, since BltFast doesn't stretch. pDestRect must not be null;
    // this class's BltFast passes its own rectangle.
    return pDest->BltFast((DWORD)pDestRect->left, (DWORD)pDestRect->top, pSrc, pSrcRect, dwFlags);
}

// Locks both surfaces or neither: if the source fails, the destination is released before the
// error is answered. The descriptions and pointers are members that CopyRows and UnlockSurfaces
// read, so copies through one object must not overlap.
HRESULT CVidSoftBlt::LockSurfaces(IDirectDrawSurface* pDest, RECT* pDestRect, IDirectDrawSurface* pSrc,
                                  RECT* pSrcRect)
{
    HRESULT hr = LockRetrying(pDest, pDestRect, &m_destDesc, DDLOCK_WAIT | DDLOCK_WRITEONLY);
    if (hr != DD_OK)
        return MapLockFailure(hr);
    hr = LockRetrying(pSrc, pSrcRect, &m_srcDesc, DDLOCK_WAIT | DDLOCK_READONLY);
    if (hr != DD_OK) {
        pDest->Unlock(m_destDesc.lpSurface);
        return MapLockFailure(hr);
    }
    m_pDestSurface = (BYTE*)m_destDesc.lpSurface;
    m_pSrcSurface = (BYTE*)m_srcDesc.lpSurface;
    return DD_OK;
}

void CVidSoftBlt::UnlockSurfaces(IDirectDrawSurface* pDest, IDirectDrawSurface* pSrc)
{
    // The descriptions must still be those of LockSurfaces, because Unlock is given the pointers
    // that Lock returned.
    pSrc->Unlock(m_srcDesc.lpSurface);
    pDest->Unlock(m_destDesc.lpSurface);
    m_pSrcSurface = nullptr;
    m_pDestSurface = nullptr;
}

// Shared body of the plain and keyed software copies: it settles the rectangles and the key, locks
// both surfaces, then hands each row to CopyRow.
HRESULT CVidSoftBlt::CopyRows(IDirectDrawSurface* pDest, RECT* pDestRect, IDirectDrawSurface* pSrc, RECT* pSrcRect,
                              DWORD dwFlags, DDBLTFX* pFx, BOOL bKeyed)
{
    if (pSrc == nullptr || pDest == nullptr)
        return DDERR_INVALIDPARAMS;
    RECT rSource = RectOrWhole(pSrc, pSrcRect);
    int nWidth = rSource.right - rSource.left;
    int nHeight = rSource.bottom - rSource.top;
    // No stretching: the destination takes the source's size at its own top-left.
    LONG nLeft = pDestRect != nullptr ? pDestRect->left : 0;
    LONG nTop = pDestRect != nullptr ? pDestRect->top : 0;
    RECT rDest{nLeft, nTop, nLeft + nWidth, nTop + nHeight};
    WORD nKey = 0;
    if (bKeyed) {
        DDCOLORKEY key{};
        // Only the low end of the key range is used, so a single colour is transparent. A source
        // without a key is copied whole.
        if (pSrc->GetColorKey(DDCKEY_SRCBLT, &key) == DD_OK)
            nKey = (WORD)key.dwColorSpaceLowValue;
        else
            bKeyed = FALSE;
    }
    HRESULT hr = LockSurfaces(pDest, &rDest, pSrc, &rSource);
    if (hr != DD_OK)
        return hr;
    SN_ASSERT(m_pSrcSurface != NULL, nullptr);
    SN_ASSERT(m_pDestSurface != NULL, nullptr);
    DWORD dwFx = ((dwFlags & DDBLT_DDFX) && pFx != nullptr) ? pFx->dwDDFX : 0;
    bool bReverse = (dwFx & DDBLTFX_MIRRORLEFTRIGHT) != 0;
    bool bUpDown = (dwFx & DDBLTFX_MIRRORUPDOWN) != 0;
    // An even pitch gives each row the same 16-bit alignment as the first; CopyRow refuses odd
    // addresses.
    LONG lDestPitch = m_destDesc.lPitch & ~1;
    for (int y = 0; y < nHeight; ++y) {
        // Lock was given the rectangles, so row 0 is their top. Upside down, a height of 4 reads
        // source rows 3, 2, 1, 0.
        int nSrcRow = bUpDown ? nHeight - 1 - y : y;
        CopyRow(m_pDestSurface + (ptrdiff_t)y * lDestPitch, m_pSrcSurface + (ptrdiff_t)nSrcRow * m_srcDesc.lPitch,
                nWidth, bReverse, bKeyed != FALSE, nKey);
    }
    UnlockSurfaces(pDest, pSrc);
    return DD_OK;
}

HRESULT CVidSoftBlt::SoftBlt(IDirectDrawSurface* pDest, RECT* pDestRect, IDirectDrawSurface* pSrc, RECT* pSrcRect,
                             DWORD dwFlags, DDBLTFX* pFx)
{
    // A fill has no need of a source, and CopyRows refuses a null one, so fills branch off first.
    if (dwFlags & DDBLT_COLORFILL)
        return ColorFill(pDest, pDestRect, pFx);
    return CopyRows(pDest, pDestRect, pSrc, pSrcRect, dwFlags, pFx, FALSE);
}

HRESULT CVidSoftBlt::SoftBltKeyed(IDirectDrawSurface* pDest, RECT* pDestRect, IDirectDrawSurface* pSrc,
                                  RECT* pSrcRect, DWORD dwFlags, DDBLTFX* pFx)
{
    return CopyRows(pDest, pDestRect, pSrc, pSrcRect, dwFlags, pFx, TRUE);
}

HRESULT CVidSoftBlt::ColorFill(IDirectDrawSurface* pDest, RECT* pDestRect, DDBLTFX* pFx)
{
    if (pDest == nullptr || pFx == nullptr)
        return DDERR_INVALIDPARAMS;
    RECT rFill = RectOrWhole(pDest, pDestRect);
    HRESULT hr = LockRetrying(pDest, &rFill, &m_destDesc, DDLOCK_WAIT | DDLOCK_WRITEONLY);
    if (hr != DD_OK)
        return MapLockFailure(hr);
    WORD nColor = (WORD)pFx->dwFillColor;
    // The same pixel in both halves, so one 32-bit write fills two pixels.
    uint32_t nPair = (uint32_t)nColor | ((uint32_t)nColor << 16);
    int nWidth = rFill.right - rFill.left;
    LONG lPitch = m_destDesc.lPitch & ~1;
    BYTE* pRow = (BYTE*)m_destDesc.lpSurface;
    // pRow already starts at the rectangle's top-left, as Lock was given rFill; y only counts the
    // rows.
    for (LONG y = rFill.top; y < rFill.bottom; ++y, pRow += lPitch) {
        int x = 0;
        // The same split as in CopyRow: one pixel up to the 32-bit boundary, then pairs, then a
        // last odd pixel.
        if (nWidth > 0 && ((uintptr_t)pRow & 3) == 2)
            Put16(pRow, nColor), x = 1;
        for (; x + 1 < nWidth; x += 2)
            memcpy(pRow + 2 * x, &nPair, 4);
        if (x < nWidth)
            Put16(pRow + 2 * x, nColor);
    }
    hr = pDest->Unlock(m_destDesc.lpSurface);
    if (hr == DD_OK)
        return DD_OK;
    if (hr == E_OUTOFMEMORY)
        return DDERR_EXCEPTION;
    // Unlike after a lock, busy and lost pass through here, since the unlock is tried only once.
    if (hr == E_INVALIDARG || hr == DDERR_INVALIDOBJECT || hr == DDERR_SURFACEBUSY || hr == DDERR_SURFACELOST ||
        hr == DDERR_WASSTILLDRAWING)
        return hr;
    return E_FAIL;
}

// Takes the video system down and brings it up again with the active engine deactivated meanwhile.
// m_bModeChanging is set before CleanUp and cleared on both ways out.
void CVidSoftBlt::Reinitialize()
{
    if (g_pSarnic == nullptr)
        return;
    CSarnic& app = *g_pSarnic;
    if (CEngine* pEngine = app.GetActiveEngine())
        pEngine->OnDeactivate();
    app.m_bModeChanging = 1;
    // The mode pointer is held across CleanUp and put back, so that Initialize starts with the
    // mode that was current.
    CVidMode* pMode = app.cVideo.m_pCurrentMode;
    app.cVideo.CleanUp();
    app.cVideo.m_pCurrentMode = pMode;
    m_bSettingsChanged = 0;
    if (!app.cVideo.Initialize(app.GetMainWnd()->GetSafeHwnd(), app.FullScreen())) {
        SnReport(__LINE__, __FILE__, "Software Blitter re-initialization failed.");
        // The shutdown has destroyed the engines: none is activated again.
        app.LogAssertion(-1, nullptr, nullptr);
        app.m_bModeChanging = 0;
        return;
    }
    app.m_bModeChanging = 0;
    app.SyncAsyncKeyStates();
    // The active engine is asked for again, not kept from before the restart.
    if (CEngine* pEngine = app.GetActiveEngine())
        pEngine->OnActivate();
}
