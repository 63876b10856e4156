/*
 * Reads the bar's id once, at construction, and after the base's view rule has run passes the
 * edit's line figures to that bar. Without a bar the edit still scrolls by itself.
 */
#include "Tarsen/ui/CUIControlEditMultiLineScrolled.h"

#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/CByteReader.h"

namespace {

constexpr DWORD CUICONTROLEDITMULTILINESCROLLED_BAR_OFFSET = 54;

} // namespace

CUIControlEditMultiLineScrolled::CUIControlEditMultiLineScrolled(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlEditMultiLine(pPanel, pControlInfo, FALSE)
{
    CByteReader rd(pControlInfo->pData, pControlInfo->nBytes);
    rd.Seek(CUICONTROLEDITMULTILINESCROLLED_BAR_OFFSET);
    m_nScrollBarId = rd.ReadU16();
}

CUIControlScrollBar* CUIControlEditMultiLineScrolled::GetLinkedScrollBar() const
{
    if (m_nScrollBarId == CUICONTROLEDITMULTILINESCROLLED_NO_BAR || m_pPanel == nullptr)
        return nullptr;
    // The cast also turns a control of another type into null, so callers have one case to test.
    return dynamic_cast<CUIControlScrollBar*>(m_pPanel->GetControl(m_nScrollBarId));
}

void CUIControlEditMultiLineScrolled::UpdateScroll()
{
    // Runs first because it may change the top line passed below.
    CUIControlEditMultiLine::UpdateScroll();
    if (CUIControlScrollBar* pBar = GetLinkedScrollBar())
        pBar->UpdateScrollBar(m_nTopLine, m_nLineCount, GetVisibleLines());
}
