// Mosaics in the OpenGL mode, drawn on a headless GL context and read back: every block at
// its place and cut by the clip, equal to the software block renderer's pixels, with packed
// and with 2048-byte FX rows; a block size the FX buffer cannot hold is refused.
#include <gtest/gtest.h>

#include <vector>

#include "sarnic/video/CVidMosaic.h"
#include "support/GLTextureFixture.h"
#include "fixtures/ImageWriter.h"
#include "platform/Rect.h"

namespace {

constexpr COLORREF MOSAIC3D_BG = RGB(10, 20, 30);

// 100 x 70 in blocks of 64: two columns (64 and 36 wide), two rows (64 and 6 high). The pixel
// at (x, y) has index x + y; the ramp palette's entry k is (k, 255 - k, k / 2).
fixtures::Bytes MakeMosaic3d(int nEdge, int nWidth, int nHeight)
{
    fixtures::MosLayout layout;
    layout.nEdge = nEdge;
    layout.grid = {nWidth, nHeight, 1, {}};
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            layout.grid.aPixels.push_back((uint8_t)(x + y));
    layout.aPalette = fixtures::RampPalette();
    return fixtures::WriteMos(layout);
}

COLORREF Ramp(int k)
{
    k &= 0xFF;
    return RGB(k, 255 - k, k / 2);
}

class CVidMosaic3dTest : public CGLTextureFixture {
protected:
    // Each block through the software block renderer at 32 bits (the DirectDraw format),
    // placed at its screen position over BG, then cut by rClip as the block copy cuts it.
    std::vector<COLORREF> SoftwareMosaic(CVidMosaic& mosaic, int x0, int y0, const RECT& rClip)
    {
        SetOpenGLMode(FALSE);
        std::vector<COLORREF> aPixels((size_t)WIDTH * HEIGHT, MOSAIC3D_BG);
        CResMosaic* pRes = mosaic.m_cResMosaic.GetRes();
        EXPECT_NE(pRes->Demand(), nullptr);
        std::vector<DWORD> aBlock(64 * 64);
        for (int nBlock = 0; nBlock < pRes->GetColumns() * pRes->GetRows(); ++nBlock) {
            int nWidth = pRes->GetBlockWidth(nBlock), nHeight = pRes->GetBlockHeight(nBlock);
            EXPECT_TRUE(mosaic.RenderBlock32((BYTE*)aBlock.data(), 64 * 4, nBlock, RECT{0, 0, nWidth, nHeight}, 0));
            int nLeft = x0 + 64 * (nBlock % pRes->GetColumns()), nTop = y0 + 64 * (nBlock / pRes->GetColumns());
            for (int y = 0; y < nHeight; ++y)
                for (int x = 0; x < nWidth; ++x) {
                    POINT pt{nLeft + x, nTop + y};
                    if (pt.x < 0 || pt.x >= WIDTH || pt.y < 0 || pt.y >= HEIGHT || !PtInRect(&rClip, pt))
                        continue;
                    DWORD v = aBlock[(size_t)y * 64 + x];
                    aPixels[(size_t)pt.y * WIDTH + pt.x] = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
                }
        }
        pRes->Release();
        SetOpenGLMode(TRUE);
        return aPixels;
    }
};

} // namespace

TEST_F(CVidMosaic3dTest, BlocksAgreeWithTheSoftwareRendererWholeAndClipped)
{
    AddFile("PICTURE.MOS", MakeMosaic3d(64, 100, 70));
    Load();
    CVidMosaic mosaic;
    mosaic.SetResRef(CResRef("PICTURE"), FALSE);
    struct Case {
        const char* pszName;
        RECT rClip;
        BOOL bBackwardsCompatible;
    };
    const Case aCases[] = {{"whole screen", m_rScreen, FALSE},
                           {"a window across all four blocks", {50, 70, 90, 88}, FALSE},
                           {"2048-byte rows, whole uploads", {50, 70, 90, 88}, TRUE}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Video().m_bBackwardsCompatible3d = c.bBackwardsCompatible;
        std::vector<COLORREF> aSoftware = SoftwareMosaic(mosaic, 10, 20, c.rClip);
        Clear(MOSAIC3D_BG);
        ASSERT_TRUE(mosaic.Render(0, 10, 20, RECT{0, 0, 100, 70}, c.rClip, 0, FALSE));
        std::vector<COLORREF> aGL = ReadScreen();
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) {
                POINT pt{x, y};
                bool bDrawn = x >= 10 && x < 110 && y >= 20 && y < 90 && PtInRect(&c.rClip, pt);
                ASSERT_EQ(At(aGL, x, y), bDrawn ? Ramp(x - 10 + y - 20) : MOSAIC3D_BG) << x << ", " << y;
                ASSERT_EQ(At(aGL, x, y), At(aSoftware, x, y)) << x << ", " << y;
            }
    }
    Video().m_bBackwardsCompatible3d = FALSE;

    // Only the blocks that meet the source rectangle: the right column, whole.
    Clear(MOSAIC3D_BG);
    ASSERT_TRUE(mosaic.Render(0, 10, 20, RECT{70, 0, 100, 70}, m_rScreen, 0, FALSE));
    std::vector<COLORREF> aGL = ReadScreen();
    EXPECT_EQ(At(aGL, 73, 30), MOSAIC3D_BG);
    EXPECT_EQ(At(aGL, 74, 30), Ramp(64 + 10));
    EXPECT_EQ(At(aGL, 109, 89), Ramp(99 + 69));
    EXPECT_EQ(At(aGL, 110, 89), MOSAIC3D_BG);
}

TEST_F(CVidMosaic3dTest, RefusesABlockLargerThanTheFxBuffer)
{
    AddFile("HUGE.MOS", MakeMosaic3d(1024, 4, 4));
    Load();
    CVidMosaic mosaic;
    mosaic.SetResRef(CResRef("HUGE"), FALSE);
    Clear(MOSAIC3D_BG);
    EXPECT_FALSE(mosaic.Render(0, 0, 0, RECT{0, 0, 4, 4}, m_rScreen, 0, FALSE));
    EXPECT_EQ(At(ReadScreen(), 0, 0), MOSAIC3D_BG);
}
