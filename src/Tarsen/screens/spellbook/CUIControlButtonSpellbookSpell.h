// CUIControlButtonSpellbookSpell.h — a spell button of the spellbook's main panel: the
// memorised slots (6-29), the known spells' icons (30-37) and names (46-53). It draws the
// spell's "C" icon over the slot, and the screen's flash while it is the flash's target; a
// click memorises or unmemorises through the screen, a right click describes the spell.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonSpellbookSpell : public CUIControlButton {
public:
    CUIControlButtonSpellbookSpell(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

    // The spell shown, or none for an empty name: its icon is the spell's with the last
    // character replaced by "C" (none on a known spell's name button), its tooltip the spell's
    // name. A spell that cannot be read leaves the button without either.
    void SetSpell(const CResRef& spell);

    BOOL OnLButtonDown(LONG x, LONG y) override;
    void OnLButtonClick(LONG x, LONG y) override;
    void OnRButtonClick(LONG x, LONG y) override;

    CResRef m_cResSpell;
    CResRef m_cResIcon;
    BOOL m_bHasSpell = TRUE;
    BOOL m_bUsable = FALSE; // the usable mark of a memorised slot
    const BOOL m_bShowsIcon; // FALSE on a known spell's name button, which its label covers

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    BOOL m_bReportedIcon = FALSE; // an icon that cannot be drawn is reported once
};
