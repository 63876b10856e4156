/*
 * Makes a room name a selector: the control id gives both its caption and the room kind a click
 * sets.
 */
#include "Tarsen/screens/store/CUIControlButtonStoreRoomType.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonStoreRoomType::CUIControlButtonStoreRoomType(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButtonToggle(pPanel, pControlInfo)
{
    m_nSelectedFrame = 0;
    // Control 4 takes text 14294 and control 7 text 14297, in the same order as the kinds 1 to 4
    // set below.
    SetText(FetchString(14294 + (m_nID - 4) % 4));
}

void CUIControlButtonStoreRoomType::OnLButtonClick(LONG x, LONG y)
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->SetRoomType((LONG)m_nID - 3);
}
