// Items are runs of line entries in one list; each entry points at its item's first line,
// whose position stays valid while lines are added and removed around it, so an item is
// named by that position. The view is the top line (position and index) plus a pixel offset
// for the smooth scroll. Every change is made under the list lock, which drawing holds, so
// that the main thread never walks a line the update thread is deleting.
#include "Tarsen/ui/CUIControlTextDisplay.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

// The first byte of the text font's name. It must stay where the constructor reads aFont, since
// CheckRecord tests this byte before a display is made from the record.
constexpr DWORD CUICONTROLTEXTDISPLAY_FONT_OFFSET = 14;
// Lines wrapped by one call when adding an item: each call copies the rest after its lines once.
constexpr int CUICONTROLTEXTDISPLAY_WRAP_RUN = 16;

// The list holds untyped pointers, so the cast is kept in one place. The position must belong to a
// line still in the list.
CUIDisplayLine* LineOf(CPtrList* pList, POSITION pos)
{
    return static_cast<CUIDisplayLine*>(pList->GetAt(pos));
}

} // namespace

// Reads the record, sets up both fonts and derives the row height. The fonts must be set before
// the height is asked for, and the height before the visible lines are counted.
CUIControlTextDisplay::CUIControlTextDisplay(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo, BOOL bOwnList)
    : CUIControlBase(pPanel, pControlInfo)
{
    SN_ASSERT(pPanel != NULL && pControlInfo != NULL, "pPanel != NULL && pControlInfo != NULL");
    CByteReader rd(pControlInfo->pData, pControlInfo->nBytes);
    // The reads below follow the record's layout in order; leaving one out or swapping two would
    // shift every later field.
    rd.Seek(CRESUI_CONTROL_COMMON_BYTES);
    BYTE aFont[8] = {}, aLabelFont[8] = {};
    rd.ReadBytes(aFont, sizeof(aFont));           // 14
    rd.ReadBytes(aLabelFont, sizeof(aLabelFont)); // 22
    m_rgbTextColor = rd.ReadU32();                // 30
    m_rgbLabelColor = rd.ReadU32();               // 34
    m_rgbBackgroundColor = rd.ReadU32();          // 38
    m_nScrollBarId = rd.ReadU32();                // 42
    SN_ASSERT(aFont[0] != 0, "pControlInfo->refTextFont[0] != 0");

    SetHoverEveryTick();
    m_bOwnList = bOwnList ? 1 : 0;
    // A display without its own list gets one from another display in CopyDisplayState and must
    // not free it.
    if (bOwnList)
        m_plstStrings = new CPtrList;
    const BOOL bDouble = Scale() == 2;
    m_cTextFont.SetResRef(CResRef(aFont), bDouble, TRUE);
    // Equal text and background colours in the record mean that the font keeps its own colours;
    // KeepsOwnColors adds further conditions when a line is coloured.
    m_bTextColorFixed = m_rgbTextColor == m_rgbBackgroundColor;
    if (!m_bTextColorFixed)
        m_cTextFont.SetColor(m_rgbTextColor, m_rgbBackgroundColor, FALSE);
    CResRef labelFont(aLabelFont);
    m_bHasLabelFont = aLabelFont[0] != 0;
    m_bStates2 = labelFont == "STATES2";
    if (m_bHasLabelFont)
        m_cLabelFont.SetResRef(labelFont, bDouble, TRUE);
    m_bLabelColorFixed = m_rgbLabelColor == m_rgbBackgroundColor;
    if (m_bHasLabelFont && !m_bLabelColorFixed)
        m_cLabelFont.SetColor(m_rgbLabelColor, m_rgbBackgroundColor, FALSE);
    // The visible lines and the line under the pointer divide by the line height.
    LONG nLineHeight = m_cTextFont.GetSecondFontHeight(FALSE);
    // Label and text share a row, so the taller font sets the height of both.
    if (m_bHasLabelFont)
        nLineHeight = std::max<LONG>(nLineHeight, m_cLabelFont.GetSecondFontHeight(FALSE));
    // At least 1, because the height is a divisor below and in LineAt; at most 0x7FFF, because its
    // negative must fit the SHORT scroll offset.
    m_nLineHeight = (WORD)std::clamp<LONG>(nLineHeight, 1, 0x7FFF);
    // Whole rows only: a height of 100 with 12-pixel lines gives 8, and the 4 pixels left over are
    // not counted.
    m_nVisibleLines = (WORD)(m_nHeight / m_nLineHeight);
}

// Gives back the held font and the 3D reference of a display destroyed while active. The lines are
// freed only by the display that owns the list.
CUIControlTextDisplay::~CUIControlTextDisplay()
{
    ReleaseTextFont();
    if (m_bFont3dLoaded)
        m_cTextFont.Unload3d();
    if (!m_bOwnList || m_plstStrings == nullptr)
        return;
    // GetNext moves the position on before the entry it returns is deleted. The list frees its
    // nodes but not the lines they point to.
    for (POSITION pos = m_plstStrings->GetHeadPosition(); pos != nullptr;)
        delete static_cast<CUIDisplayLine*>(m_plstStrings->GetNext(pos));
    delete m_plstStrings;
}

// The length is tested first, as the font byte may only be read from a record long enough to hold
// it. The reason is written on failure only.
BOOL CUIControlTextDisplay::CheckRecord(const UI_CONTROL_INFO& info, CString& sReason)
{
    if (info.nBytes < CUICONTROLTEXTDISPLAY_RECORD_BYTES) {
        sReason.Format("a text display record holds %u bytes, fewer than %u", info.nBytes,
                       CUICONTROLTEXTDISPLAY_RECORD_BYTES);
        return FALSE;
    }
    if (info.pData[CUICONTROLTEXTDISPLAY_FONT_OFFSET] == 0) {
        sReason = "the text display names no text font";
        return FALSE;
    }
    return TRUE;
}

void CUIControlTextDisplay::SetActive(BYTE bActive)
{
    CUIControlBase::SetActive(bActive);
    // Once each way: a second activation must not take a second reference that no
    // deactivation gives back.
    if (bActive && !m_bFont3dLoaded) {
        m_cTextFont.Load3d();
        m_bFont3dLoaded = TRUE;
    } else if (!bActive && m_bFont3dLoaded) {
        m_cTextFont.Unload3d();
        m_bFont3dLoaded = FALSE;
    }
}

