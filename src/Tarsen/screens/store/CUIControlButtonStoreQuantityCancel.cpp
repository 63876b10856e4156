/*
 * Captions the button and hands a left click to the store screen as a cancel of its open pop-up.
 */
#include "Tarsen/screens/store/CUIControlButtonStoreQuantityCancel.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonStoreQuantityCancel::CUIControlButtonStoreQuantityCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(13727));
}

void CUIControlButtonStoreQuantityCancel::OnLButtonClick(LONG x, LONG y)
{
    // The button does not touch the amount or the selection; undoing them is left to the store.
    OwnScreenOf<CScreenStore>("pStore != NULL")->OnPopupCancel();
}
