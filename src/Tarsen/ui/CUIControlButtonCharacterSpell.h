// CUIControlButtonCharacterSpell.h — a spell to learn in the level-up's spell step (pop-up 8,
// controls 0-29): the toggle's frame with the spell's icon over it; the step selects it.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonCharacterSpell : public CUIControlButtonToggle {
public:
    CUIControlButtonCharacterSpell(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
    // A new spell takes its icon (the name's last letter made "B") and its name as the tooltip;
    // an empty one clears both. A spell that cannot be had keeps no icon.
    void SetSpell(const CResRef& spell);
    const CResRef& GetSpell() const { return m_spell; }
    const CResRef& GetIcon() const { return m_icon; }

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    CResRef m_spell;
    CResRef m_icon;
};
