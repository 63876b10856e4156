// Drawing onto a surface through the FX surface: the frame is composed in the FX rectangle
// at (0, 0), over a copy of the background when it blends with it, or over the colour key
// otherwise, and the rectangle goes back keyed (and mirrored) by the blitter. The copies
// retry on lost or busy surfaces until the application quits; lost surfaces are restored by
// the mode's result check.
#include <algorithm>

#include "sarnic/video/CVidCell.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPoly.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Draws a cell onto a DirectDraw surface by way of an FX surface, and saves and restores the
// background under it. RenderToSurface picks the FX surface, fills it through PrepareFx or with
// the colour key, locks it for the renderer and the polygons, then unlocks it and lets BlitFx copy
// the visible part to the target. PrepareFx and BlitFx rely on m_nFxSurface being set and must get
// the same clip rectangle and mirror flags, or background and frame no longer line up.
// StoreBackground yields the rectangle that RestoreBackground later needs.
CVidMode* CurrentMode()
{
    return g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
}

DWORD MirrorBits(DWORD dwFlags)
{
    return ((dwFlags & CVIDCELL_MIRROR_X) ? DDBLTFX_MIRRORLEFTRIGHT : 0) |
           ((dwFlags & CVIDCELL_MIRROR_Y) ? DDBLTFX_MIRRORUPDOWN : 0);
}

} // namespace

