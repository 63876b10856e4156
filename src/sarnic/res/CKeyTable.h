// CKeyTable.h — the hash table that finds every resource by name and type.
// Open addressing with linear probing from a name's home slot; a slot is free exactly when
// its name is empty. The table takes no lock: CDimm serialises the changes.
#pragma once
#include "sarnic/res/CResRef.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CRes;

constexpr DWORD CKEYTABLE_NO_LOCATION = 0xFFFFFFFF;
constexpr WORD CKEYTABLE_NO_TYPE = 0xFFFF;
constexpr int CKEYTABLE_BASE_SLOTS = 1024;
constexpr int CKEYTABLE_GROWTH = 128;
constexpr DWORD CKEYTABLE_TAG_GROUP = 16; // slot tags a probe compares at once

// The locator of a loose file in directory d of the directory list.
constexpr DWORD CKeyTableDirectoryLocator(DWORD nDirectory)
{
    return (~nDirectory) << 20;
}

// One slot.
struct CKeyTableEntry {
    CResRef resRef;
    CRes* pRes = nullptr; // created on first use, owned by the slot
    DWORD nLocator = CKEYTABLE_NO_LOCATION;
    WORD nRefCount = 0;
    WORD nResType = CKEYTABLE_NO_TYPE;
    BYTE bListed = 0; // set by every add, cleared when a reload starts

    BOOL IsFree() const { return resRef.IsEmpty(); }
};

class CKeyTable {
public:
    CKeyTable() = default;
    ~CKeyTable();
    CKeyTable(const CKeyTable&) = delete;
    CKeyTable& operator=(const CKeyTable&) = delete;

    // The design's hash of a name and type into a table of nTableSize slots. Entries are no
    // longer placed by it (see Home): its answers stay as they were for whoever names a slot by it.
    static DWORD Hash(const CResRef& resRef, WORD nType, DWORD nTableSize);
    DWORD Hash(const CResRef& resRef, WORD nType) const { return HashBy(resRef, nType, m_divisor); }
    // The slot where the probe for a name and type starts in a table of nTableSize slots:
    // a mix of all eight name bytes and the type, scaled onto the size without a division.
    static DWORD Home(const CResRef& resRef, WORD nType, DWORD nTableSize);

    // Sets up nSlots empty slots; FALSE when memory runs out.
    BOOL AllocTable(DWORD nSlots);
    // Dumps and deletes every resource object and empties the table.
    void FreeTable();
    // FALSE for an empty name, or when the table is full and cannot grow. An existing slot
    // keeps its object: a later add only moves the resource to the new location.
    BOOL Add(const CResRef& resRef, WORD nType, DWORD nLocator);
    // Null when absent; a miss is silent.
    CKeyTableEntry* Find(const CResRef& resRef, WORD nType) const;
    // Frees the slot and re-inserts the rest of its cluster, so every other entry stays
    // reachable. FALSE when absent.
    BOOL Remove(const CResRef& resRef, WORD nType);
    BOOL Grow();
    // Adds the loose files of a folder as directory nDirectory; files without a known
    // extension are skipped, and with nOnlyType other than 0 every file of another type.
    // With bKeepLater a name whose slot lies in a later directory keeps it, as a reload that
    // lists every folder in order would leave it.
    void AddDirectory(DWORD nDirectory, const CString& sPath, WORD nOnlyType = 0, BOOL bKeepLater = FALSE);
    // Every slot that a reload did not list again and that has an object loses its location.
    void ClearUnlisted();
    void ClearListedMarks();

    DWORD GetTableSize() const { return m_nTableSize; }
    CKeyTableEntry* GetSlot(DWORD nIndex) const { return nIndex < m_nTableSize ? &m_pTable[nIndex] : nullptr; }
    // Probes needed to find the entry (1 when it sits in its own slot), for measurements.
    DWORD ProbeLength(const CResRef& resRef, WORD nType) const;

    BOOL m_bLoaded = FALSE;

private:
    // Remainders by one table size without a division (exact for every 32-bit dividend),
    // as the hash takes several per name.
    struct CSlotDivisor {
        uint64_t nMagic = 0;
        DWORD nDivisor = 0;
        CSlotDivisor() = default;
        explicit CSlotDivisor(DWORD n) : nMagic(n != 0 ? ~(uint64_t)0 / n + 1 : 0), nDivisor(n) {}
        DWORD Mod(DWORD nValue) const { return (DWORD)(((unsigned __int128)(nMagic * nValue) * nDivisor) >> 64); }
    };
    static DWORD HashBy(const CResRef& resRef, WORD nType, const CSlotDivisor& divisor);
    void SetTable(CKeyTableEntry* pTable, BYTE* pTags, DWORD nSize);

    // Moves the slot's location, dumping the object's data now or at its last release.
    static void Repoint(CKeyTableEntry* pEntry, DWORD nLocator);
    // Index of the entry or of the free slot where it belongs, with the tag its slot carries;
    // -1 when the table is full.
    static int64_t Probe(const CKeyTableEntry* pTable, const BYTE* pTags, DWORD nSize, const CResRef& resRef,
                         WORD nType, BYTE* pTag);

    CKeyTableEntry* m_pTable = nullptr;
    BYTE* m_pTags = nullptr; // m_nTableSize + CKEYTABLE_TAG_GROUP bytes
    DWORD m_nTableSize = 0;
    CSlotDivisor m_divisor;
};
