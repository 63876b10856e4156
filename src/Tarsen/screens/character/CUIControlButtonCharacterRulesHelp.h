// CUIControlButtonCharacterRulesHelp.h — the main panel's rules-help button (control 1): opens the rules help.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterRulesHelp : public CUIControlButton {
public:
    CUIControlButtonCharacterRulesHelp(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
