// CUIControlScrollBarArrow.h — an arrow of a scroll bar: a button the bar owns and draws
// itself, outside its panel's control list. A press scrolls one line; held, it scrolls
// again on every hover pass from the 20th.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlScrollBar;
class CVidMode;

// The hover pass, counted from the press, from which a held arrow scrolls on every pass.
constexpr WORD CUICONTROLSCROLLBARARROW_REPEAT_PASS = 20;

class CUIControlScrollBarArrow : public CUIControlButton {
public:
    // From a button record made by the bar; nDirection is CUICONTROLSCROLLBAR_UP or _DOWN.
    CUIControlScrollBarArrow(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo, CUIControlScrollBar* pScrollBar,
                             BYTE nDirection);

    BOOL OnLButtonDown(LONG x, LONG y) override;
    void OnMouseHover(BYTE bOver) override;
    void OnLButtonUp(LONG x, LONG y) override;
    void KillFocus() override;

    // Draws the current frame with its centre at (x, y) of the locked surface, clipped; lowers
    // a pending redraw. FALSE when the frame could not be drawn.
    BOOL RenderArrow(CVidMode* pMode, LONG x, LONG y, const RECT& rClip);
    // The current frame's width, 0 when the cell cannot give it.
    LONG FrameWidth();

    CUIControlScrollBar* m_pScrollBar;
    BYTE m_nDirection;
    WORD m_nHeldTicks = 0;

private:
    // The owner's scroll for the direction.
    void Scroll();
};
