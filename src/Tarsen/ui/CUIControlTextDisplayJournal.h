// CUIControlTextDisplayJournal.h — the journal's entries: a text display whose lines take no
// clicks.
#pragma once
#include "Tarsen/ui/CUIControlTextDisplay.h"

class CUIControlTextDisplayJournal : public CUIControlTextDisplay {
public:
    CUIControlTextDisplayJournal(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlTextDisplay(pPanel, pControlInfo)
    {
    }
    void OnItemClick(LONG x, LONG y) override {}
};
