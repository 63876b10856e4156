/*
 * Shows the row's feat help on a left press, then leaves the press to the auto-repeat base, whose
 * OnAutoRepeat calls ask the record screen for the change.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterFeatPlusMinus.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterFeatPlusMinus::CUIControlButtonCharacterFeatPlusMinus(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonAutoRepeat(pPanel, pControlInfo)
{
}

BOOL CUIControlButtonCharacterFeatPlusMinus::OnLButtonDown(LONG x, LONG y)
{
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    // Eighteen ids make nine rows of two buttons.
    SN_ASSERT(m_nID >= 14 && m_nID <= 31, "FALSE");
    // Integer division joins each pair: 14 and 15 give row 0, 30 and 31 give row 8. The 56 names
    // the feat pop-up.
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ShowSkillOrFeatHelp(56, (int)(m_nID - 14) / 2);
    return CUIControlButtonAutoRepeat::OnLButtonDown(x, y);
}

void CUIControlButtonCharacterFeatPlusMinus::OnAutoRepeat()
{
    // The screen gets the raw id, whose parity separates plus from minus.
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->OnFeatPlusMinus(m_nID);
}
