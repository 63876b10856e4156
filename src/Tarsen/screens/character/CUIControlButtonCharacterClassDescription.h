// CUIControlButtonCharacterClassDescription.h — the main panel's class button (control 52): opens the description of the shown member's class.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterClassDescription : public CUIControlButton {
public:
    CUIControlButtonCharacterClassDescription(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
