// Save archives and the folder operations of saving and loading. The archive is read whole
// and every member is checked and inflated before the folder is touched: its name becomes a
// path, so it must be a plain name terminated inside its stated length, and every length is
// checked against the bytes left (64-bit arithmetic) and against a ceiling before a buffer is
// sized by it. The working directory is never changed: other threads resolve paths meanwhile.
#include "sarnic/res/CDimm.h"

#include <zlib.h>

#include <utility>
#include <vector>

#include "sarnic/core/CByteReader.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/CFile.h"
#include "sarnic/res/CKeyTable.h"
#include "sarnic/res/CRes.h"
#include "sarnic/app/CSarnic.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Ceilings for what an archive may state: a hostile header must not exhaust memory.
constexpr uint64_t CDIMM_MAX_SAVE_ARCHIVE = 1024ull * 1024 * 1024;
constexpr DWORD CDIMM_MAX_SAVE_MEMBER = 128u * 1024 * 1024; // doubled once at most
constexpr uint64_t CDIMM_MAX_SAVE_INFLATED = 512ull * 1024 * 1024; // all members together
constexpr DWORD CDIMM_SAVE_MIN_BUFFER = 65535;

bool EndsWithSeparator(const CString& s)
{
    return !s.IsEmpty() && (s[s.GetLength() - 1] == '\\' || s[s.GetLength() - 1] == '/');
}

bool IsSeparator(char ch)
{
    return ch == '\\' || ch == '/';
}

// The state file, its pictures and the maps stay outside the archive.
bool IsKeptOutside(const CString& sName, const CString& sArchiveName)
{
    if (sName.CompareNoCase(DIMM_SAVE_ARCHIVE_NAME) == 0)
        return true;
    if (!sArchiveName.IsEmpty() && sName.CompareNoCase(sArchiveName) == 0)
        return true;
    if (sName.Left(10).CompareNoCase(CString("VELKARA2.GAM").Left(10)) == 0)
        return true;
    if (sName.Right(3).CompareNoCase("BMP") == 0)
        return true;
    return sName.CompareNoCase("WORLDMAP.WMP") == 0 || sName.CompareNoCase("EXPMAP.WMP") == 0;
}

// The file is one just opened: its length then is its length now.
BOOL ReadWholeFile(CFile& file, std::vector<BYTE>& aData, uint64_t nCeiling)
{
    uint64_t nLength = file.GetLengthAtOpen();
    if (nLength > nCeiling)
        return FALSE;
    aData.resize((size_t)nLength);
    return nLength == 0 || file.Read(aData.data(), (UINT)nLength) == (UINT)nLength;
}

void AppendU32(std::vector<BYTE>& aBytes, DWORD dwValue)
{
    for (int nShift = 0; nShift < 32; nShift += 8)
        aBytes.push_back((BYTE)(dwValue >> nShift));
}

// Calls the function for every plain file (not folder) of folder + pattern; FALSE when the
// folder lists nothing.
template <typename F> BOOL ForEachFile(const CString& sFolder, LPCSTR pszPattern, F&& fn)
{
    std::vector<CFolderEntry> aEntries;
    if (!ListFolder(sFolder + pszPattern, aEntries))
        return FALSE;
    for (const CFolderEntry& entry : aEntries)
        if (!entry.bFolder)
            fn(CString(entry.sName.c_str()));
    return TRUE;
}

// "000000003-Quick\" names the archive "Quick.SAV".
CString ArchiveNameOfSave(const CString& sSaveName)
{
    CString sName = sSaveName;
    if (EndsWithSeparator(sName))
        sName = sName.Left(sName.GetLength() - 1);
    int nLast = -1;
    for (int i = 0; i < sName.GetLength(); ++i)
        if (IsSeparator(sName[i]))
            nLast = i;
    sName = sName.Mid(nLast + 1);
    int nDigits = 0;
    while (nDigits < sName.GetLength() && sName[nDigits] >= '0' && sName[nDigits] <= '9')
        ++nDigits;
    if (nDigits > 0 && nDigits < sName.GetLength() && sName[nDigits] == '-')
        sName = sName.Mid(nDigits + 1);
    return sName + ".SAV";
}

