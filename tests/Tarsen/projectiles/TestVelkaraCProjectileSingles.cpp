// The single projectiles played in place or delivered at once: a pillar that closes on its
// first tick, a casting glow short enough for sequence 2 alone, a sequence animation that
// waits hidden for its sound, the instant projectile that never enters the object table, and
// the factory's rows for them.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "Tarsen/projectiles/VelkaraCProjectileCastingGlow.h"
#include "Tarsen/projectiles/VelkaraCProjectileColoured.h"
#include "Tarsen/projectiles/VelkaraCProjectileInstant.h"
#include "Tarsen/projectiles/VelkaraCProjectilePillar.h"
#include "Tarsen/projectiles/VelkaraCProjectileSequence.h"
#include "Tarsen/projectiles/VelkaraCProjectileSimple.h"
#include "Tarsen/projectiles/VelkaraCProjectileSplash.h"
#include "fixtures/AnimationWriter.h"
#include "support/EffectWorld.h"
#include "support/ProjectileRun.h"
#include "support/TestWorld.h"

namespace {

// The cell "SINGLE": twelve sequences of four frames; a caster and a target in AR0001.
struct CSingleWorld {
    CSingleWorld()
    {
        fixtures::AnimationCells cells;
        cells.sPrefix = "SINGLE";
        cells.aSuffixes = {""};
        cells.nCycles = 12;
        cells.nFrames = 4;
        cells.nWidth = cells.nHeight = 8;
        cells.nCenterX = cells.nCenterY = 4;
        for (const auto& file : fixtures::WriteAnimationCells(cells))
            EXPECT_TRUE(world.Resources().Add(file.first, file.second));
        EXPECT_TRUE(world.Resources().Load());
        pArea = world.AddArea("AR0001", 1600, 1200);
        world.Reveal(pArea);
        nCaster = world.AddCreature(pArea, {200, 600}, CAIObjectType(2, 2, 1));
        nTarget = world.AddCreature(pArea, {400, 600}, CAIObjectType(255, 2, 1));
    }
    CTestWorld world;
    CGameArea* pArea = nullptr;
    LONG nCaster = -1, nTarget = -1;
};

// A sequence animation whose sound plays for as many ticks as it is told.
class CSoundingSequence : public VelkaraCProjectileSequence {
public:
    CSoundingSequence() : VelkaraCProjectileSequence(CResRef("SINGLE"), CRenderFlags()) {}
    BOOL IsSoundStillPlaying() override { return m_nSoundTicks-- > 0; }
    int m_nSoundTicks = 0;
};

} // namespace

// A colour index gives the column's first range that colour of the game's table; 255 leaves
// the cell's own palette.
TEST(VelkaraCProjectilePillar, AColourIndexTintsTheFirstRange)
{
    CSingleWorld w;
    VelkaraCProjectilePillar own(CResRef("SINGLE"), CResRef(), 255, 1, 0, 10);
    EXPECT_FALSE(own.itsVidCell.m_bPaletteSet);
    VelkaraCProjectilePillar tinted(CResRef("SINGLE"), CResRef(), 7, 1, 0, 10);
    EXPECT_TRUE(tinted.itsVidCell.m_bPaletteSet);
}

TEST(VelkaraCProjectilePillar, LifetimeOneClosesOnTheFirstTick)
{
    CSingleWorld w;
    auto* pPillar = new VelkaraCProjectilePillar(CResRef("SINGLE"), CResRef(), 255, 1, 0, 1);
    pPillar->Fire(w.pArea, w.nCaster, -1, 300, 600, 0, 0);
    const LONG nId = pPillar->GetId();
    ASSERT_NE(w.world.Get(nId), nullptr);
    EXPECT_EQ(pPillar->m_pos.y, 613);
    pPillar->AIUpdate();
    EXPECT_EQ(pPillar->itsPhase, VelkaraCProjectilePillar::PHASE_CLOSING);
    EXPECT_EQ(pPillar->itsVidCell.m_nCurrentSequence, 8);
    // The rest of the closing sequence's four frames, then it goes.
    EXPECT_EQ(RunProjectiles(w.world, w.pArea, 20), 3);
    EXPECT_EQ(w.world.Get(nId), nullptr);
    w.world.ExpectNoHolds();
}

