/*
 * Passes clicks and drawing of an action bar button to the game's COrvButtonArray, using the slot
 * worked out from the control's id. Clicks do nothing without a game, and drawing then falls back
 * to the plain button. Each drawing pass first copies the slot's disabled state into the control,
 * then tries the bar's own face and ends with the icon.
 */
#include "Tarsen/screens/world/CUIControlButtonActionBar.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "platform/Rect.h"

namespace {

COrvButtonArray* ActionBar()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    return pGame != nullptr ? &pGame->m_cButtonArray : nullptr;
}

} // namespace

void CUIControlButtonActionBar::OnLButtonClick(LONG x, LONG y)
{
    if (COrvButtonArray* pBar = ActionBar())
        pBar->OnLButtonClick(GetSlot());
}

void CUIControlButtonActionBar::OnRButtonClick(LONG x, LONG y)
{
    if (COrvButtonArray* pBar = ActionBar())
        pBar->OnRButtonClick(GetSlot());
}

BOOL CUIControlButtonActionBar::Render(BOOL bForce)
{
    COrvButtonArray* pBar = ActionBar();
    if (pBar == nullptr)
        return CUIControlButton::Render(bForce);
    if (!IsShown() || (!bForce && !NeedsRender()))
        return FALSE;
    const LONG nSlot = GetSlot();
    // Guards the array access below; an id outside the bar's range is drawn as a plain button and
    // is never grey.
    const BOOL bSlot = nSlot >= 0 && nSlot < CORVBUTTONARRAY_NUM_BUTTONS;
    m_bGrey = bSlot && pBar->m_aButtons[nSlot].m_bDisabled;
    RECT rControl, rClip;
    GetScreenRect(rControl);
    const POINT pt{rControl.left, rControl.top};
    // Remembered before the count is lowered, so that the fallback gives back a count only if one
    // was taken.
    const BOOL bPending = NeedsRender();
    if (bPending)
        LowerRenderCount();
    if (!IntersectRect(&rClip, &rControl, &m_rClip))
        return TRUE;
    if (!bSlot || !pBar->RenderButton(pt, rClip, m_bPressed, (int)nSlot)) {
        // The bar draws no face here: the count goes back and the plain button draws the
        // background, over which the slot's own icon still goes (a quick weapon's, a spell's).
        if (bPending)
            SetRenderCount((WORD)(m_nRenderCount + 1));
        if (!CUIControlButton::Render(bForce))
            return FALSE;
    }
    pBar->RenderIcon(pt, rClip, m_bPressed, (int)nSlot);
    return TRUE;
}
