// CUIControlButtonStoreIdentify.h — the Identify button of the identify panel (text 14133).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonStoreIdentify : public CUIControlButton {
public:
    CUIControlButtonStoreIdentify(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
