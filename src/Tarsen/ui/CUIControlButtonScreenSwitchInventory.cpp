#include "Tarsen/ui/CUIControlButtonScreenSwitchInventory.h"

#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonScreenSwitchInventory);

CUIControlButtonScreenSwitchInventory::CUIControlButtonScreenSwitchInventory(CUIPanel* pPanel,
                                                                             const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonScreenSwitch(pPanel, pControlInfo)
{
    SetSideBarToolTip(16307, 0);
}
