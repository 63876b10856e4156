// The store screen's lists: the store's stock, the customer's backpack or open bag, the items
// to identify and the temple's spells. A rebuild keeps the selections of the entries it finds
// again; the store side owns its item copies, the backpack side points at the customer's own.
#include "Tarsen/screens/store/CScreenStore.h"

#include <algorithm>
#include <climits>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CStore.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Builds the rows behind the store screen's lists and answers what may be bought, sold or scrolled
// from them. A rebuild swaps the old rows out, makes new ones from the store, bag or backpack,
// carries selections over, and then frees the old rows and sums the cost of the selected ones.
// Backpack items are reached through a share of the customer, taken here and given back by
// FreeCustomer. Pointers to rows last until the next rebuild of their list. The buy and sell tests
// turn selected amounts into places and compare these with the room on the receiving side.
CGameSprite* ShareCustomer(LONG nId)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || nId == -1)
        return nullptr;
    return pGame->GetObjectArray().HoldCreatureWaiting(nId, CGameObjectArray::THREAD_ASYNCH, FALSE);
}

// Gives back the share ShareCustomer took, so it belongs after a result that was not null and once
// for each such result. Game() is not tested here because a share could not have been had without
// a game.
void FreeCustomer(LONG nId)
{
    Game()->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// The most units of a customer's stack that can be chosen. An item that does not stack gives 1, a
// stack gives its own count: a limit of 20 with 7 units gives 7, and a count of 0 still gives 1.
LONG StackMaximum(CItem& item)
{
    return item.GetMaxStackAmount() < 2 ? 1 : std::max<LONG>(item.m_useCount1, 1);
}

} // namespace

// Hands out the list itself, so changes reach the screen's member. Drinks have no rows and would
// fall into the default, the spell list; callers turn Drink away before they ask.
std::vector<CScreenStoreItem*>& CScreenStore::List(CScreenStoreList list)
{
    switch (list) {
    case CScreenStoreList::Store:
        return m_lStoreItems;
    case CScreenStoreList::Group:
        return m_lGroupItems;
    case CScreenStoreList::Identify:
        return m_lIdentifyItems;
    default:
        return m_lSpellItems;
    }
}

// Shares the switch above instead of repeating it; the list goes out as const again.
const std::vector<CScreenStoreItem*>& CScreenStore::List(CScreenStoreList list) const
{
    return const_cast<CScreenStore*>(this)->List(list);
}

// Drinks have a case here, as the default, because their list scrolls although it keeps no rows.
LONG& CScreenStore::TopOf(CScreenStoreList list)
{
    switch (list) {
    case CScreenStoreList::Store:
        return m_nTopStoreItem;
    case CScreenStoreList::Group:
        return m_nTopGroupItem;
    case CScreenStoreList::Identify:
        return m_nTopIdentifyItem;
    case CScreenStoreList::Spell:
        return m_nTopSpellItem;
    default:
        return m_nTopDrinkItem;
    }
}

// Drinks have no total and would land on the spell cost; GetCost and UpdateCost deal with them
// first.
LONG& CScreenStore::CostOf(CScreenStoreList list)
{
    switch (list) {
    case CScreenStoreList::Store:
        return m_nStoreCost;
    case CScreenStoreList::Group:
        return m_nGroupCost;
    case CScreenStoreList::Identify:
        return m_nIdentifyCost;
    default:
        return m_nSpellCost;
    }
}

LONG CScreenStore::GetCount(CScreenStoreList list) const
{
    if (list == CScreenStoreList::Drink) {
        if (m_pStore == nullptr)
            return 0;
        // The store is asked for drink 0, 1, 2 and so on until it refuses: with three drinks the
        // call for 3 fails and n is 3. The name, price and chance are fetched only because the
        // call wants somewhere to put them.
        LONG n = 0;
        DWORD nName, nPrice, nChance;
        while (m_pStore->GetDrink(n, nName, nPrice, nChance))
            ++n;
        return n;
    }
    return (LONG)List(list).size();
}

LONG CScreenStore::GetTop(CScreenStoreList list) const
{
    return const_cast<CScreenStore*>(this)->TopOf(list);
}

