// Rule tables parsed from text, and one loaded through the resource manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sarnic/res/C2daTable.h"
#include "sarnic/res/CDimm.h"
#include "support/OverrideFolder.h"
#include "support/TestApplication.h"

namespace fs = std::filesystem;

namespace {

const char* const TABLE_TEXT = "2DA V1.0\r\n"
                               "  0  \r\n"
                               "A B  C\r\n"
                               "ROW1 1 2\r\n"
                               "row2\t10\t20\t30\t40\r\n"
                               "\r\n"
                               " lower x Y\r\n"
                               "ROW1 dup dup dup\r\n"
                               "LAST 7 8 9";

} // namespace

TEST(C2daTable, SplitsNamesRowsAndCells)
{
    C2daTable table;
    ASSERT_TRUE(table.ParseText(TABLE_TEXT));
    EXPECT_EQ(table.GetWidth(), 3);
    EXPECT_EQ(table.GetHeight(), 6); // the empty line counts, the last line has no line feed
    EXPECT_EQ(table.GetDefault(), "0");
    struct Case {
        const char* pszName;
        int nColumn, nRow;
        const char* pszCell;
    };
    const Case aCases[] = {
        {"short row leaves the rest empty", 2, 0, ""},
        {"short row first cell", 0, 0, "1"},
        {"long row keeps three", 2, 1, "30"},
        {"empty line is an empty row", 0, 2, ""},
        {"row without a name", 2, 3, "Y"},
        {"cells keep their case", 0, 3, "lower"},
        {"last line without a line feed", 2, 5, "9"},
        {"column past the end", 3, 0, "0"},
        {"row past the end", 0, 6, "0"},
        {"negative", -1, 0, "0"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(table.GetAt(c.nColumn, c.nRow), c.pszCell);
    }
}

TEST(C2daTable, LooksUpByNamesAndConverts)
{
    C2daTable table;
    ASSERT_TRUE(table.ParseText(TABLE_TEXT));
    struct Case {
        const char* pszColumn;
        const char* pszRow;
        const char* pszCell;
    };
    const Case aCases[] = {
        {"b", "row2", "20"},    // lower-case names find upper-case ones
        {"A", "ROW1", "1"},     // the first row of a repeated name
        {"C", "ROW1", ""},      // a present but empty cell
        {"A", "NOROW", "0"},    // a column without the row gives the default
        {"D", "ROW1", "0"},
        {"A", "", ""},          // the nameless row
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::string(c.pszColumn) + "/" + c.pszRow);
        EXPECT_EQ(table.GetAt(CString(c.pszColumn), CString(c.pszRow)), c.pszCell);
    }
    EXPECT_EQ(table.GetInt(1, 1), 20);
    EXPECT_EQ(table.GetInt(9, 9), 0); // the default '0'
    EXPECT_EQ(table.GetInt(1, 3), 0); // 'Y'
}

TEST(C2daTable, FindsNamesBeforeCells)
{
    C2daTable table;
    ASSERT_TRUE(table.ParseText("2DA V1.0\n*\nA B\nR1 q R2\nR2 R2 X\n"));
    struct Case {
        const char* pszValue;
        BOOL bNames;
        BOOL bFound;
        int nColumn, nRow;
        const char* pszColumn;
        const char* pszRow;
    };
    const Case aCases[] = {
        {"r2", TRUE, TRUE, -1, 1, "", "R2"}, // the row name, before that row's cell R2 in column 0
        {"R2", FALSE, TRUE, 0, 1, "A", "R2"},
        {"b", TRUE, TRUE, 1, -1, "B", ""},   // a column name ends the search before its cells
        {"X", FALSE, TRUE, 1, 1, "B", "R2"},
        {"x", TRUE, TRUE, 1, 1, "B", "R2"},
        {"q", TRUE, FALSE, 0, 0, "", ""},    // cells keep their case and never match
        {"none", TRUE, FALSE, 0, 0, "", ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszValue);
        int nColumn = 0, nRow = 0;
        EXPECT_EQ(table.Find(c.pszValue, nColumn, nRow, c.bNames), c.bFound);
        CString sColumn, sRow;
        EXPECT_EQ(table.FindNames(c.pszValue, sColumn, sRow, c.bNames), c.bFound);
        if (c.bFound) {
            EXPECT_EQ(nColumn, c.nColumn);
            EXPECT_EQ(nRow, c.nRow);
            EXPECT_EQ(sColumn, c.pszColumn);
            EXPECT_EQ(sRow, c.pszRow);
        }
    }
    int nColumn = 0, nRow = 0;
    EXPECT_TRUE(table.FindRow("r2", nColumn, nRow));
    EXPECT_EQ(nColumn, -1);
    EXPECT_EQ(nRow, 1);
    C2daTable empty;
    EXPECT_FALSE(empty.Find("", nColumn, nRow, TRUE));
    EXPECT_EQ(empty.GetAt(CString("A"), CString("B")), "");
}

