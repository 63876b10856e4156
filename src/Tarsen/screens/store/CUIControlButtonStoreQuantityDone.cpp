/*
 * Captions the button and hands a left click to the store screen as acceptance of its open pop-up.
 */
#include "Tarsen/screens/store/CUIControlButtonStoreQuantityDone.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonStoreQuantityDone::CUIControlButtonStoreQuantityDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(11973));
}

void CUIControlButtonStoreQuantityDone::OnLButtonClick(LONG x, LONG y)
{
    // The amount is not passed, because the store holds the one being edited.
    OwnScreenOf<CScreenStore>("pStore != NULL")->OnPopupDone();
}