void CScreenStore::SetTop(CScreenStoreList list, LONG nTop)
{
    // The count itself is allowed, not just the last index, so that an empty list can take 0 as
    // its top.
    SN_ASSERT(0 <= nTop && nTop <= GetCount(list), "0 <= nTop && nTop <= GetCount()");
    TopOf(list) = nTop;
}

LONG CScreenStore::GetCost(CScreenStoreList list) const
{
    return list == CScreenStoreList::Drink ? 0 : const_cast<CScreenStore*>(this)->CostOf(list);
}

// Returns a copy of the row, or a default one with slot -1 and no item when n is out of range or
// the list is Drink. The copy's m_pItem still points at the same item as the row and gives no
// ownership.
CScreenStoreItem CScreenStore::GetItem(CScreenStoreList list, LONG n) const
{
    if (list == CScreenStoreList::Drink || n < 0 || n >= (LONG)List(list).size())
        return CScreenStoreItem();
    return *List(list)[(size_t)n];
}

// Unlike GetItem this gives the live row, so changes to it count. The pointer dangles after the
// list's next rebuild, which frees its old rows; null means there is no such row.
CScreenStoreItem* CScreenStore::GetEntry(CScreenStoreList list, LONG n)
{
    if (list == CScreenStoreList::Drink || n < 0 || n >= (LONG)List(list).size())
        return nullptr;
    return List(list)[(size_t)n];
}

void CScreenStore::UpdateCost(CScreenStoreList list)
{
    if (list == CScreenStoreList::Drink)
        return;
    // Sums saturate: totals are compared with the party's gold, never wrapped.
    int64_t nTotal = 0;
    // Two selected rows worth 2,000,000,000 each give 2,147,483,647, not a negative total.
    for (const CScreenStoreItem* pEntry : List(list))
        if (pEntry->m_bSelected)
            nTotal = std::min<int64_t>(nTotal + pEntry->m_nValue, INT32_MAX);
    CostOf(list) = (LONG)nTotal;
}

void CScreenStore::DeselectAll(CScreenStoreList list)
{
    if (list == CScreenStoreList::Drink)
        return;
    for (CScreenStoreItem* pEntry : List(list)) {
        pEntry->m_bSelected = FALSE;
        // The amount goes back to one unit along with the selection, and the value must follow it,
        // or the row would show the price of an amount no longer chosen.
        pEntry->m_nCount = 1;
        pEntry->m_nValue = pEntry->m_nSingleValue;
    }
    UpdateCost(list);
}

// Frees the row in either case, but its item only when the row owns it; items in the customer's
// backpack are left alone. bDelete asks for the item to go at once rather than through the game's
// pending items.
void CScreenStore::FreeEntry(CScreenStoreItem* pEntry, BOOL bDelete)
{
    if (pEntry->m_bOwnsItem && pEntry->m_pItem != nullptr) {
        COrvGame* pGame = Game();
        // Another thread may still draw the item: a game keeps it until it is safe to go.
        if (bDelete || pGame == nullptr)
            delete pEntry->m_pItem;
        else
            pGame->AddPendingItem(pEntry->m_pItem);
    }
    delete pEntry;
}

void CScreenStore::DestroyGroupItems(BOOL bDelete)
{
    for (CScreenStoreItem* pEntry : m_lGroupItems)
        FreeEntry(pEntry, bDelete);
    // The rows are gone by now, so the list must not keep their pointers.
    m_lGroupItems.clear();
}

void CScreenStore::DestroyStoreItems(BOOL bDelete)
{
    for (CScreenStoreItem* pEntry : m_lStoreItems)
        FreeEntry(pEntry, bDelete);
    m_lStoreItems.clear();
}

// These rows point at the customer's own items and never own them, so a plain delete is enough.
void CScreenStore::DestroyIdentifyItems()
{
    for (CScreenStoreItem* pEntry : m_lIdentifyItems)
        delete pEntry;
    m_lIdentifyItems.clear();
}

