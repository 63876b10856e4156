// Drawing primitives of the video mode: line clipping, arc steps, ellipses, the glow,
// thin and thick lines at 16, 24 and 32 bits, and the depth-independent operations on a
// live back surface. Expected pixels are worked out by hand from the drawing rules.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <vector>

#include "support/VideoFixture.h"

namespace {

// The common form in which results are compared: thin and thick lines are read back from a CCanvas
// by Written, back-surface drawing by BackSurfacePixels, and both are held against sets built by
// hand. A set drops duplicates, so pixels drawn twice, such as corners, count once, and colour is
// not part of the comparison.
typedef std::set<std::pair<int, int>> PixelSet; // (x, y)

// A plain memory canvas of one depth, cleared to 0, with a margin that must stay 0.
class CCanvas {
public:
    // The vector starts with every byte 0, which is what Written takes for untouched. A 20 x 20
    // canvas at 16 bits takes 36 * 36 * 2 = 2592 bytes, margin included.
    CCanvas(int nBits, int nWidth, int nHeight)
        : m_nBytes(nBits / 8), m_nWidth(nWidth), m_nHeight(nHeight),
          m_aPixels((size_t)(nWidth + 2 * MARGIN) * (nHeight + 2 * MARGIN) * m_nBytes)
    {
    }
    // The pixel (0, 0) of the canvas; the margin lies around it.
    BYTE* Origin() { return At(0, 0); }
    // In bytes, as a DDSURFACEDESC wants it. For 20 pixels at 32 bits this is 36 * 4 = 144, and
    // MemberPitch gives 36 because the 32-bit members step a DWORD pointer; the 24-bit members
    // step bytes and take the byte pitch.
    LONG Pitch() const { return (m_nWidth + 2 * MARGIN) * m_nBytes; }
    // The pitch in the unit of the depth's members.
    LONG MemberPitch() const { return m_nBytes == 3 ? Pitch() : Pitch() / m_nBytes; }
    // Coordinates from -MARGIN up to the size plus MARGIN - 1 are valid; nothing checks them, so a
    // caller must stay in that range.
    BYTE* At(int x, int y)
    {
        return m_aPixels.data() + (size_t)(y + MARGIN) * Pitch() + (size_t)(x + MARGIN) * m_nBytes;
    }
    // Puts the pixel together from its lowest byte upwards, so a 24-bit pixel can be read without
    // touching its neighbour.
    DWORD Get(int x, int y)
    {
        const BYTE* p = At(x, y);
        DWORD v = 0;
        for (int i = 0; i < m_nBytes; i++)
            v |= (DWORD)p[i] << (8 * i);
        return v;
    }
    // The mirror of Get: bytes of the value above the pixel's depth are dropped.
    void Set(int x, int y, DWORD v)
    {
        BYTE* p = At(x, y);
        for (int i = 0; i < m_nBytes; i++)
            p[i] = (BYTE)(v >> (8 * i));
    }
    // Leaves the margin at 0. After a fill Written reports the whole interior, so tests on a
    // filled canvas compare values with Get instead.
    void Fill(DWORD v)
    {
        for (int y = 0; y < m_nHeight; y++)
            for (int x = 0; x < m_nWidth; x++)
                Set(x, y, v);
    }
    // Every pixel that is not 0, margin included (coordinates may be negative).
    PixelSet Written()
    {
        // Only a value other than 0 is seen, so the tests must draw with one; a line drawn in
        // black would look like no line at all.
        PixelSet pixels;
        for (int y = -MARGIN; y < m_nHeight + MARGIN; y++)
            for (int x = -MARGIN; x < m_nWidth + MARGIN; x++)
                if (Get(x, y) != 0)
                    pixels.insert({x, y});
        return pixels;
    }

    // Wide enough to catch pixels that stray up to 8 columns or rows outside, which then appear in
    // Written as unexpected entries.
    static constexpr int MARGIN = 8;

private:
    // Must stay declared before m_aPixels: members are initialised in the order of declaration,
    // and the buffer's size is computed from this one.
    int m_nBytes;
    int m_nWidth;
    int m_nHeight;
    std::vector<BYTE> m_aPixels;
};

// The span of written pixels along row n (bRow) or column n: first and last, -1 when empty.
std::pair<int, int> Span(const PixelSet& pixels, bool bRow, int n)
{
    // Gaps inside the span are not noticed. As -1 also marks an empty row or column, the answer is
    // clear only where coordinates are not negative.
    int nFirst = -1, nLast = -1;
    for (const auto& [x, y] : pixels) {
        if ((bRow ? y : x) != n)
            continue;
        const int nAlong = bRow ? x : y;
        if (nFirst == -1 || nAlong < nFirst)
            nFirst = nAlong;
        nLast = std::max(nLast, nAlong);
    }
    return {nFirst, nLast};
}

std::pair<int, int> RowSpan(const PixelSet& pixels, int y)
{
    return Span(pixels, true, y);
}

std::pair<int, int> ColumnSpan(const PixelSet& pixels, int x)
{
    return Span(pixels, false, x);
}

// Both ends of a run belong to it: {5, 3, 10} stands for the eight pixels (3, 5) to (10, 5).
PixelSet Rows(std::initializer_list<std::tuple<int, int, int>> rows) // (y, first x, last x)
{
    PixelSet pixels;
    for (const auto& [y, x0, x1] : rows)
        for (int x = x0; x <= x1; x++)
            pixels.insert({x, y});
    return pixels;
}

// Draws a thin line with the member of the given depth into the canvas (clip = canvas).
BOOL DrawLineAt(CVidMode& mode, int nBits, CCanvas& canvas, int x1, int y1, int x2, int y2, const RECT& rClip,
                DWORD dwValue)
{
    // The members expect a pointer to the clip's top left pixel, while the line's ends stay in
    // canvas coordinates. Passing the canvas origin with a clip that starts elsewhere would move
    // the drawing by the clip's corner.
    BYTE* p = canvas.At(rClip.left, rClip.top);
    if (nBits == 16)
        return mode.DrawLine16(x1, y1, x2, y2, (WORD*)p, canvas.MemberPitch(), rClip, dwValue, FALSE);
    if (nBits == 24)
        return mode.DrawLine24(x1, y1, x2, y2, p, canvas.MemberPitch(), rClip, dwValue, FALSE);
    return mode.DrawLine32(x1, y1, x2, y2, (DWORD*)p, canvas.MemberPitch(), rClip, dwValue, FALSE);
}

BOOL DrawThickLineAt(CVidMode& mode, int nBits, CCanvas& canvas, int x1, int y1, int x2, int y2, const RECT& rClip,
                     int nThickness, DWORD dwValue)
{
    // Same pointer rule as in DrawLineAt: the address of the clip's corner, not of the canvas.
    BYTE* p = canvas.At(rClip.left, rClip.top);
    if (nBits == 16)
        return mode.DrawThickLine16(x1, y1, x2, y2, (WORD*)p, canvas.MemberPitch(), rClip, nThickness, dwValue,
                                    FALSE);
    if (nBits == 24)
        return mode.DrawThickLine24(x1, y1, x2, y2, p, canvas.MemberPitch(), rClip, nThickness, dwValue, FALSE);
    return mode.DrawThickLine32(x1, y1, x2, y2, (DWORD*)p, canvas.MemberPitch(), rClip, nThickness, dwValue,
                                FALSE);
}

// The area is half-open, right and bottom excluded, so a test must choose it larger than the shape
// to notice pixels that went too far.
PixelSet BackSurfacePixels(CVideoFixture& fixture, const RECT& rArea, DWORD dwBackground)
{
    PixelSet pixels;
    for (int y = rArea.top; y < rArea.bottom; y++)
        for (int x = rArea.left; x < rArea.right; x++)
            if (fixture.Pixel(CVIDORV_SURFACE_BACK, x, y) != dwBackground)
                pixels.insert({x, y});
    return pixels;
}

const int s_aDepths[] = {16, 24, 32};

} // namespace

