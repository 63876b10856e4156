// The visual-effect factory: what each visual effect builds, the sound a divine or an arcane
// caster hears, the tint laid on the creature it plays over, and the way peers receive it as
// projectile type 4096 + id.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CColorPulseEvent.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/projectiles/CProjectileColumn.h"
#include "Tarsen/projectiles/CProjectileDefault.h"
#include "Tarsen/projectiles/VelkaraCProjectilePillar.h"
#include "Tarsen/projectiles/VelkaraCProjectileSequence.h"
#include "fixtures/AnimationWriter.h"
#include "support/EffectWorld.h"

namespace {

// The formatted text is copied into a std::string, so the caller holds no pointer into the
// formatted value, and comparing the result with a table's const char* compares characters, not
// addresses.
std::string TravelSound(const CProjectile& projectile)
{
    return projectile.m_travelSound.FormatResRef().GetString();
}

// Reads the animation name through the hit's cell pointer. A hit without a cell gives an empty
// string, so a missing animation shows up as a failed comparison and not as a null dereference.
std::string SequenceAnimation(const VelkaraCProjectileSequence& hit)
{
    return hit.itsVidCell != nullptr ? hit.itsVidCell->m_cResCell.GetResRef().FormatResRef().GetString() : "";
}

// The colour pulses the creature's event list holds, as "r,g,b/period".
std::vector<std::string> Pulses(CGameSprite* pSprite)
{
    std::vector<std::string> asPulses;
    // The list mixes kinds of events, so the cast picks out the colour pulses and passes over the
    // rest. A pulse towards 0, 128, 255 in 30 steps becomes "0,128,255/30", and list order is
    // kept.
    for (int i = 0; i < pSprite->m_timedObjects.GetCount(); ++i)
        if (auto* p = dynamic_cast<CColorPulseEvent*>(pSprite->m_timedObjects.GetAt(i)))
            asPulses.push_back(std::to_string(p->m_aTarget[0]) + "," + std::to_string(p->m_aTarget[1]) + "," +
                               std::to_string(p->m_aTarget[2]) + "/" + std::to_string(p->m_nNumSteps));
    return asPulses;
}

} // namespace

