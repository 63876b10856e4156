// CUIControlButtonAutoRepeat.h — a button that fires while it is held: once at the press, then
// on every hover pass from the 20th on, with the pointer inside it or not.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonAutoRepeat : public CUIControlButton {
public:
    static constexpr DWORD REPEAT_PASSES = 20;

    // Takes the left button only and is given every hover pass.
    CUIControlButtonAutoRepeat(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

    // The repeated action; also the mouse wheel's step.
    virtual void OnAutoRepeat() = 0;

    BOOL OnLButtonDown(LONG x, LONG y) override;
    BOOL OnLButtonDblClk(LONG x, LONG y) override;
    void OnMouseHover(BYTE bOver) override;
    void OnLButtonUp(LONG x, LONG y) override;
    void KillFocus() override;

    DWORD m_nHeldTicks = 0;
};
