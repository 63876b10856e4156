// CUIControlButtonMultiPlayerPermissionsDone.h — Done of the permissions pop-up (63).
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

// Keeps no state of its own: the constructor only forwards to the base, and the screen does the
// work of a click.
class CUIControlButtonMultiPlayerPermissionsDone : public CUIControlButton {
public:
    CUIControlButtonMultiPlayerPermissionsDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
