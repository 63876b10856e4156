// CUIControlButtonSPSummaryDone.h — the summary pop-up's done button.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

// Holds no state of its own: the constructor only feeds the base button, and the click is
// overridden.
class CUIControlButtonSPSummaryDone : public CUIControlButton {
public:
    CUIControlButtonSPSummaryDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
