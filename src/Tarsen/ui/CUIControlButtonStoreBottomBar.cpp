/*
 * Links the store's bottom buttons to its panels. The store screen decides both what a button
 * opens and which picture it has: a click asks it for the panel behind the button, and each draw
 * asks it for the cell sequence, so the button keeps no copy of either.
 */
#include "Tarsen/ui/CUIControlButtonStoreBottomBar.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenStore.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonStoreBottomBar);

namespace {

CScreenStore* CUIControlButtonStoreBottomBarScreen()
{
    CScreenStore* pStore = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenStore : nullptr;
    SN_ASSERT(pStore != nullptr, "pStore != NULL");
    return pStore;
}

} // namespace

CUIControlButtonStoreBottomBar::CUIControlButtonStoreBottomBar(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButtonToggle(pPanel, pControlInfo)
{
    m_nSelectedFrame = 0;
}

void CUIControlButtonStoreBottomBar::OnLButtonClick(LONG x, LONG y)
{
    CScreenStore* pStore = CUIControlButtonStoreBottomBarScreen();
    // The manager's lock is held across both the lookup and the panel change, until the function
    // returns.
    CCriticalSectionGuard guard(pStore->GetUIManager()->m_csLock);
    // Control ids start at 1 and the store's button indexes at 0, so id 1 asks for button 0. A
    // button without a panel ignores the click.
    const LONG nPanel = pStore->GetBottomButtonPanel((int)m_nID - 1);
    if (nPanel != CSCREENSTORE_NO_PANEL)
        pStore->SelectMainPanel(nPanel);
}

BOOL CUIControlButtonStoreBottomBar::Draw(const RECT& rClip)
{
    CScreenStore* pStore = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenStore : nullptr;
    // Drawing tolerates a missing store or an id outside the range by keeping the current
    // sequence, where a click asserts the store.
    if (pStore != nullptr && m_nID >= 1 && m_nID <= (DWORD)CSCREENSTORE_NUM_BOTTOMBUTTONS)
        m_cCell.SequenceSet(pStore->GetBottomButtonSequence((int)m_nID - 1));
    return CUIControlButtonToggle::Draw(rClip);
}
