// The software blitter: which copies it takes over, and its 16-bit copies checked against a
// plain pixel loop on seeded random input.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/VideoFixture.h"
#include "platform/DirectDrawTest.h"

namespace {

// Exercises the 16-bit software blitter on small surfaces whose pixels are written and read
// straight in surface memory. CSurfaces makes the surfaces through the fixture and releases them
// when it goes out of scope, so a test declares it after the fixture: locals are destroyed in
// reverse order, and the mode must outlive its surfaces. Row finds a pixel row, and FillRandom and
// Snapshot build on it to prepare and record contents. The routing test looks at no pixels; it
// compares the worker pointers that Init selects.
class CSurfaces {
public:
    explicit CSurfaces(CVideoFixture& fixture) : m_fixture(fixture) {}
    ~CSurfaces()
    {
        for (IDirectDrawSurface* p : m_aMade)
            p->Release();
    }
    IDirectDrawSurface* Make(int nWidth, int nHeight)
    {
        IDirectDrawSurface* p = nullptr;
        SIZE size{nWidth, nHeight};
        // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
        // Make has to return one.
        EXPECT_TRUE(m_fixture.Mode().CreateSurface(&p, size));
        m_aMade.push_back(p);
        return p;
    }

private:
    CVideoFixture& m_fixture;
    std::vector<IDirectDrawSurface*> m_aMade;
};

// The pitch is added before the cast to WORD*, so it is not scaled by the pixel size, and rows may
// lie further apart than their visible width.
WORD* Row(IDirectDrawSurface* p, int y)
{
    return (WORD*)(DDGetMemoryForTest(p) + (size_t)y * DDGetPitchForTest(p));
}

// Roughly one pixel in nKeyOneIn is set to the key, so nKeyOneIn must not be 0. The generator is
// passed by reference, so successive fills continue one sequence instead of repeating it.
void FillRandom(IDirectDrawSurface* p, int nWidth, int nHeight, std::mt19937& random, WORD nKey, int nKeyOneIn)
{
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            Row(p, y)[x] = (random() % nKeyOneIn == 0) ? nKey : (WORD)random();
}

// Rows are packed without pitch padding, so pixel (x, y) ends up at index y * nWidth + x, whatever
// the surface's pitch.
std::vector<WORD> Snapshot(IDirectDrawSurface* p, int nWidth, int nHeight)
{
    std::vector<WORD> a;
    for (int y = 0; y < nHeight; ++y)
        a.insert(a.end(), Row(p, y), Row(p, y) + nWidth);
    return a;
}

} // namespace

