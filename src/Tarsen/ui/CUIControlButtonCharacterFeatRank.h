// CUIControlButtonCharacterFeatRank.h — one rank pip of a feat row of the level-up's feat step
// (pop-up 56, controls 36-80, five a row): drawn only, from the right as many as the feat's
// highest rank, filled as many as its rank ("GUIPFC" frame 0 filled, 1 empty).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterFeatRank : public CUIControlButton {
public:
    CUIControlButtonCharacterFeatRank(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDown(LONG, LONG) override { return FALSE; }

protected:
    BOOL Draw(const RECT& rClip) override;
};
