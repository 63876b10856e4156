// Polygons and particles in the OpenGL mode, headless on Mesa's software renderer: pixels
// read back from the back buffer, expected ones worked out from the vertex rules.
#include <gtest/gtest.h>

#include "sarnic/video/CVidParticle.h"
#include "sarnic/video/CVidPoly.h"
#include "support/Video3dFixture.h"

namespace {

class CPoly3d : public CVideo3dFixture {
protected:
    void SetUp() override
    {
        CVideo3dFixture::SetUp();
        if (!HasFatalFailure())
            Clear(0, 0, 0);
    }
    // Red channel of pixel (x, y), y from the top.
    static int Red(int x, int y) { return Read(x, y).r; }
};

const CVidPolyVertex s_aSquare[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
const RECT s_rScreen = {0, 0, 800, 600};

} // namespace

TEST_F(CPoly3d, FillCoversThePixelsWhoseCentresLieInside)
{
    CVidPoly poly;
    poly.SetPoly(s_aSquare, (WORD)4);
    // Vertices land a fifth of a pixel in: pixel centres 10.5 to 19.5 lie inside.
    EXPECT_TRUE(poly.Fill3d(s_rScreen, 0xFF0000FF, CVIDPOLY_SOLID, POINT{0, 0}));
    EXPECT_EQ(Red(10, 10), 255);
    EXPECT_EQ(Red(15, 15), 255);
    EXPECT_EQ(Red(19, 19), 255);
    EXPECT_EQ(Red(20, 15), 0);
    EXPECT_EQ(Red(15, 20), 0);
    EXPECT_EQ(Red(9, 15), 0);

    CVidPoly two;
    two.SetPoly(s_aSquare, (WORD)2);
    EXPECT_FALSE(two.Fill3d(s_rScreen, 0xFF0000FF, CVIDPOLY_SOLID, POINT{0, 0}));
}

TEST_F(CPoly3d, StippledFillShowsEveryOtherPixel)
{
    CVidPoly poly;
    poly.SetPoly(s_aSquare, (WORD)4);
    EXPECT_TRUE(poly.Fill3d(s_rScreen, 0xFF0000FF, CVIDPOLY_NO_CACHE, POINT{0, 0}));
    for (int y = 12; y < 18; y++)
        for (int x = 12; x < 18; x++) {
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            EXPECT_NE(Red(x, y) == 255, Red(x + 1, y) == 255);
            EXPECT_NE(Red(x, y) == 255, Red(x, y + 1) == 255);
        }
    EXPECT_FALSE(qglIsEnabled(GL_POLYGON_STIPPLE));
}

TEST_F(CPoly3d, ParticleDotsAndShapesAreGlPoints)
{
    CVidParticle particle;
    // Trail points (40, 20), (36, 19), (32, 19), (28, 20); sent 100 pixels right.
    particle.Init(40 * 1024, 40 * 1024, 10 * 1024, 4 * 1024, 0, -1024, RGB(255, 0, 0), 3, 1024, 0);
    particle.m_nSteps = 10;
    const RECT rTarget = {100, 0, 900, 600};
    particle.Render3d(s_rScreen, rTarget, CVIDPARTICLE_RENDER_DOTS, 1);
    EXPECT_EQ(Red(140, 20), 255);
    EXPECT_EQ(Red(136, 19), 255);
    EXPECT_EQ(Red(128, 20), 255);
    EXPECT_EQ(Red(124, 22), 0);
    EXPECT_EQ(Red(141, 20), 0);
    EXPECT_EQ(Red(40, 20), 0);

    // Size 5: three-pixel points.
    qglClear(GL_COLOR_BUFFER_BIT);
    particle.Render3d(s_rScreen, rTarget, CVIDPARTICLE_RENDER_SHAPES, 5);
    EXPECT_EQ(Red(139, 20), 255);
    EXPECT_EQ(Red(141, 21), 255);
    EXPECT_EQ(Red(142, 20), 0);
    qglPointSize(1.0f);

    // The streak: the newest segment, (136, 19) to (140, 20), sent 100 pixels right.
    qglClear(GL_COLOR_BUFFER_BIT);
    particle.Render3d(s_rScreen, rTarget, CVIDPARTICLE_RENDER_STREAK, 1);
    // GL leaves out a sloped line's last pixel, so count what lies along the segment.
    int nLit = 0;
    for (int x = 136; x <= 140; x++)
        nLit += (Red(x, 19) == 255) + (Red(x, 20) == 255);
    EXPECT_GE(nLit, 4);
    EXPECT_EQ(Red(132, 19), 0);
    EXPECT_EQ(Red(128, 20), 0);

    // Only trail points inside the clip are sent.
    qglClear(GL_COLOR_BUFFER_BIT);
    particle.Render3d(RECT{0, 0, 30, 600}, rTarget, CVIDPARTICLE_RENDER_DOTS, 1);
    EXPECT_EQ(Red(128, 20), 255);
    EXPECT_EQ(Red(140, 20), 0);
}
