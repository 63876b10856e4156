// CUIControlButtonCharGenMemorizeSpell.h — a spell of the wizard's book in creation pop-up 16
// (controls 2-13), to memorise: the toggle with the spell's icon.
#pragma once
#include "Tarsen/ui/CUIControlButtonSpellIcon.h"

class CUIControlButtonCharGenMemorizeSpell : public CUIControlButtonSpellIcon {
public:
    CUIControlButtonCharGenMemorizeSpell(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
