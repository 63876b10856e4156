// Every change of the text goes through a re-wrap, so soft breaks, the line count, the caret
// and the view agree afterwards; ClearText alone leaves the count and the view. Editing at
// the caret re-wraps only from the caret's line on, until a line fits; double-byte mode,
// selections, Return, pastes and cuts re-wrap the whole text. A line always keeps at least
// one character (or pair), so no glyph is too wide to wrap.
#include "Tarsen/ui/CUIControlEditMultiLine.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Clipboard.h"
#include "platform/Rect.h"
#include "platform/System.h"
#include "platform/VirtualKeys.h"
#include "sarnic/app/CEngine.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPalette.h"

// Measuring needs the font's cell held. The depth counter lets measuring methods call each other:
// the outermost object demands the cell and releases it, inner ones only count. m_bFontHeld stays
// FALSE when Demand fails, and CharWidth then answers 0.
CUIControlEditMultiLine::CMeasure::CMeasure(CUIControlEditMultiLine& edit) : m_edit(edit)
{
    if (m_edit.m_nMeasureDepth++ == 0) {
        m_edit.m_bFontHeld = m_edit.m_font.m_cResCell.GetRes() != nullptr && m_edit.m_font.m_cResCell.Demand() != nullptr;
        // The line height comes from the font, so a pending count of visible lines is settled
        // here, before the opener reads m_nVisibleLines.
        if (m_edit.m_bRecomputeVisible)
            m_edit.RecomputeVisible();
    }
}

CUIControlEditMultiLine::CMeasure::~CMeasure()
{
    if (--m_edit.m_nMeasureDepth == 0 && m_edit.m_bFontHeld) {
        m_edit.m_font.m_cResCell.Release();
        m_edit.m_bFontHeld = FALSE;
    }
}

CUIControlEditMultiLine::CUIControlEditMultiLine(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo,
                                                 BOOL bRestoreOnCancel)
    : CUIControlEdit(pPanel, pControlInfo, bRestoreOnCancel)
{
    // The text area begins at the frame's offset, so the size shrinks by it: a width of 200 with
    // an offset of 10 leaves 190. The floor of 0 covers an offset larger than the control.
    m_nWidth = std::max<LONG>(0, m_nWidth - m_nFrameX);
    m_nHeight = std::max<LONG>(0, m_nHeight - m_nFrameY);
    m_nCaret = -1;
    m_bWantsMouseMove = 1;
    if (pPanel != nullptr)
        pPanel->m_bHasMouseMove = 1;
}

// Counts whole lines only: 100 pixels at a line height of 16 give 6. Without a font resource the
// count is 0, which also avoids a division by zero.
void CUIControlEditMultiLine::RecomputeVisible()
{
    m_bRecomputeVisible = 0;
    const LONG nLineHeight = m_font.m_cResCell.GetRes() != nullptr ? m_font.GetSecondFontHeight(FALSE) : 0;
    m_nVisibleLines = nLineHeight > 0 ? std::max<LONG>(0, (m_nHeight - m_nFrameY) / nLineHeight) : 0;
}

LONG CUIControlEditMultiLine::GetVisibleLines()
{
    // The otherwise unused object does the work: its constructor recomputes the count if no
    // measure is open yet. Inside an open measure the stored count is returned.
    if (m_bRecomputeVisible) {
        CMeasure measure(*this);
    }
    return m_nVisibleLines;
}

// The caller must have a CMeasure open, or the answer is 0. The end of the range is cut to the
// text's length.
LONG CUIControlEditMultiLine::CharWidth(LONG nIndex, LONG nLength)
{
    if (!m_bFontHeld || nLength <= 0)
        return 0;
    // A lead byte alone measures differently in double-byte mode.
    if (!m_bByteWidthsKnown || m_bByteWidthsDoubleByte != DoubleByte()) {
        // Single bytes are measured once and then looked up, since wrapping measures character by
        // character. The mode is kept with the table, so a switch of mode rebuilds it.
        m_bByteWidthsKnown = TRUE;
        m_bByteWidthsDoubleByte = DoubleByte();
        m_aByteWidths[0] = 0;
        for (int b = 1; b < 256; ++b)
            m_aByteWidths[b] = m_font.GetStringLength(CString((char)b), TRUE);
    }
    const std::string& s = m_sText.Str();
    const LONG nEnd = std::min<LONG>(nIndex + nLength, (LONG)s.size());
    LONG nWidth = 0;
    for (LONG i = nIndex; i < nEnd;) {
        if (IsPairAt(m_sText, i)) {
            nWidth += m_font.GetStringLength(m_sText.Mid((int)i, 2), TRUE);
            i += 2;
        } else {
            nWidth += m_aByteWidths[(BYTE)s[(size_t)i]];
            ++i;
        }
    }
    return nWidth;
}

// The width must stay below the wrap width, not reach it: at 10 pixels a character and a wrap of
// 90, 8 characters fit and 9 do not. A wrap width of 0 refuses even an empty range.
BOOL CUIControlEditMultiLine::Fits(LONG nStart, LONG nEnd)
{
    CMeasure measure(*this);
    const LONG nWrap = GetWrapWidth();
    LONG nWidth = 0;
    for (LONG i = nStart; i < nEnd;) {
        const LONG n = CharLength(i);
        nWidth += CharWidth(i, n);
        if (nWidth >= nWrap)
            return FALSE;
        i += n;
    }
    return nWrap > 0;
}

LONG CUIControlEditMultiLine::Width(LONG nStart, LONG nEnd)
{
    CMeasure measure(*this);
    return CharWidth(nStart, nEnd - nStart);
}

// No break is a trail byte: the double-byte code pages' trail bytes start at 0x40, and text
// that comes in never pairs a lead byte with a control byte.
LONG CUIControlEditMultiLine::LineStart(LONG nIndex) const
{
    const std::string& s = m_sText.Str();
    // Looks at the bytes before nIndex, so an index on a break belongs to the line that break
    // ends: with a break at 2, index 2 gives 0 and index 3 gives 3.
    for (LONG i = std::min<LONG>(nIndex, (LONG)s.size()) - 1; i >= 0; --i)
        if (IsBreak(s[(size_t)i]))
            return i + 1;
    return 0;
}

// Gives the index of the break that ends the line, or the text's length on the last line. An index
// already on a break gives itself.
LONG CUIControlEditMultiLine::LineEnd(LONG nIndex) const
{
    const std::string& s = m_sText.Str();
    for (LONG i = std::max<LONG>(nIndex, 0); i < (LONG)s.size(); ++i)
        if (IsBreak(s[(size_t)i]))
            return i;
    return (LONG)s.size();
}