// Null also when the linked control is not a scroll bar, because the cast then fails.
CUIControlScrollBar* CUIControlTextDisplay::LinkedScrollBar() const
{
    if (m_nScrollBarId == CUICONTROLSCROLLBAR_NO_LINK || m_pPanel == nullptr)
        return nullptr;
    return dynamic_cast<CUIControlScrollBar*>(m_pPanel->GetControl(m_nScrollBarId));
}

// A thumb the user is holding is left where it is; placing it from the top line would pull it away
// from the pointer during a drag.
void CUIControlTextDisplay::UpdateScrollBar()
{
    CUIControlScrollBar* pBar = LinkedScrollBar();
    if (pBar != nullptr && !pBar->m_bThumbGrabbed)
        pBar->UpdateScrollBar(m_nTopLine, GetLineCount(), m_nVisibleLines);
}

// Draw puts out text and fills no background, so the panel is asked to redraw the area behind the
// control as well.
void CUIControlTextDisplay::InvalidateArea()
{
    RECT rControl;
    GetScreenRect(rControl);
    if (m_pPanel != nullptr)
        m_pPanel->InvalidateRect(&rControl);
    Invalidate();
}

// A display without a top line has nothing to draw. The lock keeps that test apart from a change
// of the list.
BOOL CUIControlTextDisplay::NeedsRender()
{
    CCriticalSectionGuard guard(m_csList);
    return m_posTopString != nullptr && CUIControlBase::NeedsRender();
}

// Wraps one item into line entries at the tail and returns the position of the first, which names
// the item from then on. The caller holds the list lock and the list must exist. *pnLines receives
// the number of entries made, at least 1.
POSITION CUIControlTextDisplay::InsertLines(const CString& sLabel, const CString& sText, COLORREF rgbLabelColor,
                                            COLORREF rgbTextColor, LONG nValue, BOOL bTrim, LONG* pnLines)
{
    const LONG k = Scale();
    // The left margin: 3 pixels at scale 1, 6 at scale 2.
    LONG nIndent = 3 * k;
    CString sRest = sText;
    if (bTrim) {
        SnTrimLeadingSpace(sRest);
        SnTrimTrailingSpace(sRest);
    }
    CString sItemLabel = sLabel;
    // With m_bLabelIndent the text starts right of the label on the same row. Without it, a line
    // end put before the text leaves the label's row empty, so that the text begins on the next
    // one.
    if (!sItemLabel.IsEmpty()) {
        sItemLabel += m_sLabelSeparator;
        if (m_bLabelIndent)
            nIndent += LabelFont().GetStringLength(sItemLabel, FALSE);
        else
            sRest = "\n" + sRest;
    }
    auto append = [&](POSITION posAfter, CString sLine, LONG nLine) {
        CUIDisplayLine* pLine = new CUIDisplayLine;
        pLine->sLabel = nLine == 0 ? sItemLabel : CString();
        pLine->sText = std::move(sLine);
        pLine->nValue = nValue;
        pLine->rgbLabelColor = rgbLabelColor;
        pLine->rgbTextColor = rgbTextColor;
        pLine->nIndent = (WORD)std::clamp<LONG>(nIndent, 0, 0xFFFF);
        // Held at 0xFFFF instead of wrapping round, because index 0 marks the first line of an
        // item.
        pLine->nLineIndex = (WORD)std::min<LONG>(nLine, 0xFFFF);
        return posAfter == nullptr ? m_plstStrings->AddTail(pLine) : m_plstStrings->InsertAfter(posAfter, pLine);
    };

    POSITION posFirst = nullptr, posLast = nullptr;
    LONG nLines = 0;
    // An empty text still makes one entry, so that the item has a position and can show its label.
    if (sRest.IsEmpty()) {
        posFirst = posLast = append(nullptr, CString(), 0);
        nLines = 1;
    }
    // The font is demanded for the first item and kept until ReleaseTextFont, so a series of added
    // items does not demand it again for each. A failed demand is tried again with the next item.
    if (!m_bTextFontHeld)
        m_bTextFontHeld = m_cTextFont.m_cResCell.Demand() != nullptr;
    const BOOL bDemanded = m_bTextFontHeld;
    // The lines come a run at a time, as many as keep one indent; the last line a full run
    // gives back is the rest of the text, wrapped by the next call.
    auto add = [&](CString sLine) {
        posLast = append(posLast, std::move(sLine), nLines);
        if (posFirst == nullptr)
            posFirst = posLast;
        ++nLines;
    };
    while (!sRest.IsEmpty()) {
        // From this line on the text returns to the margin. With m_nIndentedLines at 0, all lines
        // keep the first indent.
        if (m_nIndentedLines != 0 && nLines == m_nIndentedLines)
            nIndent = 3 * k;
        // The run ends where the indent changes, as one call wraps to one width. With 20 indented
        // lines the runs are 16, 4, and then 16 each.
        const int nRun = m_nIndentedLines != 0 && nLines < m_nIndentedLines
                             ? (int)std::min<LONG>(m_nIndentedLines - nLines, CUICONTROLTEXTDISPLAY_WRAP_RUN)
                             : CUICONTROLTEXTDISPLAY_WRAP_RUN;
        // One place more than the longest run, for the rest of the text.
        CString aLines[CUICONTROLTEXTDISPLAY_WRAP_RUN + 1];
        // The width leaves a margin on the right too: a 200-pixel control at scale 1 with indent 3
        // wraps at 194.
        const int nMade = SnWrapText(&m_cTextFont, sRest, (int)(m_nWidth - 3 * k - nIndent), nRun + 1, aLines, FALSE,
                                     bDemanded, FALSE, INT_MAX);
        // A text that cannot be split (no room, no font, a glyph wider than the line) stays
        // whole in one line, clipped when drawn: dropping it would lose it, and retrying it
        // would never end.
        if (nMade == 0) {
            add(sRest);
            break;
        }
        // More than nRun pieces means that the last one is unfinished text and must not be stored
        // as a line.
        const int nWhole = nMade > nRun ? nRun : nMade;
        int nAt = 0; // where the line starts in the rest
        BOOL bUnsplit = FALSE;
        for (int j = 0; j < nWhole; ++j) {
            // Measured here because the move into add leaves the string unusable for it.
            const int nLength = aLines[j].GetLength();
            // A break uses up the blank or the line end it broke at, and nothing else.
            const char chAfter = nAt + nLength < sRest.GetLength() ? sRest.GetAt(nAt + nLength) : '\0';
            const int nUsed = chAfter == ' ' || chAfter == '\r' || chAfter == '\n' ? 1 : 0;
            // An empty piece that used up no character would bring no progress, so the remaining
            // text is kept whole. An empty piece before a line end is different: it uses that
            // character and makes a blank row.
            if (nLength == 0 && nUsed == 0) {
                add(sRest.Mid(nAt));
                bUnsplit = TRUE;
                break;
            }
            add(std::move(aLines[j]));
            nAt += nLength + nUsed;
        }
        if (bUnsplit || nMade <= nRun)
            break;
        // The next pass wraps what this run left over, perhaps with another indent.
        sRest = std::move(aLines[nRun]);
    }
    // The first position is known only once its entry is in the list, so the links to it are
    // filled in afterwards, for the first line as well.
    for (POSITION pos = posFirst; pos != nullptr;) {
        CUIDisplayLine* pLine = LineOf(m_plstStrings, pos);
        if (pLine->nLineIndex == 0 && pos != posFirst)
            break;
        pLine->posBoss = posFirst;
        m_plstStrings->GetNext(pos);
    }
    // The count is kept on the item's first entry, where GetItemLineCount looks for it.
    LineOf(m_plstStrings, posFirst)->nLineCount = (DWORD)nLines;
    *pnLines = nLines;
    return posFirst;
}

