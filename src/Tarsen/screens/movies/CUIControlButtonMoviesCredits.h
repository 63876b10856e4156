// CUIControlButtonMoviesCredits.h — plays the credits (text 15591).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

// The click needs no selected movie, unlike Play's, and the screen does the playing.
class CUIControlButtonMoviesCredits : public CUIControlButton {
public:
    CUIControlButtonMoviesCredits(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
