// CUIControlButtonStoreBuy.h — the Buy button of the buy and sell panel (text 13703).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonStoreBuy : public CUIControlButton {
public:
    CUIControlButtonStoreBuy(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
