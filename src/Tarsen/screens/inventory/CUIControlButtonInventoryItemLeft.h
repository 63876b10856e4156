// CUIControlButtonInventoryItemLeft.h — the left action button of the item information pop-up (panel 5, control 8): identify, or the abilities.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonInventoryItemLeft : public CUIControlButton {
public:
    CUIControlButtonInventoryItemLeft(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
