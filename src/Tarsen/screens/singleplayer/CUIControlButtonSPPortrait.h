// CUIControlButtonSPPortrait.h — the portrait of a party slot (controls 6-11): a click opens the character's summary.
#pragma once
#include "Tarsen/ui/CUIControlButtonPortrait.h"

class CUIControlButtonSPPortrait : public CUIControlButtonPortrait {
public:
    CUIControlButtonSPPortrait(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButtonPortrait(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
