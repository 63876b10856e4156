// CUIControlButtonConnectionDone.h — the done button of a pop-up (as Enter).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonConnectionDone : public CUIControlButton {
public:
    CUIControlButtonConnectionDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
