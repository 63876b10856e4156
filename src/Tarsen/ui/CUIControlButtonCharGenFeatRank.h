// CUIControlButtonCharGenFeatRank.h — one rank pip of a feat row of creation pop-up 55 (controls
// 36-90, five a row): drawn only, from the right as many as the feat's highest rank, filled as many
// as its rank ("GUIPFC" frame 0 filled, 1 empty). The cell is the control's own, made once with the
// panel: a redraw demands no resource.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenFeatRank : public CUIControlButton {
public:
    CUIControlButtonCharGenFeatRank(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDown(LONG, LONG) override { return FALSE; }

protected:
    BOOL Draw(const RECT& rClip) override;
};
