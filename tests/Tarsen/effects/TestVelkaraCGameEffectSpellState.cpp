// The named spell states, laid through the creature's intake and read back from the spell-state
// set, icons and statistics its effect passes rebuild.
#include "Tarsen/effects/VelkaraCGameEffectSpellState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CPeriodicAuraEvent.h"
#include "support/ConditionEffects.h"
#include "support/RecordingEffect.h"

namespace {

// The derived statistics a row may move, read after one pass.
std::vector<LONG> ReadStats(CGameSprite* pSprite, const std::vector<int>& anStats)
{
    // Values come back in the order of anStats, so entry i of two readings belongs to the same
    // statistic. An empty list gives an empty vector.
    std::vector<LONG> anValues;
    for (int nStat : anStats)
        anValues.push_back(pSprite->m_derivedStats.GetStat(nStat));
    return anValues;
}

} // namespace

// Each row is measured as the difference between two passes in a world of its own, so a row states
// what its effects add and not what the creature starts with.
TEST(VelkaraCGameEffectSpellState, MembersSetTheirStateIconAndStatistics)
{
    // One row: the effects laid together, then what a single pass must show of them.
    struct Case {
        const char* pszName;
        // Laid in this order before one common pass, so a row can show how two effects of the same
        // opcode combine.
        std::vector<ConditionLay> aLays;
        int nState;    // -1 none
        DWORD nIcon;   // 0xFFFF none
        std::vector<int> anStats;
        // Runs parallel to anStats. The check loop takes its length from anStats, so a row with
        // fewer deltas than statistics would read past the end.
        std::vector<LONG> anDeltas;
    };
    // A lay begins with opcode, param1 and param2. Repeated lays show the stacking rule: two
    // prayers move statistic 7 by 1 and not by 2, while a prayer (+1) and its curse (-1) come to 0
    // and leave the state and icon of the curse, 13 and 35.
    const Case aCases[] = {
        {"prayer", {{244}}, 12, 62, {50, 7, 9, 10, 11}, {1, 1, 1, 1, 1}},
        {"two prayers count once", {{244}, {244}}, 12, 62, {7}, {1}},
        {"a prayer and its curse", {{244}, {244, 0, 1}}, 13, 35, {7, 9}, {0, 0}},
        {"the curse alone", {{244, 0, 1}}, 13, 35, {7}, {-1}},
        {"recitation", {{249}}, 14, 64, {7, 11}, {2, 2}},
        {"state 35", {{282}}, 35, 0xFFFF, {}, {}},
        {"state 40", {{287}}, 40, 0xFFFF, {}, {}},
        {"state of param2 200", {{288, 0, 200}}, 200, 0xFFFF, {}, {}},
        {"state 91", {{446}}, 91, 0xFFFF, {}, {}},
        {"resistances", {{403}}, 2, 84, {14, 18, 22}, {1, 1, 1}},
        {"the strong state", {{409}}, 16, 67, {7, 9}, {1, 1}},
        {"the warded saves", {{401}}, 1, 9, {9, 10, 11}, {2, 2, 2}},
        {"state 8", {{407}}, 8, 87, {}, {}},
        {"state 29", {{418}}, 29, 19, {}, {}},
        {"state 59 with its first icon", {{433, 0, 0}}, 59, 130, {}, {}},
        {"state 59 with its second icon", {{433, 0, 1}}, 59, 145, {}, {}},
        {"state 59 of an unknown mode has no icon", {{433, 0, 7}}, 59, 0xFFFF, {}, {}},
        {"helpless", {{400}}, 0, 47, {}, {}},
        {"stilled", {{414}}, 21, 100, {}, {}},
        {"disheartened, twice counts once", {{452}, {452}}, 99, 35, {7}, {-1}},
        {"the aura", {{278}}, 47, 98, {}, {}},
        {"asleep", {{404}}, 36, 43, {}, {}},
        {"drowsy", {{404, 0, 1}}, -1, 43, {50, 7, 9, 10, 11}, {-2, -2, -2, -2, -2}},
        {"marked by the first mark", {{406}}, 5, 121, {}, {}},
        {"marked by the second mark", {{406, 0, 1}}, 6, 122, {}, {}},
        {"shielded", {{415}}, 24, 20, {}, {}},
        {"asleep with its own icon", {{419, 0, 1}}, 36, 88, {}, {}},
        {"warded", {{421}}, 30, 103, {14, 17, 9, 11}, {10, 10, 2, 2}},
        {"resistant, twice counts once", {{423}, {423}}, 32, 93, {14, 15, 16, 17}, {15, 15, 15, 15}},
        {"skinned", {{426}}, 55, 119, {14, 18, 9, 22, 21, 88}, {15, 3, 2, 10, 10, 8}},
        {"furious", {{427}}, 56, 120, {7}, {4}},
        {"state 58", {{432, 7}}, 58, 125, {}, {}},
        {"transformed at caster level 0", {{444}}, 90, 55, {9, 7}, {5, 0}},
        {"switched, first mode", {{450}}, 60, 96, {}, {}},
        {"switched, second mode", {{450, 0, 1}}, 73, 97, {}, {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        // This pass builds the derived set before anything is laid. Without it the first rebuild
        // would itself show up in the differences below.
        RunConditionPass(w.pTarget);
        const std::vector<LONG> anBefore = ReadStats(w.pTarget, c.anStats);
        for (const ConditionLay& lay : c.aLays)
            ASSERT_NE(LayCondition(w.pTarget, lay), nullptr);
        // The lays take effect on the statistics here, all in one rebuild.
        RunConditionPass(w.pTarget);
        const std::vector<LONG> anAfter = ReadStats(w.pTarget, c.anStats);
        for (size_t i = 0; i < c.anStats.size(); ++i)
            EXPECT_EQ(anAfter[i] - anBefore[i], c.anDeltas[i]) << "statistic " << c.anStats[i];
        // State 0 is a real one (the helpless row), which is why "none" is -1 and the test is >=
        // 0.
        if (c.nState >= 0)
            EXPECT_TRUE(w.pTarget->m_derivedStats.HasSpellState(c.nState));
        // Icon 0xFFFF stands for none and skips the lookup.
        if (c.nIcon != 0xFFFF)
            EXPECT_TRUE(w.pTarget->HasPortraitIcon(c.nIcon));
        // A set, because CountTimed counts by opcode. For two lays of 244 it is asked once and
        // gives 2, the number of lays; asked once per lay, the sum would be 4.
        std::set<WORD> aOpcodes;
        for (const ConditionLay& lay : c.aLays)
            aOpcodes.insert(lay.nOpcode);
        int nStaying = 0;
        for (WORD nOpcode : aOpcodes)
            nStaying += w.CountTimed(nOpcode);
        // Effects that count once in the statistics still stay on the creature one by one, so the
        // total is the number of lays and not the number of opcodes.
        EXPECT_EQ(nStaying, (int)c.aLays.size()) << "they stay";
    }
    // A state past the set sets nothing.
    CEffectWorld w;
    // Opcode 288 takes its state from param2, as in the row of 200 above. 300 lies past the 256
    // states read below.
    LayCondition(w.pTarget, {288, 0, 300});
    RunConditionPass(w.pTarget);
    // The whole range is searched and not one index, so a number wrapped into the set would be
    // found too: 300 cut to eight bits would appear as state 44.
    for (int n = 0; n < 256; ++n)
        ASSERT_FALSE(w.pTarget->m_derivedStats.HasSpellState(n)) << n;
}

// What a member makes its creature ignore, the visual bit it sets and the armour it grants at
// least, for as long as it lives.
TEST(VelkaraCGameEffectSpellState, MembersIgnoreOpcodesAndSetTheirVisualBit)
{
    // One row holds a single lay; its three expectations are checked together after one pass.
    struct Case {
        const char* pszName;
        ConditionLay lay;
        // Opcodes that must stand in the creature's effect immunities; an empty set checks none.
        std::set<LONG> aIgnored;
        // The exact bits newly set by the member, with 0 meaning that no new bit may appear.
        DWORD dwVisual;
        SHORT nArmorAtLeast;
    };
    const Case aCases[] = {
        {"401 ignores the charm of 412 and guards at least 2", {401}, {412}, 0, 2},
        {"407 ignores death by 420", {407}, {420}, 0, 0},
        {"418 ignores the holds and slows", {418}, {154, 158, 157, 109, 40, 176}, 0, 0},
        {"422 shows visual bit 17", {422}, {}, 1u << 17, 0},
        {"433 shows visual bit 25", {433}, {}, 1u << 25, 0},
        {"278 shows visual bit 8", {278}, {}, 1u << 8, 0},
        {"406 of the first mark shows bits 26 and 28", {406}, {}, (1u << 26) | (1u << 28), 0},
        {"406 of the second mark shows bits 27 and 29", {406, 0, 1}, {}, (1u << 27) | (1u << 29), 0},
        {"421 shows visual bit 13 and guards at least 6", {421}, {}, 1u << 13, 6},
        {"426 ignores skins, holds and slows, shows bit 6, guards at least 5",
         {426}, {218, 154, 158, 157, 109, 40, 176}, 1u << 6, 5},
        {"432 shows visual bit 30", {432}, {}, 1u << 30, 0},
        {"450 of the first mode shows bit 6", {450}, {}, 1u << 6, 0},
        {"450 of the second mode shows bit 7", {450, 0, 1}, {}, 1u << 7, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        RunConditionPass(w.pTarget);
        // Bits already standing before the lay are remembered here so that they can be masked out
        // of the result.
        const DWORD dwBefore = w.pTarget->m_derivedStats.m_dwVisualState;
        ASSERT_NE(LayCondition(w.pTarget, c.lay), nullptr);
        RunConditionPass(w.pTarget);
        for (LONG nOpcode : c.aIgnored)
            EXPECT_EQ(w.pTarget->m_derivedStats.m_effectImmunities.count(nOpcode), 1u) << nOpcode;
        // Masking with ~dwBefore leaves the bits that this member added. The comparison is for
        // equality, so an extra bit fails as well as a missing one; 406 of the first mark must
        // give bits 26 and 28 and nothing else.
        EXPECT_EQ(w.pTarget->m_derivedStats.m_dwVisualState & ~dwBefore, c.dwVisual);
        // The armour is read as the value itself, not as a difference from the pass before, and a
        // higher value also passes.
        EXPECT_GE(w.pTarget->m_derivedStats.m_aArmorClassParts[2], c.nArmorAtLeast);
    }
}

// The weakness rolls its d6 plus half the caster level (at most 5) once and takes 15 strength,
// never below 1.
TEST(VelkaraCGameEffectSpellState, WeaknessRollsByCasterLevelAndLeavesOneStrength)
{
    // nBonus is half the caster level, rounded down and held to 5: level 8 gives 4, level 11 gives
    // 5, level 15 gives 7 and is held to 5, level 1 gives 0.
    struct Case {
        DWORD nCasterLevel;
        LONG nBonus;
    };
    for (const Case& c : {Case{8, 4}, Case{15, 5}, Case{11, 5}, Case{1, 0}}) {
        SCOPED_TRACE(c.nCasterLevel);
        CEffectWorld w;
        // A strength of 10 less 15 would be -5, so the value of 1 expected below can come only
        // from the lower limit.
        w.pTarget->m_baseStats.SetU8(CCreatureFileBaseStats::ABILITIES, 10);
        RunConditionPass(w.pTarget);
        CGameEffect* p = LayCondition(w.pTarget, {405, 0, 0, 1});
        ASSERT_NE(p, nullptr);
        // The level has to be set before the next pass, because that pass makes the roll and the
        // result is then kept.
        p->m_casterLevel = c.nCasterLevel;
        RunConditionPass(w.pTarget);
        // The roll is left in param1. At level 8 it lies between 1 + 4 = 5 and 6 + 4 = 10.
        EXPECT_GE(p->m_param1, 1 + c.nBonus);
        EXPECT_LE(p->m_param1, 6 + c.nBonus);
        // Statistic 36 is the derived strength.
        EXPECT_EQ(w.pTarget->m_derivedStats.GetStat(36), 1);
        EXPECT_TRUE(w.pTarget->m_derivedStats.HasSpellState(4));
        EXPECT_TRUE(w.pTarget->HasPortraitIcon(90));
        // Remembered so that a further pass, which rebuilds the statistics, can be shown to reuse
        // the roll.
        const LONG nRolled = p->m_param1;
        RunConditionPass(w.pTarget);
        EXPECT_EQ(p->m_param1, nRolled) << "rolled once";
    }
}

// Opened to magic: spell resistance down by twice the caster level, held to 0-50.
TEST(VelkaraCGameEffectSpellState, OpenedToMagicLowersSpellResistanceWithinItsRange)
{
    // The results follow nResistance - 2 * nCasterLevel: 30 - 10 = 20, 6 - 20 = -14 held to 0, and
    // 50 - 0 = 50 at the upper limit.
    struct Case {
        SHORT nResistance;
        DWORD nCasterLevel;
        SHORT nAfter;
    };
    for (const Case& c : {Case{30, 5, 20}, Case{6, 10, 0}, Case{50, 0, 50}}) {
        SCOPED_TRACE(testing::Message() << c.nResistance << " at level " << c.nCasterLevel);
        CEffectWorld w;
        CGameEffect* p = LayCondition(w.pTarget, {451, 0, 0, 1});
        ASSERT_NE(p, nullptr);
        p->m_casterLevel = c.nCasterLevel;
        // The resistance is written straight into the derived set, where statistic 18 reads it.
        w.pTarget->m_derivedStats.m_aResistances[4] = c.nResistance;
        // Applied directly and not through RunConditionPass, since a pass rebuilds the derived set
        // and would discard the resistance just written.
        p->ApplyEffect(w.pTarget);
        EXPECT_EQ(w.pTarget->m_derivedStats.GetStat(18), c.nAfter);
        EXPECT_TRUE(w.pTarget->m_derivedStats.HasSpellState(140));
    }
}

// 413 turns the number in param2 into bits of the visual state. The cases cover single bits, pairs
// and a number past the last bit.
TEST(VelkaraCGameEffectSpellState, VisualBitsOfParamTwo)
{
    struct Case {
        DWORD dwParam2;
        DWORD dwBits;
    };
    // Numbers 3 and 31 set the one bit of that number (1 << 3 is 0x8). 18 and 20 set their bit and
    // the next: bits 18 and 19 make 0xC0000, bits 20 and 21 make 0x300000. 32 has no place in 32
    // bits and sets nothing.
    for (const Case& c : {Case{20, 0x300000}, Case{3, 0x8}, Case{18, 0xC0000}, Case{31, 0x80000000}, Case{32, 0}}) {
        SCOPED_TRACE(c.dwParam2);
        CEffectWorld w;
        RunConditionPass(w.pTarget);
        // Taken after a pass without the effect, so the comparison below sees the bits of 413
        // alone.
        const DWORD dwBefore = w.pTarget->m_derivedStats.m_dwVisualState;
        LayCondition(w.pTarget, {413, 0, c.dwParam2});
        RunConditionPass(w.pTarget);
        EXPECT_EQ(w.pTarget->m_derivedStats.m_dwVisualState & ~dwBefore, c.dwBits);
    }
}

// When 409 ends it adds 8 to statistic 30 of the effect bonuses and sends one sound. The end is
// called directly, so no time has to run out.
TEST(VelkaraCGameEffectSpellState, TheStrongStateEndsTiredWithItsSound)
{
    CEffectWorld w;
    CGameEffect* p = LayCondition(w.pTarget, {409, 0, 0, 0, 1});
    ASSERT_NE(p, nullptr);
    RunConditionPass(w.pTarget);
    // Read after the effect has been applied, so the 8 measured below belongs to its end and not
    // to its beginning.
    const LONG nFatigue = w.pTarget->m_effectBonusStats.GetStat(30);
    // Messages sent up to here are dropped; the sound counted below must come from OnRemove.
    w.world.ClearMessages();
    p->OnRemove(w.pTarget);
    // Checked at once, with no pass between that could change the bonus set.
    EXPECT_EQ(w.pTarget->m_effectBonusStats.GetStat(30), nFatigue + 8);
    const std::vector<std::string> asSounds = w.Sent("CMessagePlaySound");
    ASSERT_EQ(asSounds.size(), 1u);
    EXPECT_NE(asSounds[0].find("EFF_E01"), std::string::npos) << asSounds[0];
}

// The ward of 421 turns away its sixty projectile types, and the rebuilt list holds them again
// after every pass, no more and no fewer.
TEST(VelkaraCGameEffectSpellState, TheWardTurnsAwayItsProjectilesOnEveryPass)
{
    // The count is compared over several passes because the ward enters its types again on each
    // one: a list that was not emptied first would hold 120 of them after the second pass.
    CEffectWorld w;
    RunConditionPass(w.pTarget);
    // Types on the list without the ward are taken off the count below.
    const int nBefore = w.pTarget->m_derivedStats.m_cImmunitiesProjectile.GetCount();
    ASSERT_NE(LayCondition(w.pTarget, {421}), nullptr);
    for (int nPass = 0; nPass < 3; ++nPass) {
        SCOPED_TRACE(nPass);
        RunConditionPass(w.pTarget);
        const CImmunitiesProjectile& list = w.pTarget->m_derivedStats.m_cImmunitiesProjectile;
        EXPECT_EQ(list.GetCount() - nBefore, 60);
        // These types are paired with neighbours that must stay off the list: 1 with 2, 36 with
        // 37, 226 with 225, 233 with 234 and 350 with 351. A range one too long at such an edge
        // fails here.
        for (DWORD n : {1u, 36u, 187u, 226u, 233u, 350u})
            EXPECT_TRUE(list.OnList(n)) << n;
        for (DWORD n : {2u, 37u, 225u, 234u, 351u})
            EXPECT_FALSE(list.OnList(n)) << n;
    }
}

// 431 takes param1 from the to-hit bonus and the saves and five times param1 from the hit
// points. When that leaves none, a DEATH effect of kind 4 from the effect's source goes to the
// creature, which ends at 0 hit points with a maximum of 1, and the effect ends. param1 from data
// as large as it comes is held to the 16-bit fields.
TEST(VelkaraCGameEffectSpellState, WastingTakesHitPointsAndKillsAtNone)
{
    // Hit points start at 12 and lose five times param1: 12 - 5 = 7 for 1, while 12 - 15 is below
    // 0 for 3 and kills. Five times 0x7FFFFFFF does not fit 32 bits, so the last two cases also
    // show that the sign survives: the one kills, the other raises the hit points to the 16-bit
    // limit of 32767.
    struct Case {
        LONG nParam1;
        SHORT nHitPointsAfter;
        BOOL bKills;
    };
    for (const Case& c : {Case{1, 7, FALSE}, Case{3, 0, TRUE}, Case{0x7FFFFFFF, 0, TRUE}, Case{-0x7FFFFFFF, 32767, FALSE}}) {
        SCOPED_TRACE(c.nParam1);
        CEffectWorld w;
        // Maximum and current hit points are both set, since the loss is checked on the current
        // value and, after a death, on the maximum too.
        w.pTarget->m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, 12);
        w.pTarget->m_nHitPoints = 12;
        RunConditionPass(w.pTarget);
        const LONG nSave = w.pTarget->m_derivedStats.GetStat(9);
        // The source is given in the lay so that the DEATH effect can be checked for carrying the
        // same one.
        CGameEffect* p = LayCondition(w.pTarget, {431, c.nParam1, 0, 0, 60, 0, w.nSource});
        ASSERT_NE(p, nullptr);
        // Stands before the pass so that the effects applied during it are recorded.
        CRecordedEffects recorded;
        RunConditionPass(w.pTarget);
        EXPECT_EQ(w.pTarget->m_nHitPoints, c.nHitPointsAfter);
        // The state is set in the killing cases too.
        EXPECT_TRUE(w.pTarget->m_derivedStats.HasSpellState(57));
        // Opcode 13 is the DEATH effect. It is counted and not merely looked for, so a second one
        // from the same pass would fail.
        int nDeaths = 0;
        for (const auto& pApplied : recorded.Applied())
            if (pApplied->m_opcode == 13) {
                ++nDeaths;
                EXPECT_EQ(pApplied->m_param2, 4u);
                EXPECT_EQ(pApplied->m_sourceId, w.nSource);
            }
        EXPECT_EQ(nDeaths, c.bKills ? 1 : 0);
        if (c.bKills) {
            EXPECT_EQ(w.pTarget->m_derivedStats.GetStat(1), 1);
            EXPECT_EQ(w.CountTimed(431), 0) << "done";
        } else {
            // For param1 of 1 the save drops by 1. In the other surviving case, the huge negative
            // one, both sides have nSave taken off, so the check says that the save itself is 40,
            // its upper limit.
            EXPECT_EQ(w.pTarget->m_derivedStats.GetStat(9) - nSave, c.nParam1 == 1 ? -1 : 40 - nSave);
            // Current hit points are not rebuilt from the creature file, so a loss repeated on
            // this pass would leave 7 - 5 = 2.
            RunConditionPass(w.pTarget);
            EXPECT_EQ(w.pTarget->m_nHitPoints, c.nHitPointsAfter) << "the hit points go once";
        }
    }
}

// 444 rolls (caster level)d6 hit points, 2d4 strength and 2d4 dexterity once and keeps them;
// half the caster level to hit, 5 to fortitude, 4 armour, and no wizard or priest spells.
TEST(VelkaraCGameEffectSpellState, TheTransformationRollsOnceAndForbidsSpells)
{
    // Known base values make the gains readable; the same expectations are then checked after two
    // passes, which shows that the rolls are kept while the derived gains are made anew.
    CEffectWorld w;
    w.pTarget->m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, 20);
    w.pTarget->m_baseStats.SetU8(CCreatureFileBaseStats::ABILITIES, 10);     // strength
    w.pTarget->m_baseStats.SetU8(CCreatureFileBaseStats::ABILITIES + 3, 10); // dexterity
    w.pTarget->m_nHitPoints = 20;
    RunConditionPass(w.pTarget);
    // A copy and not a reference: the passes below rebuild m_derivedStats, and a reference would
    // compare the new values with themselves.
    const CDerivedStats before = w.pTarget->m_derivedStats;
    CGameEffect* p = LayCondition(w.pTarget, {444, 0, 0, 0});
    ASSERT_NE(p, nullptr);
    // Level 4 means 4d6 hit points, 4 to 24, and 4 / 2 = 2 to hit. It is set before the first pass
    // because the dice are rolled there.
    p->m_casterLevel = 4;
    for (int nPass = 0; nPass < 2; ++nPass) {
        SCOPED_TRACE(nPass);
        RunConditionPass(w.pTarget);
        const CDerivedStats& stats = w.pTarget->m_derivedStats;
        EXPECT_GE(p->m_param3, 4);
        EXPECT_LE(p->m_param3, 24);
        // param4 keeps the strength roll and param5 the dexterity roll; 2d4 lies between 2 and 8.
        for (LONG n : {p->m_param4, p->m_param5}) {
            EXPECT_GE(n, 2);
            EXPECT_LE(n, 8);
        }
        EXPECT_EQ(stats.GetStat(1) - before.GetStat(1), p->m_param3);
        // The maximum is derived and gets its gain on every pass, but the current hit points
        // persist between passes. A gain repeated on the second pass would make 20 + 2 * param3.
        EXPECT_EQ(w.pTarget->m_nHitPoints, 20 + p->m_param3) << "once";
        EXPECT_EQ(stats.GetStat(36) - before.GetStat(36), p->m_param4);
        EXPECT_EQ(stats.GetStat(40) - before.GetStat(40), p->m_param5);
        EXPECT_EQ(stats.GetStat(7) - before.GetStat(7), 2);
        EXPECT_EQ(stats.GetStat(9) - before.GetStat(9), 5);
        EXPECT_EQ(stats.m_aArmorClassParts[0] - before.m_aArmorClassParts[0], 4);
        // Spell types 1 and 2 are forbidden, while type 4 stays open.
        EXPECT_TRUE(stats.IsSpellTypeDisabled(1));
        EXPECT_TRUE(stats.IsSpellTypeDisabled(2));
        EXPECT_FALSE(stats.IsSpellTypeDisabled(4));
    }
}

// The shield of 415 adds 3 armour up to caster level 5, 4 up to 11, then 5.
TEST(VelkaraCGameEffectSpellState, TheShieldGrowsWithTheCasterLevel)
{
    // The levels stand on both sides of each step: 5 and 6 for the change from 3 to 4, 11 and 12
    // for the change from 4 to 5. Level 0x120 (288) shows that the armour stops growing.
    struct Case {
        DWORD nCasterLevel;
        SHORT nArmor;
    };
    for (const Case& c : {Case{0, 3}, Case{5, 3}, Case{6, 4}, Case{11, 4}, Case{12, 5}, Case{0x120, 5}}) {
        SCOPED_TRACE(c.nCasterLevel);
        CEffectWorld w;
        RunConditionPass(w.pTarget);
        const SHORT nBefore = w.pTarget->m_derivedStats.m_aArmorClassParts[0];
        CGameEffect* p = LayCondition(w.pTarget, {415});
        ASSERT_NE(p, nullptr);
        // Set after the lay and before the pass, which reads the level when it works out the
        // armour.
        p->m_casterLevel = c.nCasterLevel;
        RunConditionPass(w.pTarget);
        EXPECT_EQ(w.pTarget->m_derivedStats.m_aArmorClassParts[0] - nBefore, c.nArmor);
    }
}

// The four switches, the value of state 58 and the second to-hit value live as long as their
// effects: the next rebuild after the effect goes starts them at 0.
TEST(VelkaraCGameEffectSpellState, SwitchesAndValuesLastAsLongAsTheirEffects)
{
    // The switches and the value of state 58 are expected as they stand; the second to-hit value
    // is expected as a gain over the pass before the lay.
    struct Case {
        const char* pszName;
        ConditionLay lay;
        std::vector<DWORD> anSwitches;
        LONG nState58Value;
        SHORT nSecondToHit;
    };
    // For 450 the mode is param2: 0 turns on three switches, 1 all four, and the unknown 2 none.
    const Case aCases[] = {
        {"426 turns on the first three", {426}, {1, 1, 1, 0}, 0, 0},
        {"450 of the first mode the first three", {450}, {1, 1, 1, 0}, 0, 0},
        {"450 of the second mode all four", {450, 0, 1}, {1, 1, 1, 1}, 0, 0},
        {"450 of another mode none", {450, 0, 2}, {0, 0, 0, 0}, 0, 0},
        {"432 hands on param1", {432, 9}, {0, 0, 0, 0}, 9, 0},
        {"427 raises the second to-hit value", {427}, {0, 0, 0, 0}, 0, 4},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        RunConditionPass(w.pTarget);
        // m_nUnused016 is the field in which the second to-hit value is kept.
        const SHORT nSecondBefore = w.pTarget->m_derivedStats.m_nUnused016;
        CGameEffect* p = LayCondition(w.pTarget, c.lay);
        ASSERT_NE(p, nullptr);
        RunConditionPass(w.pTarget);
        // A reference here, so the checks after the removal read the set as the last pass rebuilt
        // it.
        const CDerivedStats& stats = w.pTarget->m_derivedStats;
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(stats.m_aStateSwitches[n], c.anSwitches[(size_t)n]) << n;
        EXPECT_EQ(stats.m_nState58Value, c.nState58Value);
        EXPECT_EQ(stats.m_nUnused016 - nSecondBefore, c.nSecondToHit);
        // Taking the effects away is not enough by itself; the pass that follows rebuilds the set
        // without them.
        w.pTarget->m_aEffects.RemoveAllEffects();
        RunConditionPass(w.pTarget);
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(stats.m_aStateSwitches[n], 0u) << n;
        EXPECT_EQ(stats.m_nState58Value, 0);
        // This one returns to the value it had before the lay, which need not be 0.
        EXPECT_EQ(stats.m_nUnused016, nSecondBefore);
    }
}

// 404 param2 0 and 419 param2 1 lay the creature down until the effect ends: a SETSEQUENCE
// effect waits for the end, the creature lies (sequence 17) and what it did is broken off.
// 419 of another mode only sets the sleeping bits.
TEST(VelkaraCGameEffectSpellState, TheSleepersLieDownUntilTheirEffectEnds)
{
    struct Case {
        const char* pszName;
        ConditionLay lay;
        BOOL bLies;
    };
    // The same param2 means opposite things to the two opcodes: 0 lays the creature down for 404,
    // 1 does so for 419.
    const Case aCases[] = {
        {"404 asleep", {404, 0, 0, 0, 30}, TRUE},
        {"404 drowsy", {404, 0, 1, 0, 30}, FALSE},
        {"419 asleep", {419, 0, 1, 0, 30}, TRUE},
        {"419 of mode 0", {419, 0, 0, 0, 30}, FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        RunConditionPass(w.pTarget);
        // Cleared after the first pass, so an interrupt found below was set by the effect.
        w.pTarget->m_interrupt = FALSE;
        ASSERT_NE(LayCondition(w.pTarget, c.lay), nullptr);
        RunConditionPass(w.pTarget);
        // Opcode 138 is the waiting SETSEQUENCE effect; a creature that does not lie down gets
        // none.
        EXPECT_EQ(w.CountTimed(138), c.bLies ? 1 : 0);
        EXPECT_EQ(w.pTarget->m_nSequence == 17, c.bLies);
        EXPECT_EQ(w.pTarget->m_interrupt != FALSE, c.bLies);
        // Sleeping is wider than lying: 419 sets the bits in either mode, 404 only with param2 0.
        // So 419 of mode 0 is asleep and yet does not lie.
        const BOOL bAsleep = c.lay.nOpcode == 419 || c.lay.dwParam2 == 0;
        // Both bits of 0x21 must be set; one alone does not count as asleep.
        EXPECT_EQ((w.pTarget->m_derivedStats.m_generalState & 0x21) == 0x21, bAsleep);
        // The sleeping effect is applied again here and must not queue a second SETSEQUENCE.
        RunConditionPass(w.pTarget);
        EXPECT_EQ(w.CountTimed(138), c.bLies ? 1 : 0) << "one wake-up";
    }
}

// The aura of 278 carries a periodic event from its first application to its end, in the name of
// its source and parent; on a dead creature it ends.
TEST(VelkaraCGameEffectSpellState, TheAuraCarriesItsEventUntilTheCreatureDies)
{
    CEffectWorld w;
    RunConditionPass(w.pTarget);
    CGameEffect* p = LayCondition(w.pTarget, {278, 0, 0, 0, 60, 0, w.nSource});
    ASSERT_NE(p, nullptr);
    // The parent is set before the first pass because the event created there takes its name from
    // it.
    p->m_parentResource = CResRef("SPPR999");
    // The second round shows that a further pass neither adds another event nor changes the one
    // that is there.
    for (int nPass = 0; nPass < 2; ++nPass) {
        RunConditionPass(w.pTarget);
        // An assertion that stops the test, since the next statement takes element 0 of the list.
        ASSERT_EQ(w.pTarget->m_periodicEvents.GetCount(), 1);
        const CPeriodicAuraEvent* pEvent =
            dynamic_cast<const CPeriodicAuraEvent*>(w.pTarget->m_periodicEvents.GetAt(0));
        ASSERT_NE(pEvent, nullptr);
        EXPECT_EQ(pEvent->m_nRadius, 100);
        EXPECT_EQ(pEvent->m_nPeriod, 105u);
        // The event takes its times from the effect: the start from m_special, the end from
        // m_duration.
        EXPECT_EQ(pEvent->m_nStartTime, (DWORD)p->m_special);
        EXPECT_EQ(pEvent->m_nEndTime, p->m_duration);
        EXPECT_EQ(pEvent->m_nSourceId, w.nSource);
        EXPECT_EQ(pEvent->m_sName, CResRef("SPPR999"));
    }
    // Flag 0x800 marks the creature dead. It is added to the base flags, keeping the others, so
    // that it is still there when the next pass rebuilds from them.
    w.pTarget->m_baseStats.SetStateFlags(w.pTarget->m_baseStats.GetStateFlags() | 0x800);
    RunConditionPass(w.pTarget);
    EXPECT_EQ(w.pTarget->m_periodicEvents.GetCount(), 0);
    EXPECT_EQ(w.CountTimed(278), 0);
}

// The lost morale of 452 is one point nearer the break in the derived set; the creature file's
// morale byte keeps its value however many passes run.
TEST(VelkaraCGameEffectSpellState, DisheartenedMoraleIsDerived)
{
    // Statistic 46 is the morale break. With a break of 5 the lost point shows as 6, while the
    // morale of 10 in the creature file is left alone.
    CEffectWorld w;
    w.pTarget->m_baseStats.SetU8(CCreatureFileBaseStats::MORALE, 10);
    w.pTarget->m_baseStats.SetU8(CCreatureFileBaseStats::MORALE_BREAK, 5);
    RunConditionPass(w.pTarget);
    ASSERT_NE(LayCondition(w.pTarget, {452}), nullptr);
    // Three passes tell a derived change from one that piles up: added to a lasting value, the
    // break would reach 8.
    for (int nPass = 0; nPass < 3; ++nPass) {
        RunConditionPass(w.pTarget);
        EXPECT_EQ(w.pTarget->m_derivedStats.GetStat(46), 6);
        EXPECT_EQ(w.pTarget->m_baseStats.U8(CCreatureFileBaseStats::MORALE), 10);
    }
    // With the effect gone the break is back at 5 after one rebuild, so nothing had been written
    // to the base value.
    w.pTarget->m_aEffects.RemoveAllEffects();
    RunConditionPass(w.pTarget);
    EXPECT_EQ(w.pTarget->m_derivedStats.GetStat(46), 5);
}

// The end sounds of the members that have one.
TEST(VelkaraCGameEffectSpellState, MembersEndWithTheirSound)
{
    // One member and the name that its end sound message must contain.
    struct Case {
        ConditionLay lay;
        const char* pszSound; // null: none
    };
    const Case aCases[] = {
        {{415}, "EFF_E03"}, {{426}, "EFF_E01"}, {{427}, "EFF_E01"}, {{444}, "EFF_E01"},
        {{450}, "EFF_E01"}, {{452}, "EFF_E04"}, {{421}, nullptr},   {{423}, nullptr},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.lay.nOpcode);
        CEffectWorld w;
        CGameEffect* p = LayCondition(w.pTarget, c.lay);
        ASSERT_NE(p, nullptr);
        // The member is applied once before it ends, as it would be in play; messages of that
        // application are cleared next.
        RunConditionPass(w.pTarget);
        w.world.ClearMessages();
        p->OnRemove(w.pTarget);
        const std::vector<std::string> asSounds = w.Sent("CMessagePlaySound");
        // A silent member must send no sound at all, and its case ends here because the checks
        // below need one message.
        if (c.pszSound == nullptr) {
            EXPECT_TRUE(asSounds.empty());
            continue;
        }
        ASSERT_EQ(asSounds.size(), 1u);
        EXPECT_NE(asSounds[0].find(c.pszSound), std::string::npos) << asSounds[0];
    }
}

// The line of a member shows on its first application only, however many passes follow.
TEST(VelkaraCGameEffectSpellState, MembersShowTheirLineOnce)
{
    // nLine is the number of the text that the member shows.
    struct Case {
        ConditionLay lay;
        DWORD nLine;
    };
    const Case aCases[] = {
        {{278}, 7879},       {{404}, 4390},  {{406, 0, 1}, 736}, {{415}, 14785}, {{419, 0, 1}, 20438},
        {{421}, 8104},       {{423}, 8842},  {{432}, 17063},     {{450}, 14771}, {{450, 0, 1}, 14771},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.lay.nOpcode);
        CEffectWorld w;
        RunConditionPass(w.pTarget);
        // Cleared before the lay, so lines shown from the intake onward count.
        w.world.ClearMessages();
        ASSERT_NE(LayCondition(w.pTarget, c.lay), nullptr);
        for (int nPass = 0; nPass < 3; ++nPass)
            RunConditionPass(w.pTarget);
        const std::vector<std::string> asLines = w.Lines();
        // A line may appear as text containing "T" and its number or as the bare reference "#" and
        // its number, such as T7879 or #7879. Either form counts, and the two together must come
        // to one.
        const std::string sText = "T" + std::to_string(c.nLine);
        const std::string sRef = "#" + std::to_string(c.nLine);
        EXPECT_EQ(std::count_if(asLines.begin(), asLines.end(),
                                [&](const std::string& s) { return s.find(sText) != std::string::npos || s == sRef; }),
                  1);
    }
}

// A mark keeps one caster record while it lasts: the list starts empty on every pass.
TEST(VelkaraCGameEffectSpellState, TheMarkKeepsOneCasterRecordWhileItLasts)
{
    // The record is added again by each pass while 406 is there, so the list has to be emptied
    // first: otherwise it would hold three records after the third pass.
    CEffectWorld w;
    RunConditionPass(w.pTarget);
    CGameEffect* p = LayCondition(w.pTarget, {406});
    ASSERT_NE(p, nullptr);
    // A level chosen before the first pass lets the record be recognised as coming from this
    // effect.
    p->m_casterLevel = 7;
    for (int nPass = 0; nPass < 3; ++nPass) {
        RunConditionPass(w.pTarget);
        ASSERT_EQ(w.pTarget->m_casterRecords.size(), 1u);
        EXPECT_EQ(w.pTarget->m_casterRecords[0].m_nCasterLevel, 7u);
    }
    // Once the mark is gone, the next pass empties the list and nothing fills it again.
    w.pTarget->m_aEffects.RemoveAllEffects();
    RunConditionPass(w.pTarget);
    EXPECT_TRUE(w.pTarget->m_casterRecords.empty());
}
