// CStore.h — a store file loaded into memory: the stock of a shop, temple, inn or tavern, or
// the contents of a bag (store type 4): its item entries, the item types it buys, its drinks
// and spells, its prices and its stock rules, and the file it writes back. Built for one use
// and destroyed after it; one thread at a time, no lock of its own.
#pragma once
#include <vector>

#include "Tarsen/res/CResStore.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/res/TarsenResTypes.h"
#include "sarnic/res/CResHelper.h"
#include "sarnic/res/CResRef.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CByteReader;
class CByteWriter;

constexpr DWORD CSTORE_HEADER_BYTES = 240;
constexpr DWORD CSTORE_TYPE_BAG = 4;
constexpr DWORD CSTORE_INFINITE = 0x1;
constexpr WORD CSTORE_INFINITE_STOCK = 0xFFFF; // what GetStockCount answers for an infinite entry
constexpr int CSTORE_MIN_SELL_PERCENT = 20;

// An item's saved record (count 0 the stack size of a stacking item, else the charges of
// ability 0), followed by its stock and supply.
struct CStoreItemEntry : CItemRecord {
    static constexpr DWORD BYTES = 28;
    DWORD m_nStock = 0;     // 20 identical units of the entry
    DWORD m_dwInfinite = 0; // 24 bit 0 infinite supply

    void Read(CByteReader& reader);
    void Write(CByteWriter& writer) const;
};

struct CStoreDrink {
    static constexpr DWORD BYTES = 20;
    BYTE m_aReserved[8] = {}; // carried unchanged
    DWORD m_nNameRef = 0;
    DWORD m_nPrice = 0;
    DWORD m_nRumourChance = 0; // percent
};

struct CStoreSpell {
    static constexpr DWORD BYTES = 12;
    CResRef m_resRef;
    DWORD m_nPrice = 0;
};

class CStore {
public:
    // Header fields by their offset in the file.
    static constexpr DWORD HEADER_TYPE = 0x08;
    static constexpr DWORD HEADER_FLAGS = 0x10; // bit 0 sells, 1 buys, 2 identifies, 5 temple, 6 drinks
    static constexpr DWORD HEADER_SELL_MARKUP = 0x14;
    static constexpr DWORD HEADER_BUY_PERCENTAGE = 0x18;
    static constexpr DWORD HEADER_DEPRECIATION = 0x1C;
    static constexpr DWORD HEADER_LORE = 0x3C;
    static constexpr DWORD HEADER_IDENTIFY_PRICE = 0x40;
    static constexpr DWORD HEADER_RUMOURS = 0x44;     // 8 bytes: the tavern's rumour dialogue
    static constexpr DWORD HEADER_ROOM_FLAGS = 0x5C;  // bit 0 room 1 .. bit 3 room 4
    static constexpr DWORD HEADER_ROOM_PRICES = 0x60; // four 32-bit prices
    static constexpr DWORD HEADER_CAPACITY = 0x9C;

    CStore();
    // An empty store, then Load.
    explicit CStore(const CResRef& resRef);
    ~CStore();
    CStore(const CStore&) = delete;
    CStore& operator=(const CStore&) = delete;

    // Reads the store file. Only a file that is exactly "STORV9.0", its header and its four
    // tables loads; any other (another signature, "STOO", sizes that do not add up, tables
    // outside the file) leaves the store without entries, the size faults with a log line.
    // The file also arrives from the session's host, so nothing in it is trusted.
    void Load(const CResRef& resRef);
    // Writes the store file into the folder (entries of stock 0 dropped first); FALSE when
    // nothing was written (no resource, a name that is no plain file name, a failed write).
    BOOL Marshal(const CString& sDirectory);
    // The file as Marshal writes it.
    std::vector<BYTE> MarshalToBytes();

