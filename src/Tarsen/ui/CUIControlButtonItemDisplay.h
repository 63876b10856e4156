// CUIControlButtonItemDisplay.h — the item's icon with its counts on an item information pop-up
// (the inventory's panel 5 and the store's item pop-up, control 2). It keeps a copy of the shown
// item, so a draw never reaches into a slot that may have changed meanwhile.
#pragma once
#include <memory>

#include "Tarsen/rules/CItem.h"
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonItemDisplay : public CUIControlButton {
public:
    CUIControlButtonItemDisplay(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlButton(pPanel, pControlInfo)
    {
    }

    // Copies the item's name, usage counts, wear and flags when its name differs from the shown
    // one; null shows nothing.
    void SetItem(CItem* pItem);
    CItem* GetItem() const { return m_pItem.get(); }

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    std::unique_ptr<CItem> m_pItem;
};
