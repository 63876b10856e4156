// CUIControlButtonScreenSwitchParty.h — the side bar's party-screen button (screen code 13).
#pragma once
#include "Tarsen/ui/CUIControlButtonScreenSwitch.h"

class CUIControlButtonScreenSwitchParty : public CUIControlButtonScreenSwitch {
public:
    CUIControlButtonScreenSwitchParty(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
};
