// CUIControlButtonMapError.h — a button of the area map's message pop-ups (panels 3, 4 and 50): its id is its number.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMapError : public CUIControlButton {
public:
    CUIControlButtonMapError(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
