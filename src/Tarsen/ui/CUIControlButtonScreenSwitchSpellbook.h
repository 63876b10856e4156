// CUIControlButtonScreenSwitchSpellbook.h — the side bar's spellbook button (screen code 4).
#pragma once
#include "Tarsen/ui/CUIControlButtonScreenSwitch.h"

class CUIControlButtonScreenSwitchSpellbook : public CUIControlButtonScreenSwitch {
public:
    CUIControlButtonScreenSwitchSpellbook(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
};
