// CUIControlButtonInventoryCancel.h — cancel of the ability pop-up (panel 6, control 10).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonInventoryCancel : public CUIControlButton {
public:
    CUIControlButtonInventoryCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
