// CUIControlButtonCharGenStep.h — a step button of the creation screen's main panel (controls 0-7): opens the step's first pop-up.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenStep : public CUIControlButton {
public:
    CUIControlButtonCharGenStep(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
