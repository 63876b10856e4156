// CGameAnimationType_Render.cpp — drawing an animation through the area viewport's FX
// services: the one-cell default and the steps every family's Render shares.
#include <algorithm>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/COrvanith.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

int CGameAnimationType::Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx,
                               const POINT& ptPos, const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint,
                               const RECT& rClip, BOOL bAlternateFill, BOOL bOutline, LONG nHeightOffset,
                               BYTE nTransVal)
{
    AssertRenderable(pOrvanith, pVidMode);
    // The flags are fixed before the pass is built, so prep, lock, draw and blit further down all
    // work from this one word.
    dwFlags = DrawFlags(dwFlags, nTransVal, DrawsMirroredArt());
    const RenderPass pass{pOrvanith, nSurface, rFx, ptPos, ptReference, rClip, bAlternateFill, bOutline,
                          nHeightOffset, nTransVal};
    return RenderBody(pass, dwFlags, rgbTint, TRUE, TRUE);
}

// Lends the current cell a combined tint for a single draw. RenderCells returns 0 when the lock
// fails instead of leaving early, so the cell's own tint comes back on that path too.
int CGameAnimationType::RenderBody(const RenderPass& pass, DWORD dwFlags, COLORREF rgbTint, BOOL bCombineTint,
                                   BOOL bWalls)
{
    CVidCell* pCell = m_currentVidCell;
    const COLORREF rgbSaved = pCell->GetTintColor();
    // Without bCombineTint the cell draws with the tint it already has, and the restore below
    // writes back the same value.
    if (bCombineTint)
        pCell->SetTintColor(CombineTint(rgbSaved, rgbTint));
    const int nResult = RenderCells(pass, dwFlags, &pCell, 1, bWalls);
    pCell->SetTintColor(rgbSaved);
    return nResult;
}

// Draws the body with another bitmap's palette lent to the cell. A null pPaletteBitmap, or a null
// from DemandPaletteBitmap, means the cell is drawn with its own palette and nothing has to be
// returned or released.
int CGameAnimationType::RenderBodyWithPalette(const RenderPass& pass, DWORD dwFlags, COLORREF rgbTint,
                                              CVidBitmap* pPaletteBitmap)
{
    CVidCell& cell = *m_currentVidCell;
    CResBitmap* pBitmap = pPaletteBitmap != nullptr ? DemandPaletteBitmap(*pPaletteBitmap) : nullptr;
    if (pBitmap != nullptr)
        LendBitmapPalette(*pBitmap, cell);
    const int nResult = RenderBody(pass, dwFlags, rgbTint, TRUE, TRUE);
    // The cell gives the palette back before the bitmap is released, so it never refers to a
    // palette whose bitmap is no longer held here.
    if (pBitmap != nullptr) {
        ReturnBitmapPalette(cell);
        pBitmap->Release();
    }
    return nResult;
}

// Draws one cell in a rectangle of its own frame size, with its own centre point, instead of the
// pass's rFx and reference point. A result of 0 may come from the prep or the lock; bPrepared
// tells the caller which, being false only when FXPrep refused.
int CGameAnimationType::RenderPiece(const RenderPass& pass, DWORD dwFlags, CVidCell& cell, COLORREF rgbTint,
                                    BOOL& bPrepared)
{
    COrvanith* pOrvanith = pass.pOrvanith;
    POINT ptCenter{};
    SIZE size{};
    cell.GetCurrentCenterPoint(ptCenter, FALSE);
    cell.GetCurrentFrameSize(size, FALSE);
    const RECT rFx{0, 0, size.cx, size.cy};
    RECT rScreen{};
    GetScreenRect(rScreen, pass.ptPos, ptCenter, pass.nHeightOffset, size.cx, size.cy);
    const POINT pt{pass.ptPos.x, pass.ptPos.y + pass.nHeightOffset};
    bPrepared = pOrvanith->FXPrep(rFx, dwFlags, pass.nSurface, pt, ptCenter);
    if (!bPrepared || !pOrvanith->FXLock(rFx, dwFlags))
        return 0;
    const COLORREF rgbSaved = cell.GetTintColor();
    cell.SetTintColor(CombineTint(rgbSaved, rgbTint));
    pOrvanith->FXRender(&cell, ptCenter.x, ptCenter.y, dwFlags, pass.nTransVal);
    cell.SetTintColor(rgbSaved);
    // The height offset is taken off for the walls and handed over as a separate argument. With
    // ptPos.y 100 and an offset of -20 the piece is drawn at y 80, while the clipping call gets
    // 100 and -20.
    const RECT rWalls{rScreen.left, rScreen.top - pass.nHeightOffset, rScreen.right,
                      rScreen.bottom - pass.nHeightOffset};
    pOrvanith->FXRenderClippingPolys(pt.x, pt.y - pass.nHeightOffset, pass.nHeightOffset, ptCenter, rWalls,
                                     pass.bAlternateFill, dwFlags);
    return FinishRender(pOrvanith, pass.nSurface, rFx, pt, ptCenter, pass.bOutline, dwFlags, dwFlags);
}

