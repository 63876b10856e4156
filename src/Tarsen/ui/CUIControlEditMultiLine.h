// CUIControlEditMultiLine.h — the text field of several lines: one string in which hard
// line breaks (byte 10, typed with Return) and soft line breaks (byte 13, put in and taken
// out by the wrapping alone) separate the lines. It scrolls by whole lines, keeps a
// selection (an anchor and an end), copies, cuts and pastes through the clipboard, takes the
// input method's finished text and follows the mouse while the left button selects. No line
// table is kept: lines are found by scanning for breaks, and only the top line, the visible
// lines and the line count are stored. It shares the single-line edit's record, font, caret
// cell and key table; the record's frame offsets are the text area's offset here.
// Threads as for the single-line edit: changes under the manager's render lock.
#pragma once
#include "Tarsen/ui/CUIControlEdit.h"

constexpr char CUICONTROLEDITMULTILINE_HARD_BREAK = '\n';
constexpr char CUICONTROLEDITMULTILINE_SOFT_BREAK = '\r';
// Selected text is drawn in this colour.
constexpr COLORREF CUICONTROLEDITMULTILINE_SELECTED = 0x3C3CC8;
// The wrap width is the text area's width less this.
constexpr LONG CUICONTROLEDITMULTILINE_WRAP_MARGIN = 10;
// Re-wrap kinds.
constexpr int CUICONTROLEDITMULTILINE_INSERTED = 1;
constexpr int CUICONTROLEDITMULTILINE_DELETED = 2;
constexpr int CUICONTROLEDITMULTILINE_ALL = 3;

class CUIControlEditMultiLine : public CUIControlEdit {
public:
    // Asserts "panel != NULL && controlInfo != NULL". The control shrinks by the text offsets.
    CUIControlEditMultiLine(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo, BOOL bRestoreOnCancel = FALSE);
    ~CUIControlEditMultiLine() override = default;

    void KillFocus() override;
    void SetFocus() override;
    void OnMouseMove(LONG x, LONG y) override;
    BOOL OnLButtonDown(LONG x, LONG y) override;
    void OnLButtonUp(LONG x, LONG y) override;
    BOOL OnRButtonDown(LONG x, LONG y) override;
    void OnKeyDown(SHORT nKey) override;

    virtual void SetColors(COLORREF rgbText, COLORREF rgbBackground);
    // The text without its soft breaks.
    CString GetText() override;
    // The caret goes to 0 and a text that differs is wrapped in full.
    void SetText(const CString& sText) override;
    // Empties the text, caret 0; top line, line count and selection stay.
    virtual void ClearText();
    // The line count after wrapping the whole text.
    LONG RewrapAll();
    // After an insertion or a deletion at the caret, or all; every kind wraps all in
    // double-byte mode. The line count.
    LONG Rewrap(int nKind);
    // The view rule: the top line follows the caret.
    void UpdateScroll() override;

    // The stored text with its soft breaks.
    const CString& GetStoredText() const { return m_sText; }
    LONG GetTopLine() const { return m_nTopLine; }
    LONG GetLineCount() const { return m_nLineCount; }
    LONG GetVisibleLines();
    LONG GetAnchor() const { return m_nAnchor; }
    LONG GetSelectionEnd() const { return m_nSelectionEnd; }
    // The wrap width: a line fits when it is narrower.
    LONG GetWrapWidth() const { return m_nWidth - CUICONTROLEDITMULTILINE_WRAP_MARGIN; }
    // Scrolling by the linked scroll bar; the caret stays where it is.
    void SetTopLine(LONG nTop);
    // The line of a byte index: the first line whose range up to and including its ending
    // break holds it.
    LONG LineOf(LONG nIndex) const;
    // The first byte of line n (the text's length past the last line).
    LONG LineStartByNumber(LONG nLine) const;

    COLORREF m_rgbText = CUICONTROLEDIT_FOREGROUND;
    COLORREF m_rgbBackground = CUICONTROLEDIT_BACKGROUND;
    // The most characters (soft breaks not counted) that typing and pasting leave in the text;
    // 0 for none. The panel file's maximum is not used: an owner whose text goes where a
    // length is bounded sets this. A longer insertion is cut to the room left.
    LONG m_nTextLimit = 0;

protected:
    BOOL Draw(const RECT& rClip) override;

    LONG m_nTopLine = 0;
    LONG m_nVisibleLines = 0;
    LONG m_nLineCount = 0;
    BYTE m_bRecomputeVisible = 1;
    BYTE m_bDragging = 0;
    LONG m_nAnchor = -1;
    LONG m_nSelectionEnd = -1;

private:
    // The bytes an insertion may add: -1 for no limit, else the room the limit leaves once a
    // selection it replaces is gone.
    int GetInsertRoom() const;

    // Measuring holds the font's cell for the outermost operation that measures.
    class CMeasure {
    public:
        explicit CMeasure(CUIControlEditMultiLine& edit);
        ~CMeasure();
        CMeasure(const CMeasure&) = delete;
        CMeasure& operator=(const CMeasure&) = delete;

    private:
        CUIControlEditMultiLine& m_edit;
    };
    // Width of a range of whole characters; 0 while the font is not held. Single bytes come
    // from a table measured the first time the font is held and kept (the record sets the
    // font once, in the constructor); pairs are measured each.
    LONG CharWidth(LONG nIndex, LONG nLength);
    int m_nMeasureDepth = 0;
    BOOL m_bFontHeld = FALSE;
    BOOL m_bByteWidthsKnown = FALSE;
    BOOL m_bByteWidthsDoubleByte = FALSE; // the mode the table was measured in
    LONG m_aByteWidths[256] = {};
    LONG Width(LONG nStart, LONG nEnd);
    // Narrower than the wrap width; measures only as far as it must.
    BOOL Fits(LONG nStart, LONG nEnd);
    static BOOL IsBreak(char ch) { return ch == CUICONTROLEDITMULTILINE_HARD_BREAK || ch == CUICONTROLEDITMULTILINE_SOFT_BREAK; }
    LONG LineStart(LONG nIndex) const; // just after the last break before nIndex
    LONG LineEnd(LONG nIndex) const;   // the first break at or after nIndex, or the end
    LONG CharLength(LONG nIndex) const { return IsPairAt(m_sText, nIndex) ? 2 : 1; }
    BOOL HasSelection() const { return m_nAnchor >= 0 && m_nSelectionEnd >= 0; }
    void ClearSelection() { m_nAnchor = m_nSelectionEnd = -1; }
    void InsertSoftBreak(LONG nIndex);
    void RemoveSoftBreaks();
    // The break point of the too-wide segment from nStart: where the soft break goes.
    LONG BreakPoint(LONG nStart, LONG nEnd);
    void RewrapInserted();
    void RewrapDeleted();
    void RecomputeVisible();
    // The caret for a pointer at (x, y) relative to the text area.
    LONG CaretAtPointer(LONG x, LONG y);
    // The index on line nLine whose prefix is the widest not wider than nPixels.
    LONG IndexAtColumn(LONG nLine, LONG nPixels);
    LONG CaretColumn();
    void Navigate(LONG nCaret, BOOL bShift);
    void InsertString(const CString& sText);
    void DeleteRange(LONG nStart, LONG nEnd);
    void DeleteSelection();
    void Copy();
    void Cut();
    void PasteText();
    void OnCompositionKeyMulti(SHORT nKey);
    void OnCtrlKey(SHORT nKey, BOOL bShift);
    void OnBackspace();
    void OnDelete();
    BOOL InTextArea(LONG x, LONG y) const;
    void CancelEditing();
};
