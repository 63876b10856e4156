// CUIControlButtonInventoryWeaponSet.h — the inventory screen's four weapon-set buttons
// (109-112): a click makes set id - 109 the member's current one; the screen marks the
// current set's button.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonInventoryWeaponSet : public CUIControlButton {
public:
    CUIControlButtonInventoryWeaponSet(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo)
    {
    }
    void OnLButtonClick(LONG x, LONG y) override;
};
