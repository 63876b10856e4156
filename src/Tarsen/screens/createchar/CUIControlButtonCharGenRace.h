// CUIControlButtonCharGenRace.h — a race choice of creation pop-up 8 (controls 2-8).
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonCharGenRace : public CUIControlButtonToggle {
public:
    CUIControlButtonCharGenRace(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
