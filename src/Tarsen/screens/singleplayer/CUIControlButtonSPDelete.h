// CUIControlButtonSPDelete.h — the slot pop-up's delete button: the chosen slot's character leaves the party and the game.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSPDelete : public CUIControlButton {
public:
    CUIControlButtonSPDelete(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
