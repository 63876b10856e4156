/*
 * Scrolls a multi-line edit from the bar linked to it in the same panel. Each handler finds the
 * edit anew through the link and leaves the view alone when there is none. New top lines go
 * through ScrollEditTo, which also brings the thumb into line with the edit.
 */
#include "Tarsen/ui/CUIControlScrollBarEditMultiLine.h"

#include <algorithm>

#include "Tarsen/ui/CUIControlEditMultiLineScrolled.h"
#include "Tarsen/ui/CUIPanel.h"

CUIControlScrollBarEditMultiLine::CUIControlScrollBarEditMultiLine(CUIPanel* pPanel,
                                                                   const UI_CONTROL_INFO* pControlInfo)
    : CUIControlScrollBar(pPanel, pControlInfo)
{
}

// The cast gives null when the linked id belongs to another kind of control, so callers need just
// one null test.
CUIControlEditMultiLineScrolled* CUIControlScrollBarEditMultiLine::GetLinkedEdit() const
{
    if (m_nLinkedId == CUICONTROLSCROLLBAR_NO_LINK || m_pPanel == nullptr)
        return nullptr;
    return dynamic_cast<CUIControlEditMultiLineScrolled*>(m_pPanel->GetControl(m_nLinkedId));
}

void CUIControlScrollBarEditMultiLine::ScrollEditTo(CUIControlEditMultiLineScrolled* pEdit, LONG nTop)
{
    pEdit->SetTopLine(nTop);
    // The top is read back from the edit instead of reusing nTop, so the thumb follows the line
    // the edit reports.
    UpdateScrollBar(pEdit->GetTopLine(), pEdit->GetLineCount(), pEdit->GetVisibleLines());
}

void CUIControlScrollBarEditMultiLine::OnLButtonUp(LONG x, LONG y)
{
    // Read before the base handler runs, since that may end the grab.
    const BOOL bGrabbed = m_bThumbGrabbed;
    CUIControlScrollBar::OnLButtonUp(x, y);
    CUIControlEditMultiLineScrolled* pEdit = GetLinkedEdit();
    if (bGrabbed && pEdit != nullptr && pEdit->GetTopLine() == 0 && GetThumbPosition() != 0) {
        SetThumbPosition(0);
        Invalidate();
    }
}

void CUIControlScrollBarEditMultiLine::OnThumbDrag()
{
    CUIControlEditMultiLineScrolled* pEdit = GetLinkedEdit();
    if (pEdit == nullptr)
        return;
    const LONG nTotal = pEdit->GetLineCount(), nVisible = pEdit->GetVisibleLines();
    if (nTotal < nVisible)
        return;
    const LONG nTop = (LONG)((float)GetThumbPosition() / (float)m_nThumbTravel * (float)(nTotal - nVisible));
    if (nTop != pEdit->GetTopLine() && nTop >= 0 && nTop <= nTotal - nVisible)
        ScrollEditTo(pEdit, nTop);
}

void CUIControlScrollBarEditMultiLine::OnScrollUp()
{
    if (CUIControlEditMultiLineScrolled* pEdit = GetLinkedEdit())
        ScrollEditTo(pEdit, std::max<LONG>(0, pEdit->GetTopLine() - 1));
}

void CUIControlScrollBarEditMultiLine::OnScrollDown()
{
    if (CUIControlEditMultiLineScrolled* pEdit = GetLinkedEdit()) {
        const LONG nLast = std::max<LONG>(0, pEdit->GetLineCount() - pEdit->GetVisibleLines());
        ScrollEditTo(pEdit, std::min<LONG>(pEdit->GetTopLine() + 1, nLast));
    }
}

void CUIControlScrollBarEditMultiLine::OnArrowRelease(BYTE nDirection)
{
    CUIControlEditMultiLineScrolled* pEdit = GetLinkedEdit();
    if (pEdit == nullptr)
        return;
    if (nDirection == CUICONTROLSCROLLBAR_UP)
        pEdit->m_bKeepScrollingUp = 0;
    else if (nDirection == CUICONTROLSCROLLBAR_DOWN)
        pEdit->m_bKeepScrollingDown = 0;
}

void CUIControlScrollBarEditMultiLine::OnPageUp(DWORD nLines)
{
    CUIControlEditMultiLineScrolled* pEdit = GetLinkedEdit();
    if (pEdit == nullptr)
        return;
    // The mask comes before the limit: 0x8005 asks for 5 lines, and 0x8000 for none.
    const LONG nStep = std::min<LONG>((LONG)(nLines & 0x7FFF), pEdit->GetVisibleLines());
    ScrollEditTo(pEdit, std::max<LONG>(0, pEdit->GetTopLine() - nStep));
}

void CUIControlScrollBarEditMultiLine::OnPageDown(DWORD nLines)
{
    CUIControlEditMultiLineScrolled* pEdit = GetLinkedEdit();
    if (pEdit == nullptr)
        return;
    const LONG nTotal = pEdit->GetLineCount(), nVisible = pEdit->GetVisibleLines();
    const LONG nStep = std::min<LONG>((LONG)(nLines & 0x7FFF), nVisible);
    ScrollEditTo(pEdit, nTotal < nVisible ? 0 : std::min<LONG>(pEdit->GetTopLine() + nStep, nTotal - nVisible));
}
