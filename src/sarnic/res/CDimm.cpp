// The key file is read whole and checked before anything is built from it: counts and
// offsets against the file size (64-bit arithmetic), archive names inside the file,
// terminated and relative (no drive, no root, no ".."), since an archive name becomes a
// path. Then the table gets 1024 + count / 0.85 slots, so it starts at most 85 percent full.
#include "sarnic/res/CDimm.h"

#include <new>

#include "sarnic/res/CAliasList.h"
#include "sarnic/core/CByteReader.h"
#include "platform/CFile.h"
#include "sarnic/res/CRes.h"
#include "sarnic/res/CResCache.h"
#include "sarnic/res/CResFile.h"
#include "sarnic/app/CSarnic.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Whole files above this are not key files; reading them would only exhaust memory.
constexpr uint64_t CDIMM_MAX_KEY_FILE = 256ull * 1024 * 1024;

// Folds slashes to backslashes and refuses any component that is exactly "..": "data/../x.bif"
// fails while "data\a..b.bif" passes. A colon anywhere is refused, which covers drive letters and
// aliases alike.
bool IsPlainArchiveName(const CString& sName)
{
    if (sName.IsEmpty() || sName[0] == '\\' || sName[0] == '/' || sName.Find(':') >= 0)
        return false;
    CString sCopy = sName;
    sCopy.Replace('/', '\\');
    int nStart = 0;
    // The test is <= so that an empty last component is still visited; nStart then becomes length
    // + 1 and ends the loop.
    while (nStart <= sCopy.GetLength()) {
        int nEnd = sCopy.Find('\\', nStart);
        if (nEnd < 0)
            nEnd = sCopy.GetLength();
        if (sCopy.Mid(nStart, nEnd - nStart) == "..")
            return false;
        nStart = nEnd + 1;
    }
    return true;
}

CString UpperCopy(const CString& s)
{
    CString sCopy = s;
    sCopy.MakeUpper();
    return sCopy;
}

} // namespace

CDimm::CDimm()
{
    // The cache must exist before any key table is loaded, since DestroyKeyTable calls it without
    // a null check.
    m_pResCache = new CResCache(this);
    InitMemory();
}

CDimm::~CDimm()
{
    // Has to come before the delete, because it empties the cache through m_pResCache.
    DestroyKeyTable();
    delete m_pResCache;
}

BOOL CDimm::IsPlainFileName(const CString& sName)
{
    if (sName.IsEmpty() || sName == "." || sName == "..")
        return FALSE;
    return sName.FindOneOf("\\/:") < 0 ? TRUE : FALSE;
}

std::vector<CString> CDimm::GetPlainEntries(const CString& sFolder, const std::vector<CString>& asNames,
                                            LPCSTR pszExtension)
{
    std::vector<CString> asPlain;
    for (const CString& sName : asNames) {
        if (!IsPlainFileName(sName))
            continue;
        // FindFirstFileA describes the entry itself and not a link's target, so the reparse bit
        // tested below shows up here.
        WIN32_FIND_DATAA data{};
        HANDLE hFind = FindFirstFileA(sFolder + sName + pszExtension, &data);
        if (hFind == INVALID_HANDLE_VALUE)
            continue;
        FindClose(hFind);
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
            asPlain.push_back(sName);
    }
    return asPlain;
}

void CDimm::HoldLoading()
{
    ++m_nLoadingHolds;
    m_bLoadingHeld = TRUE;
}

void CDimm::ReleaseLoading()
{
    if (--m_nLoadingHolds <= 0) {
        m_nLoadingHolds = 0;
        m_bLoadingHeld = FALSE;
    }
}

CString CDimm::ResolvePath(const CString& sPath) const
{
    CString sResolved;
    if (m_pAliases != nullptr && m_pAliases->ResolveFileName(sPath, sResolved))
        return sResolved;
    return sPath;
}

BOOL CDimm::RefuseKeyFile(const CString& sFault)
{
    m_sKeyTableFault = sFault;
    LogPrintf("Key file %s: %s\n", m_sKeyFile.GetString(), sFault.GetString());
    return FALSE;
}

