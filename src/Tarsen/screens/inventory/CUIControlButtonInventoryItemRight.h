// CUIControlButtonInventoryItemRight.h — the right action button of the item information pop-up (panel 5, control 9): drink, eat, use, write the scroll or open the bag.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonInventoryItemRight : public CUIControlButton {
public:
    CUIControlButtonInventoryItemRight(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
