// Bitmap fonts: the colour table from two colours, widths as sums of glyph widths, the
// metric glyphs, double-byte lead bytes, and text drawn on its baseline with clipped glyphs
// still moving the pen.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidFont.h"
#include "support/FontFixture.h"
#include "support/OverrideApplication.h"
#include "platform/System.h"

namespace {

class CFontFolder {
public:
    CFontFolder()
    {
        fixtures::FontFiles files = TestFontFiles();
        EXPECT_TRUE(m_folder.Add("TESTFONT.BAM", files.bam));
        EXPECT_TRUE(m_folder.Add("TESTFONT.BAH", files.bah));
        EXPECT_TRUE(m_folder.Load());
        font.SetResRef(CResRef("TESTFONT"), FALSE, TRUE);
    }
    COverrideApplication m_folder;
    CVidFont font;
};

} // namespace

TEST(CVidFont, ColourTableRunsFromBackgroundToForeground)
{
    CFontFolder f;
    EXPECT_TRUE(f.font.SetColor(0xFFFFFF, 0x000000, FALSE));
    EXPECT_FALSE(f.font.SetColor(0xFFFFFF, 0x000000, FALSE)); // nothing changed
    struct Case {
        int nEntry;
        BYTE nBlue, nGreen, nRed;
    };
    // Each channel: step (255 - 0) x 100 / 256 = 99, entry k = k x 99 / 100.
    const Case aCases[] = {{0, 0, 255, 0}, {1, 0, 0, 0}, {128, 126, 126, 126}, {255, 252, 252, 252}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nEntry);
        const RGBQUAD& q = f.font.m_aColorTable[c.nEntry];
        EXPECT_EQ(q.rgbBlue, c.nBlue);
        EXPECT_EQ(q.rgbGreen, c.nGreen);
        EXPECT_EQ(q.rgbRed, c.nRed);
    }
    EXPECT_EQ(f.font.m_rgbTableForeground, 0xFFFFFFu);
    EXPECT_TRUE(f.font.m_bPaletteSet);
    // Channels apart: red 200 over blue 100 background.
    f.font.SetColor(RGB(200, 0, 0), RGB(0, 0, 100), FALSE);
    // red step 200 x 100 / 256 = 78, blue step -100 x 100 / 256 = -39 (towards zero).
    EXPECT_EQ(f.font.m_aColorTable[10].rgbRed, 7);     // 10 x 78 / 100
    EXPECT_EQ(f.font.m_aColorTable[10].rgbBlue, 96);   // (10000 - 390) / 100
    EXPECT_EQ(f.font.m_aColorTable[255].rgbBlue, 0);   // (10000 - 9945) / 100
}

TEST(CVidFont, MeasuresSumsOfGlyphWidthsAndMetricGlyphs)
{
    CFontFolder f;
    struct Case {
        const char* pszText;
        LONG nWidth;
    };
    const Case aCases[] = {{"", 0}, {"a", 10}, {"ab c", 35}, {"\x01\x02", 2}, {"\x7F", 0}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszText);
        EXPECT_EQ(f.font.GetStringLength(c.pszText, FALSE), c.nWidth);
    }
    EXPECT_EQ(f.font.GetFontHeight(FALSE), 12);
    EXPECT_EQ(f.font.GetSecondFontHeight(FALSE), 9);
    // One character's width is the string's, measured once and kept while the font is named.
    ASSERT_NE(f.font.m_cResCell.Demand(), nullptr);
    for (int nRound = 0; nRound < 2; ++nRound)
        for (const char ch : {'a', 'b', ' ', 'c', '\x7F'}) {
            SCOPED_TRACE(ch);
            EXPECT_EQ(f.font.GetCharWidth(ch, TRUE), f.font.GetStringLength(CString(ch), TRUE));
        }
    f.font.m_cResCell.Release();
    f.font.SetResRef(CResRef("TESTFONT"), FALSE, TRUE);
    EXPECT_EQ(f.font.GetCharWidth('a', FALSE), 10);
}

