// The geometry of the OpenGL image paths: clipped and mirrored texture coordinates, the
// pieces of images larger than the FX texture, tile texture names, stencil alpha and the
// texture tint. Expected values are worked by hand from the drawing rules.
#include <gtest/gtest.h>

#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidTexture3d.h"

namespace {

// Checks the arithmetic behind textured drawing through static functions of CVidTexture3d, so no
// fixture or GL context is set up here. ClipQuad is run over a table of QuadCase rows and then at
// the exact limits of rejection; the remaining tests cover splitting large images into pieces,
// texture names and single-pixel colour changes. TEXEL is one pixel of a texture 512 wide, which
// lets expected coordinates be written as source pixels.
constexpr float TEXEL = 1.0f / 512;

// The expected values are listed as left, right, top, bottom on screen, then s0, s1, t0, t1. For a
// mirrored axis the first texture coordinate is the larger one.
struct QuadCase {
    const char* pszName;
    int x, y;
    RECT rSource;
    RECT rClip;
    DWORD dwFlags;
    CVidQuad3d expected;
};

} // namespace

TEST(CVidTexture3d, ClipsAndMirrorsTextureCoordinates)
{
    const RECT rWide{0, 0, 800, 600};
    // Clipping must trim the texture end that is shown at the cut edge. Cutting 5 of 20 pixels at
    // the left leaves s from 5 to 20 normally, but 15 to 0 when mirrored. Vertically, 20 to 50
    // clipped to 25 to 40 loses 5 rows above and 10 below: t runs 5 to 20, or 25 to 10 mirrored.
    const QuadCase aCases[] = {
        {"whole", 10, 20, {0, 0, 20, 30}, rWide, 0, {10, 30, 20, 50, 0, 20 * TEXEL, 0, 30 * TEXEL}},
        {"source offset", 10, 20, {100, 50, 120, 80}, rWide, 0,
         {10, 30, 20, 50, 100 * TEXEL, 120 * TEXEL, 50 * TEXEL, 80 * TEXEL}},
        {"cut at the left", 10, 20, {0, 0, 20, 30}, {15, 0, 800, 600}, 0,
         {15, 30, 20, 50, 5 * TEXEL, 20 * TEXEL, 0, 30 * TEXEL}},
        {"cut at the left, mirrored", 10, 20, {0, 0, 20, 30}, {15, 0, 800, 600}, CVIDCELL_MIRROR_X,
         {15, 30, 20, 50, 15 * TEXEL, 0, 0, 30 * TEXEL}},
        {"cut at the right", 10, 20, {0, 0, 20, 30}, {0, 0, 25, 600}, 0,
         {10, 25, 20, 50, 0, 15 * TEXEL, 0, 30 * TEXEL}},
        {"cut at the right, mirrored", 10, 20, {0, 0, 20, 30}, {0, 0, 25, 600}, CVIDCELL_MIRROR_X,
         {10, 25, 20, 50, 20 * TEXEL, 5 * TEXEL, 0, 30 * TEXEL}},
        {"cut at top and bottom", 10, 20, {0, 0, 20, 30}, {0, 25, 800, 40}, 0,
         {10, 30, 25, 40, 0, 20 * TEXEL, 5 * TEXEL, 20 * TEXEL}},
        {"cut at top and bottom, mirrored", 10, 20, {0, 0, 20, 30}, {0, 25, 800, 40}, CVIDCELL_MIRROR_Y,
         {10, 30, 25, 40, 0, 20 * TEXEL, 25 * TEXEL, 10 * TEXEL}},
        {"mirrored both ways, offset source", 0, 0, {4, 8, 12, 16}, rWide, CVIDCELL_MIRROR_X | CVIDCELL_MIRROR_Y,
         {0, 8, 0, 8, 12 * TEXEL, 4 * TEXEL, 16 * TEXEL, 8 * TEXEL}},
    };
    for (const QuadCase& c : aCases) {
        CVidQuad3d quad;
        // Fatal, because the coordinates are only worth comparing once the quad has been accepted.
        ASSERT_TRUE(CVidTexture3d::ClipQuad(c.x, c.y, c.rSource, c.rClip, c.dwFlags, quad)) << c.pszName;
        EXPECT_FLOAT_EQ(quad.xLeft, c.expected.xLeft) << c.pszName;
        EXPECT_FLOAT_EQ(quad.xRight, c.expected.xRight) << c.pszName;
        EXPECT_FLOAT_EQ(quad.yTop, c.expected.yTop) << c.pszName;
        EXPECT_FLOAT_EQ(quad.yBottom, c.expected.yBottom) << c.pszName;
        EXPECT_FLOAT_EQ(quad.s0, c.expected.s0) << c.pszName;
        EXPECT_FLOAT_EQ(quad.s1, c.expected.s1) << c.pszName;
        EXPECT_FLOAT_EQ(quad.t0, c.expected.t0) << c.pszName;
        EXPECT_FLOAT_EQ(quad.t1, c.expected.t1) << c.pszName;
    }
}

