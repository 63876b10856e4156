// Demand, requests and the memory budget.
// Objects move between seven lists: three request lists (one per priority; requested, no
// data yet), three loaded lists (data present or being read) and the releasable list (data,
// no demand, no request), whose data eviction frees oldest first. Locks, always taken in
// this order: a resource's own (CRes::m_csRes: inflation, a kind's parse) -> load (one read
// at a time) -> list (lists, flags, bytes in use) -> read (the markers and the partial-read
// state) -> archive (archive references, the cache's busy flag). So nothing that holds the
// list lock takes a resource's lock: objects are deleted only after it is let go.
// A resource is complete when it is loaded and not the partly read one; its bytes decide
// nothing, so any data can be demanded.
#include "sarnic/res/CDimm.h"

#include <new>

#include "platform/CCriticalSectionGuard.h"
#include "platform/CFile.h"
#include "sarnic/res/CRes.h"
#include "sarnic/res/CResCache.h"
#include "sarnic/res/CResFile.h"
#include "sarnic/app/CSarnic.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"
#include "platform/System.h"
#include "platform/Sync.h"
#include "platform/Timing.h"

namespace {

constexpr int CDIMM_DEMAND_RETRIES = 5;
constexpr uint64_t CDIMM_HEADROOM = 1200000;
constexpr DWORD CDIMM_STEP_BYTES = 310048;
constexpr DWORD CDIMM_PASS_BYTES = 30000;
constexpr DWORD CDIMM_GUARD = 0x68736F56; // "Vosh"
// Loose files above this are not resources; reading them would only exhaust memory.
constexpr uint64_t CDIMM_MAX_RESOURCE = 0x40000000;

// A loose resource is read by its key entry's name, or, for the fixed-size records that a
// renderer makes outside the key table (the tiles of a set), by the name they carry.
bool IsLooseReadable(CRes* pRes)
{
    return pRes->m_pKeyEntry != nullptr || (pRes->GetFixedSize() != -1 && !pRes->GetResRef().IsEmpty());
}

bool IsLooseLocator(DWORD nLocator)
{
    return (nLocator & 0xFFF00000) >= 0xFC000000 && nLocator != CKEYTABLE_NO_LOCATION;
}

int LoadedList(const CRes* pRes)
{
    return DIMM_LIST_LOADED0 + (int)(pRes->m_dwFlags & CRES_PRIORITY_MASK);
}

int RequestList(const CRes* pRes)
{
    return DIMM_LIST_REQUEST0 + (int)(pRes->m_dwFlags & CRES_PRIORITY_MASK);
}

bool HasData(const CRes* pRes)
{
    return (pRes->m_dwFlags & (CRES_LOADED | CRES_READING)) != 0;
}

} // namespace

BOOL CDimm::IsArchiveLocator(DWORD nLocator) const
{
    return (nLocator & 0xFFF00000) < 0xFC000000 && (nLocator >> 20) < m_aResFiles.size();
}

void CDimm::InitMemory()
{
    m_nTotalPhysicalMemory = GetTotalPhysicalMemory();
}

void CDimm::SetMemoryLimitFromMachine(BOOL bNT)
{
    // Measured in 64 bits: "total minus 16 MiB" in 32 bits wraps on machines of 4 GiB
    // and more. The budget stays between the old fixed 12 MB and 2 GiB.
    uint64_t nReserve = bNT ? 0x1000000 : 0x800000;
    uint64_t nLimit = m_nTotalPhysicalMemory > nReserve ? m_nTotalPhysicalMemory - nReserve : 0;
    if (nLimit < DIMM_DEFAULT_MEMORY_LIMIT)
        nLimit = DIMM_DEFAULT_MEMORY_LIMIT;
    if (nLimit > DIMM_MAX_MEMORY_LIMIT)
        nLimit = DIMM_MAX_MEMORY_LIMIT;
    m_nMemoryLimit = nLimit;
}

int CDimm::GetMemoryLevel(BOOL bNT) const
{
    uint64_t nLow = bNT ? 0x1700000 : 0xF00000;
    uint64_t nHigh = bNT ? 0x1F00000 : 0x1700000;
    if (m_nTotalPhysicalMemory < nLow)
        return 2;
    if (m_nTotalPhysicalMemory >= nHigh)
        return 0;
    return 1;
}

