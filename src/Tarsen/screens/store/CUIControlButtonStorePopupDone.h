// CUIControlButtonStorePopupDone.h — the Done button of the item and spell description pop-ups (text 11973).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonStorePopupDone : public CUIControlButton {
public:
    CUIControlButtonStorePopupDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
