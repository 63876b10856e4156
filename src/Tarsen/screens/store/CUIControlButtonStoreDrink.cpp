/*
 * Turns a click on a drink button into a purchase of the matching row, under the UI manager's
 * lock.
 */
#include "Tarsen/screens/store/CUIControlButtonStoreDrink.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonStoreDrink::CUIControlButtonStoreDrink(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonStoreDrink::OnLButtonClick(LONG x, LONG y)
{
    CScreenStore* pStore = OwnScreenOf<CScreenStore>("pStore != NULL");
    CCriticalSectionGuard guard(pStore->GetUIManager()->m_csLock);
    // Both ids become signed before the subtraction; with the first button at control 40, control
    // 42 buys row 2.
    pStore->OnBuyDrink((LONG)m_nID - (LONG)CSCREENSTORE_DRINK_BUTTON);
}
