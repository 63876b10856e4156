// CUIControlButtonCharGenMemorizePriestSpell.h — a priest or domain spell in creation pop-up 17
// (controls 2-13), to memorise: the toggle with the spell's icon.
#pragma once
#include "Tarsen/ui/CUIControlButtonSpellIcon.h"

class CUIControlButtonCharGenMemorizePriestSpell : public CUIControlButtonSpellIcon {
public:
    CUIControlButtonCharGenMemorizePriestSpell(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
