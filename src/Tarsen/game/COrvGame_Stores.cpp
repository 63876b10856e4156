// Stores and bags in use. Outside a session a store is loaded from the temporary folder (or
// the game data), changed and written back. In a session the host keeps every store in use in
// its cache, counted by player, and applies each change there as it sends the change to the
// peers; a client reads its temporary copy while it is fresh, otherwise fetches the host's,
// and marks its copy stale after a change so that the next use fetches it again.
#include "Include/TarsenGlobals.h"
#include "Tarsen/game/COrvGame.h"

#include <algorithm>
#include <climits>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/CStoreUse.h"
#include "Tarsen/messages/CMessageDemandStore.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/messages/CMessageStoreAddItem.h"
#include "Tarsen/messages/CMessageStoreName.h"
#include "Tarsen/messages/CMessageStoreRefresh.h"
#include "Tarsen/messages/CMessageStoreTransaction.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CStore.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

namespace {

using StoreWay = CStoreUse::Way;

void LogStoreMessage(const CResRef& store, LPCSTR pszWhat)
{
    CString sMessage;
    sMessage.Format("store %s: %s", store.GetResRefBuffer().szName, pszWhat);
    SnReport(__LINE__, __FILE__, sMessage);
}

// Removes one unit (or a whole stack) of entry n of the local store and, in a session, from
// the host's and the peers' copies. The entry's own flags find it: the item made from it may
// have gained the identified bit.
void RemoveUnits(CStoreUse& use, const CResRef& store, int nEntry, int nCount)
{
    const CStoreItemEntry* pEntry = use.Store().GetEntry(nEntry);
    const CResRef item = pEntry->m_resRef;
    const DWORD dwFlags = pEntry->m_flags;
    BOOL bRemoved = FALSE;
    if (use.GetWay() != StoreWay::SinglePlayer) {
        use.BeforeChange();
        QueueMessageOrDrop(new CMessageStoreTransaction(store, item, dwFlags, -1, nCount));
        if (use.GetWay() == StoreWay::Host)
            use.Cached().RemoveItem(item, dwFlags, -1, nCount, &bRemoved);
    }
    use.Store().RemoveItem(item, dwFlags, nEntry, nCount, &bRemoved);
}

void SetHeaderValues(CStore& store, DWORD nSellMarkup, DWORD nBuyPercentage, DWORD nDepreciation)
{
    store.SetHeaderValue(CStore::HEADER_SELL_MARKUP, nSellMarkup);
    store.SetHeaderValue(CStore::HEADER_BUY_PERCENTAGE, nBuyPercentage);
    store.SetHeaderValue(CStore::HEADER_DEPRECIATION, nDepreciation);
}

// Where a peer's change applies on this machine. FALSE drops the whole change: a store name
// that is no plain resource name, or, on the host, a store the sender holds no demand of
// (which the host may not even hold). A client marks its copy stale.
BOOL FindChangedStore(COrvGame& game, const CResRef& store, DWORD nSenderId, CStore*& pCached)
{
    pCached = nullptr;
    if (!CMessageStoreName::IsPlain(store)) {
        LogStoreMessage(store, "a change of a store whose name is no plain resource name is dropped");
        return FALSE;
    }
    switch (CStoreUse::CurrentWay()) {
    case StoreWay::Host:
        if (nSenderId != 0 && game.GetServerStoreDemands(store, nSenderId) > 0)
            pCached = game.GetServerStore(store);
        if (pCached == nullptr) {
            LogStoreMessage(store, "a change from a player that has not demanded the store is dropped");
            return FALSE;
        }
        return TRUE;
    case StoreWay::Client:
        CStore::MarkTempCopy(store);
        return TRUE;
    default:
        return TRUE;
    }
}

CScreenStore* StoreScreen()
{
    return ScreenOf<CScreenStore>();
}

// The store screen's store (or else its bag) when it shows that store; null otherwise.
CStore* ShownStore(CScreenStore* pScreen, const CResRef& store, BOOL& bBag)
{
    bBag = FALSE;
    if (pScreen == nullptr)
        return nullptr;
    if (pScreen->GetStore() != nullptr && pScreen->GetStore()->GetResRef() == store)
        return pScreen->GetStore();
    bBag = TRUE;
    if (pScreen->GetBag() != nullptr && pScreen->GetBag()->GetResRef() == store)
        return pScreen->GetBag();
    return nullptr;
}

// The screen's customer can be had and, in a session, is controlled by this machine's player.
BOOL IsCustomerHere(COrvGame& game, const CScreenStore& screen)
{
    CGameObject* pCustomer = nullptr;
    const LONG nCustomerId = screen.GetCustomerId();
    if (nCustomerId == -1 ||
        game.GetObjectArray().GetShareWaiting(nCustomerId, CGameObjectArray::THREAD_ASYNCH, &pCustomer) !=
            CGameObjectArray::SUCCESS)
        return FALSE;
    const BOOL bHere = !g_pTarsenSarnic->cNetwork.GetServiceProviderSelected() ||
                       (DWORD)pCustomer->m_remotePlayerId == CStoreUse::LocalPlayer();
    game.GetObjectArray().FreeShare(nCustomerId, CGameObjectArray::THREAD_ASYNCH, -1);
    return bHere;
}

// The screen showing a changed store rebuilds that side's list and its total; the shown panel
// follows when this machine's player deals there.
void RefreshShownStore(COrvGame& game, CScreenStore& screen, BOOL bBag)
{
    CCriticalSectionGuard guard(screen.GetUIManager()->m_csLock);
    if (bBag) {
        screen.UpdateGroupItems();
        screen.UpdateCost(CScreenStoreList::Group);
    } else {
        screen.UpdateStoreItems();
        screen.UpdateCost(CScreenStoreList::Store);
    }
    if (IsCustomerHere(game, screen))
        screen.UpdateMainPanel();
}

CItem MakeItem(const CItemRecord& record)
{
    CItem item;
    item.SetResRef(record.m_resRef, FALSE);
    item.m_useCount1 = record.m_useCount1;
    item.m_useCount2 = record.m_useCount2;
    item.m_useCount3 = record.m_useCount3;
    item.m_wear = (SHORT)record.m_wear;
    item.m_flags = record.m_flags;
    return item;
}

// A peer's item must be a real one whose counts its file allows.
BOOL IsPeerItem(const CItemRecord& record)
{
    if (!CMessageStoreName::IsPlain(record.m_resRef))
        return FALSE;
    CItem item = MakeItem(record);
    if (!item.Demand())
        return FALSE;
    item.Release();
    const WORD nStack = item.GetMaxStackAmount();
    if (nStack >= 2)
        return record.m_useCount1 >= 1 && record.m_useCount1 <= nStack;
    const WORD aCounts[3] = {record.m_useCount1, record.m_useCount2, record.m_useCount3};
    for (int n = 0; n < 3; ++n)
        if (aCounts[n] > std::max<WORD>(item.GetMaxUsageCount(n), 1))
            return FALSE;
    return TRUE;
}

// Whether a peer's removal fits the store: the entry it takes from (nIndex, or the first of
// the item with the identified bit of dwFlags) and at most the units that entry holds. FALSE
// with a log line for an index past the entries or a count past the entry's; FALSE alone when
// the store holds no such entry (nothing to change).
BOOL IsRemovalInStore(const CStore& store, const CResRef& item, DWORD dwFlags, int nIndex, int nCount)
{
    if (nIndex < -1 || nIndex >= store.GetEntryCount()) {
        LogStoreMessage(store.GetResRef(), "a removal names an entry the store does not have");
        return FALSE;
    }
    const BOOL bBag = store.GetType() == CSTORE_TYPE_BAG;
    const CStoreItemEntry* pEntry = nullptr;
    for (int n = nIndex == -1 ? 0 : nIndex; n < store.GetEntryCount() && pEntry == nullptr; ++n) {
        const CStoreItemEntry* pCandidate = store.GetEntry(n);
        // A store (not a bag) takes every entry as identified when it removes.
        const DWORD dwEntryFlags = pCandidate->m_flags | (bBag ? 0 : CITEM_IDENTIFIED);
        if (pCandidate->m_resRef == item && (dwEntryFlags & CITEM_IDENTIFIED) == (dwFlags & CITEM_IDENTIFIED))
            pEntry = pCandidate;
        if (nIndex != -1)
            break;
    }
    if (pEntry == nullptr)
        return FALSE;
    if (!bBag && (pEntry->m_dwInfinite & CSTORE_INFINITE) != 0)
        return TRUE;
    CItem check;
    check.SetResRef(item, FALSE);
    const BOOL bStacking = check.GetMaxStackAmount() >= 2;
    uint64_t nUnits = 1;
    if (bBag)
        nUnits = bStacking ? pEntry->m_useCount1 : 1;
    else
        nUnits = (uint64_t)std::max<DWORD>(pEntry->m_nStock, 1) * (bStacking ? std::max<WORD>(pEntry->m_useCount1, 1) : 1);
    if ((uint64_t)nCount > nUnits) {
        LogStoreMessage(store.GetResRef(), "a removal takes more than the entry holds");
        return FALSE;
    }
    return TRUE;
}

} // namespace

