// The bouncing bolt in a walled corridor: wall hits by itsBounces, its 60 ticks, a bolt cast
// at a point, a bolt aimed at its own launch point, and the factory's row.
#include "Tarsen/projectiles/VelkaraCProjectileBouncingBolt.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/EffectWorld.h"
#include "support/ProjectileRun.h"
#include "support/TestWorld.h"

namespace {

// A corridor of open ground between wall columns at cells x 20 and 30 (pixels 320-335 and
// 480-495), walled above and below it at rows 45 and 55; the caster stands in it at (400, 600).
struct CCorridorWorld {
    CCorridorWorld()
    {
        pArea = world.AddArea("AR0001", 1600, 1200);
        fixtures::MapGrid grid = fixtures::OpenFieldGrid(100, 100);
        for (int y = 45; y <= 55; ++y)
            grid[y][20] = grid[y][30] = '0';
        for (int x = 20; x <= 30; ++x)
            grid[45][x] = grid[55][x] = '0';
        EXPECT_TRUE(world.AddSearchMap(pArea, grid));
        world.Reveal(pArea);
        nCaster = world.AddCreature(pArea, {400, 600}, CAIObjectType(2, 2, 1));
    }
    CTestWorld world;
    CGameArea* pArea = nullptr;
    LONG nCaster = -1;
};

} // namespace

TEST(VelkaraCProjectileBouncingBolt, WallHitsByBouncesAndTheLifetime)
{
    struct Case {
        const char* pszName;
        LONG nBounces;
        int nReflections;
        bool bLifetimeEnds; // else the last wall ends it
    };
    const Case aCases[] = {
        {"1: removed at the first wall", 1, 0, false},
        {"6: five reflections, removed at the sixth wall", 6, 5, false},
        {"-1: reflects until its 60 ticks are over", -1, -1, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCorridorWorld w;
        auto* pBolt = new VelkaraCProjectileBouncingBolt;
        pBolt->itsBounces = c.nBounces;
        pBolt->Fire(w.pArea, w.nCaster, -1, 470, 600, 0, 0);
        const LONG nId = pBolt->GetId();
        ASSERT_NE(w.world.Get(nId), nullptr);
        int nReflections = 0;
        LONG nLastStep = pBolt->m_nStepX;
        int nTicksAlive = 0;
        RunProjectiles(w.world, w.pArea, 200, [&](int nTick) {
            if (auto* p = w.world.Get<VelkaraCProjectileBouncingBolt>(nId)) {
                nTicksAlive = nTick;
                nReflections += (p->m_nStepX < 0) != (nLastStep < 0) ? 1 : 0;
                nLastStep = p->m_nStepX;
                EXPECT_GT(p->m_pos.x, 335);
                EXPECT_LT(p->m_pos.x, 480);
            }
        });
        EXPECT_EQ(w.world.Get(nId), nullptr);
        if (c.bLifetimeEnds) {
            EXPECT_EQ(nTicksAlive, 60);
            EXPECT_GT(nReflections, 5);
        } else {
            EXPECT_EQ(nReflections, c.nReflections);
            EXPECT_LT(nTicksAlive, 60);
        }
        w.world.ExpectNoHolds();
    }
}

TEST(VelkaraCProjectileBouncingBolt, ThePointCastFliesAsTheCastersAndItsOwnPointEndsIt)
{
    CCorridorWorld w;
    // Cast at a point: the caster is the source and the bolt flies.
    std::unique_ptr<CProjectile> pMade(CProjectile::CreateProjectile(207, nullptr, 0));
    auto* pBolt = dynamic_cast<VelkaraCProjectileBouncingBolt*>(pMade.get());
    ASSERT_NE(pBolt, nullptr);
    EXPECT_EQ(pBolt->itsBounces, 1);
    EXPECT_EQ(pBolt->m_nSpeed, 40);
    EXPECT_EQ(pBolt->itsSelector.itsRadius, 50);
    EXPECT_EQ(pBolt->GetBlitFlags() & VELKARACPROJECTILEBOUNCINGBOLT_BLIT, VELKARACPROJECTILEBOUNCINGBOLT_BLIT);
    pMade.release()->Fire(w.pArea, w.nCaster, -1, 400, 500, 0, 0);
    const LONG nId = pBolt->GetId();
    ASSERT_NE(w.world.Get(nId), nullptr);
    EXPECT_EQ(pBolt->m_sourceId, w.nCaster);
    EXPECT_EQ(pBolt->m_targetId, -1);
    pBolt->AIUpdate();
    EXPECT_LT(pBolt->m_pos.y, 600);
    RunProjectiles(w.world, w.pArea, 100);

    // Aimed at the caster's own feet (its launch point without an animation): gone at its
    // next tick.
    auto* pStill = new VelkaraCProjectileBouncingBolt;
    pStill->Fire(w.pArea, w.nCaster, -1, 400, 600, 0, 0);
    const LONG nStill = pStill->GetId();
    ASSERT_NE(w.world.Get(nStill), nullptr);
    EXPECT_EQ(pStill->itsBoltLifetime, 0);
    pStill->AIUpdate();
    EXPECT_EQ(w.world.Get(nStill), nullptr);
    w.world.ExpectNoHolds();
}

TEST(VelkaraCProjectileBouncingBolt, CreaturesNearItsPathAreStruck)
{
    CCorridorWorld w;
    const LONG nNear = w.world.AddCreature(w.pArea, {440, 630}, CAIObjectType(255, 2, 1));
    const LONG nFar = w.world.AddCreature(w.pArea, {440, 500}, CAIObjectType(255, 2, 1));
    auto* pBolt = new VelkaraCProjectileBouncingBolt;
    pBolt->itsBounces = 1;
    pBolt->AddEffect(CEffectWorld::Make(12, 5));
    pBolt->Fire(w.pArea, w.nCaster, -1, 470, 600, 0, 0);
    w.world.ClearMessages();
    RunProjectiles(w.world, w.pArea, 100);
    EXPECT_EQ(DeliveredTo(w.world, "CMessageAddEffect"), (std::vector<LONG>{nNear}));
    (void)nFar;
    w.world.ExpectNoHolds();
}
