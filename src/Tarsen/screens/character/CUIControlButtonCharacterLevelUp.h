// CUIControlButtonCharacterLevelUp.h — the main panel's level-up button (control 37): starts a level-up of the shown member.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterLevelUp : public CUIControlButton {
public:
    CUIControlButtonCharacterLevelUp(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
