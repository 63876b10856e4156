// Polygons: convex and even-odd fills, span fillers, the edge-table cache and the
// point-in-polygon test. Expected pixels are worked out by hand from the fill rules.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "sarnic/video/CVidPoly.h"
#include "sarnic/video/CVidPolyCache.h"
#include "support/PixelBuffer.h"
#include "support/VideoFixture.h"

namespace {

// Both corners are included: (10, 10) to (20, 20) gives 11 x 11 = 121 pixels.
PixelSet PolyBlock(int x0, int y0, int x1, int y1)
{
    PixelSet pixels;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            pixels.insert({x, y});
    return pixels;
}

// A polygon keeps using the array given to SetPoly instead of a copy, so the vertices must outlive
// every polygon set to them. Static storage takes care of that here.
const CVidPolyVertex s_aPolySquare[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};

// The application with a 16-, 24- or 32-bit current mode: the fills pick their span
// fillers by its depth.
struct CPolyTest : testing::Test {
    // The edge cache is global and its lookups take a polygon pointer, while the tests use local
    // polygons. Emptying it before and after each test keeps entries and counts from carrying
    // over.
    void SetUp() override { g_cVidPolyCache.RemoveAll(); }
    void TearDown() override { g_cVidPolyCache.RemoveAll(); }
};

} // namespace

TEST_F(CPolyTest, SquareFillsItsEdgesInclusive)
{
    for (int nBits : {16, 24, 32}) {
        SCOPED_TRACE(nBits);
        CVideoFixture fixture((WORD)nBits);
        ASSERT_TRUE(fixture.Ok());
        CVidPoly poly;
        poly.SetPoly(s_aPolySquare, (WORD)4);
        // Each fill gets its own buffer, so that one can't hide pixels the other leaves out.
        CPixelBuffer convex(nBits, 40, 40), general(nBits, 40, 40);
        const RECT rClip = {0, 0, 40, 40};
        // At 16 bits the value is cut to the 0x3456 that fits a pixel; otherwise the comparison of
        // the stored value below would fail.
        EXPECT_TRUE(poly.FillConvex(convex.Data(), convex.Pitch(), rClip, 0x123456 & (nBits == 16 ? 0xFFFF : ~0u),
                                    CVIDPOLY_SOLID, POINT{0, 0}));
        EXPECT_TRUE(poly.Fill(general.Data(), general.Pitch(), rClip, 0x123456 & (nBits == 16 ? 0xFFFF : ~0u),
                              CVIDPOLY_SOLID, POINT{0, 0}));
        // The right column 20 and the bottom row 20 are painted. Polygon edges are inclusive,
        // unlike the right and bottom of a clip rectangle.
        EXPECT_EQ(convex.Written(), PolyBlock(10, 10, 20, 20));
        EXPECT_EQ(general.Written(), PolyBlock(10, 10, 20, 20));
        EXPECT_EQ(general.Get(15, 15), 0x123456u & (nBits == 16 ? 0xFFFF : ~0u));
    }
}

TEST_F(CPolyTest, FillsAreCutByTheClipAndItsCorner)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    CVidPoly poly;
    poly.SetPoly(s_aPolySquare, (WORD)4);
    // The buffer is the clip (15, 12, 25, 18): its pixel (0, 0) is the clip's corner.
    CPixelBuffer convex(16, 10, 6), general(16, 10, 6);
    // The square's columns 15 to 20 and rows 12 to 17 survive, as row 18 is already outside. Less
    // the corner (15, 12), that is the block (0, 0) to (5, 5).
    const RECT rClip = {15, 12, 25, 18};
    poly.FillConvex(convex.Data(), convex.Pitch(), rClip, 1, CVIDPOLY_SOLID, POINT{0, 0});
    poly.Fill(general.Data(), general.Pitch(), rClip, 1, CVIDPOLY_SOLID, POINT{0, 0});
    EXPECT_EQ(convex.Written(), PolyBlock(0, 0, 5, 5));
    EXPECT_EQ(general.Written(), PolyBlock(0, 0, 5, 5));
}

