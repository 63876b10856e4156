// CUIControlButtonStartPopup.h — button 1 or 2 of a title-screen message pop-up: answers the
// pop-up with its index (id - 1).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonStartPopup : public CUIControlButton {
public:
    CUIControlButtonStartPopup(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo)
    {
    }
    void OnLButtonClick(LONG x, LONG y) override;
};
