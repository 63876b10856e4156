#include "Tarsen/screens/world/CUIControlButtonMessageScrollDown.h"

#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonMessageScrollDown);

CUIControlButtonMessageScrollDown::CUIControlButtonMessageScrollDown(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonMessageScroll(pPanel, pControlInfo, TRUE)
{
}
