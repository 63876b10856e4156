// CUIControlEditMultiLineJournal.h — the journal's note text: on the main panel a new note,
// in the note pop-up the text of the entry it opened. Return keeps the text (a note of the
// main panel is added, the pop-up's text changes its entry); Esc in the pop-up closes it.
// Texts are held to what a journal note may hold.
#pragma once
#include "Tarsen/ui/CUIControlEditMultiLine.h"

class CUIControlEditMultiLineJournal : public CUIControlEditMultiLine {
public:
    CUIControlEditMultiLineJournal(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnKeyDown(SHORT nKey) override;
};
