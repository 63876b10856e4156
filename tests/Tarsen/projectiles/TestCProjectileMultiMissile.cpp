// Volleys and strike series: the pairs' drift, the missiles' speeds and sounds, the strikes of
// a series and its end, the bolt launcher's hand-over, and the refusals that delete them.
#include "Tarsen/projectiles/CProjectileMultiMissile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/projectiles/CProjectileCallLightning.h"
#include "Tarsen/projectiles/CProjectileColumn.h"
#include "Tarsen/projectiles/CProjectileLightningBolt.h"
#include "Tarsen/projectiles/CProjectileMagicMissiles.h"
#include "Tarsen/projectiles/VelkaraCProjectileBouncingBolt.h"
#include "support/BurstWorld.h"
#include "support/EffectWorld.h"

namespace {

// The caster and its target stand on one horizontal line, so a missile's step has no y part. Their
// types differ in the first value, which makes the target an enemy for the strike series.
struct CVolleyWorld : CBurstWorld {
    CVolleyWorld()
    {
        nSource = world.AddCreature(pArea, {100, 300}, CAIObjectType(2, 2, 1));
        nTarget = world.AddCreature(pArea, {600, 300}, CAIObjectType(255, 2, 1));
    }
    // The projectiles standing in the area other than the creatures, in the order they came.
    std::vector<CProjectile*> Flying()
    {
        // The lists are sorted first, so that what was just launched is found in the front list.
        pArea->SortVertLists();
        std::vector<CProjectile*> ap;
        CPtrList& front = pArea->GetVertList(CGameObject::LIST_FRONT);
        for (POSITION pos = front.GetHeadPosition(); pos != nullptr;)
            if (auto* p = world.Get<CProjectile>((LONG)(intptr_t)front.GetNext(pos)))
                ap.push_back(p);
        // The list's own order is not relied on. The low 16 bits of the id follow the order of
        // creation, and the tests need that order to match missile i with its factor.
        std::sort(ap.begin(), ap.end(), [](CProjectile* a, CProjectile* b) {
            return (a->GetId() & 0xFFFF) < (b->GetId() & 0xFFFF);
        });
        return ap;
    }
    LONG nSource = -1;
    LONG nTarget = -1;
};

} // namespace

// Number 68 launches one missile, 71 two pairs, and 72 two pairs and a straight one. The factors
// tell for each missile which side it drifts to and how strongly.
TEST(CProjectileMultiMissile, PairsDriftApartByTheirFactorAndAnOddLastFliesStraight)
{
    struct Case {
        WORD nNumber;
        std::vector<int> anFactor; // per missile: +k for the first of pair k, -k its mirror, 0 straight
    };
    for (const Case& c : {Case{68, {0}}, Case{72, {1, -1, 2, -2, 0}}, Case{71, {1, -1, 2, -2}}}) {
        SCOPED_TRACE(c.nNumber);
        CVolleyWorld w;
        CProjectile* p = CProjectile::CreateProjectile(c.nNumber, nullptr, 0);
        auto* pVolley = dynamic_cast<CProjectileMagicMissiles*>(p);
        ASSERT_NE(pVolley, nullptr);
        ASSERT_EQ(pVolley->m_apMissiles.size(), c.anFactor.size());
        // Both speeds are read before Fire, since afterwards only the missiles are in the area and
        // the launcher is not among them.
        const SHORT nClassSpeed = pVolley->m_apMissiles[0]->m_nSpeed;
        const SHORT nLauncherSpeed = pVolley->m_nSpeed;
        p->AddEffect(CEffectWorld::Make(12, 5));
        p->Fire(w.pArea, w.nSource, w.nTarget, 600, 300, 0, 0);
        const std::vector<CProjectile*> ap = w.Flying();
        ASSERT_EQ(ap.size(), c.anFactor.size());
        // The target straight east: the step is (speed * 1024, 0), the drift (0, -k * step.x).
        const int64_t nStep = (int64_t)nLauncherSpeed << 10;
        for (size_t i = 0; i < ap.size(); ++i) {
            SCOPED_TRACE(i);
            const int k = c.anFactor[i];
            EXPECT_EQ(ap[i]->m_aEffects.size(), 1u);
            EXPECT_EQ(ap[i]->m_aEffects[0]->m_projectile, CPROJECTILEMAGICMISSILES_CHILD_TYPE);
            // The speed varies at random from 10 below to 9 above the class's speed, so only the
            // range can be checked.
            EXPECT_GE(ap[i]->m_nSpeed, nClassSpeed - 10);
            EXPECT_LE(ap[i]->m_nSpeed, nClassSpeed + 9);
            EXPECT_EQ(ap[i]->m_travelSound.IsEmpty(), i != 0) << "only the first sounds";
            EXPECT_EQ(ap[i]->m_bHeightWalks, k != 0);
            if (k == 0) {
                EXPECT_EQ(ap[i]->m_nDriftDecay, (WORD)nLauncherSpeed);
            } else {
                // At a launcher speed of 20 the step is 20480, so the second pair's decay is 2 *
                // 20480 / 40 = 1024. Both missiles of a pair have the same decay, as the sign of k
                // is dropped.
                EXPECT_EQ(ap[i]->m_nDriftDecay, (WORD)(std::abs(k) * nStep / 40));
                // No tick of flight has passed: the drift is whole, mirrored within the pair.
                EXPECT_EQ(ap[i]->m_nDriftX, 0);
                // The first of a pair starts toward negative y and its mirror toward positive y,
                // by the same amount.
                EXPECT_EQ(ap[i]->m_nDriftY, -k * nStep);
            }
        }
    }
}

