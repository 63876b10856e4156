// The special effects beside the spell states: poison slowing, draining, removal by spell,
// slaying by race, damage reduction and restoration, laid on a creature of an effect world.
#include "Tarsen/effects/CGameEffectSpellStateFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/VelkaraCGameEffectSlayRaceChance.h"
#include "Tarsen/game/CDamageReductionEntry.h"
#include "support/ConditionEffects.h"

namespace {

// Tries each special effect on a fresh creature, in one of two ways. Effects that must sit on the
// creature are laid with LayCondition and worked by a pass; the effect under test is mostly built
// alone, held by a unique_ptr and applied directly, so its m_done can still be read afterwards.
// FirstOfOpcode fetches the first listed effect of an opcode, or null, and its pointer is borrowed
// from the creature's list. What an effect does to others is read from the messages it sends, so
// these are cleared just before it is applied.
CGameEffect* FirstOfOpcode(CGameSprite* pSprite, DWORD nOpcode)
{
    for (CGameEffect* p : pSprite->m_aEffects)
        if (p->m_opcode == nOpcode)
            return p;
    return nullptr;
}

} // namespace

TEST(VelkaraCGameEffectSlowPoison, RunningPoisonsTakeTheNextKindAndEightTimesTheirTime)
{
    struct Case {
        DWORD dwKind;
        BYTE nTiming;
        DWORD dwKindAfter;
        DWORD nTicksLeftAfter; // 0: unchanged
    };
    // Ten seconds are 150 ticks at 15 a second, and eight times that is 80 * 15 = 1200, so with
    // the clock at 1000 the end moves from 1150 to 2200. Kind 2 becomes 4 and 4 becomes 5. Kind 3
    // keeps its number but has its amount raised instead, from 2 to 14. Kind 1 and the permanent
    // poison stay as they were.
    const Case aCases[] = {{2, 0, 4, 80 * 15}, {4, 0, 5, 80 * 15}, {3, 0, 3, 80 * 15}, {1, 0, 1, 0}, {2, 1, 2, 0}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.dwKind << " timing " << (int)c.nTiming);
        CEffectWorld w;
        ASSERT_NE(LayCondition(w.pTarget, {25, 2, c.dwKind, c.nTiming, 10}), nullptr);
        RunConditionPass(w.pTarget); // a timed poison's end becomes a tick of the clock
        CGameEffect* pPoison = FirstOfOpcode(w.pTarget, 25);
        ASSERT_NE(pPoison, nullptr);
        // Taken after the pass, when the end is already a clock tick; before it the field still
        // held the 10 seconds.
        const DWORD nEndBefore = pPoison->m_duration;
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(239));
        p->ApplyEffect(w.pTarget);
        EXPECT_TRUE(p->m_done);
        EXPECT_EQ(pPoison->m_param2, c.dwKindAfter);
        EXPECT_EQ(pPoison->m_duration, c.nTicksLeftAfter != 0 ? 1000 + c.nTicksLeftAfter : nEndBefore);
        EXPECT_EQ(pPoison->m_param1, c.dwKind == 3 && c.nTiming == 0 ? 14 : 2);
    }
    // A poison whose end lies near the top of the clock saturates.
    CEffectWorld w;
    LayCondition(w.pTarget, {25, 2, 2, 0, 10});
    RunConditionPass(w.pTarget);
    CGameEffect* pPoison = FirstOfOpcode(w.pTarget, 25);
    // Eight times the time left no longer fits 32 bits. Wrapped around, the new end would fall
    // before the old one and the slowed poison would stop sooner.
    pPoison->m_duration = 0xF0000000u;
    std::unique_ptr<CGameEffect> p(CEffectWorld::Make(239));
    p->ApplyEffect(w.pTarget);
    EXPECT_EQ(pPoison->m_duration, 0xFFFFFFFFu);
}

TEST(VelkaraCGameEffectVampiricTouch, DrainsWhatTheCreatureHasAndGivesItToTheSource)
{
    struct Case {
        SHORT nHitPoints;
        LONG nDrained;
    };
    // The drain is 10, but no more than the creature has: 50 falls to 40 and 6 to 0. At 0 or below
    // nothing is taken, so -2 stays -2 and no heal is sent.
    for (const Case& c : {Case{50, 10}, Case{6, 6}, Case{-2, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.nHitPoints);
        CEffectWorld w;
        w.pTarget->m_nHitPoints = c.nHitPoints;
        w.world.ClearMessages();
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(241, 10, 0, 1, w.nSource));
        p->ApplyEffect(w.pTarget);
        EXPECT_TRUE(p->m_done);
        EXPECT_EQ(w.pTarget->m_nHitPoints, c.nHitPoints - c.nDrained);
        std::vector<std::string> asHeals;
        // Position 18 is the length of the message's name and one space, so the match is on the
        // target that opens the text and not on a number further along.
        for (const std::string& s : w.Sent("CMessageAddEffect"))
            if (s.find("opcode 18 ") != std::string::npos && s.find("target " + std::to_string(w.nSource) + " ") == 18)
                asHeals.push_back(s);
        EXPECT_EQ(asHeals.size(), c.nDrained > 0 ? 1u : 0u);
    }
}