// The four outputs are written only after every check has passed, so after FALSE the caller must
// not read them. The order of the two offsets is tested before their difference is used, since the
// unsigned subtraction would wrap otherwise. The offsets count from the start of aData.
BOOL CDimm::ReadKeyFile(std::vector<BYTE>& aData, DWORD* pnArchives, DWORD* pnResources, DWORD* pnArchiveOffset,
                        DWORD* pnResourceOffset)
{
    m_sKeyTableFault.Empty();
    CFile file;
    if (!file.Open(m_sKeyFile, CFile::modeRead | CFile::typeBinary))
        return RefuseKeyFile("cannot be opened");
    uint64_t nLength = file.GetLength();
    // The upper limit also keeps the casts to size_t and UINT below from losing bits.
    if (nLength < DIMM_KEY_HEADER_BYTES || nLength > CDIMM_MAX_KEY_FILE) {
        CString sFault;
        sFault.Format("%llu bytes is no key file", (unsigned long long)nLength);
        return RefuseKeyFile(sFault);
    }
    aData.resize((size_t)nLength);
    if (file.Read(aData.data(), (UINT)nLength) != nLength)
        return RefuseKeyFile("cannot be read to its end");

    CByteReader rd(aData.data(), nLength);
    DWORD dwSignature = rd.ReadU32();    // 0x00
    DWORD dwVersion = rd.ReadU32();      // 0x04
    DWORD nArchives = rd.ReadU32();      // 0x08
    DWORD nResources = rd.ReadU32();     // 0x0C
    DWORD nArchiveOffset = rd.ReadU32(); // 0x10
    DWORD nResourceOffset = rd.ReadU32(); // 0x14
    if (rd.Failed() || dwSignature != DIMM_KEY_SIGNATURE || dwVersion != DIMM_KEY_VERSION)
        return RefuseKeyFile("its signature or version is not that of a key file");
    if (nArchives == 0 && nResources == 0)
        return RefuseKeyFile("it lists no archives and no resources");
    // The archive table and its names lie between the two offsets; the resource table follows.
    if (nArchiveOffset > nResourceOffset || !rd.Holds(nArchiveOffset, nResourceOffset - nArchiveOffset) ||
        (uint64_t)nArchives * DIMM_KEY_ARCHIVE_BYTES > (uint64_t)(nResourceOffset - nArchiveOffset) ||
        !rd.Holds(nResourceOffset, (uint64_t)nResources * DIMM_KEY_RESOURCE_BYTES) ||
        nArchives > DIMM_ARCHIVE_MAX_INDEX + 1)
        return RefuseKeyFile("counts or offsets lie outside the file");
    *pnArchives = nArchives;
    *pnResources = nResources;
    *pnArchiveOffset = nArchiveOffset;
    *pnResourceOffset = nResourceOffset;
    return TRUE;
}

// Relies on ReadKeyFile having proved that nResources records fit at nResourceOffset; the reader
// is not tested again here. The fields follow one another without padding, so the reads must stay
// in this order.
void CDimm::AddResourceEntries(const std::vector<BYTE>& aData, DWORD nResources, DWORD nResourceOffset)
{
    CByteReader rd(aData.data(), aData.size());
    rd.Seek(nResourceOffset);
    for (DWORD i = 0; i < nResources; ++i) {
        BYTE aName[CRESREF_LENGTH];
        rd.ReadBytes(aName, sizeof(aName)); // 0x00
        WORD nType = rd.ReadU16();          // 0x08
        DWORD nLocator = rd.ReadU32();      // 0x0A
        m_cKeyTable.Add(CResRef(aName), nType, nLocator);
    }
}

// The position in m_aDirectories becomes the folder's number in the key table, so the order of the
// list matters. A folder without an entry in the type list counts as 0 and lends all its files.
void CDimm::AddDirectories()
{
    for (size_t i = 0; i < m_aDirectories.size(); ++i)
        m_cKeyTable.AddDirectory((DWORD)i, m_aDirectories[i],
                                 i < m_aDirectoryTypes.size() ? m_aDirectoryTypes[i] : 0);
}

