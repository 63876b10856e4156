// Fonts in the OpenGL mode, drawn on a headless GL context and read back: shared page
// entries and their release, the thirteenth font drawn glyph by glyph (and agreeing with the
// software text), fonts that continue on a second page, and glyphs cut by the clip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sarnic/video/CFont3dEntry.h"
#include "sarnic/video/CVidFont.h"
#include "support/FontFixture.h"
#include "support/GLTextureFixture.h"

namespace {

constexpr COLORREF FONT3D_BG = RGB(0, 0, 0);
constexpr COLORREF FONT3D_WHITE = RGB(255, 255, 255);

// Font height 20, line height 30; codes 3-40 are 100 x 20 glyphs standing on the
// baseline. Code 19 has only its first five columns lit.
fixtures::FontFiles PagedFontFiles()
{
    fixtures::FontLayout layout;
    layout.nHeight = 20;
    layout.nSecondHeight = 30;
    for (int b = 3; b <= 40; ++b)
        layout.mapGlyphs[b] = SolidGlyph(100, 20, 20);
    fixtures::BamFrame& narrow = layout.mapGlyphs[19];
    for (int y = 0; y < 20; ++y)
        for (int x = 5; x < 100; ++x)
            narrow.aPixels[(size_t)y * 100 + x] = 0;
    return fixtures::WriteFont(layout);
}

class CVidFont3dTest : public CGLTextureFixture {
protected:
    void TearDown() override
    {
        CVidFont::FreeAll3d();
        Mode().m_lDeleteTextures.RemoveAll();
        CGLTextureFixture::TearDown();
    }
    void AddFont(const std::string& sName, const fixtures::FontFiles& files)
    {
        AddFile(sName + ".BAM", files.bam);
        AddFile(sName + ".BAH", files.bah);
    }
    static void Name(CVidFont& font, const char* pszName)
    {
        font.SetResRef(CResRef(pszName), FALSE, TRUE);
        font.SetColor(0xFFFFFF, 0x000000, FALSE);
    }
    BOOL Queued(DWORD nName) { return Mode().m_lDeleteTextures.Find((void*)(uintptr_t)nName) != nullptr; }
};

} // namespace

TEST_F(CVidFont3dTest, TwoScreensShareOneEntryUntilBothReleaseIt)
{
    AddFont("NORMAL", TestFontFiles());
    Load();
    CVidFont a, b;
    Name(a, "NORMAL");
    Name(b, "NORMAL");
    EXPECT_EQ(a.Load3d(), 1);
    EXPECT_EQ(b.Load3d(), 3);
    EXPECT_EQ(a.m_pFont3d, b.m_pFont3d);
    EXPECT_EQ(CVidFont::GetFont3dCount(), 1);
    EXPECT_EQ(a.FindBuilt3d(FALSE), 3);
    EXPECT_EQ(CFont3dEntry::GetFreeSlots(), 11);

    a.Unload3d();
    EXPECT_EQ(a.m_pFont3d, nullptr);
    EXPECT_EQ(CVidFont::GetFont3dCount(), 1);
    EXPECT_FALSE(Queued(789));
    b.Unload3d();
    EXPECT_EQ(CVidFont::GetFont3dCount(), 0);
    EXPECT_EQ(CFont3dEntry::GetFreeSlots(), 12);
    EXPECT_TRUE(Queued(789)); // deleted later on the drawing thread
    a.Unload3d();             // nothing left to release
    EXPECT_EQ(CVidFont::GetFont3dCount(), 0);

    // A font the game data lack makes no entry.
    CVidFont missing;
    Name(missing, "NOFONT");
    EXPECT_EQ(missing.Load3d(), 2);
    EXPECT_FALSE(missing.Prepare3d(FALSE));
    EXPECT_EQ(CVidFont::GetFont3dCount(), 0);

    // With double-byte text no entry is made.
    m_pApp->App().m_bDoubleByte = TRUE;
    EXPECT_EQ(a.Load3d(), 1);
    EXPECT_TRUE(a.Prepare3d(FALSE));
    EXPECT_EQ(CVidFont::GetFont3dCount(), 0);
    m_pApp->App().m_bDoubleByte = FALSE;
}