// The step (3000000, 4000000) is 5000000 long, and its squares already need more than 32 bits. The
// drift is the step turned by a right angle and multiplied by 11: (44000000, -33000000). The decay
// 55000000 / 40 = 1375000 is then cut to 16 bits, which leaves 64280.
TEST(CProjectileMultiMissile, TheDriftIsTakenInSixtyFourBitsAndTruncated)
{
    LONG x = 0, y = 0;
    WORD nDecay = 0;
    // A long step: k * |step| overflows 32 bits before the division by 40.
    CProjectileMultiMissile::PairDrift(3000000, 4000000, 11, x, y, nDecay);
    EXPECT_EQ(x, 44000000);
    EXPECT_EQ(y, -33000000);
    EXPECT_EQ(nDecay, (WORD)((int64_t)11 * 5000000 / 40));
    CProjectileMultiMissile::PairDrift(-7, 3, 1, x, y, nDecay);
    EXPECT_EQ(nDecay, 0) << "7 / 40 rounds toward zero";
}

TEST(CProjectileMultiMissile, ARefusedTargetDeletesLauncherAndMissilesAndAnUnknownPaletteIsReported)
{
    CVolleyWorld w;
    CProjectile* p = CProjectile::CreateProjectile(75, nullptr, 0);
    p->AddEffect(CEffectWorld::Make(12, 5));
    // No object has this target id. The launch deletes the launcher and its missiles, so p is not
    // used again.
    p->Fire(w.pArea, w.nSource, 0x7FFF0003, 600, 300, 0, 0);
    EXPECT_TRUE(w.Flying().empty());
    w.world.ExpectNoHolds();
    // Palette mode 2 is no mode: the launcher is made all the same, its cell as it was.
    CProjectileMagicMissiles odd(1, 2);
    // The launcher is a local that is never fired; the missile it was made with is still in its
    // list.
    EXPECT_EQ(odd.m_apMissiles.size(), 1u);
}

