/*
 * Sets string 16312 and key-map entry 7 as the tooltip, with the inherited click doing the switch.
 */
#include "Tarsen/ui/CUIControlButtonScreenSwitchParty.h"


CUIControlButtonScreenSwitchParty::CUIControlButtonScreenSwitchParty(CUIPanel* pPanel,
                                                                     const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonScreenSwitch(pPanel, pControlInfo)
{
    SetSideBarToolTip(16312, 7);
}
