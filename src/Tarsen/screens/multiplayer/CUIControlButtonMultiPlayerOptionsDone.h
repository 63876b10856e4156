// CUIControlButtonMultiPlayerOptionsDone.h — Done of the options pop-up (8).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

// Adds a click handler to the base button; the constructor merely forwards its arguments, keeping
// no option values here.
class CUIControlButtonMultiPlayerOptionsDone : public CUIControlButton {
public:
    CUIControlButtonMultiPlayerOptionsDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
