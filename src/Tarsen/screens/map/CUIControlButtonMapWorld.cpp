/*
 * Forwards a left click to the map screen's OnWorldMapButton, which does the switching; the button
 * adds only its tooltip, with the two further text slots left empty.
 */
#include "Tarsen/screens/map/CUIControlButtonMapWorld.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/map/CScreenMap.h"

namespace {

constexpr DWORD MAPWORLD_TOOLTIP = 15418;

} // namespace

CUIControlButtonMapWorld::CUIControlButtonMapWorld(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    SetToolTip(MAPWORLD_TOOLTIP, CUICONTROL_NO_STRREF, CUICONTROL_NO_STRREF);
}

void CUIControlButtonMapWorld::OnLButtonClick(LONG x, LONG y)
{
    if (CScreenMap* pScreen = ScreenOf<CScreenMap>())
        pScreen->OnWorldMapButton();
}
