// CUIControlButtonOptionsRadio.h — a radio button of a group of three on a sub-panel: a click selects it.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonOptionsRadio : public CUIControlButtonToggle {
public:
    CUIControlButtonOptionsRadio(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