TEST(CVidModeDraw, ClipLineKeepsInclusiveEdgesAndTruncatesTowardsZero)
{
    struct Case {
        const char* pszName;
        int aIn[4];
        BOOL bAccepted;
        int aOut[4];
    };
    const RECT rClip = {0, 0, 10, 10};
    // Two rows show the truncation. For (2, -7) to (5, 3) the top is met at 2 + 3 * 7 / 10 = 2 + 2
    // = 4. For (5, -7) to (2, 3) it is 5 + (-21) / 10 = 5 - 2 = 3, where rounding down would give
    // 2.
    const Case aCases[] = {
        {"on the right edge", {0, 5, 10, 5}, TRUE, {0, 5, 10, 5}},
        {"on the bottom edge", {3, 10, 8, 10}, TRUE, {3, 10, 8, 10}},
        {"wholly above", {0, -5, 10, -1}, FALSE, {}},
        {"wholly right", {11, 0, 20, 10}, FALSE, {}},
        {"across the left edge", {-5, 0, 5, 10}, TRUE, {0, 5, 5, 10}},
        {"across the top, positive product", {2, -7, 5, 3}, TRUE, {4, 0, 5, 3}},
        {"across the top, negative product", {5, -7, 2, 3}, TRUE, {3, 0, 2, 3}},
        {"both ends outside", {-10, 5, 20, 5}, TRUE, {0, 5, 10, 5}},
        {"corner to corner outside", {-1, 11, 11, -1}, TRUE, {0, 10, 10, 0}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // ClipLine moves the ends in place, so it works on copies and the table stays as it is.
        int x1 = c.aIn[0], y1 = c.aIn[1], x2 = c.aIn[2], y2 = c.aIn[3];
        ASSERT_EQ(ClipLine(x1, y1, x2, y2, rClip), c.bAccepted);
        // For a rejected line the ends are not compared; callers should not use them either.
        if (c.bAccepted) {
            EXPECT_EQ(x1, c.aOut[0]);
            EXPECT_EQ(y1, c.aOut[1]);
            EXPECT_EQ(x2, c.aOut[2]);
            EXPECT_EQ(y2, c.aOut[3]);
        }
    }
}

TEST(CVidModeDraw, ArcStepsOfTheMidpointEllipse)
{
    struct Case {
        int a, b;
        std::vector<BYTE> aSteps;
    };
    // Read an entry as one column onward from the top of the arc, with 1 meaning one row down as
    // well. For 10 x 10 the points run (0, 10), (1, 10), (2, 10), (3, 10), (4, 9), (5, 9), (6, 8),
    // (7, 7), where the slope reaches 45 degrees. For 10 x 5 they end at (9, 2). A zero-sized
    // ellipse still yields one step.
    const Case aCases[] = {
        {10, 10, {0, 0, 0, 1, 0, 1, 1}},
        {10, 5, {0, 0, 0, 0, 1, 0, 0, 1, 1}},
        {5, 10, {0, 1, 1}},
        {0, 0, {1}},
    };
    // One display is enough, since the steps depend on the two axes and not on the pixel format.
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.a << " x " << c.b);
        // GetArcSteps fills the buffer and returns how many entries it used; the longest case here
        // needs 9 of the 16.
        BYTE aBuffer[16] = {};
        int n = fixture.Mode().GetArcSteps(c.a, c.b, aBuffer);
        EXPECT_EQ(std::vector<BYTE>(aBuffer, aBuffer + n), c.aSteps);
    }
}

TEST(CVidModeDraw, EllipseTouchesItsFourExtremesAtEveryDepth)
{
    for (int nBits : s_aDepths) {
        SCOPED_TRACE(nBits);
        CVideoFixture fixture((WORD)nBits);
        ASSERT_TRUE(fixture.Ok());
        CCanvas canvas(nBits, 200, 200);
        // A descriptor filled by hand with just the address and byte pitch lets the locked member
        // draw into plain memory, where the margin shows stray pixels.
        DDSURFACEDESC desc{};
        desc.lpSurface = canvas.Origin();
        desc.lPitch = canvas.Pitch();
        const POINT ptCentre = {100, 100};
        const SIZE axis = {10, 5};
        // The locked member draws around the centre exactly as given, and a null clip means none
        // is applied. DrawEllipse, tested next, shifts the centre first.
        fixture.Mode().DrawEllipseLocked(ptCentre, axis, desc, nullptr, RGB(255, 255, 255));
        PixelSet pixels = canvas.Written();
        ASSERT_FALSE(pixels.empty());
        // Start values outside the canvas on the wrong side, so that the first pixel replaces all
        // four.
        int nMinX = 1000, nMaxX = -1000, nMinY = 1000, nMaxY = -1000;
        for (const auto& [x, y] : pixels) {
            nMinX = std::min(nMinX, x);
            nMaxX = std::max(nMaxX, x);
            nMinY = std::min(nMinY, y);
            nMaxY = std::max(nMaxY, y);
        }
        EXPECT_EQ(nMinX, 90);
        EXPECT_EQ(nMaxX, 110);
        EXPECT_EQ(nMinY, 95);
        EXPECT_EQ(nMaxY, 105);
        EXPECT_TRUE(pixels.count({100, 95}) && pixels.count({100, 105}));
        EXPECT_TRUE(pixels.count({90, 100}) && pixels.count({110, 100}));
        // Every row between the caps has pixels on both sides of the centre column.
        for (int y = 95; y <= 105; y++) {
            // A row with no pixels answers -1 for both ends and fails the second check, so a hole
            // in the outline is caught too.
            auto span = RowSpan(pixels, y);
            EXPECT_LE(span.first, 100);
            EXPECT_GE(span.second, 100);
        }
    }
}

