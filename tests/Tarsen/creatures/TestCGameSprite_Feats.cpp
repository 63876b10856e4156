// A creature's class levels, feats and skills against their rule tables: prerequisites at each
// boundary, ranks and their limits, skill bonuses, costs and points, the favoured class and the
// multiclass penalty, and the data faults the creature file and the tables may hold.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "support/TestWorld.h"

namespace {
namespace FeatTests {

// Sets class levels, ability scores, races, ranks and rule table rows on a creature and checks
// what its feat, skill and level routines answer. Small helpers write the base and current values
// straight into the creature, and CFeatWorld installs changed rule tables before it creates one.
// Tests of rules that need no such changes build bare sprites beside a plain test world. Most
// rules are tried on both sides of a limit, as pairs of cases differing in one value.
enum FeatsAbility { ABILITY_STR, ABILITY_INT, ABILITY_WIS, ABILITY_DEX, ABILITY_CON, ABILITY_CHR };
// The values follow on from 1, so the fighter is 5 and the wizard 11. Class n has bit n - 1 in a
// class mask: 0x10 is the fighter, 0x100 the rogue and 0x102 a rogue and bard.
enum : BYTE { FEATS_BARBARIAN = 1, FEATS_BARD, FEATS_CLERIC, FEATS_DRUID, FEATS_FIGHTER, FEATS_MONK, FEATS_PALADIN, FEATS_RANGER, FEATS_ROGUE, FEATS_SORCERER, FEATS_WIZARD };

// The score is written at the ability's offset from the first one, so the order of FeatsAbility
// has to match the order of the bytes in the base stats. The current score stays untouched and has
// to be set separately where a rule reads it.
void FeatsBase(CGameSprite& s, FeatsAbility nAbility, BYTE nScore)
{
    s.m_baseStats.SetU8(CCreatureFileBaseStats::ABILITIES + nAbility, nScore);
}
void Attack(CGameSprite& s, int nBonus)
{
    s.m_baseStats.SetU8(CCreatureFileBaseStats::BASE_ATTACK, (BYTE)nBonus);
}
// Both the base and the current level.
void Level(CGameSprite& s, BYTE nClass, BYTE nLevel)
{
    s.SetBaseClassLevel(nClass, nLevel);
    s.m_derivedStats.SetClassLevel(nClass, nLevel);
}
// Race and subrace are read as a pair: race 4 is a dwarf and 4 with subrace 2 a gray dwarf.
// Leaving the subrace out resets it to 0, so an earlier one does not carry over.
void FeatsRace(CGameSprite& s, BYTE nRace, BYTE nSubRace = 0)
{
    s.m_typeAI.m_nRace = nRace;
    s.m_typeAI.m_nSubRace = nSubRace;
}
// The feat's bit with a rank, written without the rank limit's check for ranked feats.
void Rank(CGameSprite& s, DWORD nFeat, int nRank)
{
    s.SetFeat(nFeat, nRank);
}

// Lets a test add its table rows through a callback and gives it a creature made after those
// tables are in use. Called without one, it keeps the world's own rules. The world owns the
// creature.
struct CFeatWorld {
    CTestWorld world;
    CGameSprite* pSprite = nullptr;

    explicit CFeatWorld(const std::function<void(CRuleTableSet&)>& tables = nullptr)
    {
        CRuleTableSet set = world.Rules();
        // An empty std::function is false here; calling it would throw.
        if (tables)
            tables(set);
        world.UseRules(set);
        pSprite = world.Creature(world.AddCreature(world.AddArea("AR0001"), {50, 50}));
    }
};

} // namespace FeatTests
} // namespace

using namespace FeatTests;