// One table drives both the resources and the checks. Fields that a row's kind does not use stay
// 0, and the branch for that kind decides which of them are compared.
TEST(CProjectile_EffectFactory, RowsBuildTheirObjectAnimationSoundAndSettings)
{
    struct Case {
        DWORD nEffect;
        BOOL bDivine;
        const char* pszKind; // "hit", "column", "timed", "default", "none"
        const char* pszAnimation;
        const char* pszSound;
        DWORD dwBlit;        // hit animations: the render flags' blit bits
        BYTE nBehind, nLooping;
        LONG nLoopCount;
        BYTE nRandom, nDestroy;
    };
    // Effect 1 appears twice because its sound depends on the caster (EFF_P01 divine, EFF_M02
    // otherwise), while effect 7 appears twice to show the same sound for both. The last two rows,
    // 112 and 5000, lie past the table and must give null.
    const Case aCases[] = {
        {0, FALSE, "default", "", "", 0, 0, 0, 0, 0, 0},
        {1, TRUE, "hit", "ABJURH", "EFF_P01", 0x20200, 0, 0, 0, 1, 1},
        {1, FALSE, "hit", "ABJURH", "EFF_M02", 0x20200, 0, 0, 0, 1, 1},
        {7, TRUE, "hit", "ILLUSH", "EFF_M34", 0x20200, 0, 0, 0, 1, 1},
        {7, FALSE, "hit", "ILLUSH", "EFF_M34", 0x20200, 0, 0, 0, 1, 1},
        {14, FALSE, "hit", "SOFLAMH", "", 0x20200, 0, 0, 0, 1, 1},
        {21, FALSE, "hit", "MSUMM1H", "", 0x20200, 0, 0, 0, 0, 1},
        {45, FALSE, "column", "CALLLIH", "EFF_P19", 0, 0, 0, 20, 0, 0},
        {57, FALSE, "timed", "SUNRAYX", "", 0, 0, 0, 325, 0, 0},
        {58, FALSE, "hit", "SSTONEA", "CRE_P03", 0x20000, 0, 0, 0, 1, 1},
        {69, FALSE, "hit", "RWOTFAG", "", 0x20200, 1, 0, 0, 1, 1},
        {73, FALSE, "hit", "BBARRH1", "ARE_P20", 0x30000, 0, 1, 165, 0, 0},
        {74, FALSE, "hit", "BBARRH2", "", 0x30000, 1, 1, 165, 0, 0},
        {98, FALSE, "hit", "UWARDX", "", 0x20200, 1, 1, 965, 0, 0},
        {110, FALSE, "hit", "DATTACH", "CRE_P01", 0x30000, 0, 0, 0, 1, 1},
        {111, FALSE, "hit", "WOMOONX", "", 0x20000, 0, 0, 0, 1, 1},
        {112, FALSE, "none", "", "", 0, 0, 0, 0, 0, 0},
        {5000, FALSE, "none", "", "", 0, 0, 0, 0, 0, 0},
    };
    // The resources are written from the animation names in aCases, so a new row brings its own
    // animation file with it. Rows with an empty name are left out.
    CEffectWorld w({}, [&aCases](COverrideApplication& resources) {
        fixtures::AnimationCells cells;
        for (const Case& c : aCases)
            if (c.pszAnimation[0] != '\0')
                cells.aSuffixes.push_back(c.pszAnimation);
        cells.nCycles = 3;
        for (const auto& [sFile, data] : fixtures::WriteAnimationCells(cells))
            EXPECT_TRUE(resources.Add(sFile, data));
    });
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.nEffect) + (c.bDivine ? " divine" : " other"));
        // The projectile is never fired here, so the unique_ptr stays its owner and deletes it at
        // the end of each round.
        std::unique_ptr<CProjectile> p(CProjectile::CreateEffectProjectile(c.nEffect, nullptr, c.bDivine));
        const std::string sKind = c.pszKind;
        // Null is the right answer for these rows, so the loop moves on before anything below
        // dereferences p.
        if (sKind == "none") {
            EXPECT_EQ(p, nullptr);
            continue;
        }
        ASSERT_NE(p, nullptr);
        // The stored type is the effect number plus 4096: effect 45 is stored as 4141.
        EXPECT_EQ(p->m_projectileType, (WORD)(c.nEffect + 4096));
        EXPECT_EQ(TravelSound(*p), c.pszSound);
        if (sKind == "default") {
            EXPECT_NE(dynamic_cast<CProjectileDefault*>(p.get()), nullptr);
        } else if (sKind == "column") {
            auto* pColumn = dynamic_cast<CProjectileColumn*>(p.get());
            ASSERT_NE(pColumn, nullptr);
            EXPECT_EQ(std::string(pColumn->m_cell.m_cResCell.GetResRef().FormatResRef().GetString()), c.pszAnimation);
            // For a column the table's loop count stands for the lifetime, 20 for effect 45.
            EXPECT_EQ(pColumn->m_nLifetime, c.nLoopCount);
            EXPECT_TRUE(pColumn->m_bBlend);
            EXPECT_FALSE(pColumn->m_bRandomFrame);
        } else if (sKind == "timed") {
            auto* pTimed = dynamic_cast<VelkaraCProjectilePillar*>(p.get());
            ASSERT_NE(pTimed, nullptr);
            EXPECT_EQ(std::string(pTimed->itsVidCell.m_cResCell.GetResRef().FormatResRef().GetString()), c.pszAnimation);
        } else {
            auto* pHit = dynamic_cast<VelkaraCProjectileSequence*>(p.get());
            ASSERT_NE(pHit, nullptr);
            EXPECT_EQ(SequenceAnimation(*pHit), c.pszAnimation);
            EXPECT_EQ(pHit->itsRenderFlags.itsBlitFlags, c.dwBlit);
            EXPECT_EQ(pHit->itsHighFlag, c.nBehind);
            EXPECT_EQ(pHit->itsLoopingSequenceFlag, c.nLooping);
            // A looping row must loop sequence 1 and any other row sequence 0, so the expected
            // value follows from the looping flag and needs no column of its own.
            EXPECT_EQ(pHit->itsLoopSequence, c.nLooping != 0 ? 1 : 0);
            EXPECT_EQ(pHit->itsLoopCount, c.nLoopCount);
            EXPECT_EQ(pHit->itsPickRandomSequenceFlag, c.nRandom);
            EXPECT_EQ(pHit->itsDestroyOnEndOfSequenceFlag, c.nDestroy);
        }
    }
    // Every row of the table builds; a looping row never asks for the contradictions the
    // hit animation refuses to fire.
    for (DWORD n = 0; n < CPROJECTILE_VISUAL_EFFECTS; ++n) {
        SCOPED_TRACE(n);
        std::unique_ptr<CProjectile> p(CProjectile::CreateEffectProjectile(n));
        ASSERT_NE(p, nullptr);
        if (auto* pHit = dynamic_cast<VelkaraCProjectileSequence*>(p.get()); pHit != nullptr && pHit->itsLoopingSequenceFlag)
            EXPECT_FALSE(pHit->itsPickRandomSequenceFlag || pHit->itsDestroyOnEndOfSequenceFlag);
        // One comparison checks both directions: row 0 must have no animation, and each later row
        // must have one.
        EXPECT_EQ(n == 0, CProjectile::GetEffectAnimation(n) == nullptr);
    }
}