// Spell rows carry a name and a price but no item, so there is nothing else to free.
void CScreenStore::DestroySpellItems()
{
    for (CScreenStoreItem* pEntry : m_lSpellItems)
        delete pEntry;
    m_lSpellItems.clear();
}

// The largest amount of a store entry that can be chosen at once. It depends on whether the item
// stacks and on whether the stock counts units or the entry is one stack. Outside a bag store, and
// unless the stock is endless, the result is also held to what an empty backpack could take.
LONG CScreenStore::GetStoreMaxCount(LONG nStock, LONG nQuantity, LONG nStackLimit, WORD nItemType, BOOL bBagStore)
{
    const LONG nBackpack = CSCREENSTORE_BACKPACK_SLOTS;
    if (nStock == CSCREENSTORE_ENDLESS)
        return CSCREENSTORE_ENDLESS;
    // From a bag store the entry moves as it lies there: one unit, or up to its whole stack.
    if (bBagStore)
        return nStackLimit < 2 ? 1 : nQuantity;
    // Without stacking each unit fills a slot, so a stock of 30 is cut to the 24 slots of the
    // backpack.
    if (nStackLimit < 2)
        return std::min(nStock, nBackpack);
    // A limit of 20 over 24 slots gives room for 480 units. The product is taken in 64 bits before
    // it is capped.
    const LONG nRoom = (LONG)std::min<int64_t>((int64_t)nStackLimit * nBackpack, INT32_MAX);
    // When the entry's quantity is a full stack, the stock is the number of units: 500 in stock
    // gives 480 with the limit of 20.
    if (nQuantity == nStackLimit)
        return std::min(nStock, nRoom);
    // A single stack of a type that is not counted is offered by its quantity: 5 units with a
    // stock of 1 give 5, not 1.
    if (!IsCountedType(nItemType) && nStock < 2)
        return std::min(nQuantity, nRoom);
    return std::min(nStock, nRoom);
}

