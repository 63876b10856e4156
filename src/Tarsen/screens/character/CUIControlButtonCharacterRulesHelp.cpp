/*
 * Labels the button and has a click open the rules help through the record screen, with no state
 * kept between clicks.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterRulesHelp.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterRulesHelp::CUIControlButtonCharacterRulesHelp(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(11946));
}

void CUIControlButtonCharacterRulesHelp::OnLButtonClick(LONG, LONG)
{
    CScreenCharacter* pCharacter = ScreenOf<CScreenCharacter>();
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    // The null test keeps the call from running without a screen, whatever the assert does.
    if (pCharacter != nullptr)
        pCharacter->ShowRulesHelp();
}
