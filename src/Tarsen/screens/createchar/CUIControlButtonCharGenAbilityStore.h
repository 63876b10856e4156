// CUIControlButtonCharGenAbilityStore.h — the button of creation pop-up 4 that keeps the six scores and the pool.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharGenAbilityStore : public CUIControlButton {
public:
    CUIControlButtonCharGenAbilityStore(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
