/*
 * Changes a skill through the creation screen, with the first step at the press and more while the
 * button is held; the press also brings up the skill's help.
 */
#include "Tarsen/ui/CUIControlButtonCharGenSkillPlusMinus.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenCreateChar.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/core/SnUtil.h"

namespace {

CScreenCreateChar* CharGenSkillPlusMinusScreen()
{
    CScreenCreateChar* pCreateChar = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenCreateChar : nullptr;
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    return pCreateChar;
}

} // namespace

CUIControlButtonCharGenSkillPlusMinus::CUIControlButtonCharGenSkillPlusMinus(CUIPanel* pPanel,
                                                                             const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonAutoRepeat(pPanel, pControlInfo)
{
}

BOOL CUIControlButtonCharGenSkillPlusMinus::OnLButtonDown(LONG x, LONG y)
{
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    // The integer division pairs the controls: 18 and 19 both give skill index 2. Only the press
    // comes through here, so held repeats do not ask for the help again.
    if (CScreenCreateChar* pCreateChar = CharGenSkillPlusMinusScreen())
        pCreateChar->ShowSkillHelp((int)(m_nID - 14) / 2);
    return CUIControlButtonAutoRepeat::OnLButtonDown(x, y);
}

BOOL CUIControlButtonCharGenSkillPlusMinus::OnLButtonDblClk(LONG x, LONG y)
{
    // The second of two quick presses arrives as a double click; handled as a press, it steps the
    // skill too.
    return OnLButtonDown(x, y);
}

void CUIControlButtonCharGenSkillPlusMinus::OnAutoRepeat()
{
    // The screen gets the raw control number, not the halved index, so it can still tell the two
    // buttons of a pair apart.
    if (CScreenCreateChar* pCreateChar = CharGenSkillPlusMinusScreen())
        pCreateChar->OnSkillStep(m_nID);
}

CREATEGAMECONTROL_REGISTER(CUIControlButtonCharGenSkillPlusMinus);
