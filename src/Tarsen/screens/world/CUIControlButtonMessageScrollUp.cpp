/*
 * Fixes the direction of the shared line-scroll button to up.
 */
#include "Tarsen/screens/world/CUIControlButtonMessageScrollUp.h"


CUIControlButtonMessageScrollUp::CUIControlButtonMessageScrollUp(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonMessageScroll(pPanel, pControlInfo, FALSE)
{
}
