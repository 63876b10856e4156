// CUIControlButtonInventoryWeaponSet.h — the inventory screen's four weapon-set buttons
// (109-112): a click makes set id - 109 the member's current one; the screen selects the
// current set's button, which then rests on its selected frame.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonInventoryWeaponSet : public CUIControlButtonToggle {
public:
    CUIControlButtonInventoryWeaponSet(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButtonToggle(pPanel, pControlInfo)
    {
    }
    // The screen decides the selection: a click asks for the set and does not flip it.
    void OnLButtonClick(LONG x, LONG y) override;
};
