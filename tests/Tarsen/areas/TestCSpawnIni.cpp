// The spawn INI's value forms: lists, integers, hour masks and point lists.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Tarsen/areas/CSpawnIni.h"

TEST(CSpawnIni, SplitsListsAndReadsIntegers)
{
    struct Case {
        const char* pszValue;
        BOOL bAsTheyStand;
        std::vector<std::string> asPieces;
    };
    const Case aCases[] = {
        {" a, b ,c ", FALSE, {"a", "b ", "c"}},
        {" a, b ,c ", TRUE, {"a", " b ", "c"}},
        {"a, b", FALSE, {"a", " b"}},                  // the last piece keeps its blanks
        {"a,,b..c", FALSE, {"a", "b", "c"}},
        {"  ", FALSE, {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszValue);
        std::vector<std::string> asPieces;
        for (const CString& s : CSpawnIni::SplitList(c.pszValue, c.bAsTheyStand))
            asPieces.push_back(s.GetString());
        EXPECT_EQ(asPieces, c.asPieces);
    }
    const std::pair<const char*, LONG> aNumbers[] = {
        {" -12x", -12}, {"+7", 7}, {"abc", 0}, {"", 0}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}};
    for (const auto& number : aNumbers)
        EXPECT_EQ(CSpawnIni::ReadInteger(number.first), number.second) << number.first;
}

TEST(CSpawnIni, ReadsHourMasksFromTheLastCharacter)
{
    const std::pair<std::string, DWORD> aCases[] = {
        {"000000000000111111100000", 0x0FE0},      // hours 5 to 11
        {" OOOOOOOOOOOOOOOOOOOOOOO1 ", 0x1},       // trimmed, 'o' in any case is 0
        {"1" + std::string(39, '0'), 0x80000000},  // only the first 32 characters count
        {"", 0},
        {"x0", 0x2},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(CSpawnIni::ReadHourMask(c.first.c_str()), c.second) << c.first;
}

TEST(CSpawnIni, ReadsPointLists)
{
    struct Case {
        const char* pszValue;
        std::vector<std::vector<LONG>> aPoints; // x, y, facing
    };
    const Case aCases[] = {
        {"[100.200]", {{100, 200, 0}}},
        {"[100,200:7]", {{100, 200, 7}}},
        {"[,200][100.]", {}},                          // separator first or last: skipped
        {"[1.2][,5] [7.8:] [9,10:22]", {{1, 2, 0}, {7, 8, 0}, {9, 10, 22}}},
        {"[1.2", {}},
        {"]x[1.2]", {{1, 2, 0}}},                      // an empty point, then the text after its ']'
        {"[-5.20]", {{-5, 20, 0}}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszValue);
        std::vector<std::vector<LONG>> aPoints;
        for (const CSpawnPoint& point : CSpawnIni::ReadPoints(c.pszValue))
            aPoints.push_back({point.x, point.y, point.nFacing});
        EXPECT_EQ(aPoints, c.aPoints);
    }
}
