// CUIControlButtonCharGenGender.h — a gender choice of creation pop-up 1: controls 2 and 3, and 7 and 8, which stand for them.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonCharGenGender : public CUIControlButtonToggle {
public:
    CUIControlButtonCharGenGender(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
