/*
 * Takes a click on the main panel's button to the multiplayer screen, which opens the permissions
 * pop-up under the panel manager's lock; with no screen the click ends after the assertion.
 */
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerPermissions.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/ui/CUIManager.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

void CUIControlButtonMultiPlayerPermissions::OnLButtonClick(LONG x, LONG y)
{
    CScreenMultiPlayer* pScreen = ScreenOf<CScreenMultiPlayer>();
    SN_ASSERT(pScreen != nullptr, "pMultiPlayer != NULL");
    if (pScreen == nullptr)
        return;
    CCriticalSectionGuard guard(pScreen->m_cUIManager.m_csLock);
    pScreen->SummonPopup(CSCREENMULTIPLAYER_PERMISSIONS_PANEL);
}
