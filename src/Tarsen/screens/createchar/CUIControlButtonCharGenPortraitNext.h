// CUIControlButtonCharGenPortraitNext.h — the portrait pop-up's next default portrait (panel 11 control 3),
// wrapping from the last to the first of the gender's table.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenPortraitNext : public CUIControlButton {
public:
    CUIControlButtonCharGenPortraitNext(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
