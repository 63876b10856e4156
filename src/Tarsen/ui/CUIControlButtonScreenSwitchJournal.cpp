#include "Tarsen/ui/CUIControlButtonScreenSwitchJournal.h"

#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonScreenSwitchJournal);

CUIControlButtonScreenSwitchJournal::CUIControlButtonScreenSwitchJournal(CUIPanel* pPanel,
                                                                         const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonScreenSwitch(pPanel, pControlInfo)
{
    SetSideBarToolTip(16308, 3);
}