TEST(VelkaraCGameEffectRemoveSpellEffects, TakesTheSpellsEffectsAlsoWhenItIsOneOfThem)
{
    for (bool bUnderPass : {false, true}) {
        SCOPED_TRACE(bUnderPass ? "under a pass, naming its own parent" : "applied alone");
        CEffectWorld w;
        // Two effects share one parent spell and must both go; the 446 laid below has another
        // parent and must stay.
        for (WORD nOpcode : {282, 287})
            LayCondition(w.pTarget, {nOpcode, 0, 0, 0, 60})->m_parentResource = CResRef("SPWI110");
        LayCondition(w.pTarget, {446, 0, 0, 0, 60})->m_parentResource = CResRef("SPWI304");
        if (bUnderPass) {
            // The remover carries the parent it is told to remove, so it is itself among the
            // effects to go while the pass is working through the list. The name is given in lower
            // case to show that case does not matter in the match.
            CGameEffect* pRemover = LayCondition(w.pTarget, {254, 0, 0, 1, 0, 0, -1, "spwi110"});
            ASSERT_NE(pRemover, nullptr);
            pRemover->m_parentResource = CResRef("SPWI110");
            RunConditionPass(w.pTarget);
        } else {
            std::unique_ptr<CGameEffect> p(CEffectWorld::Make(254));
            p->m_resource = CResRef("spwi110");
            p->ApplyEffect(w.pTarget);
        }
        EXPECT_EQ(w.CountTimed(282), 0);
        EXPECT_EQ(w.CountTimed(287), 0);
        EXPECT_EQ(w.CountTimed(446), 1);
        EXPECT_EQ(w.CountTimed(254), 0);
    }
}

TEST(VelkaraCGameEffectSlayRaceChance, TheChanceFallsWithTheLevel)
{
    struct Case {
        BYTE nRace;
        BYTE nLevel;
        int nChance;
    };
    // Level alone does not decide: race 108 goes from 100 at level 4 to 95 at level 5 and 20 at
    // level 12, while race 164 has 5 even at level 1. Race 1 is not affected at all.
    const Case aCases[] = {{108, 4, 100}, {108, 5, 95}, {115, 8, 50}, {167, 10, 35}, {108, 12, 20}, {164, 1, 5}, {1, 1, 0}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << (int)c.nRace << " level " << (int)c.nLevel);
        CEffectWorld w;
        // Starts from the creature's present type so that the race is the one field that changes.
        CAIObjectType type(w.pTarget->GetAIType());
        type.m_nRace = c.nRace;
        w.pTarget->SetTypeAI(type, TRUE, TRUE);
        w.pTarget->m_baseStats.SetU8(CCreatureFileBaseStats::LEVEL_SUM, c.nLevel);
        EXPECT_EQ(VelkaraCGameEffectSlayRaceChance::GetChance(w.pTarget), c.nChance);
        w.world.ClearMessages();
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(284, 0, 0, 1, w.nSource));
        p->ApplyEffect(w.pTarget);
        EXPECT_TRUE(p->m_done);
        size_t nDeaths = 0;
        for (const std::string& s : w.Sent("CMessageAddEffect"))
            nDeaths += s.find("opcode 13 ") != std::string::npos;
        // Just the two certain ends are checked for a death. For chances between them a roll
        // decides, so the count may be 0 or 1.
        if (c.nChance == 100)
            EXPECT_EQ(nDeaths, 1u) << "slain";
        if (c.nChance == 0)
            EXPECT_EQ(nDeaths, 0u);
    }
}

