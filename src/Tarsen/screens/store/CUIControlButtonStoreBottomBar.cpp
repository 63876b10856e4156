/*
 * Ties each bottom-bar button to one of the store's main panels. The control id picks a slot, and
 * the store screen says which icon that slot draws and which panel a click on it opens.
 */
#include "Tarsen/screens/store/CUIControlButtonStoreBottomBar.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonStoreBottomBar::CUIControlButtonStoreBottomBar(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButtonToggle(pPanel, pControlInfo)
{
    m_nSelectedFrame = 0;
}

void CUIControlButtonStoreBottomBar::OnLButtonClick(LONG x, LONG y)
{
    CScreenStore* pStore = OwnScreenOf<CScreenStore>("pStore != NULL");
    // Held until the method returns, so the lookup and the panel switch happen under one lock.
    CCriticalSectionGuard guard(pStore->GetUIManager()->m_csLock);
    const LONG nPanel = pStore->GetBottomButtonPanel((int)m_nID - 1);
    if (nPanel != CSCREENSTORE_NO_PANEL)
        pStore->SelectMainPanel(nPanel);
}

BOOL CUIControlButtonStoreBottomBar::Draw(const RECT& rClip)
{
    CScreenStore* pStore = ScreenOf<CScreenStore>();
    // Ids count from one, so control 1 reads slot 0; the range test keeps id 0 from asking for
    // slot -1.
    if (pStore != nullptr && m_nID >= 1 && m_nID <= (DWORD)CSCREENSTORE_NUM_BOTTOMBUTTONS)
        m_cCell.SequenceSet(pStore->GetBottomButtonSequence((int)m_nID - 1));
    return CUIControlButtonToggle::Draw(rClip);
}
