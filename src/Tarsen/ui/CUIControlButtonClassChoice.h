// CUIControlButtonClassChoice.h — a class of a class step's choice (controls 2-12 for classes
// 1-11: creation's pop-up 2 and the level-up's pop-up 54), named after its class in plain form.
// The screens' own classes say what a click does.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonClassChoice : public CUIControlButtonToggle {
public:
    CUIControlButtonClassChoice(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
};