// Each case names a feat, prepares a fresh creature and says whether the prerequisites are met.
// Pairs with one value changed fix the limit, such as DEX 15 and 14 for feat 1.
TEST(CGameSprite_Feats, PrerequisitesAtEachBoundary)
{
    CTestWorld world;
    struct Case {
        DWORD nFeat;
        const char* pszName;
        bool bMet;
        std::function<void(CGameSprite&)> set;
    };
    // Leaves the creature as built, for feats that ask for nothing and for those a blank creature
    // must be refused.
    auto none = [](CGameSprite&) {};
    // Some answers depend on the rank already held. Feat 8 needs attack 4 once it has rank 1. Feat
    // 18 asks for four fighter levels at rank 2 and for none at rank 3, while feats 38 to 44 and
    // 53 to 57 ask for them at rank 3. The rows for feat 8 set the current STR to 13 throughout,
    // so that the base score of 12 alone decides the refusal.
    std::vector<Case> aCases = {
        {0, "wizard 7, skill 13 at 10", true, [](CGameSprite& s) { Level(s, FEATS_WIZARD, 7); s.m_derivedStats.m_aSkills[13] = 10; }},
        {0, "wizard 7, skill 13 at 9", false, [](CGameSprite& s) { Level(s, FEATS_WIZARD, 7); s.m_derivedStats.m_aSkills[13] = 9; }},
        {2, "sorcerer 7, skill 13 at 10", false, [](CGameSprite& s) { Level(s, FEATS_SORCERER, 7); s.m_derivedStats.m_aSkills[13] = 10; }},
        {51, "sorcerer 8", true, [](CGameSprite& s) { Level(s, FEATS_SORCERER, 8); s.m_derivedStats.m_aSkills[13] = 10; }},
        {65, "bard 10", false, [](CGameSprite& s) { Level(s, FEATS_BARD, 10); s.m_derivedStats.m_aSkills[13] = 12; }},
        {65, "ranger 15", true, [](CGameSprite& s) { Level(s, FEATS_RANGER, 15); s.m_derivedStats.m_aSkills[13] = 12; }},
        {1, "DEX 15", true, [](CGameSprite& s) { FeatsBase(s, ABILITY_DEX, 15); }},
        {1, "DEX 14", false, [](CGameSprite& s) { FeatsBase(s, ABILITY_DEX, 14); }},
        {4, "a bard", true, [](CGameSprite& s) { Level(s, FEATS_BARD, 1); }},
        {4, "a cleric", false, [](CGameSprite& s) { Level(s, FEATS_CLERIC, 1); }},
        {5, "rogue, attack 4", true, [](CGameSprite& s) { Level(s, FEATS_ROGUE, 1); Attack(s, 4); }},
        {5, "rogue, attack 3", false, [](CGameSprite& s) { Level(s, FEATS_ROGUE, 1); Attack(s, 3); }},
        {7, "dwarf", true, [](CGameSprite& s) { FeatsRace(s, 4); }},
        {7, "elf", false, [](CGameSprite& s) { FeatsRace(s, 2); }},
        {8, "STR 13, feat 47, rank 0", true, [](CGameSprite& s) { FeatsBase(s, ABILITY_STR, 13); s.m_derivedStats.m_nSTR = 13; Rank(s, 47, 1); }},
        {8, "STR 12", false, [](CGameSprite& s) { FeatsBase(s, ABILITY_STR, 12); s.m_derivedStats.m_nSTR = 13; Rank(s, 47, 1); }},
        {8, "rank 1, attack 3", false, [](CGameSprite& s) { FeatsBase(s, ABILITY_STR, 13); s.m_derivedStats.m_nSTR = 13; Rank(s, 47, 1); Rank(s, 8, 1); Attack(s, 3); }},
        {8, "rank 1, attack 4", true, [](CGameSprite& s) { FeatsBase(s, ABILITY_STR, 13); s.m_derivedStats.m_nSTR = 13; Rank(s, 47, 1); Rank(s, 8, 1); Attack(s, 4); }},
        {9, "a druid", true, [](CGameSprite& s) { Level(s, FEATS_DRUID, 1); }},
        {68, "a fighter", false, [](CGameSprite& s) { Level(s, FEATS_FIGHTER, 1); }},
        {11, "rogue 10", true, [](CGameSprite& s) { Level(s, FEATS_ROGUE, 10); }},
        {58, "rogue 9", false, [](CGameSprite& s) { Level(s, FEATS_ROGUE, 9); }},
        {13, "DEX 13", true, [](CGameSprite& s) { FeatsBase(s, ABILITY_DEX, 13); }},
        {16, "DEX 12", false, [](CGameSprite& s) { FeatsBase(s, ABILITY_DEX, 12); }},
        {49, "DEX 13", true, [](CGameSprite& s) { FeatsBase(s, ABILITY_DEX, 13); }},
        {14, "DEX 13, attack 2", true, [](CGameSprite& s) { FeatsBase(s, ABILITY_DEX, 13); Attack(s, 2); }},
        {14, "DEX 13, attack 1", false, [](CGameSprite& s) { FeatsBase(s, ABILITY_DEX, 13); Attack(s, 1); }},
        {17, "rogue, skill 0 at 8", true, [](CGameSprite& s) { Level(s, FEATS_ROGUE, 1); s.SetSkillRank(0, 8); }},
        {17, "rogue, skill 0 at 7", false, [](CGameSprite& s) { Level(s, FEATS_ROGUE, 1); s.SetSkillRank(0, 7); }},
        {18, "rank 2, fighter 3", false, [](CGameSprite& s) { Rank(s, 18, 2); Level(s, FEATS_FIGHTER, 3); }},
        {18, "rank 2, fighter 4", true, [](CGameSprite& s) { Rank(s, 18, 2); Level(s, FEATS_FIGHTER, 4); }},
        {18, "rank 3, fighter 0", true, [](CGameSprite& s) { Rank(s, 18, 3); }},
        {19, "INT 13", true, [](CGameSprite& s) { FeatsBase(s, ABILITY_INT, 13); }},
        {19, "INT 12", false, [](CGameSprite& s) { FeatsBase(s, ABILITY_INT, 12); }},
        {20, "barbarian 1", true, [](CGameSprite& s) { Level(s, FEATS_BARBARIAN, 1); }},
        {20, "no barbarian", false, none},
        {21, "druid 3", true, [](CGameSprite& s) { Level(s, FEATS_DRUID, 3); }},
        {21, "druid 2", false, [](CGameSprite& s) { Level(s, FEATS_DRUID, 2); }},
        {22, "paladin 2", true, [](CGameSprite& s) { Level(s, FEATS_PALADIN, 2); }},
        {22, "paladin 1", false, [](CGameSprite& s) { Level(s, FEATS_PALADIN, 1); }},
        {23, "paladin 3", true, [](CGameSprite& s) { Level(s, FEATS_PALADIN, 3); }},
        {23, "paladin 2", false, [](CGameSprite& s) { Level(s, FEATS_PALADIN, 2); }},
        {33, "cleric 1", true, [](CGameSprite& s) { Level(s, FEATS_CLERIC, 1); }},
        {33, "nothing", false, none},
        {24, "feat 43 rank 2, paladin 8", true, [](CGameSprite& s) { Rank(s, 43, 2); Level(s, FEATS_PALADIN, 8); }},
        {24, "feat 41 rank 2, paladin 7", false, [](CGameSprite& s) { Rank(s, 41, 2); Level(s, FEATS_PALADIN, 7); }},
        {24, "feat 41 rank 1, paladin 8", false, [](CGameSprite& s) { Rank(s, 41, 1); Level(s, FEATS_PALADIN, 8); }},
        {27, "rogue 3", true, [](CGameSprite& s) { Level(s, FEATS_ROGUE, 3); }},
        {27, "rogue 2", false, [](CGameSprite& s) { Level(s, FEATS_ROGUE, 2); }},
        {28, "ranger, attack 4", true, [](CGameSprite& s) { Level(s, FEATS_RANGER, 1); Attack(s, 4); }},
        {28, "ranger, attack 3", false, [](CGameSprite& s) { Level(s, FEATS_RANGER, 1); Attack(s, 3); }},
        {29, "bard 1", true, [](CGameSprite& s) { Level(s, FEATS_BARD, 1); }},
        {29, "fighter 1", false, [](CGameSprite& s) { Level(s, FEATS_FIGHTER, 1); }},
        {30, "attack 8", true, [](CGameSprite& s) { Attack(s, 8); }},
        {30, "attack 7", false, [](CGameSprite& s) { Attack(s, 7); }},
        {31, "monk 9", true, [](CGameSprite& s) { Level(s, FEATS_MONK, 9); }},
        {31, "monk 8, rogue 9", false, [](CGameSprite& s) { Level(s, FEATS_MONK, 8); Level(s, FEATS_ROGUE, 9); }},
        {36, "bard 1", true, [](CGameSprite& s) { Level(s, FEATS_BARD, 1); }},
        {36, "nothing", false, none},
        {37, "human", true, [](CGameSprite& s) { FeatsRace(s, 1); }},
        {37, "half-elf", false, [](CGameSprite& s) { FeatsRace(s, 3); }},
        {38, "rank 3, fighter 3", false, [](CGameSprite& s) { Rank(s, 38, 3); Level(s, FEATS_FIGHTER, 3); }},
        {44, "rank 3, fighter 4", true, [](CGameSprite& s) { Rank(s, 44, 3); Level(s, FEATS_FIGHTER, 4); }},
        {53, "rank 2, fighter 0", true, [](CGameSprite& s) { Rank(s, 53, 2); }},
        {57, "rank 3, fighter 0", false, [](CGameSprite& s) { Rank(s, 57, 3); }},
        {45, "two at rank 3, skill 3 at 4", true, [](CGameSprite& s) { Rank(s, 38, 3); Rank(s, 55, 3); s.SetSkillRank(3, 4); }},
        {45, "two at rank 3, skill 3 at 3", false, [](CGameSprite& s) { Rank(s, 38, 3); Rank(s, 18, 3); s.SetSkillRank(3, 3); }},
        {45, "one at rank 3", false, [](CGameSprite& s) { Rank(s, 38, 3); Rank(s, 55, 2); s.SetSkillRank(3, 4); }},
        {46, "deep gnome", true, [](CGameSprite& s) { FeatsRace(s, 6, 1); }},
        {46, "gnome", false, [](CGameSprite& s) { FeatsRace(s, 6, 0); }},
        {46, "gray dwarf", true, [](CGameSprite& s) { FeatsRace(s, 4, 2); }},
        {47, "STR 13", true, [](CGameSprite& s) { FeatsBase(s, ABILITY_STR, 13); }},
        {47, "STR 12", false, [](CGameSprite& s) { FeatsBase(s, ABILITY_STR, 12); }},
        {50, "half-orc at level 1", true, [](CGameSprite& s) { FeatsRace(s, 7); Level(s, FEATS_FIGHTER, 1); s.m_typeAI.m_dwClassMask = 0x10; }},
        {50, "half-orc at level 2", false, [](CGameSprite& s) { FeatsRace(s, 7); Level(s, FEATS_FIGHTER, 2); s.m_typeAI.m_dwClassMask = 0x10; }},
        {50, "half-orc, empty mask", false, [](CGameSprite& s) { FeatsRace(s, 7); Level(s, FEATS_FIGHTER, 1); }},
        {50, "dwarf at level 1", false, [](CGameSprite& s) { FeatsRace(s, 4); Level(s, FEATS_FIGHTER, 1); s.m_typeAI.m_dwClassMask = 0x10; }},
        {59, "human at level 1", true, [](CGameSprite& s) { FeatsRace(s, 1); Level(s, FEATS_ROGUE, 1); s.m_typeAI.m_dwClassMask = 0x100; }},
        {59, "human of two classes", false, [](CGameSprite& s) { FeatsRace(s, 1); Level(s, FEATS_ROGUE, 1); Level(s, FEATS_BARD, 1); s.m_typeAI.m_dwClassMask = 0x102; }},
        {67, "monk 1", true, [](CGameSprite& s) { Level(s, FEATS_MONK, 1); }},
        {67, "DEX 13, WIS 13, attack 8", true, [](CGameSprite& s) { FeatsBase(s, ABILITY_DEX, 13); FeatsBase(s, ABILITY_WIS, 13); Attack(s, 8); }},
        {67, "DEX 13, WIS 12, attack 8", false, [](CGameSprite& s) { FeatsBase(s, ABILITY_DEX, 13); FeatsBase(s, ABILITY_WIS, 12); Attack(s, 8); }},
        {71, "feat 57, attack 1", true, [](CGameSprite& s) { Rank(s, 57, 1); Attack(s, 1); }},
        {71, "feat 57, attack 0", false, [](CGameSprite& s) { Rank(s, 57, 1); }},
        {72, "druid 5", true, [](CGameSprite& s) { Level(s, FEATS_DRUID, 5); }},
        {73, "druid 4", false, [](CGameSprite& s) { Level(s, FEATS_DRUID, 4); }},
        {74, "druid 8", true, [](CGameSprite& s) { Level(s, FEATS_DRUID, 8); }},
        {74, "druid 7", false, [](CGameSprite& s) { Level(s, FEATS_DRUID, 7); }},
    };
    for (DWORD nFeat : {3, 6, 10, 12, 15, 25, 26, 32, 34, 35, 48, 52, 60, 61, 62, 63, 64, 66, 69, 70})
        aCases.push_back({nFeat, "always met", true, none});
    // Every feat is listed at least once.
    std::vector<bool> aSeen(CGAMESPRITE_FEAT_NUMFEATS, false);
    for (const Case& c : aCases)
        aSeen[c.nFeat] = true;
    // Feats 38 to 44 and 53 to 57 share one rule and are sampled by 38, 44, 53 and 57, so they are
    // let off here. If the number of feats grows, a new one fails the test until it has a case.
    for (int n = 0; n < CGAMESPRITE_FEAT_NUMFEATS; ++n)
        if (!aSeen[n] && !(n >= 38 && n <= 44) && !(n >= 53 && n <= 57))
            ADD_FAILURE() << "feat " << n << " has no case";
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.nFeat) + ": " + c.pszName);
        // A new creature for each case keeps ranks, levels and scores of the case before from
        // counting.
        CGameSprite sprite;
        c.set(sprite);
        // Comparing with FALSE first turns the BOOL into a bool, so a nonzero answer other than 1
        // would still equal true.
        EXPECT_EQ(sprite.MeetsFeatPrerequisites(c.nFeat, TRUE) != FALSE, c.bMet);
    }

    // Without the base flag the abilities are the current ones; levels stay the base ones.
    CGameSprite sprite;
    FeatsBase(sprite, ABILITY_DEX, 15);
    sprite.m_derivedStats.m_nDEX = 14;
    EXPECT_TRUE(sprite.MeetsFeatPrerequisites(1, TRUE));
    EXPECT_FALSE(sprite.MeetsFeatPrerequisites(1, FALSE));
    // SetClassLevel on the derived stats changes the current level alone, unlike the Level helper,
    // which writes both.
    sprite.m_derivedStats.SetClassLevel(FEATS_DRUID, 8);
    EXPECT_FALSE(sprite.MeetsFeatPrerequisites(74, FALSE)) << "a current level alone";
}

