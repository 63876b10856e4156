// CUIControlButtonSpellIcon.h — a spell button of the creation and level-up pop-ups: the toggle's
// frame with the spell's icon over it. Each pop-up's own button says what a click does; the
// pop-up's choice decides the selection, so the toggle's own click is not run.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "sarnic/core/SnResType.h"
#include "sarnic/res/CResCell.h"
#include "sarnic/res/CResHelper.h"
#include "sarnic/res/CResRef.h"

class CUIControlButtonSpellIcon : public CUIControlButtonToggle {
public:
    CUIControlButtonSpellIcon(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    // A new spell takes its icon (the icon's last letter made "B") and its name as the tooltip; an
    // empty one clears both, and a spell that cannot be had keeps no icon. The same spell again
    // changes nothing.
    void SetSpell(const CResRef& spell);
    const CResRef& GetSpell() const { return m_spell; }
    const CResRef& GetIcon() const { return m_icon; }

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    CResRef m_spell;
    CResRef m_icon;
    // Holds the icon's resource while the button shows it: each draw makes its own cell, and
    // without a holder the resource and its data would go with that cell and load again on the
    // next redraw.
    CResHelper<CResCell, SARNIC_RESTYPE_BAM> m_iconHolder;
};
