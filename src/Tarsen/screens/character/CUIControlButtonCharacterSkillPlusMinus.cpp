/*
 * Shows a skill's help when its plus or minus is pressed, then lets the auto-repeat base handle
 * the press. Each repeat passes the control id to the character screen, which changes the skill.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterSkillPlusMinus.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterSkillPlusMinus::CUIControlButtonCharacterSkillPlusMinus(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonAutoRepeat(pPanel, pControlInfo)
{
}

BOOL CUIControlButtonCharacterSkillPlusMinus::OnLButtonDown(LONG x, LONG y)
{
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    SN_ASSERT(m_nID >= 14 && m_nID <= 31, "FALSE");
    // Two ids share a row, so the division drops the odd one: 14 and 15 give row 0, 30 and 31 give
    // row 8.
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ShowSkillOrFeatHelp(55, (int)(m_nID - 14) / 2);
    return CUIControlButtonAutoRepeat::OnLButtonDown(x, y);
}

void CUIControlButtonCharacterSkillPlusMinus::OnAutoRepeat()
{
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->OnSkillPlusMinus(m_nID);
}
