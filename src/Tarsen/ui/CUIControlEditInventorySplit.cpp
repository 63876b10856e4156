#include "Tarsen/ui/CUIControlEditInventorySplit.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenInventory.h"
#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlEditInventorySplit);

void CUIControlEditInventorySplit::KillFocus()
{
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pScreenInventory != nullptr)
        g_pTarsenSarnic->m_pScreenInventory->SetSplitText(GetText());
    CUIControlEdit::KillFocus();
}
