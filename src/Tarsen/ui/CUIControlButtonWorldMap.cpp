/*
 * Acts as the map's window onto CScreenWorldMap: mouse moves, presses and releases are forwarded,
 * and Draw has the screen render the map. The press takes the mouse capture and the release gives
 * it back, so the two must stay paired. If the screen is missing, input is dropped and nothing is
 * drawn.
 */
#include "Tarsen/ui/CUIControlButtonWorldMap.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenWorldMap.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "platform/Rect.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonWorldMap);

namespace {

CScreenWorldMap* WorldMapScreen()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenWorldMap : nullptr;
}

} // namespace

CUIControlButtonWorldMap::CUIControlButtonWorldMap(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    m_bPressSound = FALSE;
}

void CUIControlButtonWorldMap::OnMouseMove(LONG x, LONG y)
{
    if (CScreenWorldMap* pScreen = WorldMapScreen())
        pScreen->OnMapMouseMove(POINT{x, y});
}

BOOL CUIControlButtonWorldMap::OnLButtonDown(LONG x, LONG y)
{
    // FALSE leaves the press unhandled and takes no capture.
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    GetManager()->SetCapture(this, CUIManager::LEFT);
    if (CScreenWorldMap* pScreen = WorldMapScreen())
        pScreen->OnMapLButtonDown(POINT{x, y});
    return TRUE;
}

void CUIControlButtonWorldMap::OnLButtonUp(LONG x, LONG y)
{
    if (!m_bActive)
        return;
    GetManager()->ReleaseCapture();
    if (CScreenWorldMap* pScreen = WorldMapScreen())
        pScreen->OnMapLButtonUp(POINT{x, y});
}

BOOL CUIControlButtonWorldMap::Draw(const RECT& rClip)
{
    CScreenWorldMap* pScreen = WorldMapScreen();
    if (pScreen == nullptr)
        return FALSE;
    RECT rControl;
    GetScreenRect(rControl);
    RECT rDirty = rClip;
    // RenderMap gets the clip relative to the control: with the control at x 100, a clip starting
    // at 120 becomes 20.
    OffsetRect(&rDirty, -rControl.left, -rControl.top);
    return pScreen->RenderMap(rDirty);
}
