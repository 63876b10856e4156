/*
 * Turns a press on an arrow into scrolling of the bar that owns it, once at the press and then
 * repeatedly while it is held. The bar forwards presses and hover passes; a held-tick count, 0
 * when not held, links the press to the repeats. Release and loss of focus both reset the count
 * and tell the bar to stop. Drawing happens inside the bar's own draw, on a surface the bar has
 * locked.
 */
#include "Tarsen/ui/CUIControlScrollBarArrow.h"

#include "Tarsen/ui/CUIControlScrollBar.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPalette.h"

CUIControlScrollBarArrow::CUIControlScrollBarArrow(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo,
                                                   CUIControlScrollBar* pScrollBar, BYTE nDirection)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT), m_pScrollBar(pScrollBar),
      m_nDirection(nDirection)
{
    SN_ASSERT(nDirection == CUICONTROLSCROLLBAR_UP || nDirection == CUICONTROLSCROLLBAR_DOWN, "FALSE");
}

void CUIControlScrollBarArrow::Scroll()
{
    if (m_nDirection == CUICONTROLSCROLLBAR_UP)
        m_pScrollBar->OnScrollUp();
    else
        m_pScrollBar->OnScrollDown();
}

BOOL CUIControlScrollBarArrow::OnLButtonDown(LONG x, LONG y)
{
    if (!CUIControlButton::OnLButtonDown(x, y))
        return FALSE;
    Scroll();
    m_nHeldTicks = 1;
    return TRUE;
}

// The count starts at 1, rises by one each pass and then stays at the limit, so every later pass
// scrolls. With a limit of 3, two passes only count and the third is the first to scroll.
void CUIControlScrollBarArrow::OnMouseHover(BYTE bOver)
{
    CUIControlBase::OnMouseHover(bOver);
    if (m_nHeldTicks == 0)
        return;
    if (m_nHeldTicks == CUICONTROLSCROLLBARARROW_REPEAT_PASS)
        Scroll();
    else
        ++m_nHeldTicks;
}

void CUIControlScrollBarArrow::OnLButtonUp(LONG x, LONG y)
{
    CUIControlButton::OnLButtonUp(x, y);
    m_nHeldTicks = 0;
    m_pScrollBar->OnArrowRelease(m_nDirection);
}

// A press can end without a release, so this stops the scrolling as well.
void CUIControlScrollBarArrow::KillFocus()
{
    CUIControlButton::KillFocus();
    m_nHeldTicks = 0;
    m_pScrollBar->OnArrowRelease(m_nDirection);
}

LONG CUIControlScrollBarArrow::FrameWidth()
{
    SIZE size{0, 0};
    return m_cCell.GetFrameSize(-1, -1, size, FALSE) ? size.cx : 0;
}

BOOL CUIControlScrollBarArrow::RenderArrow(CVidMode* pMode, LONG x, LONG y, const RECT& rClip)
{
    if (!IsShown())
        return TRUE;
    // Lowered before the drawing, so missing art does not keep asking for redraws.
    LowerRenderCount();
    BOOL bDrawn = FALSE;
    if (m_cCell.m_cResCell.Demand() != nullptr) {
        m_cCell.RealizePalette(CVIDPALETTE_KEEP_KEY);
        bDrawn = pMode->RenderCell(&m_cCell, x, y, rClip, TRUE, 0);
        m_cCell.m_cResCell.Release();
    }
    // Missing arrow art is the data's fault: the bar goes on without it.
    if (!bDrawn && !m_bReportedDraw) {
        m_bReportedDraw = TRUE;
        SnReport(__LINE__, __FILE__, "result");
    }
    return bDrawn;
}
