// CUIControlButtonCharGenPreview.h — the animated figure of the colour pop-up (panel 13
// control 1): the creation screen's preview animation in the creature's colours, stepping
// through its idle sequence as frames are drawn. It takes no click of its own.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenPreview : public CUIControlButton {
public:
    CUIControlButtonCharGenPreview(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override {}

protected:
    // Redrawn every frame: the figure moves.
    BOOL Draw(const RECT& rClip) override;
};
