// CUIControlButtonCharGenLearnSpell.h — a spell to learn in creation pop-up 7 (controls 2-25): the
// toggle's frame with the spell's icon over it.
#pragma once
#include "Tarsen/ui/CUIControlButtonSpellIcon.h"

class CUIControlButtonCharGenLearnSpell : public CUIControlButtonSpellIcon {
public:
    CUIControlButtonCharGenLearnSpell(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
