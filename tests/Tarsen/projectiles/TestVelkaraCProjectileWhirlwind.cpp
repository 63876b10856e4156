// The whirlwind: two steps a tick, its striking rhythm and limit, its caster spared, and its
// wandering that leaves the update thread's draws alone.
#include "Tarsen/projectiles/VelkaraCProjectileWhirlwind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Random.h"
#include "support/EffectWorld.h"
#include "support/ProjectileRun.h"
#include "support/TestWorld.h"

TEST(VelkaraCProjectileWhirlwind, TwoStepsATickToTheAimedPoint)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0001", 1600, 1200);
    world.Reveal(pArea);
    const LONG nCaster = world.AddCreature(pArea, {400, 600}, CAIObjectType(2, 2, 1));
    CProjectile* p = CProjectile::CreateProjectile(305, nullptr, 0);
    auto* pWhirl = dynamic_cast<VelkaraCProjectileWhirlwind*>(p);
    ASSERT_NE(pWhirl, nullptr);
    pWhirl->Fire(pArea, nCaster, nCaster, 700, 600, 0, 0);
    EXPECT_EQ(pWhirl->m_targetId, -1); // never a target object
    pWhirl->AIUpdate(); // the first tick has no velocity of its own yet
    const LONG nX = pWhirl->m_pos.x;
    pWhirl->AIUpdate();
    EXPECT_EQ(pWhirl->m_pos.x - nX, 10);
    EXPECT_EQ(pWhirl->m_pos.y, 600);
}

TEST(VelkaraCProjectileWhirlwind, StrikesWithinSeventyEveryThirtyThreeScansAtMostEightTimes)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0001", 1600, 1200);
    world.Reveal(pArea);
    const LONG nCaster = world.AddCreature(pArea, {800, 600}, CAIObjectType(2, 2, 1));
    // Four creatures around the caster, where the whirlwind is held for the test.
    std::vector<LONG> aNear;
    for (POINT pt : {POINT{840, 600}, POINT{760, 600}, POINT{800, 640}, POINT{800, 560}})
        aNear.push_back(world.AddCreature(pArea, pt, CAIObjectType(255, 2, 1)));
    const LONG nFar = world.AddCreature(pArea, {1000, 600}, CAIObjectType(255, 2, 1));
    auto* pWhirl = new VelkaraCProjectileWhirlwind;
    pWhirl->AddEffect(CEffectWorld::Make(12, 5));
    pWhirl->Fire(pArea, nCaster, -1, 800, 600, 0, 0);
    const LONG nId = pWhirl->GetId();
    pArea->SortVertLists(); // in the area's list, as the area's next pass finds it
    world.ClearMessages();
    std::vector<int> anHitTicks;
    int nEndTick = 0;
    for (int nTick = 1; nTick <= 400 && world.Get(nId) != nullptr; ++nTick) {
        pWhirl->m_nStepX = pWhirl->m_nStepY = 0;
        pWhirl->m_nFixedX = 800 << 10;
        pWhirl->m_nFixedY = (600 << 10) * 4 / 3;
        pWhirl->m_pos = {800, 600};
        pWhirl->m_ptTarget = {800, 600};
        pWhirl->AIUpdate();
        if (world.Get(nId) != nullptr && pWhirl->itsEndingFlag != 0 && nEndTick == 0)
            nEndTick = nTick;
        for (LONG nHit : DeliveredTo(world, "CMessageAddEffect")) {
            EXPECT_NE(nHit, nCaster);
            EXPECT_NE(nHit, nFar);
            anHitTicks.push_back(nTick);
        }
        world.ClearMessages();
    }
    // Four on the first scan, four more 33 scans (99 ticks) later; the ninth attempt ends it.
    EXPECT_EQ(anHitTicks, (std::vector<int>{1, 1, 1, 1, 100, 100, 100, 100}));
    EXPECT_EQ(nEndTick, 199 + 1);
}

TEST(VelkaraCProjectileWhirlwind, ItsWanderingLeavesTheThreadsDrawsAlone)
{
    auto draws = [](bool bWhirlwind) {
        CTestWorld world(7);
        CGameArea* pArea = world.AddArea("AR0001", 1600, 1200);
        world.Reveal(pArea);
        const LONG nCaster = world.AddCreature(pArea, {400, 600}, CAIObjectType(2, 2, 1));
        CrtSrand(7);
        std::vector<int> anDraws;
        if (bWhirlwind) {
            CProjectile::CreateProjectile(305, nullptr, 0)->Fire(pArea, nCaster, -1, 500, 600, 0, 0);
            RunProjectiles(world, pArea, 300);
        }
        for (int n = 0; n < 8; ++n)
            anDraws.push_back(CrtRand());
        return anDraws;
    };
    EXPECT_EQ(draws(true), draws(false));
    // Every whirlwind wanders through the same directions from seed 0.
    CTestWorld world;
    VelkaraCProjectileWhirlwind a, b;
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        const POINT pa = a.PickWanderPoint(), pb = b.PickWanderPoint();
        EXPECT_EQ(pa.x, pb.x);
        EXPECT_EQ(pa.y, pb.y);
        EXPECT_NEAR(std::hypot((double)pa.x, (double)pa.y), 100, 2);
    }
}
