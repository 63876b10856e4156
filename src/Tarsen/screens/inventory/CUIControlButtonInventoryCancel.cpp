/*
 * Takes its label from the string table and hands a click to the screen's OnPopupCancel, which
 * closes whichever pop-up is on top and takes the manager's lock itself.
 */
#include "Tarsen/screens/inventory/CUIControlButtonInventoryCancel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/ui/CUIManager.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonInventoryCancel::CUIControlButtonInventoryCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(13727));
}

void CUIControlButtonInventoryCancel::OnLButtonClick(LONG x, LONG y)
{
    CScreenInventory* pScreen = ScreenOf<CScreenInventory>();
    SN_ASSERT(pScreen != nullptr, "pInventory != NULL");
    pScreen->OnPopupCancel();
}
