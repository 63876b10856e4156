/*
 * Asks the screen, under the manager's lock, to select the weapon set that the button's id stands
 * for. Ids outside the four buttons are ignored, as are clicks while the screen cannot handle
 * them.
 */
#include "Tarsen/screens/inventory/CUIControlButtonInventoryWeaponSet.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/ui/CUIManager.h"
#include "platform/CCriticalSectionGuard.h"

void CUIControlButtonInventoryWeaponSet::OnLButtonClick(LONG x, LONG y)
{
    CScreenInventory* pScreen = ScreenOf<CScreenInventory>();
    if (pScreen == nullptr || !pScreen->m_bCanHandle || m_nID < CSCREENINVENTORY_WEAPON_SET_BUTTON ||
        m_nID > CSCREENINVENTORY_WEAPON_SET_BUTTON + 3)
        return;
    CCriticalSectionGuard guard(GetManager()->m_csLock);
    // Button 111 asks for set 2.
    pScreen->SelectWeaponSet((BYTE)(m_nID - CSCREENINVENTORY_WEAPON_SET_BUTTON));
}
