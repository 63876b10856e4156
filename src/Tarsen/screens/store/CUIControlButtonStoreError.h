// CUIControlButtonStoreError.h — a button of the store's message pop-ups (controls 0-1); the pop-up gives its text.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonStoreError : public CUIControlButton {
public:
    CUIControlButtonStoreError(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
