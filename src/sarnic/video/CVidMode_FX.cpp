// The FX surface and the locked-surface drawing. An image with effects is composed in the
// FX surface (prepared from the screen under it or cleared to the key, locked, drawn,
// unlocked) and blitted back with the source key; plain drawing goes into the back surface
// locked once for many draws. The lock lives in CVidOrv's m_SurfaceDesc: one lock at a time
// per mode, and the base class, which has none, answers every operation with 0.
// Copies retry while a surface is lost (restored through CheckResults) or still drawing,
// until the application quits.
#include "sarnic/video/CVidMode.h"

#include <algorithm>
#include <cstring>

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidParticle.h"
#include "sarnic/video/CVidPoly.h"
#include "sarnic/video/CVidSoftBlt.h"
#include "sarnic/video/CVidTexture3d.h"
#include "platform/OpenGL.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"

namespace {

CVidSoftBlt& Blitter()
{
    return g_pSarnic->cVideo.cSoftBlt;
}

BOOL Is3d()
{
    return g_pSarnic->cVideo.Is3dAccelerated();
}

// The OpenGL mode's FX buffer as a lock of rLock lays it out: rows of the lock's width, or
// of 512 pixels with "Backwards Compatible 3d".
LONG FxPitch(const RECT& rLock)
{
    return CVidTexture3d::GetFxPitch(std::clamp<int>(rLock.right - rLock.left, 0, CVIDTEX3D_FX_SIZE));
}

// What the locked drawing writes into: the locked surface, or in the OpenGL mode the FX
// buffer at the lock's pitch. FALSE when nothing is locked.
BOOL LockedMemory(CVidOrv* pOrv, BYTE*& pBits, LONG& nPitch, int& nBytes)
{
    if (Is3d()) {
        pBits = (BYTE*)g_aFxBuffer;
        nPitch = FxPitch(pOrv->m_rLock);
        nBytes = 4;
        return nPitch > 0;
    }
    const DDSURFACEDESC& desc = pOrv->m_SurfaceDesc;
    pBits = (BYTE*)desc.lpSurface;
    nPitch = desc.lPitch;
    nBytes = (int)desc.ddpfPixelFormat.dwRGBBitCount / 8;
    return pBits != nullptr;
}

// The FX texture state the drawing into the FX buffer leaves behind, as the image paths do.
void SetUpFxDrawing()
{
    CVidTexture3d::SetUpFxTexture(TRUE);
    qglColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

// Clears the rows of rRect in the FX buffer to transparent black.
void ClearFxRows(const RECT& rRect)
{
    LONG nPitch = FxPitch(rRect);
    LONG nRows = std::max<LONG>(rRect.bottom - rRect.top, 0);
    size_t nBytes = std::min((size_t)nPitch * (size_t)nRows, sizeof(g_aFxBuffer));
    std::memset(g_aFxBuffer, 0, nBytes);
}

} // namespace

BOOL CVidMode::GetFXSurface(int& nIndex, DWORD dwFlags)
{
    nIndex = 0;
    return FALSE;
}

IDirectDrawSurface* CVidMode::GetFXSurfacePtr(DWORD dwFlags)
{
    return nullptr;
}

BOOL CVidMode::GetFXSize(SIZE& size)
{
    size = SIZE{0, 0};
    return FALSE;
}

BOOL CVidOrv::GetFXSurface(int& nIndex, DWORD dwFlags)
{
    if (g_pSarnic->cVideo.Is3dAccelerated()) {
        nIndex = 0;
        return FALSE;
    }
    nIndex = -1;
    if (g_pSarnic->m_bUseMirrorFX && GetSurface(CVIDORV_SURFACE_FX_SYSMEM) != nullptr &&
        (dwFlags & (CVIDCELL_MIRROR_X | CVIDCELL_MIRROR_Y))) {
        nIndex = CVIDORV_SURFACE_FX_SYSMEM;
        return TRUE;
    }
    if (GetSurface(CVIDORV_SURFACE_FX) == nullptr)
        return FALSE;
    nIndex = CVIDORV_SURFACE_FX;
    return TRUE;
}

IDirectDrawSurface* CVidOrv::GetFXSurfacePtr(DWORD dwFlags)
{
    int nIndex = -1;
    return GetFXSurface(nIndex, dwFlags) ? GetSurface((DWORD)nIndex) : nullptr;
}

BOOL CVidOrv::GetFXSize(SIZE& size)
{
    if (g_pSarnic->cVideo.Is3dAccelerated() || GetSurface(CVIDORV_SURFACE_FX) != nullptr) {
        size = SIZE{CVIDORV_FX_SIZE, CVIDORV_FX_SIZE};
        return TRUE;
    }
    size = SIZE{0, 0};
    return FALSE;
}

CVidOrv* CVidMode::LockOwner()
{
    return dynamic_cast<CVidOrv*>(this);
}

BOOL CVidMode::FXPrep(const RECT& rFx, DWORD dwFlags, const POINT& ptPosition, const POINT& ptCenter,
                      const RECT& rClip)
{
    CVidOrv* pOrv = LockOwner();
    if (pOrv == nullptr)
        return FALSE;
    if (Is3d()) {
        // The image is composed over transparent black, never over the screen.
        ClearFxRows(rFx);
        return TRUE;
    }
    SN_ASSERT(!((dwFlags & CVIDCELL_FXPREP_COPYFROMBACK) && (dwFlags & CVIDCELL_FXPREP_CLEARFILL)),
              "!((dwFlags & CVIDCELL_FXPREP_COPYFROMBACK) && (dwFlags & CVIDCELL_FXPREP_CLEARFILL))");
    IDirectDrawSurface* pFx = GetFXSurfacePtr(dwFlags);
    if (pFx == nullptr)
        return FALSE;
    LONG nWidth = rFx.right - rFx.left, nHeight = rFx.bottom - rFx.top;
    POINT ptCorner = FXCorner(rFx, ptPosition.x, ptPosition.y, ptCenter.x, ptCenter.y, dwFlags);
    if (dwFlags & CVIDCELL_FXPREP_COPYFROMBACK) {
        RECT rScreen{ptCorner.x, ptCorner.y, ptCorner.x + nWidth, ptCorner.y + nHeight};
        RECT rSource{std::max(rScreen.left, rClip.left), std::max(rScreen.top, rClip.top),
                     std::min(rScreen.right, rClip.right), std::min(rScreen.bottom, rClip.bottom)};
        IDirectDrawSurface* pBack = GetSurface(CVIDORV_SURFACE_BACK);
        if (rSource.right > rSource.left && rSource.bottom > rSource.top && pBack != nullptr) {
            // The cut edges move the copy inside the FX rectangle; on a mirrored axis the cut
            // lands on the far side, so that the mirrored copy lines up with the image.
            BOOL bMirrorX = (dwFlags & CVIDCELL_MIRROR_X) != 0, bMirrorY = (dwFlags & CVIDCELL_MIRROR_Y) != 0;
            LONG dx = bMirrorX ? rScreen.right - rSource.right : rSource.left - rScreen.left;
            LONG dy = bMirrorY ? rScreen.bottom - rSource.bottom : rSource.top - rScreen.top;
            LONG x = rFx.left + dx, y = rFx.top + dy;
            if (!bMirrorX && !bMirrorY) {
                RetryCopy([&] {
                    return Blitter().BltFast(pFx, (DWORD)x, (DWORD)y, pBack, &rSource, DDBLTFAST_WAIT);
                });
            } else {
                RECT rDest{x, y, x + (rSource.right - rSource.left), y + (rSource.bottom - rSource.top)};
                DDBLTFX fx{};
                fx.dwSize = sizeof(fx);
                fx.dwDDFX = (bMirrorX ? DDBLTFX_MIRRORLEFTRIGHT : 0) | (bMirrorY ? DDBLTFX_MIRRORUPDOWN : 0);
                RetryCopy([&] {
                    return Blitter().Blt(pFx, &rDest, pBack, &rSource, DDBLT_DDFX | DDBLT_WAIT, &fx);
                });
            }
        }
    } else if (dwFlags & CVIDCELL_FXPREP_CLEARFILL) {
        RECT rFill = rFx;
        DDBLTFX fx{};
        fx.dwSize = sizeof(fx);
        fx.dwFillColor = m_dwColorKey;
        HRESULT hr = Blitter().Blt(pFx, &rFill, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
        if (hr != DD_OK) {
            CheckResults(hr);
            return FALSE;
        }
    }
    if (pOrv->m_bFXOutline) {
        int nIndex = -1;
        if (!GetFXSurface(nIndex, dwFlags))
            return FALSE;
        OutlineFX(nIndex, rFx);
    }
    return TRUE;
}

POINT CVidMode::FXCorner(const RECT& rFx, int x, int y, int nCenterX, int nCenterY, DWORD dwFlags)
{
    if (dwFlags & CVIDCELL_MIRROR_X)
        nCenterX = (rFx.right - rFx.left) - nCenterX;
    if (dwFlags & CVIDCELL_MIRROR_Y)
        nCenterY = (rFx.bottom - rFx.top) - nCenterY;
    return POINT{x - nCenterX, y - nCenterY};
}

BOOL CVidMode::FXLock(const RECT& rFx, DWORD dwFlags)
{
    CVidOrv* pOrv = LockOwner();
    if (pOrv == nullptr)
        return FALSE;
    pOrv->m_rLock = rFx;
    if (g_pSarnic->cVideo.Is3dAccelerated())
        return TRUE;
    SN_ASSERT(pOrv->m_SurfaceDesc.lpSurface == nullptr, "m_SurfaceDesc.lpSurface == NULL");
    int nIndex = -1;
    if (!GetFXSurface(nIndex, dwFlags))
        return FALSE;
    RECT rLock = rFx;
    if (!LockSurface((DWORD)nIndex, &pOrv->m_SurfaceDesc, &rLock)) {
        pOrv->m_SurfaceDesc.lpSurface = nullptr;
        return FALSE;
    }
    return TRUE;
}

BOOL CVidMode::FXRenderCell(CVidCell* pCell, int x, int y, const RECT& rClip, BOOL bDemanded, DWORD dwFlags)
{
    CVidOrv* pOrv = LockOwner();
    if (pOrv != nullptr && Is3d())
        return pCell->FXRenderClipped3d(x, y, pOrv->m_rLock, rClip, bDemanded, dwFlags | CVIDCELL_FX_ONLY, FALSE);
    if (pOrv == nullptr || pOrv->m_SurfaceDesc.lpSurface == nullptr)
        return FALSE;
    return pCell->Render((BYTE*)pOrv->m_SurfaceDesc.lpSurface, pOrv->m_SurfaceDesc.lPitch, x, y, rClip, bDemanded,
                         dwFlags, POINT{0, 0});
}

BOOL CVidMode::FXRenderCellEffect(CVidCell* pCell, int x, int y, DWORD dwFlags, int nTransVal)
{
    CVidOrv* pOrv = LockOwner();
    if (pOrv != nullptr && Is3d())
        return pCell->FXRender3d(x, y, pOrv->m_rLock, dwFlags | CVIDCELL_FX_ONLY, nTransVal, FALSE);
    if (pOrv == nullptr || pOrv->m_SurfaceDesc.lpSurface == nullptr)
        return FALSE;
    return pCell->FXRender((BYTE*)pOrv->m_SurfaceDesc.lpSurface, pOrv->m_SurfaceDesc.lPitch, x, y, dwFlags,
                           nTransVal);
}

BOOL CVidMode::FXUnlock(DWORD dwFlags, const RECT* pClear, const RECT& rClip)
{
    CVidOrv* pOrv = LockOwner();
    if (pOrv == nullptr)
        return FALSE;
    if (Is3d()) {
        if (pClear != nullptr)
            ClearLockedRect(*pClear, rClip);
        return TRUE;
    }
    SN_ASSERT(pOrv->m_SurfaceDesc.lpSurface != nullptr, "m_SurfaceDesc.lpSurface != NULL");
    if (pClear != nullptr)
        ClearLockedRect(*pClear, rClip);
    int nIndex = -1;
    if (!GetFXSurface(nIndex, dwFlags))
        return FALSE;
    UnlockSurface((DWORD)nIndex, pOrv->m_SurfaceDesc.lpSurface);
    pOrv->m_SurfaceDesc.lpSurface = nullptr;
    return TRUE;
}

// Makes the rectangle transparent again in the locked surface, cut by the clip and the lock.
void CVidMode::ClearLockedRect(const RECT& rClear, const RECT& rClip)
{
    CVidOrv* pOrv = LockOwner();
    DDSURFACEDESC& desc = pOrv->m_SurfaceDesc;
    RECT rLock = pOrv->m_rLock;
    LONG nLockWidth = rLock.right - rLock.left, nLockHeight = rLock.bottom - rLock.top;
    LONG nLeft = std::max({rClear.left, rClip.left, 0}), nTop = std::max({rClear.top, rClip.top, 0});
    LONG nRight = std::min({rClear.right, rClip.right, nLockWidth});
    LONG nBottom = std::min({rClear.bottom, rClip.bottom, nLockHeight});
    BYTE* pBits = (BYTE*)desc.lpSurface;
    LONG nPitch = desc.lPitch;
    int nBytes = (int)desc.ddpfPixelFormat.dwRGBBitCount / 8;
    if (Is3d()) {
        // The FX buffer, cut to what it holds.
        pBits = (BYTE*)g_aFxBuffer;
        nPitch = FxPitch(rLock);
        nBytes = 4;
        RECT rFit = CVidTexture3d::FitFxBuffer(RECT{nLeft, nTop, nRight, nBottom}, nPitch);
        nLeft = rFit.left, nTop = rFit.top, nRight = rFit.right, nBottom = rFit.bottom;
    }
    for (LONG y = nTop; y < nBottom; ++y) {
        BYTE* pRow = pBits + (ptrdiff_t)y * nPitch;
        for (LONG x = nLeft; x < nRight; ++x)
            memcpy(pRow + (ptrdiff_t)x * nBytes, &m_dwColorKey, (size_t)nBytes);
    }
}

BOOL CVidMode::FXBlt(const RECT& rFx, int x, int y, int nCenterX, int nCenterY, const RECT& rClip, DWORD dwFlags)
{
    if (LockOwner() == nullptr)
        return FALSE;
    if (g_pSarnic->cVideo.Is3dAccelerated()) {
        // The FX buffer is laid out in rows of the lock's width: the upload is the lock's size.
        const RECT& rLock = LockOwner()->m_rLock;
        POINT pt = FXCorner(rFx, x, y, nCenterX, nCenterY, dwFlags);
        int nUploadWidth = std::clamp<int>(rLock.right - rLock.left, 0, CVIDTEX3D_FX_SIZE);
        int nUploadHeight = std::clamp<int>(rLock.bottom - rLock.top, 0, CVIDTEX3D_FX_SIZE);
        return CVidTexture3d::DrawFxTexture3d(pt.x, pt.y, rFx, nUploadWidth, nUploadHeight, rClip,
                                              dwFlags | CVIDPALETTE_KEEP_KEY);
    }
    IDirectDrawSurface* pFx = GetFXSurfacePtr(dwFlags);
    IDirectDrawSurface* pBack = GetSurface(CVIDORV_SURFACE_BACK);
    if (pFx == nullptr || pBack == nullptr)
        return FALSE;
    POINT ptDest = FXCorner(rFx, x, y, nCenterX, nCenterY, dwFlags);
    RECT rSource = rFx;
    BOOL bMirrorX = (dwFlags & CVIDCELL_MIRROR_X) != 0, bMirrorY = (dwFlags & CVIDCELL_MIRROR_Y) != 0;
    // What lies outside the clip is cut from the source; mirrored, from its opposite edge.
    if (ptDest.y < rClip.top) {
        LONG n = rClip.top - ptDest.y;
        (bMirrorY ? rSource.bottom -= n : rSource.top += n);
        ptDest.y = rClip.top;
    }
    LONG nOverBottom = ptDest.y + (rSource.bottom - rSource.top) - 1 - (rClip.bottom - 1);
    if (nOverBottom > 0)
        (bMirrorY ? rSource.top += nOverBottom : rSource.bottom -= nOverBottom);
    if (ptDest.x < rClip.left) {
        LONG n = rClip.left - ptDest.x;
        (bMirrorX ? rSource.right -= n : rSource.left += n);
        ptDest.x = rClip.left;
    }
    LONG nOverRight = ptDest.x + (rSource.right - rSource.left) - 1 - (rClip.right - 1);
    if (nOverRight > 0)
        (bMirrorX ? rSource.left += nOverRight : rSource.right -= nOverRight);
    if (rSource.right <= rSource.left || rSource.bottom <= rSource.top)
        return TRUE;
    if (!bMirrorX && !bMirrorY) {
        RetryCopy([&] {
            return Blitter().BltFast(pBack, (DWORD)ptDest.x, (DWORD)ptDest.y, pFx, &rSource,
                                     DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
        });
    } else {
        RECT rDest{ptDest.x, ptDest.y, ptDest.x + (rSource.right - rSource.left),
                   ptDest.y + (rSource.bottom - rSource.top)};
        DDBLTFX fx{};
        fx.dwSize = sizeof(fx);
        fx.dwDDFX = (bMirrorX ? DDBLTFX_MIRRORLEFTRIGHT : 0) | (bMirrorY ? DDBLTFX_MIRRORUPDOWN : 0);
        RetryCopy([&] {
            return Blitter().Blt(pBack, &rDest, pFx, &rSource, DDBLT_KEYSRC | DDBLT_DDFX | DDBLT_WAIT, &fx);
        });
    }
    return TRUE;
}

BOOL CVidMode::LockBackSurface(const RECT& rLock)
{
    CVidOrv* pOrv = LockOwner();
    if (pOrv == nullptr)
        return FALSE;
    pOrv->m_rLock = rLock;
    if (g_pSarnic->cVideo.Is3dAccelerated())
        return TRUE;
    SN_ASSERT(pOrv->m_SurfaceDesc.lpSurface == nullptr, "m_SurfaceDesc.lpSurface == NULL");
    RECT r = rLock;
    if (!LockSurface(CVIDORV_SURFACE_BACK, &pOrv->m_SurfaceDesc, &r)) {
        pOrv->m_SurfaceDesc.lpSurface = nullptr;
        return FALSE;
    }
    return TRUE;
}

BOOL CVidMode::UnlockBackSurface()
{
    CVidOrv* pOrv = LockOwner();
    if (pOrv == nullptr)
        return FALSE;
    if (g_pSarnic->cVideo.Is3dAccelerated())
        return TRUE;
    SN_ASSERT(pOrv->m_SurfaceDesc.lpSurface != nullptr, "m_SurfaceDesc.lpSurface != NULL");
    if (m_nSurfaces != 0)
        UnlockSurface(CVIDORV_SURFACE_BACK, pOrv->m_SurfaceDesc.lpSurface);
    pOrv->m_SurfaceDesc.lpSurface = nullptr;
    return TRUE;
}

BOOL CVidMode::RenderCell(CVidCell* pCell, int x, int y, const RECT& rClip, BOOL bDemanded, DWORD dwFlags)
{
    CVidOrv* pOrv = LockOwner();
    if (pOrv == nullptr)
        return FALSE;
    if (g_pSarnic->cVideo.Is3dAccelerated()) {
        // Positions are the lock's: the screen is the quad's.
        std::memset(g_aFxBuffer, 0, sizeof(g_aFxBuffer));
        RECT rScreenClip = rClip;
        OffsetRect(&rScreenClip, pOrv->m_rLock.left, pOrv->m_rLock.top);
        return pCell->Render3d(x + pOrv->m_rLock.left, y + pOrv->m_rLock.top, rScreenClip, bDemanded,
                               dwFlags | CVIDPALETTE_KEEP_KEY);
    }
    SN_ASSERT(pOrv->m_SurfaceDesc.lpSurface != nullptr, "m_SurfaceDesc.lpSurface != NULL");
    return pCell->Render((BYTE*)pOrv->m_SurfaceDesc.lpSurface, pOrv->m_SurfaceDesc.lPitch, x, y, rClip, bDemanded,
                         dwFlags, POINT{0, 0});
}

BOOL CVidMode::RenderCellEffect(CVidCell* pCell, int x, int y, DWORD dwFlags, int nTransVal)
{
    CVidOrv* pOrv = LockOwner();
    if (pOrv == nullptr)
        return FALSE;
    if (Is3d()) {
        // Positions are the lock's, as in RenderCell, so the image lands where the software
        // mode puts it.
        ClearFxRows(pOrv->m_rLock);
        return pCell->RenderEffect3d(x + pOrv->m_rLock.left, y + pOrv->m_rLock.top, dwFlags | CVIDPALETTE_KEEP_KEY,
                                     nTransVal);
    }
    SN_ASSERT(pOrv->m_SurfaceDesc.lpSurface != nullptr, "m_SurfaceDesc.lpSurface != NULL");
    return pCell->FXRender((BYTE*)pOrv->m_SurfaceDesc.lpSurface, pOrv->m_SurfaceDesc.lPitch, x, y, dwFlags,
                           nTransVal);
}

BYTE* CVidMode::GetLockedSurface()
{
    CVidOrv* pOrv = LockOwner();
    if (pOrv == nullptr)
        return nullptr;
    if (Is3d())
        return (BYTE*)g_aFxBuffer;
    SN_ASSERT(pOrv->m_SurfaceDesc.lpSurface != nullptr, "m_SurfaceDesc.lpSurface != NULL");
    return (BYTE*)pOrv->m_SurfaceDesc.lpSurface;
}

LONG CVidMode::GetLockedPitch()
{
    CVidOrv* pOrv = LockOwner();
    if (pOrv != nullptr && Is3d())
        return FxPitch(pOrv->m_rLock);
    if (pOrv == nullptr || pOrv->m_SurfaceDesc.lpSurface == nullptr)
        return 0;
    return pOrv->m_SurfaceDesc.lPitch;
}

void CVidMode::GetQuadrantRect(DWORD nType, RECT& rQuadrant)
{
    switch (nType & 0xFF) {
    case 0:
    case 4: rQuadrant = RECT{0, 0, 32, 32}; break;
    case 1:
    case 5: rQuadrant = RECT{32, 0, 64, 32}; break;
    case 2:
    case 6: rQuadrant = RECT{0, 32, 32, 64}; break;
    case 3:
    case 7: rQuadrant = RECT{32, 32, 64, 64}; break;
    default: rQuadrant = RECT{0, 0, 0, 0}; break;
    }
}

int CVidMode::GetEllipseSteps(int a, int b, BYTE* pTable, int nMax)
{
    const int64_t a2 = (int64_t)a * a, b2 = (int64_t)b * b;
    int64_t d = a2 / 4 - a2 * b, nLimit = 2 * a2 * b, nSum = 0;
    int nCount = 0;
    while (nSum < nLimit && nCount < nMax) {
        d += b2 + nSum;
        if (d < 0) {
            pTable[nCount++] = 0;
        } else {
            pTable[nCount++] = 1;
            nLimit -= 2 * a2;
            d -= nLimit;
        }
        nSum += 2 * b2;
    }
    return nCount;
}

BOOL CVidMode::RenderEllipse(const POINT& ptCentre, const SIZE& axis, const RECT& rClip, COLORREF rgb)
{
    CVidOrv* pOrv = LockOwner();
    if (pOrv != nullptr && Is3d()) {
        // Straight onto the screen: the lock's coordinates moved by its corner.
        const RECT& rLock = pOrv->m_rLock;
        RECT rScreenClip = rClip;
        OffsetRect(&rScreenClip, rLock.left, rLock.top);
        return DrawEllipse3d(POINT{ptCentre.x + rLock.left, ptCentre.y + rLock.top}, axis, rScreenClip, rgb);
    }
    if (pOrv == nullptr || pOrv->m_SurfaceDesc.lpSurface == nullptr)
        return FALSE;
    return DrawEllipseLocked(ptCentre, axis, pOrv->m_SurfaceDesc, &rClip, rgb);
}

BOOL CVidMode::RenderLine(int x1, int y1, int x2, int y2, const RECT& rClip, COLORREF rgb)
{
    CVidOrv* pOrv = LockOwner();
    if (pOrv != nullptr && Is3d()) {
        const RECT& rLock = pOrv->m_rLock;
        RECT rScreenClip = rClip;
        OffsetRect(&rScreenClip, rLock.left, rLock.top);
        return DrawLine3d(x1 + rLock.left, y1 + rLock.top, x2 + rLock.left, y2 + rLock.top, rScreenClip, rgb);
    }
    if (pOrv == nullptr || pOrv->m_SurfaceDesc.lpSurface == nullptr)
        return FALSE;
    return DrawLineLocked(x1, y1, x2, y2, pOrv->m_SurfaceDesc, rClip, rgb, FALSE);
}

BOOL CVidMode::FXDrawPoints(const POINT* pPoints, int nPoints, const RECT& rClip, COLORREF rgb, BOOL bNoClip)
{
    CVidOrv* pOrv = LockOwner();
    if (pOrv != nullptr && Is3d()) {
        // Into the FX buffer, which FXBlt draws. The points are always clipped there, to what
        // the buffer holds: no caller's rectangle may reach past it.
        SetUpFxDrawing();
        LONG nPitch = FxPitch(pOrv->m_rLock);
        RECT rAll{0, 0, CVIDTEX3D_FX_SIZE, CVIDTEX3D_FX_SIZE};
        RECT rFit = CVidTexture3d::FitFxBuffer(bNoClip ? rAll : rClip, nPitch);
        return DrawPoints(pPoints, nPoints, g_aFxBuffer, nPitch, rFit, rgb, FALSE);
    }
    if (pOrv == nullptr || pOrv->m_SurfaceDesc.lpSurface == nullptr)
        return FALSE;
    return DrawPoints(pPoints, nPoints, pOrv->m_SurfaceDesc.lpSurface, pOrv->m_SurfaceDesc.lPitch, rClip, rgb, bNoClip);
}

RECT CVidMode::LockedArea(const RECT& rArea)
{
    const RECT& rLock = LockOwner()->m_rLock;
    LONG nWidth = rLock.right - rLock.left, nHeight = rLock.bottom - rLock.top;
    if (Is3d()) {
        // The FX buffer holds no more than fits at its pitch.
        RECT rFit = CVidTexture3d::FitFxBuffer(RECT{0, 0, nWidth, nHeight}, FxPitch(rLock));
        nWidth = rFit.right, nHeight = rFit.bottom;
    }
    return RECT{rArea.left, rArea.top, std::min(rArea.right, rArea.left + nWidth),
                std::min(rArea.bottom, rArea.top + nHeight)};
}

BOOL CVidMode::ParticleIntoLock(CVidParticle* pParticle, const RECT& rArea, int nRenderKind, int nShapeSize)
{
    CVidOrv* pOrv = LockOwner();
    BYTE* pBits = nullptr;
    LONG nPitch = 0;
    int nBytes = 0;
    if (pOrv == nullptr || !LockedMemory(pOrv, pBits, nPitch, nBytes))
        return FALSE;
    const RECT rLocked = LockedArea(rArea);
    if (rLocked.right > rLocked.left && rLocked.bottom > rLocked.top)
        pParticle->Render(pBits, nPitch, rLocked, nRenderKind, nShapeSize);
    return TRUE;
}

BOOL CVidMode::FXRenderParticle(CVidParticle* pParticle, const RECT& rArea, int nRenderKind, int nShapeSize)
{
    if (Is3d() && LockOwner() != nullptr)
        SetUpFxDrawing();
    return ParticleIntoLock(pParticle, rArea, nRenderKind, nShapeSize);
}

BOOL CVidMode::RenderParticle(CVidParticle* pParticle, const RECT& rArea, int nRenderKind, int nShapeSize)
{
    if (Is3d()) {
        // Straight onto the screen: the lock's first pixel is rArea's top-left.
        CVidOrv* pOrv = LockOwner();
        if (pOrv == nullptr)
            return FALSE;
        const RECT& rLock = pOrv->m_rLock;
        RECT rLocked = LockedArea(rArea);
        RECT rTarget{rLock.left, rLock.top, rLock.left + (rLocked.right - rLocked.left),
                     rLock.top + (rLocked.bottom - rLocked.top)};
        if (rLocked.right > rLocked.left && rLocked.bottom > rLocked.top)
            pParticle->Render3d(rLocked, rTarget, nRenderKind, nShapeSize);
        return TRUE;
    }
    return ParticleIntoLock(pParticle, rArea, nRenderKind, nShapeSize);
}

BOOL CVidMode::PolyIntoLock(CVidPoly* pPoly, const RECT& rArea, COLORREF rgb, DWORD dwFlags, const RECT& rClip,
                            BOOL bConvex)
{
    CVidOrv* pOrv = LockOwner();
    BYTE* pBits = nullptr;
    LONG nPitch = 0;
    int nBytes = 0;
    if (pOrv == nullptr || !LockedMemory(pOrv, pBits, nPitch, nBytes))
        return FALSE;
    // The fills write from their clip's top-left pixel: the memory moves to where the clip,
    // cut to the lock, begins. The anchor there keeps the checkerboard's phase that of the
    // vertices' coordinates, however the clip cuts it.
    const RECT rLocked = LockedArea(rArea);
    RECT rFill;
    if (!IntersectRect(&rFill, &rLocked, &rClip))
        rFill = RECT{rArea.left, rArea.top, rArea.left, rArea.top}; // the fill still answers for its vertices
    BYTE* pSurface =
        pBits + (ptrdiff_t)(rFill.top - rArea.top) * nPitch + (ptrdiff_t)(rFill.left - rArea.left) * nBytes;
    // In the FX buffer of the OpenGL mode the transparent colour is what alpha 0 leaves
    // undrawn, as the key is in the FX surface; every other colour is opaque.
    const DWORD dwValue = Is3d() && rgb != CVIDMODE_TRANSPARENT_COLOR ? ConvertColor(rgb) : ColorToPixel(rgb);
    const POINT ptAnchor{rFill.left, rFill.top};
    return bConvex ? pPoly->FillConvex(pSurface, nPitch, rFill, dwValue, dwFlags, ptAnchor)
                   : pPoly->Fill(pSurface, nPitch, rFill, dwValue, dwFlags, ptAnchor);
}

BOOL CVidMode::RenderPoly(CVidPoly* pPoly, const RECT& rArea, COLORREF rgb, DWORD dwFlags, const RECT& rClip,
                          BOOL bConvex)
{
    if (Is3d() && LockOwner() != nullptr)
        SetUpFxDrawing();
    return PolyIntoLock(pPoly, rArea, rgb, dwFlags, rClip, bConvex);
}

BOOL CVidMode::RenderPolygon(CVidPoly* pPoly, const RECT& rArea, COLORREF rgb, DWORD dwFlags, const RECT& rClip)
{
    if (Is3d()) {
        // Straight onto the screen: the vertices and the clip (cut to the lock) move from
        // rArea's coordinates to the lock's place.
        CVidOrv* pOrv = LockOwner();
        if (pOrv == nullptr)
            return FALSE;
        const LONG dx = pOrv->m_rLock.left - rArea.left, dy = pOrv->m_rLock.top - rArea.top;
        const RECT rLocked = LockedArea(rArea);
        RECT rFill;
        if (!IntersectRect(&rFill, &rLocked, &rClip))
            rFill = RECT{rArea.left, rArea.top, rArea.left, rArea.top};
        // The vertices are unsigned: the move is the GL translation's, not theirs.
        qglPushMatrix();
        qglTranslatef((GLfloat)dx, (GLfloat)dy, 0.0f);
        BOOL bResult = pPoly->Fill3d(rFill, ConvertColor(rgb), dwFlags, POINT{rFill.left, rFill.top});
        qglPopMatrix();
        return bResult;
    }
    return PolyIntoLock(pPoly, rArea, rgb, dwFlags, rClip, TRUE);
}