// A line's number, from 0, is the count of breaks before the index; a caret of -1 counts as 0.
LONG CUIControlEditMultiLine::LineOf(LONG nIndex) const
{
    const std::string& s = m_sText.Str();
    const LONG nEnd = std::clamp<LONG>(nIndex, 0, (LONG)s.size());
    LONG nLine = 0;
    for (LONG i = 0; i < nEnd; ++i)
        if (IsBreak(s[(size_t)i]))
            ++nLine;
    return nLine;
}

// The text's length stands for a line that does not exist, and is also the start of the empty line
// after a final break.
LONG CUIControlEditMultiLine::LineStartByNumber(LONG nLine) const
{
    const std::string& s = m_sText.Str();
    if (nLine <= 0)
        return 0;
    LONG nSeen = 0;
    for (LONG i = 0; i < (LONG)s.size(); ++i)
        if (IsBreak(s[(size_t)i]) && ++nSeen == nLine)
            return i + 1;
    return (LONG)s.size();
}

void CUIControlEditMultiLine::SetColors(COLORREF rgbText, COLORREF rgbBackground)
{
    m_rgbText = rgbText;
    m_rgbBackground = rgbBackground;
}

// Soft breaks live in m_sText but are not part of the text handed out. An index into m_sText, such
// as the caret, is therefore not an index into the result.
CString CUIControlEditMultiLine::GetText()
{
    CCriticalSectionGuard guard(GetManager()->m_csLock);
    CString sText = m_sText;
    sText.Remove(CUICONTROLEDITMULTILINE_SOFT_BREAK);
    return sText;
}

void CUIControlEditMultiLine::SetText(const CString& sText)
{
    {
        CCriticalSectionGuard guard(GetManager()->m_csLock);
        m_sSavedText = sText;
        // The comparison is with the wrapped text: one that holds soft breaks differs from its
        // plain form, so setting it again re-wraps it and puts the caret at 0.
        if (sText != m_sText) {
            m_sText = sText;
            m_nCaret = 0;
            if (!m_sText.IsEmpty())
                RewrapAll();
        }
    }
    Invalidate();
}

void CUIControlEditMultiLine::ClearText()
{
    {
        CCriticalSectionGuard guard(GetManager()->m_csLock);
        m_sText.Empty();
        m_nCaret = 0;
    }
    Invalidate();
}

void CUIControlEditMultiLine::RemoveSoftBreaks()
{
    std::string sOut;
    const std::string& s = m_sText.Str();
    sOut.reserve(s.size());
    LONG nCaretShift = 0, nAnchorShift = 0, nEndShift = 0;
    for (LONG i = 0; i < (LONG)s.size(); ++i) {
        if (s[(size_t)i] != CUICONTROLEDITMULTILINE_SOFT_BREAK) {
            sOut += s[(size_t)i];
            continue;
        }
        // Each mark moves back by the soft breaks before it, counted against the old indices and
        // applied after the loop. With a break at 2, a caret of 4 becomes 3; a mark of -1 stays
        // unset.
        nCaretShift += i < m_nCaret;
        nAnchorShift += i < m_nAnchor;
        nEndShift += i < m_nSelectionEnd;
    }
    m_sText = CString(sOut);
    m_nCaret -= nCaretShift;
    m_nAnchor -= nAnchorShift;
    m_nSelectionEnd -= nEndShift;
}

// A mark equal to nIndex stays, so a caret at the break point keeps to the end of the upper line;
// a mark beyond it moves along with its character.
void CUIControlEditMultiLine::InsertSoftBreak(LONG nIndex)
{
    m_sText.Insert((int)nIndex, CUICONTROLEDITMULTILINE_SOFT_BREAK);
    if (nIndex < m_nCaret)
        ++m_nCaret;
    if (nIndex < m_nAnchor)
        ++m_nAnchor;
    if (nIndex < m_nSelectionEnd)
        ++m_nSelectionEnd;
}

// Expects an open measure and nStart below nEnd; a result of nEnd means no break. For "hello
// world" at 10 pixels a character and a wrap of 80, seven characters fit, the last blank is at 5
// and the result is 6, so "world" moves down.
LONG CUIControlEditMultiLine::BreakPoint(LONG nStart, LONG nEnd)
{
    // The widest prefix that fits, character by character, then its last blank after the
    // segment's first byte: a blank keeps the line's end and the break goes after it;
    // without one the line is that prefix (at least one character past a leading soft break).
    const LONG nWrap = GetWrapWidth();
    const LONG nFirst = m_sText[(int)nStart] == CUICONTROLEDITMULTILINE_SOFT_BREAK ? 1 : 0;
    LONG nWidth = CharWidth(nStart, nFirst);
    LONG nFit = nStart + nFirst;
    while (nFit < nEnd) {
        const LONG n = CharLength(nFit);
        const LONG w = CharWidth(nFit, n);
        if (nWidth + w >= nWrap)
            break;
        nWidth += w;
        nFit += n;
    }
    // The search begins at the first character that did not fit, so a blank just past the edge
    // stays at the line's end instead of starting the next line.
    for (LONG i = std::min(nFit, nEnd - 1); i > nStart; --i)
        if (m_sText[(int)i] == ' ' && !(DoubleByte() && SnIsTrailByte(m_sText, (int)i)))
            return i + 1;
    // Taking a character that is too wide keeps the result above nStart, without which RewrapAll
    // would not move forward.
    if (nFit <= nStart + nFirst)
        nFit = nStart + nFirst + CharLength(nStart + nFirst);
    return std::min(nFit, nEnd);
}

// Takes out the soft breaks, then fills lines from the top, one stretch between hard breaks at a
// time. Caret and selection follow through RemoveSoftBreaks and InsertSoftBreak, but an index a
// caller took before the call may no longer fit the text.
LONG CUIControlEditMultiLine::RewrapAll()
{
    CMeasure measure(*this);
    RemoveSoftBreaks();
    LONG nLines = 0;
    LONG nPos = 0;
    while (nPos < m_sText.GetLength()) {
        LONG nEnd = m_sText.Find(CUICONTROLEDITMULTILINE_HARD_BREAK, (int)nPos);
        if (nEnd < 0)
            nEnd = m_sText.GetLength();
        if (Fits(nPos, nEnd)) {
            ++nLines;
            nPos = nEnd + 1;
            continue;
        }
        const LONG nBreak = BreakPoint(nPos, nEnd);
        if (nBreak >= nEnd) {
            // The last character of the segment: nothing is left to move down.
            ++nLines;
            nPos = nEnd + 1;
            continue;
        }
        InsertSoftBreak(nBreak);
        ++nLines;
        nPos = nBreak; // the soft break is measured as the first byte of the next line
    }
    // The loop does not see the empty line after a final hard break, so it is added: "ab" and a
    // hard break count 1 in the loop and 2 here. An empty text has 0 lines.
    const LONG nLength = m_sText.GetLength();
    if (nLength > 0 && m_sText[(int)nLength - 1] == CUICONTROLEDITMULTILINE_HARD_BREAK)
        ++nLines;
    m_nLineCount = nLines;
    // Cut from above only, so a caret of -1, not placed yet, stays -1.
    m_nCaret = std::min<LONG>(m_nCaret, nLength);
    UpdateScroll();
    return m_nLineCount;
}

