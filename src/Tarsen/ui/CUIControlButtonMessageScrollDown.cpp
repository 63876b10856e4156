/*
 * Scrolls the panel's text display down while the button is held. The press makes the first
 * request and starts a count, the hover ticks carry the count to its limit and then repeat the
 * request, and the release ends both.
 */
#include "Tarsen/ui/CUIControlButtonMessageScrollDown.h"

#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonMessageScrollDown);

namespace {

constexpr DWORD MESSAGESCROLLDOWN_DISPLAY = 3; // the text display of the button's panel

} // namespace

CUIControlButtonMessageScrollDown::CUIControlButtonMessageScrollDown(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    // The repeat is timed by counting hover calls, so they have to come on every tick.
    SetHoverEveryTick();
}

CUIControlTextDisplay* CUIControlButtonMessageScrollDown::Display() const
{
    return m_pPanel != nullptr ? dynamic_cast<CUIControlTextDisplay*>(m_pPanel->GetControl(MESSAGESCROLLDOWN_DISPLAY))
                               : nullptr;
}

BOOL CUIControlButtonMessageScrollDown::OnLButtonDown(LONG x, LONG y)
{
    if (!CUIControlButton::OnLButtonDown(x, y))
        return FALSE;
    if (CUIControlTextDisplay* pDisplay = Display())
        pDisplay->StartScrollDown();
    m_nRepeatCount = 1;
    return TRUE;
}

void CUIControlButtonMessageScrollDown::OnMouseHover(BYTE bOver)
{
    CUIControlButton::OnMouseHover(bOver);
    // Zero means not held. With the pointer off the button the count stands still and goes on when
    // it returns.
    if (m_nRepeatCount == 0 || !bOver)
        return;
    if (m_nRepeatCount == REPEAT_START) {
        // A second request while the first is pending keeps the display scrolling.
        if (CUIControlTextDisplay* pDisplay = Display())
            pDisplay->StartScrollDown();
    } else {
        // Counting stops at the limit, so each later tick over the button takes the other branch.
        ++m_nRepeatCount;
    }
}

void CUIControlButtonMessageScrollDown::OnLButtonUp(LONG x, LONG y)
{
    CUIControlButton::OnLButtonUp(x, y);
    m_nRepeatCount = 0;
    if (CUIControlTextDisplay* pDisplay = Display())
        pDisplay->m_bKeepScrollingDown = 0;
}
