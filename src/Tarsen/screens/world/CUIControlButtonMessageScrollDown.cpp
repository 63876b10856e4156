/*
 * Fixes the direction of the shared line-scroll button to down.
 */
#include "Tarsen/screens/world/CUIControlButtonMessageScrollDown.h"


CUIControlButtonMessageScrollDown::CUIControlButtonMessageScrollDown(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonMessageScroll(pPanel, pControlInfo, TRUE)
{
}
