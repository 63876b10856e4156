// Chain lightning: how many creatures the DAMAGE effect's limit lets the chain strike, the
// dice halved once on the first jump, no creature struck twice, the limit and dice of hostile
// effect records, and the factory's row.
#include "Tarsen/projectiles/VelkaraCProjectileChainLightning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/effects/CGameEffectList.h"
#include "fixtures/EffectRecordWriter.h"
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

// Fires a chain carrying the effects at the first enemy and flies it out: the creatures
// struck in order, and the dice each bolt carried by its target.
std::vector<LONG> FlyChain(CChainWorld& w, const std::vector<CGameEffect*>& apEffects, std::map<LONG, LONG>& mapDice)
{
    auto* pBolt = static_cast<VelkaraCProjectileChainLightning*>(CProjectile::CreateProjectile(210, nullptr, 0));
    for (CGameEffect* pEffect : apEffects)
        pBolt->AddEffect(pEffect);
    pBolt->Fire(w.pArea, w.nCaster, w.aEnemies[0], 300, 600, 0, 0);
    w.world.ClearMessages();
    RunProjectiles(w.world, w.pArea, 200, [&](int) {
        for (LONG nId : AreaProjectiles(w.world, w.pArea))
            if (auto* p = w.world.Get<VelkaraCProjectileChainLightning>(nId); p != nullptr && !p->m_aEffects.empty())
                mapDice[p->m_targetId] = p->m_aEffects.back()->m_diceCount;
    });
    return DeliveredTo(w.world, "CMessageAddEffects");
}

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

// The limit and the dice as effect records from data carry them, read by the effect list: the
// caster level's low byte is the limit, a dice count outside 0..255 comes inside before the
// halving, and a record cut short before its caster level makes no effect at all.
TEST(VelkaraCProjectileChainLightning, HostileEffectRecordsBoundTheChainWithinTheirBytes)
{
    using fixtures::EffectFields;
    auto damage = [](uint32_t nLimit, int32_t nDice) {
        EffectFields f;
        f.nOpcode = 12;
        f.nTargetType = 2;
        f.nTiming = 1;
        f.nDiceCount = nDice;
        f.nDiceSides = 6;
        f.nCasterLevel = nLimit;
        return f;
    };
    EffectFields other;
    other.nOpcode = 0;
    other.nTargetType = 2;
    other.nTiming = 1;
    struct Case {
        const char* pszName;
        fixtures::Bytes stream;
        bool bFull;
        bool bDamage;     // whether a DAMAGE effect was read
        size_t nStruck;   // of the four, in order
        LONG nJumpDice;   // the dice of the second and third bolt; -1: not asked
    };
    fixtures::Bytes cut = fixtures::WriteEffectBaseRecord(other);
    const fixtures::Bytes cutDamage = fixtures::WriteEffectBaseRecord(damage(1, 8));
    cut.insert(cut.end(), cutDamage.begin(), cutDamage.begin() + 0xC0); // ends where the level begins
    const Case aCases[] = {
        {"limit 0x103: its low byte, 3", fixtures::WriteEffectStream({damage(0x103, 8)}, true), true, true, 3, 4},
        {"limit 0xFFFFFFFF: 255, on until none is left", fixtures::WriteEffectStream({damage(0xFFFFFFFF, 8)}, true),
         true, true, 4, 4},
        {"dice -8: the jumps carry none", fixtures::WriteEffectStream({damage(3, -8)}, true), true, true, 3, 0},
        {"dice 0x7FFFFFFF: at most 255 halved", fixtures::WriteEffectStream({damage(3, 0x7FFFFFFF)}, true), true, true,
         3, 127},
        {"the 48-byte record has no level: the first only", fixtures::WriteEffectStream({damage(3, 8)}, false), false,
         true, 1, -1},
        {"the damage record cut before its level: none read, no limit", cut, true, false, 4, -1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CChainWorld w;
        CGameEffectList read;
        ::testing::internal::CaptureStderr();
        read.Unmarshal(c.stream.data(), (DWORD)c.stream.size(), w.world.Creature(w.nCaster), c.bFull);
        ::testing::internal::GetCapturedStderr();
        std::vector<CGameEffect*> apEffects;
        while (!read.IsEmpty())
            apEffects.push_back(static_cast<CGameEffect*>(read.RemoveHead()));
        ASSERT_FALSE(apEffects.empty());
        EXPECT_EQ(std::any_of(apEffects.begin(), apEffects.end(), [](CGameEffect* p) { return p->m_opcode == 12; }),
                  c.bDamage);
        std::map<LONG, LONG> mapDice;
        const std::vector<LONG> aStruck = FlyChain(w, apEffects, mapDice);
        EXPECT_EQ(aStruck, std::vector<LONG>(w.aEnemies.begin(), w.aEnemies.begin() + (long)c.nStruck));
        if (c.nJumpDice >= 0) {
            EXPECT_EQ(mapDice[w.aEnemies[1]], c.nJumpDice);
            EXPECT_EQ(mapDice[w.aEnemies[2]], c.nJumpDice);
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
