// CUIControlButtonMultiPlayerModifyPlayer.h — a player button of the controller pop-up (0-5): that player controls the slot.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMultiPlayerModifyPlayer : public CUIControlButton {
public:
    CUIControlButtonMultiPlayerModifyPlayer(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
