/*
 * Labels the button and lets a click call Customize on the record screen, which knows the member
 * being shown.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterCustomize.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterCustomize::CUIControlButtonCharacterCustomize(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(10645));
}

void CUIControlButtonCharacterCustomize::OnLButtonClick(LONG, LONG)
{
    CScreenCharacter* pCharacter = ScreenOf<CScreenCharacter>();
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    // A missing screen makes the click do nothing beyond the assert, so the pointer is never used
    // while null.
    if (pCharacter != nullptr)
        pCharacter->Customize();
}
