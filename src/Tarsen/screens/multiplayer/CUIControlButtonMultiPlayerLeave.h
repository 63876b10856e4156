// CUIControlButtonMultiPlayerLeave.h — the main panel's Leave (30): asks whether to leave the session.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMultiPlayerLeave : public CUIControlButton {
public:
    CUIControlButtonMultiPlayerLeave(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    void OnLButtonClick(LONG x, LONG y) override;
};
