// CUIControlButtonMultiPlayerCharacter.h — the character cell of a character row (controls 18-23): a click opens the row's
// character pop-up.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMultiPlayerCharacter : public CUIControlButton {
public:
    CUIControlButtonMultiPlayerCharacter(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
