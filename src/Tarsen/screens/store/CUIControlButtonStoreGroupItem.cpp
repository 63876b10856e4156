/*
 * Shows one item row and sends its clicks to the store screen, for two panels that share this
 * class. The parent panel's id decides both which list the row belongs to and which control id
 * counts as row 0. The row keeps its own copy of the item for drawing, while the amount is read
 * from the store's list at each draw.
 */
#include "Tarsen/screens/store/CUIControlButtonStoreGroupItem.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "Tarsen/screens/store/CUIControlButtonStoreStoreItem.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonStoreGroupItem::CUIControlButtonStoreGroupItem(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonToggle(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT | CUICONTROLBUTTON_RIGHT)
{
    m_nSelectedFrame = 0;
}

// Defined here, where CItem is a complete type, because the unique_ptr must be able to delete it.
CUIControlButtonStoreGroupItem::~CUIControlButtonStoreGroupItem() = default;

BOOL CUIControlButtonStoreGroupItem::OnIdentifyPanel() const
{
    return m_pPanel != nullptr && m_pPanel->m_nID == CSCREENSTORE_PANEL_IDENTIFY;
}

LONG CUIControlButtonStoreGroupItem::Row() const
{
    // With the ids the header gives, control 15 on the customer's panel and control 10 on the
    // identify panel are both row 2.
    return (LONG)m_nID - (LONG)(OnIdentifyPanel() ? CSCREENSTORE_LIST_ROW : CSCREENSTORE_GROUP_ROW);
}

void CUIControlButtonStoreGroupItem::SetItem(CItem* pItem)
{
    CUIControlButtonStoreStoreItem::ReplaceItem(m_pItem, pItem, *this);
}

BOOL CUIControlButtonStoreGroupItem::Draw(const RECT& rClip)
{
    if (!CUIControlButtonToggle::Draw(rClip))
        return FALSE;
    CScreenStore* pStore = ScreenOf<CScreenStore>();
    const CScreenStoreList list = OnIdentifyPanel() ? CScreenStoreList::Identify : CScreenStoreList::Group;
    // The list's scroll top is added to the row: top 4 and row 2 read entry 6. Without a store the
    // amount falls back to 1.
    const LONG nAmount = pStore != nullptr ? pStore->GetItem(list, pStore->GetTop(list) + Row()).m_nCount : 1;
    CUIControlButtonStoreStoreItem::DrawItem(*this, m_pItem.get(), nAmount, rClip);
    return TRUE;
}

void CUIControlButtonStoreGroupItem::OnLButtonClick(LONG x, LONG y)
{
    OwnScreenOf<CScreenStore>("pStore != NULL")
        ->OnGroupItemClick(OnIdentifyPanel() ? CScreenStoreList::Identify : CScreenStoreList::Group, Row());
}

void CUIControlButtonStoreGroupItem::OnLButtonDoubleClick(LONG x, LONG y)
{
    // On the identify panel a double click does nothing.
    if (!OnIdentifyPanel())
        OwnScreenOf<CScreenStore>("pStore != NULL")->OnGroupItemDoubleClick(Row());
}

void CUIControlButtonStoreGroupItem::OnRButtonClick(LONG x, LONG y)
{
    OwnScreenOf<CScreenStore>("pStore != NULL")
        ->OnItemDescription(OnIdentifyPanel() ? CScreenStoreList::Identify : CScreenStoreList::Group, Row());
}