// Rebuilds the selling side from the open bag if there is one, otherwise from the customer's
// backpack. Rows from a bag own fresh copies of its items, rows from the backpack borrow the
// customer's.
void CScreenStore::UpdateGroupItems()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pStore == nullptr)
        return;
    std::vector<CScreenStoreItem*> aOld;
    // The old rows must outlive the building of the new ones, since Carry looks up selections in
    // them.
    aOld.swap(m_lGroupItems);
    const BOOL bBagStore = m_pStore->GetType() == CSTORE_TYPE_BAG;
    // Takes the selection over from the first selected old row that fnSame accepts; without one
    // the new row stays unselected.
    auto Carry = [&aOld](CScreenStoreItem* pNew, auto fnSame) {
        for (CScreenStoreItem* pOld : aOld)
            if (pOld->m_bSelected && fnSame(*pOld)) {
                pNew->m_bSelected = TRUE;
                // The source may have shrunk since: 12 units chosen from a stack that now holds 5
                // become 5.
                pNew->m_nCount = std::min(pOld->m_nCount, pNew->m_nMaxCount);
                pNew->m_nValue = pNew->m_nSingleValue;
                return;
            }
    };
    if (m_pBag != nullptr) {
        for (int n = 0; n < m_pBag->GetEntryCount(); ++n) {
            CItem* pItem = new CItem;
            if (!m_pBag->GetItem(n, pItem) || pItem->GetItemType() == CITEM_TYPE_BAG) {
                // No row has taken the copy yet, so it must be deleted here.
                delete pItem;
                continue;
            }
            auto* pEntry = new CScreenStoreItem;
            pEntry->m_cResRef = pItem->GetResRef();
            pEntry->m_pItem = pItem;
            pEntry->m_bOwnsItem = TRUE;
            pEntry->m_nSlot = n;
            pEntry->m_nSingleValue = pEntry->m_nValue = m_pStore->GetSellPrice(pItem, m_nCustomerFeatBonus);
            pEntry->m_nStoreCount = (LONG)m_pBag->GetStockCount(n);
            pEntry->m_bEnabled = m_pStore->IsItemAccepted(pItem) && pEntry->m_nSingleValue != 0;
            pEntry->m_nMaxCount = StackMaximum(*pItem);
            // The copies are new at each rebuild, so their pointers cannot be compared. The name
            // guards against another item having moved into the same slot.
            Carry(pEntry, [&](const CScreenStoreItem& old) {
                return old.m_nSlot == n && old.m_cResRef == pEntry->m_cResRef;
            });
            m_lGroupItems.push_back(pEntry);
        }
    } else {
        const LONG nId = m_cCustomer.m_nInstance;
        CGameSprite* pCustomer = ShareCustomer(nId);
        if (pCustomer == nullptr) {
            // The customer went while the screen showed it: the next tick leaves the store.
            for (CScreenStoreItem* pOld : aOld)
                FreeEntry(pOld, FALSE);
            return;
        }
        CItem** apItems = pCustomer->GetEquipment()->m_items;
        for (int n = 0; n < CSCREENSTORE_BACKPACK_SLOTS; ++n) {
            CItem* pItem = apItems[CSCREENSTORE_FIRST_BACKPACK_SLOT + n];
            if (pItem == nullptr)
                continue;
            const BOOL bBag = pItem->GetItemType() == CITEM_TYPE_BAG;
            // A bag never goes into a bag.
            if (bBagStore && bBag)
                continue;
            auto* pEntry = new CScreenStoreItem;
            pEntry->m_cResRef = pItem->GetResRef();
            pEntry->m_pItem = pItem;
            // The slot counts from the start of the backpack, not from the start of the equipment
            // array.
            pEntry->m_nSlot = n;
            pEntry->m_nSingleValue = pEntry->m_nValue = m_pStore->GetSellPrice(pItem, m_nCustomerFeatBonus);
            // In an ordinary store a bag can be chosen whatever the store accepts or pays. A bag
            // store asks for acceptance alone, while other items in an ordinary store must also
            // fetch a price.
            if (bBag && !bBagStore)
                pEntry->m_bEnabled = TRUE;
            else if (bBagStore)
                pEntry->m_bEnabled = m_pStore->IsItemAccepted(pItem);
            else
                pEntry->m_bEnabled = m_pStore->IsItemAccepted(pItem) && pEntry->m_nSingleValue != 0;
            pEntry->m_nMaxCount = StackMaximum(*pItem);
            // Backpack rows point at the real items, so the pointer tells two items of the same
            // name apart. It is compared and not followed, as the old item may be gone.
            Carry(pEntry, [pItem](const CScreenStoreItem& old) { return old.m_pItem == pItem; });
            m_lGroupItems.push_back(pEntry);
        }
        FreeCustomer(nId);
    }
    for (CScreenStoreItem* pOld : aOld)
        FreeEntry(pOld, FALSE);
    // A shorter list pulls the top back so the view stays filled: 10 rows in a view of 6 turn a
    // top of 7 into 4, and a list that fits gives 0.
    m_nTopGroupItem = std::min(m_nTopGroupItem, std::max<LONG>((LONG)m_lGroupItems.size() - CSCREENSTORE_ROWS, 0));
    UpdateCost(CScreenStoreList::Group);
}

