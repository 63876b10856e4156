/*
 * Registers a store button that takes its caption from the string table and passes a left click to
 * CScreenStore::OnOpenBagButton while holding the lock of the store's UI manager.
 */
#include "Tarsen/ui/CUIControlButtonStoreOpenBag.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenStore.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonStoreOpenBag);

namespace {

CScreenStore* CUIControlButtonStoreOpenBagScreen()
{
    // A missing application and a missing store screen both give null, so the one assertion covers
    // both; the click handler dereferences the result at once.
    CScreenStore* pStore = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenStore : nullptr;
    SN_ASSERT(pStore != nullptr, "pStore != NULL");
    return pStore;
}

} // namespace

CUIControlButtonStoreOpenBag::CUIControlButtonStoreOpenBag(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(24891));
}

void CUIControlButtonStoreOpenBag::OnLButtonClick(LONG x, LONG y)
{
    CScreenStore* pStore = CUIControlButtonStoreOpenBagScreen();
    CCriticalSectionGuard guard(pStore->GetUIManager()->m_csLock);
    pStore->OnOpenBagButton();
}
