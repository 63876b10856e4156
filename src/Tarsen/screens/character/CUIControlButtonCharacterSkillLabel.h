// CUIControlButtonCharacterSkillLabel.h — an invisible hot spot over a skill row's name (pop-up 55, controls 93-101): a press shows the skill's description.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterSkillLabel : public CUIControlButton {
public:
    CUIControlButtonCharacterSkillLabel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDown(LONG x, LONG y) override;

protected:
    BOOL Draw(const RECT&) override { return TRUE; }
};
