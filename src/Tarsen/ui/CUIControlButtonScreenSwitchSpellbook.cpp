/*
 * Sets string 16309 and key-map entry 5 as the tooltip; the switch itself comes from the base
 * class.
 */
#include "Tarsen/ui/CUIControlButtonScreenSwitchSpellbook.h"


CUIControlButtonScreenSwitchSpellbook::CUIControlButtonScreenSwitchSpellbook(CUIPanel* pPanel,
                                                                             const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonScreenSwitch(pPanel, pControlInfo)
{
    SetSideBarToolTip(16309, 5);
}
