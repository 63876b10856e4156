// CUIControlButtonStoreQuantityDone.h — Done of the quantity pop-up (text 11973): the amount is taken.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonStoreQuantityDone : public CUIControlButton {
public:
    CUIControlButtonStoreQuantityDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
