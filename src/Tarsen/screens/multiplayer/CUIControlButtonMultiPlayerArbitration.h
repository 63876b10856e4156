// CUIControlButtonMultiPlayerArbitration.h — the main panel's call-back button (43): from a running game, brings every player
// back to this screen.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMultiPlayerArbitration : public CUIControlButton {
public:
    CUIControlButtonMultiPlayerArbitration(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
