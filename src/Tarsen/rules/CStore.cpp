// A store file is exactly its 240-byte header and its four tables (items, buy types, drinks,
// spells) at the offsets the header gives, in any order. The reader checks every table
// against the file in 64 bits before it takes anything, so a store that a peer or a file got
// wrong is an empty store and a log line, never a stop. The writer always puts the tables
// right after the header in that order.
#include "Tarsen/rules/CStore.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CKeyTable.h"

namespace {

// Each constant is the file offset of a pair of DWORDs: the table's offset, then its record count
// four bytes on.
constexpr DWORD HEADER_BUY_TYPES = 0x2C;
constexpr DWORD HEADER_ITEMS = 0x34;
constexpr DWORD HEADER_DRINKS = 0x4C;
constexpr DWORD HEADER_SPELLS = 0x70;
constexpr DWORD LOOSE_FILE_ARCHIVES = 0xFC0; // archive bits 31-20 from here on name a folder
const char STORE_HEADER[] = "STORV9.0";
// Differs from STORE_HEADER, so Load takes no tables from a file that begins with it.
const char STALE_HEADER[] = "STOOV9.0";

// Types whose units are counted by stock, not by stack.
BOOL IsCountedByStock(WORD nType)
{
    // For these types AddItemToStore puts units into m_nStock and leaves one unit per stack;
    // removal must use the same list to take them out again.
    return nType == 0 || nType == 9 || nType == 11 || nType == 13 || nType == 34 || nType == 71;
}

LONG ClampPrice(uint64_t nPrice)
{
    // Prices are worked out in 64 bits and handed out as LONG, where a larger value would turn
    // negative.
    return (LONG)std::min<uint64_t>(nPrice, INT32_MAX);
}

void LogStore(const CResRef& resRef, const CString& sReason)
{
    CString sMessage;
    sMessage.Format("store %s.STO refused: %s", resRef.GetResRefBuffer().szName, sReason.GetString());
    SnReport(__LINE__, __FILE__, sMessage);
}

} // namespace

void CStoreItemEntry::Read(CByteReader& reader)
{
    // The base record must be read first, as the two fields follow its 20 bytes; Write keeps the
    // same order.
    CItemRecord::Read(reader);       // 0-19
    m_nStock = reader.ReadU32();     // 20
    m_dwInfinite = reader.ReadU32(); // 24
}

void CStoreItemEntry::Write(CByteWriter& writer) const
{
    CItemRecord::Write(writer);
    writer.WriteU32(m_nStock);
    writer.WriteU32(m_dwInfinite);
}

CStore::CStore() = default;

CStore::CStore(const CResRef& resRef)
{
    Load(resRef);
}

CStore::~CStore() = default;

// Empties the lists but leaves header, signature and name as they were.
void CStore::Clear()
{
    m_aEntries.clear();
    m_aBuyTypes.clear();
    m_aDrinks.clear();
    m_aSpells.clear();
}

DWORD CStore::GetHeaderValue(DWORD nOffset) const
{
    CByteReader rd(m_aHeader, sizeof(m_aHeader));
    // m_aHeader starts after the eight signature bytes, while offsets count from the start of the
    // file: field 0x34 lies at byte 44 of the array. An offset below 8 would wrap.
    rd.Seek(nOffset - 8);
    return rd.ReadU32();
}

void CStore::SetHeaderValue(DWORD nOffset, DWORD nValue)
{
    // The writer is given just the four bytes of the field, so it cannot run into its neighbours.
    CByteWriter wr(m_aHeader + (nOffset - 8), 4);
    wr.WriteU32(nValue);
}

WORD CStore::GetCapacity() const
{
    CByteReader rd(m_aHeader, sizeof(m_aHeader));
    rd.Seek(HEADER_CAPACITY - 8);
    return rd.ReadU16();
}

CResRef CStore::GetRumourDialog() const
{
    // The name field is eight bytes of the file, not terminated there.
    char szName[9] = {};
    // The ninth byte stays zero and ends a name that fills all eight.
    memcpy(szName, m_aHeader + (HEADER_RUMOURS - 8), 8);
    return CResRef(szName);
}

BOOL CStore::IsRoomAvailable(LONG nRoom) const
{
    // Room 1 is bit 0: room 3 tests 1 << 2 = 4. The range check comes first because room 0 would
    // shift by -1.
    return nRoom >= 1 && nRoom <= 4 && (GetHeaderValue(HEADER_ROOM_FLAGS) & (1u << (nRoom - 1))) != 0;
}

DWORD CStore::GetRoomPrice(LONG nRoom) const
{
    // Four DWORD prices in a row, so room 3 is read 8 bytes past the first. A price of 0 also
    // stands for a room number out of range.
    return nRoom >= 1 && nRoom <= 4 ? GetHeaderValue(HEADER_ROOM_PRICES + 4 * (DWORD)(nRoom - 1)) : 0;
}