// Finds the frame that holds several cells laid over each other at their centre points. The common
// centre is the largest of the cells' centres, and each cell is shifted by its distance from it.
// Centres 10 and 25 with widths 40 and 30 give ptCenter.x 25 and right max(40 + 15, 30 + 0) = 55.
// No cells give an empty frame at the origin.
void CGameAnimationType::PiecesFrameRect(CVidCell* const* apCells, int nCells, RECT& rFrame, POINT& ptCenter)
{
    ptCenter = POINT{0, 0};
    rFrame = RECT{0, 0, 0, 0};
    POINT aCenters[16]{};
    SIZE aSizes[16]{};
    // The two local arrays hold 16 entries, so only the first 16 cells are measured.
    nCells = std::min(nCells, 16);
    for (int i = 0; i < nCells; ++i) {
        apCells[i]->GetCurrentCenterPoint(aCenters[i], FALSE);
        apCells[i]->GetCurrentFrameSize(aSizes[i], FALSE);
        // The first cell sets the centre outright; taking the maximum with the initial 0 would
        // lose a centre that is negative in every cell.
        ptCenter.x = i == 0 ? aCenters[i].x : std::max(ptCenter.x, aCenters[i].x);
        ptCenter.y = i == 0 ? aCenters[i].y : std::max(ptCenter.y, aCenters[i].y);
    }
    // A second pass is needed because each cell's shift depends on the final ptCenter, known only
    // after all cells have been read.
    for (int i = 0; i < nCells; ++i) {
        rFrame.right = std::max(rFrame.right, aSizes[i].cx + ptCenter.x - aCenters[i].x);
        rFrame.bottom = std::max(rFrame.bottom, aSizes[i].cy + ptCenter.y - aCenters[i].y);
    }
}

// Adds the channels and takes off 255, stopping at 0, so white leaves the other tint unchanged and
// black gives black. For one channel, 200 and 100 give 45, and 100 and 100 give 0. The sum less
// 255 cannot exceed 255, so the cast to BYTE loses nothing.
COLORREF CGameAnimationType::CombineTint(COLORREF rgbA, COLORREF rgbB)
{
    auto channel = [](int a, int b) { return (BYTE)std::max(0, a + b - 255); };
    return RGB(channel(GetRValue(rgbA), GetRValue(rgbB)), channel(GetGValue(rgbA), GetGValue(rgbB)),
               channel(GetBValue(rgbA), GetBValue(rgbB)));
}

// Draws all the cells under one prep and lock, in array order, so a later cell lands on top of an
// earlier one. They share the pass's rectangle and reference point, unlike RenderPiece.
int CGameAnimationType::RenderCells(const RenderPass& pass, DWORD dwFlags, CVidCell* const* apCells, int nCells,
                                    BOOL bWalls)
{
    COrvanith* pOrvanith = pass.pOrvanith;
    const POINT pt{pass.ptPos.x, pass.ptPos.y + pass.nHeightOffset};
    const POINT& ptRef = pass.ptReference;
    pOrvanith->FXPrep(pass.rFx, dwFlags, pass.nSurface, pt, ptRef);
    // Nothing was locked here, so the unlock and blit in FinishRender must be skipped.
    if (!pOrvanith->FXLock(pass.rFx, dwFlags))
        return 0;
    for (int i = 0; i < nCells; ++i)
        pOrvanith->FXRender(apCells[i], ptRef.x, ptRef.y, dwFlags, pass.nTransVal);
    const RECT rWalls{pass.rClip.left, pass.rClip.top - pass.nHeightOffset, pass.rClip.right,
                      pass.rClip.bottom - pass.nHeightOffset};
    if (bWalls)
        pOrvanith->FXRenderClippingPolys(pt.x, pt.y - pass.nHeightOffset, pass.nHeightOffset, ptRef, rWalls,
                                         pass.bAlternateFill, dwFlags);
    return FinishRender(pOrvanith, pass.nSurface, pass.rFx, pt, ptRef, pass.bOutline, dwFlags, dwFlags);
}

// Closes what FXPrep and FXLock opened: the surface is unlocked first and only then copied to the
// back buffer. The two flag words are separate because a caller may blit with other flags than it
// unlocks with.
int CGameAnimationType::FinishRender(COrvanith* pOrvanith, int nSurface, const RECT& rFx, const POINT& pt,
                                     const POINT& ptReference, BOOL bOutline, DWORD dwUnlockFlags, DWORD dwBlitFlags)
{
    if (bOutline)
        pOrvanith->FXUnlock(dwUnlockFlags, &rFx, POINT{pt.x + ptReference.x, pt.y + ptReference.y});
    else
        pOrvanith->FXUnlock(dwUnlockFlags, nullptr, POINT{0, 0});
    return pOrvanith->BltToBack((DWORD)nSurface, rFx, pt.x, pt.y, ptReference.x, ptReference.y, dwBlitFlags);
}

// The drawing methods use m_currentVidCell without testing it again, so a Render has to pass
// through here first.
void CGameAnimationType::AssertRenderable(const COrvanith* pOrvanith, const CVidMode* pVidMode) const
{
    SN_ASSERT(pOrvanith != nullptr && pVidMode != nullptr, "pOrvanith != NULL && pVidMode != NULL");
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
}

// Only adds the mirror bit; one already in dwFlags stays even when the facing is not mirrored.
DWORD CGameAnimationType::FacingFlags(DWORD dwFlags)
{
    return IsMirrored() ? dwFlags | CVIDCELL_MIRROR_X : dwFlags;
}

// Art that is not mirrored takes the background copy and the shadow bit at any nTransVal, and
// never gains the mirror bit here. Mirrored art copies the background only when nTransVal is not 0
// and otherwise asks for a cleared surface.
DWORD CGameAnimationType::DrawFlags(DWORD dwFlags, BYTE nTransVal, BOOL bMirroredArt)
{
    if (!bMirroredArt)
        return dwFlags | CVIDCELL_FXPREP_COPYFROMBACK | CVIDIMG_SHADOW | (nTransVal != 0 ? CVIDIMG_TRANSLUCENT : 0);
    if (IsMirrored())
        dwFlags |= CVIDCELL_MIRROR_X;
    return dwFlags | (nTransVal != 0 ? CVIDCELL_FXPREP_COPYFROMBACK | CVIDIMG_TRANSLUCENT : CVIDCELL_FXPREP_CLEARFILL | 0x1);
}
