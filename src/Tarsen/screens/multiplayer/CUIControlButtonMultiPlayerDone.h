// CUIControlButtonMultiPlayerDone.h — Done of the main panel (28): starts the game when it may start.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMultiPlayerDone : public CUIControlButton {
public:
    CUIControlButtonMultiPlayerDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
