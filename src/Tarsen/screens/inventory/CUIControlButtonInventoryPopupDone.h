// CUIControlButtonInventoryPopupDone.h — done of the split pop-up (panel 4, control 2): takes the amount onto the cursor.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonInventoryPopupDone : public CUIControlButton {
public:
    CUIControlButtonInventoryPopupDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
