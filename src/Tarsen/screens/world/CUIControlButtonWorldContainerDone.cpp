/*
 * Closes the container panel on a click, provided it is still the world screen's bottom panel.
 */
#include "Tarsen/screens/world/CUIControlButtonWorldContainerDone.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "platform/CCriticalSectionGuard.h"

void CUIControlButtonWorldContainerDone::OnLButtonClick(LONG x, LONG y)
{
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld == nullptr || pWorld->GetBottomPanelId() != CSCREENWORLD_PANEL_CONTAINER)
        return;
    // Held until the method returns, so the whole close runs under the lock.
    CCriticalSectionGuard guard(pWorld->m_cUIManager.m_csLock);
    pWorld->CloseContainerPanel();
}
