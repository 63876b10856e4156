// CUIControlButtonStoreCloseBag.h — closes the bag open beside the shop (text 24892), writing it back.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonStoreCloseBag : public CUIControlButton {
public:
    CUIControlButtonStoreCloseBag(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
