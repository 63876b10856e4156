/*
 * Labels the button with string 13703 when it is built and leaves the purchase to the store
 * screen, keeping no state of its own.
 */
#include "Tarsen/ui/CUIControlButtonStoreBuySpell.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenStore.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonStoreBuySpell);

namespace {

// Looks the store up at click time, so the button can be built before the store screen exists; a
// click without one asserts.
CScreenStore* CUIControlButtonStoreBuySpellScreen()
{
    CScreenStore* pStore = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenStore : nullptr;
    SN_ASSERT(pStore != nullptr, "pStore != NULL");
    return pStore;
}

} // namespace

CUIControlButtonStoreBuySpell::CUIControlButtonStoreBuySpell(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(13703));
}

void CUIControlButtonStoreBuySpell::OnLButtonClick(LONG x, LONG y)
{
    CUIControlButtonStoreBuySpellScreen()->OnBuySpells();
}