TEST(CVidModeDraw, EllipseOnTheBackSurfaceIsCentredOnePixelUpAndLeft)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    CVidOrv& mode = fixture.Mode();
    const RECT rScreen = {0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
    ASSERT_TRUE(mode.FillSurface(CVIDORV_SURFACE_BACK, RGB(0, 0, 0)));
    ASSERT_TRUE(mode.DrawEllipse(POINT{100, 100}, SIZE{10, 5}, rScreen, RGB(255, 255, 255)));
    // Read with room on all sides of the expected box, columns 89 to 109 and rows 94 to 104, so a
    // larger ellipse would be noticed.
    PixelSet pixels = BackSurfacePixels(fixture, RECT{70, 80, 130, 120}, 0);
    ASSERT_FALSE(pixels.empty());
    // Centre (100, 100) becomes (99, 99): 99 - 5 to 99 + 5 down the column, and 99 - 10 to 99 + 10
    // along the row.
    EXPECT_EQ(ColumnSpan(pixels, 99), std::make_pair(94, 104));
    EXPECT_EQ(RowSpan(pixels, 99), std::make_pair(89, 109));

    // Clipped at its left half: only pixels right of the clip's edge remain.
    mode.FillSurface(CVIDORV_SURFACE_BACK, RGB(0, 0, 0));
    ASSERT_TRUE(mode.DrawEllipse(POINT{100, 100}, SIZE{10, 5}, RECT{100, 0, 800, 600}, RGB(255, 255, 255)));
    PixelSet clipped = BackSurfacePixels(fixture, RECT{70, 80, 130, 120}, 0);
    ASSERT_FALSE(clipped.empty());
    // Together the two loops say that clipping removes pixels but does not move them: nothing lies
    // left of the edge, and whatever the full ellipse had from column 100 on is still there.
    for (const auto& p : clipped)
        EXPECT_GE(p.first, 100);
    for (const auto& p : pixels) {
        if (p.first >= 100) {
            EXPECT_TRUE(clipped.count(p));
        }
    }
}

TEST(CVidModeDraw, ThinLinesCoverTheirSlicesAtEveryDepth)
{
    struct Case {
        const char* pszName;
        int x1, y1, x2, y2;
        PixelSet expected;
    };
    const Case aCases[] = {
        {"vertical drawn upwards", 4, 6, 4, 2, Rows({{2, 4, 4}, {3, 4, 4}, {4, 4, 4}, {5, 4, 4}, {6, 4, 4}})},
        {"horizontal drawn leftwards", 10, 5, 3, 5, Rows({{5, 3, 10}})},
        {"diagonal", 2, 2, 5, 5, Rows({{2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}})},
        // 9 across, 3 down: runs 2, 3, 3, 2.
        {"x-major slices", 0, 0, 9, 3, Rows({{0, 0, 1}, {1, 2, 4}, {2, 5, 7}, {3, 8, 9}})},
        {"x-major slices drawn backwards", 9, 3, 0, 0, Rows({{0, 0, 1}, {1, 2, 4}, {2, 5, 7}, {3, 8, 9}})},
        // 3 across, 8 down: runs 2, 2, 3, 2.
        {"y-major slices", 0, 0, 3, 8,
         Rows({{0, 0, 0}, {1, 0, 0}, {2, 1, 1}, {3, 1, 1}, {4, 2, 2}, {5, 2, 2}, {6, 2, 2}, {7, 3, 3}, {8, 3, 3}})},
        // 8 across, 2 down: even runs of 4 without remainder lose a pixel at the start.
        {"x-major even runs", 0, 0, 8, 2, Rows({{0, 0, 1}, {1, 2, 5}, {2, 6, 8}})},
    };
    for (int nBits : s_aDepths) {
        CVideoFixture fixture((WORD)nBits);
        ASSERT_TRUE(fixture.Ok());
        for (const Case& c : aCases) {
            SCOPED_TRACE(testing::Message() << nBits << " bits, " << c.pszName);
            CCanvas canvas(nBits, 20, 20);
            // The clip's right and bottom edges belong to it, so a canvas of 20 takes 19. The
            // value 1 is enough, being other than 0 at each depth.
            EXPECT_TRUE(DrawLineAt(fixture.Mode(), nBits, canvas, c.x1, c.y1, c.x2, c.y2, RECT{0, 0, 19, 19}, 1));
            // Comparing the whole set, margin included, catches missing pixels and stray ones
            // alike.
            EXPECT_EQ(canvas.Written(), c.expected);
        }
    }
}

TEST(CVidModeDraw, LinesAreClippedOrRejected)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    CCanvas canvas(16, 20, 20);
    // The clip is inclusive: (5, 5, 10, 10) keeps columns 5 to 10.
    EXPECT_TRUE(DrawLineAt(fixture.Mode(), 16, canvas, 0, 7, 19, 7, RECT{5, 5, 10, 10}, 1));
    EXPECT_EQ(canvas.Written(), Rows({{7, 5, 10}}));
    CCanvas outside(16, 20, 20);
    EXPECT_FALSE(DrawLineAt(fixture.Mode(), 16, outside, 0, 2, 19, 2, RECT{5, 5, 10, 10}, 1));
    EXPECT_TRUE(outside.Written().empty());
}

