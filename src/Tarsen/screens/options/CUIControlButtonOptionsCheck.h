// CUIControlButtonOptionsCheck.h — a check box of a sub-panel: a click flips it, then the option follows.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonOptionsCheck : public CUIControlButtonToggle {
public:
    CUIControlButtonOptionsCheck(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