// The bytes of a file of the source folder: the caller's when it holds them (the name as
// listed), else read into aRead, at most nCeiling of them. FALSE when the file cannot be read;
// an empty file is read, and its pointer may then be null.
BOOL SourceFileBytes(const CString& sSource, const CString& sName, const std::vector<CDimmHeldFile>& aHeld,
                     std::vector<BYTE>& aRead, uint64_t nCeiling, const BYTE*& pData, DWORD& nSize)
{
    for (const CDimmHeldFile& held : aHeld)
        if (held.sName == sName) {
            pData = held.pData;
            nSize = held.nSize;
            return TRUE;
        }
    CFile file;
    if (!file.Open(sSource + sName, CFile::modeRead | CFile::typeBinary) || !ReadWholeFile(file, aRead, nCeiling))
        return FALSE;
    pData = aRead.data();
    nSize = (DWORD)aRead.size();
    return TRUE;
}

// A held file the caller lets go by a rename: only a plain file, as a link would take its
// target's bytes nowhere.
bool MayMoveHeld(const CString& sSource, const CString& sName, const std::vector<CDimmHeldFile>& aHeld)
{
    for (const CDimmHeldFile& held : aHeld)
        if (held.sName == sName) {
            const DWORD dwAttributes = held.bMayMove ? GetSpelledAttributes(sSource + sName) : INVALID_FILE_ATTRIBUTES;
            return dwAttributes != INVALID_FILE_ATTRIBUTES &&
                   (dwAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
        }
    return false;
}

// Packs the named files of the source folder, in their order, into a new archive file. FALSE
// when a file cannot be read or packed, or the archive cannot be written; an archive begun
// is then deleted.
BOOL PackSaveFiles(const CString& sSource, const std::vector<CString>& aNames, const CString& sArchivePath,
                   const std::vector<CDimmHeldFile>& aHeld = {}, UINT nTargetFlags = 0)
{
    CFile archive;
    if (!archive.Open(sArchivePath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary | nTargetFlags))
        return FALSE;
    // The archive is gathered in memory and written at once: five writes a member cost more
    // than packing it.
    std::vector<BYTE> aArchive(DIMM_SAVE_SIGNATURE, DIMM_SAVE_SIGNATURE + DIMM_SAVE_SIGNATURE_BYTES);
    BOOL bOk = TRUE;
    std::vector<BYTE> aInput;
    std::vector<BYTE> aOutput;
    for (const CString& sName : aNames) {
        const BYTE* pInput = nullptr;
        DWORD nLength = 0;
        // A member's lengths are 32 bits wide, so a larger file cannot be packed.
        if (!SourceFileBytes(sSource, sName, aHeld, aInput, 0xFFFFFFFFull - 0x1000000, pInput, nLength)) {
            LogPrintf("Save archive: cannot read %s%s\n", sSource.GetString(), sName.GetString());
            bOk = FALSE;
            break;
        }
        DWORD nCapacity = nLength > CDIMM_SAVE_MIN_BUFFER ? nLength : CDIMM_SAVE_MIN_BUFFER;
        DWORD nOutCapacity = nCapacity + (nCapacity / 1000 > 1024 ? nCapacity / 1000 : 1024) + 12;
        if (aOutput.size() < nOutCapacity)
            aOutput.resize(nOutCapacity);
        DWORD nCompressed = nOutCapacity;
        int nResult = SnCompress(aOutput.data(), &nCompressed, pInput, nLength, 1);
        if (nResult != Z_OK) {
            LogPrintf("Compression Failed for File %s (%d)\n", sName.GetString(), nResult);
            bOk = FALSE;
            break;
        }
        const DWORD nNameBytes = (DWORD)sName.GetLength() + 1;
        const BYTE* pName = (const BYTE*)sName.GetString();
        AppendU32(aArchive, nNameBytes);
        aArchive.insert(aArchive.end(), pName, pName + nNameBytes);
        AppendU32(aArchive, nLength);
        AppendU32(aArchive, nCompressed);
        aArchive.insert(aArchive.end(), aOutput.data(), aOutput.data() + nCompressed);
    }
    if (bOk)
        bOk = archive.Write(aArchive.data(), (UINT)aArchive.size()) == aArchive.size();
    archive.Close();
    if (!bOk)
        DeleteFileA(sArchivePath);
    return bOk;
}

} // namespace

