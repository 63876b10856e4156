// The locked polygon and particle drawing of the OpenGL mode on a headless GL context: into
// the FX buffer, shown by the FX blit, or straight onto the screen at the lock's place.
#include <gtest/gtest.h>

#include <vector>

#include "sarnic/video/CVidParticle.h"
#include "sarnic/video/CVidPoly.h"
#include "support/GLTextureFixture.h"

namespace {

constexpr COLORREF FX3D_BG = RGB(10, 20, 30);
constexpr COLORREF FX3D_RED = RGB(255, 0, 0);
constexpr COLORREF FX3D_WHITE = RGB(255, 255, 255);
constexpr COLORREF GREEN = RGB(0, 255, 0); // the transparent colour

// A resting particle draws its one trail point at column x >> 10, row (3y / 4) >> 10 (rows
// here are multiples of 3, so that y is whole).
CVidParticle Particle(int nColumn, int nRow)
{
    CVidParticle particle;
    particle.Init(nColumn * 1024, nRow * 1024 * 4 / 3, 0, 0, 0, 0, FX3D_RED, 0, 1024, 0);
    return particle;
}

using CVidModeFX3dTest = CGLTextureFixture;

} // namespace

TEST_F(CVidModeFX3dTest, PolygonsAndParticlesInTheFxBufferShowThroughTheBlit)
{
    CVidMode& mode = Mode();
    const RECT rFx{0, 0, 16, 16};
    const CVidPolyVertex aSquare[] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
    const CVidPolyVertex aKeyed[] = {{4, 2}, {6, 2}, {6, 6}, {4, 6}};
    CVidPoly square, keyed;
    square.SetPoly(aSquare, (WORD)4);
    keyed.SetPoly(aKeyed, (WORD)4);
    CVidParticle particle = Particle(12, 12);
    Clear(FX3D_BG);
    ASSERT_TRUE(mode.FXPrep(rFx, 0, POINT{40, 50}, POINT{0, 0}, m_rScreen));
    ASSERT_TRUE(mode.FXLock(rFx, 0));
    EXPECT_TRUE(mode.RenderPoly(&square, rFx, FX3D_WHITE, CVIDPOLY_SOLID, rFx, TRUE));
    // The transparent colour takes columns 4 to 6 out again.
    EXPECT_TRUE(mode.RenderPoly(&keyed, rFx, GREEN, CVIDPOLY_SOLID | CVIDPOLY_NO_CACHE, rFx, FALSE));
    EXPECT_TRUE(mode.FXRenderParticle(&particle, rFx, CVIDPARTICLE_RENDER_DOTS, 1));
    EXPECT_TRUE(mode.FXUnlock(0, nullptr, rFx));
    EXPECT_EQ(At(ReadScreen(), 42, 52), FX3D_BG); // nothing before the blit
    EXPECT_TRUE(mode.FXBlt(rFx, 40, 50, 0, 0, m_rScreen, 0));
    std::vector<COLORREF> a = ReadScreen();
    for (int y = 50; y < 66; ++y)
        for (int x = 40; x < 56; ++x) {
            bool bWhite = x >= 42 && x <= 43 && y >= 52 && y <= 56;
            bool bRed = x == 52 && y == 62;
            EXPECT_EQ(At(a, x, y), bWhite ? FX3D_WHITE : bRed ? FX3D_RED : FX3D_BG) << x << ", " << y;
        }
}

TEST_F(CVidModeFX3dTest, LockedPolygonsAndParticlesStandAtTheLockOnTheScreen)
{
    CVidMode& mode = Mode();
    // The lock's first pixel is the area's corner (100, 100): vertex (102, 102) goes to (22, 32).
    const RECT rArea{100, 100, 140, 140};
    const CVidPolyVertex aSquare[] = {{102, 102}, {108, 102}, {108, 108}, {102, 108}};
    CVidPoly square;
    square.SetPoly(aSquare, (WORD)4);
    CVidParticle inside = Particle(110, 111), outside = Particle(99, 111);
    Clear(FX3D_BG);
    ASSERT_TRUE(mode.LockBackSurface(RECT{20, 30, 60, 70}));
    EXPECT_TRUE(mode.RenderPolygon(&square, rArea, FX3D_WHITE, CVIDPOLY_SOLID, rArea));
    EXPECT_TRUE(mode.RenderParticle(&inside, rArea, CVIDPARTICLE_RENDER_DOTS, 1));
    EXPECT_TRUE(mode.RenderParticle(&outside, rArea, CVIDPARTICLE_RENDER_DOTS, 1));
    EXPECT_TRUE(mode.UnlockBackSurface());
    std::vector<COLORREF> a = ReadScreen();
    EXPECT_EQ(At(a, 22, 32), FX3D_WHITE);
    EXPECT_EQ(At(a, 27, 37), FX3D_WHITE);
    EXPECT_EQ(At(a, 21, 32), FX3D_BG);
    EXPECT_EQ(At(a, 22, 31), FX3D_BG);
    EXPECT_EQ(At(a, 29, 35), FX3D_BG);
    EXPECT_EQ(At(a, 30, 41), FX3D_RED);
    EXPECT_EQ(At(a, 19, 41), FX3D_BG);

    // A clip cut by the area: only the polygon's right half.
    Clear(FX3D_BG);
    ASSERT_TRUE(mode.LockBackSurface(RECT{20, 30, 60, 70}));
    EXPECT_TRUE(mode.RenderPolygon(&square, rArea, FX3D_WHITE, CVIDPOLY_SOLID, RECT{105, 100, 140, 140}));
    EXPECT_TRUE(mode.UnlockBackSurface());
    a = ReadScreen();
    EXPECT_EQ(At(a, 24, 35), FX3D_BG);
    EXPECT_EQ(At(a, 26, 35), FX3D_WHITE);
}