// A rank is kept in two places, a bit in the feat words and, for ranked feats, a byte in the rank
// list. The test sets each feat to its limit, reads it back, clears it and then looks at the
// stored bytes.
TEST(CGameSprite_Feats, RanksKeepTheirLimitsAndTheFileBytes)
{
    CTestWorld world;
    struct Case {
        DWORD nFeat;
        int nMax;
    };
    const Case aCases[] = {{3, 3},  {4, 3},  {8, 2},  {18, 3}, {20, 3}, {21, 3}, {22, 3}, {23, 3}, {38, 3},
                           {41, 3}, {44, 3}, {53, 3}, {57, 3}, {60, 2}, {61, 2}, {62, 2}, {63, 2}, {64, 2},
                           {69, 5}, {0, 1},  {47, 1}, {74, 1}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nFeat);
        EXPECT_EQ(CGameSprite::GetFeatMaxValue(c.nFeat), c.nMax);
        CGameSprite sprite;
        sprite.SetFeat(c.nFeat, c.nMax);
        EXPECT_EQ(sprite.GetFeatValue(c.nFeat), c.nMax);
        // Feat bits are packed 32 to a word: feat 69 is in word 2, eight bytes after FEATS, as bit
        // 5.
        const DWORD dwWord = sprite.m_baseStats.U32(CCreatureFileBaseStats::FEATS + 4 * (c.nFeat / 32));
        EXPECT_NE(dwWord & (1u << (c.nFeat % 32)), 0u);
        sprite.SetFeat(c.nFeat, 0);
        EXPECT_EQ(sprite.GetFeatValue(c.nFeat), 0) << "rank 0 takes the bit";
        // The feat was the creature's only one, so clearing it must leave the whole word at 0.
        EXPECT_EQ(sprite.m_baseStats.U32(CCreatureFileBaseStats::FEATS + 4 * (c.nFeat / 32)), 0u);
    }
    // The rank bytes' order: feat 39 first, 69 thirteenth, 18 last.
    CGameSprite sprite;
    sprite.SetFeat(39, 2);
    sprite.SetFeat(69, 5);
    sprite.SetFeat(18, 3);
    EXPECT_EQ(sprite.m_baseStats.U8(CCreatureFileBaseStats::FEAT_RANKS + 0), 2);
    EXPECT_EQ(sprite.m_baseStats.U8(CCreatureFileBaseStats::FEAT_RANKS + 12), 5);
    EXPECT_EQ(sprite.m_baseStats.U8(CCreatureFileBaseStats::FEAT_RANKS + 25), 3);
    // The call runs in a child process, so the creature here keeps rank 5. The string is matched
    // against what the failed assertion prints, which ties the test to the names used in that
    // assertion.
    EXPECT_DEATH(sprite.SetFeat(69, 6), "CGAMESPRITE_FEAT_TOUGHNESS_MAX_LEVEL");
    EXPECT_DEATH(sprite.GetFeatValue(75), "CGAMESPRITE_FEAT_NUMFEATS");

    // A creature file's ranks above a limit and negative skill ranks are held to their limits.
    CGameSprite loaded;
    // From here the bytes are written directly and not through SetFeat, because SetFeat would stop
    // at a rank above the limit before the loading could be tried.
    loaded.m_baseStats.SetU32(CCreatureFileBaseStats::FEATS + 0, 1u << 8);
    // Bit 5 of the third word is feat 69. The mask 0xFFFFF800 sets bits 11 to 31, which would be
    // feats 75 to 95, just past the last feat at bit 10.
    loaded.m_baseStats.SetU32(CCreatureFileBaseStats::FEATS + 8, (1u << (69 - 64)) | 0xFFFFF800);
    // Rank 9 is above feat 8's limit of 2 and has to come back as 2, while the 4 for feat 69 lies
    // within its limit of 5 and is kept.
    loaded.m_baseStats.SetU8(CCreatureFileBaseStats::FEAT_RANKS + 14, 9); // feat 8
    loaded.m_baseStats.SetU8(CCreatureFileBaseStats::FEAT_RANKS + 12, 4); // feat 69
    // Stored as 253, which is -3 when read as a signed byte, and held to 0 by the loading.
    loaded.m_baseStats.SetU8(CCreatureFileBaseStats::SKILL_RANKS + 5, (BYTE)-3);
    loaded.LoadFeatsFromBaseStats();
    EXPECT_EQ(loaded.GetFeatValue(8), 2);
    EXPECT_EQ(loaded.GetFeatValue(69), 4);
    EXPECT_EQ(loaded.GetSkillRank(5), 0);
    EXPECT_FALSE(loaded.m_feats.test(74)) << "no feat past 74 from the stray bits";
}

