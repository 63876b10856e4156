/*
 * Registers a pop-up button that takes its caption from the string table and forwards a left click
 * to CScreenStore::OnPopupCancel, keeping no state of its own.
 */
#include "Tarsen/ui/CUIControlButtonStoreQuantityCancel.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenStore.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonStoreQuantityCancel);

namespace {

CScreenStore* CUIControlButtonStoreQuantityCancelScreen()
{
    CScreenStore* pStore = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenStore : nullptr;
    SN_ASSERT(pStore != nullptr, "pStore != NULL");
    return pStore;
}

} // namespace

CUIControlButtonStoreQuantityCancel::CUIControlButtonStoreQuantityCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(13727));
}

void CUIControlButtonStoreQuantityCancel::OnLButtonClick(LONG x, LONG y)
{
    // The screen is looked up on every click rather than stored, and is used without a null test,
    // so the store must exist by then.
    CUIControlButtonStoreQuantityCancelScreen()->OnPopupCancel();
}