BOOL CDimm::WriteSaveArchive(const CString& sFolderIn)
{
    CString sFolder = ResolvePath(sFolderIn);
    std::vector<CString> aNames;
    if (!ForEachFile(sFolder, "*.*", [&](const CString& sName) {
            if (!IsKeptOutside(sName, CString()))
                aNames.push_back(sName);
        }))
        return FALSE;
    if (!PackSaveFiles(sFolder, aNames, sFolder + DIMM_SAVE_ARCHIVE_NAME))
        return FALSE;
    ForEachFile(sFolder, "*.*", [&](const CString& sName) {
        if (!IsKeptOutside(sName, CString()))
            DeleteFileA(sFolder + sName);
    });
    return TRUE;
}

BOOL CDimm::WriteSaveArchive(const CString& sSourceIn, const CString& sTargetIn, const std::vector<CDimmHeldFile>& aHeld,
                             std::vector<CString>* pMoved)
{
    CString sSource = ResolvePath(sSourceIn);
    CString sTarget = ResolvePath(sTargetIn);
    std::vector<CString> aPacked, aKept;
    if (!ForEachFile(sSource, "*.*", [&](const CString& sName) {
            // An archive lying in the source is neither packed nor copied over the new one.
            if (sName.CompareNoCase(DIMM_SAVE_ARCHIVE_NAME) != 0)
                (IsKeptOutside(sName, CString()) ? aKept : aPacked).push_back(sName);
        }))
        return FALSE;
    CString sResolved;
    if (!CreateDirectoryPath(sTarget + "foo.bar", sResolved) ||
        !PackSaveFiles(sSource, aPacked, sTarget + DIMM_SAVE_ARCHIVE_NAME, aHeld, CFile::modeAsSpelled))
        return FALSE;
    // The target holds nothing yet, so its files are made as named, with no look-up for a
    // name spelled otherwise; the bytes come from the caller when held, else from the source.
    std::vector<BYTE> aRead;
    for (const CString& sName : aKept) {
        if (pMoved != nullptr && MayMoveHeld(sSource, sName, aHeld) &&
            MoveSpelledPath(sSource + sName, sTarget + sName)) {
            pMoved->push_back(sName);
            continue;
        }
        const BYTE* pData = nullptr;
        DWORD nSize = 0;
        CFile file;
        if (!SourceFileBytes(sSource, sName, aHeld, aRead, 0xFFFFFFFFull, pData, nSize) || !file.Open(sTarget + sName, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary | CFile::modeAsSpelled) ||
            (nSize != 0 && file.Write(pData, nSize) != nSize))
            return FALSE;
    }
    return TRUE;
}

