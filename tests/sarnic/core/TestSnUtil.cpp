// The engine's small shared routines: random draws, the compression calls, bit rotation
// and the text helpers with and without double-byte characters.
#include <gtest/gtest.h>
#include <zlib.h>

#include <set>
#include <string>
#include <vector>

#include "sarnic/video/CVidFont.h"
#include "support/FontFixture.h"
#include "support/OverrideApplication.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"
#include "platform/System.h"
#include "support/TestApplication.h"

namespace {

// Shift-JIS with the application's double-byte support on or off, for the life of the object.
class CDoubleByteMode {
public:
    // The code page becomes 932 even when bOn is false, so the "off" cases show what the
    // application's setting does by itself, with Shift-JIS active both times.
    CDoubleByteMode(CSarnic& app, bool bOn) : m_app(app)
    {
        SetActiveCodePage(932);
        m_app.m_bDoubleByte = bOn ? 1 : 0;
    }
    // Puts back fixed values, not the ones found at construction. Objects of this class must
    // therefore not be nested: the inner one would switch the mode off for the rest of the outer
    // one's scope.
    ~CDoubleByteMode()
    {
        m_app.m_bDoubleByte = 0;
        SetActiveCodePage(1252);
    }

private:
    // Held by reference and written to in the destructor, so the application has to outlive this
    // object.
    CSarnic& m_app;
};

// In Shift-JIS 0x82 leads a two-byte character; its trail byte may be any of
// 0x40-0xFC, including '\' (0x5C) and '|' (0x7C).
const char s_szKanaBackslash[] = "\x82\x5C";

} // namespace

TEST(SnUtil, DrawsRandomNumbersInRange)
{
    struct Case {
        const char* pszName;
        int nRange, nOffset;
        int nLowest, nHighest; // both must be drawn, nothing outside them
    };
    // The offset is added to the draw and the sum is held at nRange - 1. With range 6 and offset
    // 3, draws 0 to 5 become 3, 4, 5, 5, 5, 5; with offset 10 each draw ends at 5.
    const Case aCases[] = {
        {"range 1", 1, 0, 0, 0},
        {"a die", 6, 0, 0, 5},
        {"offset pushes values together at the top", 6, 3, 3, 5},
        {"offset past the range", 6, 10, 5, 5},
        {"range past 16 bits", 1000000, 0, 0, 999000},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A fixed seed makes the 20000 draws the same on each run. The widest case depends on it,
        // because it expects an exact 0 among a million possible values.
        CrtSrand(7);
        std::set<int> aSeen;
        for (int i = 0; i < 20000; ++i) {
            int n = SnRandom(c.nRange, c.nOffset);
            ASSERT_GE(n, c.nLowest);
            ASSERT_LT(n, c.nRange);
            aSeen.insert(n);
        }
        EXPECT_EQ(*aSeen.begin(), c.nLowest);
        // A lower bound, not an exact match. For the small ranges it is exact together with the
        // limit above: at least 5 and below 6. The wide range only has to show one draw from
        // 999000 up.
        EXPECT_GE(*aSeen.rbegin(), c.nHighest);
    }
    // Seed 1 is the state in which the C library's generator starts when nobody seeds it, so later
    // tests do not carry on from this sequence.
    CrtSrand(1);
}

