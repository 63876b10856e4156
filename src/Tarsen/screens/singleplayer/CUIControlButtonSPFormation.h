// CUIControlButtonSPFormation.h — the party screen's button that takes a running game back to forming its party.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSPFormation : public CUIControlButton {
public:
    CUIControlButtonSPFormation(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
