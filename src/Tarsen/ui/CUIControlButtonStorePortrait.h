// CUIControlButtonStorePortrait.h — a party portrait of the store (panel 1, controls 0-5): a click
// makes the member the active screen's customer.
#pragma once
#include "Tarsen/ui/CUIControlButtonPartyPortrait.h"

class CUIControlButtonStorePortrait : public CUIControlButtonPartyPortrait {
public:
    CUIControlButtonStorePortrait(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButtonPartyPortrait(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
    {
    }

    void OnLButtonClick(LONG x, LONG y) override;
};
