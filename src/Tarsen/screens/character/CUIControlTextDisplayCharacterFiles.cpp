/*
 * Passes the value of the chosen file entry to the character screen, which makes the selection.
 * Without that screen the choice asserts and is dropped.
 */
#include "Tarsen/screens/character/CUIControlTextDisplayCharacterFiles.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "sarnic/core/SnUtil.h"

void CUIControlTextDisplayCharacterFiles::OnItemSelected(LONG nValue)
{
    CScreenCharacter* pCharacter = ScreenOf<CScreenCharacter>();
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    if (pCharacter == nullptr)
        return;
    pCharacter->SelectExportCharacter((int)nValue);
}
