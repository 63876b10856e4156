// CUIControlButtonSpellbookError.h — a button of the spellbook's message pop-ups: button
// index = control id.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSpellbookError : public CUIControlButton {
public:
    CUIControlButtonSpellbookError(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
