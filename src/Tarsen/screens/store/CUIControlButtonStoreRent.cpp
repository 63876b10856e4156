/*
 * Captions the button and hands a left click to the store screen, which rents the room.
 */
#include "Tarsen/screens/store/CUIControlButtonStoreRent.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonStoreRent::CUIControlButtonStoreRent(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(14293));
}

void CUIControlButtonStoreRent::OnLButtonClick(LONG x, LONG y)
{
    // No room kind is passed; the store uses the one last set through SetRoomType.
    OwnScreenOf<CScreenStore>("pStore != NULL")->OnRentRoom();
}
