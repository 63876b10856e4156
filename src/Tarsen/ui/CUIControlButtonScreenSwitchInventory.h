// CUIControlButtonScreenSwitchInventory.h — the side bar's inventory button (screen code 5).
#pragma once
#include "Tarsen/ui/CUIControlButtonScreenSwitch.h"

class CUIControlButtonScreenSwitchInventory : public CUIControlButtonScreenSwitch {
public:
    CUIControlButtonScreenSwitchInventory(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
};
