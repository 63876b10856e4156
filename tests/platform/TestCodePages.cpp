// Code-page texts as UTF-8: each page the conversion knows, bytes it does not define, and a
// double-byte character cut off at the end.
#include <gtest/gtest.h>

#include <string>

#include "platform/CodePages.h"

TEST(CodePages, DecodesEachKnownPage)
{
    struct Case {
        UINT nCodePage;
        const char* pszBytes;
        const char* pszUtf8;
    };
    // The same byte means different letters in different pages: 0xE0 is a Baltic letter in 1257
    // and a Latin one in 1258. The double-byte pages take two bytes for each character.
    const Case aCases[] = {
        {1252, "caf\xE9 \x80", "café €"},
        {1251, "\xC4\xE0", "Да"},
        {1250, "\xB9", "ą"},
        {1253, "\xE1", "α"},
        {1254, "\xFD", "ı"},
        {1255, "\xF9", "ש"},
        {1256, "\xC7", "ا"},
        {1257, "\xE0", "ą"},
        {1258, "\xE0", "à"},
        {874, "\xA1", "ก"},
        {932, "\x93\xFA\x96\x7B", "日本"},
        {936, "\xD6\xD0", "中"},
        {949, "\xC7\xD1", "한"},
        {950, "\xA4\xA4", "中"},
        {CODEPAGES_JOHAB, "\xD0\x65", "한"},
        {437, "\x82", "é"},
        {CODEPAGES_MACINTOSH, "\x8E", "é"},
        {CP_UTF8, "\xC3\xA9", "é"},
        {4242, "\xE9", "é"}, // unknown: read as 1252
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nCodePage);
        EXPECT_EQ(MultiByteToUtf8(c.nCodePage, c.pszBytes, strlen(c.pszBytes)), c.pszUtf8);
        // 4242 decodes as 1252 and is still reported as not valid, so a caller that must know
        // whether a page exists has to ask IsValidCodePage.
        EXPECT_EQ(IsValidCodePage(c.nCodePage), c.nCodePage != 4242);
    }
}

TEST(CodePages, ReplacesWhatThePageDoesNotDefine)
{
    struct Case {
        const char* pszName;
        UINT nCodePage;
        std::string sBytes;
        const char* pszUtf8;
    };
    // EF BF BD is U+FFFD in UTF-8. The literal "A\x98" "B" is split because B is a hex digit and
    // would otherwise join the escape. In the bad UTF-8 case the stray FF and the cut-off C3 give
    // one replacement each.
    const Case aCases[] = {
        {"undefined byte", 1251, "A\x98" "B", "A\xEF\xBF\xBD" "B"},
        {"lead byte cut off", 932, "A\x93", "A\xEF\xBF\xBD"},
        {"bad UTF-8", CP_UTF8, "\xFF\xC3", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"NUL kept", 1252, std::string("a\0b", 3), nullptr},
        {"empty", 1251, "", ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::string sOut = MultiByteToUtf8(c.nCodePage, c.sBytes.data(), c.sBytes.size());
        // A null pszUtf8 means that the bytes come back unchanged; a C string could not hold the
        // expected text past its NUL.
        EXPECT_EQ(sOut, c.pszUtf8 != nullptr ? std::string(c.pszUtf8) : c.sBytes);
    }
}

TEST(CodePages, WritesUtf8InEachPageAndMarksWhatItLacks)
{
    struct Case {
        const char* pszName;
        UINT nCodePage;
        std::string sUtf8;
        std::string sBytes;
    };
    // Two kinds of loss are kept apart on the way back: a valid character that the page lacks
    // becomes '?', while bytes that are not valid UTF-8 vanish, as do the first two bytes of a
    // three-byte character at the end.
    const Case aCases[] = {
        {"Western", 1252, "café €", "caf\xE9 \x80"},
        {"Shift-JIS", 932, "日本", "\x93\xFA\x96\x7B"},
        {"code page 949", 949, "한", "\xC7\xD1"},
        {"a character the page lacks", 1252, "a日b", "a?b"},
        {"invalid UTF-8 is dropped", 1252, "a\xFF" "b", "ab"},
        {"cut off at the end", 932, "a\xE6\x97", "a"},
        {"unknown page writes 1252", 4242, "é", "\xE9"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(Utf8ToMultiByte(c.nCodePage, c.sUtf8.data(), c.sUtf8.size()), c.sBytes);
    }
}
