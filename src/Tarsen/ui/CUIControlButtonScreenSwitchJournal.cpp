/*
 * Sets string 16308 and key-map entry 3 as the tooltip; clicking is inherited unchanged.
 */
#include "Tarsen/ui/CUIControlButtonScreenSwitchJournal.h"


CUIControlButtonScreenSwitchJournal::CUIControlButtonScreenSwitchJournal(CUIPanel* pPanel,
                                                                         const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonScreenSwitch(pPanel, pControlInfo)
{
    SetSideBarToolTip(16308, 3);
}