TEST_F(CVidFont3dTest, ThirteenthFontIsDrawnGlyphByGlyphLikeTheSoftwareText)
{
    for (int i = 0; i <= 12; ++i)
        AddFont("FONT" + std::to_string(100 + i), TestFontFiles());
    Load();
    std::vector<CVidFont> aFonts(13);
    for (int i = 0; i < 12; ++i) {
        Name(aFonts[(size_t)i], ("FONT" + std::to_string(100 + i)).c_str());
        EXPECT_TRUE(aFonts[(size_t)i].Prepare3d(FALSE)) << i;
    }
    EXPECT_EQ(CFont3dEntry::GetFreeSlots(), 0);
    CVidFont& last = aFonts[12];
    Name(last, "FONT112");
    EXPECT_FALSE(last.Prepare3d(FALSE));
    EXPECT_EQ(CVidFont::GetFont3dCount(), 12);

    // A paged font: white alpha masks in the text colour, 255.
    EXPECT_TRUE(aFonts[0].TextOut3d("A", 10, 20, m_rScreen, 0, FALSE));
    EXPECT_EQ(At(ReadScreen(), 10, 11), FONT3D_WHITE);

    // The thirteenth: the colour table's last entry (252 from white over black), through
    // the cells' OpenGL path, pixel for pixel as the software text draws it.
    Clear(FONT3D_BG);
    EXPECT_TRUE(last.TextOut3d("AB C", 10, 40, m_rScreen, 0, FALSE));
    EXPECT_EQ(last.m_pFont3d, nullptr);
    std::vector<COLORREF> aGL = ReadScreen();
    EXPECT_EQ(At(aGL, 10, 31), RGB(252, 252, 252));

    SetOpenGLMode(FALSE);
    CVidFont software;
    software.SetResRef(CResRef("FONT112"), FALSE, TRUE);
    software.SetColor(0xFFFFFF, 0x000000, FALSE);
    std::vector<DWORD> aBits((size_t)WIDTH * HEIGHT, 0);
    EXPECT_TRUE(software.RenderText("AB C", (BYTE*)aBits.data(), WIDTH * 4, 10, 40, m_rScreen, 0, FALSE));
    SetOpenGLMode(TRUE);
    for (int y = 20; y < 50; ++y)
        for (int x = 0; x < 60; ++x) {
            DWORD v = aBits[(size_t)y * WIDTH + x];
            ASSERT_EQ(At(aGL, x, y), RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF)) << x << "," << y;
        }
}

TEST_F(CVidFont3dTest, GlyphsPastAFullPageAreDrawnFromTheNextPage)
{
    AddFont("PAGED", PagedFontFiles());
    Load();
    CVidFont font;
    Name(font, "PAGED");
    ASSERT_TRUE(font.Prepare3d(FALSE));
    // Row 1 holds the two 1-pixel metric glyphs and codes 3 and 4; then two glyphs a row,
    // baselines 50 to 230: code 18 (glyph 17) is the last on page 0, code 34 on page 1.
    const CFont3dEntry& entry = *(const CFont3dEntry*)font.m_pFont3d;
    ASSERT_EQ(entry.nPages, 3);
    EXPECT_EQ(entry.lastGlyph[0], 17);
    EXPECT_EQ(entry.lastGlyph[1], 33);
    EXPECT_EQ(entry.FindPage(18), 1);
    EXPECT_EQ(entry.textureIds[1], 790);

    // Code 18 at 10 to 109, code 19 from 110: its five lit columns, then nothing. The line
    // is 30 rows from y - 20; the glyphs fill its first 20.
    EXPECT_TRUE(font.TextOut3d("\x12\x13", 10, 40, m_rScreen, 0, FALSE));
    std::vector<COLORREF> a = ReadScreen();
    EXPECT_EQ(At(a, 10, 20), FONT3D_WHITE);
    EXPECT_EQ(At(a, 109, 39), FONT3D_WHITE);
    EXPECT_EQ(At(a, 110, 20), FONT3D_WHITE);
    EXPECT_EQ(At(a, 114, 39), FONT3D_WHITE);
    EXPECT_EQ(At(a, 115, 30), FONT3D_BG);
    EXPECT_EQ(At(a, 10, 19), FONT3D_BG);
    EXPECT_EQ(At(a, 10, 40), FONT3D_BG);
    EXPECT_EQ(At(a, 9, 30), FONT3D_BG);

    // Starting left of the clip: only the visible columns of the first visible glyph, cut
    // in its texture too (columns 3 and 4 of code 19 land on 1 and 2).
    Clear(FONT3D_BG);
    EXPECT_TRUE(font.TextOut3d("\x13", -2, 40, RECT{1, 0, WIDTH, HEIGHT}, 0, FALSE));
    a = ReadScreen();
    EXPECT_EQ(At(a, 0, 30), FONT3D_BG);
    EXPECT_EQ(At(a, 1, 30), FONT3D_WHITE);
    EXPECT_EQ(At(a, 2, 30), FONT3D_WHITE);
    EXPECT_EQ(At(a, 3, 30), FONT3D_BG);

    // A coloured font modulates the white masks.
    font.SetColor(0x0000FF, 0x000000, FALSE);
    Clear(FONT3D_BG);
    EXPECT_TRUE(font.TextOut3d("\x12", 0, 40, m_rScreen, 0, FALSE));
    EXPECT_EQ(At(ReadScreen(), 50, 30), RGB(255, 0, 0));
}

