// CUIControlButtonMultiPlayerOptions.h — the permissions pop-up's Options (62): opens the options pop-up over it.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMultiPlayerOptions : public CUIControlButton {
public:
    CUIControlButtonMultiPlayerOptions(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
