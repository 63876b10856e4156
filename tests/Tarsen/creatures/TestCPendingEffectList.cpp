// A creature's held-back projectile launches: each fired once toward its target, the peers
// told, its effects' amounts taken off; a launch whose target is gone fires nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Tarsen/creatures/CPendingEffectList.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/effects/CGameEffectPlain.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "support/TestWorld.h"

namespace {

CProjectile* Aimed(WORD nType, LONG nTargetId)
{
    CProjectile* pProjectile = CProjectile::CreateProjectile(nType, nullptr, 0);
    pProjectile->m_targetId = nTargetId;
    return pProjectile;
}

int CountProjectiles(CTestWorld& world, CGameArea* pArea)
{
    int nCount = 0;
    CPtrList& list = pArea->GetVertList(CGameObject::LIST_FRONT);
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        if (world.Get<CProjectile>((LONG)reinterpret_cast<intptr_t>(list.GetNext(pos))) != nullptr)
            ++nCount;
    return nCount;
}

} // namespace

TEST(CPendingEffectList, FiresEachQueuedProjectileOnce)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::Host);
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nCaster = world.AddCreature(pArea, {100, 100});
    const LONG nTarget = world.AddCreature(pArea, {300, 200});
    const LONG nGone = world.AddCreature(pArea, {400, 200});
    CGameSprite* pCaster = world.Creature(nCaster);
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, 12);
    record.effectAmount = 10;
    pCaster->AddEffect(new CGameEffectPlain(record, {0, 0}, nCaster, 0, 0, CGAMEEFFECT_PLACEMENT_LEVEL), 1, FALSE, FALSE);

    CPendingEffectList& list = pCaster->m_pendingEffects;
    list.Add(Aimed(210, nTarget), 3, 12, FALSE);
    list.Add(Aimed(211, nGone), 0, 0, FALSE);
    list.Add(Aimed(212, nTarget), 0, 0, TRUE);
    world.Creature(nGone)->RemoveFromArea(); // leaves the world

    list.Process(pCaster);
    EXPECT_EQ(list.GetCount(), 0);
    pArea->SortVertLists();
    EXPECT_EQ(CountProjectiles(world, pArea), 1);
    EXPECT_EQ(pCaster->m_aEffects.GetEffectAt(0)->m_param1, 7);
    EXPECT_TRUE(pCaster->m_bEffectsChanged);
    // Only the first is told to the peers; the second's target is gone, the third skipped.
    int nFired = 0;
    for (const std::string& s : world.Messages())
        if (s.find("CMessageFireProjectile") == 0) {
            ++nFired;
            EXPECT_NE(s.find("projectile 209 point 300,200"), std::string::npos) << s;
            EXPECT_NE(s.find("kind 2"), std::string::npos) << s; // run here, it fires nothing more
        }
    EXPECT_EQ(nFired, 1);

    // A second pass has nothing left to fire.
    world.ClearMessages();
    list.Process(pCaster);
    EXPECT_TRUE(world.Messages().empty());
    world.ExpectNoHolds();
}