TEST(SnUtil, CompressesAndUncompresses)
{
    std::string sText;
    for (int i = 0; i < 200; ++i)
        sText += "the quick brown fox " + std::to_string(i) + "\n";
    // compressBound gives the worst-case size, so this call cannot run out of room. nPacked goes
    // in as the room available and comes back as the bytes written.
    std::vector<BYTE> aPacked(compressBound((uLong)sText.size()));
    DWORD nPacked = (DWORD)aPacked.size();
    ASSERT_EQ(SnCompress(aPacked.data(), &nPacked, (const BYTE*)sText.data(), (DWORD)sText.size(), 9), Z_OK);
    EXPECT_LT(nPacked, sText.size());

    std::vector<BYTE> aOut(sText.size());
    DWORD nOut = (DWORD)aOut.size();
    ASSERT_EQ(SnUncompress(aOut.data(), &nOut, aPacked.data(), nPacked), Z_OK);
    EXPECT_EQ(std::string((const char*)aOut.data(), nOut), sText);

    // Every attempt fails the same way; the caller gets the library's own code.
    std::vector<BYTE> aCorrupt(aPacked.begin(), aPacked.begin() + nPacked);
    // The first byte of a zlib stream is its header, 0x78 here, whose low four bits name the
    // method, 8 for deflate. Inverted it is 0x87, method 7, so the stream is refused at once.
    aCorrupt[0] ^= 0xFF;
    nOut = (DWORD)aOut.size();
    EXPECT_EQ(SnUncompress(aOut.data(), &nOut, aCorrupt.data(), (DWORD)aCorrupt.size()), Z_DATA_ERROR);
    // The length is set anew before each call because it is both input and output. Ten bytes are
    // far too few for the text, so sound input ends in a lack of room.
    nOut = 10;
    EXPECT_EQ(SnUncompress(aOut.data(), &nOut, aPacked.data(), nPacked), Z_BUF_ERROR);
    nOut = (DWORD)aOut.size();
    // Here the output has room enough but the input stops halfway, and that counts as bad data,
    // not as a full buffer.
    EXPECT_EQ(SnUncompress(aOut.data(), &nOut, aPacked.data(), nPacked / 2), Z_DATA_ERROR);
}

// A compressor kept between calls writes the bytes the library's own one-call compression
// writes, at every level and after a call at another level or one that ran out of room.
TEST(SnUtil, CompressionMatchesTheLibraryCallForCall)
{
    std::string sText;
    // 7919 shares no factor with 1000, so the rows run through all numbers from 0 to 999 in
    // scattered order, three times over. The text comes to about 41 KB, more than deflate's 32 KB
    // window.
    for (int i = 0; i < 3000; ++i)
        sText += "row " + std::to_string(i * 7919 % 1000) + " value\n";
    const BYTE* pText = (const BYTE*)sText.data();
    std::vector<BYTE> aOurs(compressBound((uLong)sText.size()));
    std::vector<BYTE> aTheirs(aOurs.size());
    // The order matters: level 1 twice tries reuse without a change, then the level goes up, down
    // and to the default, so a setting left over from the call before would change the bytes.
    for (int nLevel : {1, 1, 9, 6, 1, Z_DEFAULT_COMPRESSION}) {
        SCOPED_TRACE(nLevel);
        DWORD nOurs = (DWORD)aOurs.size();
        uLongf nTheirs = (uLongf)aTheirs.size();
        ASSERT_EQ(SnCompress(aOurs.data(), &nOurs, pText, (DWORD)sText.size(), nLevel), Z_OK);
        ASSERT_EQ(compress2(aTheirs.data(), &nTheirs, pText, (uLong)sText.size(), nLevel), Z_OK);
        EXPECT_EQ(std::vector<BYTE>(aOurs.begin(), aOurs.begin() + nOurs),
                  std::vector<BYTE>(aTheirs.begin(), aTheirs.begin() + (long)nTheirs));
        // Sixteen bytes cannot hold the result, so the call stops in mid-stream. Coming last in
        // the loop, it makes the next level start after a failure, and the comparison there shows
        // that nothing of it is left.
        DWORD nShort = 16;
        EXPECT_EQ(SnCompress(aOurs.data(), &nShort, pText, (DWORD)sText.size(), nLevel), Z_BUF_ERROR);
    }
    DWORD nBad = (DWORD)aOurs.size();
    // zlib's levels end at 9, so 12 is refused as a wrong parameter, although the buffer has its
    // full size again.
    EXPECT_EQ(SnCompress(aOurs.data(), &nBad, pText, (DWORD)sText.size(), 12), Z_STREAM_ERROR);
}

