// The FX surface sequence on a live 32-bit mode: which FX surface an image gets, the
// preparation from the screen or to the key, and the blit back with mirroring and the
// clip, checked pixel by pixel against the placement rules worked out here.
#include <gtest/gtest.h>

#include <vector>

#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidParticle.h"
#include "sarnic/video/CVidPoly.h"
#include "support/VideoFixture.h"

namespace {

constexpr LONG FX_W = 40, FX_H = 4;

// Every FX pixel its own colour, never the key.
DWORD FxValue(LONG i, LONG j)
{
    // Row goes into the top nibble of red and column into green, so the value tells which source
    // pixel arrived: (39, 3) gives 0x402711. FX_W must stay at most 256, or the column would carry
    // into the row bits.
    return 0x100000u * (DWORD)(j + 1) + 0x000100u * (DWORD)i + 0x11u;
}

// Fills the FX rectangle (0, 0, FX_W, FX_H) of the surface the flags choose.
void PaintFx(CVidMode& mode, DWORD dwFlags)
{
    // A fatal assertion needs a void function and leaves only this helper, not the test that
    // called it.
    const RECT rFx{0, 0, FX_W, FX_H};
    ASSERT_TRUE(mode.FXLock(rFx, dwFlags));
    BYTE* pBits = mode.GetLockedSurface();
    LONG nPitch = mode.GetLockedPitch();
    for (LONG j = 0; j < FX_H; ++j)
        for (LONG i = 0; i < FX_W; ++i)
        {
            DWORD v = FxValue(i, j);
            // The pitch counts bytes and may exceed FX_W * 4, so rows are stepped by it. Four
            // bytes per pixel holds only in the 32-bit mode the callers open.
            memcpy(pBits + j * nPitch + i * 4, &v, 4);
        }
    // The unlock gets the same flags as the lock, because the flags choose the surface.
    ASSERT_TRUE(mode.FXUnlock(dwFlags, nullptr, rFx));
    // A pitch of 0 is how the mode reports that nothing is locked.
    EXPECT_EQ(mode.GetLockedPitch(), 0);
}

} // namespace

TEST(CVidModeFX, GivesEachFogFrameItsQuarter)
{
    struct Case {
        DWORD nType;
        RECT r;
    };
    // The expected values follow the low byte: below 8 it is taken modulo 4, otherwise the
    // rectangle is empty. So 0x105 has low byte 5 and lands in quarter 1, while 255 gives nothing.
    const Case aCases[] = {{0, {0, 0, 32, 32}},   {4, {0, 0, 32, 32}},    {1, {32, 0, 64, 32}},
                           {0x105, {32, 0, 64, 32}}, {2, {0, 32, 32, 64}}, {7, {32, 32, 64, 64}},
                           {8, {0, 0, 0, 0}},      {9, {0, 0, 0, 0}},      {255, {0, 0, 0, 0}}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nType);
        // Starts with values that match no case, so a call that leaves the rectangle untouched
        // fails even where an empty one is expected.
        RECT r{9, 9, 9, 9};
        CVidMode::GetQuadrantRect(c.nType, r);
        EXPECT_TRUE(EqualRect(&r, &c.r));
    }
}

TEST(CVidModeFX, ChoosesTheMirrorSurfaceOnlyWhenAskedAndPresent)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    CVidOrv& mode = video.Mode();
    // The second FX surface may be absent, so the expectation below depends on what this mode
    // really created.
    BOOL bMirrorSurface = mode.GetSurface(CVIDORV_SURFACE_FX_SYSMEM) != nullptr;
    int nIndex = 0;
    for (int bUse : {1, 0}) {
        SCOPED_TRACE(bUse);
        video.App().m_bUseMirrorFX = bUse;
        ASSERT_TRUE(mode.GetFXSurface(nIndex, 0));
        EXPECT_EQ(nIndex, (int)CVIDORV_SURFACE_FX);
        ASSERT_TRUE(mode.GetFXSurface(nIndex, CVIDCELL_MIRROR_Y));
        // Both conditions are needed for the separate surface. With either one missing, a mirrored
        // image shares the ordinary FX surface and the call still succeeds.
        EXPECT_EQ(nIndex, bUse && bMirrorSurface ? (int)CVIDORV_SURFACE_FX_SYSMEM : (int)CVIDORV_SURFACE_FX);
    }
    SIZE size{};
    EXPECT_TRUE(mode.GetFXSize(size));
    EXPECT_EQ(size.cx, 512);
    EXPECT_EQ(size.cy, 512);
}

