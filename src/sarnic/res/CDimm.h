// CDimm.h — the resource manager: finds every resource by name and type through the key
// table, filled from the key file and the loose files of the directory list.
#pragma once
#include <atomic>
#include <vector>

#include "platform/CPtrList.h"

#include "platform/CCriticalSection.h"
#include "sarnic/res/CKeyTable.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CAliasList;
class CRes;
class CResCache;
class CResFile;

constexpr DWORD DIMM_NOT_IN_DIRECTORY_LIST = 80;
constexpr int DIMM_MAX_DIRECTORIES = 64;
constexpr DWORD DIMM_KEY_SIGNATURE = 0x2059454B; // "KEY "
constexpr DWORD DIMM_KEY_VERSION = 0x20203156;   // "V1  "
constexpr int DIMM_KEY_HEADER_BYTES = 24;
constexpr int DIMM_KEY_ARCHIVE_BYTES = 12;
constexpr int DIMM_KEY_RESOURCE_BYTES = 14;
constexpr DWORD DIMM_ARCHIVE_MAX_INDEX = 0xFBF;

// The resource manager's lists: requests and loaded data by priority, then releasable data.
constexpr int DIMM_LIST_REQUEST0 = 0;
constexpr int DIMM_LIST_REQUEST1 = 1;
constexpr int DIMM_LIST_REQUEST2 = 2;
constexpr int DIMM_LIST_LOADED0 = 3;
constexpr int DIMM_LIST_LOADED1 = 4;
constexpr int DIMM_LIST_LOADED2 = 5;
constexpr int DIMM_LIST_RELEASABLE = 6;
constexpr int DIMM_LISTS = 7;
constexpr uint64_t DIMM_DEFAULT_MEMORY_LIMIT = 12000000;
constexpr uint64_t DIMM_MAX_MEMORY_LIMIT = 0x80000000;

// Location flags of an archive entry.
constexpr WORD DIMM_LOCATION_HD0 = 0x0001;
constexpr WORD DIMM_LOCATION_CD0 = 0x0002;
constexpr WORD DIMM_LOCATION_CD1 = 0x0004;
constexpr WORD DIMM_LOCATION_CD2 = 0x0008;
constexpr WORD DIMM_LOCATION_CD3 = 0x0010;
constexpr WORD DIMM_LOCATION_CACHED = 0x0200; // in memory only: an expanded copy is cached

// A file of the working folder whose bytes the saver still holds.
struct CDimmHeldFile {
    CString sName;
    const BYTE* pData;
    DWORD nSize;
    // The folder's file holds these very bytes and may go into the save by a rename instead
    // of being written a second time; the saver then gives the working folder its copy back.
    BOOL bMayMove = FALSE;
};
// A saved game's folder packs its files into this archive (see CDimm::WriteSaveArchive).
constexpr LPCSTR DIMM_SAVE_ARCHIVE_NAME = "VELKARA2.SAV";
constexpr LPCSTR DIMM_SAVE_SIGNATURE = "SAV V1.0";
constexpr int DIMM_SAVE_SIGNATURE_BYTES = 8;

// What CDimm::GetFileStatus reports of one file.
struct CDimmFileStatus {
    uint64_t nSize = 0;
    DWORD dwAttributes = 0; // FILE_ATTRIBUTE_*
    int64_t nModifiedTime = 0; // seconds since 1970
};

// One archive of the key file.
struct CDimmArchive {
    DWORD nSize = 0;   // size of the archive file
    CString sName;     // path relative to its drive alias, ending in ".BIF"
    WORD nFlags = 0;   // DIMM_LOCATION_*
};

class CDimm {
public:
    CDimm();
    ~CDimm();
    CDimm(const CDimm&) = delete;
    CDimm& operator=(const CDimm&) = delete;

    // Reads the key file (the application's, or pszKeyFile) and adds the files of every
    // directory of the list. FALSE for a missing, truncated or inconsistent file, or one
    // naming an archive outside the game's folders: the table then stays unloaded.
    BOOL LoadKeyTable(LPCSTR pszKeyFile = nullptr);
    // Why the last LoadKeyTable or ReloadKeyTable failed, in words for the user ("cannot be
    // opened", "counts or offsets lie outside the file", ...); empty after a success.
    const CString& GetKeyTableFault() const { return m_sKeyTableFault; }
    void DestroyKeyTable();
    // Reads the key file again after the directory list or its files changed; slots keep
    // their objects and only locations change. FALSE when the key file no longer reads.
    BOOL ReloadKeyTable();
    // Lists one folder of the directory list again, as a reload would list it, when only its
    // files changed (a save's working folder): new names become resources there, and a name a
    // later folder lends keeps that folder. Neither the key file nor another folder is read.
    // FALSE when the table is not loaded or the folder is not in the list.
    BOOL RelistDirectory(const CString& sPath);