// Owning a feat's bit is not enough: HasFeat tests the prerequisites again each time, so a feat
// can lapse and return while its stored rank stays the same.
TEST(CGameSprite_Feats, HeldFeatsNeedTheirPrerequisitesNow)
{
    CTestWorld world;
    struct Case {
        const char* pszName;
        DWORD nFeat;
        int nRank;
        int nAttack;
        BYTE nFighter;
        bool bHeld;
    };
    const Case aCases[] = {
        {"cleave 1 without attack", 8, 1, 0, 0, true},   {"cleave 2, attack 3", 8, 2, 3, 0, false},
        {"cleave 2, attack 4", 8, 2, 4, 0, true},         {"feat 18 at 2, fighter 3", 18, 2, 0, 3, false},
        {"feat 18 at 2, fighter 4", 18, 2, 0, 4, true},   {"feat 18 at 3", 18, 3, 0, 0, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameSprite sprite;
        // Base and current STR are both 13 and feat 47 is given in each case, so that attack and
        // fighter levels decide the result for feat 8.
        sprite.m_derivedStats.m_nSTR = 13;
        FeatsBase(sprite, ABILITY_STR, 13);
        sprite.SetFeat(47, 1);
        sprite.SetFeat(c.nFeat, c.nRank);
        Attack(sprite, c.nAttack);
        Level(sprite, FEATS_FIGHTER, c.nFighter);
        EXPECT_EQ(sprite.HasFeat(c.nFeat) != FALSE, c.bHeld);
    }
    for (DWORD nFeat : {38, 39, 40, 41, 42, 43, 44, 53, 54, 55, 56, 57}) {
        SCOPED_TRACE(nFeat);
        CGameSprite sprite;
        sprite.SetFeat(nFeat, 2);
        EXPECT_TRUE(sprite.HasFeat(nFeat)) << "rank 2 needs nothing";
        EXPECT_FALSE(sprite.IsFeatSelectable(nFeat, TRUE)) << "rank 3 needs 4 fighter levels";
        sprite.SetFeat(nFeat, 3);
        EXPECT_FALSE(sprite.HasFeat(nFeat));
        // The rank is still 3 from before; gaining the levels brings the feat back without setting
        // it again.
        Level(sprite, FEATS_FIGHTER, 4);
        EXPECT_TRUE(sprite.HasFeat(nFeat));
        EXPECT_FALSE(sprite.IsFeatSelectable(nFeat, TRUE)) << "at its limit";
    }
    CGameSprite sprite;
    // FALSE skips the prerequisites, here DEX 15. It does not skip the limit: feat 6 stops at rank
    // 1 and is refused below in the same mode.
    EXPECT_TRUE(sprite.IsFeatSelectable(1, FALSE)) << "unchecked";
    EXPECT_FALSE(sprite.IsFeatSelectable(1, TRUE));
    sprite.SetFeat(6, 1);
    EXPECT_FALSE(sprite.IsFeatSelectable(6, FALSE)) << "held already";
    // Feat 69 goes up to 5, so at 4 there is one rank left to choose and at 5 none.
    sprite.SetFeat(69, 4);
    EXPECT_TRUE(sprite.IsFeatSelectable(69, TRUE));
    sprite.SetFeat(69, 5);
    EXPECT_FALSE(sprite.IsFeatSelectable(69, TRUE));
}

TEST(CGameSprite_Feats, SkillBonusesFollowTheirRows)
{
    // Skills column 3 (untrained use) and the deity columns 15..23.
    CFeatWorld w([](CRuleTableSet& t) {
        for (int nSkill = 0; nSkill < CGAMESPRITE_SKILL_NUMSKILLS; ++nSkill) {
            std::vector<std::string> aCells(24, "0");
            // Skill 7 is the one that cannot be used untrained, so its bonus is 0 until it gets a
            // rank, whatever would otherwise add to it.
            aCells[3] = nSkill == 7 ? "0" : "1";
            // Columns 15 and 17 hold different numbers, so a bonus taken from the wrong deity's
            // column shows in the sum.
            aCells[15] = "3";
            aCells[17] = "5"; // the third deity
            t.Row("Skills", std::to_string(nSkill), aCells);
        }
    });
    CGameSprite& s = *w.pSprite;
    s.m_derivedStats.m_nINT = 14; // +2
    s.m_derivedStats.m_nCHR = 12; // +1
    s.m_derivedStats.m_nCON = 16; // +3
    s.m_derivedStats.m_nWIS = 8;  // -1
    s.m_derivedStats.m_nDEX = 18; // +4
    FeatsRace(s, 1, 2);           // a tiefling
    struct Case {
        const char* pszName;
        DWORD nSkill;
        int nBonus;
    };
    // Without a cleric level the deity columns do not count. The tiefling adds 2 to skills 2 and
    // 6: CHR 1 + 2 = 3 and DEX 4 + 2 = 6. A negative ability bonus passes through, as skill 15
    // shows with -1.
    const Case aNoCleric[] = {
        {"0: INT", 0, 2},           {"1: CHR", 1, 1},          {"2: CHR, tiefling", 2, 3},
        {"3: CON", 3, 3},           {"5: INT", 5, 2},          {"6: DEX, tiefling", 6, 6},
        {"7: untrained gives 0", 7, 0}, {"10: DEX", 10, 4},    {"15: WIS", 15, -1},
    };
    for (const Case& c : aNoCleric) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(s.GetSkillBonus(c.nSkill), c.nBonus);
    }
    // A cleric of the third deity adds column 17, but not to skills 3 and 5.
    Level(s, FEATS_CLERIC, 1);
    // 0x20000 is bit 17, the same number as the column it selects. Its 5 is added to the ability
    // bonus: skill 0 gets 2 + 5 = 7, skill 1 gets 1 + 5 = 6 and skill 15 gets -1 + 5 = 4.
    s.m_baseStats.SetU32(CCreatureFileBaseStats::KIT, 0x20000);
    const Case aCleric[] = {{"0", 0, 7}, {"1", 1, 6}, {"3 ignores the deity", 3, 3}, {"5 ignores the deity", 5, 2},
                            {"15", 15, 4}};
    for (const Case& c : aCleric) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(s.GetSkillBonus(c.nSkill), c.nBonus);
    }
    // A trained skill counts whatever column 3 says; feats and the bard add theirs.
    s.SetSkillRank(7, 1);
    Level(s, FEATS_BARD, 1);
    s.SetFeat(7, 1);
    // The creature is still a cleric, so a deity column is still read even though no deity is set.
    s.m_baseStats.SetU32(CCreatureFileBaseStats::KIT, 0);
    EXPECT_EQ(s.GetSkillBonus(7), 1 + 2) << "no deity bit: column 15 + 7 reads 0";
    EXPECT_EQ(s.GetSkillBonus(0), 3 + 2 + 1) << "column 15 + 0";
}

