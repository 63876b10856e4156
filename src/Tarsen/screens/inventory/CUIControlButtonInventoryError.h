// CUIControlButtonInventoryError.h — a button of the inventory's message pop-ups (panels 7, 8, 9 and 50, controls 0-2); the pop-up gives its text and its rule.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonInventoryError : public CUIControlButton {
public:
    CUIControlButtonInventoryError(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
