// CUIControlButtonSavePortrait.h — a party portrait on the save screen: portrait (id - 25) mod 6 of row
// (id - 25) / 6 on the main panel, or of the selected slot on the name pop-up (40-45 show
// portraits 3, 4, 5, 0, 1, 2). It takes no click.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSavePortrait : public CUIControlButton {
public:
    CUIControlButtonSavePortrait(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo) : CUIControlButton(pPanel, pControlInfo) {}
    // The slot and portrait the control shows.
    void GetShownPortrait(int& nGameSlot, int& nPortrait) const;

protected:
    BOOL Draw(const RECT& rClip) override;
};
