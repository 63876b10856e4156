// CUIControlButtonJournalNotePopup.h — the note pop-up's buttons: Done (1) keeps the text,
// Cancel (2) closes, Delete (3) removes the entry and Revert (4) brings back its own text.
// The screen enables Delete and Revert by the entry's kind; a disabled button takes no click.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonJournalNotePopup : public CUIControlButton {
public:
    CUIControlButtonJournalNotePopup(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    BOOL OnLButtonDown(LONG x, LONG y) override;
    void OnLButtonUp(LONG x, LONG y) override;
    BOOL OnLButtonDblClk(LONG x, LONG y) override;
    void OnLButtonClick(LONG x, LONG y) override;
};
