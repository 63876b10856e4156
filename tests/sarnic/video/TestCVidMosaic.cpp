// Mosaics and the surface draws of tiles and bitmaps on a live mode: blocks of their own
// sizes at the right places, the clip honoured, a tile's cut rows and a bitmap over the
// clip's edge cut to it.
#include <gtest/gtest.h>

#include <vector>

#include "sarnic/video/CVidBitmap.h"
#include "sarnic/video/CVidMosaic.h"
#include "sarnic/video/CVidTile.h"
#include "fixtures/ImageWriter.h"
#include "support/VideoOverride.h"

namespace {

// The ramp palette's entry k, (k, 255 - k, k / 2), at 16 and 32 bits. Entry 0 is the key;
// entries 1 to 3 pack to the key too at 16 bits and are moved one green step off it.
DWORD Ramp16(int k)
{
    // Entry 1 is (1, 254, 0): red 0, green 254 >> 2 = 63, blue 0, which packs to 0x07E0, the key
    // itself. It is therefore expected as 0x07C0, green 62. Entry 0 keeps the key's value.
    DWORD v = (DWORD)(((k >> 3) << 11) | (((255 - k) >> 2) << 5) | ((k / 2) >> 3));
    return k != 0 && v == 0x07E0 ? 0x07C0 : v;
}
DWORD Ramp32(int k)
{
    // Eight bits a channel keep entries 1 to 3 apart from the key: entry 1 is 0x01FE00 against
    // 0x00FF00, so no step is needed.
    return (DWORD)((k << 16) | ((255 - k) << 8) | (k / 2));
}

fixtures::Bytes MakeMosaic()
{
    // Blocks of 64 cut 100 x 70 into two columns, 64 and 36 wide, and two rows, 64 and 6 high. The
    // index x + y follows the whole picture and ends at 99 + 69 = 168, so it never wraps and a
    // block put in the wrong place shows wrong colours.
    fixtures::MosLayout layout;
    layout.nEdge = 64;
    layout.grid = {100, 70, 1, {}};
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 100; ++x)
            layout.grid.aPixels.push_back((uint8_t)(x + y));
    layout.aPalette = fixtures::RampPalette();
    return fixtures::WriteMos(layout);
}

} // namespace

TEST(CVidMosaic, DrawsEveryBlockAtItsPlaceWithinTheClip)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    ASSERT_TRUE(LoadOverride(video, {{"PICTURE.MOS", MakeMosaic()}}));
    CVidMosaic mosaic;
    mosaic.SetResRef(CResRef("PICTURE"), FALSE);
    SIZE size{};
    ASSERT_TRUE(mosaic.GetSize(size, FALSE));
    EXPECT_EQ(size.cx, 100);
    EXPECT_EQ(size.cy, 70);
    // An empty clip still counts as success here, whereas the tile and bitmap draws below return
    // FALSE for one.
    EXPECT_TRUE(mosaic.Render(0, 10, 20, RECT{0, 0, 100, 70}, RECT{0, 0, 0, 0}, 0, FALSE)); // all zero: nothing
    struct Case {
        const char* pszName;
        RECT rClip;
    };
    // Drawn at (10, 20), the blocks meet at x = 74 and y = 84. Both seams lie inside the second
    // clip, so it cuts all four blocks.
    const Case aCases[] = {{"whole screen", {0, 0, 800, 600}}, {"a window across all four blocks", {50, 70, 90, 88}}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        video.ClearBack();
        ASSERT_TRUE(mosaic.Render(0, 10, 20, RECT{0, 0, 100, 70}, c.rClip, 0, FALSE));
        for (int y = 15; y < 95; ++y)
            for (int x = 5; x < 115; ++x) {
                POINT pt{x, y};
                bool bDrawn = x >= 10 && x < 110 && y >= 20 && y < 90 && PtInRect(&c.rClip, pt);
                // The picture's corner has index 0, the key, and must be stored as 0x00FF00 rather
                // than left as background.
                DWORD dwExpected = bDrawn ? Ramp32((x - 10 + y - 20) & 0xFF) : 0;
                // The mask leaves the unused top byte of a 32-bit pixel out of the comparison.
                ASSERT_EQ(video.Pixel(0, x, y) & 0xFFFFFF, dwExpected) << x << ", " << y;
            }
    }
}

// Each depth stores its own width per pixel: a pixel's palette entry, packed to the depth, and
// nothing past the mosaic's edge.
TEST(CVidMosaic, EachDepthStoresEachPixelsPaletteEntry)
{
    struct Case {
        const char* pszName;
        WORD nBpp;
        // 24 and 32 bits share Ramp32, as their channels hold the same eight bits; only the bytes
        // per pixel differ.
        DWORD (*pfnRamp)(int);
        DWORD dwMask;
    };
    const Case aCases[] = {{"16 bits", 16, &Ramp16, 0xFFFF}, {"24 bits", 24, &Ramp32, 0xFFFFFF},
                           {"32 bits", 32, &Ramp32, 0xFFFFFF}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CVideoFixture video(c.nBpp);
        ASSERT_TRUE(video.Ok());
        ASSERT_TRUE(LoadOverride(video, {{"PICTURE.MOS", MakeMosaic()}}));
        // Declared after the fixture, so it is destroyed before the mode it draws through.
        CVidMosaic mosaic;
        mosaic.SetResRef(CResRef("PICTURE"), FALSE);
        video.ClearBack();
        ASSERT_TRUE(mosaic.Render(0, 10, 20, RECT{0, 0, 100, 70}, RECT{0, 0, 800, 600}, 0, FALSE));
        // The scan takes in one pixel around the mosaic, where a store wider than the depth's
        // pixel would spill over.
        for (int y = 19; y < 91; ++y)
            for (int x = 9; x < 111; ++x) {
                bool bDrawn = x >= 10 && x < 110 && y >= 20 && y < 90;
                DWORD dwExpected = bDrawn ? c.pfnRamp((x - 10 + y - 20) & 0xFF) : 0;
                ASSERT_EQ(video.Pixel(0, x, y) & c.dwMask, dwExpected) << x << ", " << y;
            }
    }
}