CRes* CDimm::GetResObject(const CResRef& resRef, WORD nType, BOOL /*bReportMissing*/)
{
    CCriticalSectionGuard guard(m_csList);
    CKeyTableEntry* pEntry = m_cKeyTable.Find(resRef, nType);
    if (pEntry == nullptr)
        return nullptr;
    if (pEntry->pRes == nullptr) {
        CRes* pRes = g_pSarnic != nullptr ? g_pSarnic->CreateResObject(nType) : new (std::nothrow) CRes;
        if (pRes == nullptr)
            return nullptr;
        pRes->m_pDimm = this;
        pRes->m_pKeyEntry = pEntry;
        pRes->m_nLocator = pEntry->nLocator;
        pEntry->pRes = pRes;
    }
    ++pEntry->nRefCount;
    return pEntry->pRes;
}

void CDimm::ReleaseResObject(CRes* pRes)
{
    if (pRes == nullptr || pRes->m_pKeyEntry == nullptr)
        return;
    m_csList.Lock();
    CKeyTableEntry* pEntry = pRes->m_pKeyEntry;
    if (pEntry->nRefCount > 0)
        --pEntry->nRefCount;
    CRes* pUnlinked = nullptr;
    if (pEntry->nRefCount == 0) {
        Dump(pRes, TRUE, FALSE);
        pRes->m_pKeyEntry = nullptr;
        pEntry->pRes = nullptr;
        pUnlinked = pRes;
    }
    m_csList.Unlock();
    // A kind's destructor takes its own lock, which comes before the list lock.
    delete pUnlinked;
}

void CDimm::TakeArchiveReference(DWORD nLocator, LONG nCount)
{
    if (!IsArchiveLocator(nLocator) || nCount <= 0)
        return;
    m_csArchive.Lock();
    while (m_pResCache != nullptr && m_pResCache->IsBusy()) {
        m_csArchive.Unlock();
        Sleep(50);
        m_csArchive.Lock();
    }
    CResFile* pFile = m_aResFiles[nLocator >> 20];
    if (pFile->m_nRefCount == 0)
        pFile->Open();
    pFile->m_nRefCount += (DWORD)nCount;
    m_csArchive.Unlock();
}

void CDimm::DropArchiveReference(DWORD nLocator, LONG nCount)
{
    if (!IsArchiveLocator(nLocator) || nCount <= 0)
        return;
    m_csArchive.Lock();
    CResFile* pFile = m_aResFiles[nLocator >> 20];
    for (LONG i = 0; i < nCount && pFile->m_nRefCount > 0; ++i)
        if (--pFile->m_nRefCount == 0)
            pFile->Close();
    m_csArchive.Unlock();
}

void CDimm::RunLoadedHook(CRes* pRes)
{
    if ((pRes->m_dwFlags & CRES_LOADED) == 0 || (pRes->m_dwFlags & (CRES_HOOK_RUNNING | CRES_HOOK_DONE)) != 0)
        return;
    pRes->m_dwFlags |= CRES_HOOK_RUNNING;
    pRes->OnDataLoaded();
    pRes->m_dwFlags &= ~CRES_HOOK_RUNNING;
    pRes->m_dwFlags |= CRES_HOOK_DONE;
}

BOOL CDimm::IsComplete(const CRes* pRes)
{
    m_csRead.Lock();
    BOOL bComplete = (pRes->m_dwFlags & CRES_LOADED) != 0 && (pRes->m_dwFlags & CRES_READING) == 0 &&
                     m_pPartialRes != pRes && pRes->m_pData != nullptr;
    m_csRead.Unlock();
    return bComplete;
}

void* CDimm::Demand(CRes* pRes)
{
    if (pRes == nullptr)
        SnAssert(__LINE__, "CDimm", "pRes != NULL", nullptr);
    void* pData = DemandResData(pRes);
    for (int nRetry = 0; pData != nullptr && !IsComplete(pRes); ++nRetry) {
        Release(pRes);
        Dump(pRes, TRUE, FALSE);
        if (nRetry == CDIMM_DEMAND_RETRIES)
            return nullptr;
        pData = DemandResData(pRes);
    }
    // A demand that gives nothing is not counted, so callers that skip the release of a
    // null demand leave the counts right (a release without a demand does no harm).
    if (pData == nullptr)
        Release(pRes);
    return pData;
}

