// What the store screen's list rows do when clicked. A row holds no list state: its control
// id and the list's top give the entry, which is changed in place before the panel refreshes.
#include "Tarsen/screens/store/CScreenStore.h"

#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CStore.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"

namespace {

// Flips the selection of an entry; null, from a click on an empty row, is ignored. Deselecting
// also drops any larger quantity: an entry at count 5 and value 50 with a single value of 10 goes
// back to 1 and 10.
void ToggleEntry(CScreenStoreItem* pEntry)
{
    if (pEntry == nullptr)
        return;
    if (pEntry->m_bSelected) {
        pEntry->m_nCount = 1;
        pEntry->m_nValue = pEntry->m_nSingleValue;
    }
    pEntry->m_bSelected = !pEntry->m_bSelected;
}

} // namespace

void CScreenStore::OnStoreItemClick(LONG nRow)
{
    ToggleEntry(GetEntry(CScreenStoreList::Store, m_nTopStoreItem + nRow));
    // The total is worked out before the refresh, because UpdateBuySellPanel shows the stored sum
    // and does not add it up itself.
    UpdateCost(CScreenStoreList::Store);
    UpdateMainPanel();
}

void CScreenStore::OnStoreItemDoubleClick(LONG nRow)
{
    const LONG nEntry = m_nTopStoreItem + nRow;
    const CScreenStoreItem entry = GetItem(CScreenStoreList::Store, nEntry);
    if (entry.m_pItem == nullptr || m_pStore == nullptr)
        return;
    LONG nQuantity = 1;
    // In a bag only a real stack opens the quantity panel: the item must be stackable and hold at
    // least 2, and the whole stack is offered first. In a shop a single remaining piece leaves
    // nothing to ask.
    if (m_pStore->GetType() == CSTORE_TYPE_BAG) {
        if (entry.m_pItem->GetMaxStackAmount() < 2 || entry.m_pItem->GetUsageCount(0) < 2)
            return;
        nQuantity = entry.m_pItem->GetUsageCount(0);
    } else if (entry.m_nStoreCount == 1) {
        return;
    }
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    OpenQuantity(TRUE, nEntry, nQuantity);
}

void CScreenStore::OnGroupItemClick(CScreenStoreList list, LONG nRow)
{
    if (list == CScreenStoreList::Identify) {
        // Identification has no quantities, so the selection is flipped directly without the reset
        // of count and value in ToggleEntry.
        if (CScreenStoreItem* pEntry = GetEntry(list, m_nTopIdentifyItem + nRow))
            pEntry->m_bSelected = !pEntry->m_bSelected;
        UpdateCost(list);
        UpdateMainPanel();
        return;
    }
    CScreenStoreItem* pEntry = GetEntry(CScreenStoreList::Group, m_nTopGroupItem + nRow);
    // A bag is sold only empty: a test opening looks inside and writes nothing back.
    if (pEntry != nullptr && pEntry->m_pItem != nullptr && pEntry->m_pItem->GetItemType() == CITEM_TYPE_BAG &&
        m_pBag == nullptr && !IsBagEmpty(pEntry->m_pItem->GetResRef())) {
        UpdateMainPanel();
        return;
    }
    ToggleEntry(pEntry);
    UpdateCost(CScreenStoreList::Group);
    UpdateMainPanel();
}

void CScreenStore::OnGroupItemDoubleClick(LONG nRow)
{
    const CScreenStoreItem entry = GetItem(CScreenStoreList::Group, m_nTopGroupItem + nRow);
    // Only one bag can be open at a time, and a bag that is itself the current store is not opened
    // a second time on the customer's side.
    if (entry.m_pItem == nullptr || entry.m_pItem->GetItemType() != CITEM_TYPE_BAG || m_pBag != nullptr ||
        entry.m_pItem->GetResRef() == m_cResStore)
        return;
    if (!OpenBag(entry.m_pItem->GetResRef()))
        return;
    ShowListsAfresh();
}

void CScreenStore::OnSpellItemClick(LONG nRow)
{
    // One spell is selected at a time, so all entries are cleared first. Clicking the selected
    // spell again leaves it selected, while clicking an empty row leaves none.
    for (CScreenStoreItem* pEntry : m_lSpellItems)
        pEntry->m_bSelected = FALSE;
    if (CScreenStoreItem* pEntry = GetEntry(CScreenStoreList::Spell, m_nTopSpellItem + nRow))
        pEntry->m_bSelected = TRUE;
    UpdateCost(CScreenStoreList::Spell);
    UpdateMainPanel();
    if (CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENSTORE_PANEL_TEMPLE))
        if (auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CSCREENSTORE_LIST_TEXT)))
            pText->RemoveAll();
}

// Finds the entry behind the row and keeps its item for the description popup. The members must be
// set before SummonPopup, and an empty row opens nothing.
void CScreenStore::OnItemDescription(CScreenStoreList list, LONG nRow)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CScreenStoreItem* pEntry = nullptr;
    BOOL bBagButton = FALSE;
    if (list == CScreenStoreList::Store) {
        pEntry = GetEntry(list, m_nTopStoreItem + nRow);
    } else if (list == CScreenStoreList::Identify) {
        pEntry = GetEntry(list, m_nTopIdentifyItem + nRow);
    } else {
        pEntry = GetEntry(CScreenStoreList::Group, m_nTopGroupItem + nRow);
        // Set only for a bag on the customer's side while no other bag is open, the same state in
        // which a double click could open it.
        bBagButton = pEntry != nullptr && pEntry->m_pItem != nullptr && m_pBag == nullptr &&
                     pEntry->m_pItem->GetItemType() == CITEM_TYPE_BAG;
    }
    if (pEntry == nullptr || pEntry->m_pItem == nullptr)
        return;
    m_pItemDescription = pEntry->m_pItem;
    m_bItemDescriptionFlag = bBagButton;
    SummonPopup(CSCREENSTORE_PANEL_ITEM);
}

void CScreenStore::OnSpellDescription(LONG nRow)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CScreenStoreItem* pEntry = GetEntry(CScreenStoreList::Spell, m_nTopSpellItem + nRow);
    if (pEntry == nullptr)
        return;
    m_cResSpellDescription = pEntry->m_cResRef;
    SummonPopup(CSCREENSTORE_PANEL_SPELL);
}
