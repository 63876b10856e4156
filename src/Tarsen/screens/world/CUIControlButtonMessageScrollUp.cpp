#include "Tarsen/screens/world/CUIControlButtonMessageScrollUp.h"

#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonMessageScrollUp);

CUIControlButtonMessageScrollUp::CUIControlButtonMessageScrollUp(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonMessageScroll(pPanel, pControlInfo, FALSE)
{
}
