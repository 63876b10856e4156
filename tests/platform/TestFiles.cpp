// File attributes and directory searches: read-only bits, symbolic links reported and left
// alone, and wildcard searches without regard to case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The tests each build a small tree in a CTempFolder through the standard library, run the
// Windows-style file calls on it and compare the answers with what was put there. The tree is made
// anew, so no test depends on what another left on disk. OwnerMayWrite reads the permission bits
// without going through the calls under test, which makes it an outside witness for the read-only
// test. It looks at the entry itself and does not follow a link.
bool OwnerMayWrite(const fs::path& path)
{
    return (fs::symlink_status(path).permissions() & fs::perms::owner_write) != fs::perms::none;
}

} // namespace

TEST(Files, ReportsAttributes)
{
    CTempFolder folder;
    const fs::path root = folder.Path();
    std::ofstream(root / "file.txt") << "x";
    fs::create_directory(root / "Folder");
    std::ofstream(root / "locked.txt") << "x";
    // All three write bits go, so the file counts as read-only whichever of them the attribute is
    // taken from.
    fs::permissions(root / "locked.txt", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::create_symlink(root / "file.txt", root / "link-to-file");
    fs::create_directory_symlink(root / "Folder", root / "link-to-folder");
    // The target is never created, so this link can only be described by what it is itself.
    fs::create_symlink(root / "nowhere", root / "dangling");
    struct Case {
        const char* pszName;
        const char* pszEntry;
        DWORD dwAttributes;
    };
    // The entries on disk are "file.txt" and "Folder", so "FILE.TXT" and "folder" are found only
    // by a lookup that ignores case. A link carries the reparse bit in place of the archive bit,
    // and the directory bit is added when it leads to a folder.
    const Case aCases[] = {
        {"file", "file.txt", FILE_ATTRIBUTE_ARCHIVE},
        {"file in other case", "FILE.TXT", FILE_ATTRIBUTE_ARCHIVE},
        {"folder", "folder", FILE_ATTRIBUTE_DIRECTORY},
        {"folder with a trailing separator", "Folder\\", FILE_ATTRIBUTE_DIRECTORY},
        {"read-only file", "locked.txt", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY},
        {"link to a file", "link-to-file", FILE_ATTRIBUTE_REPARSE_POINT},
        {"link to a folder", "link-to-folder", FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY},
        {"dangling link", "dangling", FILE_ATTRIBUTE_REPARSE_POINT},
        {"missing", "missing.txt", INVALID_FILE_ATTRIBUTES},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The root has forward slashes and the entry is joined with a backslash, so each case also
        // needs mixed separators to be accepted.
        std::string sPath = root.string() + "\\" + c.pszEntry;
        EXPECT_EQ(GetFileAttributesA(sPath.c_str()), c.dwAttributes);
    }
}

TEST(Files, SetsTheReadOnlyBitOfFilesButNeverOfLinks)
{
    CTempFolder folder;
    const fs::path root = folder.Path();
    std::ofstream(root / "file.txt") << "x";
    std::string sFile = (root / "file.txt").string();

    // Setting the read-only attribute takes the owner's write bit away, and setting
    // FILE_ATTRIBUTE_NORMAL further down gives it back. Both directions are checked on the disk.
    EXPECT_TRUE(SetFileAttributesA(sFile.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(OwnerMayWrite(root / "file.txt"));
    EXPECT_TRUE(GetFileAttributesA(sFile.c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(SetFileAttributesA(sFile.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(OwnerMayWrite(root / "file.txt"));

    // A link is refused whatever it leads to, and its target keeps its bits.
    fs::permissions(root / "file.txt", fs::perms::owner_write, fs::perm_options::remove);
    // The target has just lost its write bit. If the next call followed the link,
    // FILE_ATTRIBUTE_NORMAL would give the bit back and the OwnerMayWrite check after it would
    // fail.
    fs::create_symlink(root / "file.txt", root / "link");
    EXPECT_FALSE(SetFileAttributesA((root / "link").c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_FALSE(OwnerMayWrite(root / "file.txt"));
    EXPECT_FALSE(SetFileAttributesA((root / "missing").c_str(), FILE_ATTRIBUTE_NORMAL));
}

TEST(Files, SearchesFoldersWithPatterns)
{
    CTempFolder folder;
    const fs::path root = folder.Path();
    // The five bytes are what the size check near the end of this test expects; the other files
    // are empty.
    std::ofstream(root / "a.bif") << "12345";
    std::ofstream(root / "B.BIF") << "";
    std::ofstream(root / "c.txt") << "";
    std::ofstream(root / "noext") << "";
    fs::create_directory(root / "Sub");
    std::ofstream(root / "Sub" / "Inner.bif") << "";
    struct Case {
        const char* pszName;
        std::string sPattern;
        // A set ignores order and swallows duplicates, so these cases check only which names are
        // found. The order is compared in the listing test below.
        std::set<std::string> aNames;
    };
    // "*.*" also has to match "noext", which has no dot, and it brings in "." and "..". "*.BIF"
    // must not reach into "Sub", so "Inner.bif" appears only when the pattern names that folder.
    const Case aCases[] = {
        {"everything", "\\*.*", {".", "..", "a.bif", "B.BIF", "c.txt", "noext", "Sub"}},
        {"extension in other case", "\\*.BIF", {"a.bif", "B.BIF"}},
        {"one file by name", "\\C.TXT", {"c.txt"}},
        {"single character", "\\?.txt", {"c.txt"}},
        {"folder in other case", "\\SUB\\*.BIF", {"Inner.bif"}},
        {"nothing matches", "\\*.sav", {}},
        {"missing folder", "\\missing\\*.*", {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::string sPattern = root.string() + c.sPattern;
        WIN32_FIND_DATAA data;
        HANDLE hFind = FindFirstFileA(sPattern.c_str(), &data);
        std::set<std::string> aFound;
        // A pattern without a match and a missing folder both give INVALID_HANDLE_VALUE. The set
        // then stays empty, which is what those two cases expect, and there is no handle to close.
        if (hFind != INVALID_HANDLE_VALUE) {
            // FindFirstFileA has already filled in the first entry, so it is stored before
            // FindNextFileA overwrites the data.
            do
                aFound.insert(data.cFileName);
            while (FindNextFileA(hFind, &data));
            EXPECT_TRUE(FindClose(hFind));
        }
        EXPECT_EQ(aFound, c.aNames);
    }

    WIN32_FIND_DATAA data;
    HANDLE hFind = FindFirstFileA((root.string() + "\\A.BIF").c_str(), &data);
    ASSERT_NE(hFind, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE);
    // The pattern has no wildcard and fits one entry, so the search ends after it.
    EXPECT_FALSE(FindNextFileA(hFind, &data));
    FindClose(hFind);
    // A folder named without a wildcard is found as an entry itself; its contents are not
    // searched.
    hFind = FindFirstFileA((root.string() + "\\sub").c_str(), &data);
    ASSERT_NE(hFind, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    FindClose(hFind);
}

// The light listing names what the search names, in its order, and calls a folder what the
// search marks as one: links by what they lead to, a dangling link a file.
TEST(Files, ListsFoldersAsTheSearchDoes)
{
    CTempFolder folder;
    const fs::path root = folder.Path();
    std::ofstream(root / "a.bif") << "12345";
    std::ofstream(root / "B.BIF") << "";
    fs::create_directory(root / "Sub");
    std::ofstream(root / "Sub" / "Inner.bif") << "";
    fs::create_directory_symlink(root / "Sub", root / "link-to-folder");
    fs::create_symlink(root / "a.bif", root / "link-to-file");
    fs::create_symlink(root / "nowhere", root / "dangling");
    // These patterns cover a full listing, an extension in another case, a subfolder in another
    // case, a search without a match and a missing folder. The last two must make both ways come
    // back empty.
    for (const char* pszPattern : {"\\*.*", "\\*.BIF", "\\SUB\\*.*", "\\*.sav", "\\missing\\*.*"}) {
        SCOPED_TRACE(pszPattern);
        const std::string sPattern = root.string() + pszPattern;
        std::vector<std::pair<std::string, bool>> aSearched;
        WIN32_FIND_DATAA data;
        HANDLE hFind = FindFirstFileA(sPattern.c_str(), &data);
        if (hFind != INVALID_HANDLE_VALUE) {
            // The pairs go into a vector, not a set, so the comparison below also covers the order
            // and any name given twice.
            do
                aSearched.emplace_back(data.cFileName, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
            while (FindNextFileA(hFind, &data));
            FindClose(hFind);
        }
        std::vector<CFolderEntry> aEntries;
        // ListFolder reports FALSE exactly where the search found nothing, so its result agrees
        // with whether entries came back.
        EXPECT_EQ(ListFolder(sPattern.c_str(), aEntries), aSearched.empty() ? FALSE : TRUE);
        std::vector<std::pair<std::string, bool>> aListed;
        for (const CFolderEntry& entry : aEntries)
            aListed.emplace_back(entry.sName, entry.bFolder != FALSE);
        EXPECT_EQ(aListed, aSearched);
    }
}

TEST(Files, ReportsFreeSpaceAndModifiedTimes)
{
    CTempFolder folder;
    const fs::path root = folder.Path();
    std::ofstream(root / "file.txt") << "x";

    uint64_t nAvailable = 0, nTotal = 0, nFree = 0;
    ASSERT_TRUE(GetDiskFreeSpaceExA(root.string().c_str(), &nAvailable, &nTotal, &nFree));
    EXPECT_GT(nTotal, 0u);
    // A file system may hold blocks back from ordinary users, so the caller's share can be smaller
    // than the free space but not larger.
    EXPECT_LE(nAvailable, nFree);
    EXPECT_LE(nFree, nTotal);
    // Each of the three results may be left out; the call still succeeds for an existing folder.
    EXPECT_TRUE(GetDiskFreeSpaceExA(root.string().c_str(), nullptr, nullptr, nullptr));
    EXPECT_FALSE(GetDiskFreeSpaceExA((root / "missing").string().c_str(), &nAvailable, nullptr, nullptr));
    // The same space counted in blocks: blocks x block size is the caller's free bytes.
    uint64_t nBlocks = 0, nBlockSize = 0;
    ASSERT_TRUE(GetDiskFreeBlocks(root.string().c_str(), &nBlocks, &nBlockSize));
    EXPECT_GT(nBlockSize, 0u);
    // The product is held against the total and not against nAvailable, because other programs may
    // use or free space between the two calls.
    EXPECT_LE(nBlocks * nBlockSize, nTotal);
    EXPECT_FALSE(GetDiskFreeBlocks((root / "missing").string().c_str(), &nBlocks, &nBlockSize));

    const std::string sFile = (root / "file.txt").string();
    // The value written must be read back unchanged, which shows that both calls count in the same
    // unit from the same start.
    ASSERT_TRUE(SetFileModifiedTime(sFile.c_str(), 1000000000));
    int64_t nSeconds = 0;
    ASSERT_TRUE(GetFileModifiedTime(sFile.c_str(), &nSeconds));
    EXPECT_EQ(nSeconds, 1000000000);
    EXPECT_FALSE(GetFileModifiedTime((root / "missing").string().c_str(), &nSeconds));
    EXPECT_FALSE(SetFileModifiedTime((root / "missing").string().c_str(), 5));
}

// Two folders trade names in one step; a file, a link or a missing name is refused, and then
// nothing moves.
TEST(Files, ExchangesTwoFoldersButNothingElse)
{
    struct Case {
        const char* pszName;
        const char* pszSecond; // made beside the folder "first"
        BOOL bExchanged;
    };
    const Case aCases[] = {
        {"two folders", "second", TRUE},
        {"a file", "file.txt", FALSE},
        {"a link to a folder", "link-to-folder", FALSE},
        {"missing", "missing", FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Each case gets a new tree, because a successful exchange changes what the names stand
        // for.
        CTempFolder folder;
        const fs::path root = folder.Path();
        fs::create_directory(root / "first");
        std::ofstream(root / "first" / "from-first") << "1";
        fs::create_directory(root / "second");
        std::ofstream(root / "second" / "from-second") << "2";
        std::ofstream(root / "file.txt") << "x";
        fs::create_directory(root / "other");
        // The link leads to a real folder, so its refusal comes from its being a link and not from
        // a missing target.
        fs::create_directory_symlink(root / "other", root / "link-to-folder");
        const std::string sFirst = (root / "first").string();
        const std::string sSecond = (root / c.pszSecond).string();
        // The question is asked before the exchange and must agree with its result. It must also
        // move nothing: if it had swapped the folders, the real exchange would swap them back and
        // the checks below would fail.
        EXPECT_EQ(CanExchangeSpelledFolders(sFirst.c_str(), sSecond.c_str()), c.bExchanged);
        EXPECT_EQ(ExchangeSpelledFolders(sFirst.c_str(), sSecond.c_str()), c.bExchanged);
        // The marker files show which folder now has the name. After an exchange "first" holds
        // "from-second"; after a refusal it still holds "from-first".
        EXPECT_EQ(fs::exists(root / "first" / "from-second"), c.bExchanged == TRUE);
        EXPECT_EQ(fs::exists(root / "first" / "from-first"), c.bExchanged == FALSE);
        EXPECT_TRUE(fs::is_regular_file(root / "file.txt"));
        EXPECT_TRUE(fs::is_symlink(root / "link-to-folder"));
    }
}