    // 0xFFFFFFFF when the resource is not listed.
    DWORD GetResLocator(const CResRef& resRef, WORD nType) const;
    // The locator prefix (index << 20) of the first archive whose path contains name + ".BIF"
    // (without regard to case); -1 when none does.
    LONG GetArchiveIndex(const CString& sName) const;
    // Null when the table is not loaded or the locator names no archive.
    CResFile* GetArchive(DWORD nLocator) const;
    int GetArchiveCount() const { return (int)m_aArchives.size(); }
    // Null for an index outside the table.
    CDimmArchive* GetArchiveEntry(int nIndex);

    // FALSE when the folder is listed already or the list is full. With bAddFiles its loose
    // files become resources: all of them, or with nOnlyType other than 0 those of that type.
    BOOL AddToDirectoryList(const CString& sPath, BOOL bAddFiles, WORD nOnlyType = 0);
    BOOL RemoveFromDirectoryList(const CString& sPath, BOOL bReload);
    DWORD GetDirectoryIndex(const CString& sPath) const;
    BOOL GetDirectory(int nIndex, CString& sPath) const;
    BOOL FindInDirectoryList(const CString& sFileName, CString& sDirectory) const;
    int GetDirectoryCount() const { return (int)m_aDirectories.size(); }

    // One resource at a time made visible from a folder that need not be in the list.
    BOOL AddTemporaryKey(const CString& sDirectory, const CResRef& resRef, WORD nType);
    BOOL RemoveTemporaryKey(const CString& sDirectory, const CResRef& resRef, WORD nType);

    // Finds which disc volumes of the flags are present (their alias resolves to a folder).
    BOOL CheckDiscs(WORD nFlags);
    // Where archive nIndex lies: under hd0:, in the cache, or on a present disc volume
    // (also as its compressed copy with the extension letters c, b, f). FALSE when it is
    // nowhere and the disc cannot be asked for (see WaitForDisc).
    BOOL GetArchivePath(int nIndex, CString& sPath, WORD& nFound, BOOL bPromptScreen);
    // Logs each archive of the key table that lies on the hard disc only and is not there
    // (nor in the folder list): its resources will not load. The count of them.
    int LogMissingArchives();
    // Asks for the first disc of the flags and polls (200 ms steps) until the archive is on it:
    // the location bit of that disc, or 0 at once when its alias is not configured or no
    // display can ask, and 0 when the program quits meanwhile. Archives open from disc volumes
    // are closed first. Takes the archive lock, released while sleeping.
    WORD WaitForDisc(WORD nFlags, const CString& sName, BOOL bPromptScreen);

    // The path alias resolved, or the path unchanged when no alias applies.
    CString ResolvePath(const CString& sPath) const;
    // The movie player holds the resource manager while a movie is shown: a count, marked
    // held while above 0. Any thread.
    void HoldLoading();
    void ReleaseLoading();
    BOOL IsLoadingHeld() const { return m_bLoadingHeld.load(); }
    // TRUE for a name that stays in the folder it is appended to: not empty, not "." or "..",
    // without a separator or a drive. Names from data pass this before they become paths.
    static BOOL IsPlainFileName(const CString& sName);
    // The names of asNames that are plain and whose entry sFolder + name + pszExtension exists
    // and is no link (a link could lead out of the folder), in their order.
    static std::vector<CString> GetPlainEntries(const CString& sFolder, const std::vector<CString>& asNames,
                                                LPCSTR pszExtension);

