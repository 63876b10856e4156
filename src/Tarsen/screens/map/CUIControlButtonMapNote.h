// CUIControlButtonMapNote.h — a note's flag on the area map (panel 2, ids from 11): a cell of
// "FLAG1" in the note's colour, made at run time by the area's notes. The pointer over it shows
// the note's text in the screen's info label; a right click opens the note.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonMapNote : public CUIControlButton {
public:
    CUIControlButtonMapNote(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

    // A new flag on the panel at pt (panel-relative, before the picture's origin is added) of
    // the size given, showing the sequence (at most 7); null without memory. The panel owns it.
    static CUIControlButtonMapNote* Create(CUIPanel* pPanel, LONG nId, const POINT& pt, const SIZE& size, WORD nSequence,
                                           const CResRef& area);

    void OnMouseMove(LONG x, LONG y) override;
    BOOL Render(BOOL bForce) override;
    // Drawn while inactive only for the shown area and while notes are shown.
    BOOL GetInactiveRender() override;
    void OnRButtonClick(LONG x, LONG y) override;

    void SetSequence(WORD nSequence);
    WORD GetSequence() const { return m_cCell.m_nCurrentSequence; }
    // The note's text, -1 when the area has no note of this flag.
    DWORD GetNoteStrref();
    // Where the notes put it: the cell's top left in picture pixels.
    POINT GetCellPosition() const { return m_ptCell; }

    CResRef m_cResArea;
    BYTE m_bVisible = 0;
    BOOL m_bPlaced = FALSE;
    POINT m_ptCell{0, 0};
};
