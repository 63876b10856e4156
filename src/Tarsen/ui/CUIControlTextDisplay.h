// CUIControlTextDisplay.h — the scrolling text area of a panel (message window, dialogue,
// journal, descriptions, selection lists): items of a label and a text with their colours and
// an optional value, wrapped once when added into lines kept one list entry per line. New
// lines can scroll in smoothly, a linked scroll bar follows and drives the view, and items with
// a value are highlighted and chosen with the mouse.
// Threads: the update thread adds, removes, scrolls and highlights; the main thread draws.
// Every change of the list, of the top line or of a line's colours is made under the list
// lock, which drawing holds; the count lock is taken after it, never the other way round.
#pragma once
#include <vector>

#include "Tarsen/ui/CUIControlBase.h"
#include "platform/CCriticalSection.h"
#include "platform/CPtrList.h"
#include "platform/CString.h"
#include "sarnic/video/CVidFont.h"

class CUIControlScrollBar;

constexpr DWORD CUICONTROLTEXTDISPLAY_RECORD_BYTES = 46;
constexpr WORD CUICONTROLTEXTDISPLAY_MAX_ITEMS = 256;
constexpr COLORREF CUICONTROLTEXTDISPLAY_HIGHLIGHT = 0xFFFFFF;
// A list of names to choose from: the chosen name and the one under the pointer.
constexpr COLORREF CUICONTROLTEXTDISPLAY_CHOICE_SELECTED = 0x0066FF;
constexpr COLORREF CUICONTROLTEXTDISPLAY_CHOICE_HOVER = 0x00B7FF;
// Pixels a smooth scroll moves per hover pass.
constexpr SHORT CUICONTROLTEXTDISPLAY_SCROLL_STEP = 3;

// One displayed line; all lines of an item share the position of its first line.
struct CUIDisplayLine {
    CString sLabel; // the item's label and separator on its first line, else empty
    CString sText;
    POSITION posBoss = nullptr;
    LONG nValue = -1; // -1: none
    COLORREF rgbLabelColor = 0;
    COLORREF rgbTextColor = 0;
    DWORD nLineCount = 0; // lines of the item, on its first line; 0 on the others
    WORD nIndent = 0;     // x of the text from the control's left edge
    WORD nLineIndex = 0;  // place of the line within its item
    POSITION GetBossPos() const { return posBoss; }
};

class CUIControlTextDisplay : public CUIControlBase {
public:
    // Asserts "pPanel != NULL && pControlInfo != NULL" and a text font: the factory checked
    // the record. Without bOwnList the display has no lines until it takes another's list.
    CUIControlTextDisplay(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo, BOOL bOwnList = TRUE);
    // Deletes the lines of an own list.
    ~CUIControlTextDisplay() override;

    // A text display record is 46 bytes and names its text font.
    static BOOL CheckRecord(const UI_CONTROL_INFO& info, CString& sReason);

    // Activation takes the text font's OpenGL entry, deactivation gives it back (once each).
    void SetActive(BYTE bActive) override;
    void OnMouseMove(LONG x, LONG y) override;
    BOOL OnLButtonDown(LONG x, LONG y) override;
    void OnLButtonUp(LONG x, LONG y) override;
    // The tooltip step, then one step of a smooth scroll.
    void OnMouseHover(BYTE bOver) override;
    // Never while there is no top line.
    BOOL NeedsRender() override;

    // Appends an item below the others (the oldest goes at 256) and returns its first line.
    // bTopAlign shows it at the top; otherwise a display at its last page scrolls the new lines
    // in. bTrim cuts blanks, tabs and newlines from both ends of the text. Asserts
    // "m_plstStrings != NULL".
    POSITION DisplayString(const CString& sLabel, const CString& sText, COLORREF rgbLabelColor, COLORREF rgbTextColor,
                           LONG nValue, BOOL bTopAlign, BOOL bTrim);
    // The item whose first line is at the position; asserts "FALSE" for none.
    void RemoveString(POSITION posBoss);
    // Every line; the scroll bar and a smooth scroll are left as they are.
    void RemoveAll();

    // Each asserts "FALSE" for none. A fixed text colour (the record's equals its background)
    // is the data's choice: a change is reported and nothing changes.
    void SetItemValue(POSITION posBoss, LONG nValue);
    void SetItemTextColor(POSITION posBoss, COLORREF rgbColor);
    // Replaces the items by a list of names to choose from, each item's value its index and
    // nSelected (-1 none) in the chosen colour, shown from the top; at most nLimit items.
    void ShowChoices(const std::vector<CString>& asNames, int nSelected, WORD nLimit);
    // The text colour of item nItem's lines; nothing for -1 or an item the display lacks.
    void SetChoiceColor(int nItem, COLORREF rgbColor);
    // Asserts "m_plstStrings->GetAt(posBossItem)->GetBossPos() == posBossItem".
    DWORD GetItemLineCount(POSITION posBoss);

