// CUIControlButtonWorldPortrait.h — a party portrait of the world screen: a click selects the member (or
// makes it the target the game waits for), a double click centres the view on it, a right click opens its
// inventory, and dragging it onto another member's portrait swaps the two party slots.
#pragma once
#include "Tarsen/ui/CUIControlButtonPartyPortrait.h"

constexpr BYTE CUICONTROLBUTTONWORLDPORTRAIT_CURSOR_DRAG = 14; // the game's cursor state while dragged

class CUIControlButtonWorldPortrait : public CUIControlButtonPartyPortrait {
public:
    CUIControlButtonWorldPortrait(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButtonPartyPortrait(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT | CUICONTROLBUTTON_RIGHT)
    {
    }

    // Leaving the pressed portrait with the left button held starts a drag; coming back ends it.
    void OnMouseMove(LONG x, LONG y) override;
    // Inside: a click. Elsewhere in the panel, over another filled slot's portrait: the two slots swap and
    // the selection is sorted again.
    void OnLButtonUp(LONG x, LONG y) override;
    void OnLButtonClick(LONG x, LONG y) override;
    void OnLButtonDoubleClick(LONG x, LONG y) override;
    void OnRButtonClick(LONG x, LONG y) override;

    LONG m_bDragging = FALSE;

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    // The pressed look and the drag flag together, with the game's cursor state.
    void SetDragState(BOOL bDragging, BOOL bPressed);
    // The drop at (x, y) of the panel outside this portrait.
    void DropOnPortrait(LONG x, LONG y);
};
