/*
 * Hands each click on the button to the inventory screen, whose OnPopupDone does the work for
 * whichever pop-up it belongs to. The label is fetched in the constructor, and the class adds no
 * state of its own.
 */
#include "Tarsen/screens/inventory/CUIControlButtonInventoryDone.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/ui/CUIManager.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonInventoryDone::CUIControlButtonInventoryDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(11973));
}

void CUIControlButtonInventoryDone::OnLButtonClick(LONG x, LONG y)
{
    CScreenInventory* pScreen = ScreenOf<CScreenInventory>();
    SN_ASSERT(pScreen != nullptr, "pInventory != NULL");
    pScreen->OnPopupDone();
}