    void SetTopString(POSITION pos);
    void ScrollToBottom();
    // n is unsigned: a page request (all bits set) and any n of at least the visible lines
    // move visible - 1 lines (at least one).
    void ScrollUp(DWORD nLines);
    void ScrollDown(DWORD nLines);
    void StartScrollUp();
    void StartScrollDown();
    void ScrollByThumb(LONG nThumbPosition, LONG nThumbTravel);
    // Places the linked bar's thumb, unless it is held.
    void UpdateScrollBar();
    // A rise paced from outside (the chapter text): the top line drawn nOffset pixels higher
    // (0 or negative), and the top moved one line on; FALSE when it is the last line.
    void SetScrollOffset(SHORT nOffset);
    BOOL StepTopDown();
    BOOL IsTopLast();

    // Takes the view of the display it replaces (and its list, without an own one).
    void CopyDisplayState(CUIControlTextDisplay* pOldDisplay);

    // Line and item indices from 0; an item index counts first lines. Null, empty or FALSE
    // (colour 0xFFFFFF) when there is no such line or item.
    POSITION GetItemPosAt(LONG nLine);
    void GetLineText(LONG nLine, CString& sText);
    BOOL GetItemText(LONG nItem, CString& sLabel, CString& sText);
    BOOL GetItemTextColor(LONG nItem, COLORREF& rgbColor);
    POSITION FindItemByIndex(LONG nItem);

    virtual void HighlightItem(POSITION posBoss);
    virtual void ClearHighlight();
    virtual void OnItemClick(LONG x, LONG y);
    // Subclasses act on the chosen item's value (-1 for an item without one).
    virtual void OnItemSelected(LONG nValue) {}

    LONG GetLineCount() const { return m_plstStrings != nullptr ? m_plstStrings->GetCount() : 0; }
    WORD GetTopLine() const { return m_nTopLine; }
    SHORT GetScrollOffset() const { return m_nScrollOffset; }
    WORD GetItemCount() const { return m_nItemCount; }
    POSITION GetHighlightedItem() const { return m_posHighlighted; }

    CPtrList* m_plstStrings = nullptr; // of CUIDisplayLine
    POSITION m_posTopString = nullptr;
    CVidFont m_cTextFont;
    CVidFont m_cLabelFont;
    WORD m_nLineHeight = 1; // a font without a line height counts as 1
    BYTE m_nLinesToScrollUp = 0, m_nLinesToScrollDown = 0;
    BYTE m_bKeepScrollingUp = 0, m_bKeepScrollingDown = 0;
    WORD m_nMaxItems = CUICONTROLTEXTDISPLAY_MAX_ITEMS;
    WORD m_nVisibleLines = 0;
    DWORD m_nScrollBarId = 0xFFFFFFFF;
    COLORREF m_rgbLabelColor = 0xFFFFFF, m_rgbBackgroundColor = 0, m_rgbTextColor = 0xFFFFFF;
    COLORREF m_rgbHighlightColor = CUICONTROLTEXTDISPLAY_HIGHLIGHT;
    COLORREF m_rgbSavedTextColor = 0, m_rgbSavedLabelColor = 0;
    CCriticalSection m_csList;
    BYTE m_bLabelColorFixed = 0, m_bTextColorFixed = 0;
    CString m_sLabelSeparator = "- ";
    WORD m_nIndentedLines = 0; // 0: every line of an item is indented by its label
    BYTE m_bOwnList = 0;
    BYTE m_bLabelIndent = 1; // 0: the text starts on the line below the label

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    // Inserts the item's lines after the last one; its first line, *pnLines its line count.
    POSITION InsertLines(const CString& sLabel, const CString& sText, COLORREF rgbLabelColor, COLORREF rgbTextColor,
                         LONG nValue, BOOL bTrim, LONG* pnLines);
    // The item under a y relative to the panel, as a line index (may be past the list).
    LONG LineAt(LONG y) const;
    // Moves the top to line nIndex (0 to lines - 1), stepping from where it is.
    void MoveTopTo(LONG nIndex);
    void RecountTopLine();
    void InvalidateArea();
    // One step of the smooth scroll; TRUE when the view changed.
    BOOL ScrollDownStep();
    BOOL ScrollUpStep();
    // Labels are drawn in the label font, or in the text font when the record names none.
    CVidFont& LabelFont() { return m_bHasLabelFont ? m_cLabelFont : m_cTextFont; }
    // Sets the font's colour for the next draw unless the font keeps its own.
    void ApplyColor(CVidFont& font, BOOL bFixed, COLORREF rgbColor);
    BOOL KeepsOwnColors(BOOL bFixed) const;
    CUIControlScrollBar* LinkedScrollBar() const;

    WORD m_nTopLine = 0;
    SHORT m_nScrollOffset = 0; // 0 or negative: the top line drawn higher by that much
    WORD m_nItemCount = 0;
    POSITION m_posHighlighted = nullptr;
    BOOL m_bHasLabelFont = FALSE;
    BOOL m_bStates2 = FALSE; // the label font is "STATES2", which draws from its glyphs always
    BOOL m_bFont3dLoaded = FALSE;
    // The text font stays demanded from the first line added until the lines go: each item
    // measures its glyphs, and a fresh demand would parse the font again for every item.
    BOOL m_bTextFontHeld = FALSE;
    void ReleaseTextFont();
};