TEST(CGameSprite_Feats, SkillCostsAndLimits)
{
    CFeatWorld w([](CRuleTableSet& t) {
        // Skill 0: class skill of rogues, cross-class of fighters; skill 1 not for fighters; skill 2
        // carries a broken cell for fighters.
        t.Row("SkilCost", "0", {"0", "0", "0", "0", "2", "0", "0", "0", "1", "0", "0"});
        // The cell's index is the class number less one: the fighter reads the fifth cell and the
        // rogue the ninth. A 1 is a class skill, 2 a cross-class skill and 0 no access.
        t.Row("SkilCost", "1", {"0", "0", "0", "0", "0", "0", "0", "0", "1", "0", "0"});
        t.Row("SkilCost", "2", {"0", "0", "0", "0", "7", "0", "0", "0", "0", "0", "0"});
        // The fighter's cell is the fifth, which gives 2 points.
        t.Row("SkillPts", "0", {"4", "4", "2", "4", "2", "4", "2", "4", "8", "2", "2"});
    });
    CGameSprite& s = *w.pSprite;
    Level(s, FEATS_FIGHTER, 6);
    struct Case {
        const char* pszName;
        int nRank;
        int nCost;
    };
    // Only cross-class access: the limit is (6 + 3) / 2.
    for (const Case& c : {Case{"rank 3", 3, 2}, Case{"rank 4", 4, 0}}) {
        SCOPED_TRACE(c.pszName);
        // The division drops the half, 9 / 2 = 4. Rank 3 is below that and costs 2, while rank 4
        // has reached the limit and a cost of 0 says that it cannot be raised.
        s.SetSkillRank(0, c.nRank);
        EXPECT_EQ(s.GetSkillCost(0, FEATS_FIGHTER), c.nCost);
    }
    EXPECT_EQ(s.GetSkillCost(1, FEATS_FIGHTER), 0);
    EXPECT_EQ(s.GetSkillCost(2, FEATS_FIGHTER), 0) << "a cell above 2 counts as 0";
    // A rogue level makes it a class skill and counts its levels: (7 + 3) / 1.
    Level(s, FEATS_ROGUE, 1);
    // The limit is now 10 for the creature as a whole, but the price still depends on the class
    // that pays: the fighter is charged 2 for the same step that costs the rogue 1.
    s.SetSkillRank(0, 9);
    EXPECT_EQ(s.GetSkillCost(0, FEATS_ROGUE), 1);
    EXPECT_EQ(s.GetSkillCost(0, FEATS_FIGHTER), 2);
    s.SetSkillRank(0, 10);
    EXPECT_EQ(s.GetSkillCost(0, FEATS_ROGUE), 0);

    // Points: a pure human at level 1 with 2 points and INT 10 gets (2 + 0) x 4 + 2.
    CGameSprite& p = *w.world.Creature(w.world.AddCreature(w.world.AddArea("AR0002"), {60, 60}));
    FeatsRace(p, 1);
    FeatsBase(p, ABILITY_INT, 10);
    Level(p, FEATS_FIGHTER, 1);
    EXPECT_EQ(p.GetSkillPointsPerLevel(FEATS_FIGHTER), 10);
    Level(p, FEATS_FIGHTER, 2);
    // From level 2 on nothing is multiplied: 2 points from the class and 1 for being human.
    EXPECT_EQ(p.GetSkillPointsPerLevel(FEATS_FIGHTER), 3);
    FeatsRace(p, 2);
    // INT 3 takes away more than the class's 2 points, so the sum falls below 1 and is raised to
    // it. The race is changed as well, which removes the human's extra point.
    FeatsBase(p, ABILITY_INT, 3);
    EXPECT_EQ(p.GetSkillPointsPerLevel(FEATS_FIGHTER), 1) << "at least 1";
}