namespace {

// One member, inflated in memory while the whole archive is checked.
struct CSaveMember {
    CString sName;
    std::vector<BYTE> aData;
};

// Inflates one member into its stated length, or once into twice the working capacity when
// the stated length was short. FALSE when the stream is corrupt or ends before the stated length.
BOOL InflateMember(const BYTE* pCompressed, DWORD nCompressed, DWORD nLength, std::vector<BYTE>& aData)
{
    aData.resize(nLength > 0 ? nLength : 1);
    DWORD nInflated = nLength;
    int nResult = SnUncompress(aData.data(), &nInflated, pCompressed, nCompressed);
    if (nResult == Z_BUF_ERROR) {
        DWORD nCapacity = nLength > CDIMM_SAVE_MIN_BUFFER ? nLength : CDIMM_SAVE_MIN_BUFFER;
        nInflated = nCapacity * 2; // the member ceiling keeps this inside 32 bits
        aData.resize(nInflated);
        nResult = SnUncompress(aData.data(), &nInflated, pCompressed, nCompressed);
        if (nResult != Z_OK)
            return FALSE;
    } else if (nResult != Z_OK || nInflated != nLength) {
        return FALSE;
    }
    aData.resize(nInflated);
    return TRUE;
}

// Reads and checks every member of the archive; FALSE at the first fault, with nothing made.
BOOL ParseSaveArchive(const std::vector<BYTE>& aArchive, const CString& sArchiveName,
                      std::vector<CSaveMember>& aMembers)
{
    CByteReader rd(aArchive.data(), aArchive.size());
    if (!rd.Holds(0, DIMM_SAVE_SIGNATURE_BYTES))
        return FALSE;
    CString sSignature((LPCSTR)aArchive.data(), DIMM_SAVE_SIGNATURE_BYTES);
    if (sSignature.GetLength() != DIMM_SAVE_SIGNATURE_BYTES || sSignature.CompareNoCase(DIMM_SAVE_SIGNATURE) != 0)
        return FALSE;
    rd.Skip(DIMM_SAVE_SIGNATURE_BYTES);

    uint64_t nTotal = 0;
    while (rd.GetPosition() < rd.GetSize()) {
        DWORD nNameBytes = rd.ReadU32();
        if (rd.Failed() || nNameBytes == 0 || nNameBytes > MAX_PATH || !rd.Holds(rd.GetPosition(), nNameBytes))
            return FALSE;
        const char* pszName = (const char*)aArchive.data() + rd.GetPosition();
        int nNameLength = 0;
        while (nNameLength < (int)nNameBytes && pszName[nNameLength] != '\0')
            ++nNameLength;
        CString sName(pszName, nNameLength);
        rd.Skip(nNameBytes);
        DWORD nLength = rd.ReadU32();
        DWORD nCompressed = rd.ReadU32();
        // The name becomes a path: it must be terminated inside its length and stay in the
        // folder. The packer never packs what the skip rule keeps outside, so such a member
        // could only overwrite the state file or the archive being read.
        if (rd.Failed() || nNameLength == (int)nNameBytes || !CDimm::IsPlainFileName(sName) ||
            IsKeptOutside(sName, sArchiveName) || !rd.Holds(rd.GetPosition(), nCompressed))
            return FALSE;
        // Deflate expands at most 1032 to 1, so a larger stated length is a lie; it is
        // refused before anything is sized by it.
        if (nLength > CDIMM_MAX_SAVE_MEMBER || nLength > (uint64_t)nCompressed * 1032 + 64)
            return FALSE;
        CSaveMember member;
        member.sName = sName;
        if (!InflateMember(aArchive.data() + rd.GetPosition(), nCompressed, nLength, member.aData))
            return FALSE;
        rd.Skip(nCompressed);
        nTotal += member.aData.size();
        if (nTotal > CDIMM_MAX_SAVE_INFLATED)
            return FALSE;
        aMembers.push_back(std::move(member));
    }
    return TRUE;
}

} // namespace

BOOL CDimm::ReadSaveArchive(const CString& sFolderIn, const CString& sSaveName)
{
    CString sFolder = ResolvePath(sFolderIn);
    CString sArchiveName = ArchiveNameOfSave(sSaveName);
    if (!ForEachFile(sFolder, "*.*", [](const CString&) {}))
        return FALSE;
    auto ClearUnpackedFiles = [&]() {
        ForEachFile(sFolder, "*.*", [&](const CString& sName) {
            if (!IsKeptOutside(sName, sArchiveName))
                DeleteFileA(sFolder + sName);
        });
    };

    CString sArchivePath = sFolder + sArchiveName;
    CFile archive;
    if (!archive.Open(sArchivePath, CFile::modeRead | CFile::typeBinary)) {
        sArchivePath = sFolder + DIMM_SAVE_ARCHIVE_NAME;
        if (!archive.Open(sArchivePath, CFile::modeRead | CFile::typeBinary)) {
            // The default save may have nothing packed: it then unpacks to an empty folder.
            if (sArchiveName != "default.SAV")
                return FALSE;
            ClearUnpackedFiles();
            return TRUE;
        }
    }

    // The whole archive is checked and inflated before the folder is touched: a damaged
    // archive must not cost the save the files it still has.
    std::vector<BYTE> aArchive;
    std::vector<CSaveMember> aMembers;
    BOOL bValid = ReadWholeFile(archive, aArchive, CDIMM_MAX_SAVE_ARCHIVE);
    archive.Close();
    if (bValid)
        bValid = ParseSaveArchive(aArchive, sArchiveName, aMembers);
    if (!bValid) {
        LogPrintf("Save archive %s is damaged; kept, nothing unpacked\n", sArchivePath.GetString());
        return FALSE;
    }
    aArchive.clear();
    aArchive.shrink_to_fit();

    ClearUnpackedFiles();
    for (const CSaveMember& member : aMembers) {
        CFile file;
        DWORD nSize = (DWORD)member.aData.size();
        if (!file.Open(sFolder + member.sName, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary) ||
            (nSize > 0 && file.Write(member.aData.data(), nSize) != nSize)) {
            // The archive is now the only whole copy of the save, so it stays.
            LogPrintf("Save archive %s: cannot write %s%s; archive kept\n", sArchivePath.GetString(),
                      sFolder.GetString(), member.sName.GetString());
            return FALSE;
        }
    }

    for (const CString& sName : {sArchiveName, CString(DIMM_SAVE_ARCHIVE_NAME)})
        if (GetFileAttributesA(sFolder + sName) != INVALID_FILE_ATTRIBUTES)
            DeleteFileA(sFolder + sName);
    return TRUE;
}