TEST(CVidModeFX, BlitsBackMirroredAndCutByTheClip)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    CVidOrv& mode = video.Mode();
    const RECT rScreen{0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
    struct Case {
        const char* pszName;
        DWORD dwFlags;
        int x, y, nCenterX, nCenterY;
        RECT rClip;
    };
    // Worked corners: "plain" starts at (90, 48). The half-cut mirrored case spans x 70 to 109,
    // and a clip from 90 leaves source columns 19 down to 0. The upside-down case spans y 46 to
    // 49, and a clip ending at 48 leaves source rows 3 and 2. With both mirrors the image starts
    // at (60, 46) and source columns 39 to 20 remain.
    const Case aCases[] = {
        {"plain", 0, 100, 50, 10, 2, rScreen},
        {"mirrored: centre (10, 0) in 40 puts the left edge at x - 30", CVIDCELL_MIRROR_X, 100, 50, 10, 0, rScreen},
        {"half left of the clip, mirrored: the source's left part stays", CVIDCELL_MIRROR_X, 100, 50, 10, 0,
         {90, 0, 800, 600}},
        {"cut at the top, plain", 0, 100, 50, 0, 0, {0, 52, 800, 600}},
        {"cut at the bottom, mirrored upside down", CVIDCELL_MIRROR_Y, 100, 50, 0, 0, {0, 0, 800, 48}},
        {"both mirrors, cut at the right", CVIDCELL_MIRROR_X | CVIDCELL_MIRROR_Y, 100, 50, 0, 0, {0, 0, 80, 600}},
        {"wholly outside the clip", 0, 100, 50, 0, 0, {300, 300, 400, 400}},
    };
    const RECT rFx{0, 0, FX_W, FX_H};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The check expects 0 around the image, so pixels of the previous case must be gone first.
        video.ClearBack();
        // Painted with the case's own flags, so that the pixels are on the surface the blit will
        // read.
        PaintFx(mode, c.dwFlags);
        // An image wholly outside the clip draws nothing but still counts as success.
        EXPECT_TRUE(mode.FXBlt(rFx, c.x, c.y, c.nCenterX, c.nCenterY, c.rClip, c.dwFlags));
        BOOL bMirrorX = (c.dwFlags & CVIDCELL_MIRROR_X) != 0, bMirrorY = (c.dwFlags & CVIDCELL_MIRROR_Y) != 0;
        // The top-left corner on the screen: the centre is mirrored with the image.
        int nLeft = c.x - (bMirrorX ? FX_W - c.nCenterX : c.nCenterX);
        int nTop = c.y - (bMirrorY ? FX_H - c.nCenterY : c.nCenterY);
        // The scan goes two pixels beyond the image on each side, to catch a blit that is shifted
        // or too large.
        for (int y = nTop - 2; y < nTop + FX_H + 2; ++y)
            for (int x = nLeft - 2; x < nLeft + FX_W + 2; ++x) {
                POINT pt{x, y};
                bool bInside = x >= nLeft && x < nLeft + FX_W && y >= nTop && y < nTop + FX_H && PtInRect(&c.rClip, pt);
                // Goes back from screen to source: mirrored, the leftmost screen column shows
                // source column 39 and the rightmost shows 0.
                LONG i = bMirrorX ? FX_W - 1 - (x - nLeft) : x - nLeft;
                LONG j = bMirrorY ? FX_H - 1 - (y - nTop) : y - nTop;
                ASSERT_EQ(video.Pixel(CVIDORV_SURFACE_BACK, x, y), bInside ? FxValue(i, j) : 0u) << x << ", " << y;
            }
    }
}

