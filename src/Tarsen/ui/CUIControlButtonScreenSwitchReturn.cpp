/*
 * Switches to the fixed world code whatever the control's id is, unlike the base click, and does
 * nothing while there is no application object.
 */
#include "Tarsen/ui/CUIControlButtonScreenSwitchReturn.h"

#include "Tarsen/CTarsenSarnic.h"

CUIControlButtonScreenSwitchReturn::CUIControlButtonScreenSwitchReturn(CUIPanel* pPanel,
                                                                       const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonScreenSwitch(pPanel, pControlInfo)
{
    SetSideBarToolTip(16313, 2);
}

void CUIControlButtonScreenSwitchReturn::OnLButtonClick(LONG x, LONG y)
{
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->SwitchScreen(CUICONTROLBUTTONSCREENSWITCH_WORLD);
}