TEST(CProjectile_EffectFactory, TintRowsPulseTheCreatureAndTheFireRowSendsItsPulse)
{
    struct Case {
        DWORD nEffect;
        bool bTarget;
        std::vector<std::string> asPulses; // on the creature at once
        size_t nSent;                      // add-effect messages queued
    };
    // Effect 35 is tried with and without a creature to show that the pulse needs one. Effect 9
    // has no tint at all, and effect 63 puts nothing on the creature at once but queues one
    // message.
    const Case aCases[] = {
        {35, true, {"0,128,255/30"}, 0},
        {35, false, {}, 0},
        {1, true, {"215,140,70/30"}, 0},
        {9, true, {}, 0},
        {63, true, {}, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.nEffect) + (c.bTarget ? " at a creature" : " alone"));
        // Each case gets a fresh world, since pulses left on the target by an earlier row would
        // add to the list compared below.
        CEffectWorld w;
        // Messages queued while the world was set up are dropped, so the count below covers just
        // what the factory sends.
        w.world.ClearMessages();
        std::unique_ptr<CProjectile> p(CProjectile::CreateEffectProjectile(c.nEffect, c.bTarget ? w.pTarget : nullptr));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Pulses(w.pTarget), c.asPulses);
        const std::vector<std::string> asSent = w.Sent("CMessageAddEffect");
        EXPECT_EQ(asSent.size(), c.nSent);
        if (c.nSent != 0) {
            // The message carries the red pulse to the creature, which adds it when it runs.
            w.world.Pump();
            EXPECT_EQ(Pulses(w.pTarget), std::vector<std::string>{"255,0,0/30"});
        }
    }
}

TEST(CProjectile_EffectFactory, PeersBuildAVisualEffectFromItsProjectileType)
{
    CEffectWorld w({}, [](COverrideApplication& resources) {
        fixtures::AnimationCells cells;
        cells.aSuffixes = {"CallLiH"};
        for (const auto& [sFile, data] : fixtures::WriteAnimationCells(cells))
            EXPECT_TRUE(resources.Add(sFile, data));
    });
    // The factory's number is one above the stored type: 4097 + 45 = 4142 goes in and 4141 is
    // stored.
    std::unique_ptr<CProjectile> p(CProjectile::CreateProjectile(4097 + 45, w.pSource, 0));
    auto* pColumn = dynamic_cast<CProjectileColumn*>(p.get());
    ASSERT_NE(pColumn, nullptr);
    EXPECT_EQ(std::string(pColumn->m_cell.m_cResCell.GetResRef().FormatResRef().GetString()), "CALLLIH");
    EXPECT_EQ(pColumn->m_projectileType, 4096 + 45);
    EXPECT_TRUE(Pulses(w.pSource).empty());
    // The non-divine branch: the peer never knows the caster's kind.
    std::unique_ptr<CProjectile> pAbjuration(CProjectile::CreateProjectile(4097 + 1, w.pSource, 0));
    // Effect 1 would sound EFF_P01 for a divine caster, so EFF_M02 shows which branch was taken.
    EXPECT_EQ(TravelSound(*pAbjuration), "EFF_M02");
    EXPECT_TRUE(Pulses(w.pSource).empty()) << "peers add no tint of their own";
    // A type past the rows still gives the caller an object, which shows nothing.
    std::unique_ptr<CProjectile> pPast(CProjectile::CreateProjectile(4097 + 200, w.pSource, 0));
    // CreateEffectProjectile gives null past its rows, but CreateProjectile answers row 200 with a
    // plain CProjectileDefault, so its callers still get an object.
    EXPECT_NE(dynamic_cast<CProjectileDefault*>(pPast.get()), nullptr);
}
