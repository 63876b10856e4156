// Bitmaps in the OpenGL mode, drawn on a headless GL context and read back: a bitmap taller
// than the FX texture comes in two pieces at the right places, clipping, and refused depths.
#include <gtest/gtest.h>

#include <vector>

#include "sarnic/video/CVidBitmap.h"
#include "support/GLTextureFixture.h"
#include "fixtures/ImageWriter.h"

namespace {

constexpr COLORREF BG = RGB(0, 0, 0);

// Seven colours that tell rows apart: entry k is (30k, 255 - 30k, 10k).
COLORREF RowColor(int nRow)
{
    int k = nRow % 7 + 1;
    return RGB(30 * k, 255 - 30 * k, 10 * k);
}

class CVidBitmap3dTest : public CGLTextureFixture {
protected:
    void AddBitmap(const char* pszName, int nWidth, int nHeight, int nBitCount)
    {
        fixtures::BmpLayout layout;
        layout.nBitCount = nBitCount;
        layout.grid.nWidth = nWidth;
        layout.grid.nHeight = nHeight;
        layout.grid.aPixels.resize((size_t)nWidth * nHeight);
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
                layout.grid.aPixels[(size_t)y * nWidth + x] = (uint8_t)(y % 7 + 1);
        layout.aPalette.assign(nBitCount == 4 ? 16 : 256, 0);
        for (int k = 1; k <= 7; ++k)
            layout.aPalette[(size_t)k] =
                ((uint32_t)(30 * k) << 16) | ((uint32_t)(255 - 30 * k) << 8) | (uint32_t)(10 * k);
        AddFile(std::string(pszName) + ".BMP", fixtures::WriteBmp(layout));
    }
};

} // namespace

TEST_F(CVidBitmap3dTest, TallBitmapComesInTwoPiecesThatMeet)
{
    AddBitmap("TALL", 100, 600, 8);
    Load();
    CVidBitmap bitmap(CResRef("TALL"), FALSE);
    // At y -78: the top piece (rows 0-87) covers screen rows -78 to 9, the bottom piece
    // (rows 88-599) starts 88 rows lower, at 10. Screen row y shows bitmap row y + 78.
    ASSERT_TRUE(bitmap.Render3d(5, -78, m_rScreen, 0, FALSE));
    std::vector<COLORREF> a = ReadScreen();
    for (int y = 0; y < HEIGHT; ++y) {
        EXPECT_EQ(At(a, 5, y), RowColor(y + 78)) << y;
        EXPECT_EQ(At(a, 104, y), RowColor(y + 78)) << y;
        EXPECT_EQ(At(a, 4, y), BG) << y;
        EXPECT_EQ(At(a, 105, y), BG) << y;
    }

    // Cut by the clip at row 50 and column 20.
    Clear(BG);
    ASSERT_TRUE(bitmap.Render3d(5, -78, RECT{20, 0, WIDTH, 50}, 0, FALSE));
    a = ReadScreen();
    EXPECT_EQ(At(a, 19, 10), BG);
    EXPECT_EQ(At(a, 20, 10), RowColor(88));
    EXPECT_EQ(At(a, 20, 49), RowColor(49 + 78));
    EXPECT_EQ(At(a, 20, 50), BG);
}

TEST_F(CVidBitmap3dTest, RefusesEmptyClipsMissingBitmapsAndOtherDepths)
{
    AddBitmap("FOUR", 8, 8, 4);
    AddBitmap("EIGHT", 8, 8, 8);
    Load();
    CVidBitmap four(CResRef("FOUR"), FALSE);
    CVidBitmap eight(CResRef("EIGHT"), FALSE);
    CVidBitmap none;
    EXPECT_FALSE(four.Render3d(0, 0, m_rScreen, 0, FALSE));
    EXPECT_FALSE(eight.Render3d(0, 0, RECT{10, 10, 10, 20}, 0, FALSE));
    EXPECT_FALSE(none.Render3d(0, 0, m_rScreen, 0, FALSE));
    EXPECT_EQ(At(ReadScreen(), 0, 0), BG);
    EXPECT_TRUE(eight.Render3d(0, 0, m_rScreen, 0, FALSE));
    EXPECT_EQ(At(ReadScreen(), 0, 0), RowColor(0));
}
