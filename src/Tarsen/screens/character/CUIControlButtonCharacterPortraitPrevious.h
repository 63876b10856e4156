// CUIControlButtonCharacterPortraitPrevious.h — the portrait pop-up's previous default portrait of the member's gender (pop-up 18), wrapping at the ends.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterPortraitPrevious : public CUIControlButton {
public:
    CUIControlButtonCharacterPortraitPrevious(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
