/*
 * Passes a click to the record screen's ShowRaceDescription and sets no label of its own at
 * construction.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterRaceDescription.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterRaceDescription::CUIControlButtonCharacterRaceDescription(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonCharacterRaceDescription::OnLButtonClick(LONG, LONG)
{
    CScreenCharacter* pCharacter = ScreenOf<CScreenCharacter>();
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    // The race is left for the screen to look up, and a missing screen ends the click after the
    // assert.
    if (pCharacter != nullptr)
        pCharacter->ShowRaceDescription();
}