BOOL CVidCell::RenderToSurface(int nSurface, int x, int y, const RECT& rClip, CVidPoly* pPolys, int nPolys,
                               DWORD dwFlags, int nTransVal)
{
    CVidMode* pMode = CurrentMode();
    if (pMode == nullptr)
        return FALSE;
    // The OpenGL path draws to the screen, so nSurface plays no part in it.
    if (g_pSarnic->cVideo.Is3dAccelerated())
        return RenderToSurface3d(x, y, rClip, pPolys, nPolys, dwFlags | CVIDPALETTE_KEEP_KEY, nTransVal, FALSE);
    SN_ASSERT(nSurface >= 0 && (DWORD)nSurface < pMode->GetNumSurfaces() && pMode->GetSurface((DWORD)nSurface) != nullptr,
              "nSurface < g_pSarnic->GetCurrentVideoMode()->GetNumSurfaces() && "
              "g_pSarnic->GetCurrentVideoMode()->pSurfaces[nSurface] != NULL");
    // An index of -1 means that no FX surface is assigned; one already assigned is used again. The
    // index is put back to -1 on failure so that the next call asks anew.
    if (m_nFxSurface == -1 && !pMode->GetFXSurface(m_nFxSurface, dwFlags)) {
        m_nFxSurface = -1;
        return FALSE;
    }
    IDirectDrawSurface* pFx = pMode->GetSurface((DWORD)m_nFxSurface);
    if (pFx == nullptr)
        return FALSE;
    DDCOLORKEY key{};
    pFx->GetColorKey(DDCKEY_SRCBLT, &key);
    if (m_pFrame == nullptr && !GetFrame(FALSE))
        return FALSE;

    int nBpp = g_pSarnic->cVideo.GetBitsPerPixels();
    RECT rFrame{x - m_pFrame->nCenterX, y - m_pFrame->nCenterY, 0, 0};
    rFrame.right = rFrame.left + m_pFrame->nWidth;
    rFrame.bottom = rFrame.top + m_pFrame->nHeight;
    RECT rFx{0, 0, m_pFrame->nWidth, m_pFrame->nHeight};
    // The renderers do not clip: a frame the FX surface cannot hold is refused, not overrun.
    DDSURFACEDESC fxDesc{};
    fxDesc.dwSize = sizeof(fxDesc);
    pFx->GetSurfaceDesc(&fxDesc);
    // The depth is tested as well, because the choices below treat whatever is neither 16 nor 24
    // as 32 bits.
    if ((DWORD)rFx.right > fxDesc.dwWidth || (DWORD)rFx.bottom > fxDesc.dwHeight || (nBpp != 16 && nBpp != 24 && nBpp != 32)) {
        EndDraw();
        return FALSE;
    }

    // A shadow without g_bTranslucentShadows and without the translucent flag is drawn as a plain
    // frame over the key.
    BOOL bOverBackground = (dwFlags & CVIDIMG_TRANSLUCENT) || ((dwFlags & CVIDIMG_SHADOW) && g_bTranslucentShadows);
    if (bOverBackground) {
        // Only the part inside rClip is copied. The rest of the FX rectangle keeps older pixels,
        // which do not reach the target because BlitFx cuts with the same rClip.
        PrepareFx(nSurface, rFrame, rClip, dwFlags);
    } else {
        DDBLTFX fill{};
        fill.dwSize = sizeof(fill);
        // Pixels the frame leaves alone keep the surface's own source key, so the keyed blit back
        // skips them.
        fill.dwFillColor = key.dwColorSpaceLowValue;
        pMode->RetryCopy([&] { return g_pSarnic->cVideo.cSoftBlt.Blt(pFx, &rFx, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fill); });
    }
    SN_ASSERT(m_nFxSurface != -1, "m_nFxSurface != -1");
    DDSURFACEDESC desc{};
    // The lock has to come after the background copy or fill, and the unlock before BlitFx, since
    // DirectDraw does not blit a surface while it is locked.
    if (!pMode->LockSurface((DWORD)m_nFxSurface, &desc, &rFx) || desc.lpSurface == nullptr) {
        EndDraw();
        return FALSE;
    }
    BYTE* pBits = (BYTE*)desc.lpSurface;
    LONG nPitch = desc.lPitch;
    BOOL bResult;
    // The shadow flag is tested first, so a frame with both flags goes to the shadow renderer.
    if (bOverBackground && (dwFlags & CVIDIMG_SHADOW)) {
        bResult = nBpp == 16   ? RenderShadow16(pBits, nPitch, dwFlags)
                  : nBpp == 24 ? RenderShadow24(pBits, nPitch, dwFlags)
                               : RenderShadow32(pBits, nPitch, dwFlags);
    } else if (bOverBackground) {
        bResult = nBpp == 16   ? RenderTranslucent16(pBits, nPitch, dwFlags, nTransVal)
                  : nBpp == 24 ? RenderTranslucent24(pBits, nPitch, dwFlags, nTransVal)
                               : RenderTranslucent32(pBits, nPitch, dwFlags, nTransVal);
    } else {
        bResult = nBpp == 16   ? RenderPlain16(pBits, nPitch, dwFlags)
                  : nBpp == 24 ? RenderPlain24(pBits, nPitch, dwFlags)
                               : RenderPlain32(pBits, nPitch, dwFlags, 255);
    }
    // Polygons cut holes: half of the frame's pixels inside them become the key, so what lies
    // behind shows through.
    if (pPolys != nullptr)
        for (int i = 0; i < nPolys; ++i)
            pPolys[i].Fill(pBits, nPitch, rFrame, pMode->m_dwColorKey, 0, POINT{rFrame.left, rFrame.top});
    pMode->UnlockSurface((DWORD)m_nFxSurface, desc.lpSurface);
    if (bResult)
        BlitFx(nSurface, rFrame.left, rFrame.top, rClip, dwFlags);
    EndDraw();
    return bResult;
}

