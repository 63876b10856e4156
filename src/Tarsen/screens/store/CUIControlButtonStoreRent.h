// CUIControlButtonStoreRent.h — the Rent button of the rooms panel (text 14293).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonStoreRent : public CUIControlButton {
public:
    CUIControlButtonStoreRent(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
