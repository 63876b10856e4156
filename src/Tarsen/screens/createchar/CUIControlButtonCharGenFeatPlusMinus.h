// CUIControlButtonCharGenFeatPlusMinus.h — a raise (even id) or lower (odd id) button of creation
// pop-up 55 (controls 14-35, two a row): each press and each repeat while held moves one rank.
#pragma once
#include "Tarsen/ui/CUIControlButtonAutoRepeat.h"

class CUIControlButtonCharGenFeatPlusMinus : public CUIControlButtonAutoRepeat {
public:
    CUIControlButtonCharGenFeatPlusMinus(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDown(LONG x, LONG y) override;
    BOOL OnLButtonDblClk(LONG x, LONG y) override;
    void OnAutoRepeat() override;
};