// Adds an item and moves the view. With bTopAlign, or in an empty display, the item's first line
// becomes the top at once; otherwise the view stays or scrolls smoothly towards the new lines. The
// returned position stays good until the item is removed.
POSITION CUIControlTextDisplay::DisplayString(const CString& sLabel, const CString& sText, COLORREF rgbLabelColor,
                                              COLORREF rgbTextColor, LONG nValue, BOOL bTopAlign, BOOL bTrim)
{
    SN_ASSERT(m_plstStrings != NULL, "m_plstStrings != NULL");
    POSITION posFirst = nullptr;
    {
        CCriticalSectionGuard guard(m_csList);
        // A full display drops its oldest item first. RemoveString takes the list lock again, so
        // the lock must allow its own thread to enter twice.
        if (m_nItemCount >= m_nMaxItems && !m_plstStrings->IsEmpty())
            RemoveString(m_plstStrings->GetHeadPosition());
        // Taken before the insert, so n is also the index of the new item's first line.
        const LONG n = GetLineCount();
        LONG m = 0;
        posFirst = InsertLines(sLabel, sText, rgbLabelColor, rgbTextColor, nValue, bTrim, &m);
        m_nLinesToScrollDown = 0;
        if (!bTopAlign && n != 0) {
            CUIControlScrollBar* pBar = LinkedScrollBar();
            // While the user holds the thumb, new lines leave the view alone.
            if ((pBar == nullptr || !pBar->m_bThumbGrabbed) && GetLineCount() - m_nTopLine > m_nVisibleLines) {
                // The view first jumps to the old end, then scrolls the new lines in. With 10
                // visible lines, 30 old and 3 new, the top goes to 20 and three queued steps bring
                // it to 23.
                MoveTopTo(std::max<LONG>(0, n - m_nVisibleLines));
                UpdateScrollBar();
                // No more than a viewful is queued, so the start of a long item is not scrolled
                // past: a 15-line item in 10 rows stops with its first line on top. 255 is the
                // most the BYTE holds.
                m_nLinesToScrollDown = (BYTE)std::min<LONG>({(LONG)m_nVisibleLines, m, 255});
            }
        } else {
            m_posTopString = posFirst;
            m_nTopLine = (WORD)std::min<LONG>(n, 0xFFFF);
            UpdateScrollBar();
        }
        ++m_nItemCount;
        m_nScrollOffset = 0;
        m_nLinesToScrollUp = 0;
    }
    InvalidateArea();
    return posFirst;
}

// Deletes an item's lines and keeps the view on a line that still exists. posBoss must be the
// item's first line, because the loop ends at the first entry that names another boss.
void CUIControlTextDisplay::RemoveString(POSITION posBoss)
{
    {
        CCriticalSectionGuard guard(m_csList);
        SN_ASSERT(posBoss != NULL, "FALSE");
        BOOL bTopRemoved = FALSE;
        POSITION posAfterTop = nullptr;
        // The oldest item goes whenever a full display takes a new one: its lines all lay
        // above the top line, whose index then falls by their count without a walk.
        const BOOL bHeadItem = posBoss == m_plstStrings->GetHeadPosition() && m_nTopLine < 0xFFFF;
        LONG nRemoved = 0;
        for (POSITION pos = posBoss; pos != nullptr;) {
            CUIDisplayLine* pLine = LineOf(m_plstStrings, pos);
            if (pLine->posBoss != posBoss)
                break;
            POSITION posThis = pos;
            m_plstStrings->GetNext(pos);
            // When the top line goes, the line after it is remembered, and moved on while that one
            // is deleted too. It ends as the first line behind the item, or null at the end of the
            // list.
            if (posThis == m_posTopString) {
                bTopRemoved = TRUE;
                posAfterTop = pos;
            } else if (bTopRemoved && posThis == posAfterTop) {
                posAfterTop = pos;
            }
            m_plstStrings->RemoveAt(posThis);
            delete pLine;
            ++nRemoved;
        }
        if (bTopRemoved)
            m_posTopString = posAfterTop;
        if (m_nItemCount > 0)
            --m_nItemCount;
        // Its lines are gone, so ClearHighlight must not walk from that position later.
        if (posBoss == m_posHighlighted)
            m_posHighlighted = nullptr;
        if (m_plstStrings->IsEmpty()) {
            m_posTopString = nullptr;
            m_nTopLine = 0;
        } else {
            // The removed item was the last one and held the top line, so the view falls back to
            // the new last line.
            if (m_posTopString == nullptr)
                m_posTopString = m_plstStrings->GetTailPosition();
            if (bHeadItem && m_posTopString == posAfterTop && bTopRemoved)
                m_nTopLine = 0;
            else if (bHeadItem && !bTopRemoved)
                m_nTopLine = (WORD)std::max<LONG>(0, m_nTopLine - nRemoved);
            else
                RecountTopLine();
            UpdateScrollBar();
        }
    }
    InvalidateArea();
}