// Copies the visible background to the place in the FX rectangle that it has within the frame.
// FALSE is also returned when frame and clip do not overlap, in which case nothing is copied.
BOOL CVidCell::PrepareFx(int nSourceSurface, const RECT& rFrame, const RECT& rClip, DWORD dwFlags)
{
    SN_ASSERT(m_nFxSurface != -1, "m_nFxSurface != -1");
    CVidMode* pMode = CurrentMode();
    IDirectDrawSurface* pFx = pMode->GetSurface((DWORD)m_nFxSurface);
    IDirectDrawSurface* pSource = pMode->GetSurface((DWORD)nSourceSurface);
    if (pFx == nullptr || pSource == nullptr)
        return FALSE;
    RECT rSource;
    if (!IntersectRect(&rSource, &rFrame, &rClip))
        return FALSE;
    LONG dx = rSource.left - rFrame.left;
    LONG dy = rSource.top - rFrame.top;
    LONG nWidth = rSource.right - rSource.left;
    LONG nHeight = rSource.bottom - rSource.top;
    DWORD dwMirror = MirrorBits(dwFlags);
    if (dwMirror != 0) {
        // The copy is mirrored like the frame that covers it, so the blit back lines it up:
        // a cut on a mirrored axis moves the far edge of the destination.
        LONG nFrameWidth = rFrame.right - rFrame.left;
        LONG nFrameHeight = rFrame.bottom - rFrame.top;
        RECT rDest{dx, dy, dx + nWidth, dy + nHeight};
        // For a 100-pixel frame at x = -20 and a clip starting at 0, dx is 20 and nWidth 80.
        // Mirrored, the destination runs from 0 to 80 instead of 20 to 100, the same columns
        // BlitFx reads back.
        if (dwFlags & CVIDCELL_MIRROR_X) {
            rDest.right = nFrameWidth - dx;
            rDest.left = rDest.right - nWidth;
        }
        if (dwFlags & CVIDCELL_MIRROR_Y) {
            rDest.bottom = nFrameHeight - dy;
            rDest.top = rDest.bottom - nHeight;
        }
        // Mirroring needs Blt with an effects structure, as BltFast offers no such effects.
        DDBLTFX fx{};
        fx.dwSize = sizeof(fx);
        fx.dwDDFX = dwMirror;
        HRESULT hr = pMode->RetryCopy([&] {
            return g_pSarnic->cVideo.cSoftBlt.Blt(pFx, &rDest, pSource, &rSource, DDBLT_WAIT | DDBLT_DDFX, &fx);
        });
        return pMode->CheckResults(hr);
    }
    HRESULT hr = pMode->RetryCopy([&] {
        return g_pSarnic->cVideo.cSoftBlt.BltFast(pFx, (DWORD)dx, (DWORD)dy, pSource, &rSource, DDBLTFAST_WAIT);
    });
    return hr == DD_OK;
}