TEST(CVidModeDraw, PixelsOfEachDepthAreStoredLowestByteFirst)
{
    for (int nBits : s_aDepths) {
        SCOPED_TRACE(nBits);
        CVideoFixture fixture((WORD)nBits);
        ASSERT_TRUE(fixture.Ok());
        CCanvas canvas(nBits, 8, 8);
        // Each byte differs from the others, so a wrong byte order cannot pass unnoticed.
        const DWORD dwValue = nBits == 16 ? 0x1234 : nBits == 24 ? 0x123456 : 0x00123456;
        DrawLineAt(fixture.Mode(), nBits, canvas, 1, 1, 3, 1, RECT{0, 0, 7, 7}, dwValue);
        // The middle pixel of a line from column 1 to 3; at 24 bits a wrong step between pixels
        // would show here as shifted bytes.
        const BYTE* p = canvas.At(2, 1);
        if (nBits == 16) {
            EXPECT_EQ(p[0], 0x34);
            EXPECT_EQ(p[1], 0x12);
        } else {
            EXPECT_EQ(p[0], 0x56);
            EXPECT_EQ(p[1], 0x34);
            EXPECT_EQ(p[2], 0x12);
        }
        // The neighbour after the line's last pixel is untouched.
        EXPECT_EQ(canvas.Get(4, 1), 0u);
    }
}

TEST(CVidModeDraw, ThickLinesSweepADiagonalBrushInBothDirections)
{
    struct Case {
        const char* pszName;
        int x1, y1, x2, y2, nThickness;
        PixelSet expected;
    };
    // A brush of thickness t has t + 1 pixels along a diagonal, starting (t + 1) / 2 before the
    // line. For t = 2 the offsets are -1, 0 and 1, so a line on row 10 also covers rows 9 and 11,
    // each moved sideways by one. Drawn leftwards the brush leans the other way. Thickness 0
    // leaves one pixel and -1 leaves none.
    const Case aCases[] = {
        {"horizontal rightwards", 10, 10, 20, 10, 2, Rows({{9, 9, 19}, {10, 10, 20}, {11, 11, 21}})},
        {"horizontal leftwards", 20, 10, 10, 10, 2, Rows({{9, 11, 21}, {10, 10, 20}, {11, 9, 19}})},
        {"vertical", 10, 10, 10, 20, 2, [] {
             // Built column by column in a lambda called on the spot, because the three strokes
             // are columns with different starts and Rows takes horizontal runs.
             PixelSet s;
             for (int y = 9; y <= 19; y++)
                 s.insert({9, y});
             for (int y = 10; y <= 20; y++)
                 s.insert({10, y});
             for (int y = 11; y <= 21; y++)
                 s.insert({11, y});
             return s;
         }()},
        // A band that widens over two rows, slides along the diagonal and narrows again.
        {"diagonal", 10, 10, 13, 13, 2,
         Rows({{9, 9, 10}, {10, 9, 11}, {11, 10, 12}, {12, 11, 13}, {13, 12, 14}, {14, 13, 14}})},
        {"thickness 0 is one pixel wide", 10, 10, 14, 10, 0, Rows({{10, 10, 14}})},
        {"negative thickness draws nothing", 10, 10, 14, 10, -1, PixelSet{}},
    };
    for (int nBits : s_aDepths) {
        CVideoFixture fixture((WORD)nBits);
        ASSERT_TRUE(fixture.Ok());
        for (const Case& c : aCases) {
            SCOPED_TRACE(testing::Message() << nBits << " bits, " << c.pszName);
            CCanvas canvas(nBits, 40, 40);
            // TRUE is expected even for the negative thickness: the line lies inside the clip,
            // there is just no brush to draw it with.
            EXPECT_TRUE(DrawThickLineAt(fixture.Mode(), nBits, canvas, c.x1, c.y1, c.x2, c.y2, RECT{0, 0, 39, 39},
                                        c.nThickness, 1));
            EXPECT_EQ(canvas.Written(), c.expected);
        }
    }
}

TEST(CVidModeDraw, ThickSlicedLinesStayNearTheirClipAtEveryDepth)
{
    // Lines of every slope and thickness, clipped by the member itself: the brush may reach
    // the clip's inclusive edge but never further, and the depths agree pixel for pixel.
    // The members take the pixel value as it is, so one mode serves the three depths.
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    const RECT rClip = {4, 4, 36, 36};
    // A fixed seed makes the 300 lines the same on each run, so a failure can be repeated; the
    // trace below names the line.
    unsigned nSeed = 12345;
    auto Next = [&](int nRange) {
        // Unsigned arithmetic wraps by definition, which this generator relies on. The low 8 bits
        // are shifted out since they repeat after short periods.
        nSeed = nSeed * 1103515245u + 12345u;
        return (int)((nSeed >> 8) % (unsigned)nRange);
    };
    for (int i = 0; i < 300; i++) {
        // Coordinates run from 0 to 39 while the clip covers 4 to 36, so the lines fall inside,
        // across and outside of it. Thickness is 1 to 5.
        const int x1 = Next(40), y1 = Next(40), x2 = Next(40), y2 = Next(40), t = 1 + Next(5);
        SCOPED_TRACE(testing::Message() << "(" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ") t " << t);
        PixelSet aPixels[3];
        for (int d = 0; d < 3; d++) {
            CCanvas canvas(s_aDepths[d], 40, 40);
            // The result is not checked, as some of the lines miss the clip and are rejected;
            // those leave empty sets at all three depths.
            DrawThickLineAt(fixture.Mode(), s_aDepths[d], canvas, x1, y1, x2, y2, rClip, t, 1);
            aPixels[d] = canvas.Written();
        }
        EXPECT_EQ(aPixels[0], aPixels[1]);
        EXPECT_EQ(aPixels[0], aPixels[2]);
        for (const auto& [x, y] : aPixels[0]) {
            EXPECT_GE(x, rClip.left);
            EXPECT_GE(y, rClip.top);
            // Thick diagonals shorter than their thickness draw 2t rows: that is the only
            // reach below the clip's edge allowed here.
            EXPECT_LE(x, rClip.right);
            // At thickness 5 this allows row 36 + 10 = 46, still within the canvas, whose margin
            // ends at row 47. A larger thickness or a lower clip would need a wider margin.
            EXPECT_LE(y, rClip.bottom + 2 * t);
        }
    }
}

