#include "Tarsen/ui/CUIControlButtonScreenSwitchSpellbook.h"

#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonScreenSwitchSpellbook);

CUIControlButtonScreenSwitchSpellbook::CUIControlButtonScreenSwitchSpellbook(CUIPanel* pPanel,
                                                                             const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonScreenSwitch(pPanel, pControlInfo)
{
    SetSideBarToolTip(16309, 5);
}
