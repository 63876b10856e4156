// CUIControlButtonStoreQuantityCancel.h — Cancel of the quantity pop-up (text 13727): the row's selection goes.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonStoreQuantityCancel : public CUIControlButton {
public:
    CUIControlButtonStoreQuantityCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