// The partial passes exchange one soft break for another, so m_nLineCount stays true without a
// recount. Whatever could add or remove a line must end in RewrapAll.
LONG CUIControlEditMultiLine::Rewrap(int nKind)
{
    CMeasure measure(*this);
    // A text never wrapped yet (the record's, or the first byte typed into an empty field)
    // has no line count to keep: it is counted whole.
    if (DoubleByte() || nKind == CUICONTROLEDITMULTILINE_ALL || m_nCaret < 0 ||
        (m_nLineCount == 0 && !m_sText.IsEmpty()))
        return RewrapAll();
    if (nKind == CUICONTROLEDITMULTILINE_INSERTED)
        RewrapInserted();
    else if (nKind == CUICONTROLEDITMULTILINE_DELETED)
        RewrapDeleted();
    return m_nLineCount;
}

void CUIControlEditMultiLine::RewrapInserted()
{
    const LONG nLength = m_sText.GetLength();
    // Typing at the end affects the last line alone; while that fits, nothing moves and just the
    // view is updated.
    if (m_nCaret >= nLength) {
        if (!Fits(LineStart(nLength), nLength))
            RewrapAll();
        else
            UpdateScroll();
        return;
    }
    LONG nStart = LineStart(m_nCaret);
    LONG e = LineEnd(m_nCaret);
    if (Fits(nStart, e)) {
        UpdateScroll();
        return;
    }
    for (;;) {
        // A line ended by a hard break or by the text's end has no wrapped line below to take its
        // overflow, so a line has to be added.
        if (e >= m_sText.GetLength() || m_sText[(int)e] != CUICONTROLEDITMULTILINE_SOFT_BREAK) {
            RewrapAll();
            return;
        }
        // Move the line's last word (or its last two bytes) to the start of the next line,
        // until the line fits.
        LONG b = -1;
        for (;;) {
            b = -1;
            // Starts at e - 2 because the byte before a soft break is usually the blank the line
            // was broken after, and cutting there would move nothing.
            for (LONG i = e - 2; i >= nStart; --i)
                if (m_sText[(int)i] == ' ') {
                    b = i;
                    break;
                }
            if (b < nStart)
                b = e - 3;
            if (b < nStart) {
                RewrapAll(); // a line of one or two bytes that does not fit
                return;
            }
            // The new break goes in after b and the old one at e is left out, so the length stays.
            // "ab cd " above "ef" becomes "ab " above "cd ef": the break moves from 6 to 3, and a
            // caret of 5, after the d, becomes 6.
            std::string s = m_sText.Str();
            std::string sNew = s.substr(0, (size_t)b + 1) + CUICONTROLEDITMULTILINE_SOFT_BREAK +
                               s.substr((size_t)b + 1, (size_t)(e - b - 1)) + s.substr((size_t)e + 1);
            m_sText = CString(sNew);
            if (m_nCaret > b + 1 && m_nCaret <= e)
                ++m_nCaret;
            if (Fits(nStart, b + 1))
                break;
            e = b + 1;
        }
        // The break sits at b + 1, so the line below, which has just grown, starts at b + 2 and is
        // checked in turn.
        nStart = b + 2;
        e = LineEnd(nStart);
        if (Fits(nStart, e))
            break;
    }
    UpdateScroll();
}

// After a deletion the first word of a line may fit on the line above. e is the start of the lower
// line and p that of the upper one; a caret on the first line has no line above, so the whole text
// is wrapped.
void CUIControlEditMultiLine::RewrapDeleted()
{
    if (LineOf(m_nCaret) == 0) {
        RewrapAll();
        return;
    }
    LONG e = LineStart(m_nCaret);
    LONG p = LineStart(e - 1);
    auto firstWord = [this](LONG nAt) {
        LONG g = 0;
        while (nAt + g < m_sText.GetLength() && m_sText[(int)(nAt + g)] != ' ' && !IsBreak(m_sText[(int)(nAt + g)]))
            ++g;
        return g;
    };
    for (;;) {
        const LONG g = firstWord(e);
        if (g == 0) {
            RewrapAll();
            return;
        }
        // Words move up across a soft break only; a hard break is part of the text and stays.
        const BOOL bSoft = m_sText[(int)(e - 1)] == CUICONTROLEDITMULTILINE_SOFT_BREAK;
        if (bSoft && Fits(p, std::min<LONG>(e + g + 1, m_sText.GetLength()))) {
            // A word that ends its line (or the text) would leave an empty line behind.
            if (e + g >= m_sText.GetLength() || m_sText[(int)(e + g)] != ' ') {
                RewrapAll();
                return;
            }
            // The word and its blank go in front of the break: "ab " above "c def" becomes "ab c "
            // above "def". The break moves from 3 to 5, a caret of 5, after the c, becomes 4, and
            // the lower line now starts at 6.
            std::string s = m_sText.Str();
            std::string sNew = s.substr(0, (size_t)e - 1) + s.substr((size_t)e, (size_t)g + 1) +
                               CUICONTROLEDITMULTILINE_SOFT_BREAK + s.substr((size_t)(e + g + 1));
            m_sText = CString(sNew);
            if (m_nCaret >= e && m_nCaret <= e + g)
                --m_nCaret;
            e = e + g + 1;
            continue;
        }
        // Nothing more moves up here, so the two lines looked at shift down by one. The pass ends
        // at the last line of the stretch, or when the next line's first word does not fit above.
        p = e;
        const LONG nLineEnd = LineEnd(p);
        if (nLineEnd >= m_sText.GetLength() || m_sText[(int)nLineEnd] == CUICONTROLEDITMULTILINE_HARD_BREAK)
            break;
        e = nLineEnd + 1;
        const LONG g2 = firstWord(e);
        if (!Fits(p, std::min<LONG>(e + g2 + 1, m_sText.GetLength())))
            break;
    }
    UpdateScroll();
}

