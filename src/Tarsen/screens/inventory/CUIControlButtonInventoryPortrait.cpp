/*
 * With nothing on the cursor a click goes on to the base portrait; with an item held it becomes a
 * give, wrapped in PrepareMove and FinishMove under the manager's lock. m_bGaveItem carries the
 * kind of the last click over to the double click.
 */
#include "Tarsen/screens/inventory/CUIControlButtonInventoryPortrait.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/ui/CUIManager.h"
#include "platform/CCriticalSectionGuard.h"

void CUIControlButtonInventoryPortrait::OnLButtonClick(LONG x, LONG y)
{
    CScreenInventory* pScreen = ScreenOf<CScreenInventory>();
    if (pScreen == nullptr || pScreen->m_pHeldItem == nullptr) {
        m_bGaveItem = FALSE;
        CUIControlButtonScreenPortrait::OnLButtonClick(x, y);
        return;
    }
    CCriticalSectionGuard guard(GetManager()->m_csLock);
    pScreen->PrepareMove();
    pScreen->GiveToCharacter(GetSlot(), TRUE);
    pScreen->FinishMove();
    // Set even when GiveToCharacter refused.
    m_bGaveItem = TRUE;
}

void CUIControlButtonInventoryPortrait::OnLButtonDoubleClick(LONG x, LONG y)
{
    // The second click of a give is another try: the first may have been refused.
    if (m_bGaveItem)
        OnLButtonClick(x, y);
}