LONG COrvGameServerStore::GetDemands() const
{
    LONG nDemands = 0;
    for (const auto& entry : mapDemands)
        nDemands += entry.second;
    return nDemands;
}

COrvGameServerStore* COrvGame::FindServerStore(const CResRef& store)
{
    for (COrvGameServerStore& entry : m_aServerStores)
        if (entry.pStore != nullptr && entry.resRef == store)
            return &entry;
    return nullptr;
}

const COrvGameServerStore* COrvGame::FindServerStore(const CResRef& store) const
{
    return const_cast<COrvGame*>(this)->FindServerStore(store);
}

void COrvGame::ClearServerStores()
{
    for (COrvGameServerStore& entry : m_aServerStores) {
        entry.pStore.reset();
        entry.mapDemands.clear();
        entry.resRef = CResRef();
    }
}

BOOL COrvGame::AddServerStoreDemand(const CResRef& store, BOOL bWriteBack, DWORD nPlayerId)
{
    // The name becomes a file of the temporary folder: only a plain resource name.
    if (!CMessageStoreName::IsPlain(store)) {
        LogStoreMessage(store, "a store name that is no plain resource name is refused");
        return FALSE;
    }
    if (COrvGameServerStore* pEntry = FindServerStore(store)) {
        // Every demand is a peer's message: a count that could wrap and free a store in use
        // is refused instead.
        if (pEntry->mapDemands[nPlayerId] >= CORVGAME_MAX_STORE_DEMANDS) {
            LogStoreMessage(store, "a player's demands of the store are at their limit; the use is refused");
            return FALSE;
        }
        if (bWriteBack)
            pEntry->pStore->Marshal(m_sTemporaryDirectory);
        ++pEntry->mapDemands[nPlayerId];
        return TRUE;
    }
    for (COrvGameServerStore& entry : m_aServerStores) {
        if (entry.pStore == nullptr) {
            auto pStore = std::make_unique<CStore>(store);
            // A store with no resource is neither cached nor counted: its users find none.
            if (!pStore->IsLoaded()) {
                LogStoreMessage(store, "no such store can be loaded; the use is refused");
                return FALSE;
            }
            entry.resRef = store;
            entry.pStore = std::move(pStore);
            entry.mapDemands.clear();
            entry.mapDemands[nPlayerId] = 1;
            return TRUE;
        }
    }
    // Players decide how many stores are open: a full cache refuses, it does not stop the game.
    LogStoreMessage(store, "every place of the host's store cache is taken; the use is refused");
    return FALSE;
}