// The old table goes first, so a failed load leaves the manager without archives or resources, not
// with the previous ones. Archive records and file objects are built in local vectors and swapped
// in once the steps that can refuse the load are over. Only then is the table filled and marked
// loaded, the flag GetArchive and the reloads go by.
BOOL CDimm::LoadKeyTable(LPCSTR pszKeyFile)
{
    DestroyKeyTable();
    if (pszKeyFile != nullptr)
        m_sKeyFile = pszKeyFile;
    else if (g_pSarnic != nullptr)
        m_sKeyFile = g_pSarnic->GetKeyFileName();
    else
        m_sKeyFile = "Sarnic.key";

    std::vector<BYTE> aData;
    DWORD nArchives, nResources, nArchiveOffset, nResourceOffset;
    if (!ReadKeyFile(aData, &nArchives, &nResources, &nArchiveOffset, &nResourceOffset))
        return FALSE;

    CByteReader rd(aData.data(), aData.size());
    rd.Seek(nArchiveOffset);
    std::vector<CDimmArchive> aArchives(nArchives);
    for (DWORD i = 0; i < nArchives; ++i) {
        CDimmArchive& archive = aArchives[i];
        archive.nSize = rd.ReadU32();      // 0x00
        DWORD nNameOffset = rd.ReadU32();  // 0x04
        rd.ReadU16();                      // 0x08 name length: the terminator is relied on
        archive.nFlags = rd.ReadU16();     // 0x0A
        // The name must lie in the archive block and end there.
        if (nNameOffset < nArchiveOffset || nNameOffset >= nResourceOffset)
            return RefuseKeyFile("an archive's name lies outside the archive table");
        // The scan stops at the resource table, whose offset ReadKeyFile found to be inside the
        // file, so aData is not read past its end. A name of length 0 gets through the scan and is
        // refused by IsPlainArchiveName.
        DWORD nEnd = nNameOffset;
        while (nEnd < nResourceOffset && aData[nEnd] != 0)
            ++nEnd;
        if (nEnd >= nResourceOffset)
            return RefuseKeyFile("an archive's name runs past the archive table");
        archive.sName = CString((LPCSTR)&aData[nNameOffset], (int)(nEnd - nNameOffset));
        if (!IsPlainArchiveName(archive.sName))
            return RefuseKeyFile("archive name " + archive.sName + " leaves the game folders");
        // The cached bit describes a state in memory, so one set in the file is dropped: 0x0201
        // becomes 0x0001.
        archive.nFlags &= (WORD)~DIMM_LOCATION_CACHED;
    }

    // The quotient is cut to a whole number before the sum: 1000 resources give 1024 + 1176 = 2200
    // slots.
    if (!m_cKeyTable.AllocTable((DWORD)(CKEYTABLE_BASE_SLOTS + (uint64_t)(nResources / 0.85))))
        return RefuseKeyFile("its resource table does not fit in memory");
    std::vector<CResFile*> aResFiles;
    for (DWORD i = 0; i < nArchives; ++i) {
        CResFile* pFile = new (std::nothrow) CResFile(this, (int)i);
        if (pFile == nullptr) {
            // Nothing has reached the members yet, so the objects made so far are known only to
            // this vector and have to be deleted here.
            for (CResFile* p : aResFiles)
                delete p;
            m_cKeyTable.FreeTable();
            return FALSE;
        }
        aResFiles.push_back(pFile);
    }
    // Both vectors are indexed by archive number, the same number that forms the top 12 bits of a
    // locator, so they must be replaced together.
    m_aArchives.swap(aArchives);
    m_aResFiles.swap(aResFiles);

    AddResourceEntries(aData, nResources, nResourceOffset);
    AddDirectories();
    m_cKeyTable.m_bLoaded = TRUE;
    // A cache that cannot be used (hd0: not configured) leaves compressed archives unreadable;
    // everything else still loads.
    m_pResCache->InitCache(CRESCACHE_DEFAULT_DIRECTORY);
    return TRUE;
}

BOOL CDimm::ReloadKeyTable()
{
    // A refused key file leaves no archives to point into: a reload must not make its
    // resources look loaded.
    if (!m_cKeyTable.m_bLoaded)
        return FALSE;
    // Reading happens before the lock is taken, so other threads do not wait for the disk and a
    // file that no longer reads leaves the table as it was. The archive records are not rebuilt;
    // only resources and folders are listed again.
    std::vector<BYTE> aData;
    DWORD nArchives, nResources, nArchiveOffset, nResourceOffset;
    if (!ReadKeyFile(aData, &nArchives, &nResources, &nArchiveOffset, &nResourceOffset))
        return FALSE;
    // The table changes under the list lock: other threads look names up in it under that lock.
    CCriticalSectionGuard guard(m_csList);
    // The order of these steps matters: the marks are cleared, everything still present is added
    // again, and only then are the entries left unlisted cleared. Clearing those earlier would hit
    // resources that are still there.
    m_cKeyTable.ClearListedMarks();
    AddResourceEntries(aData, nResources, nResourceOffset);
    AddDirectories();
    m_cKeyTable.m_bLoaded = TRUE;
    m_cKeyTable.ClearUnlisted();
    return TRUE;
}

