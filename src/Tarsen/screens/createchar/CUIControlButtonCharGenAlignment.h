// CUIControlButtonCharGenAlignment.h — an alignment choice of creation pop-up 3 (controls 2-10).
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonCharGenAlignment : public CUIControlButtonToggle {
public:
    CUIControlButtonCharGenAlignment(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
