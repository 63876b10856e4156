// CUIControlButtonSPCharacterName.h — the name button of a party slot (controls 18-23): an empty slot of this player's starts a
// creation, any other opens the slot's pop-up.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSPCharacterName : public CUIControlButton {
public:
    // Its text is light grey on dark grey.
    CUIControlButtonSPCharacterName(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