    // Packs the folder's files, except the game's state file, pictures and maps, into
    // folder + DIMM_SAVE_ARCHIVE_NAME and deletes the packed files. FALSE (the folder left as
    // it was, no archive) when the folder cannot be listed or any file cannot be packed.
    BOOL WriteSaveArchive(const CString& sFolder);
    // Builds a save folder from a working folder in one pass, leaving the source as it was:
    // the files the archive packs go into target + DIMM_SAVE_ARCHIVE_NAME, the ones it keeps
    // outside are copied beside it. The target is made when missing and must hold nothing
    // yet: its files are made as named, with no case-blind look-up. FALSE when the source
    // lists nothing or a file cannot be packed or copied; the target may then hold part of
    // the files. aHeld names files the caller has just written into the source, with their
    // bytes: those are taken from memory, not read back (a name matches as listed, case and
    // all). With pMoved, a kept file held with bMayMove that is a plain file is moved into the
    // target instead, and its name added there: the source lacks it afterwards, even when the
    // call fails.
    BOOL WriteSaveArchive(const CString& sSource, const CString& sTarget,
                          const std::vector<CDimmHeldFile>& aHeld = {}, std::vector<CString>* pMoved = nullptr);
    // Unpacks "<save name>.SAV" (or DIMM_SAVE_ARCHIVE_NAME) into the folder: only once the
    // whole archive is checked are the folder's unpacked files cleared, the members written
    // and the archive deleted. FALSE for a damaged archive, which is logged and kept with the
    // folder untouched. A missing archive is TRUE only for the save "default" (the folder is
    // then cleared as by an empty archive); otherwise FALSE, the folder untouched.
    BOOL ReadSaveArchive(const CString& sFolder, const CString& sSaveName);
    // Copy the files (not sub-folders) of a folder, or those matching a pattern, replacing
    // existing ones. FALSE when the target cannot be made, the source lists nothing or a copy fails.
    BOOL CopyDirectory(const CString& sSource, const CString& sTarget);
    BOOL CopyDirectoryFiles(const CString& sSource, const CString& sPattern, const CString& sTarget);
    // TRUE when every file (not sub-folder) is deleted or the folder lists nothing.
    BOOL DeleteDirectoryFiles(const CString& sFolder);
    // Makes every missing folder of the path's directory part (up to its last separator).
    // sResolved is the alias-resolved path; FALSE when a folder cannot be made.
    BOOL CreateDirectoryPath(const CString& sPath, CString& sResolved);
    // FALSE when the file cannot be opened for reading. The name must not be empty.
    BOOL GetFileStatus(const CString& sFileName, CDimmFileStatus& status);
    // Writes the bytes to folder + name, making the folders and clearing a read-only bit first,
    // under m_csWrite.
    BOOL WriteFileToDirectory(const CString& sFolder, const CString& sFileName, const BYTE* pData, DWORD nSize);
    // Writes the data as the resource's name and type extension into the folder (added to the
    // directory list without its files when missing) and points its key-table slot there. A
    // demanded resource keeps its old data until its last release. FALSE when nothing was written.
    BOOL WriteResToDirectory(const CString& sFolder, CRes* pRes, const BYTE* pData, DWORD nSize);


    // Resource objects. GetResObject counts one reference on the slot (creating the object
    // on first use); ReleaseResObject drops it and deletes the object at the last.
    CRes* GetResObject(const CResRef& resRef, WORD nType, BOOL bReportMissing);
    void ReleaseResObject(CRes* pRes);
    // The data, null when none can be had; a null demand is not counted. Any thread.
    void* Demand(CRes* pRes);
    void Release(CRes* pRes);
    void Request(CRes* pRes);
    void CancelRequest(CRes* pRes);
    void SetPriority(CRes* pRes, int nPriority);
    void SetQueuePriority(int nList, int nPriority, int nCount);
    void Dump(CRes* pRes, BOOL bRelease, BOOL bToPriority0);
    // Gives an undemanded resource its new location, moving its requests' archive references.
    void MoveResLocator(CRes* pRes, DWORD nLocator);
    // Points the resource at its new location: at once when undemanded, else at its last release.
    void Repoint(CRes* pRes, DWORD nLocator);
    // Replaces the data by an inflated copy (the budget keeps counting the stored size).
    void ReplaceResData(CRes* pRes, BYTE* pData, DWORD nSize);
    BOOL AllocResData(CRes* pRes, DWORD nSize);
    void TrimReleasable(uint64_t nBytes);
    BOOL TrimMemory();
    // The bytes of every loaded and releasable resource, under the list lock: the debug key's
    // look at what the manager holds. Nothing is shown or written.
    uint64_t ListResources(int nFlags);
    BOOL IsMemoryLow() const;
    int GetMemoryLevel(BOOL bNT) const;
    BOOL HasRequests(int nPriority);
    int GetRequestCount(int nPriority = -1);
    BOOL ResumeLoader();
    BOOL PauseLoader();
    BOOL UnpauseLoader();
    // One run of the loader thread's work: passes over the request lists, priority 2 first.
    void AsyncLoader();
    void ClearLists();
    BOOL LoadResFromFile(CRes* pRes, const CString& sPath);
    // One loader step of at most nMaxBytes; the caller holds the load lock and set the marker.
    DWORD LoadResStep(CRes* pRes, DWORD nMaxBytes) { return LoadRes(pRes, nMaxBytes, m_pLoaderMarker); }
    DWORD GetLooseFileSize(CRes* pRes);
    DWORD ReadLooseFile(CRes* pRes, DWORD nLength, DWORD nOffset);
    DWORD GetTileCount(DWORD nLocator, const CResRef& resRef, WORD nType);
    // Reads the machine's memory and sets the budget from it (64-bit, clamped).
    void InitMemory();
    void SetMemoryLimitFromMachine(BOOL bNT);
    BOOL IsArchiveLocator(DWORD nLocator) const;

