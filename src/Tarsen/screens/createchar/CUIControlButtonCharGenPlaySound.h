// CUIControlButtonCharGenPlaySound.h — plays the next sample of the chosen sound set (panel 19 control 47).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenPlaySound : public CUIControlButton {
public:
    CUIControlButtonCharGenPlaySound(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
