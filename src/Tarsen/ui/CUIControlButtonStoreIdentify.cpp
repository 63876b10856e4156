/*
 * Labels the button with string 14133 and forwards its click to the store screen, which holds the
 * identify logic.
 */
#include "Tarsen/ui/CUIControlButtonStoreIdentify.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenStore.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonStoreIdentify);

namespace {

// Fetched for each click and not cached, so the button holds no pointer that could outlive the
// store screen.
CScreenStore* CUIControlButtonStoreIdentifyScreen()
{
    CScreenStore* pStore = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenStore : nullptr;
    SN_ASSERT(pStore != nullptr, "pStore != NULL");
    return pStore;
}

} // namespace

CUIControlButtonStoreIdentify::CUIControlButtonStoreIdentify(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(14133));
}

void CUIControlButtonStoreIdentify::OnLButtonClick(LONG x, LONG y)
{
    // Passes no arguments: which items are meant is up to the store screen.
    CUIControlButtonStoreIdentifyScreen()->OnIdentifyItems();
}