TEST(CVidTexture3d, RejectsOnlyPiecesWhollyBeyondAnEdge)
{
    const RECT rSource{0, 0, 20, 30};
    const RECT rClip{100, 100, 200, 200};
    CVidQuad3d quad;
    // Touching an edge is still drawn: x + w == left, x == right, y + h == top, y == bottom.
    EXPECT_TRUE(CVidTexture3d::ClipQuad(80, 120, rSource, rClip, 0, quad));
    // Each call puts one axis on its limit and keeps the other at 120, well inside, so only one
    // edge decides the result.
    EXPECT_TRUE(CVidTexture3d::ClipQuad(200, 120, rSource, rClip, 0, quad));
    EXPECT_TRUE(CVidTexture3d::ClipQuad(120, 70, rSource, rClip, 0, quad));
    EXPECT_TRUE(CVidTexture3d::ClipQuad(120, 200, rSource, rClip, 0, quad));
    // One pixel further out than the accepted positions: 79 + 20 = 99 falls short of the left edge
    // at 100, and 201 is past the right edge at 200.
    EXPECT_FALSE(CVidTexture3d::ClipQuad(79, 120, rSource, rClip, 0, quad));
    EXPECT_FALSE(CVidTexture3d::ClipQuad(201, 120, rSource, rClip, 0, quad));
    EXPECT_FALSE(CVidTexture3d::ClipQuad(120, 69, rSource, rClip, 0, quad));
    EXPECT_FALSE(CVidTexture3d::ClipQuad(120, 201, rSource, rClip, 0, quad));
}

TEST(CVidTexture3d, CutsCellsFromTheTopLeftAndBitmapsFromTheBottomLeft)
{
    // One pixel over 512 already needs a second piece, which is then only that one pixel wide.
    ASSERT_EQ(CVidTexture3d::CountPieces(513, 10), 2);
    CVidPiece3d a = CVidTexture3d::GetCellPiece(513, 10, 0);
    CVidPiece3d b = CVidTexture3d::GetCellPiece(513, 10, 1);
    EXPECT_EQ((std::vector<int>{a.x, a.y, a.nWidth, a.nHeight, a.nScreenX, a.nScreenY}),
              (std::vector<int>{0, 0, 512, 10, 0, 0}));
    EXPECT_EQ((std::vector<int>{b.x, b.y, b.nWidth, b.nHeight, b.nScreenX, b.nScreenY}),
              (std::vector<int>{512, 0, 1, 10, 512, 0}));

    // 1030 splits into 512 + 512 + 6, so there are 3 x 3 pieces, numbered row by row. Piece 5 is
    // row 1, column 2: it starts at (1024, 512) and is 6 wide.
    ASSERT_EQ(CVidTexture3d::CountPieces(1030, 1030), 9);
    CVidPiece3d c = CVidTexture3d::GetCellPiece(1030, 1030, 5);
    EXPECT_EQ((std::vector<int>{c.x, c.y, c.nWidth, c.nHeight}), (std::vector<int>{1024, 512, 6, 512}));
    // The index just past the last piece gives an empty piece with width 0.
    EXPECT_EQ(CVidTexture3d::GetCellPiece(1030, 1030, 9).nWidth, 0);
    EXPECT_EQ(CVidTexture3d::CountPieces(0, 10), 0);
    // An exact fit must not produce an extra empty piece.
    EXPECT_EQ(CVidTexture3d::CountPieces(512, 512), 1);

    // A bitmap 600 rows tall: the bottom 512 rows first, drawn 88 rows down, then the top 88.
    ASSERT_EQ(CVidTexture3d::CountPieces(100, 600), 2);
    // Here y counts rows from the bottom of the bitmap while nScreenY counts from the top: 600 - 0
    // - 512 = 88 for the first piece, 600 - 512 - 88 = 0 for the second.
    CVidPiece3d d = CVidTexture3d::GetBitmapPiece(100, 600, 0);
    CVidPiece3d e = CVidTexture3d::GetBitmapPiece(100, 600, 1);
    EXPECT_EQ((std::vector<int>{d.x, d.y, d.nWidth, d.nHeight, d.nScreenX, d.nScreenY}),
              (std::vector<int>{0, 0, 100, 512, 0, 88}));
    EXPECT_EQ((std::vector<int>{e.x, e.y, e.nWidth, e.nHeight, e.nScreenX, e.nScreenY}),
              (std::vector<int>{0, 512, 100, 88, 0, 0}));
}

TEST(CVidTexture3d, TileNamesStencilAlphaAndTint)
{
    for (DWORD n : {0u, 1u, 3u, 4u, 5u, 6u, 7u, 8u})
        EXPECT_FALSE(CVidTexture3d::IsTileTextureName(n)) << n;
    // Name 2 counts as a tile although its neighbours 1 and 3 do not, so a plain lower limit would
    // not do.
    for (DWORD n : {2u, 9u, 10u, 788u})
        EXPECT_TRUE(CVidTexture3d::IsTileTextureName(n)) << n;

    // A stencil byte of 0 ANDs the alpha with nAlpha; any other byte keeps the pixel.
    EXPECT_EQ(CVidTexture3d::StencilPixel(0xFF112233, 0, 0x80), 0x80112233u);
    // 0x7F AND 0x80 is 0, which tells masking apart from simply storing nAlpha; the colour bits
    // are untouched.
    EXPECT_EQ(CVidTexture3d::StencilPixel(0x7F112233, 0, 0x80), 0x00112233u);
    EXPECT_EQ(CVidTexture3d::StencilPixel(0xFF112233, 1, 0x80), 0xFF112233u);

    // Brightness 0 and gamma 0 both mean no change.
    EXPECT_EQ(CVidTexture3d::TintColor(0x204060, 0, 0), 0x204060u);
    // Brightness 128: 255 - ((255 - c) x 127 >> 8); 0 -> 129, 255 stays.
    EXPECT_EQ(CVidTexture3d::TintColor(0xFF0000, 128, 0), 0xFF8181u);
    // Gamma 8: c x 16 >> 3, at most 255.
    EXPECT_EQ(CVidTexture3d::TintColor(0x0000C864, 0, 8), 0x0000FFC8u);

    // Font names start at 789, just above the highest tile name tried earlier. The last one tested
    // is 95 higher, as 11 x 8 + 7 = 95.
    EXPECT_EQ(CVidTexture3d::FontTexture(0, 0), 789u);
    EXPECT_EQ(CVidTexture3d::FontTexture(11, 7), 884u);
}
