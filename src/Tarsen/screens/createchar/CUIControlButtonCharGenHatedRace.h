// CUIControlButtonCharGenHatedRace.h — a row of creation pop-up 15's hated races (controls 22-32);
// the pop-up's update names and selects it.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonCharGenHatedRace : public CUIControlButtonToggle {
public:
    CUIControlButtonCharGenHatedRace(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
