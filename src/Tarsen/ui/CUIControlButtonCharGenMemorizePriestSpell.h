// CUIControlButtonCharGenMemorizePriestSpell.h — a priest or domain spell in creation pop-up 17
// (controls 2-13), to memorise: the toggle with the spell's icon.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonCharGenMemorizePriestSpell : public CUIControlButtonToggle {
public:
    CUIControlButtonCharGenMemorizePriestSpell(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    // The pop-up's choice decides the selection: the toggle's own click is not run.
    void OnLButtonClick(LONG x, LONG y) override;
    // A new spell takes its icon (the icon's last letter made "B") and its name as the tooltip; an
    // empty one keeps the tooltip. The same spell again changes nothing.
    void SetSpell(const CResRef& spell);
    const CResRef& GetSpell() const { return m_spell; }
    const CResRef& GetIcon() const { return m_icon; }

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    CResRef m_spell;
    CResRef m_icon;
};