TEST(CVidFont, LeadBytesJoinTheirTrailByteOnlyWithDoubleByteSupport)
{
    CFontFolder f;
    SetActiveCodePage(932);
    g_pSarnic->m_bDoubleByte = 0;
    EXPECT_EQ(f.font.GetStringLength("\x82\xA0", FALSE), 12); // cycles 0x81 and 0x9F
    g_pSarnic->m_bDoubleByte = 1;
    EXPECT_EQ(f.font.GetStringLength("\x82\xA0", FALSE), 17); // cycle 0x81, frame 0x9F
    EXPECT_EQ(f.font.GetStringLength("a\x82", FALSE), 15);   // a lead byte at the end stands alone
    g_pSarnic->m_bDoubleByte = 0;
    SetActiveCodePage(1252);
}

TEST(CVidFont, DrawsOnTheBaselineAndAdvancesPastClippedGlyphs)
{
    CFontFolder f;
    g_pSarnic->cVideo.m_nBpp = 32;
    f.font.SetColor(0xFFFFFF, 0x000000, FALSE);
    constexpr int W = 60, H = 20;
    std::vector<DWORD> aPixels((size_t)W * H, 0x12345678);
    // "a b": a at 0-9, the blank 10-14, b at 15-24; the clip cuts a away entirely.
    const RECT rClip{12, 0, W, H};
    ASSERT_TRUE(f.font.RenderText("a b", (BYTE*)aPixels.data(), W * 4, 0, 12, rClip, 0, FALSE));
    DWORD dwInk = 0xFCFCFC; // entry 255 at 32 bits
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            bool bInk = x >= 15 && x < 25 && y >= 3 && y < 15; // top = baseline 12 - ascent 9
            ASSERT_EQ(aPixels[(size_t)y * W + x] & 0xFFFFFF, bInk ? dwInk : 0x345678u) << x << ", " << y;
        }
    // A baseline above the ascent: the glyph's top rows are cut, not drawn at negative rows.
    std::fill(aPixels.begin(), aPixels.end(), 0x12345678);
    ASSERT_TRUE(f.font.RenderText("a", (BYTE*)aPixels.data(), W * 4, 2, 4, RECT{0, 0, W, H}, 0, FALSE));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            bool bInk = x >= 2 && x < 12 && y < 7; // rows -5 .. 6 of the glyph's 12
            ASSERT_EQ(aPixels[(size_t)y * W + x] & 0xFFFFFF, bInk ? dwInk : 0x345678u) << x << ", " << y;
        }
    EXPECT_FALSE(f.font.RenderText("a", nullptr, W * 4, 0, 12, rClip, 0, FALSE));
    g_pSarnic->cVideo.m_nBpp = 16;
}

TEST(CVidFont, FindsItsGlyphsWhileTheCallerHoldsTheCellSetAndTheGeometryWasNeverRead)
{
    // The geometry table (BAH) is its own resource: a demand of the cell set does not read
    // it, so the walk must not take the caller's demand for the geometry's.
    CFontFolder f;
    g_pSarnic->cVideo.m_nBpp = 32;
    f.font.SetColor(0xFFFFFF, 0x000000, FALSE);
    ASSERT_NE(f.font.m_cResCell.Demand(), nullptr);
    ASSERT_NE(f.font.m_cResBAH.GetRes(), nullptr);
    ASSERT_FALSE(f.font.m_cResBAH.GetRes()->HasTables());
    constexpr int W = 30, H = 14;
    std::vector<DWORD> aPixels((size_t)W * H, 0);
    EXPECT_TRUE(f.font.RenderText("ab", (BYTE*)aPixels.data(), W * 4, 0, 9, RECT{0, 0, W, H}, 0, TRUE));
    EXPECT_EQ(aPixels[(size_t)5 * W + 3] & 0xFFFFFF, 0xFCFCFCu);  // a
    EXPECT_EQ(aPixels[(size_t)5 * W + 13] & 0xFFFFFF, 0xFCFCFCu); // b, after a's 10 columns
    EXPECT_EQ(aPixels[(size_t)5 * W + 23] & 0xFFFFFF, 0u);
    EXPECT_EQ(f.font.GetStringLength("ab", TRUE), 20);
    f.font.m_cResCell.Release();
    g_pSarnic->cVideo.m_nBpp = 16;
}
