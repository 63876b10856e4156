// CUIControlButtonMessageScrollDown.h — a line-scroll button of the world screen's message
// window (control 1 of panel 4, control 7 of panel 21): it moves control 3 of its panel one line
// towards the end at the press and, held, every tick from the 20th tick on, until the release.
#pragma once
#include "Tarsen/screens/world/CUIControlButtonMessageScroll.h"

class CUIControlButtonMessageScrollDown : public CUIControlButtonMessageScroll {
public:
    CUIControlButtonMessageScrollDown(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
};
