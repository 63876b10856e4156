// CUIControlButtonSpellbookDone.h — the Done button of the spell description pop-up.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSpellbookDone : public CUIControlButton {
public:
    CUIControlButtonSpellbookDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