TEST(CGameSprite_Feats, FeatsToChooseAndEffectiveLevel)
{
    CFeatWorld w([](CRuleTableSet& t) {
        // FeatLvl rows are counted from 0, so row 0 is level 1 with one feat and row 1 is level 2
        // with none. The fifth FeatClas column gives the fighter one bonus feat at both levels.
        t.Row("FeatLvl", "0", {"1"}).Row("FeatLvl", "1", {"0"}).Row("FeatLvl", "2", {"1"});
        t.Row("FeatClas", "0", {"0", "0", "0", "0", "1"}).Row("FeatClas", "1", {"0", "0", "0", "0", "1"});
    });
    CGameSprite& s = *w.pSprite;
    Level(s, FEATS_FIGHTER, 1);
    FeatsRace(s, 1);
    EXPECT_EQ(s.GetFeatsToChoose(FEATS_FIGHTER), 3) << "level 1, the fighter's bonus and the human's";
    FeatsRace(s, 5, 1);
    EXPECT_EQ(s.GetFeatsToChoose(FEATS_FIGHTER), 3) << "strongheart";
    FeatsRace(s, 5, 2);
    // This subrace adds nothing, which leaves 1 for the level and 1 for the fighter.
    EXPECT_EQ(s.GetFeatsToChoose(FEATS_FIGHTER), 2);
    Level(s, FEATS_FIGHTER, 2);
    // Level 2 has no general feat, so the fighter's bonus is all that is left.
    EXPECT_EQ(s.GetFeatsToChoose(FEATS_FIGHTER), 1);

    struct Case {
        BYTE nRace, nSubRace;
        int nAdjustment;
    };
    const Case aCases[] = {{1, 0, 0}, {1, 1, 1}, {1, 2, 1}, {2, 1, 2}, {2, 2, 0},
                           {4, 2, 2}, {4, 1, 0}, {6, 1, 3}, {6, 0, 0}, {7, 0, 0}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.nRace) + "/" + std::to_string(c.nSubRace));
        FeatsRace(s, c.nRace, c.nSubRace);
        // The 2 is the fighter level set just above; a deep gnome (race 6, subrace 1) therefore
        // counts as 2 + 3 = 5.
        EXPECT_EQ(s.GetEffectiveLevel(), 2 + c.nAdjustment);
    }
}

