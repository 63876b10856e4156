// CUIControlButtonCharGenSkillPlusMinus.h — a raise (even id) or lower (odd id) button of creation
// pop-up 6 (controls 14-35, two a row): each press and each repeat while held moves one rank.
#pragma once
#include "Tarsen/ui/CUIControlButtonAutoRepeat.h"

class CUIControlButtonCharGenSkillPlusMinus : public CUIControlButtonAutoRepeat {
public:
    CUIControlButtonCharGenSkillPlusMinus(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDown(LONG x, LONG y) override;
    BOOL OnLButtonDblClk(LONG x, LONG y) override;
    void OnAutoRepeat() override;
};
