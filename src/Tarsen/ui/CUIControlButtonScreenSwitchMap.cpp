/*
 * Supplies tooltip string 16310 and key-map entry 4; the base switches screens.
 */
#include "Tarsen/ui/CUIControlButtonScreenSwitchMap.h"


CUIControlButtonScreenSwitchMap::CUIControlButtonScreenSwitchMap(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonScreenSwitch(pPanel, pControlInfo)
{
    SetSideBarToolTip(16310, 4);
}
