// CUIControlButtonClock.h — the side bar's clock: frames of "CGEAR" turned by the world clock,
// the time of day as its tooltip, and a click that pauses on the world, inventory and area map
// screens.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

constexpr DWORD CUICONTROLBUTTONCLOCK_TIME_TEXT = 16410;

class CUIControlButtonClock : public CUIControlButtonToggle {
public:
    CUIControlButtonClock(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    // While active, every tick: the tooltip once the hover delay is over, then the frame the
    // world clock gives (ticks modulo 65536, modulo the sequence's frames).
    void OnMouseHover(BYTE bOver) override;
    // The world clock's time through text 16410.
    void ShowToolTip() override;
    // TogglePauseGame (1, 1, 0) on the world, inventory and area map screens; else nothing.
    void OnLButtonClick(LONG x, LONG y) override;
    // The frame the clock shows now; 0 without a game or a cell.
    WORD GetClockFrame();

    BYTE m_bHovering = 0;

protected:
    BOOL Draw(const RECT& rClip) override;
};
