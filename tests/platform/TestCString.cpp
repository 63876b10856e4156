// The string behaviours engine code leans on: bounds outside the text are clamped, never
// an error, and case folding touches ASCII letters only.
#include <gtest/gtest.h>

#include "platform/CString.h"

TEST(CString, ClampsBoundsToTheText)
{
    const CString s = "abcdef";
    struct Case {
        const char* pszName;
        CString sResult;
        const char* pszExpected;
    };
    // Mid(-2, 3) gives "abc": the start moves to 0 and the count stays 3, it is not shortened by
    // the two missing places. The lambdas change a copy, so each edit starts from "abcdef".
    const Case aCases[] = {
        {"Left, negative", s.Left(-1), ""},
        {"Left, past the end", s.Left(100), "abcdef"},
        {"Right, negative", s.Right(-3), ""},
        {"Right, past the end", s.Right(100), "abcdef"},
        {"Mid, negative start", s.Mid(-2, 3), "abc"},
        {"Mid, start past the end", s.Mid(10), ""},
        {"Mid, count past the end", s.Mid(4, 100), "ef"},
        {"Mid, negative count", s.Mid(2, -1), ""},
        {"Delete past the end", [&] { CString t = s; t.Delete(4, 100); return t; }(), "abcd"},
        {"Delete from past the end", [&] { CString t = s; t.Delete(10, 2); return t; }(), "abcdef"},
        {"Insert past the end", [&] { CString t = s; t.Insert(100, 'X'); return t; }(), "abcdefX"},
        {"Insert before the start", [&] { CString t = s; t.Insert(-5, "XY"); return t; }(), "XYabcdef"},
        {"SetAt outside", [&] { CString t = s; t.SetAt(6, 'X'); t.SetAt(-1, 'X'); return t; }(), "abcdef"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(c.sResult, c.pszExpected);
    }
    // Index 6 equals the length and -1 lies before the text; both read as NUL.
    EXPECT_EQ(s.GetAt(6), '\0');
    EXPECT_EQ(s[-1], '\0');
    EXPECT_EQ(s.Find('a', 6), -1);
    // Find does not clamp a negative start as Mid does: it finds nothing, although 'a' stands at
    // 0.
    EXPECT_EQ(s.Find('a', -1), -1);
    EXPECT_EQ(s.Find("ef", 4), 4);
}

TEST(CString, FoldsOnlyAsciiLetters)
{
    // In code page 1252 the bytes E4 and C4 are one letter in both cases, so a locale-aware
    // folding would change them. '[' comes right after 'Z' in ASCII and catches a range that is
    // one too long.
    CString s = "Ab\xE4\xC4z[";
    EXPECT_EQ(CString(s).MakeUpper(), "AB\xE4\xC4Z[");
    EXPECT_EQ(CString(s).MakeLower(), "ab\xE4\xC4z[");
    EXPECT_EQ(CString("hd0:\\Data").CompareNoCase("HD0:\\DATA"), 0);
    EXPECT_NE(CString("\xE4").CompareNoCase("\xC4"), 0);
}
