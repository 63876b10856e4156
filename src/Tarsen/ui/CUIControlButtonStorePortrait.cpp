/*
 * Hands the control's ID to the active engine as a character choice, provided that engine is a
 * CScreenBase; otherwise the click does nothing.
 */
#include "Tarsen/ui/CUIControlButtonStorePortrait.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenBase.h"

void CUIControlButtonStorePortrait::OnLButtonClick(LONG x, LONG y)
{
    if (g_pTarsenSarnic == nullptr)
        return;
    if (auto* pScreen = dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine()))
        pScreen->SelectCharacter((LONG)m_nID);
}
