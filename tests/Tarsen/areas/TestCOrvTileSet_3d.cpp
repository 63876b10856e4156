// The OpenGL tile path read back from the frame: fog shapes by their corner codes, and a tile
// without a cache slot drawn through the scratch texture with its fog queued.
#include <gtest/gtest.h>

#include "Tarsen/areas/COrvTileSet.h"
#include "fixtures/ImageWriter.h"
#include "sarnic/res/CKeyTable.h"
#include "support/GLTextureFixture.h"

namespace {

class COrvTileSet3d : public CGLTextureFixture {};

BYTE Grey(COLORREF rgb)
{
    return GetGValue(rgb);
}

} // namespace

TEST_F(COrvTileSet3d, FogShapesFollowTheCornerCodes)
{
    struct Case { const char* pszName; BYTE nCode; BYTE nCorner, nCentre; };
    // Corner pixel (1, 1) of the top-left quadrant and its centre (16, 16), over white.
    const Case aCases[] = {
        {"0x00 is clear", 0x00, 255, 255},
        {"0xFF is opaque black", 0xFF, 0, 0},
        {"one unexplored corner fades to a clear centre", 0x01, 20, 255},
        {"three unexplored corners have a black centre", 0x0B, 20, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Clear(0xFFFFFF);
        const BYTE aCodes[4] = {c.nCode, 0, 0, 0};
        DrawFog3d(&Mode(), 0, 0, m_rScreen, aCodes);
        std::vector<COLORREF> aPixels = ReadScreen();
        if (c.nCorner == 20)
            EXPECT_LT(Grey(At(aPixels, 1, 1)), 40);
        else
            EXPECT_EQ(Grey(At(aPixels, 1, 1)), c.nCorner);
        EXPECT_NEAR(Grey(At(aPixels, 16, 16)), c.nCentre, 8);
        // The other quadrants' code 0 leaves them clear.
        EXPECT_EQ(Grey(At(aPixels, 48, 48)), 255);
    }
}

TEST_F(COrvTileSet3d, UncachedTileGoesThroughTheScratchTexture)
{
    fixtures::Palette palette(256, 0);
    palette[1] = 0x4080C0;
    AddFile("T.TIS", fixtures::WriteTileSet({fixtures::WriteTile(palette, std::vector<uint8_t>(64 * 64, 1))}));
    Load();
    COrvTileSet set;
    const DWORD nLocator = Dimm().GetResLocator(CResRef("T"), 1003);
    ASSERT_NE(nLocator, CKEYTABLE_NO_LOCATION);
    ASSERT_TRUE(set.Load(nLocator, CResRef("T"), CKEYTABLE_NO_LOCATION, CResRef()));
    COrvTileSet::ClearFog3d();
    Clear(0x000000);
    const BYTE aClear[4] = {0, 0, 0, 0};
    EXPECT_TRUE(set.DrawTile3d(&Mode(), 0, -1, m_rScreen, 10, 10, aClear, 0, 0));
    EXPECT_FALSE(set.DrawTile3d(&Mode(), 1, -1, m_rScreen, 10, 10, aClear, 0, 0));
    std::vector<COLORREF> aPixels = ReadScreen();
    EXPECT_EQ(At(aPixels, 20, 20), RGB(0x40, 0x80, 0xC0));
    EXPECT_EQ(At(aPixels, 5, 5), RGB(0, 0, 0));
    ASSERT_EQ(COrvTileSet::GetFogQueue3d().size(), 1u);
    EXPECT_EQ(COrvTileSet::GetFogQueue3d()[0].x, 10);
    // The fog pass of a fully unexplored tile covers it.
    COrvTileSet::ClearFog3d();
    const BYTE aDark[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    set.DrawTile3d(&Mode(), 0, -1, m_rScreen, 10, 10, aDark, 0, 0);
    COrvTileSet::FlushFog3d(&Mode());
    aPixels = ReadScreen();
    EXPECT_EQ(At(aPixels, 20, 20), RGB(0, 0, 0));
    COrvTileSet::ClearFog3d();
}
