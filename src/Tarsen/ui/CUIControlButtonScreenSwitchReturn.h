// CUIControlButtonScreenSwitchReturn.h — the lit side-bar button of the screen shown: it goes back to the
// world screen.
#pragma once
#include "Tarsen/ui/CUIControlButtonScreenSwitch.h"

class CUIControlButtonScreenSwitchReturn : public CUIControlButtonScreenSwitch {
public:
    CUIControlButtonScreenSwitchReturn(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
