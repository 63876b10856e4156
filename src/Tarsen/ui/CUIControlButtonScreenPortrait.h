// CUIControlButtonScreenPortrait.h — a party portrait of the journal, area-map, world-map, options, record
// and spellbook screens: a click makes the member the screen's selected character, a right click goes back to
// the world with the view on the member.
#pragma once
#include "Tarsen/ui/CUIControlButtonPartyPortrait.h"

class CUIControlButtonScreenPortrait : public CUIControlButtonPartyPortrait {
public:
    CUIControlButtonScreenPortrait(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButtonPartyPortrait(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT | CUICONTROLBUTTON_RIGHT)
    {
    }

    void OnLButtonClick(LONG x, LONG y) override;
    // Only on the area map: it centres on its selected character.
    void OnLButtonDoubleClick(LONG x, LONG y) override;
    void OnRButtonClick(LONG x, LONG y) override;

    // The right click the inventory's portraits share: the active screen's selected character goes to the
    // world screen, the member of nSlot is clicked and centred on, and the screen owning pControl switches to
    // the world screen.
    static void ReturnToWorld(CUIControlBase& control, LONG nSlot);
};
