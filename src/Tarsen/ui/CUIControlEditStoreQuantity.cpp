/*
 * Hands the field's text to the store screen when focus leaves, before the base edit's own focus
 * handling runs.
 */
#include "Tarsen/ui/CUIControlEditStoreQuantity.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenStore.h"
#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlEditStoreQuantity);

void CUIControlEditStoreQuantity::KillFocus()
{
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pScreenStore != nullptr)
        g_pTarsenSarnic->m_pScreenStore->SetQuantityText(GetText());
    CUIControlEdit::KillFocus();
}