// Empties the display but keeps the list itself, which another display may share. The held text
// font is given back, and the next added item demands it again.
void CUIControlTextDisplay::RemoveAll()
{
    {
        CCriticalSectionGuard guard(m_csList);
        if (m_plstStrings != nullptr) {
            // The lines are deleted before the nodes, as the list's own RemoveAll frees nodes
            // only.
            for (POSITION pos = m_plstStrings->GetHeadPosition(); pos != nullptr;)
                delete static_cast<CUIDisplayLine*>(m_plstStrings->GetNext(pos));
            m_plstStrings->RemoveAll();
        }
        m_posTopString = nullptr;
        m_nTopLine = 0;
        m_posHighlighted = nullptr;
        m_nItemCount = 0;
        ReleaseTextFont();
    }
    InvalidateArea();
}

// The flag makes repeated calls harmless: RemoveAll and the destructor can both come here for a
// single demand.
void CUIControlTextDisplay::ReleaseTextFont()
{
    if (m_bTextFontHeld)
        m_cTextFont.m_cResCell.Release();
    m_bTextFontHeld = FALSE;
}

// Finds the index by walking from the head, for cases where only the position of the top line is
// known. The result is held at 0xFFFF, the limit of m_nTopLine.
void CUIControlTextDisplay::RecountTopLine()
{
    LONG n = 0;
    for (POSITION pos = m_plstStrings->GetHeadPosition(); pos != nullptr && pos != m_posTopString; ++n)
        m_plstStrings->GetNext(pos);
    m_nTopLine = (WORD)std::min<LONG>(n, 0xFFFF);
}

// Moves position and index of the top line together, with the target limited to existing lines.
// The caller holds the lock.
void CUIControlTextDisplay::MoveTopTo(LONG nIndex)
{
    const LONG nLines = GetLineCount();
    if (nLines == 0) {
        m_posTopString = nullptr;
        m_nTopLine = 0;
        return;
    }
    nIndex = std::clamp<LONG>(nIndex, 0, nLines - 1);
    if (m_posTopString == nullptr) {
        m_posTopString = m_plstStrings->FindIndex((int)nIndex);
    } else {
        // The walk starts at the present top, so a move from 40 to 43 takes three steps. This
        // needs m_nTopLine and m_posTopString to name the same line beforehand.
        for (LONG n = m_nTopLine; n < nIndex; ++n)
            m_plstStrings->GetNext(m_posTopString);
        for (LONG n = m_nTopLine; n > nIndex; --n)
            m_plstStrings->GetPrev(m_posTopString);
    }
    m_nTopLine = (WORD)std::min<LONG>(nIndex, 0xFFFF);
}

// The value is written to all lines of the item, because a click or a hover reads it from
// whichever line was hit.
void CUIControlTextDisplay::SetItemValue(POSITION posBoss, LONG nValue)
{
    CCriticalSectionGuard guard(m_csList);
    SN_ASSERT(posBoss != NULL, "FALSE");
    for (POSITION pos = posBoss; pos != nullptr;) {
        CUIDisplayLine* pLine = static_cast<CUIDisplayLine*>(m_plstStrings->GetNext(pos));
        if (pLine->posBoss != posBoss)
            break;
        pLine->nValue = nValue;
    }
}

// A fixed font is still coloured when a face name is set, unless the label font is STATES2. A font
// that is not fixed takes colours in every case.
BOOL CUIControlTextDisplay::KeepsOwnColors(BOOL bFixed) const
{
    return bFixed && (CVidFont::GetFaceName().IsEmpty() || m_bStates2);
}

// Fills the display with names to pick from. Each item's value is its index in asNames, which a
// click hands to OnItemSelected.
void CUIControlTextDisplay::ShowChoices(const std::vector<CString>& asNames, int nSelected, WORD nLimit)
{
    RemoveAll();
    m_rgbHighlightColor = CUICONTROLTEXTDISPLAY_CHOICE_HOVER;
    // The limit also applies to this list: five names with a limit of 3 leave the last three,
    // whose values are still 2, 3 and 4.
    m_nMaxItems = nLimit;
    for (size_t n = 0; n < asNames.size(); ++n)
        DisplayString(CString(), asNames[n], m_rgbLabelColor,
                      (int)n == nSelected ? CUICONTROLTEXTDISPLAY_CHOICE_SELECTED : m_rgbTextColor, (LONG)n, FALSE,
                      FALSE);
    // Adding items may have moved the view towards the end and queued scroll steps; SetTopString
    // returns to the first item and clears them.
    if (POSITION pos = FindItemByIndex(0))
        SetTopString(pos);
}

// An index without an item changes nothing.
void CUIControlTextDisplay::SetChoiceColor(int nItem, COLORREF rgbColor)
{
    if (nItem < 0)
        return;
    if (POSITION pos = FindItemByIndex(nItem))
        SetItemTextColor(pos, rgbColor);
}

void CUIControlTextDisplay::SetItemTextColor(POSITION posBoss, COLORREF rgbColor)
{
    if (KeepsOwnColors(m_bTextColorFixed)) {
        // The panel data gave this font its own colours: a caller's colour cannot apply.
        SnReport(__LINE__, __FILE__, "FALSE");
        return;
    }
    {
        CCriticalSectionGuard guard(m_csList);
        SN_ASSERT(posBoss != NULL, "FALSE");
        // A highlighted item shows the highlight colour now, so the new colour goes into the saved
        // one and appears when ClearHighlight restores it.
        if (posBoss == m_posHighlighted) {
            m_rgbSavedTextColor = rgbColor;
            return;
        }
        for (POSITION pos = posBoss; pos != nullptr;) {
            CUIDisplayLine* pLine = static_cast<CUIDisplayLine*>(m_plstStrings->GetNext(pos));
            if (pLine->posBoss != posBoss)
                break;
            pLine->rgbTextColor = rgbColor;
        }
    }
    InvalidateArea();
}

