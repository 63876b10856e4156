/*
 * Gives the typed text to the screen before the base class handles the loss of focus.
 */
#include "Tarsen/screens/inventory/CUIControlEditInventorySplit.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"

void CUIControlEditInventorySplit::KillFocus()
{
    if (CScreenInventory* pScreen = ScreenOf<CScreenInventory>())
        pScreen->SetSplitText(GetText());
    CUIControlEdit::KillFocus();
}
