/*
 * Scrolls the text display on the button's panel, up or down by m_bDown. The press requests one
 * scroll and sets the repeat count to 1, the hover calls raise the count and then repeat the
 * request, and the release sets it back to 0.
 */
#include "Tarsen/screens/world/CUIControlButtonMessageScroll.h"

#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"

namespace {

constexpr DWORD MESSAGESCROLL_DISPLAY = 3; // the text display of the button's panel

} // namespace

CUIControlButtonMessageScroll::CUIControlButtonMessageScroll(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo,
                                                             BOOL bDown)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT), m_bDown(bDown)
{
    // The repeat count advances in OnMouseHover, so without a call each tick a held button would
    // not repeat.
    SetHoverEveryTick();
}

CUIControlTextDisplay* CUIControlButtonMessageScroll::Display() const
{
    return m_pPanel != nullptr ? dynamic_cast<CUIControlTextDisplay*>(m_pPanel->GetControl(MESSAGESCROLL_DISPLAY))
                               : nullptr;
}

void CUIControlButtonMessageScroll::StartScroll() const
{
    CUIControlTextDisplay* pDisplay = Display();
    if (pDisplay == nullptr)
        return;
    if (m_bDown)
        pDisplay->StartScrollDown();
    else
        pDisplay->StartScrollUp();
}

BOOL CUIControlButtonMessageScroll::OnLButtonDown(LONG x, LONG y)
{
    // A press the base button refuses starts neither the scroll nor the count.
    if (!CUIControlButton::OnLButtonDown(x, y))
        return FALSE;
    StartScroll();
    m_nRepeatCount = 1;
    return TRUE;
}

void CUIControlButtonMessageScroll::OnMouseHover(BYTE bOver)
{
    CUIControlButton::OnMouseHover(bOver);
    if (m_nRepeatCount == 0 || !bOver)
        return;
    // A second request while the first is pending keeps the display scrolling.
    if (m_nRepeatCount == REPEAT_START)
        StartScroll();
    else
        ++m_nRepeatCount;
}

void CUIControlButtonMessageScroll::OnLButtonUp(LONG x, LONG y)
{
    CUIControlButton::OnLButtonUp(x, y);
    m_nRepeatCount = 0;
    // Clears only the flag of this button's direction, so the display stops after the release.
    if (CUIControlTextDisplay* pDisplay = Display())
        (m_bDown ? pDisplay->m_bKeepScrollingDown : pDisplay->m_bKeepScrollingUp) = 0;
}
