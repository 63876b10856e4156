// CUIControlButtonStoreStoreItem.h — a row of the store's stock (panel 2, controls 5-10): a click
// selects or drops the entry, a double click asks the amount, a right click describes the
// item. The panel refresh gives it the item to show; the row draws its icon, the counts and
// the overlays that say whether the customer knows or can use the item.
#pragma once
#include <memory>

#include "Tarsen/ui/CUIControlButtonToggle.h"

class CItem;

class CUIControlButtonStoreStoreItem : public CUIControlButtonToggle {
public:
    CUIControlButtonStoreStoreItem(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    ~CUIControlButtonStoreStoreItem() override;

    void OnLButtonClick(LONG x, LONG y) override;
    void OnLButtonDoubleClick(LONG x, LONG y) override;
    void OnRButtonClick(LONG x, LONG y) override;
    // A copy of the item (null empties the row); replaced only when it differs.
    void SetItem(CItem* pItem);
    const CItem* GetItem() const { return m_pItem.get(); }

    // The item rows' drawing: icon, stack and amount figures and the overlay cells; the
    // button's frame is drawn first. nAmount is the list entry's amount.
    static void DrawItem(CUIControlButton& button, CItem* pItem, LONG nAmount, const RECT& rClip);
    // The copy the row shows is replaced when the item differs.
    static void ReplaceItem(std::unique_ptr<CItem>& pShown, CItem* pItem, CUIControlBase& control);

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    std::unique_ptr<CItem> m_pItem;
};
