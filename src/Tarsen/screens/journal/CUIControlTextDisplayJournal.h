// CUIControlTextDisplayJournal.h — the journal's entries: a text display whose lines take no
// left clicks; a right click on an entry's lines opens the note pop-up on that entry (each
// line's value is the entry's place in its chapter).
#pragma once
#include "Tarsen/ui/CUIControlTextDisplay.h"

class CUIControlTextDisplayJournal : public CUIControlTextDisplay {
public:
    CUIControlTextDisplayJournal(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlTextDisplay(pPanel, pControlInfo)
    {
    }
    void OnItemClick(LONG x, LONG y) override {}
    BOOL OnRButtonDown(LONG x, LONG y) override;
    void OnItemSelected(LONG nValue) override;
};
