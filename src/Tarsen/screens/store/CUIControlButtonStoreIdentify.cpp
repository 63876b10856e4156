/*
 * Captions the button and hands a left click to the store screen, which carries out the
 * identifying.
 */
#include "Tarsen/screens/store/CUIControlButtonStoreIdentify.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonStoreIdentify::CUIControlButtonStoreIdentify(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(14133));
}

void CUIControlButtonStoreIdentify::OnLButtonClick(LONG x, LONG y)
{
    // The store works from its own selection; the button passes no item and keeps no state.
    OwnScreenOf<CScreenStore>("pStore != NULL")->OnIdentifyItems();
}
