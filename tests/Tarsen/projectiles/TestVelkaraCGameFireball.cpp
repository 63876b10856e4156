// The fireball visual object: the ring's directions from the midpoint ellipse with their
// mirror copies, the ring limit, walls that stop or bounce the ring, the expansion steps and
// the trail's spacing, and guarded radius and speed.
#include "Tarsen/projectiles/VelkaraCGameFireball.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "Tarsen/projectiles/VelkaraCFireballExplosion.h"
#include "Tarsen/projectiles/VelkaraCFireballSpotTable.h"
#include "Tarsen/projectiles/VelkaraCGameTemporal.h"
#include "sarnic/video/CVidMode.h"
#include "support/BurstWorld.h"

namespace {

// The first region of the midpoint ellipse x^2/a^2 + y^2/b^2 = 1 from (0, b): a step is 1
// where y falls by one, while the slope stays under 1.
std::vector<int> ReferenceSteps(int a, int b)
{
    // Both semi-axes 2 give {0, 1}: p starts at 4 - 8 + 1 = -3, so the first step keeps y at 2 and
    // raises p to 9; the second drops y to 1, where 4 * 2 is no longer below 4 * 1 and the loop
    // ends.
    std::vector<int> aSteps;
    long long x = 0, y = b;
    const long long a2 = (long long)a * a, b2 = (long long)b * b;
    // The sign of p tells whether the next point keeps its row. The quarter is an integer
    // division, so for a = 1 it is 0 and p starts at exactly 0, which counts as a fall.
    long long p = b2 - a2 * b + a2 / 4;
    // The slope is tested before the step, so the last step taken may already land past the point
    // where the slope reaches 1.
    while (b2 * x < a2 * y) {
        ++x;
        if (p < 0) {
            p += 2 * b2 * x + b2;
            aSteps.push_back(0);
        } else {
            --y;
            p += 2 * b2 * x + b2 - 2 * a2 * y;
            aSteps.push_back(1);
        }
    }
    return aSteps;
}

// A world with one fireball in it, created in the constructor so that a test starts from a burst
// that has not ticked yet. The parts stay in the fixture, and the id, not a pointer, is what is
// kept.
struct CFireballBurst {
    explicit CFireballBurst(WORD nRadius, BYTE nSpeed, BYTE nWallMode = 1, POINT ptBurst = {300, 300})
    {
        nId = VelkaraCGameFireball::Create(explosion, ring, trail, w.pArea, ptBurst, nRadius, nSpeed, nWallMode, 45);
    }
    // This form takes prepared parts. They are copied into the members before Create runs, so a
    // test may pass temporaries.
    CFireballBurst(const VelkaraCFireballExplosion& e, const VelkaraCFireballRing& r, const VelkaraCFireballTrail& t,
                   WORD nRadius, BYTE nSpeed, BYTE nWallMode = 1, POINT ptBurst = {300, 300})
        : explosion(e), ring(r), trail(t)
    {
        nId = VelkaraCGameFireball::Create(explosion, ring, trail, w.pArea, ptBurst, nRadius, nSpeed, nWallMode, 45);
    }
    // Looks the id up anew on each call, so the tests read a null result as the fireball being
    // gone. A pointer kept from an earlier call must not be used after an update that removed it.
    VelkaraCGameFireball* Get() { return w.world.Get<VelkaraCGameFireball>(nId); }
    CBurstWorld w;
    VelkaraCFireballExplosion explosion;
    VelkaraCFireballRing ring;
    VelkaraCFireballTrail trail;
    LONG nId = -1;
};

} // namespace

TEST(VelkaraCGameFireball, EllipseStepsMatchTheMidpointEllipse)
{
    // Equal semi-axes make each case a circle, from radius 1, which has a single step, to radius
    // 10.
    for (int a = 1; a <= 10; ++a) {
        SCOPED_TRACE(a);
        BYTE aTable[64] = {};
        const int n = CVidMode::GetEllipseSteps(a, a, aTable, 64);
        const std::vector<int> aReference = ReferenceSteps(a, a);
        // An assertion and not an expectation, because the loop below indexes the reference with
        // the table's count.
        ASSERT_EQ((size_t)n, aReference.size());
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(aTable[i], aReference[(size_t)i]) << "step " << i;
    }
}