CStore* COrvGame::GetServerStore(const CResRef& store)
{
    COrvGameServerStore* pEntry = FindServerStore(store);
    if (pEntry == nullptr)
        return nullptr;
    if (pEntry->GetDemands() <= 0) {
        // Nobody holds it: the entry is written back and freed, as its last release would have.
        LogStoreMessage(store, "a held store without demands is written back and freed");
        pEntry->pStore->Marshal(m_sTemporaryDirectory);
        pEntry->pStore.reset();
        pEntry->mapDemands.clear();
        pEntry->resRef = CResRef();
        return nullptr;
    }
    return pEntry->pStore.get();
}

void COrvGame::ReleaseServerStore(const CResRef& store, DWORD nPlayerId)
{
    COrvGameServerStore* pEntry = FindServerStore(store);
    if (pEntry == nullptr)
        return;
    auto it = pEntry->mapDemands.find(nPlayerId);
    if (it == pEntry->mapDemands.end())
        return; // a player gives back only what it holds
    if (--it->second <= 0)
        pEntry->mapDemands.erase(it);
    if (pEntry->GetDemands() == 0) {
        pEntry->pStore->Marshal(m_sTemporaryDirectory);
        pEntry->pStore.reset();
        pEntry->resRef = CResRef();
    }
}

