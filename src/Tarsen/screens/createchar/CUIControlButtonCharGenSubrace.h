// CUIControlButtonCharGenSubrace.h — a subrace choice of creation pop-up 54 (controls 1-4), named by the pop-up's update.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonCharGenSubrace : public CUIControlButtonToggle {
public:
    CUIControlButtonCharGenSubrace(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
