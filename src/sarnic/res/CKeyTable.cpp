// Slots hold names as two 32-bit halves compared after the type, so a lookup allocates
// nothing. Growth adds CKEYTABLE_GROWTH slots and re-hashes every entry. The hash and the
// slot every name lands in are the table's contract; only the way the remainders are
// taken is ours (a multiply by the size's reciprocal instead of a division).
#include "sarnic/res/CKeyTable.h"

#include <new>

#include "sarnic/res/CDimm.h"
#include "sarnic/res/CRes.h"
#include "sarnic/app/CSarnic.h"
#include "platform/Files.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr int CKEYTABLE_MAX_NAME_SCAN = 32;

bool SameEntry(const CKeyTableEntry& entry, const CResRef& resRef, WORD nType)
{
    return entry.nResType == nType && entry.resRef == resRef;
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

void CKeyTable::SetTable(CKeyTableEntry* pTable, DWORD nSize)
{
    m_pTable = pTable;
    m_nTableSize = nSize;
    m_divisor = CSlotDivisor(nSize);
}

BOOL CKeyTable::AllocTable(DWORD nSlots)
{
    FreeTable();
    CKeyTableEntry* pTable = new (std::nothrow) CKeyTableEntry[nSlots];
    if (pTable == nullptr)
        return FALSE;
    SetTable(pTable, nSlots);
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
        delete[] m_pTable;
    }
    SetTable(nullptr, 0);
    m_bLoaded = FALSE;
}

int64_t CKeyTable::Probe(const CKeyTableEntry* pTable, const CSlotDivisor& divisor, const CResRef& resRef,
                         WORD nType)
{
    const DWORD nSize = divisor.nDivisor;
    if (nSize == 0)
        return -1;
    DWORD nStart = HashBy(resRef, nType, divisor);
    DWORD n = nStart;
    do {
        if (pTable[n].IsFree() || SameEntry(pTable[n], resRef, nType))
            return n;
        n = n + 1 == nSize ? 0 : n + 1;
    } while (n != nStart);
    return -1;
}

CKeyTableEntry* CKeyTable::Find(const CResRef& resRef, WORD nType) const
{
    if (resRef.IsEmpty() || m_nTableSize == 0)
        return nullptr;
    int64_t n = Probe(m_pTable, m_divisor, resRef, nType);
    if (n < 0 || m_pTable[n].IsFree())
        return nullptr;
    return &m_pTable[n];
}

DWORD CKeyTable::ProbeLength(const CResRef& resRef, WORD nType) const
{
    if (m_nTableSize == 0)
        return 0;
    DWORD nStart = Hash(resRef, nType), n = nStart, nProbes = 1;
    while (!m_pTable[n].IsFree() && !SameEntry(m_pTable[n], resRef, nType)) {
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
    if (pRes->m_nDemands > 0) {
        pRes->m_dwFlags |= CRES_REPOINT;
    } else {
        pRes->Dump(FALSE);
        if (pRes->m_pDimm != nullptr)
            pRes->m_pDimm->MoveResLocator(pRes, nLocator);
        else
            pRes->m_nLocator = nLocator;
    }
}

BOOL CKeyTable::Add(const CResRef& resRef, WORD nType, DWORD nLocator)
{
    if (resRef.IsEmpty())
        return FALSE;
    int64_t n = Probe(m_pTable, m_divisor, resRef, nType);
    if (n < 0) {
        if (!Grow())
            return FALSE;
        n = Probe(m_pTable, m_divisor, resRef, nType);
        if (n < 0)
            return FALSE;
    }
    CKeyTableEntry& entry = m_pTable[n];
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
    CKeyTableEntry* pNew = new (std::nothrow) CKeyTableEntry[nNewSize];
    if (pNew == nullptr)
        return FALSE;
    const CSlotDivisor newDivisor(nNewSize);
    for (DWORD i = 0; i < m_nTableSize; ++i) {
        const CKeyTableEntry& old = m_pTable[i];
        if (old.IsFree())
            continue;
        int64_t n = Probe(pNew, newDivisor, old.resRef, old.nResType);
        BOOL bFull = n < 0;
        if (bFull) {
            // A larger table always has room for the old entries; reaching this is our bug.
            delete[] pNew;
            SnAssert(__LINE__, "CKeyTable", "bFull == FALSE", nullptr);
        }
        pNew[n] = old;
        if (pNew[n].pRes != nullptr)
            pNew[n].pRes->m_pKeyEntry = &pNew[n];
    }
    delete[] m_pTable;
    SetTable(pNew, nNewSize);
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
    // Entries after the hole may have probed past it: move each that no longer reaches
    // its slot back into the hole, until the cluster ends.
    DWORD nHole = n;
    auto Next = [this](DWORD j) { return j + 1 == m_nTableSize ? 0 : j + 1; };
    for (DWORD j = Next(n); !m_pTable[j].IsFree(); j = Next(j)) {
        DWORD nHome = Hash(m_pTable[j].resRef, m_pTable[j].nResType);
        // The entry may stay when its home lies cyclically in (nHole, j].
        bool bStays = (nHole <= j) ? (nHome > nHole && nHome <= j) : (nHome > nHole || nHome <= j);
        if (!bStays) {
            m_pTable[nHole] = m_pTable[j];
            if (m_pTable[nHole].pRes != nullptr)
                m_pTable[nHole].pRes->m_pKeyEntry = &m_pTable[nHole];
            m_pTable[j] = CKeyTableEntry();
            nHole = j;
        }
    }
    return TRUE;
}

void CKeyTable::AddDirectory(DWORD nDirectory, const CString& sPath)
{
    if (g_pSarnic == nullptr)
        return;
    WIN32_FIND_DATAA data;
    HANDLE hFind = FindFirstFileA(sPath + "*.*", &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        CString sName = data.cFileName;
        int n = sName.GetLength() < CKEYTABLE_MAX_NAME_SCAN ? sName.GetLength() : CKEYTABLE_MAX_NAME_SCAN;
        while (n > 1 && sName.GetAt(n) != '.')
            --n;
        WORD nType = g_pSarnic->GetResTypeFromExtension(sName.Mid(n + 1));
        if (nType == 0)
            continue;
        CResRef resRef(sName.Left(n < CRESREF_LENGTH ? n : CRESREF_LENGTH));
        Add(resRef, nType, CKeyTableDirectoryLocator(nDirectory));
    } while (FindNextFileA(hFind, &data));
    FindClose(hFind);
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
