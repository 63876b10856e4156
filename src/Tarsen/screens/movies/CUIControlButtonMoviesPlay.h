// CUIControlButtonMoviesPlay.h — plays the selected movie again (text 17318); enabled while an item is selected.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMoviesPlay : public CUIControlButton {
public:
    CUIControlButtonMoviesPlay(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
