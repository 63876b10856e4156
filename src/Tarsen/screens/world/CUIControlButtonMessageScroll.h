// CUIControlButtonMessageScroll.h — what the two line-scroll buttons of the world screen's
// message window share (CUIControlButtonMessageScrollUp and CUIControlButtonMessageScrollDown):
// a press moves control 3 of the button's panel one line and, held, every tick from the 20th
// tick on, until the release.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlTextDisplay;

class CUIControlButtonMessageScroll : public CUIControlButton {
public:
    static constexpr WORD REPEAT_START = 20; // hover ticks held before the scrolling goes on

    // Left button only; the hover pass calls it every tick. bDown: towards the end.
    CUIControlButtonMessageScroll(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo, BOOL bDown);

    BOOL OnLButtonDown(LONG x, LONG y) override;
    BOOL OnLButtonDblClk(LONG x, LONG y) override { return OnLButtonDown(x, y); }
    void OnLButtonUp(LONG x, LONG y) override;
    // Counts only while the pointer is on the button: moving off pauses the count.
    void OnMouseHover(BYTE bOver) override;

    WORD m_nRepeatCount = 0; // from the press to the release; 0 while not held

private:
    CUIControlTextDisplay* Display() const;
    void StartScroll() const;

    BOOL m_bDown;
};
