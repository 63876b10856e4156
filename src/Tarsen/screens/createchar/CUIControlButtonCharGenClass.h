// CUIControlButtonCharGenClass.h — a class choice of creation pop-up 2 (controls 2-12, classes 1-11).
#pragma once
#include "Tarsen/ui/CUIControlButtonClassChoice.h"

class CUIControlButtonCharGenClass : public CUIControlButtonClassChoice {
public:
    CUIControlButtonCharGenClass(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButtonClassChoice(pPanel, pControlInfo)
    {
    }
    void OnLButtonClick(LONG x, LONG y) override;
};
