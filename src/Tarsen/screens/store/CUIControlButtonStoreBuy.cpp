/*
 * Captions the button and hands a left click to the store screen, which does the buying.
 */
#include "Tarsen/screens/store/CUIControlButtonStoreBuy.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonStoreBuy::CUIControlButtonStoreBuy(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(13703));
}

void CUIControlButtonStoreBuy::OnLButtonClick(LONG x, LONG y)
{
    // The returned pointer is used at once without a null test, so a click needs a store screen.
    OwnScreenOf<CScreenStore>("pStore != NULL")->OnBuyItems();
}
