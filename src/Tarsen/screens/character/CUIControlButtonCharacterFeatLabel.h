// CUIControlButtonCharacterFeatLabel.h — an invisible hot spot over a feat row's name (pop-up 56, controls 93-101): a press shows the feat's description.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterFeatLabel : public CUIControlButton {
public:
    CUIControlButtonCharacterFeatLabel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDown(LONG x, LONG y) override;

protected:
    BOOL Draw(const RECT&) override { return TRUE; }
};
