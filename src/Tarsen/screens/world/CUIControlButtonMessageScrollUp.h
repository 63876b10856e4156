// CUIControlButtonMessageScrollUp.h — a line-scroll button of the world screen's message
// window (control 0 of panel 4, control 6 of panel 21): it moves control 3 of its panel one line
// towards the start at the press and, held, every tick from the 20th tick on, until the release.
#pragma once
#include "Tarsen/screens/world/CUIControlButtonMessageScroll.h"

class CUIControlButtonMessageScrollUp : public CUIControlButtonMessageScroll {
public:
    CUIControlButtonMessageScrollUp(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
};
