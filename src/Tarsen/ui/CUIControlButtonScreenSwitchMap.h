// CUIControlButtonScreenSwitchMap.h — the side bar's area-map button (screen code 7).
#pragma once
#include "Tarsen/ui/CUIControlButtonScreenSwitch.h"

class CUIControlButtonScreenSwitchMap : public CUIControlButtonScreenSwitch {
public:
    CUIControlButtonScreenSwitchMap(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
};
