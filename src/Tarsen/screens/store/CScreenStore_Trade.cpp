// Buying and selling on the store screen. Every transfer walks its list in order; a store or
// bag entry is addressed by the list entry's index less the entries the same action used up.
// Each change of a store goes to the peers as a store message; the host applies it to its
// cached copy in the same step, a client marks its file copy stale. A purchase that another
// player's won (the store no longer has it, or the slot refuses) is undone and reported.
#include "Tarsen/screens/store/CScreenStore.h"

#include <algorithm>
#include <climits>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CStoreUse.h"
#include "Tarsen/messages/CMessageStoreAddItem.h"
#include "Tarsen/messages/CMessageStoreTransaction.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CStore.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Moves goods between the open store and either the customer's backpack or an open bag, in both
// directions, with or without payment. OnBuyItems and OnSellItems take the screen lock and choose
// a route by two questions: whether the store is itself a bag, which makes the move free, and
// whether a bag is open on the party's side. The routes end in MoveStoreItems or MoveGroupItems,
// which change the local stores and the character first and queue the peers' messages along the
// way. Gold is only summed during the walk; FinishTransfer books it once and then refreshes both
// lists, so a loop over either list has to end before that call.
constexpr LPCSTR STORESCREEN_SELL_SOUND = "ACT_03D";
constexpr DWORD STORESCREEN_ITEM_STOLEN = 0x4; // not bought by a shop
// Marks a copy that sits in no particular slot. In this code it reaches only OnTransferRefused,
// where it means there is no slot to empty.
constexpr WORD STORESCREEN_ANY_BACKPACK = 0x7FFF;

} // namespace

// Callers pass a message made with new and do not touch it again; nothing here deletes it once it
// is queued.
void CScreenStore::QueueStoreMessage(CMessage* pMessage)
{
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(pMessage, FALSE);
}

// The party's gold is unsigned, so it is capped before the cast. 3,000,000,000 gold would
// otherwise turn negative as a LONG and fail every price check; it reads as 2,147,483,647 instead.
// Without a game the party has 0.
LONG CScreenStore::GetPartyGold() const
{
    COrvGame* pGame = Game();
    return pGame != nullptr ? (LONG)std::min<DWORD>(pGame->m_nPartyGold, INT32_MAX) : 0;
}

// Tells the peers about a removal the caller has already made in its own store object, so it must
// run only after RemoveItem succeeded there. In single player there is nobody to tell and it
// returns at once. pUse may be null.
void CScreenStore::QueueStoreRemoval(CStore& store, CStoreUse* pUse, const CResRef& item, DWORD dwFlags, LONG nCount)
{
    const CStoreUse::Way way = CStoreUse::CurrentWay();
    if (way == CStoreUse::Way::SinglePlayer)
        return;
    if (pUse != nullptr)
        pUse->BeforeChange();
    // Peers find the entry by the item and its identified bit: their copies may be ordered
    // otherwise after their own changes.
    QueueStoreMessage(new CMessageStoreTransaction(store.GetResRef(), item, dwFlags, -1, nCount));
    if (way == CStoreUse::Way::Host) {
        BOOL bRemoved = FALSE;
        // The host may have no cached copy of this store; then the message alone is enough.
        if (CStore* pCached = Game()->GetServerStore(store.GetResRef()))
            pCached->RemoveItem(item, dwFlags, -1, nCount, &bRemoved);
    } else {
        CStore::MarkTempCopy(store.GetResRef());
    }
}

// Counterpart of QueueStoreRemoval for an item already added locally. The item is written into a
// record, so the message does not depend on the caller's object, which callers delete or drop soon
// afterwards.
void CScreenStore::QueueStoreAddition(CStore& store, CStoreUse* pUse, CItem& item)
{
    const CStoreUse::Way way = CStoreUse::CurrentWay();
    if (way == CStoreUse::Way::SinglePlayer)
        return;
    if (pUse != nullptr)
        pUse->BeforeChange();
    CItemRecord record;
    item.GetItemRecord(&record);
    QueueStoreMessage(new CMessageStoreAddItem(store.GetResRef(), record));
    if (way == CStoreUse::Way::Host) {
        if (CStore* pCached = Game()->GetServerStore(store.GetResRef())) {
            // The cached store gets its own copy to work on, so the caller's item stays as it was.
            CItem copy(item);
            pCached->AddItem(&copy);
        }
    } else {
        CStore::MarkTempCopy(store.GetResRef());
    }
}