BOOL CDimm::RelistDirectory(const CString& sPath)
{
    if (!m_cKeyTable.m_bLoaded)
        return FALSE;
    const DWORD nDirectory = GetDirectoryIndex(sPath);
    if (nDirectory == DIMM_NOT_IN_DIRECTORY_LIST)
        return FALSE;
    CCriticalSectionGuard guard(m_csList);
    // The index is unchanged, so locators into this and the other folders keep their meaning. The
    // closing TRUE sets this repeat listing apart from the first listings in AddDirectories and
    // AddToDirectoryList, which leave that argument out.
    m_cKeyTable.AddDirectory(nDirectory, m_aDirectories[nDirectory],
                             nDirectory < m_aDirectoryTypes.size() ? m_aDirectoryTypes[nDirectory] : 0, TRUE);
    return TRUE;
}

// Runs at the start of every LoadKeyTable as well as in the destructor, so it also has to work
// when nothing is loaded.
void CDimm::DestroyKeyTable()
{
    // Cache entries name archives by index, so they go with the archives.
    m_pResCache->Empty();
    m_cKeyTable.FreeTable();
    ClearLists();
    // The vector holds plain pointers to objects made by LoadKeyTable; clearing it alone would
    // leak them.
    for (CResFile* pFile : m_aResFiles)
        delete pFile;
    m_aResFiles.clear();
    m_aArchives.clear();
}

DWORD CDimm::GetResLocator(const CResRef& resRef, WORD nType) const
{
    CKeyTableEntry* pEntry = m_cKeyTable.Find(resRef, nType);
    return pEntry ? pEntry->nLocator : CKEYTABLE_NO_LOCATION;
}

// The name may match anywhere in the path, so "area" finds "data\area.bif" but also
// "data\bigarea.bif", whichever is listed first. Index 3 gives 0x00300000. From index 0x800 the
// prefix is negative as a LONG, so a caller must compare with -1 and not test for less than 0.
LONG CDimm::GetArchiveIndex(const CString& sName) const
{
    CString sWanted = UpperCopy(sName + ".BIF");
    for (size_t i = 0; i < m_aArchives.size(); ++i)
        if (UpperCopy(m_aArchives[i].sName).Find(sWanted) >= 0)
            return (LONG)(i << 20);
    return -1;
}

CResFile* CDimm::GetArchive(DWORD nLocator) const
{
    // The top 12 bits are the archive number: 0x00500007 names archive 5. The value for an
    // unlisted resource, 0xFFFFFFFF, gives 0xFFF, which is above the largest archive index allowed
    // and so ends in null.
    DWORD nIndex = nLocator >> 20;
    if (!m_cKeyTable.m_bLoaded || nIndex >= m_aResFiles.size())
        return nullptr;
    return m_aResFiles[nIndex];
}

// The pointer leads into the vector and is good only until the key table is loaded again or
// destroyed.
CDimmArchive* CDimm::GetArchiveEntry(int nIndex)
{
    if (nIndex < 0 || nIndex >= (int)m_aArchives.size())
        return nullptr;
    return &m_aArchives[(size_t)nIndex];
}

BOOL CDimm::AddToDirectoryList(const CString& sPath, BOOL bAddFiles, WORD nOnlyType)
{
    // Folders are stored and compared in resolved form, so an alias and the real path it leads to
    // count as the same folder.
    CString sResolved = ResolvePath(sPath);
    for (const CString& sDirectory : m_aDirectories)
        if (sDirectory.CompareNoCase(sResolved) == 0)
            return FALSE;
    if ((int)m_aDirectories.size() >= DIMM_MAX_DIRECTORIES)
        return FALSE;
    m_aDirectories.push_back(sResolved);
    // Brings the type list to one short of the folder list, filling gaps with 0, so the type
    // pushed next lands at the new folder's index.
    m_aDirectoryTypes.resize(m_aDirectories.size() - 1, 0);
    m_aDirectoryTypes.push_back(nOnlyType);
    // Without bAddFiles the folder's files enter the table only when it is next loaded, reloaded
    // or this folder is relisted.
    if (m_cKeyTable.m_bLoaded && bAddFiles) {
        CCriticalSectionGuard guard(m_csList);
        m_cKeyTable.AddDirectory((DWORD)(m_aDirectories.size() - 1), sResolved, nOnlyType);
    }
    return TRUE;
}

