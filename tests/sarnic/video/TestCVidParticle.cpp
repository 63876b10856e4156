// Particles: the fixed-step update with gravity and landing, the trail walked back from the
// velocity, and the streak, dot and shape renderers at 16, 24 and 32 bits.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "sarnic/video/CVidParticle.h"
#include "support/PixelBuffer.h"
#include "support/VideoFixture.h"

namespace {

// Ground y 40 pixels (shown at row 30 before height), 10 pixels up, moving 4 pixels left
// per update and falling: the trail's screen points, worked back by hand, are (40, 20),
// (36, 19), (32, 19), (28, 20), (24, 22).
CVidParticle MakeTrailParticle()
{
    CVidParticle particle;
    // Positions and speeds are in 1/1024 pixel. The screen row is 30 - 10 = 20. Walking back
    // undoes one update at a time: the height goes 10, 11, 11, 10, 8 as the vertical speed goes
    // -1, 0, 1, 2, which gives rows 20, 19, 19, 20, 22.
    particle.Init(40 * 1024, 40 * 1024, 10 * 1024, 4 * 1024, 0, -1024, RGB(255, 255, 255), 3, 1024, 0);
    // No update has run, so the step count is set by hand. At 0 it would limit the trail to a
    // single point.
    particle.m_nSteps = 10;
    return particle;
}

} // namespace

TEST(CVidParticle, FallsAndLands)
{
    struct Step {
        // What Update returns: 0 in the air, 1 while resting on the ground, 2 once finished.
        int nResult;
        LONG nZ, nVZ;
    };
    struct Case {
        const char* pszName;
        WORD nFlags;
        SHORT nRest;
        std::vector<Step> aSteps;
    };
    // Gravity 1024 is added to the speed before the move: 5120 - 1024 = 4096, then 4096 - 2048 =
    // 2048. The next move would end at -1024, so the height is set to 0 and the speed keeps its
    // last value, -2048. A rest of 2 gives two resting results before the end, and a rest of 0
    // finishes on the landing update. At constant speed gravity is itself the fall per update, the
    // speed field stays 0, and reaching exactly 0 counts as landing.
    const Case aCases[] = {
        {"accelerating, resting after landing", 0, 2, {{0, 4096, -1024}, {0, 2048, -2048}, {1, 0, -2048},
                                                       {1, 0, -2048}, {2, 0, -2048}, {2, 0, -2048}}},
        {"accelerating, no rest", 0, 0, {{0, 4096, -1024}, {0, 2048, -2048}, {2, 0, -2048}}},
        {"constant speed", CVIDPARTICLE_CONSTANT_SPEED, 0,
         {{0, 4096, 0}, {0, 3072, 0}, {0, 2048, 0}, {0, 1024, 0}, {2, 0, 0}}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CVidParticle particle;
        particle.Init(1000, 2000, 5120, 10, 20, 0, 0, c.nRest, 1024, c.nFlags);
        // Counts the updates spent in the air. The landing update is not one of them: in the first
        // case x stops at 1000 + 2 x 10 = 1020 although six updates run.
        int nMoves = 0;
        for (size_t i = 0; i < c.aSteps.size(); i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(particle.Update(), c.aSteps[i].nResult);
            EXPECT_EQ(particle.m_nZ, c.aSteps[i].nZ);
            EXPECT_EQ(particle.m_nVZ, c.aSteps[i].nVZ);
            if (c.aSteps[i].nResult == CVIDPARTICLE_MOVING)
                nMoves++;
            // Moving steps carry it along; landed it stays where it came down.
            EXPECT_EQ(particle.m_nX, 1000 + 10 * nMoves);
            EXPECT_EQ(particle.m_nY, 2000 + 20 * nMoves);
            EXPECT_EQ(particle.m_nSteps, nMoves);
        }
    }
}

// The starting height of -1 is already below ground, so the first update lands the particle,
// clamps the height to 0 and, with no rest, finishes it. No step is counted.
TEST(CVidParticle, NeverInitialisedFinishesAtOnce)
{
    CVidParticle particle;
    EXPECT_EQ(particle.m_nZ, -1);
    EXPECT_EQ(particle.m_nRest, 0);
    EXPECT_EQ(particle.Update(), CVIDPARTICLE_FINISHED);
    EXPECT_EQ(particle.m_nZ, 0);
    EXPECT_EQ(particle.m_nSteps, 0);
}

TEST(CVidParticle, LifetimeAndCopies)
{
    CVidParticle particle;
    // High up, with neither speed nor gravity, the particle can't land, so only its lifetime can
    // end it. The rest of 5 doesn't delay that end.
    particle.Init(0, 0, 100 * 1024, 0, 0, 0, RGB(1, 2, 3), 5, 0, 0);
    particle.m_nLifeTime = 2;
    // A value other than 0, so that a copy taking it over would show. Neither assignment to a
    // fresh particle nor copy construction carries it across.
    particle.m_nOwnerByte = 7;
    EXPECT_EQ(particle.Update(), CVIDPARTICLE_MOVING);
    EXPECT_EQ(particle.Update(), CVIDPARTICLE_MOVING);
    EXPECT_EQ(particle.Update(), CVIDPARTICLE_FINISHED);
    CVidParticle copy;
    copy = particle;
    EXPECT_EQ(copy.m_nOwnerByte, 0);
    EXPECT_EQ(copy.m_nZ, particle.m_nZ);
    EXPECT_EQ(copy.m_rgbColor, particle.m_rgbColor);
    EXPECT_EQ(copy.m_nLifeTime, 0);
    CVidParticle constructed(particle);
    EXPECT_EQ(constructed.m_nOwnerByte, 0);
    EXPECT_EQ(constructed.m_nRest, 5);
}

TEST(CVidParticle, TrailIsWalkedBackFromTheVelocity)
{
    CVidParticle particle = MakeTrailParticle();
    // The smaller of steps (10) and rest (3), plus 1.
    EXPECT_EQ(particle.GetTrailLength(), 4);
    // Point 0 is the current position. Point 4 lies one past the trail length of 4, because four
    // streak segments need five end points.
    const POINT aExpected[] = {{40, 20}, {36, 19}, {32, 19}, {28, 20}, {24, 22}};
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(particle.GetTrailPoint(i).x, aExpected[i].x);
        EXPECT_EQ(particle.GetTrailPoint(i).y, aExpected[i].y);
    }
}

