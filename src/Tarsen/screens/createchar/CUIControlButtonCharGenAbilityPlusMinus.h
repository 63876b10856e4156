// CUIControlButtonCharGenAbilityPlusMinus.h — a raise (even id) or lower (odd id) button of creation pop-up 4 (controls 16-27): each press and each repeat while held moves one point between the ability and the pool.
#pragma once
#include "Tarsen/ui/CUIControlButtonAutoRepeat.h"

class CUIControlButtonCharGenAbilityPlusMinus : public CUIControlButtonAutoRepeat {
public:
    CUIControlButtonCharGenAbilityPlusMinus(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDown(LONG x, LONG y) override;
    BOOL OnLButtonDblClk(LONG x, LONG y) override;
    void OnAutoRepeat() override;
};
