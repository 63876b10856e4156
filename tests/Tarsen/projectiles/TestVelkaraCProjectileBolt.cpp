// The range bolt: its reach, the first wall, a creature struck as it comes near, and the
// factory's bolt rows.
#include "Tarsen/projectiles/VelkaraCProjectileBolt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "support/EffectWorld.h"
#include "support/ProjectileRun.h"
#include "support/TestWorld.h"

// Flies bolts through a small test world to see where they stop and whom they strike, and checks
// the fields the factory fills in. The flight tests share one order: build the area and creatures,
// make the bolt, add its effect, fire it, note its id, then clear the messages so that later
// deliveries come from the flight alone. Bolts are looked up by id between ticks, because one that
// ends leaves the world.
TEST(VelkaraCProjectileBolt, FliesItsRangeTwoStepsATickAndStopsAtTheFirstWall)
{
    struct Case {
        const char* pszName;
        bool bWall;
        LONG nFarthestAtMost;
    };
    const Case aCases[] = {
        {"open ground: at most its range of 400", false, 400 + 400 + 32},
        {"a wall column at cells 35-36 stops it", true, 35 * 16},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        CGameArea* pArea = world.AddArea("AR0001", 1600, 1200);
        fixtures::MapGrid grid = fixtures::OpenFieldGrid(100, 100);
        // The wall runs through every row, so no way leads round it. Its two columns cover x 560
        // to 591, wider than the bolt's 20 pixel step, so no step can jump across.
        if (c.bWall)
            for (auto& row : grid)
                row[35] = row[36] = '0';
        EXPECT_TRUE(world.AddSearchMap(pArea, grid));
        world.Reveal(pArea);
        const LONG nCaster = world.AddCreature(pArea, {400, 600}, CAIObjectType(2, 2, 1));
        // 30 pixels off the flight line and short of the wall, so it comes within the scan radius
        // of 50 in both cases.
        const LONG nStruck = world.AddCreature(pArea, {500, 630}, CAIObjectType(255, 2, 1));
        VelkaraCProjectileBolt* pBolt = VelkaraCProjectileBolt::CreateForType(40);
        ASSERT_NE(pBolt, nullptr);
        pBolt->AddEffect(CEffectWorld::Make(12, 5));
        pBolt->Fire(pArea, nCaster, -1, 500, 600, 0, 0);
        const LONG nId = pBolt->GetId();
        ASSERT_NE(world.Get(nId), nullptr);
        // The point at 500 gives only the direction: 100 pixels of aim are stretched to the range
        // of 400, so 400 + 400 = 800.
        EXPECT_EQ(pBolt->m_ptTarget.x, 800);
        EXPECT_EQ(pBolt->m_ptTarget.y, 600);
        world.ClearMessages();
        LONG nFarthest = 0, nLastX = 400;
        RunProjectiles(world, pArea, 100, [&](int nTick) {
            if (auto* p = world.Get<VelkaraCProjectileBolt>(nId)) {
                nFarthest = std::max(nFarthest, p->m_pos.x);
                // Its own step (with the last flight step's velocity, none on the first tick)
                // and the base's: 40 pixels a tick along x.
                EXPECT_NEAR(p->m_pos.x - nLastX, nTick == 1 ? 20 : 40, 2) << nTick;
                nLastX = p->m_pos.x;
            }
        });
        EXPECT_EQ(world.Get(nId), nullptr);
        EXPECT_LE(nFarthest, c.nFarthestAtMost);
        // Struck once: the flight lasts about ten ticks, far fewer than the 66 that must pass
        // before the same creature is hit again. The caster at the launch point must not be
        // listed.
        EXPECT_EQ(DeliveredTo(world, "CMessageAddEffect"), (std::vector<LONG>{nStruck}));
        world.ExpectNoHolds();
    }
}

