/*
 * Turns a press on a skill row's name into a request for that row's help. It acts on the button
 * going down, not on a completed click.
 */
#include "Tarsen/screens/createchar/CUIControlButtonCharGenSkillLabel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharGenSkillLabel::CUIControlButtonCharGenSkillLabel(CUIPanel* pPanel,
                                                                     const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

BOOL CUIControlButtonCharGenSkillLabel::OnLButtonDown(LONG x, LONG y)
{
    // An inactive control, or one that does not take the left button, reports the press as not
    // handled.
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    OnPress();
    return TRUE;
}

void CUIControlButtonCharGenSkillLabel::OnPress()
{
    // Control 93 is row 0, so control 103 asks for the help of row 10.
    if (CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL"))
        pCreateChar->ShowSkillHelp((int)m_nID - 93);
}
