/*
 * Forwards the value of the clicked list entry to the creation screen, which selects that
 * character file; without a creation screen the click does nothing.
 */
#include "Tarsen/screens/createchar/CUIControlTextDisplayCharGenImport.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/core/SnUtil.h"

void CUIControlTextDisplayCharGenImport::OnItemSelected(LONG nValue)
{
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    SN_ASSERT(pCreateChar != nullptr, "pCreateChar != NULL");
    if (pCreateChar == nullptr)
        return;
    pCreateChar->SelectImportCharacter((int)nValue);
}
