// The statistic modifiers, laid on a creature through its intake as items and spells lay them,
// and read back from the statistics its next effect pass rebuilds.
#include "Tarsen/effects/CGameEffectModifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/rules/CItem.h"
#include "support/EffectWorld.h"
#include "support/TestWorld.h"

namespace {

// The case tables brace these in field order: {44, 2, 0, 2} is opcode 44 with an amount of 2,
// param2 0, while equipped. Give uses the timing twice, as the record's duration type and to
// choose the creature's list.
struct Lay {
    WORD nOpcode;
    LONG nParam1;
    DWORD dwParam2;
    BYTE nTiming; // 1 permanent, 2 while equipped
};

// The record's effect handed to the creature: while-equipped effects to the equipped list.
void Give(CGameSprite* pSprite, const Lay& lay)
{
    // Fields not set below keep what ClearItemEffect gave them, so it has to run before the
    // amount, flags and timing are filled in.
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, lay.nOpcode);
    record.effectAmount = lay.nParam1;
    record.dwFlags = lay.dwParam2;
    record.durationType = lay.nTiming;
    record.targetType = 2;
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, pSprite->m_pos, pSprite->GetId(), pSprite->m_pos);
    // A fatal check ends Give alone: after a failure here the caller still runs its passes, only
    // without this effect.
    ASSERT_NE(pEffect, nullptr);
    pSprite->AddEffect(pEffect, lay.nTiming == CGAMEEFFECT_TIMING_WHILE_EQUIPPED ? 2 : 1, FALSE, TRUE);
}

// Abilities of 10 give no skill bonus, so a skill reads as its effects leave it.
void PlainAbilities(CGameSprite* pSprite)
{
    // The six abilities lie in consecutive bytes from ABILITIES. RunCases calls this before a
    // case's fnBase, so a case can still put its own value over one of the tens.
    for (DWORD n = 0; n < 6; ++n)
        pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::ABILITIES + n, 10);
}

// One creature, the effects laid on it in order, and one number read back. fnBase may be null when
// the case needs no base value of its own; fnRead has to be set, since RunCases calls it without a
// check.
struct Case {
    const char* pszName;
    std::function<void(CCreatureFileBaseStats&)> fnBase;
    std::vector<Lay> aLays;
    std::function<LONG(CGameSprite&)> fnRead;
    LONG nExpected;
    int nEquippedLeft = -1; // the equipped list's count afterwards, when checked
};

// Both arguments are captured by value, because the function runs long after this call has
// returned. A case takes one such setter, so cases that need a wider field write their own lambda
// with SetU32.
std::function<void(CCreatureFileBaseStats&)> Byte(DWORD nAt, BYTE n)
{
    return [=](CCreatureFileBaseStats& base) { base.SetU8(nAt, n); };
}
// Reads the rebuilt statistics, so the result is only current after an effect pass.
std::function<LONG(CGameSprite&)> Stat(int nStat)
{
    return [=](CGameSprite& sprite) { return sprite.m_derivedStats.GetStat(nStat); };
}
// Reads the creature's own record, where permanent changes are stored, not the rebuilt statistics.
// bSigned matters for fields that can go below zero: a stored -5 is the byte 0xFB, which would
// otherwise read as 251.
std::function<LONG(CGameSprite&)> BaseByte(DWORD nAt, bool bSigned = false)
{
    return [=](CGameSprite& sprite) {
        return bSigned ? (LONG)(signed char)sprite.m_baseStats.U8(nAt) : (LONG)sprite.m_baseStats.U8(nAt);
    };
}

// Each case gets a fresh world, so no effect or base byte carries over. The base bytes come first,
// then a pass, then the lays, then the pass whose result is checked.
void RunCases(const std::vector<Case>& aCases)
{
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        PlainAbilities(pSprite);
        if (c.fnBase)
            c.fnBase(pSprite->m_baseStats);
        // This pass builds the statistics from the case's base bytes, and the copy after it brings
        // the snapshot level with them before the first effect is laid.
        pSprite->ApplyEffectPass();
        pSprite->m_derivedStatsSnapshot = pSprite->m_derivedStats;
        for (const Lay& lay : c.aLays)
            Give(pSprite, lay);
        pSprite->ApplyEffectPass();
        EXPECT_EQ(c.fnRead(*pSprite), c.nExpected);
        // The default of -1 skips this check. A count of 0 is a real expectation: the effect has
        // left the equipped list.
        if (c.nEquippedLeft >= 0)
            EXPECT_EQ(pSprite->m_equippedEffects.GetCount(), c.nEquippedLeft);
        // A permanent change is the base's: the pass after it finds the same.
        pSprite->ApplyEffectPass();
        // A while-equipped bonus must not pile up either: strength 10 with +4 has to read 14 again
        // here, not 18.
        EXPECT_EQ(c.fnRead(*pSprite), c.nExpected) << "on the next pass";
    }
}