TEST(VelkaraCGameFireball, EveryDirectionOnceWithTheAxesNotDuplicated)
{
    // 1 and 31 lie below the speed of 40 and 200 and 300 above it. The directions must not depend
    // on that, so the same axis velocities are expected for each radius.
    for (WORD nRadius : {1, 31, 200, 300}) {
        SCOPED_TRACE(nRadius);
        CFireballBurst burst(nRadius, 40);
        VelkaraCGameFireball* p = burst.Get();
        ASSERT_NE(p, nullptr);
        const size_t K = (size_t)(p->itsRegion1Steps + p->itsRegion2Steps);
        // Each step of the two ellipse regions yields one point per quadrant, hence four times the
        // step count.
        ASSERT_EQ(p->itsPoints.size(), 4 * K);
        std::set<std::pair<LONG, LONG>> seen;
        size_t nMoving = 0;
        for (size_t f = 0; f < p->itsPoints.size(); ++f) {
            // Mirroring a point that lies on an axis gives the same direction twice. The surplus
            // copy is kept in the array but is stopped from the start, so it is left out of the
            // count.
            if (p->itsPointStates[f] == VelkaraCGameFireball::POINT_STOPPED)
                continue;
            ++nMoving;
            const auto velocity = std::make_pair(p->itsPoints[f].vx, p->itsPoints[f].vy);
            EXPECT_TRUE(seen.insert(velocity).second) << "point " << f << " repeats a direction";
        }
        // The four axis directions are each among the moving points once.
        for (const auto& axis : std::vector<std::pair<LONG, LONG>>{{0, 40 << 10}, {0, -(40 << 10)},
                                                                   {40 << 10, 0}, {-(40 << 10), 0}})
            EXPECT_EQ(seen.count(axis), 1u);
        // Each of the four axis points belongs to two quadrants, and one copy of each pair is
        // stopped, which leaves 4K - 4 moving.
        EXPECT_EQ(nMoving, 4 * K - 4);
    }
}