void CScreenStore::UpdateStoreItems()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pStore == nullptr)
        return;
    std::vector<CScreenStoreItem*> aOld;
    aOld.swap(m_lStoreItems);
    const BOOL bBagStore = m_pStore->GetType() == CSTORE_TYPE_BAG;
    for (int n = 0; n < m_pStore->GetEntryCount(); ++n) {
        CItem* pItem = new CItem;
        // An entry that cannot be read or resolved gets no row. A row's place in the list can
        // therefore differ from its m_nSlot, which keeps the store's own index.
        if (!m_pStore->GetItem(n, pItem) || !m_pStore->ResolveRandomTreasure(n, pItem)) {
            delete pItem;
            continue;
        }
        // An item with no lore value counts as identified. The flag is set on the row's copy
        // before the price is asked.
        if (pItem->GetLoreValue() == 0)
            pItem->m_flags |= CITEM_IDENTIFIED;
        auto* pEntry = new CScreenStoreItem;
        pEntry->m_cResRef = pItem->GetResRef();
        pEntry->m_pItem = pItem;
        pEntry->m_bOwnsItem = TRUE;
        pEntry->m_nSlot = n;
        // The reputation is divided by ten, so 125 goes in as 12. A negative one becomes 0 first,
        // as it would turn into a large number in a WORD.
        pEntry->m_nSingleValue = pEntry->m_nValue = m_pStore->GetBuyPrice(
            pItem, m_nCustomerCharisma, (WORD)std::max<SHORT>(pGame->m_nReputation / 10, 0), m_nCustomerFeatBonus);
        pEntry->m_nStoreCount = (LONG)m_pStore->GetStockCount(n);
        pEntry->m_nMaxCount = GetStoreMaxCount(pEntry->m_nStoreCount, pItem->m_useCount1, pItem->GetMaxStackAmount(),
                                               pItem->GetItemType(), bBagStore);
        // With a bag open the goods go into it, so the bag decides what can be chosen.
        pEntry->m_bEnabled = m_pBag != nullptr ? m_pBag->IsItemAccepted(pItem) : TRUE;
        // Rows are matched by name, since the copies are new and an entry's index can shift when
        // the stock changes.
        for (CScreenStoreItem* pOld : aOld)
            if (pOld->m_bSelected && pOld->m_cResRef == pEntry->m_cResRef) {
                pEntry->m_bSelected = TRUE;
                pEntry->m_nCount = std::min(pOld->m_nCount, pEntry->m_nMaxCount);
                pEntry->m_nValue = (LONG)std::min<int64_t>((int64_t)pOld->m_nSingleValue * pOld->m_nCount, INT32_MAX);
                break;
            }
        m_lStoreItems.push_back(pEntry);
    }
    for (CScreenStoreItem* pOld : aOld)
        FreeEntry(pOld, FALSE);
    m_nTopStoreItem = std::min(m_nTopStoreItem, std::max<LONG>((LONG)m_lStoreItems.size() - CSCREENSTORE_ROWS, 0));
    UpdateCost(CScreenStoreList::Store);
}

void CScreenStore::UpdateIdentifyItems()
{
    if (m_pStore == nullptr)
        return;
    std::vector<CScreenStoreItem*> aOld;
    aOld.swap(m_lIdentifyItems);
    const LONG nId = m_cCustomer.m_nInstance;
    // If the customer cannot be held the list stays empty; the old rows are still freed below and
    // the cost becomes 0.
    if (CGameSprite* pCustomer = ShareCustomer(nId)) {
        CItem** apItems = pCustomer->GetEquipment()->m_items;
        for (int n = 0; n < CSCREENSTORE_BACKPACK_SLOTS; ++n) {
            CItem* pItem = apItems[CSCREENSTORE_FIRST_BACKPACK_SLOT + n];
            if (pItem == nullptr)
                continue;
            auto* pEntry = new CScreenStoreItem;
            pEntry->m_cResRef = pItem->GetResRef();
            pEntry->m_pItem = pItem;
            pEntry->m_nSlot = n;
            // One price from the store's header serves all rows. It is unsigned there, so
            // 4,000,000,000 is capped at 2,147,483,647 instead of turning negative.
            pEntry->m_nSingleValue = pEntry->m_nValue = (LONG)std::min<DWORD>(m_pStore->GetHeaderValue(CStore::HEADER_IDENTIFY_PRICE), INT32_MAX);
            pEntry->m_bEnabled = m_pStore->CanIdentify(pItem);
            for (CScreenStoreItem* pOld : aOld)
                pEntry->m_bSelected = pEntry->m_bSelected || (pOld->m_bSelected && pOld->m_pItem == pItem);
            m_lIdentifyItems.push_back(pEntry);
        }
        FreeCustomer(nId);
    }
    for (CScreenStoreItem* pOld : aOld)
        delete pOld;
    UpdateCost(CScreenStoreList::Identify);
}