TEST(VelkaraCGameEffectDamageReduction, AmountByParamOneOrFivePerLevel)
{
    struct Case {
        LONG nParam1;
        DWORD dwParam2;
        LONG nAmount, nEnchantment;
    };
    // With param1 at 0 the amount is five times the resulting enchantment: param2 6 comes out as 3
    // and gives 15, param2 2 gives 10. A param1 other than 0 is the amount itself, as with 7.
    for (const Case& c : {Case{0, 6, 15, 3}, Case{0, 2, 10, 2}, Case{7, 1, 7, 1}}) {
        SCOPED_TRACE(testing::Message() << c.nParam1 << " " << c.dwParam2);
        CEffectWorld w;
        // Emptied first, so that the single entry found afterwards must be the effect's own.
        w.pTarget->m_derivedStats.m_damageReduction.clear();
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(436, c.nParam1, c.dwParam2, 0));
        p->ApplyEffect(w.pTarget);
        EXPECT_FALSE(p->m_done);
        ASSERT_EQ(w.pTarget->m_derivedStats.m_damageReduction.size(), 1u);
        const CDamageReductionEntry& entry = w.pTarget->m_derivedStats.m_damageReduction[0];
        EXPECT_EQ(entry.m_nAmount, c.nAmount);
        EXPECT_EQ(entry.m_nEnchantment, c.nEnchantment);
        EXPECT_EQ(entry.m_damageTypes.size(), 6u);
    }
    // The missile reduction: ten against the two missile types whatever param1 says.
    CEffectWorld w;
    w.pTarget->m_derivedStats.m_damageReduction.clear();
    // param1 is 3 here to show that it is ignored: the amount is still 10, while param2 still
    // gives the enchantment.
    std::unique_ptr<CGameEffect> p(CEffectWorld::Make(443, 3, 2, 0));
    p->ApplyEffect(w.pTarget);
    EXPECT_FALSE(p->m_done);
    ASSERT_EQ(w.pTarget->m_derivedStats.m_damageReduction.size(), 1u);
    EXPECT_EQ(w.pTarget->m_derivedStats.m_damageReduction[0].m_nAmount, 10);
    EXPECT_EQ(w.pTarget->m_derivedStats.m_damageReduction[0].m_nEnchantment, 2);
    EXPECT_EQ(w.pTarget->m_derivedStats.m_damageReduction[0].m_damageTypes.size(), 2u);
}

TEST(VelkaraCGameEffectAllSaves, TheThreeSavesFollowOneRuleAndRange)
{
    struct Case {
        const char* pszName;
        LONG nParam1;
        DWORD dwParam2;
        BYTE nTiming;
        signed char nBase;
        LONG nBaseAfter;   // the creature file's three bytes
        LONG nDerived;     // the three derived saves
        bool bDone;
    };
    // The sum is held to -40 to 40: 35 + 10 = 45 becomes 40, and 10 - 90 = -80 becomes -40. A
    // permanent effect writes the three bytes and is done; a living one leaves them at 10 and
    // moves just the derived saves.
    const Case aCases[] = {
        {"permanent +10 on 35 stops at 40", 10, 0, 1, 35, 40, 40, true},
        {"permanent -90 on 10 stops at -40", -90, 0, 1, 10, -40, -40, true},
        {"while it lives, set to -5", -5, 1, 0, 10, 10, -5, false},
        {"while it lives, +3", 3, 0, 0, 10, 10, 13, false},
        {"mode 3 is no mode", 3, 3, 0, 10, 10, 10, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        for (DWORD nAt : {0x52u, 0x53u, 0x54u})
            pSprite->m_baseStats.SetU8(nAt, (BYTE)c.nBase);
        pSprite->ApplyEffectPass();
        ASSERT_NE(LayCondition(pSprite, {238, c.nParam1, c.dwParam2, c.nTiming}), nullptr);
        pSprite->ApplyEffectPass();
        for (DWORD nAt : {0x52u, 0x53u, 0x54u})
            EXPECT_EQ((signed char)pSprite->m_baseStats.U8(nAt), c.nBaseAfter) << nAt;
        for (int nStat : {9, 10, 11})
            EXPECT_EQ((SHORT)pSprite->m_derivedStats.GetStat(nStat), c.nDerived) << nStat;
        EXPECT_EQ(w.CountTimed(238) == 0, c.bDone);
    }
}

TEST(VelkaraCGameEffectRestoration, LoweredAbilitiesComeBackAndRaisedOnesStay)
{
    CEffectWorld w;
    // One lowering and one raising of the same ability, so the test can tell that the sign of the
    // change decides and not the opcode. The 50 below is positive but stands for a half, so it
    // counts as a lowering too.
    LayCondition(w.pTarget, {44, -2, 0, 0, 60});
    LayCondition(w.pTarget, {44, 2, 0, 0, 60});
    LayCondition(w.pTarget, {10, 50, 2, 0, 60}); // constitution to half
    RunConditionPass(w.pTarget);
    std::unique_ptr<CGameEffect> p(CEffectWorld::Make(447));
    p->ApplyEffect(w.pTarget);
    EXPECT_TRUE(p->m_done);
    std::vector<LONG> anStrength;
    for (CGameEffect* pEffect : w.pTarget->m_aEffects)
        if (pEffect->m_opcode == 44)
            anStrength.push_back(pEffect->m_param1);
    // Comparing the whole list proves both halves at once: the -2 is gone and the +2 is still
    // there.
    EXPECT_EQ(anStrength, std::vector<LONG>{2});
    EXPECT_EQ(w.CountTimed(10), 0);
}
