/*
 * Labels the button with string 11973 and ends the store visit by calling the store screen's Leave
 * with TRUE.
 */
#include "Tarsen/ui/CUIControlButtonStoreDone.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenStore.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonStoreDone);

namespace {

// Asserts that the store screen exists before handing it out, which is why the click handler can
// call through the result directly.
CScreenStore* CUIControlButtonStoreDoneScreen()
{
    CScreenStore* pStore = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenStore : nullptr;
    SN_ASSERT(pStore != nullptr, "pStore != NULL");
    return pStore;
}

} // namespace

CUIControlButtonStoreDone::CUIControlButtonStoreDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(11973));
}

void CUIControlButtonStoreDone::OnLButtonClick(LONG x, LONG y)
{
    CUIControlButtonStoreDoneScreen()->Leave(TRUE);
}