// Takes the first line of an item only, as the count is stored there and not on the lines that
// follow.
DWORD CUIControlTextDisplay::GetItemLineCount(POSITION posBoss)
{
    CCriticalSectionGuard guard(m_csList);
    SN_ASSERT(posBoss != NULL && LineOf(m_plstStrings, posBoss)->GetBossPos() == posBoss,
              "m_plstStrings->GetAt(posBossItem)->GetBossPos() == posBossItem");
    return LineOf(m_plstStrings, posBoss)->nLineCount;
}

void CUIControlTextDisplay::SetScrollOffset(SHORT nOffset)
{
    {
        CCriticalSectionGuard guard(m_csList);
        if (m_nScrollOffset == nOffset)
            return;
        // The offset is zero or negative: -4 draws all rows 4 pixels higher. A positive value is
        // stored as 0.
        m_nScrollOffset = std::min<SHORT>(nOffset, 0);
    }
    InvalidateArea();
}

// Moves the top on by one line until the very last line is the top. ScrollDown differs in that it
// stops at the last full view. FALSE means that no line follows.
BOOL CUIControlTextDisplay::StepTopDown()
{
    {
        CCriticalSectionGuard guard(m_csList);
        if (m_posTopString == nullptr)
            return FALSE;
        POSITION pos = m_posTopString;
        m_plstStrings->GetNext(pos);
        if (pos == nullptr)
            return FALSE;
        m_posTopString = pos;
        // The index stays at its limit while the position goes on.
        if (m_nTopLine < 0xFFFF)
            ++m_nTopLine;
        UpdateScrollBar();
    }
    InvalidateArea();
    return TRUE;
}

// TRUE for an empty display too, the same cases in which StepTopDown cannot move.
BOOL CUIControlTextDisplay::IsTopLast()
{
    CCriticalSectionGuard guard(m_csList);
    if (m_posTopString == nullptr)
        return TRUE;
    POSITION pos = m_posTopString;
    m_plstStrings->GetNext(pos);
    return pos == nullptr;
}

// Null leaves the view as it is, which ScrollToBottom relies on when all lines fit. The position
// says nothing about its index, so that is counted afresh.
void CUIControlTextDisplay::SetTopString(POSITION pos)
{
    if (pos == nullptr)
        return;
    {
        CCriticalSectionGuard guard(m_csList);
        m_posTopString = pos;
        RecountTopLine();
        UpdateScrollBar();
        // Queued steps would carry the view away from the line just chosen.
        m_nLinesToScrollUp = 0;
        m_nLinesToScrollDown = 0;
    }
    Invalidate();
}

void CUIControlTextDisplay::ScrollToBottom()
{
    POSITION pos = nullptr;
    {
        CCriticalSectionGuard guard(m_csList);
        const LONG nLines = GetLineCount();
        if (nLines > m_nVisibleLines)
            pos = m_plstStrings->FindIndex((int)(nLines - m_nVisibleLines));
    }
    SetTopString(pos);
}

// A request of a full view or more moves one line less, so the old bottom line stays in sight:
// with 10 visible lines, 10 or 50 both move by 9, while 3 moves by 3.
void CUIControlTextDisplay::ScrollDown(DWORD nLines)
{
    {
        CCriticalSectionGuard guard(m_csList);
        const LONG nTotal = GetLineCount();
        if (nTotal > m_nVisibleLines) {
            // A one-line display still moves by one.
            const LONG nStep = nLines >= m_nVisibleLines ? std::max<LONG>(1, m_nVisibleLines - 1) : (LONG)nLines;
            // The top stops where the last line stands at the bottom of the view.
            const LONG nTop = std::min<LONG>(nTotal - m_nVisibleLines, m_nTopLine + nStep);
            if (nTop != m_nTopLine) {
                MoveTopTo(nTop);
                Invalidate();
            }
        }
        // Called even when the top did not change, so the bar is placed again after each request.
        UpdateScrollBar();
    }
}

// The counterpart of ScrollDown, with the same page rule. It needs just one line, not more than a
// view, because StepTopDown and SetTopString can put the top further down even when all lines
// would fit.
void CUIControlTextDisplay::ScrollUp(DWORD nLines)
{
    {
        CCriticalSectionGuard guard(m_csList);
        if (GetLineCount() >= 1) {
            const LONG nStep = nLines >= m_nVisibleLines ? std::max<LONG>(1, m_nVisibleLines - 1) : (LONG)nLines;
            const LONG nTop = std::max<LONG>(0, m_nTopLine - nStep);
            if (nTop != m_nTopLine) {
                MoveTopTo(nTop);
                Invalidate();
            }
        }
        UpdateScrollBar();
    }
}

// Places the top at the thumb's share of the lines that can scroll. The bar is not updated in
// return, since its thumb is the source here. A travel of 0 would be a divisor and is turned away.
void CUIControlTextDisplay::ScrollByThumb(LONG nThumbPosition, LONG nThumbTravel)
{
    if (nThumbTravel <= 0)
        return;
    CCriticalSectionGuard guard(m_csList);
    // Multiplying before dividing keeps the fraction: 20 lines at 30 of 60 give 600 / 60 = 10,
    // while 30 / 60 first would give 0.
    const LONG nTop = std::max<LONG>(0, GetLineCount() - m_nVisibleLines) * nThumbPosition / nThumbTravel;
    if (nTop != m_nTopLine && GetLineCount() > 0) {
        MoveTopTo(nTop);
        Invalidate();
    }
}

// The first call queues one line. A further call while that line is still moving switches to
// continuous scrolling. Steps queued the other way are dropped. The movement itself happens in
// OnMouseHover.
void CUIControlTextDisplay::StartScrollDown()
{
    CCriticalSectionGuard guard(m_csList);
    m_nLinesToScrollUp = 0;
    if (m_nTopLine < GetLineCount() - m_nVisibleLines) {
        if (m_nLinesToScrollDown > 0)
            m_bKeepScrollingDown = 1;
        else
            m_nLinesToScrollDown = 1;
    }
}