TEST(CVidModeDraw, GlowBrightensByGainsRisingToEachRowsMiddle)
{
    // Axes (2, 1), base 96 and a white colour: every peak is 96 - 64 = 32. The caps take one
    // row each (cy - 1 and cy + 1, columns cx - 1 .. cx + 1), the sides one row at cy from
    // cx - 2; each row of three pixels has gains 64 + 16, 64 + 32, 64 + 16.
    for (int nBits : s_aDepths) {
        SCOPED_TRACE(nBits);
        CVideoFixture fixture((WORD)nBits);
        ASSERT_TRUE(fixture.Ok());
        CVidOrv& mode = fixture.Mode();
        CCanvas canvas(nBits, 10, 10);
        // 16 bits: channel fields 8, 16, 8 (of 31, 63, 31); else channel bytes 100, 200, 40.
        const DWORD dwGrey = nBits == 16 ? ((8u << 11) | (16u << 5) | 8u) : 0x0064C828;
        canvas.Fill(dwGrey);
        const POINT ptCentre = {5, 5};
        const SIZE axis = {2, 1};
        const COLORREF rgbBase = RGB(96, 96, 96);
        const COLORREF rgbWhite = RGB(254, 254, 254);
        // The members for each depth are called directly and so need MemberPitch; DrawGlowEllipse,
        // used in the next test, takes a descriptor with a byte pitch.
        if (nBits == 16)
            mode.DrawGlowEllipse16((WORD*)canvas.Origin(), canvas.MemberPitch(), ptCentre, axis, rgbBase, rgbWhite);
        else if (nBits == 24)
            mode.DrawGlowEllipse24(canvas.Origin(), canvas.MemberPitch(), ptCentre, axis, rgbBase, rgbWhite);
        else
            mode.DrawGlowEllipse32((DWORD*)canvas.Origin(), canvas.MemberPitch(), ptCentre, axis, rgbBase, rgbWhite);
        // A gain is counted in 64ths, so 64 leaves a channel as it is. Each channel is scaled on
        // its own, cut to a whole number and held at its field's maximum: 8 at gain 96 gives 12,
        // and 100 at gain 80 gives 125.
        auto Scaled = [&](int nGain) {
            if (nBits == 16)
                return (DWORD)((std::min(31, 8 * nGain / 64) << 11) | (std::min(63, 16 * nGain / 64) << 5) |
                               std::min(31, 8 * nGain / 64));
            return (DWORD)((std::min(255, 100 * nGain / 64) << 16) | (std::min(255, 200 * nGain / 64) << 8) |
                           std::min(255, 40 * nGain / 64));
        };
        // Entries are (x, y, gain). The middle row starts at cx - 2 = 3 and so covers columns 3 to
        // 5, one to the left of the rows above and below it.
        std::vector<std::tuple<int, int, int>> aExpected = {
            {4, 4, 80}, {5, 4, 96}, {6, 4, 80}, {3, 5, 80}, {4, 5, 96}, {5, 5, 80}, {4, 6, 80}, {5, 6, 96}, {6, 6, 80},
        };
        for (int y = 0; y < 10; y++)
            for (int x = 0; x < 10; x++) {
                // Pixels not listed must keep the grey, so the loop also proves that the glow does
                // not spread over the rest of the canvas.
                DWORD dwExpected = dwGrey;
                for (const auto& [ex, ey, nGain] : aExpected) {
                    if (ex == x && ey == y)
                        dwExpected = Scaled(nGain);
                }
                EXPECT_EQ(canvas.Get(x, y), dwExpected) << "(" << x << ", " << y << ")";
            }
        // Green 200 at gain 96 is 300, clamped to 255.
        if (nBits != 16) {
            EXPECT_EQ((canvas.Get(5, 4) >> 8) & 0xFF, 255u);
        }
    }
}

TEST(CVidModeDraw, GlowsWithNoPeakOrNoHeightDrawNothing)
{
    struct Case {
        const char* pszName;
        SIZE axis;
        COLORREF rgbBase, rgbColor;
    };
    // The first two rows have an intensity of 64 or less, which leaves no gain above the neutral
    // 64. The last row has a strong contrast but a vertical axis of 0, so it has no rows to draw.
    const Case aCases[] = {
        {"white on base 64: every intensity 64", {6, 4}, RGB(64, 64, 64), RGB(255, 255, 255)},
        {"intensity below 64", {6, 4}, RGB(0, 0, 0), RGB(200, 200, 200)},
        {"no height", {6, 0}, RGB(255, 255, 255), RGB(0, 0, 0)},
    };
    for (int nBits : s_aDepths) {
        CVideoFixture fixture((WORD)nBits);
        ASSERT_TRUE(fixture.Ok());
        for (const Case& c : aCases) {
            SCOPED_TRACE(testing::Message() << nBits << " bits, " << c.pszName);
            CCanvas canvas(nBits, 20, 20);
            // The mask cuts the grey to the pixel's size, 0x4040 at 16 bits, so that it equals
            // what Get reads back.
            canvas.Fill(0x00404040 & (nBits == 16 ? 0xFFFF : 0xFFFFFF));
            DDSURFACEDESC desc{};
            desc.lpSurface = canvas.Origin();
            desc.lPitch = canvas.Pitch();
            fixture.Mode().DrawGlowEllipse(desc, POINT{10, 10}, c.axis, c.rgbBase, c.rgbColor);
            for (int y = 0; y < 20; y++)
                for (int x = 0; x < 20; x++)
                    ASSERT_EQ(canvas.Get(x, y), 0x00404040u & (nBits == 16 ? 0xFFFF : 0xFFFFFF));
        }
    }
}

