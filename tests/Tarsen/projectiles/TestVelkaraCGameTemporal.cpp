// The short-lived visual object: drift, the wall modes with their per-axis reflection,
// lifetimes (0 living to the sequence's end), roaming on a shared spot table, and a removal
// that the object table refuses.
#include "Tarsen/projectiles/VelkaraCGameTemporal.h"

#include <gtest/gtest.h>

#include <vector>

#include "Tarsen/animations/VelkaraCGameAnimationTypeEffect.h"
#include "Tarsen/projectiles/VelkaraCFireballExplosion.h"
#include "Tarsen/projectiles/VelkaraCFireballRing.h"
#include "Tarsen/projectiles/VelkaraCFireballSpotTable.h"
#include "Tarsen/projectiles/VelkaraCFireballTrail.h"
#include "Tarsen/projectiles/VelkaraCGameFireball.h"
#include "support/BurstWorld.h"

namespace {

// Positions passed to Create carry 10 fractional bits: pixel 300 becomes 307200.
POINT Fixed(LONG x, LONG y)
{
    return {x << 10, y << 10};
}

// A ring with nothing set but its cell; the other fields keep their defaults.
VelkaraCFireballRing RingOf(const char* pszCell)
{
    VelkaraCFireballRing ring;
    ring.itsAnimation = pszCell;
    return ring;
}

} // namespace

TEST(VelkaraCGameTemporal, DriftAndWalls)
{
    struct Case {
        const char* pszName;
        POINT ptStart, velocity;
        BYTE nWallMode;
        bool bGone;
        POINT ptAfter, velocityAfter;
        DWORD nVisible;
    };
    // Two pixels a tick, enough to go from 639 or 539 past the wall's first pixel in one update.
    const LONG s = 2 << 10;
    // The room's wall starts at x 640 (cell 40) and y 540 (cell 45).
    const Case aCases[] = {
        {"no velocity never moves", {300, 300}, {0, 0}, 0, false, {300, 300}, {0, 0}, 1},
        {"a diagonal hit reflects both components", {639, 539}, {s, s}, 0, false, {637, 537}, {-s, -s}, 1},
        {"a hit across one axis reflects that one", {639, 300}, {s, s}, 0, false, {637, 302}, {-s, s}, 1},
        {"wall mode 1 removes", {639, 300}, {s, 0}, 1, true, {}, {}, 0},
        {"another wall mode hides and keeps moving", {639, 300}, {s, 0}, 2, false, {641, 300}, {s, 0}, 0},
    };
    // The diagonal case would reach (641, 541), so both components turn and the image moves to
    // (637, 537) in the same tick. Starting at y 300 only the column is blocked, so x turns back
    // to 637 while y goes on to 302.
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CBurstWorld w;
        // The lifetime of 50 outlasts the single update, so an image that is gone can only have
        // been removed by the wall.
        const LONG nId = VelkaraCGameTemporal::Create(RingOf("LONGB"), w.pArea, Fixed(c.ptStart.x, c.ptStart.y), 0,
                                                      c.velocity, 50, 0, c.nWallMode);
        ASSERT_NE(nId, -1);
        w.world.Get<VelkaraCGameTemporal>(nId)->AIUpdate();
        // Fetched again after the update, because in wall mode 1 the object no longer exists.
        auto* p = w.world.Get<VelkaraCGameTemporal>(nId);
        ASSERT_EQ(p == nullptr, c.bGone);
        if (p == nullptr)
            continue;
        // The object's position is in whole pixels while its velocity stays in fixed point, which
        // is why only the start goes through Fixed.
        EXPECT_EQ(p->m_pos.x, c.ptAfter.x);
        EXPECT_EQ(p->m_pos.y, c.ptAfter.y);
        EXPECT_EQ(p->itsVelocity.x, c.velocityAfter.x);
        EXPECT_EQ(p->itsVelocity.y, c.velocityAfter.y);
        EXPECT_EQ(p->itsVisibleFlag, c.nVisible);
    }
}

