// CUIControlButtonCharacterCustomPortrait.h — the portrait pop-up's custom button (pop-up 18, control 5): opens the list of the portraits folder.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterCustomPortrait : public CUIControlButton {
public:
    CUIControlButtonCharacterCustomPortrait(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
