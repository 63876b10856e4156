// CUIControlButtonWorldContainerSlot.h — an item slot of the container panel: 0-9 the
// container's items (top row x 5 + id), 10-13 the opener's backpack (slot 18 + 2 x top row +
// id - 10). A click moves the item across: into the opener's first free backpack slot (gold
// to the party's gold, always taken), or from the opener into the container.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonWorldContainerSlot : public CUIControlButton {
public:
    CUIControlButtonWorldContainerSlot(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo)
    {
        m_bPressSound = FALSE;
    }
    void OnLButtonClick(LONG x, LONG y) override;
    BOOL IsOpenerSlot() const { return m_nID >= 10; }
    // The container position or the opener's slot this control shows now.
    LONG GetShownSlot() const;

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    void TakeFromOpener(LONG nOpener, WORD nSlot);
    void TakeFromContainer(LONG nOpener, WORD nPosition);
};