BOOL CDimm::CopyDirectory(const CString& sSource, const CString& sTarget)
{
    return CopyDirectoryFiles(sSource, "*.*", sTarget);
}

BOOL CDimm::CopyDirectoryFiles(const CString& sSourceIn, const CString& sPattern, const CString& sTargetIn)
{
    CString sSource = ResolvePath(sSourceIn);
    CString sTarget = ResolvePath(sTargetIn);
    CString sResolved;
    if (!CreateDirectoryPath(sTarget + "foo.bar", sResolved))
        return FALSE;
    if (!EndsWithSeparator(sSource) && !(sPattern.GetLength() > 0 && IsSeparator(sPattern[0])))
        sSource += '\\';
    // The pattern may carry folders of its own; the files sit beside its last component.
    CString sSearch = sSource + sPattern;
    int nLast = -1;
    for (int i = 0; i < sSearch.GetLength(); ++i)
        if (IsSeparator(sSearch[i]))
            nLast = i;
    CString sFrom = sSearch.Left(nLast + 1);
    BOOL bAll = TRUE;
    WIN32_FIND_DATAA data;
    HANDLE hFind = FindFirstFileA(sSearch, &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return FALSE;
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            !CopyFileA(sFrom + data.cFileName, sTarget + data.cFileName, FALSE))
            bAll = FALSE;
    } while (FindNextFileA(hFind, &data));
    FindClose(hFind);
    return bAll;
}

BOOL CDimm::DeleteDirectoryFiles(const CString& sFolderIn)
{
    CString sFolder = ResolvePath(sFolderIn);
    BOOL bAll = TRUE;
    ForEachFile(sFolder, "*.*", [&](const CString& sName) {
        if (!DeleteFileA(sFolder + sName))
            bAll = FALSE;
    });
    return bAll;
}

BOOL CDimm::CreateDirectoryPath(const CString& sPath, CString& sResolved)
{
    CString sFull = ResolvePath(sPath);
    int nLast = -1;
    for (int i = 0; i < sFull.GetLength(); ++i)
        if (IsSeparator(sFull[i]))
            nLast = i;
    SN_ASSERT(nLast >= 0, "FALSE");
    CString sDirectory = sFull.Left(nLast);
    auto IsFolder = [](const CString& s) {
        DWORD dw = GetFileAttributesA(s);
        return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY) != 0;
    };
    if (sDirectory.IsEmpty() || IsFolder(sDirectory)) {
        sResolved = sFull;
        return TRUE;
    }
    // Each prefix ending before a single separator is one folder level (a doubled separator
    // marks a network share or root, which is never created).
    for (int i = 1; i < sDirectory.GetLength(); ++i) {
        if (!IsSeparator(sDirectory[i]) || IsSeparator(sDirectory[i - 1]) ||
            (i + 1 < sDirectory.GetLength() && IsSeparator(sDirectory[i + 1])))
            continue;
        CString sPrefix = sDirectory.Left(i);
        if (!IsFolder(sPrefix) && !CreateDirectoryA(sPrefix, nullptr))
            return FALSE;
    }
    if (!CreateDirectoryA(sDirectory, nullptr) && !IsFolder(sDirectory))
        return FALSE;
    sResolved = sFull;
    return TRUE;
}

