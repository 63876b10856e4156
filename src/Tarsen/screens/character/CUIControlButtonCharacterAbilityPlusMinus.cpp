/*
 * Pairs two actions on one control: the press shows the ability's help, then the auto-repeat base
 * takes over, and its OnAutoRepeat calls send the change itself to the record screen.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterAbilityPlusMinus.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterAbilityPlusMinus::CUIControlButtonCharacterAbilityPlusMinus(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonAutoRepeat(pPanel, pControlInfo)
{
}

BOOL CUIControlButtonCharacterAbilityPlusMinus::OnLButtonDown(LONG x, LONG y)
{
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    // Both buttons of a pair map to one row by integer division: 22 and 23 both give 3.
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ShowAbilityHelp((int)(m_nID - 16) / 2);
    // The base must still get the press, as its result is what the caller sees.
    return CUIControlButtonAutoRepeat::OnLButtonDown(x, y);
}

void CUIControlButtonCharacterAbilityPlusMinus::OnAutoRepeat()
{
    // The raw id goes along, since the row alone would not tell raise from lower.
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->OnAbilityPlusMinus(m_nID);
}
