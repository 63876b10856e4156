#include "Tarsen/ui/CUIControlButtonScreenSwitchCharacter.h"

#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonScreenSwitchCharacter);

CUIControlButtonScreenSwitchCharacter::CUIControlButtonScreenSwitchCharacter(CUIPanel* pPanel,
                                                                             const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonScreenSwitch(pPanel, pControlInfo)
{
    SetSideBarToolTip(16306, 1);
}
