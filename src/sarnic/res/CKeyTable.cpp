// Slots hold names as eight bytes compared as one word after the type, so a look-up
// allocates nothing. Growth adds CKEYTABLE_GROWTH slots and re-inserts every entry. A name's
// home slot comes from a multiplicative mix of its eight bytes and its type, scaled onto the
// table size by a multiply: the design's hash reaches only about a hundred thousand distinct
// values for names shaped like game data (a prefix and a number), so at a million entries its
// clusters made every look-up walk tens of thousands of slots. Where an entry sits is seen by
// no caller; only what Find answers is.
// Beside the slots lies one tag byte per slot (0 when free, else seven more bits of the mix),
// followed by a copy of the first CKEYTABLE_TAG_GROUP tags, so that a probe compares a group
// of tags at once from any slot and touches only the slots whose tag matches.
#include "sarnic/res/CKeyTable.h"

#include <emmintrin.h>

#include <cstring>
#include <new>
#include <type_traits>

#include "sarnic/res/CDimm.h"
#include "sarnic/res/CRes.h"
#include "sarnic/app/CSarnic.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr int CKEYTABLE_MAX_NAME_SCAN = 32;
constexpr BYTE CKEYTABLE_FREE_TAG = 0;

uint64_t NameBits(const CResRef& resRef)
{
    uint64_t nBits;
    std::memcpy(&nBits, resRef.GetResRef(), sizeof(nBits));
    return nBits;
}

bool SameEntry(const CKeyTableEntry& entry, uint64_t nNameBits, WORD nType)
{
    return entry.nResType == nType && NameBits(entry.resRef) == nNameBits;
}

struct CKeyHome {
    DWORD nSlot;
    BYTE nTag; // never CKEYTABLE_FREE_TAG
};

CKeyHome HomeOf(uint64_t nNameBits, WORD nType, DWORD nSize)
{
    // Two rounds of multiply and fold, so that the last name bytes (the high bits) and the type
    // reach the high bits that the scaling keeps; the tag takes low bits, which the slot barely uses.
    uint64_t h = (nNameBits ^ ((uint64_t)nType << 47)) * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return {(DWORD)(((unsigned __int128)h * nSize) >> 64), (BYTE)(0x80 | (h & 0x7F))};
}

DWORD Wrap(DWORD n, DWORD nSize)
{
    while (n >= nSize)
        n -= nSize;
    return n;
}

static_assert(std::is_trivially_destructible<CKeyTableEntry>::value, "a table's slots are dropped with its block");

// Both arrays of a table of nSlots, or neither: false when memory runs out. They lie on
// large pages where the system has them: at a million entries a look-up's cost is mostly
// its misses in address translation.
bool AllocTables(DWORD nSlots, CKeyTableEntry** ppTable, BYTE** ppTags)
{
    const DWORD dwAlloc = MEM_COMMIT | MEM_RESERVE | MEM_LARGE_PAGES;
    // An empty table still gets a block, as a block of no bytes is refused.
    const size_t nEntryBytes = (nSlots > 0 ? (size_t)nSlots : 1) * sizeof(CKeyTableEntry);
    *ppTable = (CKeyTableEntry*)VirtualAlloc(nullptr, nEntryBytes, dwAlloc, PAGE_READWRITE);
    // Zeroed: every tag free.
    *ppTags = (BYTE*)VirtualAlloc(nullptr, (size_t)nSlots + CKEYTABLE_TAG_GROUP, dwAlloc, PAGE_READWRITE);
    if (*ppTable != nullptr && *ppTags != nullptr) {
        for (DWORD i = 0; i < nSlots; ++i)
            new (&(*ppTable)[i]) CKeyTableEntry();
        return true;
    }
    VirtualFree(*ppTable, 0, MEM_RELEASE);
    VirtualFree(*ppTags, 0, MEM_RELEASE);
    return false;
}

void FreeTables(CKeyTableEntry* pTable, BYTE* pTags)
{
    VirtualFree(pTable, 0, MEM_RELEASE);
    VirtualFree(pTags, 0, MEM_RELEASE);
}