void CUIControlTextDisplay::StartScrollUp()
{
    CCriticalSectionGuard guard(m_csList);
    m_nLinesToScrollDown = 0;
    // The first line may be on top but partly pushed out by the offset; it can then still scroll
    // back into place.
    if ((m_plstStrings != nullptr && m_posTopString != m_plstStrings->GetHeadPosition()) || m_nScrollOffset != 0) {
        if (m_nLinesToScrollUp > 0)
            m_bKeepScrollingUp = 1;
        else
            m_nLinesToScrollUp = 1;
    }
}

// One step of the smooth scroll down. The offset falls from 0 to minus a line height; then the
// next line becomes the top and the offset returns towards 0. The caller holds the lock, and FALSE
// means nothing moved.
BOOL CUIControlTextDisplay::ScrollDownStep()
{
    const LONG lh = m_nLineHeight;
    const LONG nLastTop = GetLineCount() - m_nVisibleLines;
    // The last full view ends both queued and continuous scrolling; otherwise the hover pass would
    // keep coming back here.
    if (m_nTopLine >= nLastTop) {
        m_nLinesToScrollDown = 0;
        m_bKeepScrollingDown = 0;
        return FALSE;
    }
    // A whole line is already pushed out, so exchanging it for the next top line changes nothing
    // on screen.
    if (m_nScrollOffset <= -lh) {
        m_nScrollOffset = 0;
        MoveTopTo(m_nTopLine + 1);
        return TRUE;
    }
    m_nScrollOffset = (SHORT)(m_nScrollOffset - CUICONTROLTEXTDISPLAY_SCROLL_STEP);
    if (m_nScrollOffset > -lh)
        return TRUE;
    if (m_nLinesToScrollDown == 0) {
        m_nScrollOffset = (SHORT)-lh; // the next step moves the line
        return TRUE;
    }
    --m_nLinesToScrollDown;
    MoveTopTo(m_nTopLine + 1);
    // While scrolling goes on, the overshoot is carried over: with 12-pixel lines an offset of -15
    // becomes -3, which keeps the speed even. When it stops, the line is set flush at 0.
    m_nScrollOffset = (SHORT)(m_bKeepScrollingDown && m_nTopLine < nLastTop ? m_nScrollOffset + lh : 0);
    return TRUE;
}

// One step of the smooth scroll up, in reverse order: the line above becomes the top first, hidden
// by a full negative offset, and then slides in as the offset rises to 0.
BOOL CUIControlTextDisplay::ScrollUpStep()
{
    const LONG lh = m_nLineHeight;
    if (m_posTopString != m_plstStrings->GetHeadPosition()) {
        if (m_nScrollOffset >= 0) {
            m_nScrollOffset = (SHORT)-lh;
            MoveTopTo(m_nTopLine - 1);
            return TRUE;
        }
        m_nScrollOffset = (SHORT)(m_nScrollOffset + CUICONTROLTEXTDISPLAY_SCROLL_STEP);
        if (m_nScrollOffset >= 0) {
            if (m_nLinesToScrollUp > 0)
                --m_nLinesToScrollUp;
            if (m_nLinesToScrollUp == 0 && !m_bKeepScrollingUp) {
                m_nScrollOffset = 0;
            } else {
                // The next line follows at once with the overshoot kept: an offset of 3 with
                // 12-pixel lines becomes -9 under the new top line.
                m_nScrollOffset = (SHORT)(m_nScrollOffset - lh);
                MoveTopTo(m_nTopLine - 1);
            }
        }
        return TRUE;
    }
    // The first line stands in full, so all upward scrolling ends here.
    if (m_nScrollOffset == 0) {
        m_nLinesToScrollUp = 0;
        m_bKeepScrollingUp = 0;
        return FALSE;
    }
    // No line is left above, so the offset just rises to 0 and must not pass it.
    m_nScrollOffset = (SHORT)std::min<LONG>(0, m_nScrollOffset + CUICONTROLTEXTDISPLAY_SCROLL_STEP);
    return TRUE;
}

// Drives the smooth scroll by one step for each call, and the scroll bar follows the top line.
void CUIControlTextDisplay::OnMouseHover(BYTE bOver)
{
    CUIControlBase::OnMouseHover(bOver);
    if (!m_bActive || m_plstStrings == nullptr)
        return;
    // The pointer may have left without a move reaching this control, so the highlight is checked
    // here too. Taking off the panel's origin gives the panel coordinates that IsInside expects.
    if (m_posHighlighted != nullptr) {
        POINT pt = CUIManager::GetPointerPosition();
        if (!IsInside(pt.x - m_pPanel->m_nX, pt.y - m_pPanel->m_nY))
            ClearHighlight();
    }
    BOOL bChanged = FALSE;
    {
        CCriticalSectionGuard guard(m_csList);
        if (m_posTopString == nullptr)
            return;
        // Downward steps come first when both directions are pending; one call makes one step.
        if (m_nLinesToScrollDown > 0 || m_bKeepScrollingDown)
            bChanged = ScrollDownStep();
        else if (m_nLinesToScrollUp > 0 || m_bKeepScrollingUp)
            bChanged = ScrollUpStep();
        if (bChanged)
            UpdateScrollBar();
    }
    if (bChanged)
        InvalidateArea();
}

LONG CUIControlTextDisplay::LineAt(LONG y) const
{
    return (m_nScrollOffset + (y - m_nY)) / (LONG)m_nLineHeight + m_nTopLine;
}

void CUIControlTextDisplay::OnMouseMove(LONG x, LONG y)
{
    if (!m_bActive)
        return;
    if (!IsInside(x, y)) {
        ClearHighlight();
        return;
    }
    POSITION posItem = nullptr;
    {
        CCriticalSectionGuard guard(m_csList);
        const LONG nLine = LineAt(y);
        if (m_plstStrings != nullptr && nLine >= 0 && nLine < GetLineCount()) {
            CUIDisplayLine* pLine = LineOf(m_plstStrings, m_plstStrings->FindIndex((int)nLine));
            // A value of -1 marks an item that is not highlighted under the pointer.
            if (pLine->nValue != -1)
                posItem = pLine->posBoss;
        }
    }
    if (posItem == nullptr) {
        ClearHighlight();
    } else if (posItem != m_posHighlighted) {
        // The old item must get its colours back first, as there is one pair of saved colours for
        // the whole display.
        ClearHighlight();
        HighlightItem(posItem);
    }
}

