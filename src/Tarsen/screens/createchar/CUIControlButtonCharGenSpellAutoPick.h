// CUIControlButtonCharGenSpellAutoPick.h — creation pop-up 7's automatic choice (control 30): fills
// the spells still to learn.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenSpellAutoPick : public CUIControlButton {
public:
    CUIControlButtonCharGenSpellAutoPick(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
