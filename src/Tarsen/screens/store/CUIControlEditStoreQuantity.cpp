/*
 * Hands the typed text to the store screen, when there is one, before the base class handles
 * losing focus.
 */
#include "Tarsen/screens/store/CUIControlEditStoreQuantity.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"

void CUIControlEditStoreQuantity::KillFocus()
{
    if (CScreenStore* pScreen = ScreenOf<CScreenStore>())
        pScreen->SetQuantityText(GetText());
    CUIControlEdit::KillFocus();
}
