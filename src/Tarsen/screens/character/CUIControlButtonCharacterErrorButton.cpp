/*
 * Reports which button was clicked to the record screen, which interprets the id as the answer; no
 * label is set here.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterErrorButton.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterErrorButton::CUIControlButtonCharacterErrorButton(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonCharacterErrorButton::OnLButtonClick(LONG x, LONG y)
{
    // The id is passed unchanged, so renumbering a control changes the answer the screen receives.
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->OnErrorButtonClick((int)m_nID);
}