void SetTag(BYTE* pTags, DWORD nSize, DWORD nSlot, BYTE nTag)
{
    // The copies past the end repeat the table from its start, as often as a small table needs.
    for (uint64_t n = nSlot; n < (uint64_t)nSize + CKEYTABLE_TAG_GROUP; n += nSize)
        pTags[n] = nTag;
}

} // namespace

CKeyTable::~CKeyTable()
{
    FreeTable();
}

DWORD CKeyTable::Hash(const CResRef& resRef, WORD nType, DWORD nTableSize)
{
    return HashBy(resRef, nType, CSlotDivisor(nTableSize));
}

DWORD CKeyTable::Home(const CResRef& resRef, WORD nType, DWORD nTableSize)
{
    return nTableSize == 0 ? 0 : HomeOf(NameBits(resRef), nType, nTableSize).nSlot;
}

DWORD CKeyTable::HashBy(const CResRef& resRef, WORD nType, const CSlotDivisor& divisor)
{
    if (divisor.nDivisor == 0)
        return 0;
    const BYTE* pName = resRef.GetResRef();
    DWORD h = (DWORD)nType * 27u;
    DWORD p = 1;
    for (int i = 0; i < CRESREF_LENGTH && pName[i] != 0; ++i) {
        DWORD c = ((DWORD)pName[i] % 47u) << (3 * i);
        h += c;
        p *= divisor.Mod(c);
    }
    return divisor.Mod(p + h);
}

void CKeyTable::SetTable(CKeyTableEntry* pTable, BYTE* pTags, DWORD nSize)
{
    m_pTable = pTable;
    m_pTags = pTags;
    m_nTableSize = nSize;
    m_divisor = CSlotDivisor(nSize);
}

BOOL CKeyTable::AllocTable(DWORD nSlots)
{
    FreeTable();
    CKeyTableEntry* pTable;
    BYTE* pTags;
    if (!AllocTables(nSlots, &pTable, &pTags))
        return FALSE;
    SetTable(pTable, pTags, nSlots);
    return TRUE;
}

void CKeyTable::FreeTable()
{
    if (m_pTable != nullptr) {
        for (DWORD i = 0; i < m_nTableSize; ++i) {
            CRes* pRes = m_pTable[i].pRes;
            if (pRes != nullptr) {
                pRes->Dump(TRUE);
                pRes->m_pKeyEntry = nullptr;
                delete pRes;
            }
        }
    }
    FreeTables(m_pTable, m_pTags);
    SetTable(nullptr, nullptr, 0);
    m_bLoaded = FALSE;
}

int64_t CKeyTable::Probe(const CKeyTableEntry* pTable, const BYTE* pTags, DWORD nSize, const CResRef& resRef,
                         WORD nType, BYTE* pTag)
{
    if (nSize == 0)
        return -1;
    const uint64_t nNameBits = NameBits(resRef);
    const CKeyHome home = HomeOf(nNameBits, nType, nSize);
    *pTag = home.nTag;
    const __m128i vTag = _mm_set1_epi8((char)home.nTag);
    const __m128i vFree = _mm_set1_epi8((char)CKEYTABLE_FREE_TAG);
    DWORD nGroup = home.nSlot;
    // Slots in probe order: a free slot ends the walk, a matching tag may be the entry.
    for (DWORD nScanned = 0; nScanned < nSize; nScanned += CKEYTABLE_TAG_GROUP) {
        const __m128i vTags = _mm_loadu_si128((const __m128i*)(pTags + nGroup));
        unsigned nFree = (unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(vTags, vFree));
        unsigned nCandidates = nFree | (unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(vTags, vTag));
        if (nSize - nScanned < CKEYTABLE_TAG_GROUP)
            nCandidates &= (1u << (nSize - nScanned)) - 1;
        for (; nCandidates != 0; nCandidates &= nCandidates - 1) {
            const unsigned nLane = (unsigned)__builtin_ctz(nCandidates);
            const DWORD n = Wrap(nGroup + nLane, nSize);
            if ((nFree >> nLane) & 1 || SameEntry(pTable[n], nNameBits, nType))
                return n;
        }
        nGroup = Wrap(nGroup + CKEYTABLE_TAG_GROUP, nSize);
    }
    return -1;
}