void* CDimm::DemandResData(CRes* pRes)
{
    m_csList.Lock();
    ++pRes->m_nDemands;
    m_csList.Unlock();
    TakeArchiveReference(pRes->m_nLocator, 1);

    {
        CCriticalSectionGuard guard(m_csList);
        bool bReady = (pRes->m_dwFlags & CRES_LOADED) && !(pRes->m_dwFlags & CRES_READING) && m_pPartialRes != pRes;
        if (bReady) {
            RunLoadedHook(pRes);
            return pRes->m_pData;
        }
    }

    // Only a demand that reads keeps the loader away; one served from memory does not, or
    // the loader would wait for the next read while screens demand loaded data every frame.
    m_bLoaderBusy = TRUE;
    m_csLoad.Lock();
    if (pRes->m_dwFlags & CRES_READING) {
        m_bLoaderStop = TRUE;
        m_csRead.Lock();
        if (m_pPartialRes == pRes) {
            m_pDemandMarker = pRes;
            ContinuePartialLoad(pRes, pRes->m_nResSize, m_pDemandMarker);
            m_pDemandMarker = nullptr;
        }
        m_csRead.Unlock();
        m_bLoaderStop = FALSE;
    } else if ((pRes->m_dwFlags & CRES_LOADED) == 0) {
        m_pDemandMarker = pRes;
        LoadRes(pRes, 0xFFFFFFFF, m_pDemandMarker);
        m_pDemandMarker = nullptr;
    }
    m_bLoaderBusy = FALSE;
    m_csLoad.Unlock();

    m_csList.Lock();
    RunLoadedHook(pRes);
    void* pData = pRes->m_pData;
    m_csList.Unlock();
    return pData;
}

DWORD CDimm::GetSourceSize(CRes* pRes)
{
    DWORD nLocator = pRes->m_nLocator;
    if (IsLooseLocator(nLocator))
        return GetLooseFileSize(pRes);
    if (!IsArchiveLocator(nLocator))
        return 0;
    m_csArchive.Lock();
    DWORD nSize = m_aResFiles[nLocator >> 20]->GetEntrySize(nLocator);
    m_csArchive.Unlock();
    return nSize;
}

DWORD CDimm::ReadSource(CRes* pRes, DWORD nOffset, DWORD nLength)
{
    if (pRes->m_pData == nullptr || nOffset >= pRes->m_nResSize)
        return 0;
    if (nLength > pRes->m_nResSize - nOffset)
        nLength = pRes->m_nResSize - nOffset;
    DWORD nLocator = pRes->m_nLocator;
    if (IsLooseLocator(nLocator))
        return ReadLooseFile(pRes, nLength, nOffset);
    if (!IsArchiveLocator(nLocator))
        return 0;
    return m_aResFiles[nLocator >> 20]->ReadEntry(nLocator, pRes->m_pData, nLength, nOffset);
}

DWORD CDimm::LoadRes(CRes* pRes, DWORD nMaxBytes, std::atomic<CRes*>& marker)
{
    DWORD nSize;
    {
        CCriticalSectionGuard guard(m_csList);
        if (pRes->m_dwFlags & CRES_LOADED) {
            if (pRes->m_nList >= DIMM_LIST_REQUEST0 && pRes->m_nList <= DIMM_LIST_REQUEST2)
                MoveToList(pRes, LoadedList(pRes));
            return 0;
        }
        DWORD nLocator = pRes->m_nLocator;
        if ((!IsLooseLocator(nLocator) && !IsArchiveLocator(nLocator)) || (pRes->m_dwFlags & CRES_READING))
            return 0;
        nSize = GetSourceSize(pRes);
        if (nSize == 0 || !AllocResData(pRes, nSize))
            return 0;
        MoveToList(pRes, LoadedList(pRes));
        pRes->m_dwFlags |= CRES_READING;
    }

    m_csRead.Lock();
    DWORD nDone = 0;
    if (marker == pRes) {
        DWORD nWant = nMaxBytes < nSize ? nMaxBytes : nSize;
        nDone = ReadSource(pRes, 0, nWant);
        if (nDone == nSize) {
            MarkLoaded(pRes);
            if (m_pPartialRes == pRes || m_pPartialRes == nullptr) {
                m_pPartialRes = nullptr;
                m_nPartialDone = nSize;
            }
        } else if (m_pPartialRes == nullptr && nDone == nWant) {
            m_pPartialRes = pRes;
            m_nPartialDone = nDone;
        } else if (nDone == nWant) {
            // Only one resource may be partly read: finish this one now.
            DWORD nRest = ReadSource(pRes, nDone, nSize - nDone);
            nDone += nRest;
            if (nDone == nSize)
                MarkLoaded(pRes);
        }
        // A short read of the source leaves the data incomplete: the demand sees no data.
    }
    m_csRead.Unlock();
    // Another thread may have dumped the object, and then deleted it, since the read: only
    // under the list lock, which holds off every dump, and while the marker still names it,
    // is it still there to give up.
    m_csList.Lock();
    if (marker == pRes && (pRes->m_dwFlags & CRES_LOADED) == 0 && m_pPartialRes != pRes)
        Dump(pRes, FALSE, FALSE);
    m_csList.Unlock();
    return nDone;
}

