/*
 * Keeps a scroll bar in step with a multi-line edit: once the base has settled the top line, the
 * bar receives that line, the line count and the visible lines. The bar's id is read at
 * construction and looked up afresh for each update, so no pointer is kept.
 */
#include "Tarsen/ui/CUIControlEditMultiLineScroll.h"

#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/CByteReader.h"

namespace {

constexpr DWORD CUICONTROLEDITMULTILINESCROLL_BAR_OFFSET = 54;

} // namespace

CUIControlEditMultiLineScroll::CUIControlEditMultiLineScroll(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlEditMultiLine(pPanel, pControlInfo, FALSE)
{
    CByteReader rd(pControlInfo->pData, pControlInfo->nBytes);
    rd.Seek(CUICONTROLEDITMULTILINESCROLL_BAR_OFFSET);
    m_nScrollBarId = rd.ReadU16();
}

CUIControlScrollBar* CUIControlEditMultiLineScroll::GetLinkedScrollBar() const
{
    if (m_nScrollBarId == CUICONTROLEDITMULTILINESCROLL_NO_BAR || m_pPanel == nullptr)
        return nullptr;
    // An id belonging to another type of control gives null as well.
    return dynamic_cast<CUIControlScrollBar*>(m_pPanel->GetControl(m_nScrollBarId));
}

void CUIControlEditMultiLineScroll::UpdateScroll()
{
    CUIControlEditMultiLine::UpdateScroll();
    if (CUIControlScrollBar* pBar = GetLinkedScrollBar())
        pBar->UpdateScrollBar(m_nTopLine, m_nLineCount, GetVisibleLines());
}