BOOL CStore::IsInTemporaryDirectory(const CRes* pRes)
{
    COrvGame* pGame = Game();
    // A file from a packed archive has a smaller archive number and cannot lie in the temporary
    // directory, so no folder is looked up for it.
    if (pRes == nullptr || pGame == nullptr || (pRes->GetLocator() >> 20) < LOOSE_FILE_ARCHIVES)
        return FALSE;
    CString sDirectory;
    CDimm& dimm = g_pSarnic->cDimm;
    // Folders are numbered downwards from the top of the archive range, and inverting the bits
    // turns that into an index: 0xFFF is folder 0 and 0xFFE is folder 1.
    if (!dimm.GetDirectory((int)((~pRes->GetLocator()) >> 20), sDirectory))
        return FALSE;
    return sDirectory == dimm.ResolvePath(pGame->m_sTemporaryDirectory);
}

void CStore::Load(const CResRef& resRef)
{
    // Clearing comes first, so each early way out, and refused tables too, leave an empty store
    // and not the goods of the one before.
    Clear();
    m_resRef = resRef;
    m_cResHelper.SetResRef(resRef, TRUE, FALSE);
    const BYTE* pData = static_cast<const BYTE*>(m_cResHelper.Demand());
    // Tells only that the file was there: a store whose tables are refused still counts as loaded.
    m_bLoaded = pData != nullptr;
    if (pData == nullptr)
        return;
    CResStore* pRes = m_cResHelper.GetRes();
    const DWORD nSize = pRes->GetValidSize();
    memcpy(m_aSignature, pData, sizeof(m_aSignature)); // the kind checked eight bytes
    // Tables are taken only under this exact signature; with another one the store stays empty and
    // nothing is logged.
    if (memcmp(pData, STORE_HEADER, 8) == 0) {
        m_bTempCopy = IsInTemporaryDirectory(pRes);
        CString sReason;
        if (!ReadTables(pData, nSize, sReason))
            LogStore(resRef, sReason);
    }
    // By now everything kept has been copied into members, so the file's bytes are no longer
    // needed.
    m_cResHelper.Release();
}

// Works in two passes: all four tables are checked, then header and records are copied. A refusal
// therefore changes no member and only fills sReason.
BOOL CStore::ReadTables(const BYTE* pData, DWORD nSize, CString& sReason)
{
    CByteReader rd(pData, nSize);
    if (!rd.Holds(0, CSTORE_HEADER_BYTES)) {
        sReason.Format("%u bytes hold no header", nSize);
        return FALSE;
    }
    // The order of the rows is used by index below: 0 items, 1 buy types, 2 drinks, 3 spells.
    struct Table {
        DWORD nOffsetField;
        DWORD nRecordBytes;
        DWORD nOffset = 0;
        DWORD nCount = 0;
    } aTables[] = {{HEADER_ITEMS, CStoreItemEntry::BYTES}, {HEADER_BUY_TYPES, 4}, {HEADER_DRINKS, CStoreDrink::BYTES},
                   {HEADER_SPELLS, CStoreSpell::BYTES}};
    uint64_t nTotal = CSTORE_HEADER_BYTES;
    for (Table& table : aTables) {
        rd.Seek(table.nOffsetField);
        table.nOffset = rd.ReadU32();
        table.nCount = rd.ReadU32();
        // The product needs 64 bits: 0x40000000 buy types of 4 bytes make 2^32, which would be 0
        // in 32 bits and pass the check.
        const uint64_t nBytes = (uint64_t)table.nCount * table.nRecordBytes;
        if (!rd.Holds(table.nOffset, nBytes)) {
            sReason.Format("a table of %u records at %u passes the end of %u bytes", table.nCount, table.nOffset,
                           nSize);
            return FALSE;
        }
        nTotal += nBytes;
    }
    // Sizes must add up exactly, so one spare byte refuses the file. With 28 bytes an item, 2
    // items and 3 buy types need 240 + 56 + 12 = 308 bytes.
    if (nTotal != nSize) {
        sReason.Format("%u bytes where header and tables make %llu", nSize, (unsigned long long)nTotal);
        return FALSE;
    }
    // Taken only after all checks, so the header in memory belongs to tables that were accepted.
    memcpy(m_aHeader, pData + 8, sizeof(m_aHeader));
    rd.Seek(aTables[0].nOffset);
    // The count is known to fit the file by now, which bounds the memory asked for here.
    m_aEntries.resize(aTables[0].nCount);
    for (CStoreItemEntry& entry : m_aEntries)
        entry.Read(rd);
    rd.Seek(aTables[1].nOffset);
    m_aBuyTypes.resize(aTables[1].nCount);
    for (DWORD& nType : m_aBuyTypes)
        nType = rd.ReadU32();
    rd.Seek(aTables[2].nOffset);
    m_aDrinks.resize(aTables[2].nCount);
    for (CStoreDrink& drink : m_aDrinks) {
        // The reserved bytes are kept so that MarshalToBytes can write them back unchanged.
        rd.ReadBytes(drink.m_aReserved, sizeof(drink.m_aReserved));
        drink.m_nNameRef = rd.ReadU32();
        drink.m_nPrice = rd.ReadU32();
        drink.m_nRumourChance = rd.ReadU32();
    }
    rd.Seek(aTables[3].nOffset);
    m_aSpells.resize(aTables[3].nCount);
    for (CStoreSpell& spell : m_aSpells) {
        // The name is a fixed field of CRESREF_LENGTH bytes, read whole so that the price after it
        // is met at the right place.
        BYTE aName[CRESREF_LENGTH];
        rd.ReadBytes(aName, sizeof(aName));
        spell.m_resRef = CResRef(aName);
        spell.m_nPrice = rd.ReadU32();
    }
    // Every range was checked above, so a failure here would mean that a record's reading and its
    // BYTES constant disagree.
    SN_ASSERT(!rd.Failed(), "cnt == nData");
    return TRUE;
}