void CUIControlEditMultiLine::UpdateScroll()
{
    const LONG nVisible = GetVisibleLines();
    const LONG nCount = m_nLineCount;
    if (nCount <= nVisible) {
        m_nTopLine = 0;
        return;
    }
    const LONG nCaret = std::max<LONG>(m_nCaret, 0);
    const LONG c = LineOf(nCaret);
    if (nCaret == 0)
        m_nTopLine = 0;
    if (nCaret >= m_sText.GetLength()) {
        m_nTopLine = nCount - nVisible;
        return;
    }
    if (m_nTopLine < c && c < m_nTopLine + nVisible) {
        if (nCount - m_nTopLine >= nVisible)
            return;
        m_nTopLine = nCount - nVisible;
    }
    if (m_nTopLine >= c) {
        m_nTopLine = c;
        return;
    }
    m_nTopLine = std::max<LONG>(c - nVisible + 1, 0);
}

// The caret is not moved, so a later edit or caret key may bring the view back to it through
// UpdateScroll.
void CUIControlEditMultiLine::SetTopLine(LONG nTop)
{
    {
        CCriticalSectionGuard guard(GetManager()->m_csLock);
        m_nTopLine = std::max<LONG>(nTop, 0);
    }
    Invalidate();
}

// Gives the last place in the line no farther right than nPixels, or the end of a shorter line.
// With characters 10 wide, 25 and 20 both give the place after two characters, so a column from
// CaretColumn finds its own place again.
LONG CUIControlEditMultiLine::IndexAtColumn(LONG nLine, LONG nPixels)
{
    CMeasure measure(*this);
    LONG i = LineStartByNumber(nLine);
    const LONG nEnd = LineEnd(i);
    LONG nWidth = 0;
    while (i < nEnd) {
        const LONG n = CharLength(i);
        const LONG w = CharWidth(i, n);
        if (nWidth + w > nPixels)
            break;
        nWidth += w;
        i += n;
    }
    return i;
}

// The column is measured anew for each key: after Down onto a shorter line, the next move starts
// from that line's end.
LONG CUIControlEditMultiLine::CaretColumn()
{
    const LONG nCaret = std::max<LONG>(m_nCaret, 0);
    return Width(LineStart(nCaret), nCaret);
}

// Takes a point relative to the text area. A row below the last line gives the text's end, a point
// right of a line that line's end. With characters 10 wide, an x of 25 gives the place before the
// third.
LONG CUIControlEditMultiLine::CaretAtPointer(LONG x, LONG y)
{
    CMeasure measure(*this);
    const LONG nLineHeight = std::max<LONG>(1, m_bFontHeld ? m_font.GetSecondFontHeight(TRUE) : 1);
    const LONG nRow = std::clamp<LONG>(y / nLineHeight, 0, m_nVisibleLines);
    const LONG nTarget = m_nTopLine + nRow < m_nLineCount ? m_nTopLine + nRow : m_nLineCount;
    const LONG nLength = m_sText.GetLength();
    const LONG f = nTarget >= m_nLineCount ? nLength : LineStartByNumber(nTarget);
    if (f >= nLength)
        return nLength;
    const LONG nEnd = LineEnd(f);
    if (Width(f, nEnd) < x)
        return nEnd;
    // Before the first character whose right edge reaches the pointer.
    LONG i = f, nWidth = 0;
    while (i < nEnd) {
        const LONG n = CharLength(i);
        nWidth += CharWidth(i, n);
        if (nWidth >= x)
            break;
        i += n;
    }
    return std::min(i, nLength);
}

BOOL CUIControlEditMultiLine::InTextArea(LONG x, LONG y) const
{
    const LONG nLeft = m_nX + m_nFrameX, nTop = m_nY + m_nFrameY;
    return x >= nLeft && y >= nTop && x < nLeft + m_nWidth && y < nTop + m_nHeight;
}

// The first move with Shift fixes the anchor at the old caret, so it is set before m_nCaret
// changes; later moves carry only the end. Two steps right from 3 give anchor 3 and end 5.
void CUIControlEditMultiLine::Navigate(LONG nCaret, BOOL bShift)
{
    if (bShift) {
        if (m_nAnchor == -1)
            m_nAnchor = m_nCaret;
        m_nCaret = nCaret;
        m_nSelectionEnd = m_nCaret;
    } else {
        m_nCaret = nCaret;
        ClearSelection();
    }
    UpdateScroll();
}

void CUIControlEditMultiLine::SetFocus()
{
    {
        CCriticalSectionGuard guard(GetManager()->m_csLock);
        m_bEditing = TRUE;
        m_sSavedText = m_sText;
    }
    Invalidate();
    TellOwnerSetFocus();
}

// The edited text stays; putting the saved one back is the work of CancelEditing and Escape,
// before they end the capture.
void CUIControlEditMultiLine::KillFocus()
{
    if (g_pSarnic != nullptr && g_pSarnic->m_imeUI.IsActive())
        CloseInputMethod();
    TellOwnerKillFocus();
    {
        CCriticalSectionGuard guard(GetManager()->m_csLock);
        m_bEditing = FALSE;
    }
    Invalidate();
}

void CUIControlEditMultiLine::CancelEditing()
{
    if (m_bRestoreOnCancel) {
        CCriticalSectionGuard guard(GetManager()->m_csLock);
        m_sText = m_sSavedText;
        // The restored text may be shorter or wrapped differently, so line count, caret and view
        // are worked out again.
        RewrapAll();
    }
    EndCapture();
}

BOOL CUIControlEditMultiLine::OnLButtonDown(LONG x, LONG y)
{
    if (!m_bActive)
        return FALSE;
    if (InTextArea(x, y)) {
        GetManager()->SetCapture(this, CUIManager::LEFT);
        {
            CCriticalSectionGuard guard(GetManager()->m_csLock);
            m_nCaret = CaretAtPointer(x - (m_nX + m_nFrameX), y - (m_nY + m_nFrameY));
            // Caret, end and anchor start out equal, an empty selection that a drag opens. With
            // Shift held and an anchor already set, the anchor stays and the click extends the
            // selection from it.
            m_nSelectionEnd = m_nCaret;
            if (!ShiftHeld() || m_nAnchor < 0)
                m_nAnchor = m_nCaret;
            m_bDragging = 1;
        }
        Invalidate();
    } else if (m_bEditing) {
        CancelEditing();
        CCriticalSectionGuard guard(GetManager()->m_csLock);
        ClearSelection();
    }
    return TRUE;
}

