/*
 * Asks the record screen to step the portrait backwards on a click; the button keeps no position
 * itself.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterPortraitPrevious.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterPortraitPrevious::CUIControlButtonCharacterPortraitPrevious(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonCharacterPortraitPrevious::OnLButtonClick(LONG, LONG)
{
    // FALSE selects the backward direction; OnPortraitStep takes the direction as its only
    // argument.
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->OnPortraitStep(FALSE);
}
