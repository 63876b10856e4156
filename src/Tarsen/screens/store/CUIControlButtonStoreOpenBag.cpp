/*
 * Captions the button and asks the store screen to open the bag, holding the UI manager's lock
 * during the call.
 */
#include "Tarsen/screens/store/CUIControlButtonStoreOpenBag.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonStoreOpenBag::CUIControlButtonStoreOpenBag(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(24891));
}

void CUIControlButtonStoreOpenBag::OnLButtonClick(LONG x, LONG y)
{
    CScreenStore* pStore = OwnScreenOf<CScreenStore>("pStore != NULL");
    // Taken before the call and released when the method returns, after the store has finished.
    CCriticalSectionGuard guard(pStore->GetUIManager()->m_csLock);
    pStore->OnOpenBagButton();
}
