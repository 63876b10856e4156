/*
 * Registers a pop-up button, captioned from the string table, whose left click goes straight to
 * CScreenStore::OnPopupDone; it neither reads nor checks the quantity itself.
 */
#include "Tarsen/ui/CUIControlButtonStoreQuantityDone.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenStore.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonStoreQuantityDone);

namespace {

// Looks the store up afresh for each click. The caller dereferences the result directly, so the
// assertion states its precondition.
CScreenStore* CUIControlButtonStoreQuantityDoneScreen()
{
    CScreenStore* pStore = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenStore : nullptr;
    SN_ASSERT(pStore != nullptr, "pStore != NULL");
    return pStore;
}

} // namespace

CUIControlButtonStoreQuantityDone::CUIControlButtonStoreQuantityDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(11973));
}

void CUIControlButtonStoreQuantityDone::OnLButtonClick(LONG x, LONG y)
{
    CUIControlButtonStoreQuantityDoneScreen()->OnPopupDone();
}
