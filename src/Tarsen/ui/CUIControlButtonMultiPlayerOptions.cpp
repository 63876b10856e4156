/*
 * Opens the options pop-up of the multiplayer screen on a left click.
 */
#include "Tarsen/ui/CUIControlButtonMultiPlayerOptions.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenMultiPlayer.h"
#include "Tarsen/ui/CUIManager.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonMultiPlayerOptions::OnLButtonClick(LONG x, LONG y)
{
    CScreenMultiPlayer* pScreen = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenMultiPlayer : nullptr;
    SN_ASSERT(pScreen != nullptr, "pMultiPlayer != NULL");
    if (pScreen == nullptr)
        return;
    // The interface lock is held until the function returns, so the pop-up is summoned whole
    // before another holder of the lock can run.
    CCriticalSectionGuard guard(pScreen->m_cUIManager.m_csLock);
    pScreen->SummonPopup(CSCREENMULTIPLAYER_OPTIONS_PANEL);
}
