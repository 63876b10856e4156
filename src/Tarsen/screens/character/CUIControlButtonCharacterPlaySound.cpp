/*
 * Labels the button and asks the record screen for a sample on each click; which sample comes next
 * is not tracked here.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterPlaySound.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterPlaySound::CUIControlButtonCharacterPlaySound(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(17318));
}

void CUIControlButtonCharacterPlaySound::OnLButtonClick(LONG, LONG)
{
    CScreenCharacter* pCharacter = ScreenOf<CScreenCharacter>();
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    // Returns after the assert if there is no screen, since the call below needs a valid pointer.
    if (pCharacter == nullptr)
        return;
    pCharacter->PlaySoundSetSample();
}
