/*
 * Labels the button from the string table and turns a click into the screen's OnDone, called under
 * the lock of that screen's UI manager.
 */
#include "Tarsen/screens/worldmap/CUIControlButtonWorldMapDone.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonWorldMapDone::CUIControlButtonWorldMapDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(CSCREENWORLDMAP_STRREF_DONE));
}

void CUIControlButtonWorldMapDone::OnLButtonClick(LONG x, LONG y)
{
    CScreenWorldMap* pScreen = ScreenOf<CScreenWorldMap>();
    SN_ASSERT(pScreen != nullptr, "pWorldMap != NULL");
    if (pScreen == nullptr)
        return;
    // Held until the function returns, so the whole of OnDone runs under the lock.
    CCriticalSectionGuard guard(pScreen->m_cUIManager.m_csLock);
    pScreen->OnDone();
}