// Not a pure read: it drops entries and rewrites the table fields in the header. Entry numbers and
// pointers obtained before the call may no longer fit.
std::vector<BYTE> CStore::MarshalToBytes()
{
    // Entries of stock 0 are not saved, infinite ones included.
    m_aEntries.erase(std::remove_if(m_aEntries.begin(), m_aEntries.end(),
                                    [](const CStoreItemEntry& entry) { return entry.m_nStock == 0; }),
                     m_aEntries.end());
    // Counted after the erase, so the buffer matches the entries that will be written.
    const uint64_t nSize = CSTORE_HEADER_BYTES + (uint64_t)CStoreItemEntry::BYTES * m_aEntries.size() +
                           4ull * m_aBuyTypes.size() + (uint64_t)CStoreDrink::BYTES * m_aDrinks.size() +
                           (uint64_t)CStoreSpell::BYTES * m_aSpells.size();
    std::vector<BYTE> aData((size_t)nSize);
    DWORD nRunning = CSTORE_HEADER_BYTES;
    // Gives a table the next free offset and moves on by its size. With 28 bytes an item, 2 items
    // and 3 buy types put items at 240, buy types at 296 and drinks at 308.
    auto placeTable = [&](DWORD nField, size_t nCount, DWORD nRecordBytes) {
        SetHeaderValue(nField, nRunning);
        SetHeaderValue(nField + 4, (DWORD)nCount);
        nRunning += (DWORD)(nCount * nRecordBytes);
    };
    // The order of these calls must match the order of the write loops below, or the offsets would
    // point into the wrong table.
    placeTable(HEADER_ITEMS, m_aEntries.size(), CStoreItemEntry::BYTES);
    placeTable(HEADER_BUY_TYPES, m_aBuyTypes.size(), 4);
    placeTable(HEADER_DRINKS, m_aDrinks.size(), CStoreDrink::BYTES);
    placeTable(HEADER_SPELLS, m_aSpells.size(), CStoreSpell::BYTES);
    CByteWriter wr(aData.data(), aData.size());
    wr.WriteBytes(STORE_HEADER, 8);
    // The header goes out after placeTable has filled in the new offsets and counts.
    wr.WriteBytes(m_aHeader, sizeof(m_aHeader));
    for (const CStoreItemEntry& entry : m_aEntries)
        entry.Write(wr);
    for (DWORD nType : m_aBuyTypes)
        wr.WriteU32(nType);
    for (const CStoreDrink& drink : m_aDrinks) {
        wr.WriteBytes(drink.m_aReserved, sizeof(drink.m_aReserved));
        wr.WriteU32(drink.m_nNameRef);
        wr.WriteU32(drink.m_nPrice);
        wr.WriteU32(drink.m_nRumourChance);
    }
    for (const CStoreSpell& spell : m_aSpells) {
        wr.WriteBytes(spell.m_resRef.GetResRef(), CRESREF_LENGTH);
        wr.WriteU32(spell.m_nPrice);
    }
    // Checks that the sizes reckoned above and the bytes written agree, record by record type.
    SN_ASSERT(!wr.Failed() && wr.GetPosition() == nSize, "cnt == nData");
    return aData;
}

