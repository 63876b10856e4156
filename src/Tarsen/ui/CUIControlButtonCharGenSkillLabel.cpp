/*
 * Asks the creation screen for a skill's help at the moment of the left press; OnLButtonDown takes
 * the press itself and does not call the base handler.
 */
#include "Tarsen/ui/CUIControlButtonCharGenSkillLabel.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenCreateChar.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

namespace {

CScreenCreateChar* CharGenSkillLabelScreen()
{
    CScreenCreateChar* pCreateChar = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenCreateChar : nullptr;
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    return pCreateChar;
}

} // namespace

CUIControlButtonCharGenSkillLabel::CUIControlButtonCharGenSkillLabel(CUIPanel* pPanel,
                                                                     const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

BOOL CUIControlButtonCharGenSkillLabel::OnLButtonDown(LONG x, LONG y)
{
    // An inactive button, or one that does not take the left button, returns FALSE and leaves the
    // press unhandled.
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    OnPress();
    return TRUE;
}

void CUIControlButtonCharGenSkillLabel::OnPress()
{
    // The index counts from control 93: 93 gives 0 and 100 gives 7.
    if (CScreenCreateChar* pCreateChar = CharGenSkillLabelScreen())
        pCreateChar->ShowSkillHelp((int)m_nID - 93);
}

CREATEGAMECONTROL_REGISTER(CUIControlButtonCharGenSkillLabel);