void CDimm::MarkLoaded(CRes* pRes)
{
    pRes->m_dwFlags &= ~CRES_READING;
    pRes->m_dwFlags |= CRES_LOADED;
}

DWORD CDimm::ContinuePartialLoad(CRes* pRes, DWORD nMaxBytes, std::atomic<CRes*>& marker)
{
    if (marker != pRes || m_pPartialRes != pRes)
        return 0;
    DWORD nRest = pRes->m_nResSize - m_nPartialDone;
    if (nRest == 0)
        return 0;
    DWORD nWant = nMaxBytes < nRest ? nMaxBytes : nRest;
    DWORD nRead = ReadSource(pRes, m_nPartialDone, nWant);
    m_nPartialDone += nRead;
    if (m_nPartialDone == pRes->m_nResSize) {
        MarkLoaded(pRes);
        m_pPartialRes = nullptr;
    } else if (nRead < nWant) {
        // The source ended early: give the resource up rather than retry it forever.
        m_pPartialRes = nullptr;
        m_nPartialDone = 0;
    }
    return nRead;
}

void CDimm::MoveToList(CRes* pRes, int nList)
{
    if (pRes->m_nList == nList)
        return;
    TakeOffList(pRes);
    pRes->m_posList = m_aLists[nList].AddTail(pRes);
    pRes->m_nList = nList;
    if (nList == DIMM_LIST_RELEASABLE)
        pRes->m_dwFlags |= CRES_RELEASABLE;
}

void CDimm::TakeOffList(CRes* pRes)
{
    if (pRes->m_nList != CRES_NO_LIST) {
        m_aLists[pRes->m_nList].RemoveAt(pRes->m_posList);
        pRes->m_nList = CRES_NO_LIST;
        pRes->m_posList = nullptr;
    }
    pRes->m_dwFlags &= ~CRES_RELEASABLE;
}

void CDimm::Release(CRes* pRes)
{
    if (pRes == nullptr)
        return;
    DWORD nOldLocator;
    BOOL bRepoint;
    {
        CCriticalSectionGuard guard(m_csList);
        if (pRes->m_nDemands <= 0)
            return;
        --pRes->m_nDemands;
        nOldLocator = pRes->m_nLocator;
        bRepoint = pRes->m_nDemands == 0 && (pRes->m_dwFlags & CRES_REPOINT);
        if (bRepoint) {
            pRes->m_dwFlags &= ~CRES_REPOINT;
            Dump(pRes, TRUE, FALSE);
        } else if (pRes->m_nDemands == 0 && pRes->m_nRequests == 0 && pRes->m_nList != DIMM_LIST_RELEASABLE) {
            TakeOffList(pRes);
            if (HasData(pRes))
                MoveToList(pRes, DIMM_LIST_RELEASABLE);
        }
    }
    if (!bRepoint) {
        // Read under the lock: the loader's key-table reload may move the locator meanwhile.
        DropArchiveReference(nOldLocator, 1);
        return;
    }
    // The demand's reference belongs to the archive it was taken on.
    DropArchiveReference(nOldLocator, 1);
    CCriticalSectionGuard guard(m_csList);
    if (pRes->m_pKeyEntry != nullptr)
        pRes->m_nLocator = pRes->m_pKeyEntry->nLocator;
}

void CDimm::Request(CRes* pRes)
{
    if (pRes == nullptr)
        return;
    m_csList.Lock();
    if (pRes->m_nDemands == 0 && pRes->m_nRequests == 0) {
        if (pRes->m_nList == DIMM_LIST_RELEASABLE)
            TakeOffList(pRes);
        if (pRes->m_dwFlags & CRES_LOADED)
            MoveToList(pRes, LoadedList(pRes));
        else if ((pRes->m_dwFlags & CRES_READING) == 0)
            MoveToList(pRes, RequestList(pRes));
    }
    ++pRes->m_nRequests;
    m_csList.Unlock();
    TakeArchiveReference(pRes->m_nLocator, 1);
}

void CDimm::CancelRequest(CRes* pRes)
{
    if (pRes == nullptr)
        return;
    {
        CCriticalSectionGuard guard(m_csList);
        if (pRes->m_nRequests <= 0) {
            pRes->m_nRequests = 0;
            return;
        }
        --pRes->m_nRequests;
        if (pRes->m_nRequests == 0 && pRes->m_nDemands == 0 && pRes->m_nList != DIMM_LIST_RELEASABLE) {
            TakeOffList(pRes);
            if (HasData(pRes))
                MoveToList(pRes, DIMM_LIST_RELEASABLE);
        }
    }
    DropArchiveReference(pRes->m_nLocator, 1);
}