TEST(VelkaraCGameTemporal, Lifetimes)
{
    struct Case {
        const char* pszName;
        const char* pszCell;
        SHORT nLifetime;
        int nUpdatesToEnd; // -1: still there after 50
    };
    // A lifetime of 5 ends on the fifth update, not the one after it. With 0 the sequence decides:
    // three frames last three updates and one frame lasts one.
    const Case aCases[] = {
        {"a lifetime counts down", "LONGB", 5, 5},
        {"lifetime 0 lives while the three-frame sequence runs", "LONGA", 0, 3},
        {"lifetime 0 with a sequence of one frame ends at once", "LONGB", 0, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CBurstWorld w;
        const LONG nId =
            VelkaraCGameTemporal::Create(RingOf(c.pszCell), w.pArea, Fixed(300, 300), 0, {0, 0}, c.nLifetime, 0, 0);
        int nUpdates = -1;
        // The loop ends as soon as a removal is seen, so the lookup at its top never meets an id
        // that is already gone.
        for (int n = 1; n <= 50 && nUpdates == -1; ++n) {
            w.world.Get<VelkaraCGameTemporal>(nId)->AIUpdate();
            if (w.world.Get<VelkaraCGameTemporal>(nId) == nullptr)
                nUpdates = n;
        }
        EXPECT_EQ(nUpdates, c.nUpdatesToEnd);
    }
}

TEST(VelkaraCGameTemporal, RoamingFavoursTheLastSpotsAndStaysWhenAllAreTaken)
{
    CBurstWorld w;
    auto* pSpots = new VelkaraCFireballSpotTable;
    // Spot n lies at x = 100 + 10 n, so a position can be turned back into its index in the checks
    // below.
    for (LONG n = 0; n < 10; ++n)
        pSpots->Append((100 + 10 * n) << 10, 300 << 10, 0);
    std::vector<int> anPicks(10, 0);
    // A pick only names a spot and does not take it, so all ten stay free over the 2000 draws. A
    // result of -1 would index far outside the vector.
    for (int n = 0; n < 2000; ++n)
        ++anPicks[(size_t)pSpots->PickFree()];
    EXPECT_GT(anPicks[9], anPicks[5]);
    EXPECT_GT(anPicks[9], anPicks[0]);
    // An even choice would give each spot 200 picks; the last one must be above that share.
    EXPECT_GT(anPicks[9], 2000 / 10);

    // An image on spot 0 jumps to a free spot when its one-frame sequence ends.
    VelkaraCFireballTrail trail;
    trail.itsAnimation = "LONGB";
    trail.itsSpotTable = pSpots;
    trail.itsSpotIndex = 0;
    trail.itsRoamFlag = 1;
    // The image is told that it sits on spot 0, so the test marks the spot as taken by hand to
    // keep table and image in agreement.
    pSpots->itsSpots[0].occupied = 1;
    const LONG nId = VelkaraCGameTemporal::Create(trail, w.pArea, Fixed(100, 300), 0, {0, 0}, 100, 0, 0);
    ASSERT_NE(nId, -1);
    // Only the created image counts. The test's own pointer and the trail it was built from hold
    // the table without a reference.
    EXPECT_EQ(pSpots->itsRefCount, 1);
    auto* p = w.world.Get<VelkaraCGameTemporal>(nId);
    p->AIUpdate();
    // Spot 0 is still marked while the new one is chosen, so the image cannot land on it again; it
    // is released afterwards.
    ASSERT_NE(p->itsSpotIndex, 0);
    EXPECT_EQ(pSpots->itsSpots[0].occupied, 0);
    EXPECT_EQ(pSpots->itsSpots[(size_t)p->itsSpotIndex].occupied, 1);
    // Moving to a spot places the image exactly there: index 9 would put it at x 190.
    EXPECT_EQ(p->m_pos.x, 100 + 10 * p->itsSpotIndex);

    // Every spot taken: the bounded pick and the scan find nothing, and the image stays.
    for (auto& spot : pSpots->itsSpots)
        spot.occupied = 1;
    // Saved before the failing pick, because the image must keep both its spot and its position
    // when -1 comes back.
    const POINT ptBefore = p->m_pos;
    const LONG nBefore = p->itsSpotIndex;
    EXPECT_EQ(pSpots->PickFree(), -1);
    p->AIUpdate();
    EXPECT_EQ(p->itsSpotIndex, nBefore);
    EXPECT_EQ(p->m_pos.x, ptBefore.x);
    // The last image frees the table (the sanitizer sees a leak otherwise).
}

TEST(VelkaraCGameTemporal, ARefusedRemovalIsRetriedNextTick)
{
    CBurstWorld w;
    // A lifetime of 1 makes the removal due on the first update.
    const LONG nId = VelkaraCGameTemporal::Create(RingOf("LONGB"), w.pArea, Fixed(300, 300), 0, {0, 0}, 1, 0, 0);
    CGameObject* pHeld = nullptr;
    // While this share is held the table will not remove the object, so the update has to leave it
    // alive with the removal pending.
    ASSERT_EQ(w.world.Objects().GetShare(nId, CGameObjectArray::THREAD_SYNCH, &pHeld, 0), CGameObjectArray::SUCCESS);
    w.world.Get<VelkaraCGameTemporal>(nId)->AIUpdate();
    // The pointer from the share is used here because the object is known to be still in the
    // table.
    auto* p = static_cast<VelkaraCGameTemporal*>(pHeld);
    EXPECT_EQ(p->itsRemovePendingFlag, 1);
    // It is hidden at once although it could not be removed, so a waiting image is not drawn.
    EXPECT_EQ(p->itsVisibleFlag, 0u);
    w.world.Objects().FreeShare(nId, CGameObjectArray::THREAD_SYNCH, -1);
    p->AIUpdate();
    EXPECT_EQ(w.world.Get<VelkaraCGameTemporal>(nId), nullptr);
}

TEST(VelkaraCGameTemporal, ASkipOfGameTimeRemovesItAndItsFireball)
{
    CBurstWorld w;
    // A lifetime of 50, and below a ring of ten steps, leave both objects far from their natural
    // end, so only the skip can remove them.
    const LONG nImage = VelkaraCGameTemporal::Create(RingOf("LONGB"), w.pArea, Fixed(300, 300), 0, {0, 0}, 50, 0, 0);
    VelkaraCFireballRing ring = RingOf("LONGB");
    const LONG nFireball = VelkaraCGameFireball::Create(VelkaraCFireballExplosion(), ring, VelkaraCFireballTrail(),
                                                        w.pArea, {300, 300}, 200, 20, 1, 45);
    for (LONG nId : {nImage, nFireball}) {
        SCOPED_TRACE(nId);
        // Both are handled through the base class. After CompressTime the pointer must not be used
        // again, so the second check looks the id up.
        CGameObject* p = w.world.Get(nId);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->CompressTime(3600000));
        EXPECT_EQ(w.world.Get(nId), nullptr);
    }
}
