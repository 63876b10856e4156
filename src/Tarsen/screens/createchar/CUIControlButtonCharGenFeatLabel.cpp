/*
 * Turns a press on a feat row's name into a request for that row's help. It acts on the button
 * going down, not on a completed click.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenFeatLabel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenFeatLabel::CUIControlButtonCharGenFeatLabel(CUIPanel* pPanel,
                                                                   const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

BOOL CUIControlButtonCharGenFeatLabel::OnLButtonDown(LONG x, LONG y)
{
    // An inactive control, or one that does not take the left button, reports the press as not
    // handled.
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    OnPress();
    return TRUE;
}

void CUIControlButtonCharGenFeatLabel::OnPress()
{
    // Control 93 is row 0, so control 95 asks for the help of row 2.
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->ShowFeatHelp((int)m_nID - 93);
}
