// CUIControlButtonMultiPlayerPermission.h — a permission cell of the permissions pop-up (13-42, 49-60): a click gives the
// cell's player the permission it lacks, or takes it away.
#pragma once
#include "Tarsen/screens/multiplayer/CUIControlButtonMultiPlayerToggle.h"

class CUIControlButtonMultiPlayerPermission : public CUIControlButtonMultiPlayerToggle {
public:
    CUIControlButtonMultiPlayerPermission(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