    CPtrList m_aLists[DIMM_LISTS];
    std::atomic<CRes*> m_pPartialRes{nullptr}; // the one resource partly read; set under the read lock
    DWORD m_nPartialDone = 0;
    // Changed under the list lock; read without it by the loader's checks.
    std::atomic<uint64_t> m_nMemoryLimit{DIMM_DEFAULT_MEMORY_LIMIT};
    std::atomic<uint64_t> m_nMemoryUsed{0};
    uint64_t m_nTotalPhysicalMemory = 0;
    LONG m_nPauseCount = 0;
    std::atomic<CRes*> m_pDemandMarker{nullptr};
    std::atomic<CRes*> m_pLoaderMarker{nullptr};
    std::atomic<BOOL> m_bLoaderStop{FALSE};
    std::atomic<BOOL> m_bLoaderBusy{FALSE};
    HANDLE m_hLoaderWake = nullptr; // set by ResumeLoader; the loader thread waits on it
    CResCache* m_pResCache = nullptr;
    CCriticalSection m_csList;
    CCriticalSection m_csRead;
    CCriticalSection m_csArchive;
    CCriticalSection m_csWrite;

    CKeyTable m_cKeyTable;
    CAliasList* m_pAliases = nullptr; // the application's; none means paths stay as written
    CCriticalSection m_csLoad;

    // Disc volumes
    WORD m_wDiscsPresent = 0x0001;
    BYTE m_bDiscPromptActive = 0;
    BYTE m_nPromptSingleMedia = 0;
    BYTE m_nPromptDisc = 0;
    CString m_sPromptDrive;
    BOOL m_bQuitDuringPrompt = FALSE;
    BYTE m_bDiscVolumePresent = 0;

private:
    void* DemandResData(CRes* pRes);
    DWORD LoadRes(CRes* pRes, DWORD nMaxBytes, std::atomic<CRes*>& marker);
    DWORD ContinuePartialLoad(CRes* pRes, DWORD nMaxBytes, std::atomic<CRes*>& marker);
    BOOL IsComplete(const CRes* pRes);
    void MarkLoaded(CRes* pRes);
    void RunLoadedHook(CRes* pRes);
    void MoveToList(CRes* pRes, int nList);
    void TakeOffList(CRes* pRes);
    void FreeResData(CRes* pRes);
    void DumpUndemanded(int nList, uint64_t nHeadroom);
    void TakeArchiveReference(DWORD nLocator, LONG nCount);
    void DropArchiveReference(DWORD nLocator, LONG nCount);
    DWORD GetSourceSize(CRes* pRes);
    DWORD ReadSource(CRes* pRes, DWORD nOffset, DWORD nLength);
    bool LoaderMayRun() const;
    // The file of a loose resource, empty when the locator names no folder of the list or
    // the name is no plain file name.
    CString GetLooseFilePath(DWORD nLocator, const CResRef& resRef, WORD nType) const;

    // Reads and checks the whole key file; the resource table starts at *pnResources.
    BOOL ReadKeyFile(std::vector<BYTE>& aData, DWORD* pnArchives, DWORD* pnResources, DWORD* pnArchiveOffset,
                     DWORD* pnResourceOffset);
    // Logs and keeps the cause of a refused key file; FALSE for the caller to return.
    BOOL RefuseKeyFile(const CString& sFault);
    void AddResourceEntries(const std::vector<BYTE>& aData, DWORD nResources, DWORD nResourceOffset);
    void AddDirectories();

    CString m_sKeyFile;
    CString m_sKeyTableFault;
    std::vector<CDimmArchive> m_aArchives;
    std::vector<CResFile*> m_aResFiles;
    std::vector<CString> m_aDirectories;
    std::vector<WORD> m_aDirectoryTypes; // beside it: the one type a folder lends, 0 all
    BOOL m_bTemporaryKeyAdd = FALSE;
    BOOL m_bTemporaryDirectoryAdded = FALSE;
    std::atomic<LONG> m_nLoadingHolds{0};
    std::atomic<BOOL> m_bLoadingHeld{FALSE};
};