void CUIControlEditMultiLine::OnMouseMove(LONG x, LONG y)
{
    if (!m_bActive || !m_bDragging)
        return;
    {
        CCriticalSectionGuard guard(GetManager()->m_csLock);
        LONG tx = std::clamp<LONG>(x - (m_nX + m_nFrameX), 1, std::max<LONG>(1, m_nWidth));
        LONG ty = y - (m_nY + m_nFrameY);
        // Each move event above or below the area scrolls by at most one line, and the caret is
        // then taken from the edge row, so the selection grows with the view. A pointer held still
        // does not scroll.
        if (ty < 0) {
            if (m_nTopLine >= 1) {
                --m_nTopLine;
                UpdateScroll();
            }
            ty = 0;
        } else if (ty >= m_nHeight) {
            if (m_nTopLine + GetVisibleLines() < m_nLineCount) {
                ++m_nTopLine;
                UpdateScroll();
            }
            ty = std::max<LONG>(0, m_nHeight - 1);
        }
        m_nCaret = CaretAtPointer(tx, ty);
        m_nSelectionEnd = m_nCaret;
    }
    Invalidate();
}

void CUIControlEditMultiLine::OnLButtonUp(LONG x, LONG y)
{
    if (!m_bActive)
        return;
    m_bDragging = 0;
    // The mouse capture taken at the press gives way to the keyboard capture, so the following
    // keys come here.
    GetManager()->SetCapture(this, CUIManager::KEYBOARD);
    {
        CCriticalSectionGuard guard(GetManager()->m_csLock);
        // A press and release in one place selects nothing: the end is unset but the anchor stays,
        // so a later click or arrow key with Shift extends from there.
        if (m_nSelectionEnd == m_nAnchor) {
            if (m_nAnchor >= 0)
                m_nCaret = m_nAnchor;
            m_nSelectionEnd = -1;
        }
    }
    Invalidate();
}

BOOL CUIControlEditMultiLine::OnRButtonDown(LONG x, LONG y)
{
    if (!m_bActive)
        return FALSE;
    if (!InTextArea(x, y) && m_bEditing)
        CancelEditing();
    return TRUE;
}

// Removes the bytes from nStart up to, but not including, nEnd. Caret, selection and wrapping are
// left to the caller.
void CUIControlEditMultiLine::DeleteRange(LONG nStart, LONG nEnd)
{
    m_sText.Delete((int)nStart, (int)(nEnd - nStart));
}

// A selection made backwards has its anchor after its end, so the smaller mark is the start:
// anchor 8 and end 3 remove bytes 3 to 7 and leave the caret at 3.
void CUIControlEditMultiLine::DeleteSelection()
{
    const LONG nStart = std::min(m_nAnchor, m_nSelectionEnd), nEnd = std::max(m_nAnchor, m_nSelectionEnd);
    DeleteRange(std::clamp<LONG>(nStart, 0, m_sText.GetLength()), std::clamp<LONG>(nEnd, 0, m_sText.GetLength()));
    m_nCaret = std::clamp<LONG>(nStart, 0, m_sText.GetLength());
    ClearSelection();
    RewrapAll();
}

// Neither soft breaks nor selected bytes, which the insertion replaces, count against the limit.
// With a limit of 20 and 18 bytes of text, 5 of them selected, 13 are kept and 7 may go in. The -1
// for no limit is what CleanInsertedText takes as any length.
int CUIControlEditMultiLine::GetInsertRoom() const
{
    if (m_nTextLimit <= 0)
        return -1;
    const LONG nLength = m_sText.GetLength();
    LONG nKept = 0;
    const LONG nStart = HasSelection() ? std::clamp<LONG>(std::min(m_nAnchor, m_nSelectionEnd), 0, nLength) : 0;
    const LONG nEnd = HasSelection() ? std::clamp<LONG>(std::max(m_nAnchor, m_nSelectionEnd), 0, nLength) : 0;
    for (LONG n = 0; n < nLength; ++n)
        if ((n < nStart || n >= nEnd) && m_sText[(int)n] != CUICONTROLEDITMULTILINE_SOFT_BREAK)
            ++nKept;
    return (int)std::max<LONG>(0, m_nTextLimit - nKept);
}

// The room is worked out before the selection is deleted, because GetInsertRoom already leaves the
// selected bytes out. A selection is deleted even if the new text cleans to nothing. The caller
// holds the lock and has placed the caret.
void CUIControlEditMultiLine::InsertString(const CString& sIn)
{
    CString sText = CleanInsertedText(sIn, TRUE, GetInsertRoom());
    if (m_nLetterCase != CUICONTROLEDIT_CASE_FOLLOWS && m_nLetterCase != CUICONTROLEDIT_CASE_LOWER)
        MakeUpperSkippingTrailBytes(sText);
    if (HasSelection()) {
        const LONG nStart = std::clamp<LONG>(std::min(m_nAnchor, m_nSelectionEnd), 0, m_sText.GetLength());
        const LONG nEnd = std::clamp<LONG>(std::max(m_nAnchor, m_nSelectionEnd), 0, m_sText.GetLength());
        DeleteRange(nStart, nEnd);
        m_sText.Insert((int)nStart, sText.GetString());
        m_nCaret = nStart + sText.GetLength();
        ClearSelection();
        RewrapAll();
        return;
    }
    if (sText.IsEmpty())
        return;
    m_sText.Insert((int)m_nCaret, sText.GetString());
    m_nCaret += sText.GetLength();
    // A hard break adds a line, which the partial pass does not count.
    Rewrap(sText.Find(CUICONTROLEDITMULTILINE_HARD_BREAK) >= 0 ? CUICONTROLEDITMULTILINE_ALL
                                                                 : CUICONTROLEDITMULTILINE_INSERTED);
}

void CUIControlEditMultiLine::Copy()
{
    CString sCopy = m_sText;
    if (HasSelection()) {
        const LONG nStart = std::clamp<LONG>(std::min(m_nAnchor, m_nSelectionEnd), 0, m_sText.GetLength());
        const LONG nEnd = std::clamp<LONG>(std::max(m_nAnchor, m_nSelectionEnd), 0, m_sText.GetLength());
        sCopy = m_sText.Mid((int)nStart, (int)(nEnd - nStart));
    }
    SetClipboardText(sCopy);
    ClearSelection();
}

