// CUIControlButtonMultiPlayerCreateCharacter.h — Create of the character pop-up (0): creates the slot's character.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMultiPlayerCreateCharacter : public CUIControlButton {
public:
    CUIControlButtonMultiPlayerCreateCharacter(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
