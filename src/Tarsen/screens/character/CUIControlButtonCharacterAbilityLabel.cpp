/*
 * Turns a left press on the hot spot into a help request to the record screen, deriving the
 * ability's row from the control id.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterAbilityLabel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterAbilityLabel::CUIControlButtonCharacterAbilityLabel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

BOOL CUIControlButtonCharacterAbilityLabel::OnLButtonDown(LONG, LONG)
{
    // An inactive control, or one not set for the left button, declines the press before any help
    // appears.
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    // Ids start at 30, so control 33 asks for row 3.
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->ShowAbilityHelp((int)m_nID - 30);
    return TRUE;
}
