// CUIControlButtonScreenSwitchCharacter.h — the side bar's character-record button (screen code 8).
#pragma once
#include "Tarsen/ui/CUIControlButtonScreenSwitch.h"

class CUIControlButtonScreenSwitchCharacter : public CUIControlButtonScreenSwitch {
public:
    CUIControlButtonScreenSwitchCharacter(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
};
