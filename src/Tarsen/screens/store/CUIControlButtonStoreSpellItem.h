// CUIControlButtonStoreSpellItem.h — a row of the temple's spells (panel 5, controls 8-13): a
// click selects that spell alone, a right click describes it.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "sarnic/res/CResRef.h"

class CUIControlButtonStoreSpellItem : public CUIControlButtonToggle {
public:
    CUIControlButtonStoreSpellItem(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

    void OnLButtonClick(LONG x, LONG y) override;
    void OnRButtonClick(LONG x, LONG y) override;
    void SetSpell(const CResRef& spell);
    const CResRef& GetSpell() const { return m_spell; }

private:
    CResRef m_spell;
};
