// CUIControlButtonInventoryPortrait.h — a party portrait of the inventory screen's right side
// bar: a click shows that member's items, a right click goes back to the world on it. An item
// released over it is given to the member (the slot's release looks the portrait up).
#pragma once
#include "Tarsen/ui/CUIControlButtonScreenPortrait.h"

class CUIControlButtonInventoryPortrait : public CUIControlButtonScreenPortrait {
public:
    CUIControlButtonInventoryPortrait(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButtonScreenPortrait(pPanel, pControlInfo)
    {
    }
};
