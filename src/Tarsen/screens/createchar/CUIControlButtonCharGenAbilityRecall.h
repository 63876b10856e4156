// CUIControlButtonCharGenAbilityRecall.h — the button of creation pop-up 4 that brings the kept scores and pool back.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenAbilityRecall : public CUIControlButton {
public:
    CUIControlButtonCharGenAbilityRecall(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
