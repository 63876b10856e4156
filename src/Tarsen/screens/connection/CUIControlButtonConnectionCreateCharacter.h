// CUIControlButtonConnectionCreateCharacter.h — makes a character for a file only, from the create-session pop-up.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

// Creation mode 4: a character for a file only, for no party slot.
constexpr int CUICONTROLBUTTONCONNECTIONCREATECHARACTER_MODE = 4;

class CUIControlButtonConnectionCreateCharacter : public CUIControlButton {
public:
    CUIControlButtonConnectionCreateCharacter(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
