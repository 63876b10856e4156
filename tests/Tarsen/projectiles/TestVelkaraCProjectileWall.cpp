// The moon and fire walls: one of each class at a time (a refused wall leaks nothing and
// leaves the count), the band centred on the aimed point, and each class's striking rhythm.
#include "Tarsen/projectiles/VelkaraCProjectileWall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileFireWall.h"
#include "Tarsen/projectiles/VelkaraCProjectileMoonWall.h"
#include "support/EffectWorld.h"
#include "support/ProjectileRun.h"
#include "support/TestWorld.h"

namespace {

// A caster at (200, 600) facing a wall aimed east at (500, 600); the counts start from none.
struct CWallWorld {
    CWallWorld()
    {
        VelkaraCProjectileMoonWall::s_nLiveWalls = 0;
        VelkaraCProjectileFireWall::s_nLiveWalls = 0;
        pArea = world.AddArea("AR0001", 1600, 1200);
        world.Reveal(pArea);
        nCaster = world.AddCreature(pArea, {200, 600}, CAIObjectType(2, 2, 1));
    }
    LONG Cast(WORD nType)
    {
        CProjectile* p = CProjectile::CreateProjectile(nType, nullptr, 0);
        p->AddEffect(CEffectWorld::Make(12, 5));
        world.ClearMessages();
        p->Fire(pArea, nCaster, -1, 500, 600, 0, 0);
        const std::vector<LONG> aIds = AreaProjectiles(world, pArea);
        return aIds.empty() ? -1 : aIds.back();
    }
    CTestWorld world;
    CGameArea* pArea = nullptr;
    LONG nCaster = -1;
};

} // namespace

TEST(VelkaraCProjectileWall, OneOfEachClassStandsAndARefusedWallLeavesTheCount)
{
    CWallWorld w;
    const LONG nMoon = w.Cast(304);
    ASSERT_NE(nMoon, -1);
    EXPECT_EQ(VelkaraCProjectileMoonWall::s_nLiveWalls, 1);
    // A second moon wall is deleted unplaced (LeakSanitizer sees it gone) and counts nothing.
    EXPECT_EQ(w.Cast(304), nMoon);
    EXPECT_EQ(AreaProjectiles(w.world, w.pArea).size(), 1u);
    EXPECT_EQ(VelkaraCProjectileMoonWall::s_nLiveWalls, 1);
    // The fire wall is counted apart.
    const LONG nFire = w.Cast(370);
    EXPECT_NE(nFire, nMoon);
    EXPECT_EQ(VelkaraCProjectileFireWall::s_nLiveWalls, 1);
    // Both run out after 500 ticks of standing; then a new moon wall stands again.
    RunProjectiles(w.world, w.pArea, 600);
    EXPECT_TRUE(AreaProjectiles(w.world, w.pArea).empty());
    EXPECT_EQ(VelkaraCProjectileMoonWall::s_nLiveWalls, 0);
    EXPECT_EQ(VelkaraCProjectileFireWall::s_nLiveWalls, 0);
    EXPECT_NE(w.Cast(304), -1);
    EXPECT_EQ(VelkaraCProjectileMoonWall::s_nLiveWalls, 1);
    w.world.ExpectNoHolds();
}

TEST(VelkaraCProjectileWall, TheBandLiesAlongTheCastCentredOnTheAimedPoint)
{
    CWallWorld w;
    const LONG nWall = w.Cast(304);
    auto* pWall = w.world.Get<VelkaraCProjectileWall>(nWall);
    ASSERT_NE(pWall, nullptr);
    EXPECT_EQ(pWall->m_pos.x, 500);
    EXPECT_EQ(pWall->m_pos.y, 600);
    EXPECT_EQ(pWall->itsVisibleFlag, 0u); // hidden until its first tick
    LONG nLeft = 100000, nRight = -100000, nTop = 100000, nBottom = -100000;
    for (const POINT& c : pWall->itsSelector.itsCorners) {
        nLeft = std::min(nLeft, c.x);
        nRight = std::max(nRight, c.x);
        nTop = std::min(nTop, c.y);
        nBottom = std::max(nBottom, c.y);
    }
    // East from the caster: 140 along x, 40 across, about the wall's own point.
    EXPECT_NEAR(nRight - nLeft, 140, 2);
    EXPECT_NEAR(nBottom - nTop, 40, 2);
    EXPECT_NEAR(nLeft + nRight, 0, 2);
    EXPECT_NEAR(nTop + nBottom, 0, 2);
    pWall->AIUpdate();
    EXPECT_EQ(pWall->itsVisibleFlag, 1u);
    EXPECT_EQ(pWall->itsArrivedFlag, 1);
}

TEST(VelkaraCProjectileWall, TheMoonWallStrikesOnceTheFireWallEveryHundredTicks)
{
    struct Case {
        const char* pszName;
        WORD nType;
        std::vector<int> anStrikeTicks;
    };
    // Scans every 5 ticks from the first tick after arrival (tick 2); the fire wall's creature
    // again every 20 scans.
    const Case aCases[] = {
        {"moon wall: once", 304, {2}},
        {"fire wall: on entry, then every 100 ticks", 370, {2, 102, 202, 302, 402}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CWallWorld w;
        const LONG nIn = w.world.AddCreature(w.pArea, {540, 610}, CAIObjectType(255, 2, 1));
        const LONG nOut = w.world.AddCreature(w.pArea, {500, 660}, CAIObjectType(255, 2, 1));
        ASSERT_NE(w.Cast(c.nType), -1);
        std::vector<int> anTicks;
        RunProjectiles(w.world, w.pArea, 600, [&](int nTick) {
            for (LONG nId : DeliveredTo(w.world, "CMessageAddEffect")) {
                EXPECT_EQ(nId, nIn);
                anTicks.push_back(nTick);
            }
            w.world.ClearMessages();
        });
        EXPECT_EQ(anTicks, c.anStrikeTicks);
        (void)nOut;
        w.world.ExpectNoHolds();
    }
}
