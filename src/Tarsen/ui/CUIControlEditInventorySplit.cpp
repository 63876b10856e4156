/*
 * An edit that, on losing the focus, hands its text to the inventory screen before the base
 * handles the loss.
 */
#include "Tarsen/ui/CUIControlEditInventorySplit.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenInventory.h"
#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlEditInventorySplit);

void CUIControlEditInventorySplit::KillFocus()
{
    if (CScreenInventory* pScreen = ScreenOf<CScreenInventory>())
        pScreen->SetSplitText(GetText());
    CUIControlEdit::KillFocus();
}
