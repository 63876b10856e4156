// CUIControlButtonMultiPlayerModifyPlayerCancel.h — Cancel of the controller pop-up (6).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

// Plain button whose one override is the click; construction passes panel and control info
// straight to the base and adds no state.
class CUIControlButtonMultiPlayerModifyPlayerCancel : public CUIControlButton {
public:
    CUIControlButtonMultiPlayerModifyPlayerCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
