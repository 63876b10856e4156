// CUIControlButtonStoreGroupItem.h — a row of the customer's items (panel 2, controls 13-18: the
// backpack or an open bag) or of the items to identify (panel 4, controls 8-13). A double click
// on a bag opens it beside the shop; a right click describes the item.
#pragma once
#include <memory>

#include "Tarsen/ui/CUIControlButtonToggle.h"

class CItem;

class CUIControlButtonStoreGroupItem : public CUIControlButtonToggle {
public:
    CUIControlButtonStoreGroupItem(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    ~CUIControlButtonStoreGroupItem() override;

    void OnLButtonClick(LONG x, LONG y) override;
    void OnLButtonDoubleClick(LONG x, LONG y) override;
    void OnRButtonClick(LONG x, LONG y) override;
    void SetItem(CItem* pItem);
    const CItem* GetItem() const { return m_pItem.get(); }

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    BOOL OnIdentifyPanel() const;
    LONG Row() const;

    std::unique_ptr<CItem> m_pItem;
};
