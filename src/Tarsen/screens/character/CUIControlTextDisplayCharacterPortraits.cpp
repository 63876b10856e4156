/*
 * Serves two portrait lists with one class: the control's id decides whether the chosen value goes
 * to the large or the small portrait. Any other id asserts and selects nothing.
 */
#include "Tarsen/screens/character/CUIControlTextDisplayCharacterPortraits.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "sarnic/core/SnUtil.h"

void CUIControlTextDisplayCharacterPortraits::OnItemSelected(LONG nValue)
{
    CScreenCharacter* pCharacter = ScreenOf<CScreenCharacter>();
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    if (pCharacter == nullptr)
        return;
    if (m_nID == 2)
        pCharacter->SelectLargePortrait((int)nValue);
    else if (m_nID == 3)
        pCharacter->SelectSmallPortrait((int)nValue);
    else
        SN_ASSERT(FALSE, "FALSE");
}
