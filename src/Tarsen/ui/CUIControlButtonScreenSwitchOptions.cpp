/*
 * Opens the options through the application's OpenOptions instead of the base's switch by control
 * id, so this button's id plays no part in its click.
 */
#include "Tarsen/ui/CUIControlButtonScreenSwitchOptions.h"

#include "Tarsen/CTarsenSarnic.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonScreenSwitchOptions::CUIControlButtonScreenSwitchOptions(CUIPanel* pPanel,
                                                                         const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonScreenSwitch(pPanel, pControlInfo)
{
    SetSideBarToolTip(16311, 6);
}

void CUIControlButtonScreenSwitchOptions::OnLButtonClick(LONG x, LONG y)
{
    SN_ASSERT(g_pTarsenSarnic != NULL, "pOptions != NULL");
    g_pTarsenSarnic->OpenOptions(0);
}
