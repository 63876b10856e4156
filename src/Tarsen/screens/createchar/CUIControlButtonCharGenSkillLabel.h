// CUIControlButtonCharGenSkillLabel.h — an invisible hot spot over a row's name in creation pop-up
// 6 (controls 93-103): a press shows the row's help.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenSkillLabel : public CUIControlButton {
public:
    CUIControlButtonCharGenSkillLabel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDown(LONG x, LONG y) override;
    // Shows the row's help; the press of the hot spot comes here.
    void OnPress();

protected:
    BOOL Draw(const RECT& rClip) override { return TRUE; }
};