BOOL CDimm::RemoveFromDirectoryList(const CString& sPath, BOOL bReload)
{
    CString sResolved = ResolvePath(sPath);
    for (size_t i = 0; i < m_aDirectories.size(); ++i) {
        if (m_aDirectories[i].CompareNoCase(sResolved) != 0)
            continue;
        m_aDirectories.erase(m_aDirectories.begin() + (long)i);
        if (i < m_aDirectoryTypes.size())
            m_aDirectoryTypes.erase(m_aDirectoryTypes.begin() + (long)i);
        // The files of later folders moved up one index, so their locators changed.
        if (m_cKeyTable.m_bLoaded && bReload) {
            // The load lock is taken first and ReloadKeyTable then takes the list lock. Code that
            // needs both must keep this order, or two threads can block each other.
            m_csLoad.Lock();
            ReloadKeyTable();
            m_csLoad.Unlock();
        }
        // Leaving at once is needed as well as enough: the erase has shifted the later elements
        // under i, and AddToDirectoryList admits no duplicates.
        return TRUE;
    }
    return FALSE;
}

DWORD CDimm::GetDirectoryIndex(const CString& sPath) const
{
    CString sResolved = ResolvePath(sPath);
    for (size_t i = 0; i < m_aDirectories.size(); ++i)
        if (m_aDirectories[i].CompareNoCase(sResolved) == 0)
            return (DWORD)i;
    // This value is 80 while the list holds at most 64 folders, so it cannot be mistaken for an
    // index.
    return DIMM_NOT_IN_DIRECTORY_LIST;
}

BOOL CDimm::GetDirectory(int nIndex, CString& sPath) const
{
    if (nIndex < 0 || nIndex >= (int)m_aDirectories.size())
        return FALSE;
    sPath = ResolvePath(m_aDirectories[(size_t)nIndex]);
    return TRUE;
}

// Goes by the files on disk and not by the key table, and the earliest folder in the list wins.
// The name is appended directly, so entries must end in a separator. sDirectory is untouched on
// FALSE.
BOOL CDimm::FindInDirectoryList(const CString& sFileName, CString& sDirectory) const
{
    for (const CString& sEntry : m_aDirectories) {
        if (GetFileAttributesA(sEntry + sFileName) != INVALID_FILE_ATTRIBUTES) {
            sDirectory = sEntry;
            return TRUE;
        }
    }
    return FALSE;
}

// Must be paired with RemoveTemporaryKey before the next call, as one pair of flags holds the
// state of the single temporary key.
BOOL CDimm::AddTemporaryKey(const CString& sDirectory, const CResRef& resRef, WORD nType)
{
    if (m_bTemporaryKeyAdd != FALSE)
        SnAssert(__LINE__, "CDimm", "m_bTemporaryKeyAdd == FALSE", nullptr);
    m_bTemporaryDirectoryAdded = FALSE;
    // The folder is added without its files, so that only the one resource becomes visible. The
    // flag records that this call added it; a folder listed beforehand then stays when the key is
    // removed.
    if (GetDirectoryIndex(sDirectory) == DIMM_NOT_IN_DIRECTORY_LIST)
        m_bTemporaryDirectoryAdded = AddToDirectoryList(sDirectory, FALSE);
    DWORD dirValue = GetDirectoryIndex(sDirectory);
    // Adding fails when the list is full, and the index is then still the not-listed value, which
    // must not end up in a locator.
    if (dirValue == DIMM_NOT_IN_DIRECTORY_LIST)
        SnAssert(__LINE__, "CDimm", "dirValue != DIMM_NOT_IN_DIRECTORY_LIST", nullptr);
    {
        CCriticalSectionGuard guard(m_csList);
        m_cKeyTable.Add(resRef, nType, CKeyTableDirectoryLocator(dirValue));
    }
    m_bTemporaryKeyAdd = TRUE;
    return TRUE;
}

BOOL CDimm::RemoveTemporaryKey(const CString& sDirectory, const CResRef& resRef, WORD nType)
{
    if (m_bTemporaryKeyAdd != TRUE)
        SnAssert(__LINE__, "CDimm", "m_bTemporaryKeyAdd == TRUE", nullptr);
    {
        CCriticalSectionGuard guard(m_csList);
        CKeyTableEntry* pKey = m_cKeyTable.Find(resRef, nType);
        if (pKey == nullptr)
            SnAssert(__LINE__, "CDimm", "pKey != NULL", nullptr);
        // The key is removed before the folder, while its locator still names a listed one.
        m_cKeyTable.Remove(resRef, nType);
    }
    // FALSE skips the reload. The folder was appended at the end, so as long as none was added
    // after it, no other folder's index moves and the remaining locators stay right.
    if (m_bTemporaryDirectoryAdded)
        RemoveFromDirectoryList(sDirectory, FALSE);
    m_bTemporaryDirectoryAdded = FALSE;
    m_bTemporaryKeyAdd = FALSE;
    return TRUE;
}
