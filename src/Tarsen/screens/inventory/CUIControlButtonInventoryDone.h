// CUIControlButtonInventoryDone.h — done of the item information and ability pop-ups (panel 5 control 4, panel 6 control 7).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonInventoryDone : public CUIControlButton {
public:
    CUIControlButtonInventoryDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
