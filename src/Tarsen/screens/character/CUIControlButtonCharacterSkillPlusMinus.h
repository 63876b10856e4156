// CUIControlButtonCharacterSkillPlusMinus.h — a skill row's plus (even id) or minus (odd id) of the level-up's skill step (pop-up 55, controls 14-31).
#pragma once
#include "Tarsen/ui/CUIControlButtonAutoRepeat.h"

class CUIControlButtonCharacterSkillPlusMinus : public CUIControlButtonAutoRepeat {
public:
    CUIControlButtonCharacterSkillPlusMinus(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDown(LONG x, LONG y) override;
    void OnAutoRepeat() override;
};
