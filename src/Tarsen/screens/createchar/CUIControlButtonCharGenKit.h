// CUIControlButtonCharGenKit.h — a school or domain choice of creation pop-up 12 (controls 2-9 and 13), named by the pop-up's update.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonCharGenKit : public CUIControlButtonToggle {
public:
    CUIControlButtonCharGenKit(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
