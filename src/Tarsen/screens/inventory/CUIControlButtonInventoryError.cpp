/*
 * Passes the clicked control's own id to the inventory screen as the number of the chosen answer,
 * so one class can serve several pop-ups. It sets no label and takes no lock before the call.
 */
#include "Tarsen/screens/inventory/CUIControlButtonInventoryError.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/ui/CUIManager.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonInventoryError::CUIControlButtonInventoryError(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonInventoryError::OnLButtonClick(LONG x, LONG y)
{
    CScreenInventory* pScreen = ScreenOf<CScreenInventory>();
    SN_ASSERT(pScreen != nullptr, "pInventory != NULL");
    pScreen->OnErrorButtonClick((int)m_nID);
}
