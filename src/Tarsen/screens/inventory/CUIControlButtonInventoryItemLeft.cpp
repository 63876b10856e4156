/*
 * Takes the manager's lock and hands the click to the screen's OnItemInfoLeftButton, which picks
 * the action. The guard lives until the handler returns, so the whole action runs under the lock.
 * No label is set here.
 */
#include "Tarsen/screens/inventory/CUIControlButtonInventoryItemLeft.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/ui/CUIManager.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonInventoryItemLeft::CUIControlButtonInventoryItemLeft(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonInventoryItemLeft::OnLButtonClick(LONG x, LONG y)
{
    CScreenInventory* pScreen = ScreenOf<CScreenInventory>();
    SN_ASSERT(pScreen != nullptr, "pInventory != NULL");
    CCriticalSectionGuard guard(GetManager()->m_csLock);
    pScreen->OnItemInfoLeftButton();
}
