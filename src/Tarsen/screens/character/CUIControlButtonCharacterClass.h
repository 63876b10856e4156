// CUIControlButtonCharacterClass.h — a class of the level-up's class step (pop-up 54, controls 2-12 for classes 1-11); the step's update shows the choice.
#pragma once
#include "Tarsen/ui/CUIControlButtonClassChoice.h"

class CUIControlButtonCharacterClass : public CUIControlButtonClassChoice {
public:
    CUIControlButtonCharacterClass(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
