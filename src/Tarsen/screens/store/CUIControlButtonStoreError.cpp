/*
 * Reports a click on a message pop-up's button to the store screen, which decides what it means.
 */
#include "Tarsen/screens/store/CUIControlButtonStoreError.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonStoreError::CUIControlButtonStoreError(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(11973));
}

void CUIControlButtonStoreError::OnLButtonClick(LONG x, LONG y)
{
    // The id goes through unshifted, so the store tells button 0 from button 1 by it.
    OwnScreenOf<CScreenStore>("pStore != NULL")->OnErrorButtonClick((int)m_nID);
}
