/*
 * Labels the button with string 24892 and passes its click to the store screen, which does the
 * actual closing.
 */
#include "Tarsen/ui/CUIControlButtonStoreCloseBag.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenStore.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonStoreCloseBag);

namespace {

// A missing application and a missing store screen both end in the same assertion, so callers use
// the result without a test.
CScreenStore* CUIControlButtonStoreCloseBagScreen()
{
    CScreenStore* pStore = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenStore : nullptr;
    SN_ASSERT(pStore != nullptr, "pStore != NULL");
    return pStore;
}

} // namespace

CUIControlButtonStoreCloseBag::CUIControlButtonStoreCloseBag(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(24892));
}

void CUIControlButtonStoreCloseBag::OnLButtonClick(LONG x, LONG y)
{
    CUIControlButtonStoreCloseBagScreen()->OnCloseBagButton();
    // Requests a redraw of this button after the store has handled the click.
    Invalidate();
}