void CDimm::SetPriority(CRes* pRes, int nPriority)
{
    if (pRes == nullptr || nPriority < 0 || nPriority > 2)
        return;
    m_csList.Lock();
    if (pRes->m_nRequests > 0 && (int)(pRes->m_dwFlags & CRES_PRIORITY_MASK) != nPriority) {
        pRes->m_dwFlags = (pRes->m_dwFlags & ~CRES_PRIORITY_MASK) | (DWORD)nPriority;
        if (pRes->m_nList != CRES_NO_LIST && pRes->m_nList != DIMM_LIST_RELEASABLE)
            MoveToList(pRes, HasData(pRes) ? LoadedList(pRes) : RequestList(pRes));
    } else {
        pRes->m_dwFlags = (pRes->m_dwFlags & ~CRES_PRIORITY_MASK) | (DWORD)nPriority;
    }
    m_csList.Unlock();
}

void CDimm::SetQueuePriority(int nList, int nPriority, int nCount)
{
    if (nList < 0 || nList > 2)
        SnAssert(__LINE__, "CDimm", "FALSE", nullptr);
    m_csList.Lock();
    std::vector<CRes*> aFirst;
    for (POSITION pos = m_aLists[nList].GetHeadPosition(); pos != nullptr && (int)aFirst.size() < nCount;)
        aFirst.push_back((CRes*)m_aLists[nList].GetNext(pos));
    for (CRes* pRes : aFirst)
        SetPriority(pRes, nPriority);
    m_csList.Unlock();
}

void CDimm::Dump(CRes* pRes, BOOL bRelease, BOOL bToPriority0)
{
    if (pRes == nullptr)
        SnAssert(__LINE__, "CDimm", "pRes != NULL", "Attempting to free invalid resource.");
    m_csList.Lock();
    if (pRes->m_nDemands > 0 && pRes->m_nList == CRES_NO_LIST)
        pRes->m_nDemands = 0;
    m_csRead.Lock();
    if (m_pLoaderMarker == pRes)
        m_pLoaderMarker = nullptr;
    if (m_pDemandMarker == pRes)
        m_pDemandMarker = nullptr;
    if (m_pPartialRes == pRes) {
        m_pPartialRes = nullptr;
        m_nPartialDone = 0;
    }
    m_csRead.Unlock();

    LONG nDropRequests = 0;
    if (HasData(pRes)) {
        bool bWasReleasable = pRes->m_nList == DIMM_LIST_RELEASABLE;
        TakeOffList(pRes);
        pRes->m_dwFlags &= ~(CRES_LOADED | CRES_READING | CRES_RELEASABLE);
        if (bWasReleasable)
            pRes->m_dwFlags &= ~CRES_HOOK_DONE;
        FreeResData(pRes);
        if (!bWasReleasable) {
            if (!bRelease && pRes->m_nRequests > 0) {
                if (bToPriority0)
                    pRes->m_dwFlags &= ~CRES_PRIORITY_MASK;
                MoveToList(pRes, RequestList(pRes));
            } else {
                nDropRequests = pRes->m_nRequests;
                pRes->m_nRequests = 0;
            }
        }
    } else if (bRelease && pRes->m_nRequests > 0 && pRes->m_nList != CRES_NO_LIST) {
        TakeOffList(pRes);
        nDropRequests = pRes->m_nRequests;
        pRes->m_nRequests = 0;
    }
    m_csList.Unlock();
    DropArchiveReference(pRes->m_nLocator, nDropRequests);
}

void CDimm::MoveResLocator(CRes* pRes, DWORD nLocator)
{
    // The archive references of outstanding requests belong to the archive they were
    // taken on, so they move with the resource.
    m_csList.Lock();
    DWORD nOld = pRes->m_nLocator;
    LONG nRequests = pRes->m_nRequests;
    pRes->m_nLocator = nLocator;
    m_csList.Unlock();
    if (nOld != nLocator) {
        DropArchiveReference(nOld, nRequests);
        TakeArchiveReference(nLocator, nRequests);
    }
}

void CDimm::Repoint(CRes* pRes, DWORD nLocator)
{
    // One lock over the check and the move: a release on another thread may end the last demand.
    m_csList.Lock();
    if (pRes->m_nDemands > 0) {
        // Its users keep the old data; Release re-points it at the last release.
        pRes->m_dwFlags |= CRES_REPOINT;
    } else {
        pRes->Dump(FALSE);
        MoveResLocator(pRes, nLocator);
    }
    m_csList.Unlock();
}