TEST(C2daTable, CountsPastSixteenBitsAndRefusesHugeTables)
{
    std::string sWide = "2DA V1.0\n-\n";
    for (int i = 0; i < 40000; ++i)
        sWide += "C" + std::to_string(i) + " ";
    sWide += "\nR " + std::string(40000 * 2, ' ') + "\n";
    std::string sHuge = "2DA V1.0\n-\nA B C D\n" + std::string(600000, '\n'); // 4 x 600000 cells
    struct Case {
        const char* pszName;
        std::string sText;
        BOOL bParses;
        int nWidth, nHeight;
    };
    const Case aCases[] = {
        {"40000 columns", sWide, TRUE, 40000, 1},
        {"too many cells", sHuge, FALSE, 0, 0},
        {"signature only", "2DA V1.0", TRUE, 0, 0},
        {"empty", "", TRUE, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        C2daTable table;
        EXPECT_EQ(table.ParseText(c.sText.c_str(), "TEST"), c.bParses);
        EXPECT_EQ(table.GetWidth(), c.nWidth);
        EXPECT_EQ(table.GetHeight(), c.nHeight);
    }
}

TEST(C2daTable, LoadsThroughTheResourceManager)
{
    CTestApplication app;
    COverrideFolder folder(app.Folder().Path(), app.App().cDimm);
    ASSERT_TRUE(folder.AddText("RULES.2DA", "2DA V1.0\n*\nVALUE\nONE 1\nTWO 2\n"));
    ASSERT_TRUE(folder.Load());

    C2daTable table;
    table.Load(CResRef("RULES"));
    EXPECT_EQ(table.GetAt(CString("value"), CString("two")), "2");
    EXPECT_TRUE(table.m_resHelper.IsKeepRequested());
    EXPECT_TRUE(table.Demand());
    EXPECT_TRUE(table.Release());
    table.Load(CResRef("ABSENT")); // the contents stay
    EXPECT_EQ(table.GetAt(0, 0), "1");
    EXPECT_FALSE(table.Demand());
}

TEST(C2daTable, ReadsNumbersAsA32BitRunTimeLibrary)
{
    struct Case {
        const char* pszText;
        LONG nInt;     // the leading-integer rule
        BOOL bScanned; // a "%d" scan finds a number
    };
    const Case aCases[] = {
        {"12abc", 12, TRUE},
        {"  -7", -7, TRUE},
        {"+5", 5, TRUE},
        {"abc", 0, FALSE},
        {"", 0, FALSE},
        {"-", 0, FALSE},
        {"2147483647", INT32_MAX, TRUE},
        {"2147483648", INT32_MAX, TRUE},       // held at the limit, not wrapped
        {"99999999999999999999", INT32_MAX, TRUE},
        {"-2147483648", INT32_MIN, TRUE},
        {"-99999999999", INT32_MIN, TRUE},
        {"0x10", 0, TRUE},                     // decimal only
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszText);
        EXPECT_EQ(C2daTable::ToInt(c.pszText), c.nInt);
        LONG nValue = 77;
        EXPECT_EQ(C2daTable::ScanInt(c.pszText, nValue), c.bScanned);
        EXPECT_EQ(nValue, c.bScanned ? c.nInt : 77); // a failed scan leaves the target
    }
    EXPECT_FLOAT_EQ(C2daTable::ToFloat("0.25x"), 0.25f);
    EXPECT_FLOAT_EQ(C2daTable::ToFloat("none"), 0.0f);

    C2daTable table;
    ASSERT_TRUE(table.ParseText("2DA V1.0\n5000000000\nA A b\nR 3000000000 1 2\n"));
    EXPECT_EQ(table.GetInt(0, 0), INT32_MAX);
    EXPECT_EQ(table.GetInt(5, 5), INT32_MAX); // the default, read the same way
}

TEST(C2daTable, FindsTheFirstOfRepeatedNamesWithoutRegardToCase)
{
    C2daTable table;
    ASSERT_TRUE(table.ParseText("2DA V1.0\n-\nA a B\nr 1 2 3\nR 4 5 6\nrow\n"));
    struct Case {
        const char* pszColumn;
        const char* pszRow;
        const char* pszCell;
    };
    const Case aCases[] = {
        {"a", "R", "1"},   // the first column and the first row of the name
        {"A", "r", "1"},
        {"b", "r", "3"},
        {"B", "ROW", ""},  // a row without cells
        {"C", "r", "-"},
        {"A", "ro", "-"},  // no prefix matches
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::string(c.pszColumn) + "/" + c.pszRow);
        EXPECT_EQ(table.GetAt(CString(c.pszColumn), CString(c.pszRow)), c.pszCell);
    }
    EXPECT_EQ(table.FindColumnIndex("b"), 2);
    EXPECT_EQ(table.FindRowIndex("nothing"), -1);
    // A second parse replaces the index with the new names.
    ASSERT_TRUE(table.ParseText("2DA V1.0\n0\nX\nQ 9\n"));
    EXPECT_EQ(table.GetAt(CString("A"), CString("R")), "0");
    EXPECT_EQ(table.GetAt(CString("x"), CString("q")), "9");
}