// The favoured class comes first because the penalty is built on it: levels in that class are left
// out when the others are compared.
TEST(CGameSprite_Feats, FavouredClassAndMulticlassPenalty)
{
    CTestWorld world;
    struct Case {
        const char* pszName;
        BYTE nRace, nSubRace, nGender;
        BYTE nClass;
        DWORD dwKit;
    };
    // The creature is a level 3 bard, so the best class is 2.
    const Case aCases[] = {
        {"human", 1, 0, 1, 2, 0},          {"aasimar", 1, 1, 1, 7, 0},     {"tiefling", 1, 2, 1, 9, 0},
        {"elf", 2, 0, 1, 11, 0},           {"drow man", 2, 1, 1, 11, 0},   {"drow woman", 2, 1, 2, 3, 0},
        {"drow of no gender", 2, 1, 0, 2, 0}, {"wild elf", 2, 2, 1, 10, 0}, {"half-elf", 3, 0, 1, 2, 0},
        {"gold dwarf", 4, 1, 1, 5, 0},     {"halfling", 5, 0, 1, 9, 0},    {"strongheart", 5, 1, 1, 9, 0},
        {"ghostwise", 5, 2, 1, 1, 0},      {"deep gnome", 6, 1, 1, 11, 0x400}, {"half-orc", 7, 0, 1, 1, 0},
        {"no race", 0, 0, 1, 2, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameSprite sprite;
        // Human, half-elf, raceless and genderless drow cases expect 2, the class the creature is
        // best in. The other races have a fixed class that ignores these bard levels.
        Level(sprite, FEATS_BARD, 3);
        FeatsRace(sprite, c.nRace, c.nSubRace);
        sprite.m_typeAI.m_nGender = c.nGender;
        // Starts as a value no case expects, so a call that did not write the kit would fail even
        // where the kit should be 0.
        DWORD dwKit = 0xDEAD;
        EXPECT_EQ(sprite.GetRacialFavoredClass(dwKit), c.nClass);
        EXPECT_EQ(dwKit, c.dwKit);
    }
    CGameSprite fresh;
    FeatsRace(fresh, 1);
    DWORD dwKit = 0;
    EXPECT_EQ(fresh.GetRacialFavoredClass(dwKit), FEATS_FIGHTER) << "no levels yet";

    // Each class too far below the highest one costs 20 percent, up to 100. With fighter 5, a
    // rogue at 4 is close enough and costs nothing, while a rogue at 1 costs 20.
    struct Penalty {
        const char* pszName;
        BYTE nRace;
        std::vector<std::pair<BYTE, BYTE>> aLevels;
        DWORD dwKit;
        int nPercent;
    };
    // An elf favours the wizard, so wizard 9 is set aside and fighter 5 becomes the level to
    // compare with. A gnome's wizard levels are set aside only with kit 0x400: without it fighter
    // 1 and rogue 1 both lag behind wizard 5 and cost 40, with it they are equal and cost 0. Six
    // low classes would make 120 and are held at 100.
    const std::vector<Penalty> aPenalties = {
        {"no levels", 1, {}, 0, 0},
        {"highest level 2", 2, {{FEATS_FIGHTER, 2}, {FEATS_ROGUE, 1}}, 0, 0},
        {"fighter 5 / rogue 1 elf", 2, {{FEATS_FIGHTER, 5}, {FEATS_ROGUE, 1}}, 0, 20},
        {"fighter 5 / rogue 4 elf", 2, {{FEATS_FIGHTER, 5}, {FEATS_ROGUE, 4}}, 0, 0},
        {"single class in the favoured class", 2, {{FEATS_WIZARD, 9}}, 0, 0},
        {"favoured wizard 9 leaves fighter 5 / rogue 1", 2, {{FEATS_WIZARD, 9}, {FEATS_FIGHTER, 5}, {FEATS_ROGUE, 1}}, 0, 20},
        {"five low classes", 2, {{FEATS_FIGHTER, 9}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 1}}, 0, 100},
        {"six low classes stop at 100", 2, {{FEATS_FIGHTER, 9}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {7, 1}}, 0, 100},
        {"gnome wizard without the illusionist bit", 6, {{FEATS_WIZARD, 5}, {FEATS_FIGHTER, 1}, {FEATS_ROGUE, 1}}, 0, 40},
        {"gnome illusionist", 6, {{FEATS_WIZARD, 5}, {FEATS_FIGHTER, 1}, {FEATS_ROGUE, 1}}, 0x400, 0},
    };
    for (const Penalty& c : aPenalties) {
        SCOPED_TRACE(c.pszName);
        CGameSprite sprite;
        FeatsRace(sprite, c.nRace);
        for (const auto& level : c.aLevels)
            Level(sprite, level.first, level.second);
        sprite.m_baseStats.SetU32(CCreatureFileBaseStats::KIT, c.dwKit);
        EXPECT_EQ(sprite.GetMulticlassPenalty(), c.nPercent);
    }
}