    BOOL GetItem(int n, CItem* pItem);
    BOOL ApplyEntryToItem(int n, CItem* pItem);
    CResRef GetItemResRef(int n) const;
    // 0xFFFF for an infinite entry, 0 when there is none.
    DWORD GetStockCount(int n) const;
    // The first entry of the name, INT_MAX when none.
    int FindItem(const CResRef& resRef) const;
    // INT_MAX when any entry is infinite.
    DWORD GetTotalStock() const;
    // The entry that took the item, -1 for no item or a full bag.
    int AddItem(CItem* pItem);
    // Takes count units from the first matching entry (nIndex -1: any). TRUE when one matched.
    BOOL RemoveItem(const CResRef& resRef, DWORD dwFlags, int nIndex, int nCount, BOOL* pbEntryRemoved);
    BOOL IsItemAccepted(CItem* pItem);
    BOOL CanIdentify(CItem* pItem);
    // What the store pays and what it asks, computed in 64 bits, 1 .. INT32_MAX.
    LONG GetSellPrice(CItem* pItem, int nModifier);
    LONG GetBuyPrice(CItem* pItem, BYTE nCharisma, WORD nReputation, int nDiscount);
    BOOL GetDrink(int n, DWORD& nNameRef, DWORD& nPrice, DWORD& nRumourChance) const;
    BOOL GetSpell(int n, CResRef& resRef, DWORD& nPrice) const;
    // Drops the entries of stock 0 that are not infinite.
    void PurgeEmptyEntries();
    // The item filled from entry n passed through random treasure; FALSE when it yields none.
    BOOL ResolveRandomTreasure(int n, CItem* pItem);
    // A client's copy in the game's temporary folder becomes "STOOV9.0" alone, so that the
    // next load finds no store there and asks the host. Anything else is left alone.
    static void MarkTempCopy(const CResRef& resRef);
    // TRUE when the resource is a loose file in the game's temporary folder.
    static BOOL IsInTemporaryDirectory(const CRes* pRes);

    DWORD GetHeaderValue(DWORD nOffset) const;
    void SetHeaderValue(DWORD nOffset, DWORD nValue);
    DWORD GetType() const { return GetHeaderValue(HEADER_TYPE); }
    WORD GetCapacity() const;
    // The rumour dialogue named by the header, empty when none.
    CResRef GetRumourDialog() const;
    // Whether room 1..4 may be rented; its price (0 outside 1..4).
    BOOL IsRoomAvailable(LONG nRoom) const;
    DWORD GetRoomPrice(LONG nRoom) const;
    int GetDrinkCount() const { return (int)m_aDrinks.size(); }
    int GetEntryCount() const { return (int)m_aEntries.size(); }
    const CStoreItemEntry* GetEntry(int n) const;
    const CResRef& GetResRef() const { return m_resRef; }
    // FALSE when the last Load found no resource of its name.
    BOOL IsLoaded() const { return m_bLoaded; }

    char m_aSignature[8] = {};
    BOOL m_bTempCopy = FALSE;

private:
    BOOL m_bLoaded = FALSE;
    void Clear();
    // Reads the header and the tables into this store; FALSE (nothing changed) when the
    // sizes do not add up, sReason naming the fault.
    BOOL ReadTables(const BYTE* pData, DWORD nSize, CString& sReason);
    int AddItemToStore(CItem* pItem);
    int AddItemToBag(CItem* pItem);
    BOOL RemoveItemFromStore(const CResRef& resRef, DWORD dwFlags, int nIndex, int nCount, BOOL* pbEntryRemoved);
    BOOL RemoveItemFromBag(const CResRef& resRef, DWORD dwFlags, int nIndex, int nCount, BOOL* pbEntryRemoved);
    // The item's price by its charges or stack (64 bits).
    static uint64_t GetChargeValue(CItem* pItem);
    BOOL IsBuyType(WORD nType) const;

    CResRef m_resRef;
    BYTE m_aHeader[CSTORE_HEADER_BYTES - 8] = {}; // bytes 8-239 of the file
    std::vector<CStoreItemEntry> m_aEntries;
    std::vector<DWORD> m_aBuyTypes;
    std::vector<CStoreDrink> m_aDrinks;
    std::vector<CStoreSpell> m_aSpells;
    CResHelper<CResStore, TARSEN_RESTYPE_STO> m_cResHelper;
};