BOOL CStore::Marshal(const CString& sDirectory)
{
    // The bytes are made before the name is looked at, so entries of stock 0 are dropped even when
    // FALSE follows for want of a name.
    std::vector<BYTE> aData = MarshalToBytes();
    if (m_resRef.IsEmpty())
        return FALSE;
    m_cResHelper.SetResRef(m_resRef, FALSE, FALSE);
    CResStore* pRes = m_cResHelper.GetRes();
    return pRes != nullptr && pRes->WriteToDirectory(sDirectory, aData.data(), (DWORD)aData.size());
}

const CStoreItemEntry* CStore::GetEntry(int n) const
{
    // The pointer goes straight into the vector and is good only until an entry is added or
    // erased.
    return n >= 0 && n < GetEntryCount() ? &m_aEntries[(size_t)n] : nullptr;
}

BOOL CStore::GetItem(int n, CItem* pItem)
{
    const CStoreItemEntry* pEntry = GetEntry(n);
    if (pEntry == nullptr || pItem == nullptr)
        return FALSE;
    // The name must be set before the entry is applied, because ApplyEntryToItem asks the item for
    // its lore value.
    pItem->SetResRef(pEntry->m_resRef, TRUE);
    return ApplyEntryToItem(n, pItem);
}

BOOL CStore::ApplyEntryToItem(int n, CItem* pItem)
{
    const CStoreItemEntry* pEntry = GetEntry(n);
    if (pEntry == nullptr || pItem == nullptr)
        return FALSE;
    pItem->m_wear = (SHORT)pEntry->m_wear;
    // A plain assignment, so it must come before the identification bits are added below.
    pItem->m_flags = pEntry->m_flags;
    const WORD nLore = pItem->GetLoreValue();
    const BOOL bInfinite = (pEntry->m_dwInfinite & CSTORE_INFINITE) != 0;
    // An item that needs no lore, or one of endless stock, is shown identified; other goods get
    // the not-identified bit.
    if (nLore == 0 || bInfinite)
        pItem->m_flags |= CITEM_IDENTIFIED;
    if (!bInfinite && nLore != 0)
        pItem->m_flags |= CITEM_NOT_IDENTIFIED;
    pItem->SetUsageCount(0, pEntry->m_useCount1);
    pItem->SetUsageCount(1, pEntry->m_useCount2);
    pItem->SetUsageCount(2, pEntry->m_useCount3);
    return TRUE;
}

CResRef CStore::GetItemResRef(int n) const
{
    const CStoreItemEntry* pEntry = GetEntry(n);
    return pEntry != nullptr ? pEntry->m_resRef : CResRef();
}

DWORD CStore::GetStockCount(int n) const
{
    const CStoreItemEntry* pEntry = GetEntry(n);
    if (pEntry == nullptr)
        return 0;
    // Infinite entries answer a fixed number whatever their stock field holds.
    return (pEntry->m_dwInfinite & CSTORE_INFINITE) ? CSTORE_INFINITE_STOCK : pEntry->m_nStock;
}

int CStore::FindItem(const CResRef& resRef) const
{
    for (int n = 0; n < GetEntryCount(); ++n)
        if (m_aEntries[(size_t)n].m_resRef == resRef)
            return n;
    // A miss is INT_MAX and not -1, so a caller must test the result against the entry count
    // before using it.
    return INT_MAX;
}

DWORD CStore::GetTotalStock() const
{
    uint64_t nTotal = 0;
    for (const CStoreItemEntry& entry : m_aEntries) {
        // One infinite entry settles the total. INT_MAX is also the cap for a finite sum, so it
        // does not prove that stock is endless.
        if (entry.m_dwInfinite & CSTORE_INFINITE)
            return INT_MAX;
        nTotal += entry.m_nStock;
    }
    return (DWORD)std::min<uint64_t>(nTotal, INT_MAX);
}

// Returns the number of the entry that took the item, or -1 when it was not taken.
int CStore::AddItem(CItem* pItem)
{
    if (pItem == nullptr || pItem->GetResRef().IsEmpty())
        return -1;
    return GetType() == CSTORE_TYPE_BAG ? AddItemToBag(pItem) : AddItemToStore(pItem);
}

