// CUIControlButtonSaveError.h — a button of the save screen's message pop-ups: button id - 1.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSaveError : public CUIControlButton {
public:
    CUIControlButtonSaveError(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
