/*
 * Serves Windows-style file calls from POSIX ones: a game path is turned into a host path and
 * handed to lstat, mkdir, rename, opendir and the like. GetNativePath looks the path up, while
 * GetSpelledPath takes it as written; some queries try the spelled form first because it is
 * cheaper. Links are mostly examined as links, so deleting, moving and changing attributes do not
 * reach through them. A search reads the whole folder when it starts, and its handle then only
 * steps through that list. The test hook's shared state can make folder creation fail before the
 * system is asked.
 */
#include "platform/Files.h"
#include "platform/FilesTest.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/CKernelObject.h"
#include "platform/Paths.h"

namespace {

// The attributes of a name in the folder nFolder (AT_FDCWD: a path), and the size of a plain
// file (0 for anything else) when pnSize is given.
DWORD AttributesAt(int nFolder, const char* pszName, uint64_t* pnSize = nullptr)
{
    struct stat st;
    if (fstatat(nFolder, pszName, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return INVALID_FILE_ATTRIBUTES;
    // Not reached when the look-up fails, so the caller's size then keeps its old value.
    if (pnSize != nullptr)
        *pnSize = S_ISREG(st.st_mode) ? (uint64_t)st.st_size : 0;
    DWORD dwAttributes = 0;
    if (S_ISLNK(st.st_mode)) {
        dwAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        // The second look-up follows the link. A link that leads nowhere fails here and keeps just
        // the reparse bit, so it still counts as existing.
        struct stat stTarget;
        if (fstatat(nFolder, pszName, &stTarget, 0) == 0 && S_ISDIR(stTarget.st_mode))
            dwAttributes |= FILE_ATTRIBUTE_DIRECTORY;
    } else if (S_ISDIR(st.st_mode)) {
        dwAttributes |= FILE_ATTRIBUTE_DIRECTORY;
    } else {
        // Whatever is neither link nor folder lands here, devices and sockets included;
        // FILE_ATTRIBUTE_NORMAL is not used. A writable file gives 0x20, a folder its owner may
        // not write 0x11.
        dwAttributes |= FILE_ATTRIBUTE_ARCHIVE;
    }
    if ((st.st_mode & S_IWUSR) == 0)
        dwAttributes |= FILE_ATTRIBUTE_READONLY;
    return dwAttributes;
}

DWORD AttributesOf(const std::string& sPath)
{
    return AttributesAt(AT_FDCWD, sPath.c_str());
}

struct CFindEntry {
    std::string sName;
    DWORD dwAttributes;
    uint64_t nSize;
};

// What a search handle points to. Deriving from CKernelObject lets FindNextFileA and FindClose
// check by dynamic_cast that a handle really is a search.
class CFindObject : public CKernelObject {
public:
    std::vector<CFindEntry> m_aEntries;
    // Index of the entry FindNextFileA hands out next; equal to the list's size once the search is
    // used up.
    size_t m_nNext = 0;
};

void FillFindData(const CFindEntry& entry, WIN32_FIND_DATAA* pData)
{
    // Zeroing the whole record also supplies the name's terminator, since the copy below brings
    // none.
    memset(pData, 0, sizeof(*pData));
    pData->dwFileAttributes = entry.dwAttributes;
    // The size is split in two halves: 0x100000005 bytes give high 1 and low 5.
    pData->nFileSizeHigh = (DWORD)(entry.nSize >> 32);
    pData->nFileSizeLow = (DWORD)entry.nSize;
    // A longer name is cut to MAX_PATH - 1 bytes, which leaves the last byte zero.
    size_t n = entry.sName.size() < MAX_PATH - 1 ? entry.sName.size() : MAX_PATH - 1;
    memcpy(pData->cFileName, entry.sName.c_str(), n);
}

} // namespace

DWORD GetFileAttributesA(LPCSTR pszPath)
{
    // A path that exists as spelled needs one look-up, not the resolution's and then ours.
    const DWORD dwSpelled = AttributesOf(GetSpelledPath(pszPath).Str());
    if (dwSpelled != INVALID_FILE_ATTRIBUTES)
        return dwSpelled;
    std::string sPath = GetNativePath(pszPath).Str();
    // With a slash at the end the system would follow a link to its folder, and the link would be
    // reported as a plain folder. The size test keeps "/" itself.
    while (sPath.size() > 1 && sPath.back() == '/')
        sPath.pop_back();
    return AttributesOf(sPath);
}

BOOL SetFileAttributesA(LPCSTR pszPath, DWORD dwAttributes)
{
    std::string sPath = GetNativePath(pszPath).Str();
    while (sPath.size() > 1 && sPath.back() == '/')
        sPath.pop_back();
    struct stat st;
    // chmod follows links, so a link has to be turned away before it.
    if (lstat(sPath.c_str(), &st) != 0 || S_ISLNK(st.st_mode))
        return FALSE;
    // Drops the file type and keeps the permission bits, which are then changed one way or the
    // other. Setting read-only takes writing from everyone, clearing it gives writing back to the
    // owner alone: 0666 becomes 0444, then 0644.
    mode_t mode = st.st_mode & 07777;
    if (dwAttributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~(mode_t)(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    return chmod(sPath.c_str(), mode) == 0 ? TRUE : FALSE;
}

namespace {

// The injected failures of FilesTest.h; tests set them while nothing else writes.
std::atomic<int> s_nInjectedError{0};
std::atomic<uint64_t> s_nInjectedBytesLeft{0};
std::atomic<bool> s_bInjectedRefuseCreate{false};

} // namespace

void FilesInjectWriteFailures(int nError, uint64_t nBytesLeft, bool bRefuseCreate)
{
    s_nInjectedBytesLeft = nBytesLeft;
    s_bInjectedRefuseCreate = bRefuseCreate;
    // Stored last because the two functions below test it first: when failures are switched on,
    // the budget and the refusal flag are already in place.
    s_nInjectedError = nError;
}

bool FilesCreateAllowed()
{
    // Refusal does not depend on the byte budget; a folder can be refused while bytes are still
    // left.
    if (s_nInjectedError == 0 || !s_bInjectedRefuseCreate)
        return true;
    errno = s_nInjectedError;
    return false;
}

uint64_t FilesTakeWriteBudget(uint64_t nCount)
{
    if (s_nInjectedError == 0)
        return nCount;
    // With 100 bytes left, a write of 60 takes 60 and leaves 40; the next write of 60 takes 40 and
    // sets errno; one after that takes 0.
    const uint64_t nLeft = s_nInjectedBytesLeft;
    const uint64_t nTaken = nCount < nLeft ? nCount : nLeft;
    s_nInjectedBytesLeft = nLeft - nTaken;
    if (nTaken < nCount)
        errno = s_nInjectedError;
    return nTaken;
}

DWORD GetLastError()
{
    // A call that succeeds does not clear errno, so the number means something only right after a
    // failure.
    return (DWORD)errno;
}

std::string FormatSystemError(DWORD nError)
{
    return strerror((int)nError);
}

BOOL CreateDirectoryA(LPCSTR pszPath, void* /*pSecurity*/)
{
    if (!FilesCreateAllowed())
        return FALSE;
    // Makes one level: the parent must exist, and a folder already there counts as failure. The
    // process's umask narrows the 0777.
    return mkdir(GetNativePath(pszPath).GetString(), 0777) == 0 ? TRUE : FALSE;
}

BOOL RemoveDirectoryA(LPCSTR pszPath)
{
    return rmdir(GetNativePath(pszPath).GetString()) == 0 ? TRUE : FALSE;
}

BOOL DeleteFileA(LPCSTR pszPath)
{
    std::string sPath = GetNativePath(pszPath).Str();
    struct stat st;
    // lstat makes a link count as a file, even one that leads to a folder; unlink then removes the
    // link and not its target.
    if (lstat(sPath.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return FALSE;
    return unlink(sPath.c_str()) == 0 ? TRUE : FALSE;
}

BOOL DeleteFolderOfFiles(LPCSTR pszPath)
{
    std::string sPath = GetNativePath(pszPath).Str();
    // A slash at the end would make lstat follow a link, and the refusal of links below would not
    // see it.
    while (sPath.size() > 1 && sPath.back() == '/')
        sPath.pop_back();
    struct stat st;
    if (lstat(sPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return FALSE;
    // Opened without following a link, so a folder swapped for one after the check above
    // is refused here; every name below is taken relative to this descriptor.
    int nFolder = open(sPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (nFolder < 0)
        return FALSE;
    // closedir closes the descriptor that fdopendir was given. The listing therefore gets a
    // duplicate, and nFolder stays open for the look-ups and deletions in the loop.
    int nList = dup(nFolder);
    DIR* pDir = nList >= 0 ? fdopendir(nList) : nullptr;
    if (pDir == nullptr) {
        // fdopendir takes the descriptor over only when it succeeds, so after a failure it is
        // still ours to close.
        if (nList >= 0)
            close(nList);
        close(nFolder);
        return FALSE;
    }
    BOOL bAll = TRUE;
    while (dirent* pEntry = readdir(pDir)) {
        if (strcmp(pEntry->d_name, ".") == 0 || strcmp(pEntry->d_name, "..") == 0)
            continue;
        struct stat stEntry;
        // The tests run in order, so unlinkat is reached for regular files alone. One entry that
        // cannot go does not stop the loop: the other files are still deleted although the result
        // will be FALSE.
        if (fstatat(nFolder, pEntry->d_name, &stEntry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(stEntry.st_mode) ||
            unlinkat(nFolder, pEntry->d_name, 0) != 0)
            bAll = FALSE;
    }
    closedir(pDir);
    close(nFolder);
    if (!bAll)
        return FALSE;
    // rmdir takes only an empty folder, so a file added since the listing keeps the folder and
    // gives FALSE.
    return rmdir(sPath.c_str()) == 0 ? TRUE : FALSE;
}

BOOL MoveFileA(LPCSTR pszFrom, LPCSTR pszTo)
{
    std::string sTo = GetNativePath(pszTo).Str();
    struct stat st;
    // rename would silently replace an existing file. lstat also finds a link that leads nowhere,
    // so that name counts as taken too.
    if (lstat(sTo.c_str(), &st) == 0)
        return FALSE;
    return rename(GetNativePath(pszFrom).GetString(), sTo.c_str()) == 0 ? TRUE : FALSE;
}

DWORD GetSpelledAttributes(LPCSTR pszPath)
{
    return AttributesOf(GetSpelledPath(pszPath).Str());
}

BOOL CreateSpelledDirectory(LPCSTR pszPath)
{
    if (!FilesCreateAllowed())
        return FALSE;
    return mkdir(GetSpelledPath(pszPath).GetString(), 0777) == 0 ? TRUE : FALSE;
}

BOOL MoveSpelledPath(LPCSTR pszFrom, LPCSTR pszTo)
{
    const CString sFrom = GetSpelledPath(pszFrom);
    const CString sTo = GetSpelledPath(pszTo);
    // An existing destination fails with EEXIST, which is not among the codes that lead to the
    // second way below, so it returns FALSE at once.
    if (renameat2(AT_FDCWD, sFrom.GetString(), AT_FDCWD, sTo.GetString(), RENAME_NOREPLACE) == 0)
        return TRUE;
    // A file system without the one-step form: the check and the move apart, as MoveFileA.
    if (errno != EINVAL && errno != ENOSYS)
        return FALSE;
    struct stat st;
    if (lstat(sTo.GetString(), &st) == 0)
        return FALSE;
    return rename(sFrom.GetString(), sTo.GetString()) == 0 ? TRUE : FALSE;
}

BOOL CanExchangeSpelledFolders(LPCSTR pszFirst, LPCSTR pszSecond)
{
    struct stat stFirst, stSecond;
    // A rename cannot cross file systems, hence the device comparison. It comes last because both
    // records are filled only once both lstat calls have succeeded.
    return lstat(GetSpelledPath(pszFirst).GetString(), &stFirst) == 0 && S_ISDIR(stFirst.st_mode) &&
                   lstat(GetSpelledPath(pszSecond).GetString(), &stSecond) == 0 && S_ISDIR(stSecond.st_mode) &&
                   stFirst.st_dev == stSecond.st_dev
               ? TRUE
               : FALSE;
}

BOOL ExchangeSpelledFolders(LPCSTR pszFirst, LPCSTR pszSecond)
{
    // The exchange itself would also swap files or links; the check in front limits it to real
    // folders.
    return CanExchangeSpelledFolders(pszFirst, pszSecond) &&
                   renameat2(AT_FDCWD, GetSpelledPath(pszFirst).GetString(), AT_FDCWD,
                             GetSpelledPath(pszSecond).GetString(), RENAME_EXCHANGE) == 0
               ? TRUE
               : FALSE;
}

BOOL CopyFileA(LPCSTR pszFrom, LPCSTR pszTo, BOOL bFailIfExists)
{
    int fdIn = open(GetNativePath(pszFrom).GetString(), O_RDONLY | O_CLOEXEC);
    if (fdIn < 0)
        return FALSE;
    // O_EXCL makes the test for an existing target and its creation one step. Without it an
    // existing target is emptied at once by O_TRUNC.
    int nFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (bFailIfExists ? O_EXCL : 0);
    int fdOut = open(GetNativePath(pszTo).GetString(), nFlags, 0666);
    if (fdOut < 0) {
        close(fdIn);
        return FALSE;
    }
    // The kernel copies between the files itself; where it cannot (another file system, an
    // old kernel), the bytes go through a buffer from where it stopped.
    bool bOk = true;
    bool bBuffered = false;
    for (;;) {
        // Null offsets make the kernel use and advance both descriptors' own positions, which is
        // what lets the buffer loop carry on mid-file. Each call moves at most 1 GiB, so a file of
        // 2.5 GiB needs at least three.
        ssize_t n = copy_file_range(fdIn, nullptr, fdOut, nullptr, (size_t)1 << 30, 0);
        if (n == 0)
            break;
        if (n < 0) {
            // These codes mean that the kernel cannot copy this pair this way. Another one, such
            // as ENOSPC, is a real failure and ends the copy.
            bBuffered = errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP;
            bOk = bBuffered;
            break;
        }
    }
    char aBuffer[65536];
    while (bBuffered) {
        ssize_t n = read(fdIn, aBuffer, sizeof(aBuffer));
        if (n == 0)
            break;
        // A write that takes fewer bytes than were read counts as failure; it is not continued.
        if (n < 0 || write(fdOut, aBuffer, (size_t)n) != n) {
            bOk = false;
            break;
        }
    }
    close(fdIn);
    // Some file systems report a failed write only at close, so its result belongs to the copy's.
    if (close(fdOut) != 0)
        bOk = false;
    return bOk ? TRUE : FALSE;
}

namespace {

// The folder of a search pattern ("dir\*.*"), opened, and the pattern's last component.
DIR* OpenSearch(LPCSTR pszPattern, std::string& sMask)
{
    std::string sPattern(pszPattern ? pszPattern : "");
    size_t nSlash = sPattern.find_last_of("\\/");
    // The separator stays with the folder, so "\*.txt" searches "\" and not an empty path.
    // "maps\*.txt" splits into "maps\" and "*.txt"; a pattern without a separator searches the
    // current folder.
    std::string sDirectory = nSlash == std::string::npos ? std::string(".") : sPattern.substr(0, nSlash + 1);
    sMask = nSlash == std::string::npos ? sPattern : sPattern.substr(nSlash + 1);
    std::string sNativeDir = GetNativePath(sDirectory.c_str()).Str();
    while (sNativeDir.size() > 1 && sNativeDir.back() == '/')
        sNativeDir.pop_back();
    return opendir(sNativeDir.c_str());
}

} // namespace

BOOL ListFolder(LPCSTR pszPattern, std::vector<CFolderEntry>& aEntries)
{
    // Cleared before the folder is opened, so a failed listing leaves no names from an earlier
    // one.
    aEntries.clear();
    std::string sMask;
    DIR* pDir = OpenSearch(pszPattern, sMask);
    if (pDir == nullptr)
        return FALSE;
    while (dirent* pEntry = readdir(pDir)) {
        if (!MatchFilePattern(sMask.c_str(), pEntry->d_name))
            continue;
        // A link and an entry of unknown kind are looked at as FindFirstFileA looks at them.
        BOOL bFolder = FALSE;
        if (pEntry->d_type == DT_DIR) {
            bFolder = TRUE;
        } else if (pEntry->d_type == DT_LNK || pEntry->d_type == DT_UNKNOWN) {
            const DWORD dwAttributes = AttributesAt(dirfd(pDir), pEntry->d_name);
            // The name vanished between the listing and this look-up, so it is left out, as in
            // FindFirstFileA.
            if (dwAttributes == INVALID_FILE_ATTRIBUTES)
                continue;
            bFolder = (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        }
        aEntries.push_back({pEntry->d_name, bFolder});
    }
    closedir(pDir);
    return aEntries.empty() ? FALSE : TRUE;
}

HANDLE FindFirstFileA(LPCSTR pszPattern, WIN32_FIND_DATAA* pData)
{
    std::string sMask;
    DIR* pDir = OpenSearch(pszPattern, sMask);
    if (pDir == nullptr)
        return INVALID_HANDLE_VALUE;
    // All matches are gathered now, so files made or deleted later do not change what
    // FindNextFileA returns.
    auto* pFind = new CFindObject;
    while (dirent* pEntry = readdir(pDir)) {
        if (!MatchFilePattern(sMask.c_str(), pEntry->d_name))
            continue;
        // Each name is looked at relative to the listed folder: one look-up, not a path walk.
        uint64_t nSize = 0;
        DWORD dwAttributes = AttributesAt(dirfd(pDir), pEntry->d_name, &nSize);
        if (dwAttributes == INVALID_FILE_ATTRIBUTES)
            continue;
        pFind->m_aEntries.push_back({pEntry->d_name, dwAttributes, nSize});
    }
    closedir(pDir);
    if (pFind->m_aEntries.empty()) {
        delete pFind;
        return INVALID_HANDLE_VALUE;
    }
    FillFindData(pFind->m_aEntries[0], pData);
    pFind->m_nNext = 1;
    // The handle must hold the CKernelObject pointer, because FindNextFileA and FindClose cast it
    // back to that type before asking for the derived one.
    return static_cast<CKernelObject*>(pFind);
}

BOOL FindNextFileA(HANDLE hFind, WIN32_FIND_DATAA* pData)
{
    // The handle of another kind of kernel object becomes null here and gives FALSE.
    auto* pFind = dynamic_cast<CFindObject*>(static_cast<CKernelObject*>(hFind));
    if (pFind == nullptr || pFind->m_nNext >= pFind->m_aEntries.size())
        return FALSE;
    FillFindData(pFind->m_aEntries[pFind->m_nNext++], pData);
    return TRUE;
}

BOOL FindClose(HANDLE hFind)
{
    if (dynamic_cast<CFindObject*>(static_cast<CKernelObject*>(hFind)) == nullptr)
        return FALSE;
    delete static_cast<CKernelObject*>(hFind);
    return TRUE;
}

BOOL GetDiskFreeSpaceExA(LPCSTR pszDirectory, uint64_t* pnFreeBytesAvailable, uint64_t* pnTotalBytes,
                         uint64_t* pnTotalFreeBytes)
{
    LPCSTR pszFolder = pszDirectory != nullptr && pszDirectory[0] != '\0' ? pszDirectory : ".";
    // A folder that exists as spelled needs one call, not the resolution's look-up and then ours.
    struct statvfs st;
    if (statvfs(GetSpelledPath(pszFolder).Str().c_str(), &st) != 0 &&
        statvfs(GetNativePath(pszFolder).Str().c_str(), &st) != 0)
        return FALSE;
    // The counts are in units of f_frsize; f_bsize stands in when a file system leaves that at 0.
    // 1000 free blocks of 4096 bytes make 4096000.
    uint64_t nUnit = st.f_frsize != 0 ? st.f_frsize : st.f_bsize;
    // f_bavail leaves out blocks reserved for privileged users, so this can be smaller than the
    // total free bytes from f_bfree.
    if (pnFreeBytesAvailable != nullptr)
        *pnFreeBytesAvailable = (uint64_t)st.f_bavail * nUnit;
    if (pnTotalBytes != nullptr)
        *pnTotalBytes = (uint64_t)st.f_blocks * nUnit;
    if (pnTotalFreeBytes != nullptr)
        *pnTotalFreeBytes = (uint64_t)st.f_bfree * nUnit;
    return TRUE;
}

BOOL GetDiskFreeBlocks(LPCSTR pszDirectory, uint64_t* pnFreeBlocks, uint64_t* pnBlockSize)
{
    std::string sPath = GetNativePath(pszDirectory != nullptr && pszDirectory[0] != '\0' ? pszDirectory : ".").Str();
    struct statvfs st;
    if (statvfs(sPath.c_str(), &st) != 0)
        return FALSE;
    // The same count as in GetDiskFreeSpaceExA but not multiplied; the two results together give
    // its first figure.
    if (pnFreeBlocks != nullptr)
        *pnFreeBlocks = (uint64_t)st.f_bavail;
    if (pnBlockSize != nullptr)
        *pnBlockSize = st.f_frsize != 0 ? (uint64_t)st.f_frsize : (uint64_t)st.f_bsize;
    return TRUE;
}

BOOL GetFileModifiedTime(LPCSTR pszPath, int64_t* pnSeconds)
{
    struct stat st;
    // stat follows links, so the time is the target's. The look-up by resolution runs only when
    // the spelled path fails.
    if (pnSeconds == nullptr || (stat(GetSpelledPath(pszPath).Str().c_str(), &st) != 0 &&
                                 stat(GetNativePath(pszPath).Str().c_str(), &st) != 0))
        return FALSE;
    *pnSeconds = (int64_t)st.st_mtim.tv_sec;
    return TRUE;
}

BOOL SetFileModifiedTime(LPCSTR pszPath, int64_t nSeconds)
{
    struct timespec aTimes[2];
    aTimes[0].tv_sec = 0;
    aTimes[0].tv_nsec = UTIME_OMIT; // the access time stays
    aTimes[1].tv_sec = (time_t)nSeconds;
    // Whole seconds only: a time read with GetFileModifiedTime and set again loses its fraction.
    aTimes[1].tv_nsec = 0;
    return utimensat(AT_FDCWD, GetNativePath(pszPath).Str().c_str(), aTimes, 0) == 0 ? TRUE : FALSE;
}