// Closes a transfer, whether complete or cut short. nGoldDifference is negative for a purchase and
// positive for a sale; 0 leaves the party's gold alone. The two top rows are those the caller
// saved before moving anything.
void CScreenStore::FinishTransfer(LONG nGoldDifference, LONG nTopStore, LONG nTopGroup)
{
    COrvGame* pGame = Game();
    if (pGame != nullptr && nGoldDifference != 0)
        pGame->ChangePartyGold(nGoldDifference);
    UpdateStoreItems();
    UpdateGroupItems();
    UpdateCost(CScreenStoreList::Store);
    UpdateCost(CScreenStoreList::Group);
    // Keeps the scroll position unless the list became too short for it. The last valid top row is
    // the list's size less the visible rows, and 0 when everything fits on one page.
    m_nTopStoreItem = std::min(nTopStore, std::max<LONG>((LONG)m_lStoreItems.size() - CSCREENSTORE_ROWS, 0));
    m_nTopGroupItem = std::min(nTopGroup, std::max<LONG>((LONG)m_lGroupItems.size() - CSCREENSTORE_ROWS, 0));
    UpdateMainPanel();
}

// Undoes the receiving side of one portion. With a real slot the item is taken back out of the
// character and destroyed; with STORESCREEN_ANY_BACKPACK only pCopy is deleted. pCopy is owned
// here and may be null, as when the slot already holds the item.
void CScreenStore::OnTransferRefused(CItem* pCopy, WORD nSlot)
{
    COrvGame* pGame = Game();
    LogPrintf("Store screen: a purchase from %s was taken first; undone\n",
              m_pStore != nullptr ? m_pStore->GetResRef().GetResRefBuffer().szName : "");
    if (pGame != nullptr && nSlot != STORESCREEN_ANY_BACKPACK) {
        // The copy went into its slot: it comes out again.
        const SHORT nPosition = pGame->GetPartySlot(m_cCustomer.m_nInstance);
        CItem* pHeld = nullptr;
        DWORD nNameRef = 0;
        CResRef icon, item;
        WORD nCount = 0;
        pGame->GetInventorySlotInfo(nPosition, nSlot, pHeld, nNameRef, icon, item, nCount, FALSE);
        // A null item offered to the slot means nothing goes in while the held one comes out
        // through the same pointer.
        CItem* pBack = nullptr;
        LONG nOut = -1;
        if (pHeld != nullptr)
            pGame->TakeItemFromCharacter(nPosition, pBack, nSlot, nOut, std::max<WORD>(nCount, 1), TRUE, FALSE);
        delete pBack;
        delete pCopy;
    } else {
        delete pCopy;
    }
}

// The lock is held for the whole transfer, and the enabled state is checked under it, so the
// selection that was checked is the one that moves.
void CScreenStore::OnBuyItems()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    if (m_pStore == nullptr || !IsBuyEnabled())
        return;
    const BOOL bBagStore = m_pStore->GetType() == CSTORE_TYPE_BAG;
    if (bBagStore)
        m_pBag != nullptr ? TakeItemsToBag() : TakeItemsToCharacter();
    else
        m_pBag != nullptr ? BuyItemsToBag() : BuyItemsToCharacter();
}

// Mirrors OnBuyItems: putting things into a bag store pays nothing, selling to any other store
// does.
void CScreenStore::OnSellItems()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    if (m_pStore == nullptr || !IsSellEnabled())
        return;
    const BOOL bBagStore = m_pStore->GetType() == CSTORE_TYPE_BAG;
    if (bBagStore)
        m_pBag != nullptr ? PutItemsFromBag() : PutItemsFromCharacter();
    else
        m_pBag != nullptr ? SellItemsFromBag() : SellItemsFromCharacter();
}

// This wrapper and the three after it only fix the two switches of MoveStoreItems: the first sends
// the goods to the open bag instead of the backpack, the second charges for them.
void CScreenStore::BuyItemsToCharacter()
{
    MoveStoreItems(FALSE, TRUE);
}

void CScreenStore::BuyItemsToBag()
{
    MoveStoreItems(TRUE, TRUE);
}

void CScreenStore::TakeItemsToCharacter()
{
    MoveStoreItems(FALSE, FALSE);
}

void CScreenStore::TakeItemsToBag()
{
    MoveStoreItems(TRUE, FALSE);
}

