// Text of the video mode in the OpenGL mode, on a headless GL context read back: the mode's
// "NORMAL" font from the mode's start to its end and the plain text operation drawn in it,
// and text into the FX buffer blitted as the software text draws it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "sarnic/video/CVidFont.h"
#include "support/FontFixture.h"
#include "support/GLTextureFixture.h"
#include "platform/Rect.h"

namespace {

constexpr COLORREF BG = RGB(0, 0, 0);

// Font height 9 in lines of 14. "a" and "b": solid 6 x 10, the baseline 8 rows down. "A"
// and "B": 9 x 12, the baseline 9 down, their pixels through the grey ramp with every
// fifth transparent.
fixtures::FontFiles NormalFontFiles()
{
    fixtures::FontLayout layout = RampFontLayout();
    layout.mapGlyphs['a'] = SolidGlyph(6, 10, 8);
    layout.mapGlyphs['b'] = SolidGlyph(6, 10, 8);
    return fixtures::WriteFont(layout);
}

class CVidModeText3d : public CGLTextureFixture {
protected:
    void SetUp() override
    {
        CGLTextureFixture::SetUp();
        fixtures::FontFiles files = NormalFontFiles();
        AddFile("NORMAL.BAM", files.bam);
        AddFile("NORMAL.BAH", files.bah);
        Load();
    }
    void TearDown() override
    {
        CVidFont::FreeAll3d();
        Mode().m_lDeleteTextures.RemoveAll();
        CGLTextureFixture::TearDown();
    }
    CVidOrv& Orv() { return *dynamic_cast<CVidOrv*>(&Mode()); }
    BOOL Queued(DWORD nName) { return Mode().m_lDeleteTextures.Find((void*)(uintptr_t)nName) != nullptr; }
};

} // namespace

TEST_F(CVidModeText3d, TheModesFontLivesFromTheStartToTheEndAndDrawsItsText)
{
    ASSERT_TRUE(Orv().Initialize3d());
    EXPECT_EQ(CVidFont::GetFont3dCount(), 1);
    EXPECT_NE(Orv().m_fontNormal.m_pFont3d, nullptr);

    // (x, y) is the top-left of a 16-pixel line: the baseline is 26, the glyphs' tops 18.
    Clear(BG);
    Orv().DrawText(0, "ab", 5, 10, RGB(255, 0, 0));
    std::vector<COLORREF> a = ReadScreen();
    struct Case {
        int x, y;
        COLORREF rgb;
    };
    const Case aCases[] = {{5, 18, RGB(255, 0, 0)}, {16, 27, RGB(255, 0, 0)}, {11, 22, RGB(255, 0, 0)},
                           {17, 20, BG},             {4, 20, BG},              {5, 17, BG},
                           {5, 28, BG}};
    for (const Case& c : aCases)
        EXPECT_EQ(At(a, c.x, c.y), c.rgb) << c.x << "," << c.y;
    EXPECT_FALSE(Orv().DrawText3d(0, nullptr, 0, 0, 0));

    // The application's own default font shares the entry; the mode's end drops only the
    // mode's reference, the application's release drops the rest.
    CTarsenSarnic& app = static_cast<CTarsenSarnic&>(m_pApp->App());
    app.InitDefaultFont3d();
    EXPECT_EQ(app.m_fontNormal.m_pFont3d, Orv().m_fontNormal.m_pFont3d);
    EXPECT_EQ(CVidFont::GetFont3dCount(), 1);
    EXPECT_TRUE(Orv().DeactivateVideoMode3d(nullptr));
    EXPECT_EQ(Orv().m_fontNormal.m_pFont3d, nullptr);
    EXPECT_EQ(CVidFont::GetFont3dCount(), 1);
    app.FreeQueuedTextures();
    EXPECT_EQ(CVidFont::GetFont3dCount(), 0);
    EXPECT_EQ(app.m_fontNormal.m_pFont3d, nullptr);
    EXPECT_TRUE(Queued(789)); // the page the text built, deleted later on the drawing thread
}

TEST_F(CVidModeText3d, TextIntoTheFxBufferIsBlittedAsTheSoftwareTextDrawsIt)
{
    // Coloured in the OpenGL mode, where SetColor builds no colour table by itself.
    CVidFont font;
    font.SetResRef(CResRef("NORMAL"), FALSE, TRUE);
    font.SetColor(RGB(255, 128, 0), RGB(0, 0, 64), FALSE);
    const RECT rFx{0, 0, 40, 20};
    const RECT rFxClip{3, 0, 40, 17}; // cuts "A"'s first column and the glyphs' last rows
    Clear(BG);
    std::memset(g_aFxBuffer, 0, sizeof(g_aFxBuffer));
    ASSERT_TRUE(Mode().FXLock(rFx, 0));
    EXPECT_TRUE(Mode().FXTextOut(&font, "AB", 2, 12, rFxClip, 0, FALSE));
    EXPECT_TRUE(Mode().FXUnlock(0, nullptr, rFxClip));
    EXPECT_TRUE(Mode().FXBlt(rFx, 30, 40, 0, 0, m_rScreen, 0));
    std::vector<COLORREF> aGL = ReadScreen();

    SetOpenGLMode(FALSE);
    CVidFont software;
    software.SetResRef(CResRef("NORMAL"), FALSE, TRUE);
    software.SetColor(RGB(255, 128, 0), RGB(0, 0, 64), FALSE);
    std::vector<DWORD> aBits((size_t)WIDTH * HEIGHT, 0);
    RECT rScreenClip = rFxClip;
    OffsetRect(&rScreenClip, 30, 40);
    EXPECT_TRUE(software.RenderText("AB", (BYTE*)aBits.data(), WIDTH * 4, 32, 52, rScreenClip, 0, FALSE));
    SetOpenGLMode(TRUE);
    int nInk = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            DWORD v = aBits[(size_t)y * WIDTH + x];
            COLORREF rgb = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
            nInk += rgb != BG;
            ASSERT_EQ(At(aGL, x, y), rgb) << x << "," << y;
        }
    EXPECT_GT(nInk, 100);

    // Rows past what the buffer holds at the lock's pitch are cut, whatever the clip says.
    ASSERT_TRUE(Mode().FXLock(RECT{0, 0, 512, 512}, 0));
    EXPECT_TRUE(Mode().FXTextOut(&font, "AB", 0, 515, RECT{0, 0, 100000, 100000}, 0, FALSE));
    ASSERT_TRUE(Mode().FXLock(RECT{0, 0, 0, 20}, 0));
    EXPECT_FALSE(Mode().FXTextOut(&font, "AB", 0, 10, rFxClip, 0, FALSE)); // no rows to draw into
}