// In a store an entry is m_nStock stacks of m_useCount1 units each. The item is merged into
// entries of the same name where it can be, and what is left becomes a new entry.
int CStore::AddItemToStore(CItem* pItem)
{
    const WORD nStack = pItem->GetMaxStackAmount();
    const BOOL bStacking = nStack >= 2;
    // Zero marks an item that is merely counted, which the loop handles by raising the stock.
    DWORD nAdd = bStacking ? pItem->m_useCount1 : 0;
    const WORD nType = pItem->GetItemType();
    int nFirstFull = -1;
    BOOL bRemainder = FALSE;
    for (int n = 0; n < GetEntryCount(); ++n) {
        CStoreItemEntry& entry = m_aEntries[(size_t)n];
        if (entry.m_resRef != pItem->GetResRef())
            continue;
        // Endless stock swallows the item without a change.
        if (entry.m_dwInfinite & CSTORE_INFINITE)
            return n;
        if (nAdd == 0) {
            ++entry.m_nStock;
            return n;
        }
        if (IsCountedByStock(nType)) {
            entry.m_nStock += pItem->m_useCount1;
            return n;
        }
        // The unit count is shared by all stacks of the entry, so topping up one of several
        // part-filled stacks would raise them all; such an entry is passed over.
        if (entry.m_nStock > 1 && entry.m_useCount1 < nStack)
            continue;
        const DWORD nSum = (DWORD)entry.m_useCount1 + nAdd;
        if (nSum <= nStack) {
            entry.m_useCount1 = (WORD)nSum;
            return n;
        }
        // First overflow: this entry is filled and the search goes on with the rest. With stacks
        // of 20, 10 units added to 15 fill it and leave 5.
        if (nFirstFull < 0) {
            entry.m_useCount1 = nStack;
            nAdd = nSum - nStack;
            nFirstFull = n;
            bRemainder = TRUE;
            // Happens when the entry was already full and a full stack came in: 20 + 20 - 20 = 20,
            // which is simply one stack more.
            if (nAdd == nStack) {
                ++entry.m_nStock;
                return n;
            }
        } else {
            // Second overflow: the full stack goes to the entry filled before and the rest stays
            // here. A remainder of 5 meeting a stack of 18 leaves 3 here and one more stack of 20
            // there.
            entry.m_useCount1 = (WORD)(nSum - nStack);
            ++m_aEntries[(size_t)nFirstFull].m_nStock;
            return n;
        }
    }
    CStoreItemEntry entry;
    entry.m_resRef = pItem->GetResRef();
    entry.m_wear = (WORD)pItem->m_wear;
    entry.m_flags = pItem->m_flags;
    // Such a type is spread out as single units: a stack of 30 becomes stock 30 with one unit
    // each.
    if (bStacking && IsCountedByStock(nType)) {
        entry.m_useCount1 = 1;
        entry.m_nStock = pItem->m_useCount1;
    } else {
        entry.m_nStock = 1;
        // An item sold to a store is stored fully recharged.
        entry.m_useCount1 = bRemainder ? (WORD)nAdd : bStacking ? pItem->m_useCount1 : pItem->GetMaxUsageCount(0);
        entry.m_useCount2 = bStacking ? pItem->m_useCount2 : pItem->GetMaxUsageCount(1);
        entry.m_useCount3 = bStacking ? pItem->m_useCount3 : pItem->GetMaxUsageCount(2);
    }
    m_aEntries.push_back(entry);
    return GetEntryCount() - 1;
}

// Unlike a store, a bag keeps stacks apart when their flags differ, and it keeps the charges of an
// item as they are.
int CStore::AddItemToBag(CItem* pItem)
{
    const WORD nStack = pItem->GetMaxStackAmount();
    DWORD nAdd = nStack >= 2 ? pItem->m_useCount1 : 0;
    // With nAdd at 0, as for an item that does not stack, the loop is skipped and a new entry is
    // sought at once.
    for (int n = 0; n < GetEntryCount() && nAdd != 0; ++n) {
        CStoreItemEntry& entry = m_aEntries[(size_t)n];
        if (entry.m_resRef != pItem->GetResRef() || entry.m_flags != pItem->m_flags)
            continue;
        const DWORD nSum = (DWORD)entry.m_useCount1 + nAdd;
        if (nSum <= nStack) {
            entry.m_useCount1 = (WORD)nSum;
            return n;
        }
        entry.m_useCount1 = nStack;
        // The entry is full now; the rest is offered to the next entry of the same kind.
        nAdd = nSum - nStack;
    }
    // Capacity counts entries and not units, so merging into a held stack works even in a full
    // bag.
    if (GetEntryCount() >= GetCapacity())
        return -1;
    CStoreItemEntry entry;
    entry.m_resRef = pItem->GetResRef();
    entry.m_wear = (WORD)pItem->m_wear;
    entry.m_flags = pItem->m_flags;
    entry.m_nStock = 1;
    // After a partial merge only the rest is entered; an item that does not stack brings its own
    // first charge count.
    entry.m_useCount1 = nAdd > 0 ? (WORD)nAdd : pItem->m_useCount1;
    entry.m_useCount2 = pItem->m_useCount2;
    entry.m_useCount3 = pItem->m_useCount3;
    m_aEntries.push_back(entry);
    return GetEntryCount() - 1;
}

