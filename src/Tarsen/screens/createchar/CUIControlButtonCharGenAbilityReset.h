// CUIControlButtonCharGenAbilityReset.h — the button of creation pop-up 4 that puts the scores and the pool back to the point-buy start.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenAbilityReset : public CUIControlButton {
public:
    CUIControlButtonCharGenAbilityReset(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDblClk(LONG x, LONG y) override;
    void OnLButtonClick(LONG x, LONG y) override;
};
