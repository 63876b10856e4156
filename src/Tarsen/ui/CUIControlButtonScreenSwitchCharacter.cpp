/*
 * Sets string 16306 and key-map entry 1 as the tooltip, leaving the click to the base class.
 */
#include "Tarsen/ui/CUIControlButtonScreenSwitchCharacter.h"


CUIControlButtonScreenSwitchCharacter::CUIControlButtonScreenSwitchCharacter(CUIPanel* pPanel,
                                                                             const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonScreenSwitch(pPanel, pControlInfo)
{
    SetSideBarToolTip(16306, 1);
}