TEST(CVidSoftBlt, RoutingFollowsTheSettingsAt16BitsOnly)
{
    using W = CVidSoftBlt::WORKER;
    const W SB = &CVidSoftBlt::SurfaceBlt, SF = &CVidSoftBlt::SurfaceBltFast, S = &CVidSoftBlt::SoftBlt,
            K = &CVidSoftBlt::SoftBltKeyed;
    struct Case {
        const char* pszName;
        WORD nBpp;
        BYTE aFlags[5]; // SoftSrcKeyBltFast, SoftBltFast, SoftSrcKeyBlt, SoftBlt, SoftMirrorBlt
        W aWorkers[6];  // plain, keyed, mirror, mirror keyed, fast, fast keyed
    };
    const Case aCases[] = {
        {"none", 16, {0, 0, 0, 0, 0}, {SB, SB, SB, SB, SF, SF}},
        {"all", 16, {1, 1, 1, 1, 1}, {S, K, S, K, S, K}},
        {"SoftSrcKeyBlt alone: keyed mirroring in software, plain mirroring not", 16, {0, 0, 1, 0, 0},
         {SB, K, SB, K, SF, SF}},
        {"SoftMirrorBlt", 16, {0, 0, 0, 0, 1}, {SB, SB, S, K, SF, SF}},
        {"SoftBltFast", 16, {0, 1, 0, 0, 0}, {SB, SB, SB, SB, S, SF}},
        {"all at 24 bits", 24, {1, 1, 1, 1, 1}, {SB, SB, SB, SB, SF, SF}},
        {"all at 32 bits", 32, {1, 1, 1, 1, 1}, {SB, SB, SB, SB, SF, SF}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A new fixture for each case brings its own colour depth and keeps settings from leaking
        // from one row of the table to the next.
        CVideoFixture fixture(c.nBpp);
        ASSERT_TRUE(fixture.Ok());
        CVidSoftBlt& blt = fixture.Video().cSoftBlt;
        blt.m_bSoftSrcKeyBltFast = c.aFlags[0];
        blt.m_bSoftBltFast = c.aFlags[1];
        blt.m_bSoftSrcKeyBlt = c.aFlags[2];
        blt.m_bSoftBlt = c.aFlags[3];
        blt.m_bSoftMirrorBlt = c.aFlags[4];
        // Init has to run after the flags are assigned, since the workers expected below depend on
        // them as well as on the depth.
        blt.Init();
        EXPECT_TRUE(blt.m_pfnBlt == c.aWorkers[0]);
        EXPECT_TRUE(blt.m_pfnBltKeyed == c.aWorkers[1]);
        EXPECT_TRUE(blt.m_pfnBltMirror == c.aWorkers[2]);
        EXPECT_TRUE(blt.m_pfnBltMirrorKeyed == c.aWorkers[3]);
        EXPECT_TRUE(blt.m_pfnBltFast == c.aWorkers[4]);
        EXPECT_TRUE(blt.m_pfnBltFastKeyed == c.aWorkers[5]);
    }
}

TEST(CVidSoftBlt, MirroringBothWaysIsAHalfTurn)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    CSurfaces surfaces(fixture);
    IDirectDrawSurface* pSrc = surfaces.Make(3, 2);
    // 1 2 3 / 4 5 6
    for (int i = 0; i < 6; ++i)
        Row(pSrc, i / 3)[i % 3] = (WORD)(i + 1);
    struct Case { const char* pszName; DWORD dwFx; WORD aOut[6]; };
    const Case aCases[] = {
        {"left-right", DDBLTFX_MIRRORLEFTRIGHT, {3, 2, 1, 6, 5, 4}},
        {"up-down", DDBLTFX_MIRRORUPDOWN, {4, 5, 6, 1, 2, 3}},
        {"both", DDBLTFX_MIRRORLEFTRIGHT | DDBLTFX_MIRRORUPDOWN, {6, 5, 4, 3, 2, 1}},
    };
    CVidSoftBlt& blt = fixture.Video().cSoftBlt;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The software worker and the surface's own blit get the same input and must agree on what
        // each mirror flag means.
        for (bool bSoft : {true, false}) {
            SCOPED_TRACE(bSoft ? "software" : "surface");
            // A new destination for each run, so pixels left by an earlier run cannot satisfy the
            // checks.
            IDirectDrawSurface* pDest = surfaces.Make(4, 2);
            DDBLTFX fx{};
            fx.dwSize = sizeof(fx);
            fx.dwDDFX = c.dwFx;
            // The image goes to columns 1 to 3 of a surface four wide. Column 0 stays outside the
            // rectangle and reveals a mirrored row that runs one pixel too far left.
            RECT rDest{1, 0, 4, 2}, rSrc{0, 0, 3, 2};
            HRESULT hr = bSoft ? blt.SoftBlt(pDest, &rDest, pSrc, &rSrc, DDBLT_DDFX, &fx)
                               : blt.SurfaceBlt(pDest, &rDest, pSrc, &rSrc, DDBLT_DDFX, &fx);
            ASSERT_EQ(hr, DD_OK);
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(Row(pDest, i / 3)[1 + i % 3], c.aOut[i]) << i;
            // Relies on a newly made surface holding zeros.
            EXPECT_EQ(Row(pDest, 0)[0], 0);
        }
    }
}

