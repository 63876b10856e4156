// Chain lightning: how many creatures the DAMAGE effect's limit lets the chain strike, the
// dice halved once on the first jump, no creature struck twice, and the factory's row.
#include "Tarsen/projectiles/VelkaraCProjectileChainLightning.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "Tarsen/effects/CGameEffect.h"
#include "support/EffectWorld.h"
#include "support/ProjectileRun.h"
#include "support/TestWorld.h"

namespace {

// A caster of the party's side at (100, 600) and four enemies to the east whose gaps grow, so
// that from each the nearest is the one struck before.
struct CChainWorld {
    CChainWorld()
    {
        pArea = world.AddArea("AR0001", 1600, 1200);
        world.Reveal(pArea);
        nCaster = world.AddCreature(pArea, {100, 600}, CAIObjectType(2, 2, 1));
        for (LONG x : {300, 360, 440, 540})
            aEnemies.push_back(world.AddCreature(pArea, {x, 600}, CAIObjectType(255, 2, 1)));
    }
    CTestWorld world;
    CGameArea* pArea = nullptr;
    LONG nCaster = -1;
    std::vector<LONG> aEnemies;
};

} // namespace

TEST(VelkaraCProjectileChainLightning, TheDamageLimitBoundsTheChainAndTheFirstJumpHalvesTheDice)
{
    struct Case {
        const char* pszName;
        bool bDamage;
        DWORD nLimit;
        size_t nStruck; // of the four, in order
    };
    const Case aCases[] = {
        {"limit 3 strikes three", true, 3, 3},
        {"limit 1 strikes the first only", true, 1, 1},
        {"limit 0 strikes the first only", true, 0, 1},
        {"no DAMAGE effect: on until none is left", false, 0, 4},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CChainWorld w;
        auto* pBolt = static_cast<VelkaraCProjectileChainLightning*>(CProjectile::CreateProjectile(210, nullptr, 0));
        CGameEffect* pEffect = CEffectWorld::Make(c.bDamage ? 12 : 0, 5);
        ASSERT_NE(pEffect, nullptr);
        pEffect->m_diceCount = 8;
        pEffect->m_casterLevel = c.nLimit;
        pBolt->AddEffect(pEffect);
        pBolt->Fire(w.pArea, w.nCaster, w.aEnemies[0], 300, 600, 0, 0);
        w.world.ClearMessages();
        // The dice each bolt carries, by its target, seen while it flies.
        std::map<LONG, LONG> mapDice;
        RunProjectiles(w.world, w.pArea, 200, [&](int) {
            for (LONG nId : AreaProjectiles(w.world, w.pArea))
                if (auto* p = w.world.Get<VelkaraCProjectileChainLightning>(nId); p != nullptr && !p->m_aEffects.empty())
                    mapDice[p->m_targetId] = p->m_aEffects[0]->m_diceCount;
        });
        const std::vector<LONG> aExpected(w.aEnemies.begin(), w.aEnemies.begin() + (long)c.nStruck);
        EXPECT_EQ(DeliveredTo(w.world, "CMessageAddEffects"), aExpected);
        if (c.bDamage && c.nStruck == 3) {
            EXPECT_EQ(mapDice[w.aEnemies[0]], 8);
            EXPECT_EQ(mapDice[w.aEnemies[1]], 4);
            EXPECT_EQ(mapDice[w.aEnemies[2]], 4); // not halved again
        }
        w.world.ExpectNoHolds();
    }
}

TEST(VelkaraCProjectileChainLightning, TheFactoryRowBuildsTheChain)
{
    CTestWorld world;
    std::unique_ptr<CProjectile> p(CProjectile::CreateProjectile(210, nullptr, 0));
    auto* pChain = dynamic_cast<VelkaraCProjectileChainLightning*>(p.get());
    ASSERT_NE(pChain, nullptr);
    EXPECT_EQ(pChain->m_nSpeed, 40);
    EXPECT_EQ(pChain->itsNumDirections, 16);
    EXPECT_STREQ(pChain->m_travelSound.GetResRefBuffer().szName, "TRA_09");
    EXPECT_EQ(pChain->itsRenderFlags.itsBlendFlag, 1);
    EXPECT_TRUE(pChain->itsHitIds.empty());
}
