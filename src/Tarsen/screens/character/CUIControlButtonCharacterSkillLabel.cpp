/*
 * Turns a left press on an invisible spot over a skill's name into a help request to the character
 * screen. An inactive control or another button leaves the press unhandled.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterSkillLabel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterSkillLabel::CUIControlButtonCharacterSkillLabel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

BOOL CUIControlButtonCharacterSkillLabel::OnLButtonDown(LONG, LONG)
{
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    // Subtracting 93 gives the row in view: control 93 is row 0, control 101 is row 8.
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ShowSkillOrFeatHelp(55, (int)m_nID - 93);
    return TRUE;
}