TEST(CVidModeFX, PreparesFromTheScreenUnderTheImageOrToTheKey)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    CVidOrv& mode = video.Mode();
    LONG nPitch = 0;
    BYTE* pBack = video.BackPixels(&nPitch);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            // Each pixel encodes its own position. With x below 200 the factor 1000 keeps rows
            // apart, and the 1 added keeps (0, 0) from being black.
            DWORD v = (DWORD)(x + 1000 * y + 1);
            memcpy(pBack + y * nPitch + x * 4, &v, 4);
        }
    const RECT rFx{0, 0, 20, 10};
    const RECT rClip{0, 0, 110, 600}; // cuts the image's right half
    // Only the unmirrored image is cut by this clip; mirrored, it covers columns 90 to 109 and
    // fits whole.
    for (DWORD dwMirror : {0u, CVIDCELL_MIRROR_X}) {
        SCOPED_TRACE(dwMirror);
        // The fill covers the whole FX rectangle, including the columns whose screen place lies
        // outside the clip.
        ASSERT_TRUE(mode.FXPrep(rFx, CVIDCELL_FXPREP_CLEARFILL | dwMirror, POINT{105, 52}, POINT{5, 2}, rClip));
        int nFx = 0;
        // The mirror flag can change the surface, so the index is asked for again with the flag
        // that the preparation used.
        ASSERT_TRUE(mode.GetFXSurface(nFx, dwMirror));
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 20; ++i)
                ASSERT_EQ(video.Pixel((DWORD)nFx, i, j), mode.m_dwColorKey);
        // Unmirrored, the image's top-left is (100, 50); mirrored, (105 - 15, 50) = (90, 50).
        ASSERT_TRUE(mode.FXPrep(rFx, CVIDCELL_FXPREP_COPYFROMBACK | dwMirror, POINT{105, 52}, POINT{5, 2}, rClip));
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 20; ++i) {
                DWORD dwExpected = mode.m_dwColorKey;
                // Column 0 of row 0 reads screen (100, 50), value 50101. Columns 10 to 19 would
                // read from x 110 on, outside the clip, and hold the key.
                if (!dwMirror && i < 10)
                    dwExpected = (DWORD)(100 + i + 1000 * (50 + j) + 1);
                // The mirrored copy reads right to left: FX column i shows screen 109 - i.
                if (dwMirror)
                    dwExpected = (DWORD)(90 + (19 - i) + 1000 * (50 + j) + 1);
                ASSERT_EQ(video.Pixel((DWORD)nFx, i, j), dwExpected) << i << ", " << j;
            }
    }
}

TEST(CVidModeFX, LocksTheBackSurfaceForPlainDrawing)
{
    // A 16-bit mode makes a pixel two bytes, which is where the factor 2 in the address below
    // comes from.
    CVideoFixture video(16);
    ASSERT_TRUE(video.Ok());
    CVidOrv& mode = video.Mode();
    EXPECT_EQ(mode.GetLockedPitch(), 0);
    ASSERT_TRUE(mode.LockBackSurface(RECT{10, 20, 30, 40}));
    LONG nPitch = 0;
    BYTE* pBack = video.BackPixels(&nPitch);
    // The locked pointer is the rectangle's top-left pixel, not the surface's, so drawing code
    // counts from the rectangle's corner.
    EXPECT_EQ(mode.GetLockedSurface(), pBack + 20 * nPitch + 10 * 2);
    // The pitch remains that of the whole surface, however narrow the locked rectangle is.
    EXPECT_EQ(mode.GetLockedPitch(), nPitch);
    EXPECT_TRUE(mode.UnlockBackSurface());
    EXPECT_EQ(mode.GetLockedPitch(), 0);
    // The base class has no lock of its own and answers 0.
    CVidMode base;
    EXPECT_FALSE(base.LockBackSurface(RECT{0, 0, 1, 1}));
    EXPECT_FALSE(base.FXBlt(RECT{0, 0, 1, 1}, 0, 0, 0, 0, RECT{0, 0, 1, 1}, 0));
}

TEST(CVidModeFX, DrawsPrimitivesIntoTheLock)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    CVidOrv& mode = video.Mode();
    video.ClearBack();
    EXPECT_FALSE(mode.RenderLine(0, 5, 10, 5, RECT{0, 0, 100, 100}, 0xFFFFFF)); // nothing locked
    ASSERT_TRUE(mode.LockBackSurface(RECT{100, 100, 200, 200}));
    // Coordinates count from the lock's corner, so this line lands on screen row 105, columns 100
    // to 110, both ends included.
    EXPECT_TRUE(mode.RenderLine(0, 5, 10, 5, RECT{0, 0, 100, 100}, 0xFFFFFF));
    // The second point is beyond the clip's right edge at 100; unclipped it would show at screen x
    // 250.
    const POINT aPoints[] = {{3, 3}, {150, 3}};
    EXPECT_TRUE(mode.FXDrawPoints(aPoints, 2, RECT{0, 0, 100, 100}, 0x0000FF, FALSE));
    mode.UnlockBackSurface();
    for (int x = 98; x < 113; ++x)
        EXPECT_EQ(video.Pixel(0, x, 105) & 0xFFFFFF, x >= 100 && x <= 110 ? 0xFFFFFFu : 0u) << x;
    // The colour passed has red in its low byte, while the 32-bit pixel has red in the third, so
    // 0x0000FF reads back as 0xFF0000. The mask drops the unused top byte.
    EXPECT_EQ(video.Pixel(0, 103, 103) & 0xFFFFFF, 0xFF0000u); // red, the point inside the clip
    EXPECT_EQ(video.Pixel(0, 250, 103) & 0xFFFFFF, 0u);
}