TEST_F(CPolyTest, ConvexFillWithAHorizontalTopEdgeSpansItOnTheFirstRow)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    // The first vertex of least y is (10, 10); the forward walker meets the top edge and
    // moves to (20, 10) at once. The sides close in by one pixel per row.
    const CVidPolyVertex aTrapezoid[] = {{10, 10}, {20, 10}, {17, 13}, {13, 13}};
    CVidPoly poly;
    poly.SetPoly(aTrapezoid, (WORD)4);
    CPixelBuffer buffer(16, 30, 30);
    poly.FillConvex(buffer.Data(), buffer.Pitch(), RECT{0, 0, 30, 30}, 1, CVIDPOLY_SOLID, POINT{0, 0});
    PixelSet expected;
    // Each tuple is a row with its first and last column, both painted.
    for (const auto& row : std::vector<std::tuple<int, int, int>>{{10, 10, 20}, {11, 11, 19}, {12, 12, 18},
                                                                   {13, 13, 17}})
        for (int x = std::get<1>(row); x <= std::get<2>(row); x++)
            expected.insert({x, std::get<0>(row)});
    EXPECT_EQ(buffer.Written(), expected);
}

TEST_F(CPolyTest, EvenOddFillLeavesTheHoleOfAConcaveShape)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    // A U: the notch from x 14 to 16 reaches down to row 15. Every edge starts on row 10, so
    // the notch's sides stay active through their lower end's row and the hole includes it.
    const CVidPolyVertex aU[] = {{10, 10}, {13, 10}, {13, 15}, {17, 15}, {17, 10}, {20, 10}, {20, 20}, {10, 20}};
    CVidPoly poly;
    poly.SetPoly(aU, (WORD)8);
    CPixelBuffer buffer(16, 30, 30);
    EXPECT_TRUE(poly.Fill(buffer.Data(), buffer.Pitch(), RECT{0, 0, 30, 30}, 1, CVIDPOLY_SOLID | CVIDPOLY_NO_CACHE,
                          POINT{0, 0}));
    PixelSet pixels = buffer.Written();
    for (int y = 10; y <= 15; y++) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(pixels.count({10, y}) && pixels.count({13, y}) && pixels.count({17, y}) && pixels.count({20, y}));
        EXPECT_FALSE(pixels.count({14, y}) || pixels.count({15, y}) || pixels.count({16, y}));
    }
    // From row 16 on the notch's sides are no longer active, so its middle column is filled down
    // to the inclusive bottom row 20.
    for (int y = 16; y <= 20; y++)
        EXPECT_TRUE(pixels.count({15, y}));
    EXPECT_FALSE(pixels.count({15, 21}) || pixels.count({9, 15}) || pixels.count({21, 15}));
}