void CScreenStore::UpdateSpellItems()
{
    if (m_pStore == nullptr)
        return;
    std::vector<CScreenStoreItem*> aOld;
    aOld.swap(m_lSpellItems);
    CResRef spell;
    DWORD nPrice = 0;
    // Raising is priced by the customer's level, the better raising at twice that.
    LONG nRaise = -1;
    // The first index the store refuses ends the list.
    for (int n = 0; m_pStore->GetSpell(n, spell, nPrice); ++n) {
        auto* pEntry = new CScreenStoreItem;
        pEntry->m_cResRef = spell;
        pEntry->m_nSlot = n;
        pEntry->m_nSingleValue = pEntry->m_nValue = (LONG)std::min<DWORD>(nPrice, INT32_MAX);
        const BOOL bRaise = spell == CResRef("SPPR504");
        if (bRaise || spell == CResRef("SPPR712")) {
            // -1 means not yet worked out, so a temple without either spell never asks for the
            // price, and one with both uses the same figure twice.
            if (nRaise < 0)
                nRaise = GetRaiseDeadPrice();
            // This replaces the price read from the store: a raise price of 500 gives 500 for the
            // first spell and 1000 for the second.
            pEntry->m_nSingleValue = pEntry->m_nValue = bRaise ? nRaise : (LONG)std::min<int64_t>((int64_t)nRaise * 2, INT32_MAX);
        }
        pEntry->m_bEnabled = TRUE;
        for (CScreenStoreItem* pOld : aOld)
            pEntry->m_bSelected = pEntry->m_bSelected || (pOld->m_bSelected && pOld->m_cResRef == spell);
        m_lSpellItems.push_back(pEntry);
    }
    for (CScreenStoreItem* pOld : aOld)
        delete pOld;
    UpdateCost(CScreenStoreList::Spell);
}

// Sums the slots the selected rows would fill, each row rounded up by itself: 45 units with a
// limit of 20 need (45 + 19) / 20 = 3 places, and 3 units that do not stack need 3. Stacks already
// lying at the destination are not taken into account.
uint64_t CScreenStore::GetPlacesNeeded(const std::vector<CScreenStoreItem*>& aList)
{
    uint64_t nPlaces = 0;
    for (const CScreenStoreItem* pEntry : aList) {
        if (!pEntry->m_bSelected || pEntry->m_pItem == nullptr)
            continue;
        // A negative count becomes 0 before the cast, which would otherwise make it enormous.
        const uint64_t nAmount = (uint64_t)std::max<LONG>(pEntry->m_nCount, 0);
        const WORD nLimit = pEntry->m_pItem->GetMaxStackAmount();
        nPlaces += nLimit < 2 ? nAmount : (nAmount + nLimit - 1) / nLimit;
    }
    return nPlaces;
}

// Counts filled backpack slots. -1 says the customer could not be held and must not be read as an
// empty backpack, which gives 0.
LONG CScreenStore::CountBackpackItems()
{
    const LONG nId = m_cCustomer.m_nInstance;
    CGameSprite* pCustomer = ShareCustomer(nId);
    if (pCustomer == nullptr)
        return -1;
    LONG nUsed = 0;
    CItem** apItems = pCustomer->GetEquipment()->m_items;
    for (int n = 0; n < CSCREENSTORE_BACKPACK_SLOTS; ++n)
        nUsed += apItems[CSCREENSTORE_FIRST_BACKPACK_SLOT + n] != nullptr ? 1 : 0;
    FreeCustomer(nId);
    return nUsed;
}