TEST(SnUtil, RotatesBitFields)
{
    struct Case {
        const char* pszName;
        DWORD dwValue;
        int nBits, nShift;
        DWORD dwResult;
    };
    // The result is value << shift, combined with value >> (bits - shift). For 0x00800001 in 24
    // bits that is 0x01000002 | 1 = 0x01000003, with bit 24 left standing; likewise 0x81 in 8 bits
    // by 4 gives 0x810 | 8 = 0x818. Only narrow fields are masked: 5 in 3 bits gives 10 | 1 = 11,
    // and 11 & 7 = 3.
    const Case aCases[] = {
        {"24-bit schedule keeps its top bit above the field", 0x00800001, 24, 1, 0x01000003},
        {"fields below 4 bits are masked", 5, 3, 1, 3},
        {"3 bits, two steps", 6, 3, 2, 3},
        {"8 bits by 4", 0x81, 8, 4, 0x818},
        {"whole word", 0x80000001, 32, 1, 0x00000003},
        {"zero stays", 0, 24, 1, 0},
        {"width 0 changes nothing", 0x1234, 0, 1, 0x1234},
        {"shift 0 changes nothing", 0x1234, 24, 0, 0x1234},
        {"shift of the whole width changes nothing", 0x1234, 16, 16, 0x1234},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(SnRotateBits(c.dwValue, c.nBits, c.nShift), c.dwResult);
    }
}

TEST(SnUtilDeathTest, RefusesFieldsWiderThanAWord)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 33 is the first width refused, as the whole-word case above rotates 32 bits. The threadsafe
    // style runs the test program afresh for the dying child.
    EXPECT_DEATH(SnRotateBits(1, 33, 1), "An Assertion failed in SnUtil");
}

