/*
 * Serves several menu entries with one class: the control id picks the label at construction and
 * the record screen's action on a click.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterCustomizeChoice.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterCustomizeChoice::CUIControlButtonCharacterCustomizeChoice(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    // These ids must match those in OnLButtonClick. An id not listed keeps whatever text the base
    // gave it, without an assert.
    switch (m_nID) {
    case 0: SetText(FetchString(11961)); break;
    case 1: SetText(FetchString(10647)); break;
    case 3: SetText(FetchString(17111)); break;
    case 9: SetText(FetchString(18003)); break;
    default: break;
    }
}

void CUIControlButtonCharacterCustomizeChoice::OnLButtonClick(LONG, LONG)
{
    CScreenCharacter* pCharacter = ScreenOf<CScreenCharacter>();
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    if (pCharacter == nullptr)
        return;
    switch (m_nID) {
    case 0: pCharacter->ChoosePortrait(); break;
    case 1: pCharacter->ChooseSoundSet(); break;
    case 3: pCharacter->ChooseScript(); break;
    case 9: pCharacter->EditBiography(); break;
    // An unlisted id is accepted at construction but asserts here, so a new entry needs a case in
    // both switches.
    default: SN_ASSERT(FALSE, "FALSE"); break;
    }
}