// Offsets into the creature's base record. A permanent change is read back at the same offset, a
// temporary one through statistic 14 for fire and 73 for magic resistance.
constexpr DWORD FIRE_BASE = 0x055;
constexpr DWORD MAGIC_RESISTANCE_BASE = 0x060;

} // namespace

// Amounts for one ability do not add up: 10 with +2 and +4 reads 14, not 16. A later -3 takes
// their place and gives 7, yet laid before the +4 it leaves 14, so the order of the lays is part
// of these cases.
TEST(CGameEffectModifier, MemberTableFollowsTheRule)
{
    const DWORD STR = CCreatureFileBaseStats::ABILITIES;
    // Limits are seen at both ends: fire 90 + 30 is stored as 100, 20 - 50 as 0, and strength 10 +
    // 50 as 40. A percentage of -50 on 1000 gives 0, not 500. Where a sixth value is given it is
    // the equipped count: 1 for an effect that stays though it changes nothing, 0 for the morale
    // change, which goes into the base and leaves.
    RunCases({
        {"STR +2 and +4 count +4", Byte(STR, 10), {{44, 2, 0, 2}, {44, 4, 0, 2}}, Stat(36), 14},
        {"then -3 replaces them", Byte(STR, 10), {{44, 2, 0, 2}, {44, 4, 0, 2}, {44, -3, 0, 2}}, Stat(36), 7},
        {"-3 before +4 leaves +4", Byte(STR, 10), {{44, -3, 0, 2}, {44, 4, 0, 2}}, Stat(36), 14},
        {"WIS +3 while equipped", Byte(0x268, 12), {{49, 3, 0, 2}}, Stat(39), 15},
        {"STR set 0 gives 1", Byte(STR, 10), {{44, 0, 1, 2}}, Stat(36), 1},
        {"STR set 55 gives 40", Byte(STR, 10), {{44, 55, 1, 2}}, Stat(36), 40},
        {"permanent STR +50 stores 40", Byte(STR, 10), {{44, 50, 0, 1}}, BaseByte(STR), 40},
        {"temporary fire set 30 on 50 stays 50", Byte(FIRE_BASE, 50), {{30, 30, 1, 2}}, Stat(14), 50},
        {"temporary fire set 70 on 50 raises", Byte(FIRE_BASE, 50), {{30, 70, 1, 2}}, Stat(14), 70},
        {"temporary fire +30 on 50", Byte(FIRE_BASE, 50), {{30, 30, 0, 2}}, Stat(14), 80},
        {"permanent fire +30 on 90 stores 100", Byte(FIRE_BASE, 90), {{30, 30, 0, 1}}, BaseByte(FIRE_BASE), 100},
        {"permanent fire -50 on 20 stores 0", Byte(FIRE_BASE, 20), {{30, -50, 0, 1}}, BaseByte(FIRE_BASE), 0},
        {"permanent cold set 40", nullptr, {{28, 40, 1, 1}}, Stat(15), 40},
        {"permanent fatigue -10 on 5 stores 0", Byte(0x065, 5), {{93, -10, 0, 1}}, BaseByte(0x065), 0},
        {"intoxication set 150 gives 100", nullptr, {{94, 150, 1, 2}}, Stat(31), 100},
        {"param2 3 changes nothing and stays", Byte(FIRE_BASE, 50), {{30, 30, 3, 2}}, Stat(14), 50, 1},
        {"negative magic resistance on 100 does nothing", Byte(MAGIC_RESISTANCE_BASE, 100), {{31, -20, 0, 2}},
         Stat(73), 100},
        {"negative magic resistance on 80", Byte(MAGIC_RESISTANCE_BASE, 80), {{31, -20, 0, 2}}, Stat(73), 60},
        {"magic resistance is never permanent", Byte(MAGIC_RESISTANCE_BASE, 80), {{31, 10, 0, 1}},
         BaseByte(MAGIC_RESISTANCE_BASE), 80},
        {"damage modifier +25 gives 20", nullptr, {{73, 25, 0, 2}}, Stat(50), 20},
        {"THAC0 +3 goes straight in", Byte(0x050, 4), {{54, 3, 0, 2}}, Stat(7), 3},
        {"temporary save set -5 gives -5", nullptr, {{33, -5, 1, 2}}, Stat(9), -5},
        {"permanent save set -5 stores -5", nullptr, {{35, -5, 1, 1}}, BaseByte(0x054, true), -5},
        {"temporary save set 90 gives 40", nullptr, {{34, 90, 1, 2}}, Stat(10), 40},
        {"permanent GOLD set 300 stores 300", nullptr, {{105, 300, 1, 1}},
         [](CGameSprite& s) { return (LONG)s.m_baseStats.U32(CCreatureFileBaseStats::STAT45); }, 300},
        {"permanent XP -50 % stores 0",
         [](CCreatureFileBaseStats& b) { b.SetU32(0x018, 1000); }, {{104, -50, 2, 1}},
         [](CGameSprite& s) { return (LONG)s.m_baseStats.U32(0x018); }, 0},
        {"temporary GOLD -50 % gives 0",
         [](CCreatureFileBaseStats& b) { b.SetU32(CCreatureFileBaseStats::STAT45, 1000); }, {{105, -50, 2, 2}},
         Stat(45), 0},
        {"permanent XP +500", [](CCreatureFileBaseStats& b) { b.SetU32(0x018, 1000); }, {{104, 500, 0, 1}},
         Stat(44), 1500},
        {"morale -10 on 5 stores 0, never 20", Byte(CCreatureFileBaseStats::MORALE, 5), {{23, -10, 0, 2}},
         BaseByte(CCreatureFileBaseStats::MORALE), 0},
        {"morale +30 stores 20 and leaves", Byte(CCreatureFileBaseStats::MORALE, 5), {{23, 30, 0, 2}},
         BaseByte(CCreatureFileBaseStats::MORALE), 20, 0},
        {"permanent lock picking -50 stores 0", Byte(0x222, 10), {{90, -50, 0, 1}}, BaseByte(0x222, true), 0},
        {"stealth +5 while equipped", Byte(0x221, 3), {{59, 5, 0, 2}}, Stat(27), 8},
        {"reputation set while equipped", Byte(CCreatureFileBaseStats::REPUTATION, 100), {{108, 150, 1, 2}},
         Stat(48), 150},
        {"casting failure both", nullptr, {{60, 15, 2, 2}}, [](CGameSprite& s) {
             // Packs two statistics into one number so that a single comparison covers both: 15 *
             // 1000 + 15 is 15015, and a failure in either one changes the result.
             return s.m_derivedStats.GetStat(51) * 1000 + s.m_derivedStats.GetStat(52);
         }, 15015},
    });
}

