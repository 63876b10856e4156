/*
 * Turns each repeat of a held scroll button into one vertical step of the world map's view, with
 * the control's own id choosing the direction.
 */
#include "Tarsen/screens/worldmap/CUIControlButtonWorldMapScroll.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonWorldMapScroll::CUIControlButtonWorldMapScroll(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonAutoRepeat(pPanel, pControlInfo)
{
}

void CUIControlButtonWorldMapScroll::OnAutoRepeat()
{
    CScreenWorldMap* pScreen = ScreenOf<CScreenWorldMap>();
    // A drag moves the same scroll position, so the buttons stay idle until it ends.
    if (pScreen == nullptr || pScreen->m_bDragging)
        return;
    LONG nStep = 0;
    if (m_nID == CSCREENWORLDMAP_SCROLL_UP)
        nStep = -CSCREENWORLDMAP_SCROLL_STEP;
    else if (m_nID == CSCREENWORLDMAP_SCROLL_DOWN)
        nStep = CSCREENWORLDMAP_SCROLL_STEP;
    else {
        SnReport(__LINE__, __FILE__, "FALSE");
        return;
    }
    // Relative to the current position, so repeats add up; x is passed on unchanged.
    pScreen->SetScrollPosition(POINT{pScreen->m_ptScroll.x, pScreen->m_ptScroll.y + nStep});
}
