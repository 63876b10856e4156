// CUIControlButtonInventoryPopupCancel.h — cancel of the split pop-up (panel 4, control 1).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonInventoryPopupCancel : public CUIControlButton {
public:
    CUIControlButtonInventoryPopupCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