TEST(CGameSprite_Feats, BaseClassLevelsKeepTheirSum)
{
    CTestWorld world;
    CGameSprite sprite;
    sprite.SetBaseClassLevel(FEATS_FIGHTER, 3);
    sprite.SetBaseClassLevel(FEATS_WIZARD, 2);
    sprite.SetBaseClassLevel(FEATS_FIGHTER, 1);
    // Lowering the fighter from 3 to 1 has to lower the sum as well: 1 + 2 = 3, where adding up
    // the three calls would give 6.
    EXPECT_EQ(sprite.m_baseStats.U8(CCreatureFileBaseStats::LEVEL_SUM), 3);
    EXPECT_TRUE(sprite.HasBaseClass(FEATS_WIZARD));
    EXPECT_FALSE(sprite.HasBaseClass(FEATS_ROGUE));
    // Class numbers run from 1 to 11; 12 and 0 are the nearest on either side and stop at
    // different assertions.
    EXPECT_DEATH(sprite.GetBaseClassLevel(12), "iClassType <= CAIOBJECT_CLASS_MAX");
    EXPECT_DEATH(sprite.GetBaseClassLevel(0), "iClassType > 0");
    sprite.m_typeAI.m_dwClassMask = 0x400;
    // One shared bit is enough: 0x602 contains 0x400 among others, while 0xCC has no bit in common
    // with it.
    EXPECT_TRUE(sprite.HasClassInMask(0x602));
    EXPECT_FALSE(sprite.HasClassInMask(0xCC));
}