// Armor class kinds differ in how they combine: 4 and 6 of kind 1 give 6, the same two of kind 0
// give 10. Elsewhere a limit decides, as with 4 + 3 attacks stored as 5, or 200 % of a lore of 60,
// which is 120 and reads 100.
TEST(CGameEffectModifier, CombatValuesFollowTheirKinds)
{
    // The armor class parts are read from the array itself, indexed by kind; kind 4 is the
    // exception here and is read as statistic 3.
    auto part = [](int n) {
        return [n](CGameSprite& s) { return (LONG)s.m_derivedStats.m_aArmorClassParts[n]; };
    };
    RunCases({
        {"AC kind 1 keeps the best", nullptr, {{0, 4, 1, 2}, {0, 6, 1, 2}}, part(1), 6},
        {"AC kind 0 adds up", nullptr, {{0, 4, 0, 2}, {0, 6, 0, 2}}, part(0), 10},
        {"AC kind 4 is statistic 3", nullptr, {{0, 2, 4, 2}, {0, 1, 4, 2}}, Stat(3), 3},
        {"AC kind 9 changes nothing", nullptr, {{0, 4, 9, 2}}, part(0), 0, 1},
        {"permanent ATTACKNO +3 on 4 stores 5", Byte(CCreatureFileBaseStats::ATTACKS, 4), {{1, 3, 0, 1}},
         BaseByte(CCreatureFileBaseStats::ATTACKS), 5},
        {"temporary ATTACKNO set 7 gives 5", Byte(CCreatureFileBaseStats::ATTACKS, 1), {{1, 7, 1, 2}}, Stat(8), 5},
        {"LUCK set -5", nullptr, {{22, -5, 1, 2}}, Stat(32), -5},
        {"LUCK set -30 gives -20", nullptr, {{22, -30, 1, 2}}, Stat(32), -20},
        {"permanent LUCK set -5 stores -5", nullptr, {{22, -5, 1, 1}}, BaseByte(0x067, true), -5},
        {"LORE 200 % on 60 gives 100", Byte(0x220, 60), {{21, 200, 2, 2}}, Stat(12), 100},
        {"permanent LORE -80 on 60 stores 0", Byte(0x220, 60), {{21, -80, 0, 1}}, BaseByte(0x220, true), 0},
        {"CON +2 and +3 count +3", nullptr, {{10, 2, 0, 2}, {10, 3, 0, 2}}, Stat(41), 13},
        {"CHR and INT stack apart", nullptr, {{6, 2, 0, 2}, {19, 3, 0, 2}},
         [](CGameSprite& s) { return s.m_derivedStats.GetStat(42) * 100 + s.m_derivedStats.GetStat(38); }, 1213},
        {"DEX +1 and +4 count +4", nullptr, {{15, 1, 0, 2}, {15, 4, 0, 2}}, Stat(40), 14},
        {"INT param2 5 changes nothing and stays", nullptr, {{19, 5, 5, 2}}, Stat(38), 10, 1},
    });
}

