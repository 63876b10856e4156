// CUIControlButtonInventorySlot.h — an item slot of the inventory screen's main panel: a
// member's slot or a ground-pile position. A press picks the slot's item up or puts the held
// item down; a release elsewhere drops it on the slot, portrait or paperdoll under the
// pointer, and a refused drop puts it back where it was picked up.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CScreenInventory;

class CUIControlButtonInventorySlot : public CUIControlButton {
public:
    CUIControlButtonInventorySlot(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

    BOOL OnLButtonDown(LONG x, LONG y) override;
    void OnMouseMove(LONG x, LONG y) override;
    void OnLButtonUp(LONG x, LONG y) override;
    // Puts the stack down whole; one picked up by the first click opens the split pop-up.
    BOOL OnLButtonDblClk(LONG x, LONG y) override;
    // The item information pop-up of a member's slot holding an item.
    void OnRButtonClick(LONG x, LONG y) override;

    // The picture of an empty slot ("STONARM" and the like), empty for none; the tooltip of an
    // empty slot.
    static CResRef GetEmptyPicture(DWORD nId);
    static DWORD GetEmptyToolTip(DWORD nId);

    BOOL m_bLeftControl = FALSE; // the pointer left the control while pressed

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    CScreenInventory* Screen() const;
};