TEST(CVidModeFX, DrawsParticlesIntoTheLockOnly)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    CVidOrv& mode = video.Mode();
    // A resting particle draws its one trail point at column x >> 10, row (3y / 4) >> 10
    // (rows here are multiples of 3, so that y is whole).
    auto Particle = [](int nColumn, int nRow) {
        CVidParticle particle;
        // Undoes the 3/4 scaling of y, multiplying before dividing to stay whole: row 75 becomes y
        // 102400, and 3 * 102400 / 4 >> 10 is 75 again.
        particle.Init(nColumn * 1024, nRow * 1024 * 4 / 3, 0, 0, 0, 0, 0xFFFFFF, 0, 1024, 0);
        return particle;
    };
    struct Case {
        const char* pszName;
        RECT rArea;
        int nColumn, nRow;
        bool bDrawn;
    };
    // The area's corner falls on the lock's corner: (60, 75) in an area from (50, 60) is drawn at
    // screen (110, 115). The last case lies within its area but would reach x 250, past the lock's
    // end at 200.
    const Case aCases[] = {
        {"at the lock's corner", {0, 0, 100, 100}, 0, 0, true},
        {"moved by the area", {50, 60, 150, 160}, 60, 75, true},
        {"outside the area", {50, 60, 150, 160}, 40, 75, false},
        {"inside the area, past the lock", {0, 0, 400, 400}, 150, 30, false},
    };
    CVidParticle particle = Particle(0, 0);
    EXPECT_FALSE(mode.RenderParticle(&particle, RECT{0, 0, 100, 100}, CVIDPARTICLE_RENDER_DOTS, 1)); // no lock
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        video.ClearBack();
        particle = Particle(c.nColumn, c.nRow);
        ASSERT_TRUE(mode.LockBackSurface(RECT{100, 100, 200, 200}));
        // A particle that is cut away still returns success; only the missing lock makes the call
        // fail.
        EXPECT_TRUE(mode.RenderParticle(&particle, c.rArea, CVIDPARTICLE_RENDER_DOTS, 1));
        mode.UnlockBackSurface();
        const int x = 100 + c.nColumn - c.rArea.left, y = 100 + c.nRow - c.rArea.top;
        EXPECT_EQ(video.Pixel(CVIDORV_SURFACE_BACK, x, y) & 0xFFFFFF, c.bDrawn ? 0xFFFFFFu : 0u);
    }
    // Into the FX lock: the FX rectangle's first pixel is the area's corner.
    const RECT rFx{0, 0, 8, 8};
    // Fills the rectangle with the key first, so that each pixel the particle leaves alone has a
    // known value.
    ASSERT_TRUE(mode.FXPrep(rFx, CVIDCELL_FXPREP_CLEARFILL, POINT{0, 0}, POINT{0, 0}, rFx));
    ASSERT_TRUE(mode.FXLock(rFx, 0));
    particle = Particle(23, 15);
    // (23, 15) less the area's corner (20, 10) gives the centre (3, 5) in the FX rectangle.
    EXPECT_TRUE(mode.FXRenderParticle(&particle, RECT{20, 10, 28, 18}, CVIDPARTICLE_RENDER_SHAPES, 3));
    ASSERT_TRUE(mode.FXUnlock(0, nullptr, rFx));
    int nFx = 0;
    ASSERT_TRUE(mode.GetFXSurface(nFx, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Size 3: the centre (3, 5), the pixel above and the one to the left.
            bool bShape = (x == 3 && (y == 5 || y == 4)) || (x == 2 && y == 5);
            EXPECT_EQ(video.Pixel((DWORD)nFx, x, y) & 0xFFFFFF, bShape ? 0xFFFFFFu : mode.m_dwColorKey & 0xFFFFFF)
                << x << ", " << y;
        }
}