// The four wrappers from here on do the same for MoveGroupItems: the first switch takes from the
// open bag instead of the backpack, the second pays the party.
void CScreenStore::SellItemsFromCharacter()
{
    MoveGroupItems(FALSE, TRUE);
}

void CScreenStore::SellItemsFromBag()
{
    MoveGroupItems(TRUE, TRUE);
}

void CScreenStore::PutItemsFromCharacter()
{
    MoveGroupItems(FALSE, FALSE);
}

void CScreenStore::PutItemsFromBag()
{
    MoveGroupItems(TRUE, FALSE);
}

// Walks the selected store entries and moves each in portions no larger than a stack. Each portion
// is first placed with the receiver and then removed from the store; if the removal fails, the
// placing is undone. Portions finished before a failure stay moved and are still paid for.
void CScreenStore::MoveStoreItems(BOOL bToBag, BOOL bPay)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pStore == nullptr || (bToBag && m_pBag == nullptr))
        return;
    const LONG nTopStore = m_nTopStoreItem, nTopGroup = m_nTopGroupItem;
    // The cost of the whole selection is checked before anything moves, so a purchase the party
    // cannot afford leaves stores, lists and selection untouched.
    if (bPay && GetPartyGold() < m_nStoreCost) {
        ShowMessage(CSCREENSTORE_STRREF_NO_GOLD);
        return;
    }
    const SHORT nPosition = pGame->GetPartySlot(m_cCustomer.m_nInstance);
    const BOOL bBagStore = m_pStore->GetType() == CSTORE_TYPE_BAG;
    int64_t nGold = 0;
    int nUsedUp = 0;
    int nPortions = 0;
    for (CScreenStoreItem* pEntry : m_lStoreItems) {
        if (!pEntry->m_bSelected)
            continue;
        // Entries behind a used-up one move down by one. If entries 2 and 5 are selected and 2 is
        // emptied, the old entry 5 is now found at 5 - 1 = 4. This holds only while the list runs
        // in the store's order.
        const int nEntry = (int)pEntry->m_nSlot - nUsedUp;
        CItem item;
        if (!m_pStore->GetItem(nEntry, &item)) {
            // The entry went while the list showed it: another player's purchase came first.
            FinishTransfer(bPay ? (LONG)-nGold : 0, nTopStore, nTopGroup);
            ShowMessage(CSCREENSTORE_STRREF_SOLD_OUT);
            return;
        }
        // This comes before the stack limit, type and flags are read, so that they describe the
        // resolved item. An entry that cannot be resolved is skipped and the walk goes on.
        if (!m_pStore->ResolveRandomTreasure(nEntry, &item))
            continue;
        // Flags and name are kept aside because QueueStoreRemoval needs them after RemoveItem,
        // when the entry may no longer exist.
        const DWORD dwEntryFlags = m_pStore->GetEntry(nEntry)->m_flags;
        const CResRef entryItem = m_pStore->GetItemResRef(nEntry);
        const WORD nLimit = item.GetMaxStackAmount();
        const BOOL bStacking = nLimit >= 2;
        const WORD nType = item.GetItemType();
        const int64_t nAmount = std::max<LONG>(pEntry->m_nCount, 1);
        // nLeft counts single units for stacking items. Two lots of an entry whose m_useCount1 is
        // 20 make 40 units; with a stack limit of 40, an uncounted type bought into the backpack
        // then goes out as two portions of 20. From a bag store the chosen amount is already in
        // units, and an unstackable item moves once.
        int64_t nLeft = nAmount;
        if (bBagStore)
            nLeft = bStacking ? nAmount : 1;
        else if (bStacking && (pEntry->m_nStoreCount <= 1 || item.m_useCount1 != 0))
            nLeft = (int64_t)item.m_useCount1 * nAmount;
        // A shop hands out half stacks of what it does not count by the unit; a bag whole ones.
        const int64_t nPortion = bStacking ? std::max<int64_t>(bBagStore || bToBag || IsCountedType(nType) ? nLimit : nLimit / 2, 1) : 1;
        pEntry->m_bSelected = FALSE;
        while (nLeft > 0) {
            const LONG nFree = pGame->GetFirstFreeBackpackSlot(nPosition);
            if (nFree < 0)
                break;
            // Never above the stack limit, which is a WORD, so the narrowing casts below lose
            // nothing. It is at least 1, because nLeft and nPortion both are.
            const int64_t nCount = std::min(nLeft, nPortion);
            CItem* pCopy = new CItem(item);
            if (bStacking)
                pCopy->m_useCount1 = (WORD)nCount;
            WORD nSlot = STORESCREEN_ANY_BACKPACK;
            if (bToBag) {
                if (m_pBag->AddItem(pCopy) < 0) {
                    delete pCopy;
                    break;
                }
                QueueStoreAddition(*m_pBag, m_pBagUse.get(), *pCopy);
                delete pCopy;
                pCopy = nullptr;
            } else {
                // The call exchanges pHand with the slot's content: the copy goes in and whatever
                // was there comes back in pHand. On success the character owns the copy, and only
                // the returned item may be deleted.
                CItem* pHand = pCopy;
                LONG nOut = -1;
                nSlot = (WORD)nFree;
                if (!pGame->TakeItemFromCharacter(nPosition, pHand, nSlot, nOut, (WORD)std::max<int64_t>(nCount, 1),
                                                  TRUE, FALSE)) {
                    // The copy never reached the slot, so the marker is passed and the copy is
                    // merely deleted.
                    OnTransferRefused(pHand, STORESCREEN_ANY_BACKPACK);
                    FinishTransfer(bPay ? (LONG)-nGold : 0, nTopStore, nTopGroup);
                    ShowMessage(CSCREENSTORE_STRREF_SOLD_OUT);
                    return;
                }
                delete pHand; // the empty slot's nothing, or what the slot gave back
            }
            BOOL bUsedUp = FALSE;
            if (!m_pStore->RemoveItem(entryItem, dwEntryFlags, nEntry, (int)nCount, &bUsedUp)) {
                if (bToBag) {
                    BOOL bGone = FALSE;
                    m_pBag->RemoveItem(item.GetResRef(), item.m_flags, -1, (int)nCount, &bGone);
                }
                // The copy now belongs to the character, so null is passed and the slot number
                // tells where to fetch it back. In the bag case nSlot is still the marker and
                // nothing is left to do here.
                OnTransferRefused(nullptr, nSlot);
                FinishTransfer(bPay ? (LONG)-nGold : 0, nTopStore, nTopGroup);
                ShowMessage(CSCREENSTORE_STRREF_SOLD_OUT);
                return;
            }
            QueueStoreRemoval(*m_pStore, m_pStoreUse.get(), entryItem, dwEntryFlags, (LONG)nCount);
            // Counted types cost the single value per unit, others once per portion: 10 units at 3
            // gold add 30 for a counted type and 3 for another. The cap keeps the sum within a
            // LONG for the cast in FinishTransfer.
            if (bPay)
                nGold = std::min<int64_t>(nGold + (IsCountedType(nType) ? nCount : 1) * pEntry->m_nSingleValue,
                                          INT32_MAX);
            nLeft -= nCount;
            ++nPortions;
            // Once the entry is gone, nEntry names the one that followed it, so no further portion
            // may be taken through this index.
            if (bUsedUp) {
                ++nUsedUp;
                break;
            }
        }
    }
    FinishTransfer(bPay ? (LONG)-nGold : 0, nTopStore, nTopGroup);
    // Logged after FinishTransfer, so the gold shown is what remains after payment.
    LogPrintf("Store screen: %d portions from %s into the %s, the party's gold %u\n", nPortions,
              m_pStore->GetResRef().GetResRefBuffer().szName, bToBag ? "bag" : "backpack", pGame->m_nPartyGold);
}

