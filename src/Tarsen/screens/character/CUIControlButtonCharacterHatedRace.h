// CUIControlButtonCharacterHatedRace.h — a row of the level-up's hated-race list (pop-up 16, controls 22-32).
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonCharacterHatedRace : public CUIControlButtonToggle {
public:
    CUIControlButtonCharacterHatedRace(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
