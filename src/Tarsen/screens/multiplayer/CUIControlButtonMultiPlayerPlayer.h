// CUIControlButtonMultiPlayerPlayer.h — the player cell of a character row (controls 12-17): a click opens the row's
// controller pop-up.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMultiPlayerPlayer : public CUIControlButton {
public:
    CUIControlButtonMultiPlayerPlayer(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