BOOL CStore::RemoveItem(const CResRef& resRef, DWORD dwFlags, int nIndex, int nCount, BOOL* pbEntryRemoved)
{
    // Set before any way out, so the caller can read the flag after a FALSE as well.
    if (pbEntryRemoved != nullptr)
        *pbEntryRemoved = FALSE;
    // A negative count is stopped here because the removers cast it to DWORD.
    if (resRef.IsEmpty() || nCount < 0)
        return FALSE;
    return GetType() == CSTORE_TYPE_BAG ? RemoveItemFromBag(resRef, dwFlags, nIndex, nCount, pbEntryRemoved)
                                        : RemoveItemFromStore(resRef, dwFlags, nIndex, nCount, pbEntryRemoved);
}

BOOL CStore::RemoveItemFromStore(const CResRef& resRef, DWORD dwFlags, int nIndex, int nCount,
                                 BOOL* pbEntryRemoved)
{
    // A scratch item made from the name alone, used to learn the stack size and type that an entry
    // does not hold.
    CItem item;
    item.SetResRef(resRef, FALSE);
    const BOOL bStacking = item.GetMaxStackAmount() >= 2;
    const WORD nType = item.GetItemType();
    for (int n = 0; n < GetEntryCount(); ++n) {
        // An index of -1 searches all entries; any other value limits the search to that one,
        // which must still match name and flags.
        if (nIndex != -1 && n != nIndex)
            continue;
        CStoreItemEntry& entry = m_aEntries[(size_t)n];
        // Goods of a store count as identified. The bit is set before the comparison, so a match
        // needs CITEM_IDENTIFIED in dwFlags.
        entry.m_flags |= CITEM_IDENTIFIED;
        if (entry.m_resRef != resRef || (entry.m_flags & CITEM_IDENTIFIED) != (dwFlags & CITEM_IDENTIFIED))
            continue;
        // Endless stock succeeds without a change, and the entry is not reported as removed.
        if (entry.m_dwInfinite & CSTORE_INFINITE)
            return TRUE;
        if (entry.m_nStock == 0)
            continue;
        // Less than a whole stack is wanted, so units are taken and the stock stays: 5 from 20
        // leaves 15.
        if (bStacking && (DWORD)nCount < entry.m_useCount1) {
            entry.m_useCount1 = (WORD)(entry.m_useCount1 - nCount);
        } else {
            DWORD nUnits = (DWORD)nCount;
            if (bStacking && !IsCountedByStock(nType)) {
                // Turns units into whole stacks: 40 units from stacks of 20 take 2 from the stock.
                // An entry with no unit count is guarded against a division by zero.
                nUnits = entry.m_useCount1 != 0 ? (DWORD)nCount / entry.m_useCount1 : (DWORD)nCount;
                // Smaller counts went the other way above, so zero arises here only when both
                // nCount and m_useCount1 are 0.
                if (nUnits == 0)
                    nUnits = 1;
            }
            // The stock is unsigned: taking more than is there would wrap to a huge number, so the
            // entry is emptied instead.
            entry.m_nStock -= std::min(entry.m_nStock, nUnits);
        }
        if (entry.m_nStock == 0) {
            // The reference entry is dead after this and later entries move down by one, which is
            // why the loop is left at once.
            m_aEntries.erase(m_aEntries.begin() + n);
            if (pbEntryRemoved != nullptr)
                *pbEntryRemoved = TRUE;
        }
        return TRUE;
    }
    return FALSE;
}

BOOL CStore::RemoveItemFromBag(const CResRef& resRef, DWORD dwFlags, int nIndex, int nCount, BOOL* pbEntryRemoved)
{
    CItem item;
    item.SetResRef(resRef, FALSE);
    const BOOL bStacking = item.GetMaxStackAmount() >= 2;
    for (int n = 0; n < GetEntryCount(); ++n) {
        if (nIndex != -1 && n != nIndex)
            continue;
        CStoreItemEntry& entry = m_aEntries[(size_t)n];
        if (entry.m_resRef != resRef || (entry.m_flags & CITEM_IDENTIFIED) != (dwFlags & CITEM_IDENTIFIED))
            continue;
        // An item that does not stack is removed whole, whatever nCount says; a stack goes only
        // when its last unit is taken.
        BOOL bDelete = !bStacking;
        if (bStacking) {
            // The minimum keeps the WORD count from wrapping when more units are asked for than
            // the stack holds.
            entry.m_useCount1 = (WORD)(entry.m_useCount1 - std::min<DWORD>(entry.m_useCount1, (DWORD)nCount));
            bDelete = entry.m_useCount1 == 0;
        }
        if (bDelete) {
            m_aEntries.erase(m_aEntries.begin() + n);
            if (pbEntryRemoved != nullptr)
                *pbEntryRemoved = TRUE;
        }
        return TRUE;
    }
    return FALSE;
}

