// CUIControlButtonMultiPlayerPermissions.h — the main panel's Permissions (29): opens the permissions pop-up.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMultiPlayerPermissions : public CUIControlButton {
public:
    CUIControlButtonMultiPlayerPermissions(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