// Buying needs flag 0x1 on the store that gives and, with a bag open, 0x2 on the bag that takes;
// then something must be selected and the destination must have room. Gold is not looked at here.
BOOL CScreenStore::IsBuyEnabled()
{
    if (m_pStore == nullptr || (m_pStore->GetHeaderValue(CStore::HEADER_FLAGS) & 0x1) == 0)
        return FALSE;
    if (m_pBag != nullptr && (m_pBag->GetHeaderValue(CStore::HEADER_FLAGS) & 0x2) == 0)
        return FALSE;
    // Counts and stock come from files and peers: the sums are taken in 64 bits, an endless
    // entry as the largest count, so that no test wraps.
    const uint64_t nPlaces = GetPlacesNeeded(m_lStoreItems);
    if (nPlaces == 0)
        return FALSE;
    if (m_pBag != nullptr) {
        const uint64_t nCapacity = m_pBag->GetCapacity();
        // A capacity of 0 means no limit. Otherwise an exact fit passes: capacity 10 with 8 in
        // stock takes 2 more places, not 3.
        return nCapacity == 0 || nCapacity >= nPlaces + m_pBag->GetTotalStock();
    }
    const LONG nUsed = CountBackpackItems();
    if (nUsed < 0)
        return FALSE;
    // Filling the last slot is allowed: with 24 slots and 20 used, 4 places give 24 < 25 and pass,
    // while 5 do not.
    return nPlaces + (uint64_t)nUsed < CSCREENSTORE_BACKPACK_SLOTS + 1;
}

// The mirror of IsBuyEnabled: the store must now have 0x2 and an open bag 0x1, and the room that
// counts is the store's.
BOOL CScreenStore::IsSellEnabled()
{
    if (m_pStore == nullptr || (m_pStore->GetHeaderValue(CStore::HEADER_FLAGS) & 0x2) == 0)
        return FALSE;
    if (m_pBag != nullptr && (m_pBag->GetHeaderValue(CStore::HEADER_FLAGS) & 0x1) == 0)
        return FALSE;
    const uint64_t nPlaces = GetPlacesNeeded(m_lGroupItems);
    if (nPlaces == 0)
        return FALSE;
    const uint64_t nCapacity = m_pStore->GetCapacity();
    return nCapacity == 0 || nCapacity >= nPlaces + m_pStore->GetTotalStock();
}

// Moves a list's top by nStep: 0 and 1 go one row up or down, 2 and 3 a page, and the rest place
// it by nValue along a track of length nTrack. Returns FALSE when a row or page step has nowhere
// to go, and nothing is redrawn then.
BOOL CScreenStore::ScrollList(CScreenStoreList list, int nStep, DWORD nValue, LONG nTrack)
{
    const LONG nRows = list == CScreenStoreList::Drink ? CSCREENSTORE_DRINK_ROWS : CSCREENSTORE_ROWS;
    const LONG nCount = GetCount(list);
    // The highest top that still fills the view; 0 when all rows fit.
    const LONG nMax = std::max<LONG>(nCount - nRows, 0);
    const LONG nTop = GetTop(list);
    // A page is nValue rows, but at most one less than the view, so a row of the old page stays
    // visible: in a view of 6, a value of 40 moves by 5.
    const LONG nPage = nValue < (DWORD)nRows ? (LONG)nValue : nRows - 1;
    LONG nNew = nTop;
    switch (nStep) {
    case 0:
        nNew = std::max<LONG>(nTop - 1, 0);
        break;
    case 1:
        nNew = std::min<LONG>(nTop + 1, nMax);
        break;
    case 2:
        nNew = std::max<LONG>(nTop - nPage, 0);
        break;
    case 3:
        nNew = std::min<LONG>(nTop + nPage, nMax);
        break;
    // Position 50 on a track of 100 with nMax at 8 gives 4. The 64-bit product keeps a large
    // nValue from wrapping, and a position past the end stops at nMax.
    default:
        // A track of no length has no positions: the top is the first row.
        nNew = nTrack <= 0 ? 0 : (LONG)std::min<int64_t>((int64_t)nValue * nMax / nTrack, nMax);
        break;
    }
    // Step 4 goes on even when the top has not changed, so the panel is drawn again.
    if (nStep != 4 && nNew == nTop)
        return FALSE;
    SetTop(list, nNew);
    {
        // The inner block limits the lock to the panel update; it is released before the return.
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        UpdateMainPanel();
    }
    return TRUE;
}

// Names the types whose stock GetStoreMaxCount takes as units even when it is 1. With a stock of 1
// and a quantity of 5 below the stack limit, these types give 1 where others give 5.
BOOL CScreenStore::IsCountedType(WORD nType)
{
    return nType == 9 || nType == 11 || nType == 13 || nType == 34 || nType == 71 || nType == 0;
}