TEST(SnUtil, TrimsBlanksTabsAndLineFeedsButNotCarriageReturns)
{
    CTestApplication test;
    struct Case {
        const char* pszName;
        bool bDoubleByte;
        const char* pszText;
        const char* pszLeading;  // after SnTrimLeadingSpace
        const char* pszTrailing; // after SnTrimTrailingSpace
    };
    // Trimming stops at the first character that is not in the set, so in "abc \r\n" only the line
    // feed goes and the blank before the carriage return stays. In double-byte mode 0x82 takes the
    // byte after it as its trail, even a line feed, so that one is text and is kept.
    const Case aCases[] = {
        {"blank, tab, line feed", false, " \t\nabc \t\n", "abc \t\n", " \t\nabc"},
        {"carriage return stays", false, "\r abc \r", "\r abc \r", "\r abc \r"},
        {"run before a CR", false, "abc \r\n", "abc \r\n", "abc \r"},
        {"only blanks", false, " \t \n", "", ""},
        {"empty", false, "", "", ""},
        {"trail byte that looks like a line feed, single-byte", false, "\x82\n", "\x82\n", "\x82"},
        {"trail byte that looks like a line feed, double-byte", true, "\x82\n", "\x82\n", "\x82\n"},
        {"blank after a two-byte character", true, " \x82\x5C ", "\x82\x5C ", " \x82\x5C"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDoubleByteMode mode(test.App(), c.bDoubleByte);
        // The helpers change the string they are given, so each one gets a fresh copy of the
        // case's text.
        CString sLeading = c.pszText;
        SnTrimLeadingSpace(sLeading);
        EXPECT_EQ(sLeading, c.pszLeading);
        CString sTrailing = c.pszText;
        SnTrimTrailingSpace(sTrailing);
        EXPECT_EQ(sTrailing, c.pszTrailing);
    }
}

TEST(SnUtil, SearchesWithoutSplittingTwoByteCharacters)
{
    CTestApplication test;
    const std::string sPath = std::string(s_szKanaBackslash) + "\\x,y";
    struct Case {
        const char* pszName;
        bool bDoubleByte;
        int nFindBackslash;  // SnFindChar(path, '\\')
        int nFindLead;       // SnFindChar(path, 0x82)
        int nFindOneOf;      // SnFindOneOf(path, ",\\")
        int nSetOfKanaOnly;  // SnFindOneOf(path, the two-byte character alone)
        int nFindFrom3;      // SnFindChar(path, 'x', 3)
    };
    // The bytes are 0x82, 0x5C, '\', 'x', ',', 'y' at positions 0 to 5. Byte by byte the first
    // backslash is the trail byte at 1; with pairs respected it is the real one at 2. Results are
    // byte positions in both modes, so 'x' is at 3 either way. A pair in the search set matches
    // nothing, neither the same pair in the text nor, by its trail byte, the real backslash.
    const Case aCases[] = {
        {"single-byte", false, 1, 0, 1, 0, 3},
        {"double-byte", true, 2, -1, 2, -1, 3},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDoubleByteMode mode(test.App(), c.bDoubleByte);
        CString s = sPath.c_str();
        EXPECT_EQ(SnFindChar(s, '\\'), c.nFindBackslash);
        EXPECT_EQ(SnFindChar(s, '\x82'), c.nFindLead);
        EXPECT_EQ(SnFindOneOf(s, ",\\"), c.nFindOneOf);
        EXPECT_EQ(SnFindOneOf(s, s_szKanaBackslash), c.nSetOfKanaOnly);
        EXPECT_EQ(SnFindChar(s, 'x', 3), c.nFindFrom3);
        // The search starts one past the 'x' at 3 and does not wrap round to the beginning.
        EXPECT_EQ(SnFindChar(s, 'x', 4), -1);
        EXPECT_EQ(SnFindChar(s, 'q'), -1);
    }
}

TEST(SnUtil, ReversesTwoByteCharactersWhole)
{
    CTestApplication test;
    struct Case {
        const char* pszName;
        bool bDoubleByte;
        const char* pszText;
        const char* pszReversed;
    };
    // The literals are split before "b" and "a" because a hex escape takes in every hex digit that
    // follows: "\x5Cb" would be one number. A lead byte with nothing after it moves like a single
    // byte, so "ab\x82" turns into "\x82ba".
    const Case aCases[] = {
        {"plain", false, "abc", "cba"},
        {"bytes one by one when off", false, "a\x82\x5C" "b", "b\x5C\x82" "a"},
        {"pair kept in order", true, "a\x82\x5C" "b", "b\x82\x5C" "a"},
        {"two pairs", true, "\x82\xA0\x83\x40", "\x83\x40\x82\xA0"},
        {"lead byte cut off at the end", true, "ab\x82", "\x82" "ba"},
        {"empty", true, "", ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDoubleByteMode mode(test.App(), c.bDoubleByte);
        CString s = c.pszText;
        SnReverseString(s);
        EXPECT_EQ(s, c.pszReversed);
    }
}

TEST(SnUtil, FindsTrailBytesWhateverTheSetting)
{
    CTestApplication test;
    struct Case {
        const char* pszName;
        const char* pszText;
        int nPosition;
        BOOL bTrail;
    };
    // A byte's value alone does not tell its role; pairs have to be counted from the start of the
    // text. In three 0x82 bytes, 0 and 1 form a pair and 2 begins a new one. Positions outside the
    // text answer FALSE.
    const Case aCases[] = {
        {"trail byte", "a\x82\x5C", 2, TRUE},
        {"lead byte", "a\x82\x5C", 1, FALSE},
        {"single byte", "a\x82\x5C", 0, FALSE},
        {"lead bytes in a row pair up", "\x82\x82\x82", 1, TRUE},
        {"third lead byte starts a pair", "\x82\x82\x82", 2, FALSE},
        {"past the end", "a\x82\x5C", 3, FALSE},
        {"negative", "a\x82\x5C", -1, FALSE},
    };
    // The answer follows the code page alone, so it is the same with the setting off.
    CDoubleByteMode mode(test.App(), false);
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(SnIsTrailByte(c.pszText, c.nPosition), c.bTrail);
    }
    // Code page 1252 has no lead bytes, so the same 0x5C is now an ordinary character. The guard's
    // destructor sets this page again, which does no harm.
    SetActiveCodePage(1252);
    EXPECT_FALSE(SnIsTrailByte("a\x82\x5C", 2));
}

// Glyphs are 10 pixels wide, the blank 5 (FontFixture.h).
TEST(SnUtil, WrapsTextByTheFontsWidths)
{
    COverrideApplication folder;
    fixtures::FontFiles files = TestFontFiles();
    EXPECT_TRUE(folder.Add("WRAP.BAM", files.bam));
    EXPECT_TRUE(folder.Add("WRAP.BAH", files.bah));
    EXPECT_TRUE(folder.Load());
    CVidFont font;
    font.SetResRef(CResRef("WRAP"), FALSE, TRUE);
    struct Case {
        const char* pszName;
        const char* pszText;
        int nWidth, nLines;
        BOOL bBreakAnywhere, bCutLast;
        // Once a line is at least this wide, the next blank ends it even if more would fit. The
        // value 1000 is out of reach for these texts and so turns the rule off.
        int nBlankWidth;
        int nProduced;
        // May list more lines than nProduced; the extra ones must be empty.
        std::vector<std::string> aExpected;
    };
    // "abc def" measures 30 + 5 + 30 = 65, too wide for 50. Broken anywhere, "abc d" reaches 45
    // and 'e' would make 55, so 'e' starts the next line. "abcde" is exactly 50 and still fits. In
    // the last case all of "abc def ghi" would fit into 200, but each word is already 30 wide when
    // its blank comes.
    const Case aCases[] = {
        {"too wide for one allowed line stays whole", "abc def", 50, 1, FALSE, FALSE, 1000, 1, {"abc def"}},
        {"breaks at the blank, which disappears", "abc def", 50, 2, FALSE, FALSE, 1000, 2, {"abc", "def"}},
        {"anywhere: the overflowing character starts the line", "abc def", 50, 2, TRUE, FALSE, 1000, 2,
         {"abc d", "ef"}},
        {"no blank breaks before the overflow", "abcdefg", 50, 3, FALSE, FALSE, 1000, 2, {"abcde", "fg", ""}},
        {"fits", "abc", 50, 2, FALSE, FALSE, 1000, 1, {"abc", ""}},
        {"a line feed ends the line", "ab\ncd", 100, 2, FALSE, FALSE, 1000, 2, {"ab", "cd"}},
        {"the last line keeps its line feed", "ab\ncd", 100, 1, FALSE, FALSE, 1000, 1, {"ab\ncd"}},
        {"or cuts there", "ab\ncd", 100, 1, FALSE, TRUE, 1000, 1, {"ab"}},
        {"a blank once wide enough breaks", "abc def ghi", 200, 3, FALSE, FALSE, 30, 3, {"abc", "def", "ghi"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CString aLines[4];
        EXPECT_EQ(SnWrapText(&font, c.pszText, c.nWidth, c.nLines, aLines, c.bBreakAnywhere, FALSE, c.bCutLast,
                             c.nBlankWidth),
                  c.nProduced);
        for (size_t i = 0; i < c.aExpected.size(); ++i)
            EXPECT_EQ(std::string(aLines[i]), c.aExpected[i]) << "line " << i;
    }
    // An empty text, no width, no lines or no array to write to each give 0 lines.
    CString aLines[2];
    EXPECT_EQ(SnWrapText(&font, "", 50, 2, aLines, FALSE, FALSE, FALSE, 1000), 0);
    EXPECT_EQ(SnWrapText(&font, "abc", 0, 2, aLines, FALSE, FALSE, FALSE, 1000), 0);
    EXPECT_EQ(SnWrapText(&font, "abc", 50, 0, aLines, FALSE, FALSE, FALSE, 1000), 0);
    EXPECT_EQ(SnWrapText(&font, "abc", 50, 2, nullptr, FALSE, FALSE, FALSE, 1000), 0);

    // Double-byte mode: 10 pixels less, and a pair (17 wide) is never split.
    SetActiveCodePage(932);
    g_pSarnic->m_bDoubleByte = 1;
    CString aDouble[2];
    // Of the 35 pixels 25 remain, so "aa" at 20 fits and a third 'a' would make 30. Without the
    // deduction all three would stay on one line.
    EXPECT_EQ(SnWrapText(&font, "aaa", 35, 2, aDouble, FALSE, FALSE, FALSE, 1000), 2);
    EXPECT_EQ(std::string(aDouble[0]), "aa");
    EXPECT_EQ(std::string(aDouble[1]), "a");
    // Here 15 pixels remain. The 'a' takes 10 and the pair moves down whole; at 17 it is wider
    // than the line even by itself, yet it is written there and not cut.
    EXPECT_EQ(SnWrapText(&font, "a\x82\xA0", 25, 2, aDouble, TRUE, FALSE, FALSE, 1000), 2);
    EXPECT_EQ(std::string(aDouble[0]), "a");
    EXPECT_EQ(std::string(aDouble[1]), "\x82\xA0");
    // No CDoubleByteMode guards this part, so the setting and the code page are put back by hand
    // for the tests that follow.
    g_pSarnic->m_bDoubleByte = 0;
    SetActiveCodePage(1252);
}