BOOL CUIControlTextDisplay::OnLButtonDown(LONG x, LONG y)
{
    if (!m_bActive)
        return FALSE;
    // The press selects nothing; with the capture set, the release comes to OnLButtonUp, which
    // makes the choice.
    GetManager()->SetCapture(this, CUIManager::LEFT);
    return TRUE;
}

// The highlight goes first, so that whatever the click starts finds the items in their own
// colours. A release outside the control selects nothing.
void CUIControlTextDisplay::OnLButtonUp(LONG x, LONG y)
{
    ClearHighlight();
    if (m_bActive && IsInside(x, y))
        OnItemClick(x, y);
}

void CUIControlTextDisplay::OnItemClick(LONG x, LONG y)
{
    SN_ASSERT(y - m_nY >= 0, "ptMouseClick.y >= 0");
    LONG nValue = 0;
    {
        CCriticalSectionGuard guard(m_csList);
        const LONG nLine = LineAt(y);
        if (m_plstStrings == nullptr || nLine < 0 || nLine >= GetLineCount())
            return;
        nValue = LineOf(m_plstStrings, m_plstStrings->FindIndex((int)nLine))->nValue;
    }
    // Called with the lock released and the value already copied, so the handler may change or
    // empty the list.
    OnItemSelected(nValue);
}

void CUIControlTextDisplay::HighlightItem(POSITION posBoss)
{
    if (posBoss == m_posHighlighted)
        return;
    SN_ASSERT(posBoss != NULL, "FALSE");
    {
        CCriticalSectionGuard guard(m_csList);
        for (POSITION pos = posBoss; pos != nullptr;) {
            CUIDisplayLine* pLine = static_cast<CUIDisplayLine*>(m_plstStrings->GetNext(pos));
            if (pLine->posBoss != posBoss)
                break;
            // Each line overwrites the saved pair. That works because an item's lines share their
            // colours: InsertLines and SetItemTextColor give all of them the same.
            m_rgbSavedLabelColor = pLine->rgbLabelColor;
            m_rgbSavedTextColor = pLine->rgbTextColor;
            pLine->rgbLabelColor = m_rgbHighlightColor;
            pLine->rgbTextColor = m_rgbHighlightColor;
        }
        m_posHighlighted = posBoss;
    }
    Invalidate();
}

// Puts the saved colours back on every line of the item, including a text colour that
// SetItemTextColor changed meanwhile.
void CUIControlTextDisplay::ClearHighlight()
{
    if (m_posHighlighted == nullptr)
        return;
    {
        CCriticalSectionGuard guard(m_csList);
        for (POSITION pos = m_posHighlighted; pos != nullptr;) {
            CUIDisplayLine* pLine = static_cast<CUIDisplayLine*>(m_plstStrings->GetNext(pos));
            if (pLine->posBoss != m_posHighlighted)
                break;
            pLine->rgbLabelColor = m_rgbSavedLabelColor;
            pLine->rgbTextColor = m_rgbSavedTextColor;
        }
        m_posHighlighted = nullptr;
    }
    Invalidate();
}

// Turns a line index into the position that names its item, so any line of a wrapped item gives
// the same result. An index outside the list gives null.
POSITION CUIControlTextDisplay::GetItemPosAt(LONG nLine)
{
    CCriticalSectionGuard guard(m_csList);
    if (m_plstStrings == nullptr || nLine < 0 || nLine >= GetLineCount())
        return nullptr;
    return LineOf(m_plstStrings, m_plstStrings->FindIndex((int)nLine))->posBoss;
}

void CUIControlTextDisplay::GetLineText(LONG nLine, CString& sText)
{
    CCriticalSectionGuard guard(m_csList);
    sText.Empty();
    if (m_plstStrings != nullptr && nLine >= 0 && nLine < GetLineCount())
        sText = LineOf(m_plstStrings, m_plstStrings->FindIndex((int)nLine))->sText;
}

POSITION CUIControlTextDisplay::FindItemByIndex(LONG nItem)
{
    CCriticalSectionGuard guard(m_csList);
    if (m_plstStrings == nullptr || nItem < 0)
        return nullptr;
    LONG n = 0;
    for (POSITION pos = m_plstStrings->GetHeadPosition(); pos != nullptr;) {
        POSITION posThis = pos;
        CUIDisplayLine* pLine = static_cast<CUIDisplayLine*>(m_plstStrings->GetNext(pos));
        if (pLine->nLineIndex == 0 && n++ == nItem)
            return posThis;
    }
    return nullptr;
}

// Puts an item's wrapped lines together again. Both strings are emptied first, so they are empty
// when FALSE comes back.
BOOL CUIControlTextDisplay::GetItemText(LONG nItem, CString& sLabel, CString& sText)
{
    CCriticalSectionGuard guard(m_csList);
    sLabel.Empty();
    sText.Empty();
    POSITION posBoss = FindItemByIndex(nItem);
    if (posBoss == nullptr)
        return FALSE;
    const CString& sStored = LineOf(m_plstStrings, posBoss)->sLabel;
    // The stored label includes the separator that InsertLines added, which is cut off here.
    if (!sStored.IsEmpty())
        sLabel = sStored.Left(std::max(0, sStored.GetLength() - m_sLabelSeparator.GetLength()));
    BOOL bFirst = TRUE;
    for (POSITION pos = posBoss; pos != nullptr;) {
        CUIDisplayLine* pLine = static_cast<CUIDisplayLine*>(m_plstStrings->GetNext(pos));
        if (pLine->posBoss != posBoss)
            break;
        // Wrapping used up the character at each break, so one blank stands in for it, also where
        // the text had a line end.
        if (!bFirst)
            sText += " ";
        sText += pLine->sText;
        bFirst = FALSE;
    }
    return TRUE;
}