TEST_F(CPolyTest, VertexCountLimits)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    // A circle of 255 and of 256 vertices around (100, 100).
    std::vector<CVidPolyVertex> aCircle(256);
    for (int i = 0; i < 256; i++) {
        double a = 2 * M_PI * i / 256;
        aCircle[i] = {(WORD)std::lround(100 + 80 * std::cos(a)), (WORD)std::lround(100 + 80 * std::sin(a))};
    }
    CVidPoly poly;
    CPixelBuffer filled(16, 200, 200);
    poly.SetPoly(aCircle.data(), (WORD)255);
    EXPECT_TRUE(poly.Fill(filled.Data(), filled.Pitch(), RECT{0, 0, 200, 200}, 1, CVIDPOLY_SOLID, POINT{0, 0}));
    EXPECT_NE(filled.Get(100, 100), 0u);
    EXPECT_EQ(filled.Get(5, 5), 0u);

    CPixelBuffer refused(16, 200, 200);
    // One vertex more than the limit makes the fill return FALSE before it writes a pixel.
    poly.SetPoly(aCircle.data(), (WORD)256);
    EXPECT_FALSE(poly.Fill(refused.Data(), refused.Pitch(), RECT{0, 0, 200, 200}, 1, CVIDPOLY_SOLID, POINT{0, 0}));
    EXPECT_TRUE(refused.Written().empty());

    struct Case {
        const char* pszName;
        // -2 marks the case in which SetPoly is not called at all; any other value is passed on as
        // the vertex count.
        LONG nCount;
        BOOL bConvex, bGeneral;
    };
    const Case aCases[] = {
        {"never set", -2, FALSE, FALSE},
        {"two vertices", 2, FALSE, FALSE},
        {"three vertices", 3, TRUE, TRUE},
        {"negative count", -1, FALSE, FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CVidPoly counted;
        // The first three corners of the square form a valid triangle, so 3 is the least count
        // both fills accept. The counts 2 and -1 are refused, as is a polygon that was never set.
        if (c.nCount != -2)
            counted.SetPoly(s_aPolySquare, (SHORT)c.nCount);
        CPixelBuffer buffer(16, 40, 40);
        EXPECT_EQ(counted.FillConvex(buffer.Data(), buffer.Pitch(), RECT{0, 0, 40, 40}, 1, CVIDPOLY_SOLID,
                                     POINT{0, 0}),
                  c.bConvex);
        EXPECT_EQ(counted.Fill(buffer.Data(), buffer.Pitch(), RECT{0, 0, 40, 40}, 1, CVIDPOLY_SOLID, POINT{0, 0}),
                  c.bGeneral);
    }
}

