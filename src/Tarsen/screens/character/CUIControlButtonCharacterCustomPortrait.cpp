/*
 * Labels the button and passes a click to the record screen's ChooseCustomPortrait, keeping no
 * state of its own.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterCustomPortrait.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterCustomPortrait::CUIControlButtonCharacterCustomPortrait(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(17545));
}

void CUIControlButtonCharacterCustomPortrait::OnLButtonClick(LONG, LONG)
{
    CScreenCharacter* pCharacter = ScreenOf<CScreenCharacter>();
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    // Leaves early when the screen is missing, because the assert above only reports the condition
    // and the call below dereferences the pointer.
    if (pCharacter == nullptr)
        return;
    pCharacter->ChooseCustomPortrait();
}