TEST(CVidParticle, StreaksDotsAndShapesAtEachDepth)
{
    for (int nBits : {16, 24, 32}) {
        SCOPED_TRACE(nBits);
        CVideoFixture fixture((WORD)nBits);
        ASSERT_TRUE(fixture.Ok());
        const CVidParticle particle = MakeTrailParticle();
        // The expected pixel value comes from the mode, since the packing of white differs with
        // the depth.
        const DWORD dwWhite = fixture.Mode().ColorToPixel(RGB(255, 255, 255));
        // The buffer is the clip rectangle (10, 10, 60, 40).
        const RECT rClip = {10, 10, 60, 40};

        CPixelBuffer dots(nBits, 50, 30);
        particle.Render(dots.Data(), dots.Pitch(), rClip, CVIDPARTICLE_RENDER_DOTS, 1);
        // Subtracting the clip corner (10, 10) turns the screen point (40, 20) into buffer pixel
        // (30, 10). Four points are drawn, one per unit of trail length, so the fifth point (14,
        // 12) is missing.
        EXPECT_EQ(dots.Written(), (PixelSet{{30, 10}, {26, 9}, {22, 9}, {18, 10}}));
        EXPECT_EQ(dots.Get(30, 10), dwWhite);

        // Four segments back to (24, 22) at 16 and 24 bits; the newest one only at 32.
        CPixelBuffer streak(nBits, 50, 30);
        particle.Render(streak.Data(), streak.Pitch(), rClip, CVIDPARTICLE_RENDER_STREAK, 1);
        PixelSet pixels = streak.Written();
        // Both start values lie outside the 50 pixel wide buffer, so an empty streak fails the
        // checks below.
        int nMinX = 100, nMaxX = -1;
        for (const auto& p : pixels) {
            nMinX = std::min(nMinX, p.first);
            nMaxX = std::max(nMaxX, p.first);
        }
        EXPECT_EQ(nMaxX, 30);
        EXPECT_EQ(nMinX, nBits == 32 ? 26 : 14);
        EXPECT_TRUE(pixels.count({30, 10}) && pixels.count({26, 9}));
        if (nBits != 32) {
            EXPECT_TRUE(pixels.count({14, 12}));
        }

        CPixelBuffer shapes(nBits, 50, 30);
        particle.Render(shapes.Data(), shapes.Pitch(), rClip, CVIDPARTICLE_RENDER_SHAPES, 5);
        // Four trail points with five pixels each. The points are four columns apart, so the
        // shapes don't overlap.
        EXPECT_EQ(shapes.Written().size(), 20u);

        CPixelBuffer other(nBits, 50, 30);
        // A render mode of 3 matches none of the three renderers and must leave the buffer
        // untouched.
        particle.Render(other.Data(), other.Pitch(), rClip, 3, 1);
        EXPECT_TRUE(other.Written().empty());
    }
}

