// CUIControlSliderOptions.h — a slider of an option sub-panel: every move sets its option at once.
#pragma once
#include "Tarsen/screens/options/CUIControlSlider.h"

class CUIControlSliderOptions : public CUIControlSlider {
public:
    CUIControlSliderOptions(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlSlider(pPanel, pControlInfo) {}
    void OnThumbChange() override;
};