// A missing item gives white and FALSE. For a highlighted item this is the highlight colour, as
// that replaces the stored one meanwhile.
BOOL CUIControlTextDisplay::GetItemTextColor(LONG nItem, COLORREF& rgbColor)
{
    CCriticalSectionGuard guard(m_csList);
    POSITION posBoss = FindItemByIndex(nItem);
    if (posBoss == nullptr) {
        rgbColor = 0xFFFFFF;
        return FALSE;
    }
    rgbColor = LineOf(m_plstStrings, posBoss)->rgbTextColor;
    return TRUE;
}

// Takes over the view of another display, and its list when this one has none of its own. The top
// line is worked out again, since the two may show different numbers of lines.
void CUIControlTextDisplay::CopyDisplayState(CUIControlTextDisplay* pOldDisplay)
{
    {
        CCriticalSectionGuard guard(m_csList);
        if (!m_bOwnList)
            m_plstStrings = pOldDisplay->m_plstStrings;
        // The count goes with the list: a display keeping its own keeps its own count.
        if (m_plstStrings == pOldDisplay->m_plstStrings)
            m_nItemCount = pOldDisplay->m_nItemCount;
        m_posHighlighted = nullptr;
        if (pOldDisplay == this || m_plstStrings == nullptr)
            return;
        const LONG nLines = GetLineCount();
        if (nLines == 0 || pOldDisplay->m_posTopString == nullptr) {
            m_posTopString = nullptr;
            m_nTopLine = 0;
        } else {
            const LONG nOldTop = pOldDisplay->m_nTopLine, nVisible = m_nVisibleLines;
            LONG nTop;
            if (pOldDisplay->m_nHeight > m_nHeight) {
                // The old bottom line stays the bottom line.
                const LONG nBottom = std::min<LONG>(nOldTop + std::max(0, pOldDisplay->m_nVisibleLines - 1), nLines - 1);
                nTop = nBottom - std::clamp<LONG>(nVisible - 1, 0, nLines - 1);
            } else {
                // The old top stays unless the new display would show empty lines below the end.
                nTop = std::min<LONG>(nOldTop, std::max<LONG>(0, nLines - nVisible));
            }
            // With the top cleared, MoveTopTo looks the line up from the head and does not walk
            // from a position and index that may not match this list.
            m_posTopString = nullptr;
            MoveTopTo(std::max<LONG>(0, nTop));
        }
        UpdateScrollBar();
    }
}

// SetColor is called only on a change, so following lines of one colour set it once.
void CUIControlTextDisplay::ApplyColor(CVidFont& font, BOOL bFixed, COLORREF rgbColor)
{
    if (KeepsOwnColors(bFixed))
        return;
    if (font.m_rgbForeground != rgbColor || font.m_rgbBackground != m_rgbBackgroundColor)
        font.SetColor(rgbColor, m_rgbBackgroundColor, FALSE);
}

// Draws the rows from the top line down, under the list lock so that no line can be deleted
// meanwhile. Returns FALSE when there is no top line, no video mode or no locked surface.
BOOL CUIControlTextDisplay::Draw(const RECT& rClip)
{
    CCriticalSectionGuard guard(m_csList);
    if (m_posTopString == nullptr)
        return FALSE;
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pMode == nullptr)
        return FALSE;
    CVidFont& labelFont = LabelFont();
    const BOOL bText = m_cTextFont.m_cResCell.Demand() != nullptr;
    // The label font may be the text font itself; it is then demanded once here and released once
    // at the end.
    const BOOL bLabel = &labelFont == &m_cTextFont ? bText : labelFont.m_cResCell.Demand() != nullptr;
    // Label and text stand on one baseline, that of the taller font. A font that did not load
    // counts as 0 and its strings are skipped.
    const LONG nBaseline = std::max<LONG>(bText ? m_cTextFont.GetFontHeight(TRUE) : 0,
                                          bLabel ? labelFont.GetFontHeight(TRUE) : 0);
    BOOL bLocked = pMode->LockBackSurface(rClip);
    if (bLocked) {
        RECT rControl;
        GetScreenRect(rControl);
        const RECT rLockClip{0, 0, rClip.right - rClip.left, rClip.bottom - rClip.top};
        // Coordinates on the locked surface start at the corner of rClip: a control at 100 with a
        // clip from 120 begins at -20.
        const LONG x = rControl.left - rClip.left, lh = m_nLineHeight, k = Scale();
        LONG y = rControl.top - rClip.top + m_nScrollOffset;
        CUIDisplayLine* pTop = LineOf(m_plstStrings, m_posTopString);
        // An item scrolled part way out still shows its label where its first line would be.
        if (pTop->nLineIndex != 0 && bLabel) {
            CUIDisplayLine* pBoss = LineOf(m_plstStrings, pTop->posBoss);
            if (!pBoss->sLabel.IsEmpty()) {
                ApplyColor(labelFont, m_bLabelColorFixed, pBoss->rgbLabelColor);
                pMode->TextOut(&labelFont, pBoss->sLabel, x + 3 * k, y - lh * pTop->nLineIndex + nBaseline, rLockClip,
                               0, TRUE);
            }
        }
        // Rows that start below the clip are not visited, so the cost depends on the rows shown
        // and not on the length of the list.
        for (POSITION pos = m_posTopString; pos != nullptr && y < rLockClip.bottom; y += lh) {
            CUIDisplayLine* pLine = static_cast<CUIDisplayLine*>(m_plstStrings->GetNext(pos));
            if (!pLine->sLabel.IsEmpty() && bLabel) {
                ApplyColor(labelFont, m_bLabelColorFixed, pLine->rgbLabelColor);
                pMode->TextOut(&labelFont, pLine->sLabel, x + 3 * k, y + nBaseline, rLockClip, 0, TRUE);
            }
            if (!pLine->sText.IsEmpty() && bText) {
                ApplyColor(m_cTextFont, m_bTextColorFixed, pLine->rgbTextColor);
                pMode->TextOut(&m_cTextFont, pLine->sText, x + pLine->nIndent, y + nBaseline, rLockClip, 0, TRUE);
            }
        }
        pMode->UnlockBackSurface();
    }
    // The fonts are released also when the lock failed, because they were demanded before it.
    if (bText)
        m_cTextFont.m_cResCell.Release();
    if (bLabel && &labelFont != &m_cTextFont)
        labelFont.m_cResCell.Release();
    return bLocked;
}
