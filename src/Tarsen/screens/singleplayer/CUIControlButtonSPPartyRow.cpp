/*
 * Makes the clicked row the screen's chosen one; the row's control id is its row number.
 */
#include "Tarsen/screens/singleplayer/CUIControlButtonSPPartyRow.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonSPPartyRow::OnLButtonClick(LONG x, LONG y)
{
    CScreenSinglePlayer* pScreen = ScreenOf<CScreenSinglePlayer>();
    SN_ASSERT(pScreen != nullptr, "pSinglePlayer != NULL");
    // Held over both steps, so the choice and its redraw change together.
    CCriticalSectionGuard guard(pScreen->m_cUIManager.m_csLock);
    pScreen->m_nPartyRow = (int)m_nID;
    pScreen->UpdatePartyPopup();
}