TEST(CVidModeDraw, RecticleStaysInsideItsBoxAndIsSymmetric)
{
    // The descriptor the selection code fills for axes (16, 12) at phase 2.
    CVidRecticleDesc desc{};
    desc.x = 50;
    desc.y = 50;
    desc.xAxis = 16;
    desc.yAxis = 12;
    desc.nNotchX = 14;
    // Vertical measures are three quarters of the horizontal ones in whole numbers: 14 * 3 / 4 =
    // 10 here, and 2 * 3 / 4 = 1 for the gap.
    desc.nNotchY = 14 * 3 / 4;
    desc.nGapX = 2;
    desc.nGapY = 2 * 3 / 4;
    desc.nShortenX = 4;
    desc.nShortenY = 2;
    for (int nBits : s_aDepths) {
        SCOPED_TRACE(nBits);
        CVideoFixture fixture((WORD)nBits);
        ASSERT_TRUE(fixture.Ok());
        CCanvas canvas(nBits, 100, 100);
        DDSURFACEDESC surfaceDesc{};
        surfaceDesc.lpSurface = canvas.Origin();
        surfaceDesc.lPitch = canvas.Pitch();
        fixture.Mode().DrawRecticleLocked(desc, surfaceDesc, nullptr, RGB(255, 255, 255));
        PixelSet pixels = canvas.Written();
        ASSERT_FALSE(pixels.empty());
        // The gap pushes the arcs outward from the centre, so the box is the axis plus the gap: 18
        // to either side and 13 up and down, columns 32 to 68 and rows 37 to 63.
        const int gx = 16 + 2, gy = 12 + 1;
        for (const auto& [x, y] : pixels) {
            EXPECT_GE(x, 50 - gx);
            EXPECT_LE(x, 50 + gx);
            EXPECT_GE(y, 50 - gy);
            EXPECT_LE(y, 50 + gy);
        }
        // The notches: the closing lines meet the centre column and row.
        EXPECT_TRUE(pixels.count({50, 50 - gy + desc.nNotchY}));
        EXPECT_TRUE(pixels.count({50 - gx + desc.nNotchX, 50}));
        // Left and right mirror each other about the centre column.
        for (const auto& [x, y] : pixels) {
            // The centre row and the one below it are left out of the mirror check. Elsewhere a
            // partner may lie one column to either side of the exact mirror 100 - x, as the halves
            // need not round alike.
            if (y != 50 && y != 51) {
                EXPECT_TRUE(pixels.count({100 - x, y}) || pixels.count({101 - x, y}) || pixels.count({99 - x, y}))
                    << "(" << x << ", " << y << ")";
            }
        }
    }
}

TEST(CVidModeDraw, RectangleOutlineCoversItsRightColumnAndBottomRow)
{
    for (int nBits : s_aDepths) {
        SCOPED_TRACE(nBits);
        CVideoFixture fixture((WORD)nBits);
        ASSERT_TRUE(fixture.Ok());
        CVidOrv& mode = fixture.Mode();
        const RECT rScreen = {0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
        mode.FillSurface(CVIDORV_SURFACE_BACK, RGB(0, 0, 0));
        ASSERT_TRUE(mode.DrawRect(RECT{10, 10, 20, 20}, CVIDORV_SURFACE_BACK, rScreen, RGB(255, 0, 0)));
        PixelSet expected;
        // Both limits are included, so the outline is 11 x 11. The corners are inserted twice but
        // kept once, which leaves 40 pixels.
        for (int i = 10; i <= 20; i++) {
            expected.insert({i, 10});
            expected.insert({i, 20});
            expected.insert({10, i});
            expected.insert({20, i});
        }
        // The area read reaches well past the outline, so this equality also rules out a filled
        // inside or a stray pixel.
        EXPECT_EQ(BackSurfacePixels(fixture, RECT{0, 0, 40, 40}, 0), expected);
        EXPECT_EQ(fixture.Pixel(CVIDORV_SURFACE_BACK, 15, 10), mode.ColorToPixel(RGB(255, 0, 0)));
    }
}

TEST(CVidModeDraw, OutlinesAtTheSurfaceEdgeDropWhatLiesBeyondIt)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    CVidOrv& mode = fixture.Mode();
    const int w = CVideo::SCREENWIDTH, h = CVideo::SCREENHEIGHT;
    const RECT rScreen = {0, 0, w, h};
    mode.FillSurface(CVIDORV_SURFACE_BACK, RGB(0, 0, 0));
    // The outline's right column and bottom row would lie one past the surface.
    ASSERT_TRUE(mode.DrawRect(RECT{w - 10, h - 10, w, h}, CVIDORV_SURFACE_BACK, rScreen, RGB(255, 255, 255)));
    // Parts on the surface survive: this is the lowest pixel of the left column, the next one the
    // rightmost pixel of the top row. Column w and row h are the ones dropped.
    EXPECT_NE(fixture.Pixel(CVIDORV_SURFACE_BACK, w - 10, h - 1), 0u);
    EXPECT_NE(fixture.Pixel(CVIDORV_SURFACE_BACK, w - 1, h - 10), 0u);
    // Thick lines into the corner: nothing wraps onto the start of the next row.
    EXPECT_TRUE(mode.DrawThickLine(w - 30, h - 20, w - 1, h - 1, CVIDORV_SURFACE_BACK, rScreen, 4, RGB(255, 255, 255)));
    EXPECT_TRUE(mode.DrawThickLine(w - 6, h - 6, w - 1, h - 1, CVIDORV_SURFACE_BACK, rScreen, 6, RGB(255, 255, 255)));
    // The middle point is the surface's last pixel, so both thick segments meet where their brush
    // reaches past the right and bottom edges.
    const POINT aPoints[] = {{w - 40, h - 3}, {w - 1, h - 1}, {w - 2, h - 40}};
    EXPECT_TRUE(mode.DrawPolyline(CVIDORV_SURFACE_BACK, rScreen, aPoints, 3, RGB(255, 255, 255), 4));
    // A pixel written just past the right edge would land at the start of a later row in memory.
    // Nothing here is drawn near the left side, so the first 8 columns of all rows must still be
    // black.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < 8; x++)
            ASSERT_EQ(fixture.Pixel(CVIDORV_SURFACE_BACK, x, y), 0u) << "(" << x << ", " << y << ")";
}

