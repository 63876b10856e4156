/*
 * Sets string 16307 and key-map entry 0 as the tooltip; the base class handles the click.
 */
#include "Tarsen/ui/CUIControlButtonScreenSwitchInventory.h"


CUIControlButtonScreenSwitchInventory::CUIControlButtonScreenSwitchInventory(CUIPanel* pPanel,
                                                                             const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonScreenSwitch(pPanel, pControlInfo)
{
    SetSideBarToolTip(16307, 0);
}
