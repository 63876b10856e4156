#include "Tarsen/ui/CUIControlButtonScreenSwitchMap.h"

#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonScreenSwitchMap);

CUIControlButtonScreenSwitchMap::CUIControlButtonScreenSwitchMap(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonScreenSwitch(pPanel, pControlInfo)
{
    SetSideBarToolTip(16310, 4);
}
