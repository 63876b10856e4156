/*
 * Forwards the value of the chosen script entry to the character screen, which holds the
 * selection. Without that screen the choice asserts and is dropped.
 */
#include "Tarsen/screens/character/CUIControlTextDisplayCharacterScripts.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "sarnic/core/SnUtil.h"

void CUIControlTextDisplayCharacterScripts::OnItemSelected(LONG nValue)
{
    CScreenCharacter* pCharacter = ScreenOf<CScreenCharacter>();
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    if (pCharacter == nullptr)
        return;
    pCharacter->SelectScript((int)nValue);
}
