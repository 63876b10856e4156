// The bolt fan: four bolts from the caster in the fan's order, 300 pixels each, with copies of
// its effects; the fan itself never enters the world.
#include "Tarsen/projectiles/VelkaraCProjectileBoltFan.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileBolt.h"
#include "support/EffectWorld.h"
#include "support/ProjectileRun.h"
#include "support/TestWorld.h"

// Fires a fan made by the factory, reads back the bolts it leaves in the area, then flies them
// until none remain. After Fire the test works only from the bolts' ids and no longer touches
// pFan.
TEST(VelkaraCProjectileBoltFan, TowardEastItSendsEastSouthNorthWest)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0001", 1600, 1200);
    world.Reveal(pArea);
    const LONG nCaster = world.AddCreature(pArea, {400, 600}, CAIObjectType(2, 2, 1));
    CProjectile* pFan = CProjectile::CreateProjectile(312, nullptr, 0);
    ASSERT_NE(dynamic_cast<VelkaraCProjectileBoltFan*>(pFan), nullptr);
    pFan->AddEffect(CEffectWorld::Make(12, 5));
    pFan->Fire(pArea, nCaster, -1, 500, 600, 0, 0);
    const std::vector<LONG> aBolts = AreaProjectiles(world, pArea);
    // Any other count must stop the test here, since the loop below indexes aBolts up to 3.
    ASSERT_EQ(aBolts.size(), 4u);
    // The fired point only sets the direction; each aim lies 300 pixels from the caster at (400,
    // 600), so east is 400 + 300 = 700. Y grows downward, which makes 900 south and 300 north.
    const POINT aAims[] = {{700, 600}, {400, 900}, {400, 300}, {100, 600}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto* pBolt = world.Get<VelkaraCProjectileBolt>(aBolts[i]);
        ASSERT_NE(pBolt, nullptr);
        EXPECT_EQ(pBolt->m_ptTarget.x, aAims[i].x);
        EXPECT_EQ(pBolt->m_ptTarget.y, aAims[i].y);
        EXPECT_EQ(pBolt->itsRange, 300);
        EXPECT_EQ(pBolt->m_aEffects.size(), 1u);
        EXPECT_EQ(pBolt->m_sourceId, nCaster);
    }
    RunProjectiles(world, pArea, 100);
    EXPECT_TRUE(AreaProjectiles(world, pArea).empty());
    world.ExpectNoHolds();
}
