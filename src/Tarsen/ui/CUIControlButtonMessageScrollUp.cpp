/*
 * The upward twin of the scroll-down button, working on the same display control of its own panel.
 * A press scrolls at once, holding it repeats after a delay counted in hover ticks, and the
 * release clears the count and the display's keep-scrolling flag.
 */
#include "Tarsen/ui/CUIControlButtonMessageScrollUp.h"

#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonMessageScrollUp);

namespace {

constexpr DWORD MESSAGESCROLLUP_DISPLAY = 3; // the text display of the button's panel

} // namespace

CUIControlButtonMessageScrollUp::CUIControlButtonMessageScrollUp(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    SetHoverEveryTick();
}

CUIControlTextDisplay* CUIControlButtonMessageScrollUp::Display() const
{
    // Looked up at each use; a missing control or one of another type gives null, and the callers
    // then skip the scrolling.
    return m_pPanel != nullptr ? dynamic_cast<CUIControlTextDisplay*>(m_pPanel->GetControl(MESSAGESCROLLUP_DISPLAY))
                               : nullptr;
}

BOOL CUIControlButtonMessageScrollUp::OnLButtonDown(LONG x, LONG y)
{
    if (!CUIControlButton::OnLButtonDown(x, y))
        return FALSE;
    if (CUIControlTextDisplay* pDisplay = Display())
        pDisplay->StartScrollUp();
    // One marks the button as held; a press the base refuses never gets here, so it starts no
    // repeat.
    m_nRepeatCount = 1;
    return TRUE;
}

void CUIControlButtonMessageScrollUp::OnMouseHover(BYTE bOver)
{
    CUIControlButton::OnMouseHover(bOver);
    if (m_nRepeatCount == 0 || !bOver)
        return;
    if (m_nRepeatCount == REPEAT_START) {
        // A second request while the first is pending keeps the display scrolling.
        if (CUIControlTextDisplay* pDisplay = Display())
            pDisplay->StartScrollUp();
    } else {
        ++m_nRepeatCount;
    }
}

void CUIControlButtonMessageScrollUp::OnLButtonUp(LONG x, LONG y)
{
    CUIControlButton::OnLButtonUp(x, y);
    m_nRepeatCount = 0;
    // Without this the display could go on scrolling from a repeat made before the release.
    if (CUIControlTextDisplay* pDisplay = Display())
        pDisplay->m_bKeepScrollingUp = 0;
}