TEST(CVidSoftBlt, SoftwareCopiesMatchAPlainLoop)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    CSurfaces surfaces(fixture);
    CVidSoftBlt& blt = fixture.Video().cSoftBlt;
    const WORD nKey = (WORD)fixture.Mode().m_dwColorKey;
    // The fixed seed makes every run produce the same cases, so a failing nCase can be reproduced.
    std::mt19937 random(1234);
    const int nSide = 24;
    IDirectDrawSurface* pSrc = surfaces.Make(nSide, nSide);
    IDirectDrawSurface* pDest = surfaces.Make(nSide, nSide);
    for (int nCase = 0; nCase < 200; ++nCase) {
        SCOPED_TRACE(nCase);
        // A third of the source is key colour, giving keyed copies both gaps and runs; the
        // destination gets only a few such pixels, which must count as ordinary contents there.
        FillRandom(pSrc, nSide, nSide, random, nKey, 3);
        FillRandom(pDest, nSide, nSide, random, nKey, 50);
        // Taken before the copy, as pixels outside the rectangle and those skipped by the key are
        // judged against the old contents.
        std::vector<WORD> aBefore = Snapshot(pDest, nSide, nSide);
        int w = 1 + random() % 12, h = 1 + random() % 6;
        // The + 1 lets a rectangle touch the far edge without crossing it: with w = 12, sx is 0 to
        // 12, and 12 + 12 = 24 is still inside.
        int sx = random() % (nSide - w + 1), sy = random() % (nSide - h + 1);
        int dx = random() % (nSide - w + 1), dy = random() % (nSide - h + 1);
        bool bKeyed = random() % 2, bLeftRight = random() % 2, bUpDown = random() % 2;
        DDBLTFX fx{};
        fx.dwSize = sizeof(fx);
        fx.dwDDFX = (bLeftRight ? DDBLTFX_MIRRORLEFTRIGHT : 0) | (bUpDown ? DDBLTFX_MIRRORUPDOWN : 0);
        RECT rSrc{sx, sy, sx + w, sy + h};
        RECT rDest{dx, dy, dx + w, dy + h};
        // DDBLT_KEYSRC is not passed even for keyed cases: SoftBltKeyed itself must apply the key.
        DWORD dwFlags = DDBLT_DDFX;
        HRESULT hr = bKeyed ? blt.SoftBltKeyed(pDest, &rDest, pSrc, &rSrc, dwFlags, &fx)
                            : blt.SoftBlt(pDest, &rDest, pSrc, &rSrc, dwFlags, &fx);
        ASSERT_EQ(hr, DD_OK);
        for (int y = 0; y < nSide; ++y) {
            for (int x = 0; x < nSide; ++x) {
                WORD nWanted = aBefore[y * nSide + x];
                if (x >= dx && x < dx + w && y >= dy && y < dy + h) {
                    // Mirroring happens within the source rectangle, not the whole surface. With w
                    // = 5 and dx = 3, x = 3 reads offset 4 and x = 7 reads offset 0.
                    int ix = bLeftRight ? w - 1 - (x - dx) : x - dx;
                    int iy = bUpDown ? h - 1 - (y - dy) : y - dy;
                    WORD v = Row(pSrc, sy + iy)[sx + ix];
                    if (!bKeyed || v != nKey)
                        nWanted = v;
                }
                // Every pixel of the surface is compared, so a write outside the rectangle fails
                // as surely as a wrong one inside.
                ASSERT_EQ(Row(pDest, y)[x], nWanted) << x << "," << y;
            }
        }
    }
}