TEST(CVidModeDraw, PolylineUsesThinLinesForThicknessOne)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    CVidOrv& mode = fixture.Mode();
    const RECT rScreen = {0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
    const POINT aPoints[] = {{10, 10}, {30, 10}, {30, 30}};
    mode.FillSurface(CVIDORV_SURFACE_BACK, RGB(0, 0, 0));
    ASSERT_TRUE(mode.DrawPolyline(CVIDORV_SURFACE_BACK, rScreen, aPoints, 3, RGB(255, 255, 255), 1));
    PixelSet thin = BackSurfacePixels(fixture, RECT{0, 0, 50, 50}, 0);
    // The corner (30, 10) belongs to both segments; the column loop therefore starts at row 11.
    PixelSet expected = Rows({{10, 10, 30}});
    for (int y = 11; y <= 30; y++)
        expected.insert({30, y});
    EXPECT_EQ(thin, expected);

    mode.FillSurface(CVIDORV_SURFACE_BACK, RGB(0, 0, 0));
    ASSERT_TRUE(mode.DrawPolyline(CVIDORV_SURFACE_BACK, rScreen, aPoints, 3, RGB(255, 255, 255), 3));
    PixelSet thick = BackSurfacePixels(fixture, RECT{0, 0, 50, 50}, 0);
    // Thickness 3 (h = 2): the horizontal segment's brush rows 8 to 11.
    EXPECT_EQ(RowSpan(thick, 8), std::make_pair(8, 28));
    EXPECT_EQ(RowSpan(thick, 11), std::make_pair(11, 31));
    // A single point makes no segment, and the call is refused.
    EXPECT_FALSE(mode.DrawPolyline(CVIDORV_SURFACE_BACK, rScreen, aPoints, 1, RGB(255, 255, 255), 1));
}

TEST(CVidModeDraw, DimRectHalvesEveryChannel)
{
    struct Case {
        WORD nBits;
        DWORD dwWhite, dwOnce, dwTwice;
    };
    // Halving drops the lowest bit of each field. At 16 bits the fields 31, 63, 31 become 15, 31,
    // 15 (0x7BEF) and then 7, 15, 7 (0x39E7). Shifting the whole pixel without masking would let a
    // bit of one channel slip into the next.
    const Case aCases[] = {
        {16, 0xFFFF, 0x7BEF, 0x39E7},
        {24, 0xFFFFFF, 0x7F7F7F, 0x3F3F3F},
        {32, 0xFFFFFF, 0x7F7F7F, 0x3F3F3F},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nBits);
        CVideoFixture fixture(c.nBits);
        ASSERT_TRUE(fixture.Ok());
        CVidOrv& mode = fixture.Mode();
        const RECT rScreen = {0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
        mode.FillSurface(CVIDORV_SURFACE_BACK, RGB(255, 255, 255));
        ASSERT_TRUE(mode.DimRect(RECT{10, 10, 20, 20}, CVIDORV_SURFACE_BACK, rScreen));
        EXPECT_EQ(fixture.Pixel(CVIDORV_SURFACE_BACK, 10, 10), c.dwOnce);
        // The second pass works on the already dimmed pixels, so dimming the same rectangle again
        // in one frame darkens it further.
        ASSERT_TRUE(mode.DimRect(RECT{10, 10, 20, 20}, CVIDORV_SURFACE_BACK, rScreen));
        EXPECT_EQ(fixture.Pixel(CVIDORV_SURFACE_BACK, 19, 19), c.dwTwice);
        // The rectangle is half-open: column 19 is dimmed and column 20 is not, unlike the outline
        // of DrawRect, which covers its right column.
        EXPECT_EQ(fixture.Pixel(CVIDORV_SURFACE_BACK, 20, 19), c.dwWhite);
        EXPECT_EQ(fixture.Pixel(CVIDORV_SURFACE_BACK, 9, 10), c.dwWhite);
        // Rectangle and clip have no pixel in common, which is answered with FALSE.
        EXPECT_FALSE(mode.DimRect(RECT{10, 10, 20, 20}, CVIDORV_SURFACE_BACK, RECT{30, 30, 40, 40}));
    }
}

TEST(CVidModeDraw, PolygonOutlineAndGdiPolygon)
{
    CVideoFixture fixture(32);
    ASSERT_TRUE(fixture.Ok());
    CVidOrv& mode = fixture.Mode();
    // Four corners without repeating the first; DrawPolygon closes the shape itself.
    const POINT aSquare[] = {{20, 20}, {30, 20}, {30, 30}, {20, 30}};
    mode.FillSurface(CVIDORV_SURFACE_BACK, RGB(0, 0, 0));
    // Moved by the origin (10, 10): the outline lands on 10 .. 20.
    ASSERT_TRUE(mode.DrawPolygon(aSquare, 4, RECT{0, 0, 100, 100}, RGB(255, 255, 255), POINT{10, 10}));
    PixelSet outline = BackSurfacePixels(fixture, RECT{0, 0, 50, 50}, 0);
    // Four sides of 10 steps with shared corners make 40 pixels; an outline left open would have
    // fewer.
    EXPECT_EQ(outline.size(), 40u);
    EXPECT_TRUE(outline.count({10, 10}) && outline.count({20, 20}) && outline.count({20, 15}));
    // No points and an empty clip are each refused.
    EXPECT_FALSE(mode.DrawPolygon(aSquare, 0, RECT{0, 0, 100, 100}, RGB(255, 255, 255), POINT{0, 0}));
    EXPECT_FALSE(mode.DrawPolygon(aSquare, 4, RECT{0, 0, 0, 0}, RGB(255, 255, 255), POINT{0, 0}));

    mode.FillSurface(CVIDORV_SURFACE_BACK, RGB(0, 0, 0));
    ASSERT_TRUE(mode.DrawGDIPolygon(CVIDORV_SURFACE_BACK, aSquare, 4, RGB(0, 0, 255)));
    PixelSet filled = BackSurfacePixels(fixture, RECT{0, 0, 50, 50}, 0);
    // DrawGDIPolygon takes no origin, so the square stays at 20 to 30. Both edges are covered,
    // giving 11 * 11 = 121 pixels, the inside included.
    EXPECT_EQ(filled.size(), 121u);
    EXPECT_EQ(RowSpan(filled, 25), std::make_pair(20, 30));
    EXPECT_EQ(fixture.Pixel(CVIDORV_SURFACE_BACK, 25, 25), mode.ColorToPixel(RGB(0, 0, 255)));
}