TEST(CVidModeFX, FillsPolygonsIntoTheLockCutByTheClipAndTheLock)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    CVidOrv& mode = video.Mode();
    const CVidPolyVertex aSquare[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    const CVidPolyVertex aPastLock[] = {{95, 40}, {110, 40}, {110, 45}, {95, 45}};
    enum { CONVEX, GENERAL, POLYGON };
    struct Case {
        const char* pszName;
        const CVidPolyVertex* pVertices;
        int nCall;
        DWORD dwFlags;
        RECT rArea, rClip;
        RECT rInside; // in the vertices' coordinates, exclusive right and bottom
        // True for the case without CVIDPOLY_SOLID, where only every other pixel is filled.
        bool bChecker;
    };
    const Case aCases[] = {
        // Both fills take the rows and columns 10 to 20 inclusive.
        {"convex", aSquare, CONVEX, CVIDPOLY_SOLID, {0, 0, 100, 100}, {0, 0, 100, 100}, {10, 10, 21, 21}, false},
        {"general", aSquare, GENERAL, CVIDPOLY_SOLID | CVIDPOLY_NO_CACHE, {0, 0, 100, 100}, {0, 0, 100, 100},
         {10, 10, 21, 21}, false},
        {"locked polygon, moved by the area", aSquare, POLYGON, CVIDPOLY_SOLID, {5, 8, 105, 108}, {0, 0, 400, 400},
         {10, 10, 21, 21}, false},
        {"cut by the clip", aSquare, POLYGON, CVIDPOLY_SOLID, {0, 0, 100, 100}, {15, 12, 100, 18}, {15, 12, 21, 18},
         false},
        {"cut by the lock", aPastLock, CONVEX, CVIDPOLY_SOLID, {0, 0, 400, 400}, {0, 0, 400, 400}, {95, 40, 100, 46},
         false},
        // x + y odd in the vertices' coordinates, wherever the clip begins.
        {"checkerboard cut by the clip", aSquare, GENERAL, CVIDPOLY_NO_CACHE, {0, 0, 100, 100}, {13, 10, 100, 100},
         {13, 10, 21, 21}, true},
    };
    CVidPoly poly;
    poly.SetPoly(aSquare, (WORD)4);
    // Without a lock there is nothing to draw into, and the call answers FALSE.
    EXPECT_FALSE(mode.RenderPolygon(&poly, RECT{0, 0, 100, 100}, 0xFFFFFF, CVIDPOLY_SOLID, RECT{0, 0, 100, 100}));
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        video.ClearBack();
        // The same object serves all cases, so its vertices are replaced before each draw.
        poly.SetPoly(c.pVertices, (WORD)4);
        ASSERT_TRUE(mode.LockBackSurface(RECT{100, 100, 200, 200}));
        // RenderPolygon takes no shape hint; RenderPoly is told by its last argument whether to
        // use the convex or the general fill.
        BOOL bResult = c.nCall == POLYGON ? mode.RenderPolygon(&poly, c.rArea, 0xFFFFFF, c.dwFlags, c.rClip)
                                          : mode.RenderPoly(&poly, c.rArea, 0xFFFFFF, c.dwFlags, c.rClip,
                                                            c.nCall == CONVEX);
        EXPECT_TRUE(bResult);
        mode.UnlockBackSurface();
        // The range exceeds the lock on all four sides, so a fill that runs past it is noticed.
        for (int y = 90; y < 220; ++y)
            for (int x = 90; x < 220; ++x) {
                // Turns the screen position back into the vertices' coordinates: with the area at
                // (5, 8), vertex (10, 10) is found at screen (105, 102).
                const int vx = x - 100 + c.rArea.left, vy = y - 100 + c.rArea.top;
                const POINT pt{vx, vy};
                // The rectangle test comes first, so the remainder is only taken of positive sums;
                // a negative odd sum would give -1. With the clip from x 13, (13, 10) is set and
                // (14, 10) is not.
                bool bSet = PtInRect(&c.rInside, pt) && (!c.bChecker || (vx + vy) % 2 == 1);
                ASSERT_EQ(video.Pixel(CVIDORV_SURFACE_BACK, x, y) & 0xFFFFFF, bSet ? 0xFFFFFFu : 0u) << x << ", " << y;
            }
    }
}