void CDimm::ReplaceResData(CRes* pRes, BYTE* pData, DWORD nSize)
{
    m_csList.Lock();
    delete[] pRes->m_pData;
    pRes->m_pData = pData;
    pRes->m_nDataSerial = CRes::NextDataSerial();
    pRes->m_nResSizeActual = nSize;
    m_csList.Unlock();
}

void CDimm::FreeResData(CRes* pRes)
{
    if (pRes->m_pData != nullptr) {
        delete[] pRes->m_pData;
        pRes->m_pData = nullptr;
        if (pRes->m_bOutsideBudget)
            pRes->m_bOutsideBudget = FALSE;
        else
            m_nMemoryUsed -= pRes->m_nResSize < m_nMemoryUsed.load() ? pRes->m_nResSize : m_nMemoryUsed.load();
    }
    pRes->m_nResSizeActual = 0;
}

BOOL CDimm::AllocResData(CRes* pRes, DWORD nSize)
{
    CCriticalSectionGuard guard(m_csList);
    FreeResData(pRes);
    TrimReleasable(CDIMM_HEADROOM);
    for (int nList = DIMM_LIST_LOADED0; nList <= DIMM_LIST_LOADED1 && m_nMemoryUsed > m_nMemoryLimit; ++nList)
        DumpUndemanded(nList, 0);
    if (m_nMemoryUsed > m_nMemoryLimit)
        return FALSE;
    BYTE* pData = new (std::nothrow) BYTE[nSize];
    if (pData == nullptr)
        return FALSE;
    if (nSize >= 4) {
        pData[nSize - 4] = (BYTE)(CDIMM_GUARD & 0xFF);
        pData[nSize - 3] = (BYTE)((CDIMM_GUARD >> 8) & 0xFF);
        pData[nSize - 2] = (BYTE)((CDIMM_GUARD >> 16) & 0xFF);
        pData[nSize - 1] = (BYTE)(CDIMM_GUARD >> 24);
    }
    pRes->m_pData = pData;
    pRes->m_nDataSerial = CRes::NextDataSerial();
    pRes->m_nResSize = nSize;
    pRes->m_nResSizeActual = 0;
    pRes->m_bOutsideBudget = FALSE;
    m_nMemoryUsed += nSize;
    return TRUE;
}

void CDimm::DumpUndemanded(int nList, uint64_t nHeadroom)
{
    POSITION pos = m_aLists[nList].GetHeadPosition();
    while (pos != nullptr && m_nMemoryUsed + nHeadroom > m_nMemoryLimit) {
        CRes* pRes = (CRes*)m_aLists[nList].GetNext(pos);
        if (pRes->m_nDemands == 0)
            Dump(pRes, FALSE, FALSE);
    }
}

void CDimm::TrimReleasable(uint64_t nBytes)
{
    if (nBytes == 0)
        return;
    m_csList.Lock();
    DumpUndemanded(DIMM_LIST_RELEASABLE, nBytes);
    m_csList.Unlock();
}

uint64_t CDimm::ListResources(int /*nFlags*/)
{
    CCriticalSectionGuard guard(m_csList);
    uint64_t nBytes = 0;
    for (int nList = DIMM_LIST_LOADED0; nList < DIMM_LISTS; ++nList)
        for (POSITION pos = m_aLists[nList].GetHeadPosition(); pos != nullptr;)
            nBytes += ((CRes*)m_aLists[nList].GetNext(pos))->m_nResSize;
    return nBytes;
}

BOOL CDimm::TrimMemory()
{
    m_csList.Lock();
    TrimReleasable(CDIMM_HEADROOM);
    DumpUndemanded(DIMM_LIST_LOADED0, CDIMM_HEADROOM);
    DumpUndemanded(DIMM_LIST_LOADED1, CDIMM_HEADROOM);
    BOOL bRoom = m_nMemoryLimit >= m_nMemoryUsed + CDIMM_HEADROOM;
    m_csList.Unlock();
    return bRoom;
}

BOOL CDimm::IsMemoryLow() const
{
    return m_nMemoryLimit < m_nMemoryUsed + CDIMM_HEADROOM;
}

BOOL CDimm::HasRequests(int nPriority)
{
    m_csList.Lock();
    BOOL bAny = FALSE;
    for (int n = 0; n <= 2; ++n)
        if ((nPriority == 3 || nPriority == n) && !m_aLists[DIMM_LIST_REQUEST0 + n].IsEmpty())
            bAny = TRUE;
    m_csList.Unlock();
    return bAny;
}

