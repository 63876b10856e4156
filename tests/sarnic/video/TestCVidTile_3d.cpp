// Tile textures in the OpenGL mode, drawn on a headless GL context and read back: names
// accepted and refused, agreement with the software row worker, and stencil alpha.
#include <gtest/gtest.h>

#include <vector>

#include "sarnic/res/CResTile.h"
#include "sarnic/video/CVidTile.h"
#include "support/GLTextureFixture.h"
#include "fixtures/ImageWriter.h"
#include "sarnic/core/SnResType.h"

namespace {

constexpr COLORREF TILE3D_BG = RGB(10, 20, 30);

// Index 0 green, 1 red, 2 blue, 3 white; the rest grey.
fixtures::Palette TilePalette()
{
    fixtures::Palette aPalette(256, 0x808080);
    aPalette[0] = 0x00FF00;
    aPalette[1] = 0xFF0000;
    aPalette[2] = 0x0000FF;
    aPalette[3] = 0xFFFFFF;
    return aPalette;
}

std::vector<uint8_t> Tile3dTilePixels()
{
    std::vector<uint8_t> a(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            a[(size_t)y * 64 + x] = (uint8_t)(1 + (x + 2 * y) % 3);
    return a;
}

// Stencil 0 in the left half.
std::vector<uint8_t> StencilPixels()
{
    std::vector<uint8_t> a(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            a[(size_t)y * 64 + x] = x < 32 ? 0 : 1;
    return a;
}

class CVidTile3dTest : public CGLTextureFixture {
protected:
    void SetUp() override
    {
        CGLTextureFixture::SetUp();
        AddFile("FLOOR.TIS", fixtures::WriteTileSet({fixtures::WriteTile(TilePalette(), Tile3dTilePixels())}));
        AddFile("STENCIL.TIS", fixtures::WriteTileSet({fixtures::WriteTile(TilePalette(), StencilPixels())}));
        Load();
        m_tile.SetRes(Get<CResTile>("FLOOR", SARNIC_RESTYPE_TIS));
        m_pStencil = Get<CResTile>("STENCIL", SARNIC_RESTYPE_TIS);
    }
    CVidTile m_tile;
    CResTile* m_pStencil = nullptr;
};

} // namespace

TEST_F(CVidTile3dTest, NamesTwoAndAboveEightAreAccepted)
{
    const RECT rIgnored{0, 0, 0, 0};
    for (DWORD n : {0u, 1u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        EXPECT_FALSE(m_tile.MakeTexture3d(n, 0, 255)) << n;
        EXPECT_FALSE(m_tile.MakeStencilTexture3d(n, m_pStencil, 0, 255)) << n;
        EXPECT_FALSE(m_tile.DrawTexture3d(n, rIgnored, 0, 0, 0)) << n;
    }
    EXPECT_EQ(At(ReadScreen(), 5, 5), RGB(0, 0, 0)); // nothing drawn
    EXPECT_TRUE(m_tile.MakeTexture3d(9, 0, 255));
    EXPECT_TRUE(m_tile.DrawTexture3d(9, rIgnored, 0, 0, 0));
    EXPECT_EQ(At(ReadScreen(), 0, 0), RGB(255, 0, 0));
    // The FX texture's name is accepted too (it is made again for the next image draw).
    EXPECT_TRUE(m_tile.MakeTexture3d(2, 0, 255));
    CVidTile empty;
    EXPECT_FALSE(empty.MakeTexture3d(9, 0, 255)); // no tile
}

TEST_F(CVidTile3dTest, TextureAgreesWithTheSoftwareRows)
{
    // The software path: the palette in the 32-bit DirectDraw format and the row worker.
    SetOpenGLMode(FALSE);
    ASSERT_NE(m_tile.m_pTile->Demand(), nullptr);
    m_tile.m_cPalette.SetPalette((const RGBQUAD*)m_tile.m_pTile->GetPalette(), 256, CVidPalette::TYPE_RESOURCE);
    m_tile.m_cPalette.Realize(g_aPaletteLookup, 32, CVIDPALETTE_KEY_IF_GREEN, nullptr, 0);
    std::vector<DWORD> aSoftware(64 * 64);
    ASSERT_TRUE(CVidTile::RenderRows32((BYTE*)aSoftware.data(), 256, m_tile.m_pTile->GetPixels(), SIZE{64, 64}, 0, 0,
                                       0x00FF00));
    m_tile.m_pTile->Release();
    SetOpenGLMode(TRUE);

    Clear(TILE3D_BG);
    ASSERT_TRUE(m_tile.MakeTexture3d(9, 0, 255));
    ASSERT_TRUE(m_tile.DrawTexture3d(9, m_rScreen, 10, 20, 0));
    std::vector<COLORREF> a = ReadScreen();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            DWORD v = aSoftware[(size_t)y * 64 + x];
            ASSERT_EQ(At(a, 10 + x, 20 + y), RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF)) << x << "," << y;
        }
    EXPECT_EQ(At(a, 9, 20), TILE3D_BG);
    EXPECT_EQ(At(a, 74, 20), TILE3D_BG);
    EXPECT_EQ(At(a, 10, 19), TILE3D_BG);
    EXPECT_EQ(At(a, 10, 84), TILE3D_BG);
}

TEST_F(CVidTile3dTest, StencilPixelsOfIndexZeroTakeHalfAlpha)
{
    Clear(TILE3D_BG);
    ASSERT_TRUE(m_tile.MakeStencilTexture3d(10, m_pStencil, 0, 0x80));
    ASSERT_TRUE(m_tile.DrawTexture3d(10, m_rScreen, 0, 0, CVIDIMG_TRANSLUCENT));
    std::vector<COLORREF> a = ReadScreen();
    // (0, 0) is red: 255 x 128 / 255 + 10 x 127 / 255 = 133, 20 x 127 / 255 = 10, 15.
    COLORREF rgb = At(a, 0, 0);
    EXPECT_NEAR(GetRValue(rgb), 133, 1);
    EXPECT_NEAR(GetGValue(rgb), 10, 1);
    EXPECT_NEAR(GetBValue(rgb), 15, 1);
    // Where the stencil is not 0 the tile stays opaque: (33, 0) is index 1 + 33 % 3 = 1.
    EXPECT_EQ(At(a, 33, 0), RGB(255, 0, 0));
    // Without the blend flags the alpha is not used.
    Clear(TILE3D_BG);
    ASSERT_TRUE(m_tile.DrawTexture3d(10, m_rScreen, 0, 0, 0));
    EXPECT_EQ(At(ReadScreen(), 0, 0), RGB(255, 0, 0));
}
