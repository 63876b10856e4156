// CUIControlButtonMoviesDone.h — leaves the movies screen for the options screen (text 11973).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMoviesDone : public CUIControlButton {
public:
    CUIControlButtonMoviesDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
