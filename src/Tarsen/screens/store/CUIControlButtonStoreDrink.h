// CUIControlButtonStoreDrink.h — a drink of the tavern's list (controls 40-47): buys the drink of its row.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonStoreDrink : public CUIControlButton {
public:
    CUIControlButtonStoreDrink(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