CKeyTableEntry* CKeyTable::Find(const CResRef& resRef, WORD nType) const
{
    if (resRef.IsEmpty())
        return nullptr;
    BYTE nTag;
    int64_t n = Probe(m_pTable, m_pTags, m_nTableSize, resRef, nType, &nTag);
    if (n < 0 || m_pTable[n].IsFree())
        return nullptr;
    return &m_pTable[n];
}

DWORD CKeyTable::ProbeLength(const CResRef& resRef, WORD nType) const
{
    if (m_nTableSize == 0)
        return 0;
    const uint64_t nNameBits = NameBits(resRef);
    DWORD nStart = Home(resRef, nType, m_nTableSize), n = nStart, nProbes = 1;
    while (!m_pTable[n].IsFree() && !SameEntry(m_pTable[n], nNameBits, nType)) {
        n = n + 1 == m_nTableSize ? 0 : n + 1;
        if (n == nStart)
            break;
        ++nProbes;
    }
    return nProbes;
}

void CKeyTable::Repoint(CKeyTableEntry* pEntry, DWORD nLocator)
{
    CRes* pRes = pEntry->pRes;
    if (pRes->m_pDimm != nullptr) {
        pRes->m_pDimm->Repoint(pRes, nLocator);
    } else if (pRes->m_nDemands > 0) {
        pRes->m_dwFlags |= CRES_REPOINT;
    } else {
        pRes->Dump(FALSE);
        pRes->m_nLocator = nLocator;
    }
}

BOOL CKeyTable::Add(const CResRef& resRef, WORD nType, DWORD nLocator)
{
    if (resRef.IsEmpty())
        return FALSE;
    BYTE nTag;
    int64_t n = Probe(m_pTable, m_pTags, m_nTableSize, resRef, nType, &nTag);
    if (n < 0) {
        if (!Grow())
            return FALSE;
        n = Probe(m_pTable, m_pTags, m_nTableSize, resRef, nType, &nTag);
        if (n < 0)
            return FALSE;
    }
    CKeyTableEntry& entry = m_pTable[n];
    SetTag(m_pTags, m_nTableSize, (DWORD)n, nTag);
    if (!entry.IsFree() && entry.nLocator != nLocator && m_bLoaded && entry.pRes != nullptr)
        Repoint(&entry, nLocator);
    entry.resRef = resRef;
    entry.nResType = nType;
    entry.nLocator = nLocator;
    entry.bListed = 1;
    return TRUE;
}

BOOL CKeyTable::Grow()
{
    DWORD nNewSize = m_nTableSize + CKEYTABLE_GROWTH;
    CKeyTableEntry* pNew;
    BYTE* pNewTags;
    if (!AllocTables(nNewSize, &pNew, &pNewTags))
        return FALSE;
    for (DWORD i = 0; i < m_nTableSize; ++i) {
        const CKeyTableEntry& old = m_pTable[i];
        if (old.IsFree())
            continue;
        BYTE nTag;
        int64_t n = Probe(pNew, pNewTags, nNewSize, old.resRef, old.nResType, &nTag);
        BOOL bFull = n < 0;
        if (bFull) {
            // A larger table always has room for the old entries; reaching this is our bug.
            FreeTables(pNew, pNewTags);
            SnAssert(__LINE__, "CKeyTable", "bFull == FALSE", nullptr);
        }
        pNew[n] = old;
        SetTag(pNewTags, nNewSize, (DWORD)n, nTag);
        if (pNew[n].pRes != nullptr)
            pNew[n].pRes->m_pKeyEntry = &pNew[n];
    }
    FreeTables(m_pTable, m_pTags);
    SetTable(pNew, pNewTags, nNewSize);
    return TRUE;
}

