// CUIControlButtonScreenSwitchOptions.h — the side bar's options button: the game options are read again
// before the options screen shows.
#pragma once
#include "Tarsen/ui/CUIControlButtonScreenSwitch.h"

class CUIControlButtonScreenSwitchOptions : public CUIControlButtonScreenSwitch {
public:
    CUIControlButtonScreenSwitchOptions(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