TEST(VelkaraCProjectileBolt, TheFactoryBuildsTheBoltRows)
{
    CTestWorld world;
    const struct { WORD nType; const char* pszCell; SHORT nSpeed; BYTE nSourceHeight; DWORD nTerrain; BYTE nMirrorUpper; const char* pszSound; LONG nRange; } aRows[] = {
        {40, "LightnT", 20, 1, 1, 1, "TRA_09", 400},
        {302, "SWaveX", 10, 0, 0, 0, "TRA_56", 400},
        {313, "LoDisrT", 20, 1, 1, 1, "TRA_59", 600},
        {378, "HDABreT", 20, 1, 1, 1, "TRA_59", 600},
    };
    for (const auto& r : aRows) {
        SCOPED_TRACE(r.nType);
        // This bolt is never fired, so the unique_ptr keeps ownership and frees it after each row.
        std::unique_ptr<CProjectile> p(CProjectile::CreateProjectile(r.nType, nullptr, 0));
        auto* pBolt = dynamic_cast<VelkaraCProjectileBolt*>(p.get());
        ASSERT_NE(pBolt, nullptr);
        EXPECT_EQ(pBolt->m_nSpeed, r.nSpeed);
        EXPECT_EQ(pBolt->itsNumDirections, 16);
        EXPECT_EQ(pBolt->m_bUseSourceHeight, r.nSourceHeight);
        EXPECT_EQ(pBolt->itsFollowTerrainFlag, r.nTerrain);
        EXPECT_EQ(pBolt->itsMirrorUpperFlag, r.nMirrorUpper);
        EXPECT_STREQ(pBolt->m_travelSound.GetResRefBuffer().szName, r.pszSound);
        EXPECT_EQ(pBolt->itsRange, r.nRange);
        EXPECT_EQ(pBolt->itsSelector.itsRadius, 50);
        EXPECT_EQ(pBolt->itsSelector.itsScanPeriod, 2);
        EXPECT_EQ(pBolt->itsSelector.itsScansPerHit, 33);
        EXPECT_EQ(pBolt->itsRenderFlags.itsBlendFlag, 1);
    }
}

TEST(VelkaraCProjectileBolt, ACreatureStayingNearIsStruckAgainEveryThirtyThreeScans)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0001", 1600, 1200);
    world.Reveal(pArea);
    const LONG nCaster = world.AddCreature(pArea, {400, 600}, CAIObjectType(2, 2, 1));
    const LONG nNear = world.AddCreature(pArea, {900, 620}, CAIObjectType(255, 2, 1));
    VelkaraCProjectileBolt* pBolt = VelkaraCProjectileBolt::CreateForType(40);
    pBolt->AddEffect(CEffectWorld::Make(12, 5));
    pBolt->Fire(pArea, nCaster, -1, 500, 600, 0, 0);
    const LONG nId = pBolt->GetId();
    pArea->SortVertLists();
    world.ClearMessages();
    std::vector<int> anHitTicks;
    // Held beside the creature, as a bolt that stays in range would be.
    for (int nTick = 1; nTick <= 140 && world.Get(nId) != nullptr; ++nTick) {
        // AIUpdate moves the bolt, so each pass puts back the velocity, both forms of the position
        // and an aim 400 pixels ahead; otherwise it would drift off or reach its end.
        pBolt->m_nStepX = pBolt->m_nStepY = 0;
        pBolt->m_nFixedX = 900 << 10;
        // Fixed-point positions carry 10 fraction bits, and y is also stretched by 4/3: 600
        // becomes 800 << 10 = 819200. m_pos names the same place in plain pixels.
        pBolt->m_nFixedY = (600 << 10) * 4 / 3;
        pBolt->m_pos = {900, 600};
        pBolt->m_ptTarget = {1300, 600};
        pBolt->AIUpdate();
        for (LONG nHit : DeliveredTo(world, "CMessageAddEffect")) {
            EXPECT_EQ(nHit, nNear);
            anHitTicks.push_back(nTick);
        }
        // Without this an old delivery would be counted again on the next tick.
        world.ClearMessages();
    }
    // Scans on ticks 1, 3, 5 ...: the first, then 33 scans (66 ticks) later, and again.
    EXPECT_EQ(anHitTicks, (std::vector<int>{1, 67, 133}));
}
