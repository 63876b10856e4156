// The text functions the script reader and the compiler share.
#include <gtest/gtest.h>

#include "Tarsen/scripts/ScriptText.h"

// Text ahead of the first marker is discarded with the section: "xCR\nbodyCR\nrest" gives "body"
// and leaves "rest". With a single marker the section runs to the end, but the source stays whole.
TEST(ScriptText, SectionsBetweenMarkers)
{
    struct Case { const char* pszName; const char* pszSource; const char* pszSection; const char* pszLeft; };
    const Case aCases[] = {
        {"two markers", "xCR\nbodyCR\nrest", "body", "rest"},
        {"marker once", "xCR\nbody", "body", "xCR\nbody"},
        {"no marker", "body", "", "body"},
        {"shorter than the marker", "CR", "", "CR"},
        {"empty section", "CR\nCR\nrest", "", "rest"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CString sSource = c.pszSource;
        // The call shortens sSource in place, so what remains can be checked only after it.
        EXPECT_STREQ(ScriptTextSection(sSource, "CR\n"), c.pszSection);
        EXPECT_STREQ(sSource, c.pszLeft);
    }
}

// A missing separator gives an empty string, except when the source is shorter than the separator:
// "12" against the three characters of "AC\n" comes back whole. Consuming removes the separator
// along with the text before it.
TEST(ScriptText, TextBeforeASeparator)
{
    struct Case { const char* pszName; const char* pszSource; BOOL bConsume; const char* pszBefore; const char* pszLeft; };
    const Case aCases[] = {
        {"kept", "12AC\nrest", FALSE, "12", "12AC\nrest"},
        {"consumed", "12AC\nrest", TRUE, "12", "rest"},
        {"absent", "12345", TRUE, "", "12345"},
        {"shorter than the separator", "12", FALSE, "12", "12"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CString sSource = c.pszSource;
        EXPECT_STREQ(ScriptTextBefore(sSource, "AC\n", c.bConsume), c.pszBefore);
        EXPECT_STREQ(sSource, c.pszLeft);
    }
}

// A lone slash is dropped without starting a comment, so the "b" of "a/b" survives. Bytes above
// 0x7F must pass as letters even where char is signed.
TEST(ScriptText, StripKeepsWhatTheCompilerReads)
{
    struct Case { const char* pszName; const char* pszLine; const char* pszStripped; };
    const Case aCases[] = {
        {"comment", "IF //this is a comment", "IF"},
        {"blank dropped", "a b(c)", "ab(c)"},
        {"kept punctuation", "!\"#()*,-.[]_", "!\"#()*,-.[]_"},
        {"dropped punctuation", "a;b:c=d\te'f", "abcdef"},
        {"one slash stays a character", "a/b", "ab"},
        {"code-page letter", "\xC9t\xE9", "\xC9t\xE9"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_STREQ(ScriptTextStrip(c.pszLine), c.pszStripped);
    }
}

TEST(ScriptText, ChebyshevDistanceIsTheLargerDifference)
{
    // The differences are 3 and 7, and the sign of the second is ignored.
    EXPECT_EQ(ChebyshevDistance({0, 0}, {3, -7}), 7);
    EXPECT_EQ(ChebyshevDistance({10, 10}, {4, 9}), 6);
    EXPECT_EQ(ChebyshevDistance({5, 5}, {5, 5}), 0);
    // Far points do not wrap.
    EXPECT_EQ(ChebyshevDistance({INT32_MIN, 0}, {INT32_MAX, 0}), INT32_MAX);
}

// Leading blanks and line breaks are skipped, and reading stops at the first character that is no
// digit, so " \r\n 42x" gives 42. A result of 0 can also mean that no number was found.
TEST(ScriptText, NumbersSaturateAt32Bits)
{
    struct Case { const char* pszName; const char* pszText; LONG nValue; };
    const Case aCases[] = {
        {"plain", " \r\n 42x", 42},     {"negative", "-17", -17},          {"plus", "+5", 5},
        {"past the top", "99999999999", INT32_MAX}, {"past the bottom", "-99999999999", INT32_MIN},
        {"no digits", "x1", 0},         {"sign alone", "-", 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(ScriptTextNumber(c.pszText), c.nValue);
    }
}
