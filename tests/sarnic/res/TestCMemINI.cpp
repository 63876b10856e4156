// In-memory INI texts: sections, keys, comments and line ends, and one loaded through the
// resource manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sarnic/res/CDimm.h"
#include "sarnic/res/CMemINI.h"
#include "support/OverrideFolder.h"
#include "support/TestApplication.h"

namespace fs = std::filesystem;

namespace {

// Gives the number of key lines accepted. The length is passed along with the characters.
int Parse(CMemINI& ini, const std::string& s)
{
    return ini.ParseText(s.data(), (DWORD)s.size(), "TEST");
}

} // namespace

// The result of the parse counts accepted lines and not entries left over. "Count = 3" followed by
// "count=4" gives 2 although one entry remains.
TEST(CMemINI, ReadsSectionsAndKeys)
{
    struct Case {
        const char* pszName;
        std::string sText;
        int nKeys;
        const char* pszSection;
        const char* pszKey;
        const char* pszValue; // null: no entry
    };
    // A line needs both a key and a value, so "a=", "=b" and "ab" are passed over, as is a key
    // before the first section. Blanks are trimmed at both ends of names and values but kept
    // inside. "[T=1" has no closing bracket and is therefore read as the key "[T".
    const Case aCases[] = {
        {"later key replaces", "[Spawn]\nCount = 3\ncount=4\n", 2, "spawn", "COUNT", "4"},
        {"a= ignored", "[S]\na=\n=b\nab\nkey = v\n", 1, "S", "a", nullptr},
        {"=b ignored", "[S]\n=b\n", 0, "S", "", nullptr},
        {"two characters ignored", "[S]\nab\nk=v\n", 1, "S", "k", "v"},
        {"key before any section", "k=v\n[S]\nx=1\n", 1, "S", "k", nullptr},
        {"sections merge", "[A]\nx=1\n[B]\ny=2\n[a]\nz=3\n", 3, "A", "z", "3"},
        {"CRLF and blank lines", "[S]\r\n\r\n\r\nx=1\r\n\r\ny=2\r\n", 2, "S", "y", "2"},
        {"comments", "[S]\n;x=1\n//y=2\nz = 3 \n", 1, "S", "z", "3"},
        {"value keeps inner blanks", "[S]\n  name  =  a b  \n", 1, "S", "name", "a b"},
        {"header without bracket is a key line", "[S]\n[T=1\n", 1, "S", "[T", "1"},
        {"trimmed section name", "[ Pad ]\nk=v\n", 1, "pad", "k", "v"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CMemINI ini;
        EXPECT_EQ(Parse(ini, c.sText), c.nKeys);
        CMemINIEntry* pEntry = ini.FindEntry(c.pszSection, c.pszKey);
        ASSERT_EQ(pEntry != nullptr, c.pszValue != nullptr);
        if (pEntry != nullptr) {
            EXPECT_EQ(pEntry->m_sValue, c.pszValue);
        }
    }
}

// Four key lines are accepted, but they leave two sections, since [SPAWN] continues [Spawn]. The
// replaced entry keeps its place and the first spelling "Count" and takes the later value 4, and y
// follows as the second entry.
TEST(CMemINI, KeepsOneEntryPerKeyAndSectionPerName)
{
    CMemINI ini;
    EXPECT_EQ(Parse(ini, "[Spawn]\nCount = 3\ncount=4\n[other]\nx=1\n[SPAWN]\ny=2\n"), 4);
    EXPECT_EQ(ini.GetSectionCount(), 2);
    CMemINISection* pSpawn = ini.FindSection("spawn");
    ASSERT_NE(pSpawn, nullptr);
    ASSERT_EQ(pSpawn->GetCount(), 2);
    EXPECT_EQ(pSpawn->GetEntry(0)->m_sKey, "Count");
    EXPECT_EQ(pSpawn->GetEntry(0)->m_sValue, "4");
    EXPECT_EQ(ini.FindEntry("OTHER", "X")->m_sValue, "1");
    EXPECT_EQ(ini.FindEntry("missing", "x"), nullptr);
    ini.RemoveAll();
    EXPECT_EQ(ini.FindSection("spawn"), nullptr);
}

TEST(CMemINI, BoundsSectionsAndEntries)
{
    std::string sMany = "[S]\n";
    // Ten keys more than a section holds. Those from k0 up to the limit are stored, and the rest
    // are dropped without being counted.
    for (int i = 0; i < CMEMINI_MAX_ENTRIES + 10; ++i)
        sMany += "k" + std::to_string(i) + "=v\n";
    sMany += "k0=last\n"; // a known key is still replaced
    CMemINI ini;
    // The one above the limit is the final "k0=last", which replaces a stored value and counts as
    // an accepted line even in a full section.
    EXPECT_EQ(Parse(ini, sMany), CMEMINI_MAX_ENTRIES + 1);
    EXPECT_EQ(ini.FindSection("S")->GetCount(), CMEMINI_MAX_ENTRIES);
    EXPECT_EQ(ini.FindEntry("S", "k0")->m_sValue, "last");
    EXPECT_EQ(ini.FindEntry("S", "k" + std::to_string(CMEMINI_MAX_ENTRIES)), nullptr);
}

TEST(CMemINI, LoadsThroughTheResourceManager)
{
    CTestApplication app;
    COverrideFolder folder(app.Folder().Path(), app.App().cDimm);
    ASSERT_TRUE(folder.AddText("AR0100.INI", "[Spawn]\r\nCount = 3\r\n"));
    ASSERT_TRUE(folder.Load());

    CMemINI ini;
    EXPECT_EQ(ini.Load(CResRef("AR0100")), 1);
    ASSERT_NE(ini.FindEntry("SPAWN", "count"), nullptr);
    EXPECT_EQ(ini.FindEntry("SPAWN", "count")->m_sValue, "3");
    // A load that finds nothing still clears what the previous load left, so the section count is
    // 0 afterwards.
    EXPECT_EQ(ini.Load(CResRef("AR9999")), 0); // a missing area file is common and quiet
    EXPECT_EQ(ini.GetSectionCount(), 0);
}