// Like Copy, takes the whole text when nothing is selected.
void CUIControlEditMultiLine::Cut()
{
    CString sCopy = m_sText;
    LONG nStart = 0, nEnd = m_sText.GetLength();
    if (HasSelection()) {
        nStart = std::clamp<LONG>(std::min(m_nAnchor, m_nSelectionEnd), 0, m_sText.GetLength());
        nEnd = std::clamp<LONG>(std::max(m_nAnchor, m_nSelectionEnd), 0, m_sText.GetLength());
        sCopy = m_sText.Mid((int)nStart, (int)(nEnd - nStart));
    }
    // A clipboard that refuses the text leaves it where it is: a cut never loses it.
    if (!SetClipboardText(sCopy))
        return;
    DeleteRange(nStart, nEnd);
    m_nCaret = nStart;
    ClearSelection();
    RewrapAll();
}

void CUIControlEditMultiLine::PasteText()
{
    CString sClip;
    if (GetClipboardText(sClip)) {
        sClip = CleanInsertedText(sClip, TRUE, GetInsertRoom());
        if (m_nLetterCase != CUICONTROLEDIT_CASE_FOLLOWS && m_nLetterCase != CUICONTROLEDIT_CASE_LOWER)
            MakeUpperSkippingTrailBytes(sClip);
        if (HasSelection()) {
            const LONG nStart = std::clamp<LONG>(std::min(m_nAnchor, m_nSelectionEnd), 0, m_sText.GetLength());
            const LONG nEnd = std::clamp<LONG>(std::max(m_nAnchor, m_nSelectionEnd), 0, m_sText.GetLength());
            DeleteRange(nStart, nEnd);
            m_nCaret = nStart;
        }
        // Unlike in InsertString, the caret is not carried past the new text but stays in front of
        // it.
        m_sText.Insert((int)m_nCaret, sClip.GetString());
    }
    ClearSelection();
    RewrapAll();
}

// An open input method gets the key first, then Alt keys are ignored and Ctrl keys go to
// OnCtrlKey. In the switch, a return skips the redraw and a break leads to it.
void CUIControlEditMultiLine::OnKeyDown(SHORT nKey)
{
    if (g_pSarnic != nullptr && g_pSarnic->m_imeUI.IsActive()) {
        OnCompositionKeyMulti(nKey);
        return;
    }
    if (AltHeld())
        return;
    const BOOL bShift = ShiftHeld();
    if (CtrlHeld()) {
        OnCtrlKey(nKey, bShift);
        return;
    }
    CCriticalSectionGuard guard(GetManager()->m_csLock);
    CMeasure measure(*this);
    // Keys before any click (a screen gave the focus) act at the end of the text.
    if (m_nCaret < 0)
        m_nCaret = m_sText.GetLength();
    const LONG nLength = m_sText.GetLength();
    const LONG c = LineOf(m_nCaret);
    const LONG nVisible = m_nVisibleLines;
    switch (nKey) {
    case VK_BACK:
        if (m_nCaret == 0)
            return;
        OnBackspace();
        break;
    case VK_RETURN:
        InsertString(CString(CUICONTROLEDITMULTILINE_HARD_BREAK));
        break;
    // Restores the saved text whatever m_bRestoreOnCancel says; that flag governs clicks outside
    // the text.
    case VK_ESCAPE:
        ClearSelection();
        m_sText = m_sSavedText;
        RewrapAll();
        EndCapture();
        break;
    case VK_PRIOR:
        if (m_nTopLine == 0 || c < nVisible || nVisible <= 0)
            return;
        {
            const LONG x = CaretColumn();
            m_nTopLine = std::max<LONG>(0, m_nTopLine - nVisible);
            Navigate(IndexAtColumn(c - nVisible, x), bShift);
        }
        break;
    case VK_NEXT:
        if (m_nTopLine + nVisible >= m_nLineCount || m_nLineCount - 1 - c < nVisible || nVisible <= 0)
            return;
        {
            const LONG x = CaretColumn();
            m_nTopLine += nVisible;
            Navigate(IndexAtColumn(c + nVisible, x), bShift);
        }
        break;
    case VK_END:
        Navigate(LineEnd(m_nCaret), bShift);
        break;
    case VK_HOME:
        Navigate(LineStart(m_nCaret), bShift);
        break;
    case VK_LEFT: {
        if (m_nCaret == 0)
            break;
        LONG n = m_nCaret - 1;
        if (DoubleByte() && n > 0 && SnIsTrailByte(m_sText, (int)n))
            --n;
        // The places before and after a soft break are one place in the plain text, so one press
        // passes both: with the soft break at 3, Left from 4 goes over 3 to 2.
        while (n > 0 && m_sText[(int)n] == CUICONTROLEDITMULTILINE_SOFT_BREAK) {
            --n;
            // Back over a soft break lands before a whole pair, never on its trail byte.
            if (DoubleByte() && n > 0 && SnIsTrailByte(m_sText, (int)n))
                --n;
        }
        Navigate(n, bShift);
        break;
    }
    case VK_RIGHT: {
        if (m_nCaret >= nLength)
            break;
        LONG n = m_nCaret + CharLength(m_nCaret);
        // The same going right: from 2 the step reaches the soft break at 3 and goes on to 4, the
        // start of the next line.
        while (n < nLength && m_sText[(int)n] == CUICONTROLEDITMULTILINE_SOFT_BREAK)
            ++n;
        Navigate(n, bShift);
        break;
    }
    case VK_UP:
        if (c == 0)
            return;
        Navigate(IndexAtColumn(c - 1, CaretColumn()), bShift);
        break;
    case VK_DOWN:
        if (LineEnd(m_nCaret) >= nLength)
            return;
        Navigate(IndexAtColumn(c + 1, CaretColumn()), bShift);
        break;
    case VK_INSERT:
        if (bShift)
            PasteText();
        break;
    case VK_DELETE:
        if (bShift) {
            Cut();
            break;
        }
        OnDelete();
        break;
    case CUICONTROLEDIT_KEY_F4:
    case CUICONTROLEDIT_KEY_F3:
    case CUICONTROLEDIT_KEY_IME:
        if (nKey == CUICONTROLEDIT_KEY_F4 && DoubleByte())
            m_pPanel->InvalidateRect(nullptr);
        OpenInputMethod();
        break;
    default: {
        // The second call below asks about the bare key without the input kind: a byte there after
        // -1 here means the key was refused, and nothing is redrawn.
        const int nByte = KeyToByte(nKey, bShift, CapsLockOn(), m_nLetterCase, m_nInputKind);
        if (nByte >= 0)
            InsertString(CString((char)nByte));
        else if (KeyToByte(nKey, FALSE, FALSE, 0, 0) >= 0)
            return; // refused by the input kind
        break;
    }
    }
    Invalidate();
}

