// CUIControlButtonMultiPlayerOptionsCancel.h — Cancel of the options pop-up (7).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

// Adds only a click handler to the base button and holds no data of its own, so nothing needs
// initialising here.
class CUIControlButtonMultiPlayerOptionsCancel : public CUIControlButton {
public:
    CUIControlButtonMultiPlayerOptionsCancel(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
