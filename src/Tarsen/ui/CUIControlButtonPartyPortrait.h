// CUIControlButtonPartyPortrait.h — a portrait of the side bar's party panel (panel 1, controls 0-5, one per
// party slot): its tooltip names the member with its hit points, and the game object draws the member's
// portrait over the button. The world screen and the other in-game screens derive their portraits from it.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonPartyPortrait : public CUIControlButton {
public:
    CUIControlButtonPartyPortrait(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo, BYTE nMouseButtons)
        : CUIControlButton(pPanel, pControlInfo, nMouseButtons)
    {
    }

    // The member's name and hit points ("?" while dead); nothing for an empty slot or a member that cannot be
    // had this tick.
    void ShowToolTip() override;
    // The party slot: the control id.
    LONG GetSlot() const { return (LONG)m_nID; }

protected:
    BOOL Draw(const RECT& rClip) override;
    // The plain button, then the member's portrait with the drag and world flags; FALSE when the button
    // cannot be drawn.
    BOOL DrawPortrait(const RECT& rClip, BOOL bDragged, BOOL bWorld);
};