TEST(CVidSoftBlt, KeyedRowsLeaveTheDestination)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    CSurfaces surfaces(fixture);
    CVidSoftBlt& blt = fixture.Video().cSoftBlt;
    const WORD nKey = (WORD)fixture.Mode().m_dwColorKey;
    IDirectDrawSurface* pSrc = surfaces.Make(7, 1);
    IDirectDrawSurface* pDest = surfaces.Make(8, 1);
    for (int x = 0; x < 7; ++x)
        Row(pSrc, 0)[x] = nKey;
    for (int x = 0; x < 8; ++x)
        Row(pDest, 0)[x] = 0x1234;
    // Seven pixels starting at an even and then an odd column; the one column left over is 7 in
    // the first pass and 0 in the second.
    for (LONG nLeft : {0, 1}) {
        SCOPED_TRACE(nLeft);
        RECT rDest{nLeft, 0, nLeft + 7, 1};
        ASSERT_EQ(blt.SoftBltKeyed(pDest, &rDest, pSrc, nullptr, DDBLT_KEYSRC, nullptr), DD_OK);
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(Row(pDest, 0)[x], 0x1234);
        // The same copy through the general entry point must leave the row alone too, whichever
        // worker it picks.
        ASSERT_EQ(blt.Blt(pDest, &rDest, pSrc, nullptr, DDBLT_KEYSRC, nullptr), DD_OK);
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(Row(pDest, 0)[x], 0x1234);
    }
}

TEST(CVidSoftBlt, ColorFillCoversTheWholeSurfaceOrItsRectangle)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    CSurfaces surfaces(fixture);
    CVidSoftBlt& blt = fixture.Video().cSoftBlt;
    IDirectDrawSurface* p = surfaces.Make(5, 3);
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = 0xABCD1357; // only the low 16 bits count
    // A fill needs no source, and a null destination rectangle stands for the whole surface.
    ASSERT_EQ(blt.SoftBlt(p, nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(Row(p, y)[x], 0x1357);
    fx.dwFillColor = 0x0F0F;
    // Right and bottom are exclusive, so only columns 1 to 3 of row 1 change; the checks on
    // columns 0 and 4 and on row 0 look for the earlier fill.
    RECT r{1, 1, 4, 2};
    ASSERT_EQ(blt.ColorFill(p, &r, &fx), DD_OK);
    EXPECT_EQ(Row(p, 1)[0], 0x1357);
    EXPECT_EQ(Row(p, 1)[1], 0x0F0F);
    EXPECT_EQ(Row(p, 1)[3], 0x0F0F);
    EXPECT_EQ(Row(p, 1)[4], 0x1357);
    EXPECT_EQ(Row(p, 0)[2], 0x1357);
}

TEST(CVidSoftBlt, LostSurfacesAreRestoredBeforeTheCopy)
{
    CVideoFixture fixture(16);
    ASSERT_TRUE(fixture.Ok());
    CSurfaces surfaces(fixture);
    CVidSoftBlt& blt = fixture.Video().cSoftBlt;
    IDirectDrawSurface* p = surfaces.Make(4, 4);
    // Lost-surface results from Lock must be absorbed: the fill still reports DD_OK, and the last
    // pixel shows that it was really carried out.
    DDInjectResult(DDINJECT_LOCK, DDERR_SURFACELOST, 2);
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = 9;
    EXPECT_EQ(blt.ColorFill(p, nullptr, &fx), DD_OK);
    EXPECT_EQ(Row(p, 3)[3], 9);
    // Any other lock error is not treated as a loss; this one comes back to the caller unchanged.
    DDInjectResult(DDINJECT_LOCK, DDERR_INVALIDOBJECT, 1);
    EXPECT_EQ(blt.ColorFill(p, nullptr, &fx), DDERR_INVALIDOBJECT);
    DDInjectResult(DDINJECT_LOCK, DDERR_GENERIC, 1, 1);
    EXPECT_EQ(blt.SoftBlt(p, nullptr, p, nullptr, 0, nullptr), E_FAIL);
    // The identical call succeeds straight after the failure, so a failed copy must not leave the
    // surface unusable.
    EXPECT_EQ(blt.SoftBlt(p, nullptr, p, nullptr, 0, nullptr), DD_OK);
}
