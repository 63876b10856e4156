// CUIControlButtonCharGenAbilityReroll.h — the button of creation pop-up 4 that rolls all six scores again.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenAbilityReroll : public CUIControlButton {
public:
    CUIControlButtonCharGenAbilityReroll(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDblClk(LONG x, LONG y) override;
    void OnLButtonClick(LONG x, LONG y) override;
};
