// CUIControlButtonCharacterSpell.h — a spell to learn in the level-up's spell step (pop-up 8,
// controls 0-29): the toggle's frame with the spell's icon over it; the step selects it.
#pragma once
#include "Tarsen/ui/CUIControlButtonSpellIcon.h"

class CUIControlButtonCharacterSpell : public CUIControlButtonSpellIcon {
public:
    CUIControlButtonCharacterSpell(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
