// CUIControlButtonMultiPlayerError.h — button 1 or 2 of a message pop-up: answers it with its index (id - 1).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMultiPlayerError : public CUIControlButton {
public:
    CUIControlButtonMultiPlayerError(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
