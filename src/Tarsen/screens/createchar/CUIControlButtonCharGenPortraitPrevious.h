// CUIControlButtonCharGenPortraitPrevious.h — the portrait pop-up's previous default portrait (panel 11 control 2),
// wrapping from the first to the last of the gender's table.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenPortraitPrevious : public CUIControlButton {
public:
    CUIControlButtonCharGenPortraitPrevious(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
