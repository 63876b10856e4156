/*
 * Fires OnAutoRepeat once when a press is accepted and again from hover passes for as long as
 * m_nHeldTicks is not 0; release and focus loss put it back to 0, which ends the repeat.
 */
#include "Tarsen/ui/CUIControlButtonAutoRepeat.h"

CUIControlButtonAutoRepeat::CUIControlButtonAutoRepeat(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    SetHoverEveryTick();
}

BOOL CUIControlButtonAutoRepeat::OnLButtonDown(LONG x, LONG y)
{
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    if (!CUIControlButton::OnLButtonDown(x, y))
        return FALSE;
    // The count starts at 1, so 19 hover passes raise it to 20 and the 20th is the first to fire
    // again.
    m_nHeldTicks = 1;
    OnAutoRepeat();
    return TRUE;
}

BOOL CUIControlButtonAutoRepeat::OnLButtonDblClk(LONG x, LONG y)
{
    return OnLButtonDown(x, y);
}

void CUIControlButtonAutoRepeat::OnMouseHover(BYTE bOver)
{
    CUIControlButton::OnMouseHover(bOver);
    if (m_nHeldTicks == 0)
        return;
    // At 20 it stays: every later pass fires again.
    if (m_nHeldTicks == REPEAT_PASSES)
        OnAutoRepeat();
    else
        ++m_nHeldTicks;
}

void CUIControlButtonAutoRepeat::OnLButtonUp(LONG x, LONG y)
{
    m_nHeldTicks = 0;
    CUIControlButton::OnLButtonUp(x, y);
}

void CUIControlButtonAutoRepeat::KillFocus()
{
    CUIControlButton::KillFocus();
    m_nHeldTicks = 0;
}
