// CUIControlEditMultiLineMapNote.h — the note pop-up's text: Return keeps the note, Esc closes the pop-up.
#pragma once
#include "Tarsen/ui/CUIControlEditMultiLine.h"

class CUIControlEditMultiLineMapNote : public CUIControlEditMultiLine {
public:
    CUIControlEditMultiLineMapNote(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnKeyDown(SHORT nKey) override;
};