int CDimm::GetRequestCount(int nPriority)
{
    m_csList.Lock();
    int nCount = 0;
    for (int n = 0; n <= 2; ++n)
        if (nPriority < 0 || nPriority > 2 || nPriority == n)
            nCount += m_aLists[DIMM_LIST_REQUEST0 + n].GetCount();
    m_csList.Unlock();
    return nCount;
}

BOOL CDimm::ResumeLoader()
{
    if (!HasRequests(3))
        return FALSE;
    if (m_nMemoryUsed > m_nMemoryLimit)
        TrimReleasable(CDIMM_HEADROOM);
    if (m_nMemoryUsed >= m_nMemoryLimit)
        return FALSE;
    if (m_hLoaderWake != nullptr)
        SetEvent(m_hLoaderWake);
    return TRUE;
}

BOOL CDimm::PauseLoader()
{
    if (++m_nPauseCount > 0)
        m_bLoaderBusy = TRUE;
    return TRUE;
}

BOOL CDimm::UnpauseLoader()
{
    if (m_nPauseCount <= 0)
        return FALSE;
    if (--m_nPauseCount == 0)
        m_bLoaderBusy = FALSE;
    return TRUE;
}

bool CDimm::LoaderMayRun() const
{
    return !m_bLoaderStop && !(g_pSarnic != nullptr && g_pSarnic->m_bQuitting);
}

void CDimm::AsyncLoader()
{
    if (m_bLoaderBusy.exchange(TRUE))
        return;
    bool bWork = true;
    while (bWork && LoaderMayRun()) {
        bWork = false;
        DWORD nUnits = 0;
        m_csLoad.Lock();
        m_csRead.Lock();
        CRes* pPartial = m_pPartialRes;
        if (pPartial != nullptr) {
            m_pLoaderMarker = pPartial;
            ContinuePartialLoad(pPartial, CDIMM_STEP_BYTES, m_pLoaderMarker);
            nUnits = m_nPartialDone;
        }
        m_csRead.Unlock();
        m_csLoad.Unlock();

        m_csList.Lock();
        if (pPartial != nullptr && m_pLoaderMarker == pPartial)
            RunLoadedHook(pPartial);
        m_pLoaderMarker = nullptr;
        while (nUnits < CDIMM_PASS_BYTES && LoaderMayRun() && m_nMemoryUsed < m_nMemoryLimit) {
            CRes* pRes = nullptr;
            for (int n = 2; n >= 0 && pRes == nullptr; --n)
                if (!m_aLists[DIMM_LIST_REQUEST0 + n].IsEmpty())
                    pRes = (CRes*)m_aLists[DIMM_LIST_REQUEST0 + n].GetHead();
            if (pRes == nullptr)
                break;
            bWork = true;
            m_pLoaderMarker = pRes;
            m_csList.Unlock();
            m_csLoad.Lock();
            DWORD nDone = 0;
            if (m_pLoaderMarker == pRes)
                nDone = LoadRes(pRes, CDIMM_STEP_BYTES - (nUnits < CDIMM_STEP_BYTES ? nUnits : 0), m_pLoaderMarker);
            m_csLoad.Unlock();
            m_csList.Lock();
            // A step that read nothing must not leave the object at the head of its list,
            // or every pass would take it again.
            // A marker cleared meanwhile means the object was dumped and may be gone.
            if (m_pLoaderMarker == pRes && nDone == 0 && pRes->m_nList >= DIMM_LIST_REQUEST0 &&
                pRes->m_nList <= DIMM_LIST_REQUEST2)
                TakeOffList(pRes);
            nUnits += nDone == 0 ? 1 : nDone;
            if (m_pLoaderMarker == pRes)
                RunLoadedHook(pRes);
            m_pLoaderMarker = nullptr;
        }
        m_csList.Unlock();
        if (m_nMemoryUsed > m_nMemoryLimit) {
            TrimReleasable(CDIMM_HEADROOM);
            if (m_nMemoryUsed > m_nMemoryLimit)
                break;
        }
    }
    m_bLoaderBusy = FALSE;
}

void CDimm::ClearLists()
{
    m_csList.Lock();
    for (CPtrList& list : m_aLists) {
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            CRes* pRes = (CRes*)list.GetNext(pos);
            pRes->m_nList = CRES_NO_LIST;
            pRes->m_posList = nullptr;
            pRes->m_dwFlags &= ~CRES_RELEASABLE;
        }
        list.RemoveAll();
    }
    m_csList.Unlock();
}

