// CUIControlButtonMultiPlayerSummaryDone.h — Done of the character summary (1).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

// Stores no pointer to the screen: the constructor and the click each look it up for themselves.
class CUIControlButtonMultiPlayerSummaryDone : public CUIControlButton {
public:
    CUIControlButtonMultiPlayerSummaryDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
