// CUIControlButtonFeatRank.h — one rank pip of a feat row, in the creation and level-up feat
// pop-ups (five a row): drawn only, from the right as many as the feat's highest rank, filled
// as many as its rank ("GUIPFC" frame 0 filled, 1 empty). The cell is the control's own, made
// once with the panel: a redraw demands no resource. Each pop-up's own pip says which screen
// knows the row's feat.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonFeatRank : public CUIControlButton {
public:
    CUIControlButtonFeatRank(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDown(LONG, LONG) override { return FALSE; }

protected:
    BOOL Draw(const RECT& rClip) override;
    // 0 no pip, 1 filled, 2 empty; asked on the main thread at each draw.
    virtual int GetPip() = 0;
};
