// CUIControlButtonCharGenClass.h — a class choice of creation pop-up 2 (controls 2-12, classes 1-11).
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonCharGenClass : public CUIControlButtonToggle {
public:
    CUIControlButtonCharGenClass(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
    // Controls 2-12 of a class choice name classes 1-11, in their plain form (the level-up's
    // class buttons too).
    static void ShowClassName(CUIControlButton& button);
};
