// CUIControlButtonCharacterRaceDescription.h — the main panel's race button (control 53): opens the description of the shown member's race.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterRaceDescription : public CUIControlButton {
public:
    CUIControlButtonCharacterRaceDescription(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
