/*
 * Labels the button once at construction and passes a click straight to the record screen, which
 * does all the work.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterBiography.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterBiography::CUIControlButtonCharacterBiography(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(18003));
}

void CUIControlButtonCharacterBiography::OnLButtonClick(LONG, LONG)
{
    CScreenCharacter* pCharacter = ScreenOf<CScreenCharacter>();
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    // The test backs up the assert, so a missing screen skips the call even where the assert lets
    // execution go on.
    if (pCharacter != nullptr)
        pCharacter->ShowBiography();
}