void COrvGame::ReleasePlayerServerStores(DWORD nPlayerId)
{
    for (COrvGameServerStore& entry : m_aServerStores) {
        if (entry.pStore == nullptr)
            continue;
        auto it = entry.mapDemands.find(nPlayerId);
        if (it == entry.mapDemands.end())
            continue;
        it->second = 1;
        ReleaseServerStore(entry.resRef, nPlayerId);
    }
}

LONG COrvGame::GetServerStoreDemands(const CResRef& store, DWORD nPlayerId) const
{
    const COrvGameServerStore* pEntry = FindServerStore(store);
    if (pEntry == nullptr)
        return 0;
    if (nPlayerId == 0)
        return pEntry->GetDemands();
    auto it = pEntry->mapDemands.find(nPlayerId);
    return it != pEntry->mapDemands.end() ? it->second : 0;
}

BOOL COrvGame::HasServerStoreDemands() const
{
    for (const COrvGameServerStore& entry : m_aServerStores)
        if (entry.pStore != nullptr)
            return TRUE;
    return FALSE;
}

int COrvGame::AddItemToBag(const CResRef& bag, CItem* pItem, DWORD* pnFeedback)
{
    if (pnFeedback != nullptr)
        *pnFeedback = (DWORD)-1;
    if (pItem == nullptr || pItem->GetResRef().IsEmpty())
        return 0;
    CStoreUse use(*this, bag);
    if (!use.Open())
        return 0;
    CStore& store = use.Store();
    if (store.GetType() != CSTORE_TYPE_BAG || !store.IsItemAccepted(pItem)) {
        if (pnFeedback != nullptr)
            *pnFeedback = CORVGAME_BAG_REFUSES_ITEM;
        return 0;
    }
    const DWORD nCapacity = store.GetCapacity();
    const DWORD nTotal = store.GetTotalStock();
    if (nCapacity == 0 || nTotal >= nCapacity) {
        if (pnFeedback != nullptr)
            *pnFeedback = CORVGAME_BAG_FULL;
        return 0;
    }
    const WORD nStack = pItem->GetMaxStackAmount();
    const WORD nBefore = pItem->m_useCount1;
    int nAdded = 1;
    if (nStack >= 2) {
        // One fit test however the game runs: stacks against the room left.
        nAdded = nBefore;
        if (nBefore / nStack + nTotal > nCapacity)
            nAdded = (int)(nCapacity - nTotal);
        pItem->m_useCount1 = (WORD)nAdded;
    }
    // The local copy shows whether the bag takes it; in a session it is the host's contents.
    if (store.AddItem(pItem) < 0) {
        pItem->m_useCount1 = nBefore;
        if (pnFeedback != nullptr)
            *pnFeedback = CORVGAME_BAG_FULL;
        return 0;
    }
    if (use.GetWay() != StoreWay::SinglePlayer) {
        use.BeforeChange();
        CItemRecord record;
        pItem->GetItemRecord(&record);
        QueueMessageOrDrop(new CMessageStoreAddItem(bag, record));
        if (use.GetWay() == StoreWay::Host)
            use.Cached().AddItem(pItem);
        pItem->m_useCount1 = nBefore;
    }
    use.AfterChange();
    return nAdded;
}