void CUIControlEditMultiLine::OnCtrlKey(SHORT nKey, BOOL bShift)
{
    CCriticalSectionGuard guard(GetManager()->m_csLock);
    CMeasure measure(*this);
    if (m_nCaret < 0)
        m_nCaret = m_sText.GetLength();
    const LONG nLength = m_sText.GetLength();
    auto isGap = [this](LONG i) { return m_sText[(int)i] == ' ' || IsBreak(m_sText[(int)i]); };
    switch (nKey) {
    case VK_END:
        Navigate(nLength, bShift);
        break;
    case VK_HOME:
        Navigate(0, bShift);
        break;
    case VK_LEFT: {
        if (m_nCaret == 0)
            return;
        // To the start of the word before the caret.
        auto backToGap = [&](LONG nFrom) {
            for (LONG i = nFrom; i >= 0; --i)
                if (isGap(i))
                    return nFrom - i;
            return (LONG)-1;
        };
        const char chBefore = m_sText[(int)(m_nCaret - 1)];
        LONG i;
        if (IsBreak(chBefore)) {
            i = 1;
        } else if (chBefore == ' ') {
            // Passes the blank and then the word before it; -1 means that word starts the text. In
            // "one two" a caret of 7 goes to 4 by the branch below, and from 4 this one goes to 0.
            const LONG d = m_nCaret >= 2 ? backToGap(m_nCaret - 2) : -1;
            i = d < 0 ? m_nCaret : 1 + d;
        } else {
            const LONG d = backToGap(m_nCaret - 1);
            i = d < 0 ? m_nCaret : d;
        }
        LONG n = std::max<LONG>(0, m_nCaret - i);
        // The distance is counted in bytes, so a stop on a trail byte is moved to the front of its
        // pair.
        if (DoubleByte() && n > 0 && SnIsTrailByte(m_sText, (int)n))
            --n;
        Navigate(n, bShift);
        break;
    }
    case VK_RIGHT: {
        if (m_nCaret >= nLength)
            return;
        auto toGap = [&](LONG nFrom) {
            for (LONG i = nFrom; i < nLength; ++i)
                if (isGap(i))
                    return i - nFrom;
            return (LONG)-1;
        };
        const char chAt = m_sText[(int)m_nCaret];
        LONG i;
        if (IsBreak(chAt)) {
            i = 1;
        } else if (chAt == ' ') {
            const LONG d = toGap(m_nCaret + 1);
            i = d < 0 ? nLength - m_nCaret : 1 + d;
        } else {
            const LONG d = toGap(m_nCaret);
            i = d < 0 ? nLength - m_nCaret : d;
        }
        // One blank after the word is passed too, so the caret lands on the next word: in "one
        // two" from 0 the gap is at 3 and the caret goes to 4.
        if (m_nCaret + i < nLength && m_sText[(int)(m_nCaret + i)] == ' ')
            ++i;
        LONG n = std::min<LONG>(nLength, m_nCaret + i);
        if (DoubleByte() && n < nLength && SnIsTrailByte(m_sText, (int)n))
            ++n;
        Navigate(n, bShift);
        break;
    }
    case VK_INSERT:
    case 'C':
        if (bShift)
            return;
        Copy();
        break;
    case 'V':
        if (bShift)
            return;
        PasteText();
        break;
    case 'X':
        if (bShift)
            return;
        Cut();
        break;
    default:
        return;
    }
    Invalidate();
}

// OnKeyDown has ruled out a caret of 0. Without a selection the caret first steps back onto the
// character to delete, and each case then deletes forwards from it.
void CUIControlEditMultiLine::OnBackspace()
{
    if (HasSelection()) {
        DeleteSelection();
        return;
    }
    --m_nCaret;
    if (DoubleByte() && m_nCaret > 0 && SnIsTrailByte(m_sText, (int)m_nCaret))
        --m_nCaret;
    const LONG nLength = m_sText.GetLength();
    const char ch = m_sText[(int)m_nCaret];
    // Removing the last single byte moves no other character, so nothing is re-wrapped. An emptied
    // text gets a count of 0, which makes Rewrap count afresh at the next typed byte.
    if (m_nCaret == nLength - 1 && !IsBreak(ch)) {
        DeleteRange(m_nCaret, nLength);
        if (m_sText.IsEmpty())
            m_nLineCount = 0;
        UpdateScroll();
    } else if (IsPairAt(m_sText, m_nCaret)) {
        DeleteRange(m_nCaret, m_nCaret + 2);
        Rewrap(CUICONTROLEDITMULTILINE_DELETED);
    } else if (ch == CUICONTROLEDITMULTILINE_SOFT_BREAK) {
        // A soft break is no character of the plain text, so the one before it goes too: with "ab
        // " above "cd", Backspace in front of the c takes the break and the blank and leaves
        // "abcd".
        DeleteRange(m_nCaret, m_nCaret + 1);
        if (m_nCaret > 0) {
            --m_nCaret;
            if (DoubleByte() && m_nCaret > 0 && SnIsTrailByte(m_sText, (int)m_nCaret))
                --m_nCaret;
            DeleteRange(m_nCaret, m_nCaret + CharLength(m_nCaret));
        }
        RewrapAll();
    } else if (ch == CUICONTROLEDITMULTILINE_HARD_BREAK) {
        // Two lines become one: it may need wrapping, and the count changes.
        DeleteRange(m_nCaret, m_nCaret + 1);
        RewrapAll();
    } else {
        DeleteRange(m_nCaret, m_nCaret + 1);
        Rewrap(CUICONTROLEDITMULTILINE_DELETED);
    }
}

void CUIControlEditMultiLine::OnDelete()
{
    if (HasSelection()) {
        DeleteSelection();
        return;
    }
    const LONG nLength = m_sText.GetLength();
    if (m_nCaret >= nLength)
        return;
    const char ch = m_sText[(int)m_nCaret];
    if (IsPairAt(m_sText, m_nCaret)) {
        DeleteRange(m_nCaret, m_nCaret + 2);
        Rewrap(CUICONTROLEDITMULTILINE_DELETED);
    } else if (ch == CUICONTROLEDITMULTILINE_SOFT_BREAK) {
        // Here the character after the break goes as well: with "ab " above "cd", Delete at the
        // end of the upper line removes the c.
        DeleteRange(m_nCaret, m_nCaret + 1);
        if (m_nCaret < m_sText.GetLength())
            DeleteRange(m_nCaret, m_nCaret + CharLength(m_nCaret));
        RewrapAll();
    } else if (ch == CUICONTROLEDITMULTILINE_HARD_BREAK) {
        DeleteRange(m_nCaret, m_nCaret + 1);
        RewrapAll();
    } else {
        DeleteRange(m_nCaret, m_nCaret + 1);
        Rewrap(CUICONTROLEDITMULTILINE_DELETED);
    }
}

