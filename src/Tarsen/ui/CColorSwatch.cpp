/*
 * Draws one frame of a cell, recoloured by a colour range, at the top left corner of a button. It
 * first works out the visible part of the square, then sets up the cell, and touches the back
 * surface only while the cell's resource is held.
 */
#include "Tarsen/ui/CColorSwatch.h"

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIManager.h"
#include "platform/Log.h"
#include "platform/Rect.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPalette.h"

namespace {

// In pixels at normal size; a double-size manager makes it 84.
constexpr LONG COLOR_SWATCH_SIDE = 42;

} // namespace

void CColorSwatch::Draw(CUIControlButton& control, CVidCell& cell, CVidPalette& palette, WORD nFrame, LONG nValue,
                        const RECT& rClip)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    CVidBitmap* pRanges = CGameAnimationType::GetColorRangeBitmap();
    // The upper bound keeps the cast to BYTE below from wrapping a value into another range.
    if (pMode == nullptr || pRanges == nullptr || nValue < 0 || nValue > 255)
        return;
    RECT rControl;
    control.GetScreenRect(rControl);
    const LONG nSide = COLOR_SWATCH_SIDE * (control.GetManager() != nullptr && control.GetManager()->m_bDoubleSize ? 2 : 1);
    const RECT rSquare{rControl.left, rControl.top, rControl.left + nSide, rControl.top + nSide};
    RECT rDraw;
    if (!IntersectRect(&rDraw, &rSquare, &rClip))
        return;
    palette.SetRange(0, (BYTE)nValue, *pRanges);
    cell.SetPalette(palette);
    cell.SequenceSet(0);
    cell.FrameSet((SHORT)nFrame);
    BOOL bDrawn = FALSE;
    // Demand and Release pair up, as do lock and unlock, and each closing call runs only if its
    // opening one succeeded.
    if (cell.m_cResCell.Demand() != nullptr) {
        if (pMode->LockBackSurface(rDraw)) {
            // Positions inside the lock count from its corner.
            const RECT rLockClip{0, 0, rDraw.right - rDraw.left, rDraw.bottom - rDraw.top};
            cell.RealizePalette(CVIDPALETTE_KEEP_KEY);
            // With the control at 100 and the clip starting at 110 the x position is -10, so the
            // hidden columns fall outside the lock.
            bDrawn = pMode->RenderCell(&cell, rControl.left - rDraw.left, rControl.top - rDraw.top, rLockClip, TRUE, 0);
            pMode->UnlockBackSurface();
        }
        cell.m_cResCell.Release();
    }
    // Covers a failed demand, lock or render; the early returns above log nothing.
    if (!bDrawn)
        LogPrintf("Inventory screen: the colour swatch of control %u cannot be drawn\n", control.m_nID);
}
