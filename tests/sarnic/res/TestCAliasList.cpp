// Drive aliases: parsing the [Alias] texts, resolving aliased paths to real folders, and
// the disc check that rests on them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sarnic/res/CAliasEntry.h"
#include "sarnic/res/CAliasList.h"
#include "sarnic/res/CDimm.h"
#include "platform/Paths.h"
#include "support/ProgramFolder.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {


// Adds each text as an alias; every one must be valid.
void AddAliases(CAliasList& list, const std::vector<std::string>& aTexts)
{
    for (const std::string& sText : aTexts) {
        auto* pEntry = new CAliasEntry(sText.c_str());
        if (!list.AddAlias(pEntry)) {
            ADD_FAILURE() << "invalid alias " << sText;
            delete pEntry;
        }
    }
}

} // namespace

TEST(CAliasEntry, ParsesAliasTexts)
{
    struct Case {
        const char* pszName;
        const char* pszText;
        bool bValid;
        const char* pszAlias;
        std::vector<std::string> aDirectories;
    };
    const Case aCases[] = {
        {"two folders", "hd0:=C:\\Game;D:\\Extra", true, "hd0:\\", {"C:\\Game\\", "D:\\Extra\\"}},
        {"drive only gets its backslash", "cd1:=D:", true, "cd1:\\", {"D:\\"}},
        {"trailing backslash not doubled", "cd0:=E:\\", true, "cd0:\\", {"E:\\"}},
        {"name folded, folder keeps its case", "HD0:=.\\Data", true, "hd0:\\", {".\\Data\\"}},
        {"host folder", "cd2:=/mnt/disc2", true, "cd2:\\", {"/mnt/disc2\\"}},
        {"one-letter name", "x:=y", true, "x:\\", {"y\\"}},
        {"no ':='", "cd1:D:", false, "", {}},
        {"nothing before ':='", ":=C:\\", false, "", {}},
        {"nothing after ':='", "hd0:=", false, "", {}},
        {"empty text", "", false, "", {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CAliasEntry entry(c.pszText);
        EXPECT_EQ(entry.IsValid() == TRUE, c.bValid);
        if (!c.bValid)
            continue;
        EXPECT_EQ(entry.GetName(), c.pszAlias);
        std::vector<std::string> aDirectories;
        for (const CString& sDirectory : entry.GetDirectories())
            aDirectories.push_back(sDirectory.Str());
        EXPECT_EQ(aDirectories, c.aDirectories);
    }

    CAliasList list;
    CAliasEntry invalid("cd1:D:");
    EXPECT_FALSE(list.AddAlias(&invalid));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(CAliasList, ResolvesAliasedPaths)
{
    CTempFolder folder;
    const std::string sRoot = folder.Path().string();
    fs::create_directories(folder.Path() / "first" / "full");
    fs::create_directories(folder.Path() / "second");
    fs::create_directories(folder.Path() / "data");
    std::ofstream(folder.Path() / "first" / "both.bif") << "x";
    std::ofstream(folder.Path() / "second" / "both.bif") << "x";
    std::ofstream(folder.Path() / "second" / "only.bif") << "x";
    std::ofstream(folder.Path() / "first" / "full" / "a.sav") << "x";
    CProgramFolder program(sRoot);

    CAliasList list;
    AddAliases(list, {"hd0:=" + sRoot + "/first;" + sRoot + "/second", "cd0:=.\\data", "cd1:=..\\up"});
    const std::string sFirst = sRoot + "/first\\";
    const std::string sSecond = sRoot + "/second\\";
    struct Case {
        const char* pszName;
        const char* pszPath;
        BOOL bResolves;
        std::string sResolved;
    };
    const Case aCases[] = {
        {"in the first folder", "hd0:\\both.bif", TRUE, sFirst + "both.bif"},
        {"missing from the first", "hd0:\\only.bif", TRUE, sSecond + "only.bif"},
        {"missing from both: the last", "hd0:\\none.bif", TRUE, sSecond + "none.bif"},
        {"alias in other case", "HD0:\\both.bif", TRUE, sFirst + "both.bif"},
        {"a folder with files", "hd0:\\full\\", TRUE, sFirst + "full\\"},
        {"relative folder under the game data", "cd0:\\x.bif", TRUE, sRoot + "\\data\\x.bif"},
        {"'..' folder taken as written", "cd1:\\x.bif", TRUE, "..\\up\\x.bif"},
        {"no alias, dot path made absolute", ".\\save\\000", TRUE, sRoot + "\\save\\000"},
        {"alias only at the start", "x\\hd0:\\both.bif", FALSE, ""},
        {"unknown alias", "cd3:\\x.bif", FALSE, ""},
        {"alias without its backslash", "hd0:both.bif", FALSE, ""},
        {"parent path", "..\\x.bif", FALSE, ""},
        {"drive path", "C:\\x.bif", FALSE, ""},
        {"plain name", "x.bif", FALSE, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CString sResolved;
        EXPECT_EQ(list.ResolveFileName(c.pszPath, sResolved), c.bResolves);
        if (c.bResolves) {
            EXPECT_EQ(sResolved, c.sResolved.c_str());
        }
    }
}

TEST(CAliasList, MakesDotPathsAbsoluteFromTheGameDataFolder)
{
    struct Case {
        const char* pszName;
        const char* pszFolder;
        const char* pszPath;
        const char* pszResolved;
    };
    // A folder that already ends in a separator loses the ".\" whole.
    const Case aCases[] = {
        {"plain folder", "/games/vkr2", ".\\Velkara2.ini", "/games/vkr2\\Velkara2.ini"},
        {"root folder", "/", ".\\Velkara2.ini", "/Velkara2.ini"},
        {"alias folder", "/games/vkr2", "path:\\x.bif", "/games/vkr2\\x.bif"},
    };
    CAliasList list;
    AddAliases(list, {"path:=.\\"});
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CProgramFolder program(c.pszFolder);
        CString sResolved;
        EXPECT_TRUE(list.ResolveFileName(c.pszPath, sResolved));
        EXPECT_EQ(sResolved, c.pszResolved);
    }
}

TEST(CDimm, ChecksWhichDiscsArePresent)
{
    CTempFolder folder;
    const std::string sRoot = folder.Path().string();
    fs::create_directory(folder.Path() / "disc0");
    fs::create_directory(folder.Path() / "Disc2");
    std::ofstream(folder.Path() / "not a folder") << "x";
    CProgramFolder program(sRoot);
    CAliasList list;
    AddAliases(list, {"cd0:=" + sRoot + "/disc0", "cd1:=" + sRoot + "/missing", "cd2:=.\\disc2",
                      "cd3:=" + sRoot + "/not a folder"});
    CDimm dimm;
    dimm.m_pAliases = &list;
    char szCwdBefore[4096], szCwdAfter[4096];
    ASSERT_NE(getcwd(szCwdBefore, sizeof(szCwdBefore)), nullptr);

    struct Case {
        const char* pszName;
        WORD wBefore;
        WORD nFlags;
        WORD wAfter;
    };
    const Case aCases[] = {
        {"all discs from the start", 0x0001, 0x001E, 0x0001 | DIMM_LOCATION_CD0 | DIMM_LOCATION_CD2},
        {"missing disc cleared", 0x001F, DIMM_LOCATION_CD1, 0x001F & ~DIMM_LOCATION_CD1},
        {"a file is no disc", 0x001F, DIMM_LOCATION_CD3, 0x001F & ~DIMM_LOCATION_CD3},
        {"discs outside the flags untouched", 0x0014, DIMM_LOCATION_CD0, 0x0016},
        {"hard disc and cache bits are no discs", 0x0000, DIMM_LOCATION_HD0 | DIMM_LOCATION_CACHED, 0x0000},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        dimm.m_wDiscsPresent = c.wBefore;
        EXPECT_TRUE(dimm.CheckDiscs(c.nFlags));
        EXPECT_EQ(dimm.m_wDiscsPresent, c.wAfter);
    }
    ASSERT_NE(getcwd(szCwdAfter, sizeof(szCwdAfter)), nullptr);
    EXPECT_STREQ(szCwdAfter, szCwdBefore);

    // Without aliases no disc is ever present.
    CDimm bare;
    bare.m_wDiscsPresent = 0x001F;
    EXPECT_TRUE(bare.CheckDiscs(0x001E));
    EXPECT_EQ(bare.m_wDiscsPresent, 0x0001);
}