void CUIControlEditMultiLine::OnCompositionKeyMulti(SHORT nKey)
{
    CImeUI& ime = g_pSarnic->m_imeUI;
    const WORD nLanguage = PRIMARYLANGID(GetSystemDefaultLangID());
    if (nKey == CUICONTROLEDIT_KEY_F3 && nLanguage == CUICONTROLEDIT_LANG_JAPANESE)
        ime.OpenIme(g_pSarnic->m_mainWnd.GetSafeHwnd());
    // Finished text is taken at each key, before the input method may be closed below, so the
    // closing key does not lose it.
    CString sResult = ime.TakeResultString();
    if (!sResult.IsEmpty()) {
        CCriticalSectionGuard guard(GetManager()->m_csLock);
        if (m_nCaret < 0)
            m_nCaret = m_sText.GetLength();
        InsertString(sResult);
    }
    if (nKey == CUICONTROLEDIT_KEY_F4 || (nKey == VK_RETURN && nLanguage == CUICONTROLEDIT_LANG_KOREAN)) {
        CloseInputMethod();
        m_pPanel->InvalidateRect(nullptr);
    }
    Invalidate();
}

// Returns FALSE only without a video mode; an empty clip, a refused surface lock or a font that
// cannot be held draws nothing and returns TRUE. Each path after the surface lock has to unlock
// it.
BOOL CUIControlEditMultiLine::Draw(const RECT& rClip)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pMode == nullptr)
        return FALSE;
    CCriticalSectionGuard guard(GetManager()->m_csLock);
    CMeasure measure(*this);
    RECT rControl;
    GetScreenRect(rControl);
    const LONG nAreaLeft = rControl.left + m_nFrameX, nAreaTop = rControl.top + m_nFrameY;
    const RECT rText{nAreaLeft + 1, nAreaTop + 1, nAreaLeft + 1 + m_nWidth, nAreaTop + 1 + m_nHeight};
    RECT rLock;
    if (!IntersectRect(&rLock, &rText, &rClip) || !pMode->LockBackSurface(rLock))
        return TRUE;
    if (!m_bFontHeld) {
        pMode->UnlockBackSurface();
        return TRUE;
    }
    // From here on, positions are relative to the locked rectangle. They turn negative when the
    // clip starts inside the text: text at 101 and a clip from 120 give an x0 of -19.
    const RECT rLockClip{0, 0, rLock.right - rLock.left, rLock.bottom - rLock.top};
    const LONG x0 = rText.left - rLock.left, y0 = rText.top - rLock.top;
    const LONG nLineHeight = m_font.GetSecondFontHeight(TRUE), nAscent = m_font.GetFontHeight(TRUE);
    const BOOL bSelection = HasSelection();
    // Without a selection both are -1, and the clamps below leave the first two pieces of a line
    // empty, so the whole line is drawn as the third in the normal colour.
    const LONG nSelStart = bSelection ? std::min(m_nAnchor, m_nSelectionEnd) : -1;
    const LONG nSelEnd = bSelection ? std::max(m_nAnchor, m_nSelectionEnd) : -1;
    const LONG nLength = m_sText.GetLength();
    const LONG nCaretLine = m_nCaret >= 0 ? LineOf(m_nCaret) : -1;
    LONG nCaretX = 0;
    if (m_nCaret >= 0)
        nCaretX = CharWidth(LineStart(m_nCaret), m_nCaret - LineStart(m_nCaret));
    LONG nStart = LineStartByNumber(m_nTopLine);
    for (LONG nLine = m_nTopLine; nLine < m_nTopLine + m_nVisibleLines && nStart < nLength; ++nLine) {
        const LONG nEnd = LineEnd(nStart);
        const LONG y = y0 + nAscent + (nLine - m_nTopLine) * nLineHeight;
        LONG x = x0;
        // Up to three pieces: before, inside and after the selection.
        const LONG aCuts[4] = {nStart, std::clamp(nSelStart, nStart, nEnd), std::clamp(nSelEnd, nStart, nEnd), nEnd};
        // A line from 3 to 12 with 5 to 9 selected is cut at 3, 5, 9 and 12, and the middle piece
        // gets the selection colour. Each piece starts where the one before it ended.
        for (int nPiece = 0; nPiece < 3; ++nPiece) {
            const LONG a = aCuts[nPiece], b = aCuts[nPiece + 1];
            if (b <= a)
                continue;
            m_font.SetColor(nPiece == 1 && bSelection ? CUICONTROLEDITMULTILINE_SELECTED : m_rgbText, m_rgbBackground,
                            FALSE);
            const CString sPiece = m_sText.Mid((int)a, (int)(b - a));
            pMode->TextOut(&m_font, sPiece, x, y, rLockClip, 0, TRUE);
            x += CharWidth(a, b - a);
        }
        // Steps over the break, which belongs to no piece and is not drawn. After a final hard
        // break nStart equals the length and the loop ends.
        nStart = nEnd + 1;
    }
    // The last piece drawn may have left the selection colour in the font.
    m_font.SetColor(m_rgbText, m_rgbBackground, FALSE);
    // An empty text shows the caret on the first row even when no whole line is visible; a caret
    // of -1 is not drawn.
    const BOOL bCaretShown = m_bEditing && m_nCaret >= 0 &&
                             ((nCaretLine >= m_nTopLine && nCaretLine < m_nTopLine + m_nVisibleLines) ||
                              (nLength == 0 && m_nTopLine == 0));
    if (bCaretShown && m_cCaret.m_cResCell.Demand() != nullptr) {
        const LONG nRow = nLength == 0 ? 0 : nCaretLine - m_nTopLine;
        POINT ptCenter{0, 0};
        m_cCaret.GetFrameCenterPoint(-1, -1, ptCenter, TRUE);
        m_cCaret.RealizePalette(CVIDPALETTE_KEEP_KEY);
        pMode->RenderCell(&m_cCaret, x0 + (nLength == 0 ? 0 : nCaretX) + ptCenter.x,
                          y0 + nRow * nLineHeight + ptCenter.y, rLockClip, TRUE, 0);
        m_cCaret.m_cResCell.Release();
    }
    pMode->UnlockBackSurface();
    return TRUE;
}
