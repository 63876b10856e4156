// CUIControlButtonSPDone.h — the party screen's done button: the new game starts.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSPDone : public CUIControlButton {
public:
    CUIControlButtonSPDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
