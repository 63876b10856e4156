// CUIControlButtonCharacterFeatPlusMinus.h — a feat row's plus (even id) or minus (odd id) of the level-up's feat step (pop-up 56, controls 14-31).
#pragma once
#include "Tarsen/ui/CUIControlButtonAutoRepeat.h"

class CUIControlButtonCharacterFeatPlusMinus : public CUIControlButtonAutoRepeat {
public:
    CUIControlButtonCharacterFeatPlusMinus(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDown(LONG x, LONG y) override;
    void OnAutoRepeat() override;
};