TEST(CVidModeDraw, PointsAndFills)
{
    for (int nBits : s_aDepths) {
        SCOPED_TRACE(nBits);
        CVideoFixture fixture((WORD)nBits);
        ASSERT_TRUE(fixture.Ok());
        CVidOrv& mode = fixture.Mode();
        ASSERT_TRUE(mode.FillSurface(CVIDORV_SURFACE_BACK, RGB(0, 0, 255)));
        EXPECT_EQ(fixture.Pixel(CVIDORV_SURFACE_BACK, 799, 599), mode.ColorToPixel(RGB(0, 0, 255)));
        // Right and bottom are excluded: the fill covers columns 10 and 11 of row 10, and column
        // 12 keeps the blue.
        mode.FillRect(CVIDORV_SURFACE_BACK, RGB(255, 0, 0), 0, RECT{10, 10, 12, 11});
        EXPECT_EQ(fixture.Pixel(CVIDORV_SURFACE_BACK, 11, 10), mode.ColorToPixel(RGB(255, 0, 0)));
        EXPECT_EQ(fixture.Pixel(CVIDORV_SURFACE_BACK, 12, 10), mode.ColorToPixel(RGB(0, 0, 255)));
        EXPECT_FALSE(mode.FillSurface(CVIDORV_NUM_SURFACES, RGB(0, 0, 0)));

        CCanvas canvas(nBits, 10, 10);
        // The last two points test the clip's edge: x = 9 equals its right side and is already
        // outside, whereas the line members would still draw there.
        const POINT aPoints[] = {{1, 1}, {5, 2}, {9, 9}, {10, 3}};
        // Three different channels, so that exchanging red and blue would change the pixel.
        const COLORREF rgb = RGB(0x80, 0x40, 0x20);
        // DrawPoints takes the pitch in bytes at each depth, so Pitch is passed here and not
        // MemberPitch.
        EXPECT_TRUE(mode.DrawPoints(aPoints, 4, canvas.Origin(), canvas.Pitch(), RECT{0, 0, 9, 9}, rgb, FALSE));
        // (9, 9) and (10, 3) lie outside the exclusive clip; the colour is the screen's.
        EXPECT_EQ(canvas.Written(), (PixelSet{{1, 1}, {5, 2}}));
        EXPECT_EQ(canvas.Get(5, 2), mode.ColorToPixel(rgb));
    }
}

TEST(CVidModeDraw, SizesBeyondAnySurfaceDrawNothing)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    CVidOrv& mode = fixture.Mode();
    const RECT rScreen = {0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
    mode.FillSurface(CVIDORV_SURFACE_BACK, RGB(0, 0, 0));
    // The thick line reports failure, while the two ellipses below answer TRUE although they too
    // draw nothing; a caller cannot read TRUE as proof of a drawn pixel.
    EXPECT_FALSE(mode.DrawThickLine(10, 10, 50, 20, CVIDORV_SURFACE_BACK, rScreen, INT_MAX, RGB(255, 255, 255)));
    EXPECT_TRUE(mode.DrawEllipse(POINT{100, 100}, SIZE{INT_MAX / 4, 5}, rScreen, RGB(255, 255, 255)));
    EXPECT_TRUE(mode.DrawEllipse(POINT{100, 100}, SIZE{-5, 5}, rScreen, RGB(255, 255, 255)));
    CCanvas canvas(16, 20, 20);
    DDSURFACEDESC desc{};
    desc.lpSurface = canvas.Origin();
    desc.lPitch = canvas.Pitch();
    // The locked members return nothing, so the canvas itself has to show that negative axes are
    // ignored.
    mode.DrawEllipseLocked(POINT{10, 10}, SIZE{-3, 4}, desc, nullptr, RGB(255, 255, 255));
    mode.DrawGlowEllipse(desc, POINT{10, 10}, SIZE{-3, 4}, RGB(255, 255, 255), 0);
    EXPECT_TRUE(canvas.Written().empty());
    EXPECT_TRUE(BackSurfacePixels(fixture, RECT{0, 0, 200, 200}, 0).empty());
}

TEST(CVidModeDraw, RecticleOnTheBackSurfaceIsTheLockedOneMovedUpAndLeft)
{
    CVidRecticleDesc desc{};
    desc.x = 60;
    desc.y = 40;
    desc.xAxis = 12;
    desc.yAxis = 9;
    desc.nNotchX = 10;
    desc.nNotchY = 7;
    desc.nGapX = 4;
    desc.nGapY = 3;
    desc.nShortenX = 4;
    desc.nShortenY = 2;
    CVideoFixture fixture(24);
    ASSERT_TRUE(fixture.Ok());
    CVidOrv& mode = fixture.Mode();
    // The reference: the locked member into a canvas, centred one pixel up and left.
    CCanvas canvas(24, 120, 80);
    DDSURFACEDESC surfaceDesc{};
    surfaceDesc.lpSurface = canvas.Origin();
    surfaceDesc.lPitch = canvas.Pitch();
    // DrawRecticle shifts the centre itself, so the reference must be shifted by hand to (59, 39);
    // the original descriptor goes to the back surface unchanged.
    CVidRecticleDesc moved = desc;
    moved.x -= 1;
    moved.y -= 1;
    mode.DrawRecticleLocked(moved, surfaceDesc, nullptr, RGB(255, 255, 255));
    const PixelSet expected = canvas.Written();
    ASSERT_FALSE(expected.empty());

    const RECT rScreen = {0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
    mode.FillSurface(CVIDORV_SURFACE_BACK, RGB(0, 0, 0));
    ASSERT_TRUE(mode.DrawRecticle(desc, rScreen, RGB(255, 255, 255)));
    // The same 120 x 80 area as the canvas is read, so the two sets can be equal pixel for pixel.
    EXPECT_EQ(BackSurfacePixels(fixture, RECT{0, 0, 120, 80}, 0), expected);

    // Cut by a clip: arcs lose their pixels outside it, the closing lines are clipped as
    // lines (their ends move onto the clip, so their pixels may shift); nothing lies outside.
    const RECT rClip = {60, 0, 800, 38};
    mode.FillSurface(CVIDORV_SURFACE_BACK, RGB(0, 0, 0));
    ASSERT_TRUE(mode.DrawRecticle(desc, rClip, RGB(255, 255, 255)));
    PixelSet clipped = BackSurfacePixels(fixture, RECT{0, 0, 120, 80}, 0);
    EXPECT_FALSE(clipped.empty());
    // PtInRect excludes right and bottom, so a pixel on row 38 would already fail. The sets are
    // not compared, since the clipped closing lines may differ from the full ones.
    for (const auto& p : clipped)
        EXPECT_TRUE(PtInRect(&rClip, POINT{p.first, p.second})) << "(" << p.first << ", " << p.second << ")";
    // A reticle wholly outside its clip answers 1 and draws nothing.
    EXPECT_TRUE(mode.DrawRecticle(desc, RECT{200, 200, 300, 300}, RGB(255, 255, 255)));
}
