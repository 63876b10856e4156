// CUIControlButtonMultiPlayerCharacterCancel.h — Cancel of the character pop-up (4).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

// Button that handles only the click itself; which mouse buttons it takes is left to the base
// class's two-argument constructor.
class CUIControlButtonMultiPlayerCharacterCancel : public CUIControlButton {
public:
    CUIControlButtonMultiPlayerCharacterCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
