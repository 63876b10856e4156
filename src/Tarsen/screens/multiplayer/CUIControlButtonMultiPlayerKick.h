// CUIControlButtonMultiPlayerKick.h — the kick button of a permissions row (controls 0-5): asks whether to remove that
// player.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMultiPlayerKick : public CUIControlButton {
public:
    CUIControlButtonMultiPlayerKick(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
