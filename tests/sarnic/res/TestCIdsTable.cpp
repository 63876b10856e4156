// Identifier lists parsed from text, in list and array mode, and one loaded through the
// resource manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sarnic/res/CDimm.h"
#include "sarnic/res/CIdsTable.h"
#include "support/OverrideFolder.h"
#include "support/TestApplication.h"

namespace fs = std::filesystem;

// Six lines of the text give an entry. 0x10 is read as hexadecimal 16, 010 as octal 8, and 0 and
// -3 are ordinary numbers. The heading, the blank line and "word only" have no leading number and
// add nothing, while the bare 9 is kept with an empty name.
TEST(CIdsTable, ReadsNumbersInEveryBaseAndSkipsLinesWithoutOne)
{
    CIdsTable table;
    table.ParseText("IDS V1.0\r\n0x10 FOO\r\n010 BAR\r\n\r\n  7   SEVEN  \r\nword only\r\n9\r\n0 NONE\r\n-3 NEG\n",
                    FALSE);
    EXPECT_EQ(table.GetCount(), 6);
    struct Case {
        int32_t nId;
        const char* pszName; // null: no entry
    };
    const Case aCases[] = {
        {16, "FOO"}, {8, "BAR"}, {7, "SEVEN"}, {9, ""}, {0, "NONE"}, {-3, "NEG"}, {10, nullptr},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nId);
        const CIdsEntry* pEntry = table.FindById(c.nId);
        // Presence is compared before the entry is used, so the case for 10 checks for null and is
        // not dereferenced.
        ASSERT_EQ(pEntry != nullptr, c.pszName != nullptr);
        if (pEntry != nullptr) {
            EXPECT_EQ(pEntry->m_sName, c.pszName);
        }
    }
}

// Asking for array mode is a request that the numbers can overrule. With -1 or 0x7fffffff in the
// text the table stays a list, and the duplicate 5 then gives FIRST again instead of SECOND.
// IsArrayMode tells which form was built, and an id outside a built array gives null.
TEST(CIdsTable, ArrayModeKeepsTheLaterOfTwoAndFallsBackWhenUnfit)
{
    struct Case {
        const char* pszName;
        const char* pszText;
        BOOL bArrayAsked;
        BOOL bArray;
        int32_t nId;
        const char* pszFound;
    };
    const Case aCases[] = {
        {"list mode, first of two", "IDS\n5 FIRST\n5 SECOND\n", FALSE, FALSE, 5, "FIRST"},
        {"array mode, later of two", "IDS\n5 FIRST\n5 SECOND\n", TRUE, TRUE, 5, "SECOND"},
        {"array mode finds 0", "IDS\n0 ZERO\n3 THREE\n", TRUE, TRUE, 0, "ZERO"},
        {"negative number", "IDS\n-1 MINUS\n5 FIRST\n5 SECOND\n", TRUE, FALSE, 5, "FIRST"},
        {"number past the cap", "IDS\n5 FIRST\n5 SECOND\n0x7fffffff BIG\n", TRUE, FALSE, 5, "FIRST"},
        {"past the cap still found", "IDS\n0x7fffffff BIG\n", TRUE, FALSE, 0x7fffffff, "BIG"},
        {"out of the array", "IDS\n1 ONE\n", TRUE, TRUE, 2, nullptr},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CIdsTable table;
        table.ParseText(c.pszText, c.bArrayAsked);
        EXPECT_EQ(table.IsArrayMode(), c.bArray);
        const CIdsEntry* pEntry = table.FindById(c.nId);
        ASSERT_EQ(pEntry != nullptr, c.pszFound != nullptr);
        if (pEntry != nullptr) {
            EXPECT_EQ(pEntry->m_sName, c.pszFound);
        }
    }
}

TEST(CIdsTable, FindsByNameBeforeTheBracket)
{
    // The length has to stay above CIDSTABLE_WORD_MAX, or the last check would no longer see a
    // cut.
    std::string sLong(300, 'w');
    CIdsTable table;
    table.ParseText(("IDS\n1 Foo(I:Bar*)\n2 FOO\n3 " + sLong + "\n").c_str(), FALSE);
    struct Case {
        const char* pszName;
        BOOL bCaseSensitive;
        int32_t nId; // 0: none
    };
    // Entry 1 is compared as "Foo", without its bracket. Ignoring case, "FOO" therefore stops at
    // entry 1. With case it passes on to entry 2. Blanks around the searched name are dropped, and
    // a word inside the bracket is not a name.
    const Case aCases[] = {
        {"FOO", FALSE, 1}, {"  foo ", FALSE, 1}, {"FOO", TRUE, 2}, {"Foo", TRUE, 1}, {"Bar", FALSE, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const CIdsEntry* pEntry = table.FindByName(c.pszName, c.bCaseSensitive);
        // Zero can stand for "none" here because the parsed text has no entry numbered 0.
        EXPECT_EQ(pEntry != nullptr ? pEntry->m_nId : 0, c.nId);
    }
    // A word past the width is cut to it.
    ASSERT_NE(table.FindById(3), nullptr);
    EXPECT_EQ(table.FindById(3)->m_sName.GetLength(), CIDSTABLE_WORD_MAX);
}

TEST(CIdsTable, LoadsThroughTheResourceManager)
{
    CTestApplication app;
    COverrideFolder folder(app.Folder().Path(), app.App().cDimm);
    ASSERT_TRUE(folder.AddText("GENDER.IDS", "IDS V1.0\n1 MALE\n2 FEMALE\n"));
    ASSERT_TRUE(folder.Load());

    // The constructor loads in list mode. Array mode has to be asked for through the second
    // argument of SetResRef.
    CIdsTable table(CResRef("GENDER"));
    ASSERT_NE(table.FindById(2), nullptr);
    EXPECT_EQ(table.FindById(2)->m_sName, "FEMALE");
    EXPECT_FALSE(table.IsArrayMode());
    CIdsTable arrayTable;
    arrayTable.SetResRef(CResRef("GENDER"), TRUE);
    EXPECT_TRUE(arrayTable.IsArrayMode());
    EXPECT_EQ(arrayTable.FindByName("male", FALSE)->m_nId, 1);
    // An absent resource leaves an empty table that can still be queried.
    CIdsTable missing(CResRef("ABSENT"));
    EXPECT_EQ(missing.GetCount(), 0);
}
