// CUIControlButtonCharGenOrder.h — an order choice of creation pop-up 52 (controls 1-10), named by the pop-up's update.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonCharGenOrder : public CUIControlButtonToggle {
public:
    CUIControlButtonCharGenOrder(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