// Fire makes the first strike, and the loop then updates the series alone. The columns are never
// updated and so never vanish, which is why a higher count always means a new strike.
TEST(CProjectileCallLightning, StrikesAtOnceThenEveryDelayAfterTheChildArrivedAndEnds)
{
    struct Case {
        const char* pszName;
        WORD nNumber;
        bool bSecondEnemy;
        int nStrikes;
    };
    const Case aCases[] = {
        {"a series of 1 strikes once, then ends after the delay", 81, true, 1},
        {"no further match ends the series after its first child", 85, false, 1},
        {"two enemies: the second strike goes to the other", 82, true, 2},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CVolleyWorld w;
        w.world.Reveal(w.pArea);
        if (c.bSecondEnemy)
            w.world.AddCreature(w.pArea, {650, 320}, CAIObjectType(255, 2, 1));
        // The caster is passed at creation, because the selector's side is already checked before
        // Fire.
        CGameAIBase* pCaster = w.world.Get<CGameAIBase>(w.nSource);
        CProjectile* p = CProjectile::CreateProjectile(c.nNumber, pCaster, 0);
        auto* pSeries = dynamic_cast<CProjectileCallLightning*>(p);
        ASSERT_NE(pSeries, nullptr);
        EXPECT_EQ(pSeries->m_targetSelector.m_nEnemyAlly, 200) << "the caster's opponents";
        p->AddEffect(CEffectWorld::Make(12, 5));
        p->Fire(w.pArea, w.nSource, w.nTarget, 600, 300, 0, 0);
        const LONG nId = p->GetId();
        auto columns = [&] {
            int n = 0;
            for (CProjectile* pFlying : w.Flying())
                if (dynamic_cast<CProjectileColumn*>(pFlying) != nullptr)
                    ++n;
            return n;
        };
        EXPECT_EQ(columns(), 1) << "the first strike is at once";
        ASSERT_NE(w.world.Get<CProjectileCallLightning>(nId), nullptr);
        EXPECT_TRUE(w.world.Get<CProjectileCallLightning>(nId)->m_bChildArrived) << "a column reports at once";
        int nStrikes = 1;
        int nTick = 0;
        for (; nTick < 1000 && w.world.Get<CProjectileCallLightning>(nId) != nullptr; ++nTick) {
            const int nBefore = columns();
            w.world.Get<CProjectileCallLightning>(nId)->AIUpdate();
            if (columns() > nBefore) {
                ++nStrikes;
                // Ticks count from 0, so with a delay of 10 the second strike would come on tick
                // 10, the eleventh update, and 10 % 11 is 10.
                EXPECT_EQ(nTick % (CPROJECTILECALLLIGHTNING_DELAY + 1), CPROJECTILECALLLIGHTNING_DELAY);
            }
        }
        EXPECT_EQ(nStrikes, c.nStrikes);
        EXPECT_EQ(w.world.Get<CProjectileCallLightning>(nId), nullptr);
        // Every strike is followed by one full delay and one more tick, the last one too: with a
        // delay of 10, two strikes would end the series after 22 updates.
        EXPECT_EQ(nTick, c.nStrikes * (CPROJECTILECALLLIGHTNING_DELAY + 1)) << "it ends the tick after the delay";
    }
}

// After Fire the area holds one projectile of another class, so the launcher itself never flies.
// The bolt must have both effects, the bounce count of 6 and the caster as its source.
TEST(CProjectileLightningBolt, HandsItsEffectsAndBouncesToABoltFromTheSource)
{
    CVolleyWorld w;
    CProjectile* p = CProjectile::CreateProjectile(380, nullptr, 0);
    ASSERT_NE(dynamic_cast<CProjectileLightningBolt*>(p), nullptr);
    p->AddEffect(CEffectWorld::Make(12, 5));
    p->AddEffect(CEffectWorld::Make(12, 6));
    p->Fire(w.pArea, w.nSource, w.nTarget, 600, 300, 0, 0);
    const std::vector<CProjectile*> ap = w.Flying();
    ASSERT_EQ(ap.size(), 1u);
    auto* pBolt = dynamic_cast<VelkaraCProjectileBouncingBolt*>(ap[0]);
    ASSERT_NE(pBolt, nullptr);
    EXPECT_EQ(pBolt->itsBounces, 6);
    EXPECT_EQ(pBolt->m_aEffects.size(), 2u);
    EXPECT_EQ(pBolt->m_sourceId, w.nSource);
}
