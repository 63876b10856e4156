/*
 * Registers a button, captioned from the string table, that passes a left click to
 * CScreenStore::OnSellItems without looking at what is selected.
 */
#include "Tarsen/ui/CUIControlButtonStoreSell.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenStore.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonStoreSell);

namespace {

CScreenStore* CUIControlButtonStoreSellScreen()
{
    // Null when either the application or its store screen is missing; the click handler relies on
    // neither being so.
    CScreenStore* pStore = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenStore : nullptr;
    SN_ASSERT(pStore != nullptr, "pStore != NULL");
    return pStore;
}

} // namespace

CUIControlButtonStoreSell::CUIControlButtonStoreSell(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(13704));
}

void CUIControlButtonStoreSell::OnLButtonClick(LONG x, LONG y)
{
    CUIControlButtonStoreSellScreen()->OnSellItems();
}
