// CUIControlButtonCharGenAbilityLabel.h — an invisible hot spot over an ability's name in creation pop-up 4 (controls 30-35): a press shows the ability's help with its limits.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenAbilityLabel : public CUIControlButton {
public:
    CUIControlButtonCharGenAbilityLabel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDown(LONG x, LONG y) override;

protected:
    BOOL Draw(const RECT& rClip) override { return TRUE; }
};