TEST(CVidTile, RenderCutAtTheRightTakesEachRowFromItsStart)
{
    CVideoFixture video(16);
    ASSERT_TRUE(video.Ok());
    std::vector<uint8_t> aPixels(64 * 64);
    // Each row starts 3 higher than the last, and the largest index, 63 + 189 = 252, fits a byte.
    // If the ten columns cut from row 0 were not skipped in the source, row 1 would start with
    // index 54 instead of 3.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            aPixels[(size_t)y * 64 + x] = (uint8_t)(x + 3 * y);
    ASSERT_TRUE(LoadOverride(video, {{"FLOOR.TIS", fixtures::WriteTileSet({fixtures::WriteTile(
                                                          fixtures::RampPalette(), aPixels)})}}));
    CResTile* pTile = dynamic_cast<CResTile*>(video.App().cDimm.GetResObject(CResRef("FLOOR"), 1003, FALSE));
    ASSERT_NE(pTile, nullptr);
    CVidTile tile;
    tile.SetRes(pTile);
    video.ClearBack();
    EXPECT_FALSE(tile.Render(video.Back(), 100, 50, RECT{0, 0, 0, 0}, 0));
    // The clip's right edge at 154 leaves 154 - 100 = 54 columns, while all 64 rows fit.
    ASSERT_TRUE(tile.Render(video.Back(), 100, 50, RECT{0, 0, 154, 600}, 0));
    for (int j = 0; j < 66; ++j)
        for (int i = 0; i < 66; ++i) {
            bool bDrawn = i < 54 && j < 64;
            ASSERT_EQ(video.Pixel(0, 100 + i, 50 + j), bDrawn ? Ramp16((i + 3 * j) & 0xFF) : 0u) << i << ", " << j;
        }
    // Pairs with GetResObject above; the tile draws from this resource until here.
    video.App().cDimm.ReleaseResObject(pTile);
}

TEST(CVidBitmap, AnOverlapOfTheClipEdgeIsCutToTheClip)
{
    CVideoFixture video(16);
    ASSERT_TRUE(video.Ok());
    fixtures::BmpLayout layout;
    layout.nBitCount = 24;
    layout.grid = {100, 100, 3, std::vector<uint8_t>(100 * 100 * 3, 0)};
    // One colour throughout: the test checks which screen pixels are covered, not which source
    // pixel lands on each.
    for (size_t i = 0; i < layout.grid.aPixels.size(); i += 3) {
        layout.grid.aPixels[i] = 10;
        layout.grid.aPixels[i + 1] = 20;
        layout.grid.aPixels[i + 2] = 30;
    }
    ASSERT_TRUE(LoadOverride(video, {{"PANEL.BMP", fixtures::WriteBmp(layout)}}));
    CVidBitmap bitmap(CResRef("PANEL"), FALSE);
    // 10 >> 3 = 1, 20 >> 2 = 5 and 30 >> 3 = 3.
    const DWORD dwColour = (1u << 11) | (5u << 5) | 3u; // (10, 20, 30) packed 5-6-5
    struct Case {
        const char* pszName;
        int x, y;
        RECT rClip;
    };
    // Each bitmap is smaller than its clip, which once let it be drawn whole over the edge.
    const Case aCases[] = {
        {"50 rows below the clip's bottom", 50, 530, {0, 0, 800, 580}},
        {"hanging over the clip's left", 10, 10, {40, 0, 800, 600}},
        {"past the surface's right and bottom", 750, 550, {0, 0, 800, 600}},
        {"above and left of the surface", -30, -40, {0, 0, 800, 600}},
    };
    // What remains of the 100 x 100 bitmap is, in turn, 100 x 50, 70 x 100, 50 x 50 and 70 x 60
    // pixels.
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        video.ClearBack();
        ASSERT_TRUE(bitmap.Render(0, c.x, c.y, c.rClip, 0, FALSE));
        // Looks two pixels beyond each edge of the bitmap, held to the 800 x 600 surface so that
        // no read falls outside it.
        for (int y = std::max(0, c.y - 2); y < std::min(600, c.y + 102); ++y)
            for (int x = std::max(0, c.x - 2); x < std::min(800, c.x + 102); ++x) {
                POINT pt{x, y};
                bool bDrawn = x >= c.x && x < c.x + 100 && y >= c.y && y < c.y + 100 && PtInRect(&c.rClip, pt);
                ASSERT_EQ(video.Pixel(0, x, y), bDrawn ? dwColour : 0u) << x << ", " << y;
            }
    }
    EXPECT_FALSE(bitmap.Render(0, 0, 0, RECT{0, 0, 0, 0}, 0, FALSE));
}