// Cuts the FX rectangle to rClip and copies it with the source key. Each path returns TRUE, also
// when nothing is visible or a surface is absent.
BOOL CVidCell::BlitFx(int nTargetSurface, int x, int y, const RECT& rClip, DWORD dwFlags)
{
    SN_ASSERT(m_nFxSurface != -1, "m_nFxSurface != -1");
    CVidMode* pMode = CurrentMode();
    IDirectDrawSurface* pFx = pMode->GetSurface((DWORD)m_nFxSurface);
    IDirectDrawSurface* pTarget = pMode->GetSurface((DWORD)nTargetSurface);
    if (pFx == nullptr || pTarget == nullptr || m_pFrame == nullptr)
        return TRUE;
    RECT rSource{0, 0, m_pFrame->nWidth, m_pFrame->nHeight};
    LONG nDestX = x, nDestY = y;
    BOOL bMirrorX = (dwFlags & CVIDCELL_MIRROR_X) != 0;
    BOOL bMirrorY = (dwFlags & CVIDCELL_MIRROR_Y) != 0;
    // On a mirrored axis the screen's near edge shows the source's far edge.
    if (x < rClip.left) {
        // A cut at the near edge also moves the destination to the clip edge; a cut at the far
        // edge only shortens the source.
        LONG nCut = rClip.left - x;
        (bMirrorX ? rSource.right : rSource.left) += bMirrorX ? -nCut : nCut;
        nDestX = rClip.left;
    }
    if (x + m_pFrame->nWidth > rClip.right) {
        // A 100-pixel frame at x = 600 with the clip ending at 640 loses 60 columns: the source
        // becomes 0 to 40, or 60 to 100 when mirrored.
        LONG nCut = x + m_pFrame->nWidth - rClip.right;
        (bMirrorX ? rSource.left : rSource.right) += bMirrorX ? nCut : -nCut;
    }
    if (y < rClip.top) {
        LONG nCut = rClip.top - y;
        (bMirrorY ? rSource.bottom : rSource.top) += bMirrorY ? -nCut : nCut;
        nDestY = rClip.top;
    }
    if (y + m_pFrame->nHeight > rClip.bottom) {
        LONG nCut = y + m_pFrame->nHeight - rClip.bottom;
        (bMirrorY ? rSource.top : rSource.bottom) += bMirrorY ? nCut : -nCut;
    }
    // A frame wholly outside the clip ends up with crossed edges: 100 pixels wide at x = -150, its
    // source would run from 150 to 100.
    if (rSource.right <= rSource.left || rSource.bottom <= rSource.top)
        return TRUE;
    DWORD dwMirror = MirrorBits(dwFlags);
    if (dwMirror != 0) {
        // The destination has exactly the size of the cut source, so Blt mirrors without
        // stretching.
        RECT rDest{nDestX, nDestY, nDestX + (rSource.right - rSource.left), nDestY + (rSource.bottom - rSource.top)};
        DDBLTFX fx{};
        fx.dwSize = sizeof(fx);
        fx.dwDDFX = dwMirror;
        pMode->RetryCopy([&] {
            return g_pSarnic->cVideo.cSoftBlt.Blt(pTarget, &rDest, pFx, &rSource,
                                                  DDBLT_WAIT | DDBLT_KEYSRC | DDBLT_DDFX, &fx);
        });
        return TRUE;
    }
    pMode->RetryCopy([&] {
        return g_pSarnic->cVideo.cSoftBlt.BltFast(pTarget, (DWORD)nDestX, (DWORD)nDestY, pFx, &rSource,
                                                  DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
    });
    return TRUE;
}

// Saves the clipped frame rectangle at the save surface's origin, so one save surface holds one
// area at a time. TRUE may come with an empty rArea, when nothing was visible or a surface was
// absent.
BOOL CVidCell::StoreBackground(int nSourceSurface, int nSaveSurface, int x, int y, const RECT& rClip, RECT& rArea,
                               BOOL bGrow)
{
    CVidMode* pMode = CurrentMode();
    // Emptied before the first return, so that after a failure RestoreBackground refuses the area
    // instead of copying stale pixels.
    SetRectEmpty(&rArea);
    if (pMode == nullptr || (m_pFrame == nullptr && !GetFrame(FALSE)))
        return FALSE;
    RECT rFrame;
    GetFrameRect(x, y, rClip, rFrame, bGrow);
    IDirectDrawSurface* pSource = pMode->GetSurface((DWORD)nSourceSurface);
    IDirectDrawSurface* pSave = pMode->GetSurface((DWORD)nSaveSurface);
    if (!IsRectEmpty(&rFrame) && pSource != nullptr && pSave != nullptr) {
        rArea = rFrame;
        pMode->RetryCopy([&] {
            return g_pSarnic->cVideo.cSoftBlt.BltFast(pSave, 0, 0, pSource, &rArea, DDBLTFAST_WAIT);
        });
    }
    EndDraw();
    return TRUE;
}

// rArea must be the rectangle StoreBackground returned: its size selects the saved pixels from the
// origin, its corner says where they go. The copy uses no colour key, so it replaces everything
// drawn there since.
BOOL CVidCell::RestoreBackground(int nSaveSurface, int nDestSurface, const RECT& rArea)
{
    CVidMode* pMode = CurrentMode();
    if (pMode == nullptr || IsRectEmpty(&rArea))
        return FALSE;
    IDirectDrawSurface* pSave = pMode->GetSurface((DWORD)nSaveSurface);
    IDirectDrawSurface* pDest = pMode->GetSurface((DWORD)nDestSurface);
    if (pSave == nullptr || pDest == nullptr)
        return FALSE;
    RECT rSource{0, 0, rArea.right - rArea.left, rArea.bottom - rArea.top};
    pMode->RetryCopy([&] {
        return g_pSarnic->cVideo.cSoftBlt.BltFast(pDest, (DWORD)rArea.left, (DWORD)rArea.top, pSave, &rSource,
                                                  DDBLTFAST_WAIT);
    });
    return TRUE;
}
