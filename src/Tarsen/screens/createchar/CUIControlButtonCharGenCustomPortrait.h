// CUIControlButtonCharGenCustomPortrait.h — opens the custom portrait pop-up 18 over the portrait pop-up
// (panel 11 control 6).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenCustomPortrait : public CUIControlButton {
public:
    CUIControlButtonCharGenCustomPortrait(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
