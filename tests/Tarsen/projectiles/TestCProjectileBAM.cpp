/*
 * Follows animated projectiles update by update, checking their steps, time budget, pursuit of a
 * target, height and choice of animation sequence. A flight is started by Fire, which works out
 * its values from the source, the target and the speed, so settings must be made before it.
 * Updates are then run by hand, and the projectile is found again by id because arrival or a spent
 * budget deletes it. The facing tests need no flight and use an unfired object.
 */
#include "Tarsen/projectiles/CProjectileBAM.h"

#include <gtest/gtest.h>

#include <string>

#include "support/EffectWorld.h"
#include "support/ProjectileRun.h"
#include "support/TestWorld.h"

namespace {

// The flights of CProjectileBAM, whatever a case aims at.
struct CFlightWorld : CFlightAreas<CProjectileBAM> {
    // Fires a bare animated projectile of that speed with one damage effect; its id.
    LONG Fire(LONG nTarget, POINT pt, SHORT nSpeed = 20, BOOL bLimit = FALSE, BYTE bSourceHeight = 0)
    {
        // Built directly instead of by type number, so speed, time limit and height are the ones
        // given here. With a target id of -1 the flight goes to the point.
        CProjectileBAM* pProjectile = new CProjectileBAM(CResRef());
        pProjectile->m_nSpeed = nSpeed;
        pProjectile->m_bFlightTimeLimit = (BYTE)bLimit;
        pProjectile->m_bUseSourceHeight = bSourceHeight;
        pProjectile->AddEffect(CEffectWorld::Make(12, 5));
        pProjectile->Fire(pArea, nSource, nTarget, pt.x, pt.y, 0, 0);
        return pProjectile->GetId();
    }
};

} // namespace

TEST(CProjectileBAM, FliesInGroundSpace)
{
    struct Case { const char* pszName; POINT ptTarget; int nUpdates; };
    // Cells are 16 by 12: (100, 100) and (110, 105) both fall in column 6, row 8, so no step is
    // needed. In the last row 300 / 15 is 20 updates of movement, and the 21st finds it arrived.
    const Case aCases[] = {
        {"the same 16 x 12 cell arrives on the first update", {110, 105}, 1},
        {"21 ground pixels at speed 20 arrive on the first", {121, 100}, 1},
        {"22 ground pixels need a step first", {122, 100}, 2},
        {"300 rows straight down, 15 an update", {100, 400}, 21},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CFlightWorld w;
        const LONG nId = w.Fire(-1, c.ptTarget);
        ASSERT_NE(w.Get(nId), nullptr);
        EXPECT_EQ(w.UpdatesUntilGone(nId, 100), c.nUpdates);
        w.world.ExpectNoHolds();
    }
    // dx = 0: no step across; 20 ground pixels an update are 15 rows (rows count 4/3), the
    // launch row's third of a pixel truncated away.
    CFlightWorld w;
    const LONG nId = w.Fire(-1, {100, 400});
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        w.Get(nId)->AIUpdate();
        EXPECT_EQ(w.Get(nId)->m_nStepX, 0);
        // Steps are fixed-point numbers with ten fraction bits, so 20 pixels are held as 20480.
        EXPECT_EQ(w.Get(nId)->m_nStepY, 20 << 10);
        EXPECT_EQ(w.Get(nId)->m_pos.x, 100);
        // Row 100 is 133.33 in ground pixels and is kept as 133. After one update (133 + 20) * 3 /
        // 4 is 114.75, cut to 114, which is the 100 + 15 - 1 expected.
        EXPECT_EQ(w.Get(nId)->m_pos.y, 100 + 15 * n - 1);
    }
}

TEST(CProjectileBAM, TheFlightTimeLimitComesFromTheDistance)
{
    struct Case { const char* pszName; POINT ptTarget; BOOL bLimit; WORD nTicks; };
    // The budget is the distance divided by the speed, plus one: 400 / 20 + 1 is 21, and a
    // distance of zero still leaves 1.
    const Case aCases[] = {
        {"400 ground pixels at 20", {500, 100}, TRUE, 21},
        {"the same cell", {100, 100}, TRUE, 1},
        {"without the limit", {500, 100}, FALSE, CPROJECTILEBAM_TICKS_LEFT},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CFlightWorld w;
        const LONG nId = w.Fire(-1, c.ptTarget, 20, c.bLimit);
        ASSERT_NE(w.Get(nId), nullptr);
        EXPECT_EQ(w.Get(nId)->m_nTicksLeft, c.nTicks);
    }
    // A spent budget removes it undelivered.
    CFlightWorld w;
    const LONG nTarget = w.world.AddCreature(w.pArea, {1500, 100});
    const LONG nId = w.Fire(nTarget, {0, 0});
    // Two updates use up the budget and the third removes the projectile. At 20 pixels an update
    // it is nowhere near the target 1400 pixels away, so arrival can't be the cause.
    w.Get(nId)->m_nTicksLeft = 2;
    w.world.ClearMessages();
    EXPECT_EQ(w.UpdatesUntilGone(nId, 10), 3);
    EXPECT_EQ(w.Delivered(), 0u);
}

