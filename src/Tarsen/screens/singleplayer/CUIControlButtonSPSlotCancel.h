// CUIControlButtonSPSlotCancel.h — the slot pop-up's cancel button.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

// Adds only the click to the plain button; which pop-up is open is the screen's to know.
class CUIControlButtonSPSlotCancel : public CUIControlButton {
public:
    CUIControlButtonSPSlotCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