BOOL CStore::IsBuyType(WORD nType) const
{
    return std::find(m_aBuyTypes.begin(), m_aBuyTypes.end(), (DWORD)nType) != m_aBuyTypes.end();
}

BOOL CStore::IsItemAccepted(CItem* pItem)
{
    const WORD nType = pItem->GetItemType();
    // A bag never goes into a bag, even when its list of buy types names that type.
    if (GetType() == CSTORE_TYPE_BAG && nType == CITEM_TYPE_BAG)
        return FALSE;
    return IsBuyType(nType) && (pItem->GetItemFlags() & CITEM_FLAG_NOT_IN_STORES) == 0;
}

BOOL CStore::CanIdentify(CItem* pItem)
{
    // Needs three things: a type the store deals in, an item not yet identified, and a lore value
    // within the store's own.
    return IsBuyType(pItem->GetItemType()) && (pItem->m_flags & CITEM_IDENTIFIED) == 0 &&
           pItem->GetLoreValue() <= GetHeaderValue(HEADER_LORE);
}

// The price basis for both directions of trade. A stack counts every unit; an item with charges is
// worth its remaining share: price 1000 with 4 of 10 charges gives 400. An item without charges
// keeps its full price.
uint64_t CStore::GetChargeValue(CItem* pItem)
{
    const uint64_t nPrice = pItem->GetPrice();
    if (pItem->GetMaxStackAmount() >= 2)
        return nPrice * pItem->m_useCount1;
    uint64_t nMax = 0;
    uint64_t nLeft = 0;
    for (int n = 0; n < 3; ++n) {
        const WORD nCharges = pItem->GetMaxUsageCount(n);
        // Slots that the item does not have are left out of both sums, so a stray count in them
        // cannot raise the value.
        if (nCharges > 0) {
            nMax += nCharges;
            nLeft += pItem->GetUsageCount(n);
        }
    }
    // Multiplied before it is divided, as the share of charges alone would be cut to 0 or 1.
    return nMax > 0 ? nLeft * nPrice / nMax : nPrice;
}

LONG CStore::GetSellPrice(CItem* pItem, int nModifier)
{
    // Tested before the price, so an unidentified item brings 1 even if its price is 0.
    if ((pItem->m_flags & CITEM_IDENTIFIED) == 0)
        return 1;
    if (pItem->GetPrice() == 0)
        return 0;
    const WORD nType = pItem->GetItemType();
    const int64_t nBuyPercentage = (int32_t)GetHeaderValue(HEADER_BUY_PERCENTAGE);
    int64_t nPercent = nBuyPercentage;
    // These four types keep the full buying percentage however many the store holds.
    if (nType != 1 && nType != 10 && nType != 34 && nType != 70) {
        BOOL bInfinite = FALSE;
        uint64_t nHeld = 0;
        const BOOL bStacking = pItem->GetMaxStackAmount() >= 2;
        for (const CStoreItemEntry& entry : m_aEntries) {
            if (entry.m_resRef != pItem->GetResRef())
                continue;
            bInfinite = bInfinite || (entry.m_dwInfinite & CSTORE_INFINITE) != 0;
            // Stacks are counted in units, m_useCount1 for each of m_nStock stacks, other goods by
            // stock alone.
            nHeld += bStacking ? (uint64_t)entry.m_useCount1 * entry.m_nStock : entry.m_nStock;
        }
        const int64_t nDepreciation = (int32_t)GetHeaderValue(HEADER_DEPRECIATION);
        // Each unit held lowers the percentage: buying at 50 with a depreciation of 10 and 2 held
        // pays 30. The result stops at CSTORE_MIN_SELL_PERCENT, and endless stock goes straight
        // there.
        nPercent = bInfinite ? CSTORE_MIN_SELL_PERCENT
                             : std::max<int64_t>(nBuyPercentage - nDepreciation * (int64_t)std::min<uint64_t>(nHeld, INT32_MAX),
                                                 CSTORE_MIN_SELL_PERCENT);
    }
    // Percent and value come from files: past the price limit the product saturates.
    const int64_t nFullPercent = nPercent + (nModifier & 0xFF);
    const uint64_t nValue = GetChargeValue(pItem);
    // An item with all charges spent has value 0 and still brings 1.
    if (nFullPercent <= 0 || nValue == 0)
        return 1;
    // The limit is found by division, because the product itself could overflow before it could be
    // compared.
    if (nValue > (uint64_t)INT64_MAX / (uint64_t)nFullPercent)
        return INT32_MAX;
    // Value 400 at 30 percent pays 120; value 1 at 30 percent would round down to 0 and is raised
    // to 1.
    return ClampPrice(std::max<uint64_t>(nValue * (uint64_t)nFullPercent / 100, 1));
}

