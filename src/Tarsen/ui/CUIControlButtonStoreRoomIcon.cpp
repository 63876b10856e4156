/*
 * Registers a toggle whose left click picks a room type on the store screen, the type being
 * derived from the control's ID.
 */
#include "Tarsen/ui/CUIControlButtonStoreRoomIcon.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenStore.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonStoreRoomIcon);

namespace {

CScreenStore* CUIControlButtonStoreRoomIconScreen()
{
    CScreenStore* pStore = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenStore : nullptr;
    SN_ASSERT(pStore != nullptr, "pStore != NULL");
    return pStore;
}

} // namespace

CUIControlButtonStoreRoomIcon::CUIControlButtonStoreRoomIcon(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButtonToggle(pPanel, pControlInfo)
{
    // Replaces the toggle's default selected frame of 2.
    m_nSelectedFrame = 0;
}

void CUIControlButtonStoreRoomIcon::OnLButtonClick(LONG x, LONG y)
{
    // Room types start one above the control IDs, so control 0 asks for type 1. The toggle's own
    // click is not called, so nothing flips here.
    CUIControlButtonStoreRoomIconScreen()->SetRoomType((LONG)m_nID + 1);
}