// With param2 3 the amount is rolled rather than given. The roll must happen once and be kept in
// the effect, or dexterity would change from pass to pass.
TEST(CGameEffectModifier, RandomDexterityKeepsItsBonus)
{
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    PlainAbilities(pSprite);
    // Dexterity is the fourth ability byte. Starting at 18 brings the ceiling of 20 into play: a
    // bonus of 1 gives 19, while 2, 3 and 4 all give 20.
    pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::ABILITIES + 3, 18);
    Give(pSprite, {15, 0, 3, 2});
    pSprite->ApplyEffectPass();
    // The count is checked before the effect is fetched, and the pointer stays in use through the
    // later passes, so the effect has to remain in the list.
    ASSERT_EQ(pSprite->m_equippedEffects.GetCount(), 1);
    const CGameEffect* pEffect = pSprite->m_equippedEffects.GetEffectAt(0);
    // The effect was laid with an amount of 0, so a value from 1 to 4 here is the roll written
    // back into it.
    const LONG nBonus = pEffect->m_param1;
    EXPECT_GE(nBonus, 1);
    EXPECT_LE(nBonus, 4);
    const LONG nDexterity = pSprite->m_derivedStats.GetStat(40);
    EXPECT_EQ(nDexterity, std::min<LONG>(18 + nBonus, 20));
    EXPECT_TRUE(pSprite->m_derivedStats.HasSpellState(45));
    for (int n = 0; n < 3; ++n) {
        pSprite->ApplyEffectPass();
        EXPECT_EQ(pEffect->m_param1, nBonus);
        EXPECT_EQ(pSprite->m_derivedStats.GetStat(40), nDexterity);
    }
}

// The sample's ring, worn by a character of an area: the area's next update rebuilds its
// statistics with the ring's strength and fire resistance, and once more when it comes off;
// between, with nothing changed, no tick rebuilds them.
TEST(CGameEffectModifier, WornRingActsThroughTheAreaUpdate)
{
    CTestWorld world;
    ASSERT_TRUE(world.UseSampleData());
    CGameArea* pArea = world.AddArea("AR0001");
    // The area is tied to the game and marked as loaded by hand, before the creature is added and
    // the first update runs.
    pArea->m_pGame = &world.Game();
    pArea->m_bLoaded = TRUE;
    CGameSprite& sprite = *world.Creature(world.AddCreature(pArea, POINT{50, 50}));
    sprite.m_baseStats.SetU8(CCreatureFileBaseStats::ABILITIES, 12);
    sprite.m_baseStats.SetU8(FIRE_BASE, 10);
    world.SetClock(1000);
    pArea->AIUpdate(); // the first step after entering
    // An explicit pass gives the starting point, strength 12 and no ring, against which the later
    // values are read.
    sprite.ApplyEffectPass();
    ASSERT_EQ(sprite.m_derivedStats.GetStat(36), 12);

    CItem ring(CResRef("RING"), 0, 0, 0, 0, 0);
    ring.Equip(&sprite, 7, FALSE);
    // The test calls no pass of its own after Equip. Only the area's update at the new clock value
    // can bring the ring into the statistics.
    world.SetClock(1001);
    pArea->AIUpdate();
    // The ring adds 2 to the strength of 12 and 30 to the fire resistance of 10.
    EXPECT_EQ(sprite.m_derivedStats.GetStat(36), 14);
    EXPECT_EQ(sprite.m_derivedStats.GetStat(14), 40);

    // A value no pass would give shows whether another pass ran.
    sprite.m_derivedStats.m_nSTR = 99;
    // Twenty-eight ticks, 1002 to 1029. A single rebuild in any of them would replace the 99 with
    // a strength worked out from the base and the ring.
    for (DWORD nNow = 1002; nNow < 1030; ++nNow) {
        world.SetClock(nNow);
        pArea->AIUpdate();
    }
    EXPECT_EQ(sprite.m_derivedStats.m_nSTR, 99) << "nothing changed: no pass";

    ring.Unequip(&sprite, 7, FALSE, FALSE);
    world.SetClock(1030);
    pArea->AIUpdate();
    // Back to the base values of 12 and 10. This also shows that a pass ran, since the 99 written
    // above is gone.
    EXPECT_EQ(sprite.m_derivedStats.GetStat(36), 12);
    EXPECT_EQ(sprite.m_derivedStats.GetStat(14), 10);
}
