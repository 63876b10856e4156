// CUIControlButtonSPCreate.h — the slot pop-up's create button: a character is created for the chosen slot.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSPCreate : public CUIControlButton {
public:
    CUIControlButtonSPCreate(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
