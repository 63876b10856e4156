// CUIControlButtonCharacterBiography.h — the main panel's biography button (control 59): opens the shown member's biography.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterBiography : public CUIControlButton {
public:
    CUIControlButtonCharacterBiography(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
