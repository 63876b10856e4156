// CUIControlButtonStoreSell.h — the Sell button of the buy and sell panel (text 13704).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonStoreSell : public CUIControlButton {
public:
    CUIControlButtonStoreSell(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