TEST_F(CPolyTest, CheckerboardTakesItsPhaseFromTheAnchor)
{
    struct Case {
        const char* pszName;
        POINT ptAnchor;
        int nRow;
        std::vector<int> aColumns;
    };
    const Case aCases[] = {
        {"anchor (0, 0), row 0", {0, 0}, 0, {1, 3, 5, 7}},
        {"anchor (0, 0), row 1", {0, 1}, 0, {0, 2, 4, 6}},
        {"anchor (1, 0)", {1, 0}, 0, {0, 2, 4, 6}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CPixelBuffer buffer(16, 8, 1);
        // A pixel is painted when its column plus the anchor's x and y is odd, so moving the
        // anchor by one on either axis swaps the columns. The rectangle passed to a span filler
        // has inclusive far edges: column 7 is painted with right equal to 7.
        CVidPoly::SpanChecker16(buffer.Data(), 0, 7, 1, RECT{0, 0, 7, 0}, c.ptAnchor);
        PixelSet expected;
        for (int x : c.aColumns)
            expected.insert({x, 0});
        EXPECT_EQ(buffer.Written(), expected);
    }
    // Through a fill: the anchor's y follows the rows, so rows alternate.
    CVideoFixture fixture(32);
    ASSERT_TRUE(fixture.Ok());
    CVidPoly poly;
    poly.SetPoly(s_aPolySquare, (WORD)4);
    CPixelBuffer buffer(32, 40, 40);
    // Flags of 0, without the solid bit, select the checkerboard.
    poly.Fill(buffer.Data(), buffer.Pitch(), RECT{0, 0, 40, 40}, 7, 0, POINT{0, 0});
    // With the anchor at (0, 0) a pixel is painted when x + y is odd: (11, 10) is, (10, 10) is
    // not. This holds only if the fill moves the pattern's phase on with each row.
    PixelSet expected;
    for (const auto& p : PolyBlock(10, 10, 20, 20))
        if ((p.first + p.second) & 1)
            expected.insert(p);
    EXPECT_EQ(buffer.Written(), expected);
}

TEST_F(CPolyTest, MirrorFlagsCountFromTheClipsFarEdges)
{
    CVideoFixture fixture(24);
    ASSERT_TRUE(fixture.Ok());
    // The triangle has no symmetry on either axis and sits off centre, so a missing flip changes
    // the pixels.
    const CVidPolyVertex aTriangle[] = {{2, 1}, {9, 1}, {2, 6}};
    CVidPoly poly;
    poly.SetPoly(aTriangle, (WORD)3);
    for (BOOL bConvex : {TRUE, FALSE}) {
        SCOPED_TRACE(bConvex ? "convex" : "general");
        CPixelBuffer plain(24, 12, 10), mirrored(24, 12, 10);
        const RECT rClip = {0, 0, 12, 10};
        // Both axes are flipped at once, and the edge cache is bypassed so that the plain and the
        // mirrored general fill each work out their own edges.
        const DWORD dwMirror = CVIDPOLY_SOLID | CVIDPOLY_NO_CACHE | CVIDPOLY_MIRROR_X | CVIDPOLY_MIRROR_Y;
        if (bConvex) {
            poly.FillConvex(plain.Data(), plain.Pitch(), rClip, 5, CVIDPOLY_SOLID, POINT{0, 0});
            poly.FillConvex(mirrored.Data(), mirrored.Pitch(), rClip, 5, dwMirror, POINT{0, 0});
        } else {
            poly.Fill(plain.Data(), plain.Pitch(), rClip, 5, CVIDPOLY_SOLID | CVIDPOLY_NO_CACHE, POINT{0, 0});
            poly.Fill(mirrored.Data(), mirrored.Pitch(), rClip, 5, dwMirror, POINT{0, 0});
        }
        // In the 12 x 10 clip column x goes to 11 - x and row y to 9 - y, so the corner (2, 1)
        // lands on (9, 8).
        PixelSet expected;
        for (const auto& [x, y] : plain.Written())
            expected.insert({11 - x, 9 - y});
        // Guards the comparison below, which two empty buffers would also pass.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(mirrored.Written(), expected);
    }
}

TEST_F(CPolyTest, BlendAndTintSpans)
{
    {
        CVideoFixture fixture(32);
        ASSERT_TRUE(fixture.Ok());
        // a = (90 + 90 + 90) / 3 = 90. A pixel (30, 60, 90) mixes to (90 a + c (255 - a)) >> 8;
        // a dark pixel (sum below 32) stays as it is.
        CPixelBuffer buffer(32, 3, 1);
        buffer.Set(0, 0, 0xAA1E3C5A); // red 0x1E = 30, green 0x3C = 60, blue 0x5A = 90, top byte set
        buffer.Set(1, 0, 0x00050505);
        buffer.Set(2, 0, 0x00FFFFFF);
        // The span covers columns 0 and 1 inclusive, so the white pixel in column 2 shows an
        // overrun.
        CVidPoly::SpanBlend32(buffer.Data(), 0, 1, 0x005A5A5A, RECT{0, 0, 2, 0}, POINT{0, 0});
        // Red is (8100 + 30 x 165) >> 8 = 50, green (8100 + 60 x 165) >> 8 = 70 and blue (8100 +
        // 90 x 165) >> 8 = 89. The top byte 0xAA is not kept.
        EXPECT_EQ(buffer.Get(0, 0), (DWORD)((50u << 16) | (70u << 8) | 89u));
        // The channels add up to 15, below the limit of 32, so the dark pixel is not mixed.
        EXPECT_EQ(buffer.Get(1, 0), 0x00050505u);
        EXPECT_EQ(buffer.Get(2, 0), 0x00FFFFFFu);
    }
    {
        CVideoFixture fixture(16);
        ASSERT_TRUE(fixture.Ok());
        // A grey pixel of brightness (128 + 2 x 128 + 128) / 4 = 128 halves the value.
        CPixelBuffer buffer(16, 1, 1);
        const WORD nGrey = (WORD)fixture.Mode().ColorToPixel(RGB(128, 128, 128));
        buffer.Set(0, 0, nGrey);
        const WORD nValue = (WORD)fixture.Mode().ColorToPixel(RGB(248, 252, 248));
        CVidPoly::SpanTint16(buffer.Data(), 0, 0, nValue, RECT{0, 0, 0, 0}, POINT{0, 0});
        EXPECT_EQ(buffer.Get(0, 0), fixture.Mode().ScalePixel16(nValue, 128));
        // The value has full channels 31, 63 and 31 in 5-6-5 bits. Scaling by 128 / 256 rounds
        // down to 15, 31 and 15. The check by plain numbers backs the one above, which relies on
        // the mode's own scaling.
        EXPECT_EQ(buffer.Get(0, 0), (DWORD)((15u << 11) | (31u << 5) | 15u));
    }
}

TEST_F(CPolyTest, CacheBuildsEdgesOnceAndNeverDrawsAStaleShape)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    // Not constant, unlike the shared square, because the test moves these vertices while the
    // polygon uses them.
    CVidPolyVertex aVertices[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    CVidPoly poly;
    poly.SetPoly(aVertices, (WORD)4);
    const RECT rClip = {0, 0, 40, 40};
    // Setting the vertices doesn't enter a polygon in the cache; the first general fill does.
    EXPECT_FALSE(g_cVidPolyCache.Find(&poly));
    CPixelBuffer first(16, 40, 40);
    poly.Fill(first.Data(), first.Pitch(), rClip, 1, CVIDPOLY_SOLID, POINT{0, 0});
    EXPECT_EQ(g_cVidPolyCache.GetCount(), 1);
    EXPECT_TRUE(g_cVidPolyCache.Find(&poly));
    CPixelBuffer second(16, 40, 40);
    poly.Fill(second.Data(), second.Pitch(), rClip, 1, CVIDPOLY_SOLID, POINT{0, 0});
    // The second fill reuses the entry instead of adding another for the same polygon.
    EXPECT_EQ(g_cVidPolyCache.GetCount(), 1);
    EXPECT_EQ(second.Written(), PolyBlock(10, 10, 20, 20));

    // Moved in place: the new square is drawn, not the cached one.
    for (CVidPolyVertex& v : aVertices)
        v.x = (WORD)(v.x + 5);
    CPixelBuffer moved(16, 40, 40);
    // SetPoly is not called again, so the fill itself must notice that the vertices differ from
    // those its cached edges were built from. The count below stays 1: the outdated entry is
    // replaced, not joined by a second one.
    poly.Fill(moved.Data(), moved.Pitch(), rClip, 1, CVIDPOLY_SOLID, POINT{0, 0});
    EXPECT_EQ(moved.Written(), PolyBlock(15, 10, 25, 20));
    EXPECT_EQ(g_cVidPolyCache.GetCount(), 1);

    // The general fill's flag 0x02 neither reads nor fills the cache.
    g_cVidPolyCache.RemoveAll();
    poly.Fill(moved.Data(), moved.Pitch(), rClip, 1, CVIDPOLY_SOLID | CVIDPOLY_NO_CACHE, POINT{0, 0});
    EXPECT_EQ(g_cVidPolyCache.GetCount(), 0);
}

TEST_F(CPolyTest, CacheDropsItsNewestUnusedEntryWhenFull)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    // Two shapes more than the 16 entries the cache holds. The polygons point into these vectors,
    // so each shape must be complete before its SetPoly and must not be reassigned or resized
    // afterwards.
    std::vector<std::vector<CVidPolyVertex>> aShapes(18);
    std::vector<CVidPoly> aPolys(18);
    for (int i = 0; i < 18; i++) {
        WORD x = (WORD)(i * 2);
        // Each triangle starts two columns after the last, so no two have the same vertices.
        aShapes[i] = {{x, 0}, {(WORD)(x + 1), 0}, {x, 3}};
        aPolys[i].SetPoly(aShapes[i].data(), (WORD)3);
    }
    CPixelBuffer buffer(16, 60, 10);
    // Only the effect on the cache matters here; the buffer is shared and its pixels are not
    // checked.
    auto Fill = [&](int i) {
        aPolys[i].Fill(buffer.Data(), buffer.Pitch(), RECT{0, 0, 60, 10}, 1, CVIDPOLY_SOLID, POINT{0, 0});
    };
    for (int i = 0; i < 16; i++)
        Fill(i);
    EXPECT_EQ(g_cVidPolyCache.GetCount(), 16);
    // Polygon 0 is found again (it moves to the front); 16 is new and takes the end slot of
    // 15, the newest entry no lookup has moved; 17 then takes 16's.
    EXPECT_TRUE(g_cVidPolyCache.Find(&aPolys[0]));
    Fill(16);
    EXPECT_EQ(g_cVidPolyCache.GetCount(), 16);
    // A lookup that succeeds reorders the cache. This one is expected to miss, so it doesn't alter
    // which entry the next fill pushes out.
    EXPECT_FALSE(g_cVidPolyCache.Find(&aPolys[15]));
    Fill(17);
    EXPECT_FALSE(g_cVidPolyCache.Find(&aPolys[16]));
    EXPECT_TRUE(g_cVidPolyCache.Find(&aPolys[17]));
    // Polygons 0 and 1 were entered first and are still present, so a full cache does not give up
    // its oldest entry.
    EXPECT_TRUE(g_cVidPolyCache.Find(&aPolys[0]));
    EXPECT_TRUE(g_cVidPolyCache.Find(&aPolys[1]));
}

