// CUIControlButtonInventoryPortrait.h — a party portrait of the inventory screen's right side
// bar: a click shows that member's items, or, with an item on the cursor, gives it to the
// member (a double click tries the give again); a right click goes back to the world on it. An
// item released over it is given too (the slot's release looks the portrait up).
#pragma once
#include "Tarsen/ui/CUIControlButtonScreenPortrait.h"

class CUIControlButtonInventoryPortrait : public CUIControlButtonScreenPortrait {
public:
    CUIControlButtonInventoryPortrait(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButtonScreenPortrait(pPanel, pControlInfo)
    {
    }

    void OnLButtonClick(LONG x, LONG y) override;
    void OnLButtonDoubleClick(LONG x, LONG y) override;

    BOOL m_bGaveItem = FALSE; // the last click gave the held item
};
