// CUIControlButtonCharacterCustomize.h — the main panel's customise button (control 50): opens the customisation menu of the shown member.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterCustomize : public CUIControlButton {
public:
    CUIControlButtonCharacterCustomize(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
