// The creature spawner: its fixed places lie far outside a usual area, where no creature is
// put down; each is skipped and the spawner is gone after its Fire.
#include "Tarsen/projectiles/CProjectileSpawnCreatures.h"

#include <gtest/gtest.h>

#include "fixtures/CreatureWriter.h"
#include "support/ProjectileRun.h"
#include "support/TestWorld.h"

TEST(CProjectileSpawnCreatures, PlacesOutsideTheAreaAreSkipped)
{
    CTestWorld world;
    fixtures::CreatureDescription cat;
    cat.aFields = {{"hp", 5}, {"maxHp", 5}, {"allegiance", 255}};
    ASSERT_TRUE(world.Resources().Add("CORCAT.CRE", fixtures::WriteCreature(cat)));
    ASSERT_TRUE(world.Resources().Load());
    CGameArea* pArea = world.AddArea("AR0001", 2000, 1500);
    const LONG nCaster = world.AddCreature(pArea, {200, 200});
    pArea->SortVertLists();
    const size_t nBefore = pArea->GetVertList(CGameObject::LIST_FRONT).GetCount();
    CProjectile* p = CProjectile::CreateProjectile(CProjectileSpawnCreatures::TYPE, nullptr, 0);
    ASSERT_NE(dynamic_cast<CProjectileSpawnCreatures*>(p), nullptr);
    p->Fire(pArea, nCaster, -1, 0, 0, 0, 0);
    pArea->SortVertLists();
    EXPECT_EQ((size_t)pArea->GetVertList(CGameObject::LIST_FRONT).GetCount(), nBefore);
    world.ExpectNoHolds();
}
