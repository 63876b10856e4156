// CDimm.h — the resource manager: finds every resource by name and type through the key
// table, filled from the key file and the loose files of the directory list.
#pragma once
#include <vector>

#include "CCriticalSection.h"
#include "CKeyTable.h"
#include "CString.h"
#include "WinTypes.h"

class CAliasList;
class CResFile;

constexpr DWORD DIMM_NOT_IN_DIRECTORY_LIST = 80;
constexpr int DIMM_MAX_DIRECTORIES = 64;
constexpr DWORD DIMM_KEY_SIGNATURE = 0x2059454B; // "KEY "
constexpr DWORD DIMM_KEY_VERSION = 0x20203156;   // "V1  "
constexpr int DIMM_KEY_HEADER_BYTES = 24;
constexpr int DIMM_KEY_ARCHIVE_BYTES = 12;
constexpr int DIMM_KEY_RESOURCE_BYTES = 14;
constexpr DWORD DIMM_ARCHIVE_MAX_INDEX = 0xFBF;

// Location flags of an archive entry.
constexpr WORD DIMM_LOCATION_HD0 = 0x0001;
constexpr WORD DIMM_LOCATION_CD0 = 0x0002;
constexpr WORD DIMM_LOCATION_CD1 = 0x0004;
constexpr WORD DIMM_LOCATION_CD2 = 0x0008;
constexpr WORD DIMM_LOCATION_CD3 = 0x0010;
constexpr WORD DIMM_LOCATION_CACHED = 0x0200; // in memory only: an expanded copy is cached

// A saved game's folder packs its files into this archive (see CDimm::WriteSaveArchive).
constexpr LPCSTR DIMM_SAVE_ARCHIVE_NAME = "VELKARA2.SAV";
constexpr LPCSTR DIMM_SAVE_SIGNATURE = "SAV V1.0";
constexpr int DIMM_SAVE_SIGNATURE_BYTES = 8;

// What CDimm::GetFileStatus reports of one file.
struct CDimmFileStatus {
    uint64_t nSize = 0;
    DWORD dwAttributes = 0; // FILE_ATTRIBUTE_*
    int64_t nModifiedTime = 0; // seconds since 1970; 0 while the platform layer cannot tell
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
    void DestroyKeyTable();
    // Reads the key file again after the directory list or its files changed; slots keep
    // their objects and only locations change. FALSE when the key file no longer reads.
    BOOL ReloadKeyTable();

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

    BOOL AddToDirectoryList(const CString& sPath, BOOL bAddFiles);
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

    // The path alias resolved, or the path unchanged when no alias applies.
    CString ResolvePath(const CString& sPath) const;

    // Packs the folder's files, except the game's state file, pictures and maps, into
    // folder + DIMM_SAVE_ARCHIVE_NAME and deletes the packed files. FALSE (the folder left as
    // it was, no archive) when the folder cannot be listed or any file cannot be packed.
    BOOL WriteSaveArchive(const CString& sFolder);
    // Clears the folder's unpacked files, unpacks "<save name>.SAV" (or DIMM_SAVE_ARCHIVE_NAME)
    // into it and deletes the archive. A missing archive is TRUE only for the save "default".
    // FALSE for a bad archive; the members unpacked before the fault stay.
    BOOL ReadSaveArchive(const CString& sFolder, const CString& sSaveName);
    // Copy the files (not sub-folders) of a folder, or those matching a pattern, replacing
    // existing ones. FALSE when the target cannot be made, the source lists nothing or a copy fails.
    BOOL CopyDirectory(const CString& sSource, const CString& sTarget);
    BOOL CopyFiles(const CString& sSource, const CString& sPattern, const CString& sTarget);
    // TRUE when every file (not sub-folder) is deleted or the folder lists nothing.
    BOOL DeleteDirectoryFiles(const CString& sFolder);
    // Makes every missing folder of the path's directory part (up to its last separator).
    // sResolved is the alias-resolved path; FALSE when a folder cannot be made.
    BOOL CreateDirectoryPath(const CString& sPath, CString& sResolved);
    // FALSE when the file cannot be opened for reading. The name must not be empty.
    BOOL GetFileStatus(const CString& sFileName, CDimmFileStatus& status);
    // Writes the bytes to folder + name, making the folders and clearing a read-only bit first.
    BOOL WriteFileToDirectory(const CString& sFolder, const CString& sFileName, const BYTE* pData, DWORD nSize);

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
    // Reads and checks the whole key file; the resource table starts at *pnResources.
    BOOL ReadKeyFile(std::vector<BYTE>& aData, DWORD* pnArchives, DWORD* pnResources, DWORD* pnArchiveOffset,
                     DWORD* pnResourceOffset) const;
    void AddResourceEntries(const std::vector<BYTE>& aData, DWORD nResources, DWORD nResourceOffset);
    void AddDirectories();

    CString m_sKeyFile;
    std::vector<CDimmArchive> m_aArchives;
    std::vector<CResFile*> m_aResFiles;
    std::vector<CString> m_aDirectories;
    BOOL m_bTemporaryKeyAdd = FALSE;
    BOOL m_bTemporaryDirectoryAdded = FALSE;
};
