// CUIControlButtonCharacterAbilityLabel.h — an invisible hot spot over an ability's name in the level-up's ability step (pop-up 7, controls 30-35): a press shows the ability's help with its limits.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterAbilityLabel : public CUIControlButton {
public:
    CUIControlButtonCharacterAbilityLabel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDown(LONG x, LONG y) override;

protected:
    BOOL Draw(const RECT&) override { return TRUE; }
};