LONG CStore::GetBuyPrice(CItem* pItem, BYTE nCharisma, WORD nReputation, int nDiscount)
{
    // The header field is unsigned, so it is capped before it becomes a LONG that could read as
    // negative.
    LONG nMarkup = (LONG)std::min<DWORD>(GetHeaderValue(HEADER_SELL_MARKUP), INT32_MAX);
    // Charisma and reputation count only through the game's rule tables; without a game the
    // store's own markup stands.
    if (COrvGame* pGame = Game())
        pGame->m_cRuleTables.AdjustStoreMarkup(nCharisma, nReputation, nMarkup);
    const int64_t nDiscountByte = nDiscount & 0xFF;
    // A discount as large as the markup ends at 0 and not below. Markup 150 less 20 is 130
    // percent, so a value of 400 costs 520.
    const int64_t nPercent = nDiscountByte >= nMarkup ? 0 : nMarkup - nDiscountByte;
    const uint64_t nValue = GetChargeValue(pItem);
    // The percentage is tested first because it is the divisor and may be 0 here.
    if (nPercent > 0 && nValue > (uint64_t)INT64_MAX / (uint64_t)nPercent)
        return INT32_MAX;
    return ClampPrice(std::max<uint64_t>(nValue * (uint64_t)nPercent / 100, 1));
}

BOOL CStore::GetDrink(int n, DWORD& nNameRef, DWORD& nPrice, DWORD& nRumourChance) const
{
    // On a bad index the three outputs keep what the caller had in them.
    if (n < 0 || n >= (int)m_aDrinks.size())
        return FALSE;
    nNameRef = m_aDrinks[(size_t)n].m_nNameRef;
    nPrice = m_aDrinks[(size_t)n].m_nPrice;
    nRumourChance = m_aDrinks[(size_t)n].m_nRumourChance;
    return TRUE;
}

BOOL CStore::GetSpell(int n, CResRef& resRef, DWORD& nPrice) const
{
    if (n < 0 || n >= (int)m_aSpells.size())
        return FALSE;
    resRef = m_aSpells[(size_t)n].m_resRef;
    nPrice = m_aSpells[(size_t)n].m_nPrice;
    return TRUE;
}

// Milder than the clearing in MarshalToBytes: an infinite entry stays even when its stock field is
// 0. Entry numbers shift here too.
void CStore::PurgeEmptyEntries()
{
    m_aEntries.erase(std::remove_if(m_aEntries.begin(), m_aEntries.end(),
                                    [](const CStoreItemEntry& entry) {
                                        return entry.m_nStock == 0 && (entry.m_dwInfinite & CSTORE_INFINITE) == 0;
                                    }),
                     m_aEntries.end());
}

// Lets the rule tables replace the item's name with a drawn one, then gives the drawn item the
// wear, flags and charges of entry n. FALSE means that nothing usable was drawn.
BOOL CStore::ResolveRandomTreasure(int n, CItem* pItem)
{
    COrvGame* pGame = Game();
    if (pItem == nullptr || pGame == nullptr)
        return FALSE;
    CString sName;
    pItem->GetResRef().GetResRefStr(sName);
    pGame->m_cRuleTables.ResolveRandomTreasure(sName);
    // "no_drop" is no item here as in the item's own rules.
    if (sName.IsEmpty() || sName.CompareNoCase(CITEM_NO_DROP) == 0)
        return FALSE;
    pItem->SetResRef(CResRef(sName), TRUE);
    if (pItem->GetResRef().IsEmpty())
        return FALSE;
    // Comes after the new name, because the identification bits depend on the lore of the item
    // that was drawn.
    ApplyEntryToItem(n, pItem);
    return TRUE;
}

// Replaces a store's copy in the temporary directory with the eight bytes of STALE_HEADER, after
// which Load no longer finds the live signature in it.
void CStore::MarkTempCopy(const CResRef& resRef)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || resRef.IsEmpty())
        return;
    CResHelper<CResStore, TARSEN_RESTYPE_STO> holder;
    holder.SetResRef(resRef, FALSE, FALSE);
    CResStore* pRes = holder.GetRes();
    const BYTE* pData = pRes != nullptr ? static_cast<const BYTE*>(pRes->Demand()) : nullptr;
    if (pData == nullptr)
        return;
    // The size is tested before eight bytes are compared. A file outside the temporary directory,
    // or one already marked, is left alone.
    const BOOL bMark = pRes->GetValidSize() >= 8 && memcmp(pData, STORE_HEADER, 8) == 0 && IsInTemporaryDirectory(pRes);
    // bMark is settled before the release because pData may not be read after it.
    pRes->Release();
    if (bMark)
        pRes->WriteToDirectory(pGame->m_sTemporaryDirectory, (const BYTE*)STALE_HEADER, 8);
}