int COrvGame::CountItemInBag(const CResRef& bag, const CResRef& item, BOOL bIdentifiedOnly)
{
    CStoreUse use(*this, bag);
    if (!use.Open())
        return 0;
    CStore& store = use.Store();
    uint64_t nCount = 0;
    for (int n = 0; n < store.GetEntryCount(); ++n) {
        if (store.GetItemResRef(n) != item)
            continue;
        if (bIdentifiedOnly) {
            CItem found;
            store.GetItem(n, &found);
            if ((found.m_flags & CITEM_IDENTIFIED) == 0)
                continue;
        }
        nCount += store.GetStockCount(n);
    }
    return (int)std::min<uint64_t>(nCount, INT_MAX);
}

WORD COrvGame::RemoveItemsFromBag(const CResRef& bag, const CResRef& item, int nCount)
{
    CStoreUse use(*this, bag);
    if (!use.Open())
        return 0;
    CStore& store = use.Store();
    int nRemoved = 0;
    int n = 0;
    while (n < store.GetEntryCount() && nRemoved < nCount) {
        if (store.GetItemResRef(n) != item) {
            ++n;
            continue;
        }
        const int nEntries = store.GetEntryCount();
        for (DWORD nUnits = store.GetStockCount(n); nUnits > 0 && nRemoved < nCount; --nUnits) {
            RemoveUnits(use, bag, n, 1);
            ++nRemoved;
            if (store.GetEntryCount() != nEntries)
                break;
        }
        // A deleted entry moves the next one into its place.
        if (store.GetEntryCount() == nEntries)
            ++n;
    }
    if (nRemoved > 0)
        use.AfterChange();
    return (WORD)std::min(nRemoved, 0xFFFF);
}

CItem* COrvGame::TakeItemFromBag(const CResRef& bag, const CResRef& item)
{
    CStoreUse use(*this, bag);
    if (!use.Open())
        return nullptr;
    CStore& store = use.Store();
    const int n = store.FindItem(item);
    if (n == INT_MAX)
        return nullptr;
    CItem* pItem = new CItem;
    store.GetItem(n, pItem);
    // What is handed out leaves the bag: the whole entry, a stack with all its units.
    const int nCount = pItem->GetMaxStackAmount() >= 2 ? std::max<int>(store.GetEntry(n)->m_useCount1, 1) : 1;
    RemoveUnits(use, bag, n, nCount);
    use.AfterChange();
    return pItem;
}

int COrvGame::GetNumberOfItemsInBag(const CResRef& bag, const CString& sExclude)
{
    CStoreUse use(*this, bag);
    if (!use.Open())
        return 0;
    if (use.GetWay() == StoreWay::Client && !use.IsFetched())
        use.BeforeChange();
    CStore& store = use.Store();
    uint64_t nCount = 0;
    for (int n = 0; n < store.GetEntryCount(); ++n)
        if (sExclude.IsEmpty() || store.GetItemResRef(n) != sExclude)
            nCount += store.GetStockCount(n);
    if (use.GetWay() != StoreWay::SinglePlayer)
        CStore::MarkTempCopy(bag);
    return (int)std::min<uint64_t>(nCount, INT_MAX);
}

BOOL COrvGame::SetStoreHeaderValues(const CResRef& store, DWORD nSellMarkup, DWORD nBuyPercentage,
                                    DWORD nDepreciation)
{
    CStoreUse use(*this, store);
    if (!use.Open())
        return TRUE;
    if (use.GetWay() == StoreWay::SinglePlayer) {
        SetHeaderValues(use.Store(), nSellMarkup, nBuyPercentage, nDepreciation);
    } else {
        // The host drops this demand itself at the end of the refresh's run.
        if (use.GetWay() == StoreWay::Client)
            QueueMessageOrDrop(new CMessageDemandStore(store));
        QueueMessageOrDrop(new CMessageStoreRefresh(store, nSellMarkup, nBuyPercentage, nDepreciation));
        if (use.GetWay() == StoreWay::Host)
            SetHeaderValues(use.Cached(), nSellMarkup, nBuyPercentage, nDepreciation);
    }
    use.AfterChange();
    return TRUE;
}

