// Files.h — file attributes, folders and directory searches on game paths (Paths.h).
#pragma once
#include <string>
#include <vector>

#include "platform/WinTypes.h"

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x0001;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x0002;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x0010;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x0020;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x0080;
constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x0400;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    CHAR cFileName[MAX_PATH];
};

// A symbolic link reports FILE_ATTRIBUTE_REPARSE_POINT (with DIRECTORY when it leads to
// one); read-only means the owner may not write. INVALID_FILE_ATTRIBUTES when missing.
DWORD GetFileAttributesA(LPCSTR pszPath);
// Only the read-only bit has an effect. Refuses symbolic links, so a walk that clears
// read-only bits never changes anything outside the folder it walks.
BOOL SetFileAttributesA(LPCSTR pszPath, DWORD dwAttributes);

BOOL CreateDirectoryA(LPCSTR pszPath, void* pSecurity);
// The system's error number for the last call of this thread that failed (a file, folder or
// disc call: errno); read it at once, before other calls change it.
DWORD GetLastError();
// The system's words for an error number, for a player ("No space left on device").
std::string FormatSystemError(DWORD nError);
BOOL RemoveDirectoryA(LPCSTR pszPath);
BOOL DeleteFileA(LPCSTR pszPath);
// Deletes a folder of plain files and then the folder, following no symbolic link: a path
// that is a link is refused, and only regular files directly inside are unlinked (links,
// sub-folders and other entries stay, and so does the folder then). FALSE when the folder is
// missing, is a link, or anything remains.
BOOL DeleteFolderOfFiles(LPCSTR pszPath);
// Fails when the destination exists.
BOOL MoveFileA(LPCSTR pszFrom, LPCSTR pszTo);

// Paths taken as spelled (game or host paths, separators folded), with no case-blind look-up:
// for names the program makes itself beside a folder it has resolved, such as a folder being
// built and one stepping aside. GetSpelledAttributes answers as GetFileAttributesA;
// MoveSpelledPath fails when the destination exists, checked and moved in one step where the
// system offers it.
DWORD GetSpelledAttributes(LPCSTR pszPath);
BOOL CreateSpelledDirectory(LPCSTR pszPath);
BOOL MoveSpelledPath(LPCSTR pszFrom, LPCSTR pszTo);
// Whether two paths, taken as spelled, are folders (a link is none) on one volume, which
// ExchangeSpelledFolders can then swap where the file system has the step.
BOOL CanExchangeSpelledFolders(LPCSTR pszFirst, LPCSTR pszSecond);
// Swaps the names of two folders in one step, each taken as spelled. FALSE, with nothing
// changed, when CanExchangeSpelledFolders refuses them or the file system has no such step.
BOOL ExchangeSpelledFolders(LPCSTR pszFirst, LPCSTR pszSecond);
BOOL CopyFileA(LPCSTR pszFrom, LPCSTR pszTo, BOOL bFailIfExists);

// Searches a folder with a wildcard pattern in its last component ("dir\*.*"), matched
// without regard to case; "." and ".." are listed as the Windows search lists them.
// INVALID_HANDLE_VALUE when the folder is missing or nothing matches; close with FindClose.
HANDLE FindFirstFileA(LPCSTR pszPattern, WIN32_FIND_DATAA* pData);
BOOL FindNextFileA(HANDLE hFind, WIN32_FIND_DATAA* pData);
BOOL FindClose(HANDLE hFind);

// One name of a folder listing and whether it is a folder (a link counts as what it leads to).
struct CFolderEntry {
    std::string sName;
    BOOL bFolder;
};
// The names FindFirstFileA would list for the pattern, in the same order, with only the kind
// of each: taken from the directory entries where the file system gives it, so that a walk
// over the names costs no look-up per name. FALSE when the folder is missing or nothing matches.
BOOL ListFolder(LPCSTR pszPattern, std::vector<CFolderEntry>& aEntries);

// Free bytes for the caller, total bytes and free bytes of the volume holding the folder
// (each pointer may be null). FALSE when the folder is missing or the volume cannot be read.
BOOL GetDiskFreeSpaceExA(LPCSTR pszDirectory, uint64_t* pnFreeBytesAvailable, uint64_t* pnTotalBytes,
                         uint64_t* pnTotalFreeBytes);
// The blocks free for the caller on the volume holding the folder, and the block size in
// bytes (each pointer may be null). FALSE when the folder is missing or the volume cannot be read.
BOOL GetDiskFreeBlocks(LPCSTR pszDirectory, uint64_t* pnFreeBlocks, uint64_t* pnBlockSize);
// The file's last-write time in seconds since 1970; FALSE when it is missing.
BOOL GetFileModifiedTime(LPCSTR pszPath, int64_t* pnSeconds);
// Sets the last-write time (seconds since 1970); FALSE when the file is missing or read-only to us.
BOOL SetFileModifiedTime(LPCSTR pszPath, int64_t nSeconds);
