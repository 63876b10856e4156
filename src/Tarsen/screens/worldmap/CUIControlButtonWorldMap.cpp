/*
 * Hands presses, releases, moves and redraws of the map control to the world map screen, which is
 * looked up afresh on every call and may be absent. A press captures the mouse and the matching
 * release gives it back before the screen hears of it.
 */
#include "Tarsen/screens/worldmap/CUIControlButtonWorldMap.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "Tarsen/ui/CUIManager.h"
#include "platform/Rect.h"

CUIControlButtonWorldMap::CUIControlButtonWorldMap(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    m_bPressSound = FALSE;
}

void CUIControlButtonWorldMap::OnMouseMove(LONG x, LONG y)
{
    if (CScreenWorldMap* pScreen = ScreenOf<CScreenWorldMap>())
        pScreen->OnMapMouseMove(POINT{x, y});
}

BOOL CUIControlButtonWorldMap::OnLButtonDown(LONG x, LONG y)
{
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    // Taken before the screen is told, so a drag begun here keeps sending its moves and release to
    // this control.
    GetManager()->SetCapture(this, CUIManager::LEFT);
    if (CScreenWorldMap* pScreen = ScreenOf<CScreenWorldMap>())
        pScreen->OnMapLButtonDown(POINT{x, y});
    return TRUE;
}

void CUIControlButtonWorldMap::OnLButtonUp(LONG x, LONG y)
{
    if (!m_bActive)
        return;
    GetManager()->ReleaseCapture();
    if (CScreenWorldMap* pScreen = ScreenOf<CScreenWorldMap>())
        pScreen->OnMapLButtonUp(POINT{x, y});
}

BOOL CUIControlButtonWorldMap::Draw(const RECT& rClip)
{
    CScreenWorldMap* pScreen = ScreenOf<CScreenWorldMap>();
    if (pScreen == nullptr)
        return FALSE;
    RECT rControl;
    GetScreenRect(rControl);
    RECT rDirty = rClip;
    // Moves the clip by the control's origin: a clip starting at x 120 over a control at x 100
    // becomes 20.
    OffsetRect(&rDirty, -rControl.left, -rControl.top);
    return pScreen->RenderMap(rDirty);
}
