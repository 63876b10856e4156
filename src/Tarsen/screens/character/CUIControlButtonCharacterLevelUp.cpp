/*
 * Labels the button and starts the level-up through the record screen, which holds the steps that
 * follow.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterLevelUp.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterLevelUp::CUIControlButtonCharacterLevelUp(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(7175));
}

void CUIControlButtonCharacterLevelUp::OnLButtonClick(LONG, LONG)
{
    // No check is made here on whether the member may advance; the click goes straight to the
    // screen.
    if (CScreenCharacter* pCharacter = OwnScreenOf<CScreenCharacter>("pCharacter != NULL"))
        pCharacter->StartLevelUp();
}