TEST(CProjectileBAM, FollowsItsTargetAndDropsWhenItLeaves)
{
    struct Case { const char* pszName; bool bLeaves; size_t nDelivered; };
    const Case aCases[] = {{"a target that stays is hit", false, 1}, {"a target that changes area", true, 0}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CFlightWorld w;
        const LONG nTarget = w.world.AddCreature(w.pArea, {400, 100});
        const LONG nId = w.Fire(nTarget, {0, 0});
        // One update comes first, so the target changes while the projectile is already in flight
        // and not before its launch.
        w.Get(nId)->AIUpdate();
        MoveTheTarget(w.world.Creature(nTarget), w.pOther, c.bLeaves);
        w.world.ClearMessages();
        EXPECT_GT(w.UpdatesUntilGone(nId, 100), 0);
        EXPECT_EQ(w.Delivered(), c.nDelivered);
        w.world.ExpectNoHolds();
    }
}

TEST(CProjectileBAM, HeightSinksToACreaturesMiddleOnly)
{
    struct Case { const char* pszName; bool bCreature; };
    for (const Case& c : {Case{"a creature", true}, Case{"a door keeps the launch height", false}}) {
        SCOPED_TRACE(c.pszName);
        CFlightWorld w;
        // A creature leaves from 35; one without an animation is 64 high, its middle 32.
        w.nSource = w.world.AddCreature(w.pArea, {100, 140});
        const LONG nTarget =
            c.bCreature ? w.world.AddCreature(w.pArea, {600, 100}) : w.world.AddObject(w.pArea, {600, 100});
        if (!c.bCreature)
            w.world.Get(nTarget)->m_objectType = CGameObject::TYPE_DOOR;
        const LONG nId = w.Fire(nTarget, {0, 0}, 20, FALSE, 1);
        CProjectileBAM* p = w.Get(nId);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_posZ, 35);
        // The offset is the launch height less the creature's middle, 35 - 32 = 3. A door gives no
        // height to aim for, so nothing is left to sink.
        EXPECT_EQ(p->m_nStartHeightOffset, c.bCreature ? 3 : 0);
        // Twenty updates cover about 400 of the roughly 500 pixels, so the projectile is still
        // flying and the pointer taken before the loop stays valid.
        for (int n = 0; n < 20; ++n)
            p->AIUpdate();
        if (c.bCreature) {
            EXPECT_LT(p->m_posZ, 35);
            EXPECT_GE(p->m_posZ, 32);
        } else {
            EXPECT_EQ(p->m_posZ, 35);
            EXPECT_EQ(p->m_nStartDistance, 1);
        }
    }
}

TEST(CProjectileBAM, AnUnreachableSourceOrTargetDeletesItUnlaunched)
{
    struct Case { const char* pszName; bool bGoneSource; bool bGoneTarget; };
    for (const Case& c : {Case{"no source", true, false}, Case{"no target", false, true}}) {
        SCOPED_TRACE(c.pszName);
        CFlightWorld w;
        const LONG nTarget = w.world.AddCreature(w.pArea, {400, 100});
        CProjectileBAM* pProjectile = new CProjectileBAM(CResRef());
        pProjectile->AddEffect(CEffectWorld::Make(12, 5));
        // Taken after the creatures have been added, so only the projectile could still move it.
        // Fire deletes the refused projectile, hence the check uses the table and not the pointer.
        const SHORT nSequence = w.world.Objects().GetCurrentSequence();
        pProjectile->Fire(w.pArea, c.bGoneSource ? w.nSource + 50 : w.nSource, c.bGoneTarget ? nTarget + 50 : nTarget,
                          0, 0, 0, 0);
        EXPECT_EQ(w.world.Objects().GetCurrentSequence(), nSequence) << "deleted before it took an id";
        w.world.ExpectNoHolds();
    }
}

TEST(CProjectileBAM, FacingPicksTheSequence)
{
    struct Case { WORD nDirections; WORD nFacing; WORD nSequence; };
    // Facings on one side reuse the sequences of the other. With 16 directions, 6 becomes 8 - 6 =
    // 2, 10 becomes 10 - 8 = 2 and 15 becomes 16 - 15 = 1. With 8 directions neighbouring facings
    // share a sequence, as 8 and 9 both give 4.
    const Case aCases[] = {
        {16, 1, 1}, {16, 4, 4}, {16, 6, 2}, {16, 10, 2}, {16, 12, 4}, {16, 15, 1},
        {8, 3, 2},  {8, 8, 4},  {8, 9, 4},  {8, 12, 2},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.nDirections) + " directions, facing " + std::to_string(c.nFacing));
        CProjectileBAM projectile{CResRef()};
        projectile.m_nDirectionCount = c.nDirections;
        projectile.m_nFacing = c.nFacing;
        projectile.SetDirectionSequence(nullptr);
        EXPECT_EQ(projectile.m_pTravelCell->m_nCurrentSequence, c.nSequence);
        EXPECT_EQ(projectile.m_nAppliedFacing, c.nFacing);
    }
    // A facing above 15 changes nothing.
    CProjectileBAM projectile{CResRef()};
    projectile.m_nDirectionCount = 16;
    // Both values checked below are still the zeros of a new object, so the refused facing is
    // neither applied nor remembered.
    projectile.m_nFacing = 17;
    projectile.SetDirectionSequence(nullptr);
    EXPECT_EQ(projectile.m_nAppliedFacing, 0);
    EXPECT_EQ(projectile.m_pTravelCell->m_nCurrentSequence, 0);
}
