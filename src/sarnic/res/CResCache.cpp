// The cache folder lies in the directory list, so a cached archive is found like any other
// file there (its key entry's cached bit says to look). Entries are ordered newest first by
// the cached file's modification time, which is also what a later run reads back. Every
// length read from a compressed archive is checked against the bytes the file still holds
// and against the stated expanded size: a short or hostile file fails the expansion and
// leaves no partial copy behind. Lock order: the archive lock, then the cache lock.
#include "sarnic/res/CResCache.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <vector>

#include "sarnic/core/CByteReader.h"
#include "sarnic/res/CDimm.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/CFile.h"
#include "sarnic/app/CSarnic.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/core/SnUtil.h"
#include "platform/Timing.h"

std::vector<CString> g_asCacheKeepNames;

namespace {

constexpr DWORD CRESCACHE_CHUNK_BYTES = 256 * 1024; // read and written at once
constexpr DWORD CRESCACHE_DRAW_INTERVAL = 200;
constexpr DWORD CRESCACHE_PROGRESS_INTERVAL = 2000;
constexpr LPCSTR CRESCACHE_COMPRESSED_TEXT = "BIFCV1.0";
// Deflate expands at most about 1032 to 1; a block claiming more is refused before its
// output buffer is sized.
constexpr uint64_t CRESCACHE_MAX_INFLATE_RATIO = 1032;

bool IsCompressedHeader(const BYTE* pHeader)
{
    for (int i = 0; i < 8; ++i) {
        char c = (char)pHeader[i];
        if (c >= 'a' && c <= 'z')
            c = (char)(c - 'a' + 'A');
        if (c != CRESCACHE_COMPRESSED_TEXT[i])
            return false;
    }
    return true;
}

bool FileExists(const CString& sPath)
{
    DWORD dwAttributes = GetFileAttributesA(sPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The source read a chunk at a time; a block comes whole out of the buffer, which grows only
// for a block larger than a chunk (its length already checked against the file).
struct CChunkSource {
    CFile* pFile;
    uint64_t nUnread; // bytes of the data not yet read from the file
    std::unique_ptr<BYTE[]> pBuffer;
    size_t nCapacity = 0, nAt = 0, nEnd = 0;

    CChunkSource(CFile* pSource, uint64_t nData) : pFile(pSource), nUnread(nData) {}
    // Data bytes not yet taken.
    uint64_t Left() const { return nUnread + (nEnd - nAt); }
    // Holds the next nBytes in the buffer; false when the file ends first.
    bool Fill(size_t nBytes)
    {
        if (nEnd - nAt >= nBytes)
            return true;
        size_t nHeld = nEnd - nAt;
        size_t nWant = std::max<size_t>(nBytes, CRESCACHE_CHUNK_BYTES);
        if (nCapacity < nWant) {
            std::unique_ptr<BYTE[]> pNew(new (std::nothrow) BYTE[nWant]);
            if (pNew == nullptr)
                return false;
            if (nHeld > 0)
                std::memcpy(pNew.get(), pBuffer.get() + nAt, nHeld);
            pBuffer = std::move(pNew);
            nCapacity = nWant;
        } else if (nHeld > 0) {
            std::memmove(pBuffer.get(), pBuffer.get() + nAt, nHeld);
        }
        nAt = 0;
        nEnd = nHeld;
        while (nEnd < nBytes) {
            UINT nRead = pFile->Read(pBuffer.get() + nEnd, (UINT)std::min<uint64_t>(nCapacity - nEnd, nUnread));
            if (nRead == 0)
                return false;
            nEnd += nRead;
            nUnread -= nRead;
        }
        return true;
    }
    const BYTE* Take(size_t nBytes)
    {
        const BYTE* p = pBuffer.get() + nAt;
        nAt += nBytes;
        return p;
    }
};

// The target written a chunk at a time: blocks are expanded straight into the buffer.
struct CChunkSink {
    CFile* pFile;
    std::unique_ptr<BYTE[]> pBuffer;
    size_t nCapacity = 0, nUsed = 0;

    explicit CChunkSink(CFile* pTarget) : pFile(pTarget) {}
    // Room for nBytes at Space(), writing out what is held when they do not fit; false when
    // the write or the memory fails.
    bool Reserve(size_t nBytes)
    {
        if (nCapacity - nUsed >= nBytes)
            return true;
        if (!Flush())
            return false;
        if (nCapacity < nBytes) {
            size_t nWant = std::max<size_t>(nBytes, CRESCACHE_CHUNK_BYTES);
            pBuffer.reset(new (std::nothrow) BYTE[nWant]);
            nCapacity = pBuffer != nullptr ? nWant : 0;
        }
        return nCapacity >= nBytes;
    }
    BYTE* Space() { return pBuffer.get() + nUsed; }
    void Commit(size_t nBytes) { nUsed += nBytes; }
    bool Flush()
    {
        if (nUsed > 0 && pFile->Write(pBuffer.get(), (UINT)nUsed) != nUsed)
            return false;
        nUsed = 0;
        return true;
    }
};

// The progress bar's share of the work, with a redraw asked now and then.
struct CProgress {
    DWORD nLastDraw = GetTickCount();
    DWORD nLastProgress = nLastDraw;

    void Advance(DWORD nBytes)
    {
        if (g_pSarnic == nullptr)
            return;
        g_pSarnic->m_cProgressBar.m_nActionDone += nBytes;
        DWORD nNow = GetTickCount();
        if (nNow - nLastDraw >= CRESCACHE_DRAW_INTERVAL) {
            nLastDraw = nNow;
            g_pSarnic->RequestDraw();
            Sleep(10);
        }
        if (nNow - nLastProgress >= CRESCACHE_PROGRESS_INTERVAL) {
            nLastProgress = nNow;
            g_pSarnic->OnProgressBarsChanged();
        }
    }
};

// Opens the expansion's target. A copy of the very length coming is written over in place:
// every byte of it is written again, and its pages, already in memory, cost no new ones.
// Any other copy goes first, as a file written over its own truncated copy is flushed by the
// file system when it closes, which costs more than the expansion itself.
bool OpenTarget(CFile& target, const CString& sPath, uint64_t nExpanded)
{
    if (target.Open(sPath, CFile::modeWrite | CFile::typeBinary)) {
        if (target.GetLengthAtOpen() == nExpanded)
            return true;
        target.Close();
    }
    DeleteFileA(sPath);
    return target.Open(sPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary) != FALSE;
}

} // namespace

CResCache::CResCache(CDimm* pDimm) : m_pDimm(pDimm) {}

CResCache::~CResCache()
{
    Empty();
}

BOOL CResCache::TryTakeBusy()
{
    BOOL bExpected = FALSE;
    return m_bBusy.compare_exchange_strong(bExpected, TRUE) ? TRUE : FALSE;
}

void CResCache::Empty()
{
    m_csCache.Lock();
    ForgetEntries();
    m_bInitialized = FALSE;
    m_csCache.Unlock();
}

void CResCache::ForgetEntries()
{
    for (const CResCacheEntry& entry : m_lEntries)
        if (CDimmArchive* pArchive = m_pDimm->GetArchiveEntry(entry.nIndex))
            pArchive->nFlags &= (WORD)~DIMM_LOCATION_CACHED;
    m_lEntries.clear();
    m_nBudgetLeft = m_nLimit;
    m_nCount = 0;
}

BOOL CResCache::EnsureDirectoryListed()
{
    if (m_pDimm->GetDirectoryIndex(m_sDirectory) != DIMM_NOT_IN_DIRECTORY_LIST)
        return TRUE;
    // An alias that does not resolve would leave a path like "hd0:\cache\" for the host to
    // create in the working directory; such a cache is not used.
    CString sResolved = m_pDimm->ResolvePath(m_sDirectory);
    if (sResolved == m_sDirectory && m_sDirectory.Find(':') >= 0)
        return FALSE;
    return m_pDimm->AddToDirectoryList(m_sDirectory, FALSE);
}

CString CResCache::CachedPath(int nIndex)
{
    CDimmArchive* pArchive = m_pDimm->GetArchiveEntry(nIndex);
    return pArchive ? m_pDimm->ResolvePath(m_sDirectory + pArchive->sName) : CString();
}

std::vector<int> CResCache::GetEntryIndexes()
{
    m_csCache.Lock();
    std::vector<int> aIndexes;
    for (const CResCacheEntry& entry : m_lEntries)
        aIndexes.push_back(entry.nIndex);
    m_csCache.Unlock();
    return aIndexes;
}

BOOL CResCache::InitCache(const CString& sDirectory)
{
    int nMegabytes = CRESCACHE_DEFAULT_MEGABYTES;
    if (g_pSarnic != nullptr)
        nMegabytes = (int)GetPrivateProfileIntA(SN_SECTION_CONFIG, SN_KEY_CACHE_SIZE, CRESCACHE_DEFAULT_MEGABYTES,
                                                g_pSarnic->GetIniFileName());
    if (nMegabytes < CRESCACHE_MIN_MEGABYTES || nMegabytes > CRESCACHE_MAX_MEGABYTES)
        nMegabytes = CRESCACHE_DEFAULT_MEGABYTES;
    m_nLimit = (uint64_t)nMegabytes * 1000000;
    m_nBudgetLeft = m_nLimit;
    if (!sDirectory.IsEmpty())
        m_sDirectory = sDirectory;
    if (!EnsureDirectoryListed())
        return FALSE;

    CCriticalSectionGuard guard(m_csCache);
    ForgetEntries();
    if (!m_pDimm->m_cKeyTable.m_bLoaded)
        return FALSE;
    for (int i = 0; i < m_pDimm->GetArchiveCount(); ++i) {
        CString sPath = CachedPath(i);
        CDimmFileStatus status;
        int64_t nTime = 0;
        if (FileExists(sPath) && m_pDimm->GetFileStatus(sPath, status) && GetFileModifiedTime(sPath, &nTime))
            AddToCache(i, nTime, status.nSize);
        else
            m_pDimm->GetArchiveEntry(i)->nFlags &= (WORD)~DIMM_LOCATION_CACHED;
    }
    m_bInitialized = TRUE;
    return TRUE;
}

void CResCache::AddToCache(int nIndex, int64_t nTime, uint64_t nSize)
{
    CDimmArchive* pArchive = m_pDimm->GetArchiveEntry(nIndex);
    if (pArchive == nullptr)
        return;
    m_csCache.Lock();
    auto itSame = m_lEntries.end();
    auto itOlder = m_lEntries.end();
    for (auto it = m_lEntries.begin(); it != m_lEntries.end(); ++it) {
        if (it->nIndex == nIndex && itSame == m_lEntries.end())
            itSame = it;
        if (it->nTime < nTime && itOlder == m_lEntries.end())
            itOlder = it;
    }
    CResCacheEntry entry{nIndex, nTime, nSize};
    if (itSame != m_lEntries.end()) {
        // The old size goes back to the budget, the new one comes off it.
        int64_t nLeft = (int64_t)m_nBudgetLeft + (int64_t)itSame->nSize - (int64_t)nSize;
        m_nBudgetLeft = nLeft < 0 ? 0 : (uint64_t)nLeft;
        if (itOlder == itSame)
            ++itOlder;
        m_lEntries.erase(itSame);
    } else {
        ++m_nCount;
        m_nBudgetLeft = nSize > m_nBudgetLeft ? 0 : m_nBudgetLeft - nSize;
    }
    if (m_nBudgetLeft > m_nLimit)
        m_nBudgetLeft = m_nLimit;
    m_lEntries.insert(itOlder, entry);
    pArchive->nFlags |= DIMM_LOCATION_CACHED;
    m_csCache.Unlock();
}

void CResCache::Touch(int nIndex)
{
    if (!m_bInitialized || !EnsureDirectoryListed())
        return;
    CString sPath = CachedPath(nIndex);
    if (sPath.IsEmpty() || !FileExists(sPath))
        return;
    int64_t nNow = (int64_t)time(nullptr);
    SetFileModifiedTime(sPath, nNow);
    CDimmFileStatus status;
    if (m_pDimm->GetFileStatus(sPath, status))
        AddToCache(nIndex, nNow, status.nSize);
}

BOOL CResCache::RemoveFromCache(int nIndex)
{
    if (!m_bInitialized || !EnsureDirectoryListed())
        return FALSE;
    CDimmArchive* pArchive = m_pDimm->GetArchiveEntry(nIndex);
    if (pArchive == nullptr)
        return FALSE;
    CString sBase = pArchive->sName.Mid(pArchive->sName.ReverseFind('\\') + 1);
    int nDot = sBase.Find('.');
    if (nDot >= 0)
        sBase = sBase.Left(nDot);
    for (const CString& sKept : g_asCacheKeepNames)
        if (sBase == sKept)
            return FALSE;
    CString sPath = CachedPath(nIndex);
    if (!FileExists(sPath) || !DeleteFileA(sPath))
        return FALSE;
    pArchive->nFlags &= (WORD)~DIMM_LOCATION_CACHED;
    return TRUE;
}

void CResCache::DropEntry(std::list<CResCacheEntry>::iterator it)
{
    m_nBudgetLeft += it->nSize;
    if (m_nBudgetLeft > m_nLimit)
        m_nBudgetLeft = m_nLimit;
    --m_nCount;
    m_lEntries.erase(it);
}

void CResCache::MakeRoom(int64_t nBytes)
{
    if (nBytes <= 0)
        nBytes = (int64_t)m_nLimit;
    m_pDimm->m_csArchive.Lock();
    m_csCache.Lock();
    // No network session exists yet, so the first sweep, which spares big archives, always runs.
    if (nBytes <= (int64_t)CRESCACHE_DISK_RESERVE) {
        for (auto it = m_lEntries.end(); it != m_lEntries.begin() && GetFreeSpace() < nBytes;) {
            --it;
            if (it->nSize > CRESCACHE_DISK_RESERVE || !RemoveFromCache(it->nIndex))
                continue;
            auto itDrop = it++;
            DropEntry(itDrop);
        }
    }
    for (auto it = m_lEntries.end(); it != m_lEntries.begin() && GetFreeSpace() < nBytes;) {
        --it;
        if (!RemoveFromCache(it->nIndex))
            continue;
        auto itDrop = it++;
        DropEntry(itDrop);
    }
    if (m_nBudgetLeft > m_nLimit)
        m_nBudgetLeft = m_nLimit;
    m_csCache.Unlock();
    m_pDimm->m_csArchive.Unlock();
}

int64_t CResCache::GetFreeSpace()
{
    // We never change the working directory, so the drive asked is the cache folder's own.
    uint64_t nFree = 0;
    CString sFolder = m_pDimm->ResolvePath(m_sDirectory);
    if (!GetDiskFreeSpaceExA(sFolder, &nFree, nullptr, nullptr) &&
        !GetDiskFreeSpaceExA(m_pDimm->ResolvePath("hd0:\\"), &nFree, nullptr, nullptr))
        return (int64_t)m_nBudgetLeft;
    int64_t nSpace;
    if (nFree < CRESCACHE_DISK_RESERVE)
        nSpace = 0;
    else if (nFree - CRESCACHE_DISK_RESERVE >= 0x80000000ull)
        nSpace = CRESCACHE_UNLIMITED;
    else
        nSpace = (int64_t)(nFree - CRESCACHE_DISK_RESERVE);
    return nSpace < (int64_t)m_nBudgetLeft ? nSpace : (int64_t)m_nBudgetLeft;
}

BOOL CResCache::HasDiskRoom()
{
    return GetFreeSpace() == (int64_t)m_nBudgetLeft;
}

BOOL CResCache::ExpandArchive(int nIndex, const CString& sSource, const CString& sTarget)
{
    CString sSourcePath = m_pDimm->ResolvePath(sSource);
    CString sTargetPath = m_pDimm->ResolvePath(sTarget);
    CFile source;
    if (!source.Open(sSourcePath, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return FALSE;
    const uint64_t nFileLength = source.GetLengthAtOpen();
    BYTE aHeader[12];
    if (source.Read(aHeader, sizeof(aHeader)) != sizeof(aHeader))
        return FALSE;
    const bool bCompressed = IsCompressedHeader(aHeader);
    uint64_t nExpanded, nData;
    if (bCompressed) {
        nExpanded = CByteReader::U32At(aHeader + 8);
        nData = nFileLength - 12;
    } else {
        nExpanded = nFileLength;
        nData = nFileLength;
        source.Seek(0, CFile::begin);
    }
    if (nExpanded > m_nLimit) {
        LogPrintf("Archive %s: %llu bytes exceed the cache\n", sSource.GetString(), (unsigned long long)nExpanded);
        return FALSE;
    }
    if (GetFreeSpace() < (int64_t)nExpanded) {
        MakeRoom((int64_t)nExpanded);
        int64_t nShort = (int64_t)nExpanded - GetFreeSpace();
        if (nShort > 0) {
            m_csCache.Lock();
            m_nLimit += (uint64_t)nShort;
            m_nBudgetLeft += (uint64_t)nShort;
            m_csCache.Unlock();
            if (GetFreeSpace() < (int64_t)nExpanded) {
                m_csCache.Lock();
                m_nLimit -= (uint64_t)nShort;
                m_nBudgetLeft = m_nBudgetLeft > (uint64_t)nShort ? m_nBudgetLeft - (uint64_t)nShort : 0;
                m_csCache.Unlock();
                LogPrintf("Archive %s: no room on the drive for the cache\n", sSource.GetString());
                return FALSE;
            }
        }
    }
    CFile target;
    if (!OpenTarget(target, sTargetPath, nExpanded))
        return FALSE;

    m_bFailed = FALSE;
    CChunkSource input(&source, nData);
    CChunkSink output(&target);
    uint64_t nWritten = 0;
    CProgress progress;
    if (bCompressed) {
        while (input.Left() > 0) {
            if (!input.Fill(8)) {
                m_bFailed = TRUE;
                break;
            }
            const BYTE* pBlock = input.Take(8);
            DWORD nBlockExpanded = CByteReader::U32At(pBlock);
            DWORD nBlockCompressed = CByteReader::U32At(pBlock + 4);
            // Lengths from the file are bounded by what it still holds and by the size it
            // promised, before any buffer is sized by them.
            if (nBlockCompressed > input.Left() || nBlockExpanded > nExpanded - nWritten ||
                nBlockExpanded > (uint64_t)nBlockCompressed * CRESCACHE_MAX_INFLATE_RATIO + 64 ||
                !input.Fill(nBlockCompressed) || !output.Reserve(nBlockExpanded)) {
                m_bFailed = TRUE;
                break;
            }
            DWORD nInflated = nBlockExpanded;
            int nResult = SnUncompress(output.Space(), &nInflated, input.Take(nBlockCompressed), nBlockCompressed);
            // A bad block fails the expansion; the program goes on without the archive.
            if (nResult != Z_OK || nInflated != nBlockExpanded) {
                LogPrintf("Archive %s: a block does not inflate (%d)\n", sSource.GetString(), nResult);
                m_bFailed = TRUE;
                break;
            }
            output.Commit(nInflated);
            nWritten += nInflated;
            progress.Advance(8 + nBlockCompressed);
        }
    } else {
        while (input.Left() > 0) {
            DWORD nChunk = (DWORD)std::min<uint64_t>(input.Left(), CRESCACHE_CHUNK_BYTES);
            if (!input.Fill(nChunk) || target.Write(input.Take(nChunk), nChunk) != nChunk) {
                m_bFailed = TRUE;
                break;
            }
            nWritten += nChunk;
            progress.Advance(nChunk);
        }
    }
    if (!m_bFailed && !output.Flush())
        m_bFailed = TRUE;
    if (nWritten != nExpanded)
        m_bFailed = TRUE;
    source.Close();
    target.Close();
    if (m_bFailed) {
        LogPrintf("Archive %s: expansion failed, no cached copy\n", sSource.GetString());
        DeleteFileA(sTargetPath);
        return FALSE;
    }
    int64_t nTime = (int64_t)time(nullptr);
    GetFileModifiedTime(sTargetPath, &nTime);
    AddToCache(nIndex, nTime, nExpanded);
    return TRUE;
}

BOOL CResCache::ValidateArchive(DWORD nLocator)
{
    if (!m_pDimm->m_cKeyTable.m_bLoaded || !EnsureDirectoryListed())
        return FALSE;
    int nIndex = (int)(nLocator >> 20);
    CDimmArchive* pArchive = m_pDimm->GetArchiveEntry(nIndex);
    if (pArchive == nullptr)
        return TRUE;
    CString sPath = CachedPath(nIndex);
    CDimmFileStatus status;
    bool bSame = FileExists(sPath) && m_pDimm->GetFileStatus(sPath, status) && status.nSize == pArchive->nSize;
    if (bSame)
        return TRUE;
    m_csCache.Lock();
    for (auto it = m_lEntries.begin(); it != m_lEntries.end();) {
        auto itNext = std::next(it);
        if (it->nIndex == nIndex)
            DropEntry(it);
        it = itNext;
    }
    pArchive->nFlags &= (WORD)~DIMM_LOCATION_CACHED;
    m_csCache.Unlock();
    return TRUE;
}
