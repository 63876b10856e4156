/*
 * Captions the button and leaves the closing of the bag to the store screen, then asks for its own
 * repaint.
 */
#include "Tarsen/screens/store/CUIControlButtonStoreCloseBag.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonStoreCloseBag::CUIControlButtonStoreCloseBag(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(24892));
}

void CUIControlButtonStoreCloseBag::OnLButtonClick(LONG x, LONG y)
{
    OwnScreenOf<CScreenStore>("pStore != NULL")->OnCloseBagButton();
    // Comes after the store call, so the repaint is requested once the close has been handled.
    Invalidate();
}
