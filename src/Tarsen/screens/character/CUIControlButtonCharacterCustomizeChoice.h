// CUIControlButtonCharacterCustomizeChoice.h — the customise menu's choices (pop-up 17): 0 the portraits, 1 the sound set, 3 the AI script, 9 the biography.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterCustomizeChoice : public CUIControlButton {
public:
    CUIControlButtonCharacterCustomizeChoice(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