BOOL CKeyTable::Remove(const CResRef& resRef, WORD nType)
{
    CKeyTableEntry* pEntry = Find(resRef, nType);
    if (pEntry == nullptr)
        return FALSE;
    DWORD n = (DWORD)(pEntry - m_pTable);
    if (pEntry->pRes != nullptr) {
        pEntry->pRes->Dump(TRUE);
        pEntry->pRes->m_pKeyEntry = nullptr;
        delete pEntry->pRes;
    }
    *pEntry = CKeyTableEntry();
    SetTag(m_pTags, m_nTableSize, n, CKEYTABLE_FREE_TAG);
    // Entries after the hole may have probed past it: move each that no longer reaches
    // its slot back into the hole, until the cluster ends.
    DWORD nHole = n;
    auto Next = [this](DWORD j) { return j + 1 == m_nTableSize ? 0 : j + 1; };
    for (DWORD j = Next(n); !m_pTable[j].IsFree(); j = Next(j)) {
        DWORD nHome = Home(m_pTable[j].resRef, m_pTable[j].nResType, m_nTableSize);
        // The entry may stay when its home lies cyclically in (nHole, j].
        bool bStays = (nHole <= j) ? (nHome > nHole && nHome <= j) : (nHome > nHole || nHome <= j);
        if (!bStays) {
            m_pTable[nHole] = m_pTable[j];
            SetTag(m_pTags, m_nTableSize, nHole, m_pTags[j]);
            if (m_pTable[nHole].pRes != nullptr)
                m_pTable[nHole].pRes->m_pKeyEntry = &m_pTable[nHole];
            m_pTable[j] = CKeyTableEntry();
            SetTag(m_pTags, m_nTableSize, j, CKEYTABLE_FREE_TAG);
            nHole = j;
        }
    }
    return TRUE;
}

namespace {

// Directory locators count down from the top of the locator space, above every archive's.
bool LiesInLaterDirectory(const CKeyTableEntry* pEntry, DWORD nDirectory)
{
    if (pEntry == nullptr || pEntry->nLocator == CKEYTABLE_NO_LOCATION)
        return false;
    const DWORD nTop = pEntry->nLocator >> 20;
    return nTop > DIMM_ARCHIVE_MAX_INDEX && 0xFFF - nTop > nDirectory;
}

} // namespace

void CKeyTable::AddDirectory(DWORD nDirectory, const CString& sPath, WORD nOnlyType, BOOL bKeepLater)
{
    if (g_pSarnic == nullptr)
        return;
    // Only the names and their kinds are wanted: a reload after every save lists the working
    // folder, and a look-up per file would cost more than the rest of the reload.
    std::vector<CFolderEntry> aEntries;
    if (!ListFolder(sPath + "*.*", aEntries))
        return;
    for (const CFolderEntry& entry : aEntries) {
        if (entry.bFolder)
            continue;
        CString sName = entry.sName.c_str();
        int n = sName.GetLength() < CKEYTABLE_MAX_NAME_SCAN ? sName.GetLength() : CKEYTABLE_MAX_NAME_SCAN;
        while (n > 1 && sName.GetAt(n) != '.')
            --n;
        WORD nType = g_pSarnic->GetResTypeFromExtension(sName.Mid(n + 1));
        if (nType == 0 || (nOnlyType != 0 && nType != nOnlyType))
            continue;
        CResRef resRef(sName.Left(n < CRESREF_LENGTH ? n : CRESREF_LENGTH));
        if (bKeepLater && LiesInLaterDirectory(Find(resRef, nType), nDirectory))
            continue;
        Add(resRef, nType, CKeyTableDirectoryLocator(nDirectory));
    }
}

void CKeyTable::ClearListedMarks()
{
    for (DWORD i = 0; i < m_nTableSize; ++i)
        m_pTable[i].bListed = 0;
}

void CKeyTable::ClearUnlisted()
{
    for (DWORD i = 0; i < m_nTableSize; ++i) {
        CKeyTableEntry& entry = m_pTable[i];
        if (entry.IsFree() || entry.bListed || entry.pRes == nullptr)
            continue;
        Repoint(&entry, CKEYTABLE_NO_LOCATION);
        entry.nLocator = CKEYTABLE_NO_LOCATION;
    }
}
