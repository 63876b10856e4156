// CUIControlButtonMultiPlayerDeleteCharacter.h — Delete of the character pop-up (3): deletes the slot's character.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMultiPlayerDeleteCharacter : public CUIControlButton {
public:
    CUIControlButtonMultiPlayerDeleteCharacter(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
