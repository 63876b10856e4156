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
    SN_ASSERT(pOrvanith != nullptr && pVidMode != nullptr, "pOrvanith != NULL && pVidMode != NULL");
    SN_ASSERT(m_currentVidCell != nullptr, "m_currentVidCell != NULL");
    dwFlags = DrawFlags(dwFlags, nTransVal, TRUE);
    const RenderPass pass{pOrvanith, nSurface, rFx, ptPos, ptReference, rClip, bAlternateFill, bOutline,
                          nHeightOffset, nTransVal};
    return RenderBody(pass, dwFlags, rgbTint, TRUE, TRUE);
}

int CGameAnimationType::RenderBody(const RenderPass& pass, DWORD dwFlags, COLORREF rgbTint, BOOL bCombineTint,
                                   BOOL bWalls)
{
    CVidCell* pCell = m_currentVidCell;
    const COLORREF rgbSaved = pCell->GetTintColor();
    if (bCombineTint)
        pCell->SetTintColor(CombineTint(rgbSaved, rgbTint));
    const int nResult = RenderCells(pass, dwFlags, &pCell, 1, bWalls);
    pCell->SetTintColor(rgbSaved);
    return nResult;
}

COLORREF CGameAnimationType::CombineTint(COLORREF rgbA, COLORREF rgbB)
{
    auto channel = [](int a, int b) { return (BYTE)std::max(0, a + b - 255); };
    return RGB(channel(GetRValue(rgbA), GetRValue(rgbB)), channel(GetGValue(rgbA), GetGValue(rgbB)),
               channel(GetBValue(rgbA), GetBValue(rgbB)));
}

int CGameAnimationType::RenderCells(const RenderPass& pass, DWORD dwFlags, CVidCell* const* apCells, int nCells,
                                    BOOL bWalls)
{
    COrvanith* pOrvanith = pass.pOrvanith;
    const POINT pt{pass.ptPos.x, pass.ptPos.y + pass.nHeightOffset};
    const POINT& ptRef = pass.ptReference;
    pOrvanith->FXPrep(pass.rFx, dwFlags, pass.nSurface, pt, ptRef);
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

int CGameAnimationType::FinishRender(COrvanith* pOrvanith, int nSurface, const RECT& rFx, const POINT& pt,
                                     const POINT& ptReference, BOOL bOutline, DWORD dwUnlockFlags, DWORD dwBlitFlags)
{
    if (bOutline)
        pOrvanith->FXUnlock(dwUnlockFlags, &rFx, POINT{pt.x + ptReference.x, pt.y + ptReference.y});
    else
        pOrvanith->FXUnlock(dwUnlockFlags, nullptr, POINT{0, 0});
    return pOrvanith->BltToBack((DWORD)nSurface, rFx, pt.x, pt.y, ptReference.x, ptReference.y, dwBlitFlags);
}

DWORD CGameAnimationType::DrawFlags(DWORD dwFlags, BYTE nTransVal, BOOL bMirroredArt)
{
    if (!bMirroredArt)
        return dwFlags | CVIDCELL_FXPREP_COPYFROMBACK | CVIDIMG_SHADOW | (nTransVal != 0 ? CVIDIMG_TRANSLUCENT : 0);
    if (IsMirrored())
        dwFlags |= CVIDCELL_MIRROR_X;
    return dwFlags | (nTransVal != 0 ? CVIDCELL_FXPREP_COPYFROMBACK | CVIDIMG_TRANSLUCENT : CVIDCELL_FXPREP_CLEARFILL | 0x1);
}