TEST(CVidParticle, ShapeSizesGrowAndAreCutByTheClip)
{
    struct Case {
        // Position in screen coordinates, while the expected pixels are relative to the clip
        // corner: (105, 55) becomes (5, 5).
        const char* pszName;
        int x, y, nSize;
        PixelSet expected;
    };
    // Coordinates in the clip (100, 50, 110, 60); the buffer is the clip.
    const Case aCases[] = {
        {"size 1", 105, 55, 1, {{5, 5}}},
        {"size 2 adds the pixel above", 105, 55, 2, {{5, 5}, {5, 4}}},
        {"size 3 adds the one to the left", 105, 55, 3, {{5, 5}, {5, 4}, {4, 5}}},
        {"size 4 adds the one to the right", 105, 55, 4, {{5, 5}, {5, 4}, {4, 5}, {6, 5}}},
        {"size 5 adds the one below", 105, 55, 5, {{5, 5}, {5, 4}, {4, 5}, {6, 5}, {5, 6}}},
        {"at the top-left corner", 100, 50, 5, {{0, 0}, {1, 0}, {0, 1}}},
        {"at the bottom-right corner", 109, 59, 5, {{9, 9}, {8, 9}, {9, 8}}},
        {"outside", 120, 55, 5, {}},
        {"size 0 draws nothing", 105, 55, 0, {}},
        {"size 6 draws nothing", 105, 55, 6, {}},
    };
    // Right and bottom are exclusive, so (109, 59) is the last pixel inside. Its right and lower
    // neighbours are cut and three of the five pixels remain.
    const RECT rClip = {100, 50, 110, 60};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CPixelBuffer b16(16, 10, 10), b24(24, 10, 10), b32(32, 10, 10);
        // The 16- and 32-bit plotters step through typed pointers and take the pitch in pixels,
        // hence the divisions by 2 and 4. The 24-bit one takes it in bytes.
        CVidParticle::PlotShape16((WORD*)b16.Data(), b16.Pitch() / 2, c.x, c.y, rClip, c.nSize, 0x1234);
        CVidParticle::PlotShape24(b24.Data(), b24.Pitch(), c.x, c.y, rClip, c.nSize, 0x123456);
        CVidParticle::PlotShape32((DWORD*)b32.Data(), b32.Pitch() / 4, c.x, c.y, rClip, c.nSize, 0x123456);
        EXPECT_EQ(b16.Written(), c.expected);
        EXPECT_EQ(b24.Written(), c.expected);
        EXPECT_EQ(b32.Written(), c.expected);
        // The first element may only be read when the set has one, and three of the cases expect
        // nothing.
        if (!c.expected.empty()) {
            auto [x, y] = *c.expected.begin();
            EXPECT_EQ(b16.Get(x, y), 0x1234u);
            EXPECT_EQ(b24.Get(x, y), 0x123456u);
            EXPECT_EQ(b32.Get(x, y), 0x123456u);
        }
    }
}