BOOL CDimm::LoadResFromFile(CRes* pRes, const CString& sPath)
{
    if (pRes == nullptr)
        return FALSE;
    CFile file;
    if (!file.Open(ResolvePath(sPath), CFile::modeRead | CFile::typeBinary))
        return FALSE;
    uint64_t nLength = file.GetLength();
    if (nLength == 0 || nLength > CDIMM_MAX_RESOURCE)
        return FALSE;
    BYTE* pData = new (std::nothrow) BYTE[(size_t)nLength];
    if (pData == nullptr)
        return FALSE;
    m_csList.Lock();
    FreeResData(pRes);
    m_csRead.Lock();
    DWORD nRead = file.Read(pData, (UINT)nLength);
    m_csRead.Unlock();
    pRes->m_pData = pData;
    pRes->m_nDataSerial = CRes::NextDataSerial();
    pRes->m_bOutsideBudget = TRUE;
    pRes->m_nResSize = nRead;
    pRes->m_dwFlags |= CRES_LOADED;
    RunLoadedHook(pRes);
    pRes->m_nResSize = 0;
    pRes->m_nLocator = CKEYTABLE_NO_LOCATION;
    m_csList.Unlock();
    return TRUE;
}

CString CDimm::GetLooseFilePath(DWORD nLocator, const CResRef& resRef, WORD nType) const
{
    CString sDirectory;
    CString sName = resRef.GetResRefBuffer().szName;
    // A key file may list a loose resource under any name: one that is not a plain file
    // name would be read from outside its folder.
    if (!GetDirectory((int)(0xFFF - (nLocator >> 20)), sDirectory) || !IsPlainFileName(sName))
        return CString();
    CString sExtension;
    if (g_pSarnic != nullptr)
        g_pSarnic->GetResExtension(nType, sExtension);
    return sDirectory + sName + "." + sExtension;
}

DWORD CDimm::GetLooseFileSize(CRes* pRes)
{
    if (!IsLooseReadable(pRes))
        return 0;
    LONG nFixed = pRes->GetFixedSize();
    if (nFixed != -1)
        return (DWORD)nFixed;
    CFile file;
    CString sPath = GetLooseFilePath(pRes->m_nLocator, pRes->GetResRef(), pRes->GetType());
    if (sPath.IsEmpty() || !file.Open(sPath, CFile::modeRead | CFile::typeBinary))
        return 0;
    uint64_t nLength = file.GetLength();
    return nLength > CDIMM_MAX_RESOURCE ? 0 : (DWORD)nLength;
}

DWORD CDimm::ReadLooseFile(CRes* pRes, DWORD nLength, DWORD nOffset)
{
    if (!IsLooseReadable(pRes))
        return 0;
    CFile file;
    CString sPath = GetLooseFilePath(pRes->m_nLocator, pRes->GetResRef(), pRes->GetType());
    if (sPath.IsEmpty() || !file.Open(sPath, CFile::modeRead | CFile::typeBinary))
        return 0;
    uint64_t nStart = pRes->GetFixedOffset() + (uint64_t)nOffset;
    LONG nFixed = pRes->GetFixedSize();
    if (nFixed != -1)
        nStart += (uint64_t)nFixed * (pRes->m_nLocator & 0x3FFF);
    if (file.Seek((int64_t)nStart, CFile::begin) < 0)
        return 0;
    return file.Read(pRes->m_pData + nOffset, nLength);
}

DWORD CDimm::GetTileCount(DWORD nLocator, const CResRef& resRef, WORD nType)
{
    if (IsArchiveLocator(nLocator)) {
        // A set whose archive no demand holds open yet still has its tiles: the count holds it
        // for as long as it reads the table.
        TakeArchiveReference(nLocator, 1);
        m_csArchive.Lock();
        DWORD nCount = m_aResFiles[nLocator >> 20]->GetTileCount(nLocator);
        m_csArchive.Unlock();
        DropArchiveReference(nLocator, 1);
        return nCount;
    }
    if (!IsLooseLocator(nLocator) || resRef.IsEmpty() || g_pSarnic == nullptr)
        return 0;
    CString sPath = GetLooseFilePath(nLocator, resRef, nType);
    CFile file;
    if (sPath.IsEmpty() || !file.Open(sPath, CFile::modeRead))
        return 0;
    BYTE aHeader[20];
    if (file.Read(aHeader, sizeof(aHeader)) != sizeof(aHeader))
        return 0;
    return (DWORD)aHeader[8] | ((DWORD)aHeader[9] << 8) | ((DWORD)aHeader[10] << 16) | ((DWORD)aHeader[11] << 24);
}
