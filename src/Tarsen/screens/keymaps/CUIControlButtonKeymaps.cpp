/*
 * Turns a click on a key map screen button into a call on that screen, made under the UI manager's
 * lock. The panel is checked before the id because ids repeat: id 1 is the first answer on the
 * question panel but the next-page button on the main panel.
 */
#include "Tarsen/screens/keymaps/CUIControlButtonKeymaps.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/keymaps/CScreenKeymaps.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonKeymaps::OnLButtonClick(LONG x, LONG y)
{
    CScreenKeymaps* pKeymaps = ScreenOf<CScreenKeymaps>();
    SN_ASSERT(pKeymaps != nullptr, "pKeymaps != NULL");
    if (pKeymaps == nullptr || m_pPanel == nullptr)
        return;
    CCriticalSectionGuard guard(pKeymaps->m_cUIManager.m_csLock);
    if (m_pPanel->m_nID == CSCREENKEYMAPS_QUESTION_PANEL) {
        // Answers count from 0 but button ids from 1, so button 2 gives answer 1.
        pKeymaps->OnPopupButtonClick((int)m_nID - 1);
        return;
    }
    // An open pop-up blocks the main panel's buttons.
    if (pKeymaps->GetTopPopup() != nullptr)
        return;
    switch (m_nID) {
    case CSCREENKEYMAPS_PREVIOUS:
    case CSCREENKEYMAPS_NEXT:
        // One page: any page other than the first comes back to it.
        pKeymaps->m_nPage = 0;
        pKeymaps->SelectRow(-1);
        pKeymaps->UpdateMainPanel();
        break;
    case CSCREENKEYMAPS_DEFAULT:
        pKeymaps->OnDefault();
        break;
    case CSCREENKEYMAPS_DONE:
        pKeymaps->OnDone();
        break;
    case CSCREENKEYMAPS_CANCEL:
        pKeymaps->OnCancel();
        break;
    default:
        break;
    }
}
