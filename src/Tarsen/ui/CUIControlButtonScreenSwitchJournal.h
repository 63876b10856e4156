// CUIControlButtonScreenSwitchJournal.h — the side bar's journal button (screen code 6).
#pragma once
#include "Tarsen/ui/CUIControlButtonScreenSwitch.h"

class CUIControlButtonScreenSwitchJournal : public CUIControlButtonScreenSwitch {
public:
    CUIControlButtonScreenSwitchJournal(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
};
