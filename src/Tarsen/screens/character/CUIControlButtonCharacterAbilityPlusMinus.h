// CUIControlButtonCharacterAbilityPlusMinus.h — the raise and lower buttons of the level-up's ability step (pop-up 7, controls 16-27 in pairs).
#pragma once
#include "Tarsen/ui/CUIControlButtonAutoRepeat.h"

class CUIControlButtonCharacterAbilityPlusMinus : public CUIControlButtonAutoRepeat {
public:
    CUIControlButtonCharacterAbilityPlusMinus(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDown(LONG x, LONG y) override;
    void OnAutoRepeat() override;
};
