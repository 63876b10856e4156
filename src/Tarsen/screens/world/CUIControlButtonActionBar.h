// CUIControlButtonActionBar.h — one of the twelve buttons of the world screen's action bar (controls 6-17 of
// panels 1 and 3, bar slots 0-11): the game's action bar holds what the slot does and draws it; a slot the
// bar does not draw shows the control's own cell.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

constexpr DWORD CUICONTROLBUTTONACTIONBAR_FIRST_ID = 6; // the control of slot 0

class CUIControlButtonActionBar : public CUIControlButton {
public:
    CUIControlButtonActionBar(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT | CUICONTROLBUTTON_RIGHT)
    {
    }

    LONG GetSlot() const { return (LONG)m_nID - (LONG)CUICONTROLBUTTONACTIONBAR_FIRST_ID; }
    // COrvButtonArray::OnLButtonClick and OnRButtonClick with the slot.
    void OnLButtonClick(LONG x, LONG y) override;
    void OnRButtonClick(LONG x, LONG y) override;
    BOOL Render(BOOL bForce) override;
};