namespace {

// The ramp font of the font fixture.
fixtures::FontFiles RampFontFiles()
{
    return fixtures::WriteFont(RampFontLayout());
}

} // namespace

TEST_F(CVidFont3dTest, TextWithoutBlendedColoursMatchesTheSoftwareTextPixelForPixel)
{
    // Pages without a colour table hold the font's own colours at full opacity, and the
    // glyph-by-glyph path draws the software colour table: both show what the software
    // text shows. (Pages of a coloured font blend a white mask instead: not the same.)
    AddFont("RAMP", RampFontFiles());
    Load();
    struct Case {
        const char* pszName;
        BOOL bDoubleSize;
        BOOL bColor;
    };
    const Case aCases[] = {
        {"pages, the font's own colours", FALSE, FALSE},
        {"double size glyph by glyph, own colours", TRUE, FALSE},
        {"double size glyph by glyph, coloured", TRUE, TRUE},
    };
    const RECT rClip{14, 4, WIDTH, 40}; // cuts into the first glyph's columns and the rows
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CVidFont font;
        font.SetResRef(CResRef("RAMP"), c.bDoubleSize, TRUE);
        if (c.bColor)
            font.SetColor(RGB(255, 128, 0), RGB(0, 0, 64), FALSE);
        ASSERT_TRUE(font.Prepare3d(FALSE));
        Clear(FONT3D_BG);
        EXPECT_TRUE(font.TextOut3d("AB", 10, 30, rClip, 0, FALSE));
        std::vector<COLORREF> aGL = ReadScreen();
        font.Unload3d();

        SetOpenGLMode(FALSE);
        CVidFont software;
        software.SetResRef(CResRef("RAMP"), c.bDoubleSize, TRUE);
        if (c.bColor)
            software.SetColor(RGB(255, 128, 0), RGB(0, 0, 64), FALSE);
        std::vector<DWORD> aBits((size_t)WIDTH * HEIGHT, 0);
        EXPECT_TRUE(software.RenderText("AB", (BYTE*)aBits.data(), WIDTH * 4, 10, 30, rClip, 0, FALSE));
        SetOpenGLMode(TRUE);
        int nInk = 0;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) {
                DWORD v = aBits[(size_t)y * WIDTH + x];
                COLORREF rgb = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
                nInk += rgb != FONT3D_BG;
                ASSERT_EQ(At(aGL, x, y), rgb) << x << "," << y;
            }
        EXPECT_GT(nInk, 50);
    }
    // By hand: "A" at 10 with its top at 30 - 9; column 15 is its sixth, row 22 its second:
    // index 1 + (5 x 23 + 1 x 7 + 65) % 255 = 188. Column 13 lies left of the clip.
    Clear(FONT3D_BG);
    CVidFont font;
    font.SetResRef(CResRef("RAMP"), FALSE, TRUE);
    ASSERT_TRUE(font.Prepare3d(FALSE));
    EXPECT_TRUE(font.TextOut3d("AB", 10, 30, rClip, 0, FALSE));
    std::vector<COLORREF> a = ReadScreen();
    EXPECT_EQ(At(a, 15, 22), RGB(188, 188, 188));
    EXPECT_EQ(At(a, 13, 22), FONT3D_BG);
    font.Unload3d();
}