TEST(VelkaraCGameFireball, RingLimitAndExpansionSteps)
{
    struct Case {
        const char* pszName;
        WORD nRadius;
        BYTE nSpeed;
        LONG nLimit;
        BYTE nStepsLeft;
    };
    // The steps are the radius divided by the speed, rounded up: 300 / 40 gives 8, 10 / 40 gives
    // 1. A zero speed or radius is raised to 1 first, so 20 / 0 becomes 20 steps instead of a
    // division by zero.
    const Case aCases[] = {
        {"a limit of 7 caps a wide ring", 300, 40, 7, 8},
        {"a radius below the speed gives one step", 10, 40, 7, 1},
        {"a ring speed of 0 counts as 1", 20, 0, 7, 20},
        {"a radius of 0 counts as 1", 0, 40, 7, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        VelkaraCFireballExplosion explosion;
        VelkaraCFireballRing ring;
        ring.itsAnimation = "FirebaR";
        ring.itsLimit = c.nLimit;
        CFireballBurst burst(explosion, ring, VelkaraCFireballTrail(), c.nRadius, c.nSpeed);
        ASSERT_NE(burst.Get(), nullptr);
        EXPECT_EQ(burst.Get()->itsStepsLeft, c.nStepsLeft);
        // The counter is static and keeps running across cases, so only the difference from here
        // on is meaningful. It is read after Create.
        const int nBefore = VelkaraCGameTemporal::s_nCreated;
        // The bound of 300 turns a fireball that never goes into a failed expectation instead of
        // an endless loop. The longest case has 20 steps.
        for (int n = 0; n < 300 && burst.Get() != nullptr; ++n)
            burst.Get()->AIUpdate();
        EXPECT_EQ(burst.Get(), nullptr); // no explosion cell: gone once the ring has spread
        EXPECT_LE(VelkaraCGameTemporal::s_nCreated - nBefore, c.nLimit);
        // A ring of one step may end before it has made its full number of images, so the exact
        // count is asked only of the longer ones.
        if (c.nStepsLeft > 1)
            EXPECT_EQ(VelkaraCGameTemporal::s_nCreated - nBefore, c.nLimit);
    }
}

TEST(VelkaraCGameFireball, WallsStopOrBounceTheRing)
{
    // The burst stands 20 pixels left of the wall column at x 640, well inside the rows: the
    // ring meets the wall on its first step, before its points have all started.
    for (BYTE nWallMode : {1, 0}) {
        SCOPED_TRACE((int)nWallMode);
        // At speed 20 the point flying straight right goes from 620 to 640, the first wall column,
        // in one step.
        CFireballBurst burst(200, 20, nWallMode, {620, 300});
        VelkaraCGameFireball* p = burst.Get();
        ASSERT_NE(p, nullptr);
        bool bBounced = false;
        for (int n = 0; n < 12 && burst.Get() != nullptr; ++n) {
            // A copy, because the update changes the velocities in place and a bounce shows only
            // by comparing the two.
            const std::vector<VelkaraCGameFireball::RingPoint> aBefore = p->itsPoints;
            p->AIUpdate();
            // After a removal p points to a destroyed object, so the loop must end before the
            // points are read.
            if (burst.Get() == nullptr)
                break;
            for (size_t f = 0; f < p->itsPoints.size(); ++f) {
                const auto& point = p->itsPoints[f];
                // A change of sign in vx is the mark of a bounce off the vertical wall. Points
                // that had no horizontal velocity are left out.
                if ((point.vx > 0) != (aBefore[f].vx > 0) && aBefore[f].vx != 0)
                    bBounced = true;
                // Only points still moving must be clear of the wall; in mode 1 a stopped one is
                // finished with.
                if (p->itsPointStates[f] == VelkaraCGameFireball::POINT_STOPPED)
                    continue;
                // Points are stored relative to the burst with 10 fractional bits, and y is
                // flattened to three quarters: 100 << 10 becomes 75 pixels below the burst. The
                // product is widened to 64 bits so that multiplying by 3 cannot overflow before
                // the division.
                const POINT pt{620 + (point.x >> 10), 300 + (LONG)(((int64_t)point.y * 3 / 4) >> 10)};
                EXPECT_FALSE(burst.w.IsWall(pt)) << "point " << f << " stands in the wall";
            }
        }
        EXPECT_EQ(bBounced, nWallMode == 0);
    }
}

TEST(VelkaraCGameFireball, TrailImagesAreSpacedByTheCountdown)
{
    VelkaraCFireballTrail trail;
    trail.itsAnimation = "FirebaA";
    trail.itsChanceBase = 10000; // every chance tested makes an image
    trail.itsSpacing = 6;
    // The table is counted by its users, so the test never deletes it.
    trail.itsSpotTable = new VelkaraCFireballSpotTable;
    CFireballBurst burst(VelkaraCFireballExplosion(), VelkaraCFireballRing(), trail, 200, 20);
    VelkaraCGameFireball* p = burst.Get();
    ASSERT_NE(p, nullptr);
    // Counted before the update, since the tick itself may stop points and the countdown runs over
    // those moving when it starts.
    size_t nMoving = 0;
    for (BYTE nState : p->itsPointStates)
        nMoving += nState != VelkaraCGameFireball::POINT_STOPPED ? 1 : 0;
    const int nBefore = VelkaraCGameTemporal::s_nCreated;
    p->AIUpdate();
    // One chance every spacing + 1 point steps, starting with the first.
    const size_t nExpected = (nMoving + 6) / 7;
    // The rounded-up division counts the first chance too: 20 moving points give 26 / 7 = 3
    // images, at the 1st, 8th and 15th point.
    EXPECT_EQ((size_t)(VelkaraCGameTemporal::s_nCreated - nBefore), nExpected);
    // Each image adds its own spot, so the table grows by exactly one entry per image made.
    EXPECT_EQ(p->itsTrail.itsSpotTable->itsSpots.size(), nExpected);
    EXPECT_EQ(p->itsTrail.itsSpotTable->itsRefCount, (LONG)nExpected + 1); // the images and the fireball
}

TEST(VelkaraCGameFireball, ARefusedRemovalIsRetriedNextTick)
{
    CFireballBurst burst(10, 40); // one step, no explosion: removed on the first tick
    CGameObject* pHeld = nullptr;
    // A share held on the object makes the table refuse its removal, which also keeps pHeld valid
    // after the update below.
    ASSERT_EQ(burst.w.world.Objects().GetShare(burst.nId, CGameObjectArray::THREAD_SYNCH, &pHeld, 0),
              CGameObjectArray::SUCCESS);
    auto* p = static_cast<VelkaraCGameFireball*>(pHeld);
    p->AIUpdate();
    // The refusal is remembered in the flag, and the next tick tries again.
    EXPECT_EQ(p->itsRemovePendingFlag, 1);
    // The share must be given back before the second update, or the table would refuse again.
    // After that update p is no longer valid, so the check goes through the id.
    burst.w.world.Objects().FreeShare(burst.nId, CGameObjectArray::THREAD_SYNCH, -1);
    p->AIUpdate();
    EXPECT_EQ(burst.Get(), nullptr);
}