// The test needs no fixture, as it works on plain points without a video mode or the edge cache.
TEST(PtInPolygon, InsideOnTheBoundaryOrOutside)
{
    const POINT aSquare[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    // The slanted side is the line x + y = 10, so (3, 3) is inside, (5, 5) lies on it and (6, 6)
    // is beyond it.
    const POINT aTriangle[] = {{0, 0}, {10, 0}, {0, 10}};
    const POINT aOne[] = {{3, 4}};
    const POINT aSegment[] = {{0, 0}, {10, 10}};
    struct Case {
        const char* pszName;
        const POINT* pPoly;
        WORD nPoly;
        POINT pt;
        BOOL bInside;
    };
    // Points on an edge or a vertex count as inside. One or two vertices are valid too and match
    // only the point or segment itself, while a count of 0 or a null array gives FALSE. For (10,
    // 5) the vertical line through the point meets the triangle only at its corner (10, 0), which
    // must not be taken for a crossing into the inside.
    const Case aCases[] = {
        {"square centre", aSquare, 4, {15, 15}, TRUE},
        {"square top edge", aSquare, 4, {15, 10}, TRUE},
        {"square bottom edge", aSquare, 4, {15, 20}, TRUE},
        {"right of the square", aSquare, 4, {25, 15}, FALSE},
        {"above the square", aSquare, 4, {15, 5}, FALSE},
        {"below the square", aSquare, 4, {15, 25}, FALSE},
        {"under a vertex the line only touches", aTriangle, 3, {10, 5}, FALSE},
        {"inside the triangle", aTriangle, 3, {3, 3}, TRUE},
        {"on the slanted edge", aTriangle, 3, {5, 5}, TRUE},
        {"beyond the slanted edge", aTriangle, 3, {6, 6}, FALSE},
        {"the one vertex", aOne, 1, {3, 4}, TRUE},
        {"beside the one vertex", aOne, 1, {3, 5}, FALSE},
        {"on a segment", aSegment, 2, {4, 4}, TRUE},
        {"off a segment", aSegment, 2, {4, 5}, FALSE},
        {"no vertex", aSquare, 0, {15, 15}, FALSE},
        {"no array", nullptr, 4, {15, 15}, FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(PtInPolygon(c.pPoly, c.nPoly, c.pt), c.bInside);
    }
}