BOOL CDimm::GetFileStatus(const CString& sFileNameIn, CDimmFileStatus& status)
{
    SN_ASSERT(sFileNameIn.GetLength() > 0, "sFileName.GetLength() > 0");
    CString sFileName = ResolvePath(sFileNameIn);
    CFile file;
    if (!file.Open(sFileName, CFile::modeRead | CFile::typeBinary))
        return FALSE;
    status.nSize = file.GetLength();
    status.dwAttributes = GetFileAttributesA(sFileName);
    if (!GetFileModifiedTime(sFileName, &status.nModifiedTime))
        status.nModifiedTime = 0;
    return TRUE;
}

BOOL CDimm::WriteFileToDirectory(const CString& sFolderIn, const CString& sFileName, const BYTE* pData, DWORD nSize)
{
    const CString sFolder = ResolvePath(sFolderIn);
    const UINT nFlags = CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::typeBinary;
    // The loader may be reading the file this replaces.
    CCriticalSectionGuard guard(m_csWrite);
    // The folder and the file are usually there: the open comes first, and only a refusal
    // makes the folders or clears a read-only bit before the second try.
    auto clearReadOnly = [](const CString& sPath) {
        const DWORD dwAttributes = GetFileAttributesA(sPath);
        if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0)
            SetFileAttributesA(sPath, dwAttributes & ~FILE_ATTRIBUTE_READONLY);
    };
    CFile file;
    CString sPath = sFolder + sFileName;
    if (!file.Open(sPath, nFlags)) {
        if (!CreateDirectoryPath(sFolder + sFileName, sPath))
            return FALSE;
        clearReadOnly(sPath);
        if (!file.Open(sPath, nFlags))
            return FALSE;
    } else if (file.WasReadOnlyAtOpen()) {
        // Opened all the same (the superuser may): the file is still freed as a save expects.
        clearReadOnly(sPath);
    }
    // Written over in place and then cut to length: a file truncated to nothing and written
    // again is flushed to the disc by the file system as it closes, which costs a save more
    // than all its writes. Written from its start, it is longer afterwards only when it was.
    return (nSize == 0 || file.Write(pData, nSize) == nSize) &&
           (file.GetLengthAtOpen() <= nSize || file.SetLength(nSize));
}

BOOL CDimm::WriteResToDirectory(const CString& sFolderIn, CRes* pRes, const BYTE* pData, DWORD nSize)
{
    if (pRes == nullptr || pRes->m_pKeyEntry == nullptr || (pData == nullptr && nSize > 0))
        return FALSE;
    CString sFolder = ResolvePath(sFolderIn);
    if (GetDirectoryIndex(sFolder) == DIMM_NOT_IN_DIRECTORY_LIST && !AddToDirectoryList(sFolder, FALSE))
        return FALSE;
    DWORD nDirectory = GetDirectoryIndex(sFolder);
    if (nDirectory == DIMM_NOT_IN_DIRECTORY_LIST)
        return FALSE;
    CString sExtension;
    if (g_pSarnic != nullptr)
        g_pSarnic->GetResExtension(pRes->GetType(), sExtension);
    CString sName = pRes->GetResRef().GetResRefBuffer().szName;
    // A name that is not a plain file name would write outside the folder.
    if (!IsPlainFileName(sName))
        return FALSE;
    CString sFileName = sName + "." + sExtension;
    if (!WriteFileToDirectory(sFolder, sFileName, pData, nSize))
        return FALSE;

    // The tile-set and file bits stay: a fixed-size kind finds its entry in the file by them.
    DWORD nLocator = CKeyTableDirectoryLocator(nDirectory) | (pRes->m_nLocator & 0xFFFFF);
    // Data loaded from this same file are stale too, so an unchanged locator still dumps.
    m_csList.Lock();
    CKeyTableEntry* pEntry = pRes->m_pKeyEntry;
    if (pEntry != nullptr) {
        pEntry->nLocator = nLocator;
        Repoint(pRes, nLocator);
    }
    m_csList.Unlock();
    return TRUE;
}
