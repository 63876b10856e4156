#include "Tarsen/ui/CUIControlButtonScreenSwitchParty.h"

#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonScreenSwitchParty);

CUIControlButtonScreenSwitchParty::CUIControlButtonScreenSwitchParty(CUIPanel* pPanel,
                                                                     const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonScreenSwitch(pPanel, pControlInfo)
{
    SetSideBarToolTip(16312, 7);
}
