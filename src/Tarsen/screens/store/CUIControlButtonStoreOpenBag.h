// CUIControlButtonStoreOpenBag.h — opens the bag the item description pop-up shows (text 24891).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonStoreOpenBag : public CUIControlButton {
public:
    CUIControlButtonStoreOpenBag(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