// Moves selected entries of the party's side into the store, whole stacks at a time. The bag
// branch copies first and then removes; the backpack branch takes the item in hand first and puts
// it back if the store refuses. Entries moved before a stop remain moved and paid.
void CScreenStore::MoveGroupItems(BOOL bFromBag, BOOL bPay)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_pStore == nullptr || (bFromBag && m_pBag == nullptr))
        return;
    const LONG nTopStore = m_nTopStoreItem, nTopGroup = m_nTopGroupItem;
    const SHORT nPosition = pGame->GetPartySlot(m_cCustomer.m_nInstance);
    int64_t nGold = 0;
    int nUsedUp = 0;
    BOOL bTook = FALSE;
    BOOL bRefused = FALSE;
    for (CScreenStoreItem* pEntry : m_lGroupItems) {
        if (!pEntry->m_bSelected || bRefused)
            continue;
        if (bFromBag) {
            const int nEntry = (int)pEntry->m_nSlot - nUsedUp;
            CItem item;
            if (!m_pBag->GetItem(nEntry, &item))
                continue;
            // A stolen item ends the whole sale, not just its own entry; entries after it stay
            // unsold.
            if (bPay && (item.m_flags & STORESCREEN_ITEM_STOLEN) != 0) {
                ShowMessage(CSCREENSTORE_STRREF_NOT_SOLD);
                break;
            }
            const DWORD dwBagFlags = m_pBag->GetEntry(nEntry)->m_flags;
            const int nCount = item.GetMaxStackAmount() >= 2 ? std::max<int>(item.m_useCount1, 1) : 1;
            // The store's copy is separate from item, so marking it identified does not alter the
            // data used to find the entry in the bag.
            CItem added(item);
            if (bPay)
                added.m_flags |= CITEM_IDENTIFIED;
            if (m_pStore->AddItem(&added) < 0)
                break;
            BOOL bUsedUp = FALSE;
            if (!m_pBag->RemoveItem(item.GetResRef(), dwBagFlags, nEntry, nCount, &bUsedUp)) {
                // The bag gave nothing: the store gives its copy back, nothing doubles.
                BOOL bGone = FALSE;
                // Searched with the flags of the added copy, which can differ from the bag's by
                // the identified bit.
                m_pStore->RemoveItem(added.GetResRef(), added.m_flags, -1, nCount, &bGone);
                break;
            }
            // Both messages wait until both local changes have succeeded, so a sale undone above
            // never reaches the peers.
            QueueStoreAddition(*m_pStore, m_pStoreUse.get(), added);
            QueueStoreRemoval(*m_pBag, m_pBagUse.get(), item.GetResRef(), dwBagFlags, nCount);
            if (bUsedUp)
                ++nUsedUp;
        } else {
            // Backpack slots are fixed places that do not close up when emptied, so nUsedUp plays
            // no part: list slot 0 is the first backpack slot, whatever was sold before.
            const WORD nSlot = (WORD)(CSCREENSTORE_FIRST_BACKPACK_SLOT + pEntry->m_nSlot);
            CItem* pHeld = nullptr;
            DWORD nNameRef = 0;
            CResRef icon, itemName;
            WORD nHeldCount = 0;
            if (!pGame->GetInventorySlotInfo(nPosition, nSlot, pHeld, nNameRef, icon, itemName, nHeldCount, FALSE) ||
                pHeld == nullptr)
                continue;
            if (bPay && (pHeld->m_flags & STORESCREEN_ITEM_STOLEN) != 0) {
                ShowMessage(CSCREENSTORE_STRREF_NOT_SOLD);
                break;
            }
            // Starting from null puts nothing into the slot in exchange. Until then pHeld belongs
            // to the character; afterwards pHand is owned here and must be deleted, put back or
            // handed on.
            CItem* pHand = nullptr;
            LONG nOut = -1;
            const WORD nCount = pHeld->GetMaxStackAmount() >= 2 ? std::max<WORD>(pHeld->m_useCount1, 1) : 1;
            if (!pGame->TakeItemFromCharacter(nPosition, pHand, nSlot, nOut, nCount, TRUE, FALSE) || pHand == nullptr)
                continue;
            bTook = TRUE;
            // Saved before the identified bit is set, so that a refused item returns with the
            // flags it had.
            const DWORD dwFlags = pHand->m_flags;
            pHand->m_flags |= CITEM_IDENTIFIED;
            if (m_pStore->AddItem(pHand) < 0) {
                // A refused sale goes back where it came from; with no room there the game keeps it.
                pHand->m_flags = dwFlags;
                CItem* pBack = pHand;
                pGame->TakeItemFromCharacter(nPosition, pBack, nSlot, nOut, nCount, TRUE, FALSE);
                // The slot clears the pointer when it takes the item; anything still in hand
                // passes to the game instead of being lost.
                if (pBack != nullptr)
                    pGame->AddPendingItem(pBack);
                // The remaining entries are passed over, while the sound, gold and refresh after
                // the loop still run.
                bRefused = TRUE;
                continue;
            }
            QueueStoreAddition(*m_pStore, m_pStoreUse.get(), *pHand);
            delete pHand;
        }
        bTook = TRUE;
        pEntry->m_bSelected = FALSE;
        if (bPay)
            nGold = std::min<int64_t>(nGold + pEntry->m_nSingleValue, INT32_MAX);
    }
    // Played once per action, however many entries moved.
    if (bTook)
        PlayGUISound(CResRef(STORESCREEN_SELL_SOUND));
    FinishTransfer(bPay ? (LONG)nGold : 0, nTopStore, nTopGroup);
}

