/*
 * Makes a room picture a selector: a click sets the store's room kind from the control id.
 */
#include "Tarsen/screens/store/CUIControlButtonStoreRoomIcon.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonStoreRoomIcon::CUIControlButtonStoreRoomIcon(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButtonToggle(pPanel, pControlInfo)
{
    m_nSelectedFrame = 0;
}

void CUIControlButtonStoreRoomIcon::OnLButtonClick(LONG x, LONG y)
{
    // Ids start at 0 but kinds at 1, so picture 0 chooses kind 1 and picture 3 kind 4.
    OwnScreenOf<CScreenStore>("pStore != NULL")->SetRoomType((LONG)m_nID + 1);
}