TEST(VelkaraCProjectileCastingGlow, FramesWithinSequenceTwoShowOnlySequenceTwo)
{
    struct Case {
        const char* pszName;
        BYTE nFrames;
        std::set<WORD> aSequences;
    };
    const Case aCases[] = {
        {"3 frames: sequence 2 alone", 3, {2}},
        {"4 frames, its whole length: sequence 2 alone", 4, {2}},
        {"10 frames: 0, then 1, then 2", 10, {0, 1, 2}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSingleWorld w;
        auto* pGlow = new VelkaraCProjectileCastingGlow(CResRef("SINGLE"), CResRef(), c.nFrames, 0, CRenderFlags());
        pGlow->AddEffect(CEffectWorld::Make(12, 5));
        w.world.ClearMessages();
        pGlow->Fire(w.pArea, w.nCaster, w.nTarget, 0, 0, 0, 0);
        // Its effects reach the target as it starts.
        EXPECT_EQ(DeliveredTo(w.world, "CMessageAddEffects"), (std::vector<LONG>{w.nTarget}));
        const LONG nId = pGlow->GetId();
        std::set<WORD> aSeen{pGlow->itsVidCell.m_nCurrentSequence};
        RunProjectiles(w.world, w.pArea, 40, [&](int) {
            if (auto* p = w.world.Get<VelkaraCProjectileCastingGlow>(nId))
                aSeen.insert(p->itsVidCell.m_nCurrentSequence);
        });
        EXPECT_EQ(aSeen, c.aSequences);
        EXPECT_EQ(w.world.Get(nId), nullptr);
        EXPECT_EQ(DeliveredTo(w.world, "CMessageAddEffects").size(), 1u);
        w.world.ExpectNoHolds();
    }
}

TEST(VelkaraCProjectileSequence, ASoundThatOutlastsTheAnimationKeepsItHidden)
{
    CSingleWorld w;
    auto* pSequence = new CSoundingSequence;
    pSequence->m_nSoundTicks = 5;
    pSequence->AddEffect(CEffectWorld::Make(12, 5));
    w.world.ClearMessages();
    pSequence->Fire(w.pArea, w.nCaster, w.nTarget, 300, 600, 0, 0);
    // The effects go to the target it was fired at.
    EXPECT_EQ(DeliveredTo(w.world, "CMessageAddEffects"), (std::vector<LONG>{w.nTarget}));
    const LONG nId = pSequence->GetId();
    EXPECT_EQ(pSequence->m_pos.y, 601);
    int nHiddenTicks = 0;
    const int nTicks = RunProjectiles(w.world, w.pArea, 40, [&](int) {
        if (auto* p = w.world.Get<CSoundingSequence>(nId))
            nHiddenTicks += p->itsVisibleFlag == 0 ? 1 : 0;
    });
    // Three frames to its sequence's end, hidden from there while the sound plays five
    // ticks, then it goes.
    EXPECT_EQ(nHiddenTicks, 5);
    EXPECT_EQ(nTicks, 3 + 5);
    w.world.ExpectNoHolds();
}

TEST(VelkaraCProjectileInstant, DeliversAtOnceAndNeverEntersTheTable)
{
    CSingleWorld w;
    const size_t nBefore = AreaProjectiles(w.world, w.pArea).size();
    CProjectile* p = CProjectile::CreateProjectile(261, nullptr, 0);
    ASSERT_NE(dynamic_cast<VelkaraCProjectileInstant*>(p), nullptr);
    p->AddEffect(CEffectWorld::Make(12, 5));
    const int nObjects = w.world.Objects().CountHolds() == 0 ? 0 : -1;
    w.world.ClearMessages();
    p->Fire(w.pArea, w.nCaster, w.nTarget, 0, 0, 0, 0);
    EXPECT_EQ(DeliveredTo(w.world, "CMessageAddEffects"), (std::vector<LONG>{w.nTarget}));
    EXPECT_EQ(AreaProjectiles(w.world, w.pArea).size(), nBefore);
    EXPECT_EQ(nObjects, 0);
    w.world.ExpectNoHolds();
}

TEST(VelkaraCProjectileSimple, TheFactoryBuildsTheSingleRows)
{
    CTestWorld world;
    struct Case {
        WORD nType;
        const char* pszClass;
    };
    const Case aCases[] = {
        {227, "simple"}, {234, "simple"}, {111, "glow"}, {118, "glow"}, {289, "sequence"}, {361, "sequence"},
        {261, "instant"}, {218, "coloured"}, {314, "splash"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nType);
        std::unique_ptr<CProjectile> p(CProjectile::CreateProjectile(c.nType, nullptr, 0));
        const std::string sClass = c.pszClass;
        if (sClass == "simple") {
            auto* pSimple = dynamic_cast<VelkaraCProjectileSimple*>(p.get());
            ASSERT_NE(pSimple, nullptr);
            EXPECT_EQ(pSimple->m_nSpeed, 40);
            EXPECT_STREQ(pSimple->m_travelSound.GetResRefBuffer().szName, "TRA_02");
        } else if (sClass == "glow") {
            EXPECT_NE(dynamic_cast<VelkaraCProjectileCastingGlow*>(p.get()), nullptr);
        } else if (sClass == "sequence") {
            auto* pSequence = dynamic_cast<VelkaraCProjectileSequence*>(p.get());
            ASSERT_NE(pSequence, nullptr);
            // The summonings stand high with their arrival sound; the gate is not blended.
            EXPECT_EQ(pSequence->itsHighFlag, c.nType == 289 ? 1 : 0);
            EXPECT_EQ(pSequence->itsRenderFlags.itsBlitFlags & 0x200u, c.nType == 361 ? 0u : 0x200u);
        } else if (sClass == "instant") {
            EXPECT_NE(dynamic_cast<VelkaraCProjectileInstant*>(p.get()), nullptr);
        } else if (sClass == "coloured") {
            auto* pColoured = dynamic_cast<VelkaraCProjectileColoured*>(p.get());
            ASSERT_NE(pColoured, nullptr);
            EXPECT_EQ(pColoured->m_bUseSourceHeight, 1);
        } else {
            auto* pSplash = dynamic_cast<VelkaraCProjectileSplash*>(p.get());
            ASSERT_NE(pSplash, nullptr);
            EXPECT_EQ(pSplash->itsSelector.itsRadius, 70);
        }
    }
}
