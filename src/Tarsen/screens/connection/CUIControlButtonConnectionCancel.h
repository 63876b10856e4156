// CUIControlButtonConnectionCancel.h — the cancel button of a pop-up (as Escape).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonConnectionCancel : public CUIControlButton {
public:
    CUIControlButtonConnectionCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