void COrvGame::OnStoreDemand(const CResRef& store, DWORD nSenderId)
{
    // The host counts its own uses directly.
    if (CStoreUse::CurrentWay() == StoreWay::Host && nSenderId != 0 && nSenderId != CStoreUse::LocalPlayer())
        AddServerStoreDemand(store, TRUE, nSenderId);
}

void COrvGame::OnStoreRelease(const CResRef& store, DWORD nSenderId)
{
    if (CStoreUse::CurrentWay() == StoreWay::Host && nSenderId != 0 && nSenderId != CStoreUse::LocalPlayer())
        ReleaseServerStore(store, nSenderId);
}

void COrvGame::OnStoreAddItem(const CResRef& store, const CItemRecord& record, DWORD nSenderId)
{
    if (!IsPeerItem(record)) {
        LogStoreMessage(store, "a peer's item is no item of the game data or has counts it cannot have");
        return;
    }
    CStore* pCached = nullptr;
    if (!FindChangedStore(*this, store, nSenderId, pCached))
        return;
    if (pCached != nullptr) {
        CItem item = MakeItem(record);
        pCached->AddItem(&item);
    }
    CScreenStore* pScreen = StoreScreen();
    BOOL bBag = FALSE;
    CStore* pShown = ShownStore(pScreen, store, bBag);
    if (pShown == nullptr)
        return;
    CItem item = MakeItem(record);
    pShown->AddItem(&item);
    RefreshShownStore(*this, *pScreen, bBag);
}

void COrvGame::OnStoreTransaction(const CResRef& store, const CResRef& item, DWORD dwFlags, int nIndex, int nCount,
                                  DWORD nSenderId)
{
    if (!CMessageStoreName::IsPlain(item) || nIndex < -1 || nCount < 1) {
        LogStoreMessage(store, "a peer's removal names no plain item, an index below -1 or a count below 1");
        return;
    }
    CStore* pCached = nullptr;
    if (!FindChangedStore(*this, store, nSenderId, pCached))
        return;
    BOOL bRemoved = FALSE;
    if (pCached != nullptr && IsRemovalInStore(*pCached, item, dwFlags, nIndex, nCount))
        pCached->RemoveItem(item, dwFlags, nIndex, nCount, &bRemoved);
    CScreenStore* pScreen = StoreScreen();
    BOOL bBag = FALSE;
    CStore* pShown = ShownStore(pScreen, store, bBag);
    if (pShown == nullptr || !IsRemovalInStore(*pShown, item, dwFlags, nIndex, nCount))
        return;
    pShown->RemoveItem(item, dwFlags, nIndex, nCount, &bRemoved);
    RefreshShownStore(*this, *pScreen, bBag);
}

void COrvGame::OnStoreRefresh(const CResRef& store, DWORD nSellMarkup, DWORD nBuyPercentage, DWORD nDepreciation,
                              DWORD nSenderId)
{
    CStore* pCached = nullptr;
    if (!FindChangedStore(*this, store, nSenderId, pCached))
        return;
    if (pCached != nullptr)
        SetHeaderValues(*pCached, nSellMarkup, nBuyPercentage, nDepreciation);
    CScreenStore* pScreen = StoreScreen();
    BOOL bBag = FALSE;
    if (CStore* pShown = ShownStore(pScreen, store, bBag)) {
        SetHeaderValues(*pShown, nSellMarkup, nBuyPercentage, nDepreciation);
        RefreshShownStore(*this, *pScreen, bBag);
    }
    // The sender demanded the store for this change alone.
    if (pCached != nullptr)
        ReleaseServerStore(store, nSenderId);
}
