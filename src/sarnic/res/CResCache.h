// CResCache.h — the archive cache: compressed archives expanded, and archives copied from
// disc volumes, into one folder on the hard disc under a size budget, least recently used
// evicted first. Lock order: the manager's archive lock before the cache lock.
#pragma once
#include <atomic>
#include <list>
#include <vector>

#include "platform/CCriticalSection.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CDimm;

constexpr int CRESCACHE_DEFAULT_MEGABYTES = 175;
constexpr int CRESCACHE_MIN_MEGABYTES = 125;
constexpr int CRESCACHE_MAX_MEGABYTES = 2147;
constexpr uint64_t CRESCACHE_DEFAULT_LIMIT = 175000000;
constexpr uint64_t CRESCACHE_DISK_RESERVE = 10000000; // left free on the drive; also the first sweep's size cap
constexpr int64_t CRESCACHE_UNLIMITED = 0x7FFFFFFF;
constexpr LPCSTR CRESCACHE_DEFAULT_DIRECTORY = "hd0:\\cache\\";

// Archive base names (file name without folders or extension) eviction never removes; the
// game fills it with the area it prepares and every archive that area needs.
extern std::vector<CString> g_asCacheKeepNames;

// One cached archive.
struct CResCacheEntry {
    int nIndex;     // archive index of the key file
    int64_t nTime;  // last use: the cached file's modification time
    uint64_t nSize; // bytes on disc
};

class CResCache {
public:
    explicit CResCache(CDimm* pDimm);
    ~CResCache();
    CResCache(const CResCache&) = delete;
    CResCache& operator=(const CResCache&) = delete;

    // Reads the budget ([Config] "CacheSize"), puts the folder (or the current one when
    // sDirectory is empty) into the directory list and lists the cached archives found there.
    // FALSE when the key table is not loaded or the folder cannot be used (its alias does not
    // resolve, the list is full): the cache then stays uninitialised and no archive expands.
    BOOL InitCache(const CString& sDirectory);
    BOOL CacheInitialized() const { return m_bInitialized; }
    // Forgets every entry (each archive's cached bit cleared) and leaves the cache uninitialised;
    // the files stay on disc for the next run. Called when the key table goes.
    void Empty();

    // Under the cache lock; sets the archive's cached bit.
    void AddToCache(int nIndex, int64_t nTime, uint64_t nSize);
    // Marks the cached copy used now.
    void Touch(int nIndex);
    // Deletes the cached file (unless the keep list names it) and clears its cached bit;
    // the caller drops the entry. FALSE when kept, missing or not deletable.
    BOOL RemoveFromCache(int nIndex);
    // Evicts the least recently used archives until nBytes (the whole limit when 0 or less)
    // are free. Takes the archive lock, then the cache lock.
    void MakeRoom(int64_t nBytes);
    // Free bytes for the cache: the drive's free space less a reserve, at most the budget left.
    int64_t GetFreeSpace();
    // TRUE when the drive is not what limits the cache.
    BOOL HasDiskRoom();
    // Copies sSource into sTarget, inflating a "BIFCV1.0" file block by block. FALSE (and no
    // target left behind) when there is no room, the source is short or a block does not
    // inflate to exactly its stated length.
    BOOL ExpandArchive(int nIndex, const CString& sSource, const CString& sTarget);
    // Drops the archive's entry when the cached file's size differs from the key file's.
    // FALSE when the folder cannot be used or the key table is not loaded.
    BOOL ValidateArchive(DWORD nLocator);

    // The busy flag: set while ExpandToCache expands or copies an archive; demands wait for it.
    // The archive lock guards taking it.
    BOOL IsBusy() const { return m_bBusy; }
    BOOL TryTakeBusy();
    void ReleaseBusy() { m_bBusy = FALSE; }

    const CString& GetDirectory() const { return m_sDirectory; }
    uint64_t GetLimit() const { return m_nLimit; }
    uint64_t GetBudgetLeft() const { return m_nBudgetLeft; }
    int GetCount() const { return m_nCount; }
    BOOL HasFailed() const { return m_bFailed; }
    // The cached archive indexes, newest first.
    std::vector<int> GetEntryIndexes();

private:
    BOOL EnsureDirectoryListed();
    CString CachedPath(int nIndex);
    void DropEntry(std::list<CResCacheEntry>::iterator it);
    // Unmarks every cached archive and empties the list and its budget. Under m_csCache.
    void ForgetEntries();

    CDimm* m_pDimm;
    BOOL m_bInitialized = FALSE;
    CString m_sDirectory{CRESCACHE_DEFAULT_DIRECTORY};
    std::atomic<BOOL> m_bBusy{FALSE};
    BOOL m_bFailed = FALSE;
    uint64_t m_nLimit = CRESCACHE_DEFAULT_LIMIT;
    uint64_t m_nBudgetLeft = CRESCACHE_DEFAULT_LIMIT;
    int m_nCount = 0;
    std::list<CResCacheEntry> m_lEntries; // newest first
    CCriticalSection m_csCache;
};
