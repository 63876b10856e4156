// Game paths to host paths: separators, the game-data folder, and lookups without regard
// to case that still create new files as the caller spells them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Paths.h"
#include "support/ProgramFolder.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {


} // namespace

// Builds a small tree with mixed-case names and compares whole host paths, so separators and
// spelling are checked together with the folder found.
TEST(Paths, MapsGamePathsToHostPaths)
{
    CTempFolder folder;
    fs::create_directories(folder.Path() / "Data" / "Sub");
    std::ofstream(folder.Path() / "Data" / "Sub" / "File.TXT") << "x";
    // Two folders that differ only in case; the twin cases need a file system that keeps them
    // apart.
    fs::create_directory(folder.Path() / "Twin");
    fs::create_directory(folder.Path() / "twin");
    // Relative game paths are expected below this folder. Declared after the temporary folder, it
    // is destroyed before that one.
    CProgramFolder program(folder.Path().string());
    const std::string sRoot = folder.Path().string();
    struct Case {
        const char* pszName;
        std::string sGamePath;
        std::string sHostPath;
    };
    // Components are matched one at a time: in ".\\DATA\\sub\\file.txt" the dot is dropped, then
    // DATA becomes Data, sub becomes Sub and file.txt becomes File.TXT. From the first name that
    // does not exist the caller's spelling stays, as with NewDir\\Inner\\x.txt below Data. A path
    // already starting at the host's root gets no folder put before it.
    const Case aCases[] = {
        {"exact spelling", "Data\\Sub\\File.TXT", sRoot + "/Data/Sub/File.TXT"},
        {"dot folder", ".\\Data\\Sub\\File.TXT", sRoot + "/Data/Sub/File.TXT"},
        {"every component in other case", ".\\DATA\\sub\\file.txt", sRoot + "/Data/Sub/File.TXT"},
        {"new file keeps its spelling", "data\\SUB\\NewSave.sav", sRoot + "/Data/Sub/NewSave.sav"},
        {"below a new folder", "data\\NewDir\\Inner\\x.txt", sRoot + "/Data/NewDir/Inner/x.txt"},
        {"new file in a folder spelled exactly", "Data\\Sub\\New.sav", sRoot + "/Data/Sub/New.sav"},
        {"last name in other case, folders exact", "Data\\Sub\\file.txt", sRoot + "/Data/Sub/File.TXT"},
        {"up and back, last name in other case", "Data\\..\\Data\\Sub\\FILE.txt", sRoot + "/Data/../Data/Sub/File.TXT"},
        {"repeated separators", "Data\\\\Sub//File.TXT", sRoot + "/Data/Sub/File.TXT"},
        {"trailing separator kept", "data\\sub\\", sRoot + "/Data/Sub/"},
        {"existing spelling wins over a twin", "twin", sRoot + "/twin"},
        {"the twin itself", "Twin", sRoot + "/Twin"},
        {"host path", sRoot + "/data/sub/file.txt", sRoot + "/Data/Sub/File.TXT"},
        {"host path with backslashes", sRoot + "\\data\\sub", sRoot + "/Data/Sub"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(GetNativePath(c.sGamePath.c_str()).Str(), c.sHostPath);
    }
    // As spelled: no look-up, no trailing separator.
    EXPECT_EQ(GetSpelledPath(".\\DATA\\sub\\").Str(), sRoot + "/DATA/sub");
    // Repeated separators still collapse to one, even without a look-up.
    EXPECT_EQ(GetSpelledPath("Data\\\\Sub//File.TXT").Str(), sRoot + "/Data/Sub/File.TXT");
    // The root is the exception to dropping the trailing separator, since nothing would be left of
    // it.
    EXPECT_EQ(GetSpelledPath("/").Str(), "/");
}

TEST(Paths, ReportsTheGameDataFolder)
{
    CTempFolder folder;
    // Joining an empty name adds a trailing separator, which the reported folder must not show.
    CProgramFolder program((folder.Path() / "").string());
    const std::string sRoot = folder.Path().string();
    char szFolder[4096];
    // Without the trailing separator, as the Windows call reports it.
    EXPECT_EQ(GetCurrentDirectoryA(sizeof(szFolder), szFolder), sRoot.size());
    EXPECT_EQ(szFolder, sRoot);
    char szShort[4];
    // When the buffer is too small the answer is the size needed, terminator included, and so one
    // more than the length reported on success.
    EXPECT_EQ(GetCurrentDirectoryA(sizeof(szShort), szShort), sRoot.size() + 1);
    // The boundary: a buffer of exactly the path's length has no room for the terminator. A folder
    // of 20 characters would need 21 bytes.
    EXPECT_EQ(GetCurrentDirectoryA((DWORD)sRoot.size(), szFolder), sRoot.size() + 1);
}

// Checks the wildcard rules of a Windows directory search, where case does not count and the
// pattern must cover the whole name.
TEST(Paths, MatchesPatternsAsADirectorySearch)
{
    struct Case {
        const char* pszPattern;
        const char* pszName;
        bool bMatches;
    };
    // "*.*" takes names without a dot too, while "*.bif" insists on its dot and refuses "bif". A
    // question mark stands for exactly one character. In "a*b*c" the stars take XX and YY of
    // "aXXbYYc"; without the final c there is no match. A star may also stand for nothing, as one
    // of the two in "**x" must.
    const Case aCases[] = {
        {"*.*", "noext", true},       {"*.*", ".hidden", true},     {"*.*", "a.b.c", true},
        {"*", "anything.txt", true},  {"*.bif", "DATA.BIF", true},  {"*.BIF", "data.bif", true},
        {"*.bif", "data.bifx", false}, {"*.bif", "bif", false},      {"?.txt", "a.txt", true},
        {"?.txt", "ab.txt", false},   {"?.txt", ".txt", false},     {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},   {"save*", "SAVE000", true},   {"exact", "EXACT", true},
        {"exact", "exactly", false},  {"*e", "abc", false},         {"**x", "abx", true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::string(c.pszPattern) + " against " + c.pszName);
        // Compared with TRUE itself, so a match answered with another nonzero value would fail the
        // case.
        EXPECT_EQ(MatchFilePattern(c.pszPattern, c.pszName) == TRUE, c.bMatches);
    }
}
