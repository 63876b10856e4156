// The level a creature casts a spell at, and the checks of whether a caster may cast on a
// target and whether a spell would do that target anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteSpellChecks.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CSpell.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

namespace {
namespace SpellCheckTests {

// A spell of that type and level with one ability for casters of level 1 and up, whose
// effects have the opcodes given.
fixtures::Bytes SpellOfType(uint16_t nType, uint16_t nLevel, const std::vector<uint16_t>& aOpcodes = {})
{
    fixtures::AbilityFile file;
    file.bSpell = true;
    file.spell.nType = nType;
    file.spell.nLevel = nLevel;
    fixtures::AbilityRecord ability;
    // One ability from level 1 up means that the level a caster ends up with never leaves it
    // without an ability to use.
    ability.nMinLevel = 1;
    file.aAbilities = {ability};
    // One count per ability, in the order of aAbilities. It must equal the number of effects
    // pushed below, because the effects lie in one flat list and the counts tell which ability
    // owns which.
    file.aAbilityEffects = {(uint16_t)aOpcodes.size()};
    for (uint16_t nOpcode : aOpcodes) {
        fixtures::EffectRecord effect;
        effect.nOpcode = nOpcode;
        file.aEffects.push_back(effect);
    }
    return fixtures::WriteAbilityFile(file);
}

// Holds a caster and a target in one area over a small set of spells. The creatures belong to the
// world, so both pointers are good only while this object lives.
struct CSpellChecksWorld {
    CTestWorld world;
    CGameSprite* pCaster = nullptr;
    CGameSprite* pTarget = nullptr;

    CSpellChecksWorld()
    {
        // Types 2, 1 and 4 go with the SPPR, SPWI and SPIN names. SPWI102 carries opcode 3, which
        // has a check of its own, and SPWI103 carries 999 and 998, which have no row in
        // OpcodeTable.
        const struct {
            const char* pszName;
            uint16_t nType, nLevel;
            std::vector<uint16_t> aOpcodes;
        } aSpells[] = {
            {"SPPR101", 2, 1, {}},      {"SPWI101", 1, 1, {}},     {"SPIN265", 4, 1, {}},
            {"SPIN101", 4, 1, {}},      {"SPWI219", 1, 2, {}},     {"SPWI102", 1, 2, {3}},
            {"SPWI103", 1, 2, {999, 998}},
        };
        for (const auto& spell : aSpells)
            EXPECT_TRUE(world.Resources().Add(std::string(spell.pszName) + ".SPL",
                                              SpellOfType(spell.nType, spell.nLevel, spell.aOpcodes)));
        CRuleTableSet tables = world.Rules();
        // Only SPIN101 enters the list of innate abilities. SPIN265 has the same type and level
        // but stays out, and the level immunity test relies on that difference.
        tables.Row("LISTINNT", "0", {"SPIN101"});
        world.UseRules(tables);
        CGameArea* pArea = world.AddArea("AR0001");
        pCaster = world.Creature(world.AddCreature(pArea, {50, 50}));
        pTarget = world.Creature(world.AddCreature(pArea, {80, 50}));
    }
};

} // namespace SpellCheckTests
} // namespace

using namespace SpellCheckTests;

// Halving rounds down, so a paladin of 9 casts at 9 / 2 = 4. At paladin 3 the level comes from the
// creature's own class instead: 3 if that is class 7, and 1 if it is class 5, which has no level
// in that row.
TEST(CGameSprite_SpellChecks, CasterLevels)
{
    CSpellChecksWorld w;
    struct Case {
        const char* pszName;
        // Pairs of class number and level, so a row can describe a caster of several classes, such
        // as {3, 4} and {5, 2}, whose sum is 6.
        std::vector<std::pair<BYTE, BYTE>> aLevels;
        BYTE nOwnClass;
        const char* pszSpell;
        BYTE nClass;
        DWORD dwKit;
        int nLevel;
    };
    // A kit of 0x8000 lifts the cleric from 5 to 6 for SPPR101, while SPIN265 gets the extra level
    // with a kit of 0, so 4 becomes 5.
    const std::vector<Case> aCases = {
        {"a paladin of 3 falls back to its own class", {{7, 3}}, 7, "SPPR101", 7, 0, 3},
        {"a paladin of 3 whose own class has no level", {{7, 3}}, 5, "SPPR101", 7, 0, 1},
        {"a paladin of 9 casts at half", {{7, 9}}, 7, "SPPR101", 7, 0, 4},
        {"a cleric with a kit casts one higher", {{3, 5}}, 3, "SPPR101", 3, 0x8000, 6},
        {"a cleric without a kit", {{3, 5}}, 3, "SPPR101", 3, 0, 5},
        {"the cleric innate abilities always get the kit's level", {{3, 4}}, 3, "SPIN265", 0, 0, 5},
        {"other innate abilities cast at the level sum", {{3, 4}, {5, 2}}, 3, "SPIN101", 0, 0, 6},
        {"sorcerer 5 / cleric 3 casts at 5", {{10, 5}, {3, 3}}, 10, "SPWI101", 0, 0, 5},
        {"a fighter class casts at its own class's level", {{5, 6}, {11, 2}}, 5, "SPWI101", 5, 0, 6},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameSprite& s = *w.pCaster;
        // Fresh stats drop the class levels of the row before; without this the paladin's level
        // would still be set in the cleric rows.
        s.m_derivedStats = CDerivedStats();
        for (const auto& level : c.aLevels)
            s.m_derivedStats.SetClassLevel(level.first, level.second);
        s.m_typeAI.m_nClass = c.nOwnClass;
        EXPECT_EQ(s.GetCasterLevel(CResRef(c.pszSpell), c.nClass, c.dwKit), c.nLevel);
    }
    // The cast picks the overload that takes a spell object instead of a name. With class 0 a null
    // spell is answered with level 1.
    EXPECT_EQ(w.pCaster->GetCasterLevel((CSpell*)nullptr, 0, 0), 1);
    // With a class given, a null spell breaks a precondition and trips an assertion. The death
    // test runs the call in a child process, so the test program itself goes on.
    EXPECT_DEATH(w.pCaster->GetCasterLevel((CSpell*)nullptr, 3, 0), "pSpell != NULL");
}

TEST(CGameSprite_SpellChecks, TargetsThatAdmitNoSpell)
{
    CSpellChecksWorld w;
    CGameSprite& caster = *w.pCaster;
    CGameSprite& target = *w.pTarget;
    struct Case {
        const char* pszName;
        // Runs after the reset in the loop and changes at most one thing about the pair, so a
        // refusal has a single cause.
        std::function<void()> set;
        bool bAdmits;
    };
    const std::vector<Case> aCases = {
        {"both well", [] {}, true},
        {"a dead caster", [&] { caster.m_derivedStats.m_generalState = 0x800; }, false},
        {"a dead target", [&] { target.m_derivedStats.m_generalState = 0x800; }, false},
        {"a target that cannot be targeted", [&] { target.m_baseStats.SetFlags(0x20000); }, false},
        {"a barred caster", [&] { caster.m_derivedStats.SetSpellState(7, TRUE); }, false},
        {"a caster of general state 0x20", [&] { caster.m_derivedStats.m_generalState = 0x20; }, false},
        {"a target of state 20", [&] { target.m_derivedStats.SetSpellState(20, TRUE); }, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        caster.m_derivedStats = CDerivedStats();
        target.m_derivedStats = CDerivedStats();
        // These flags live in the base stats, which the fresh derived stats do not touch. Left
        // uncleared, the 0x20000 of one row would refuse the rows after it as well.
        target.m_baseStats.SetFlags(0);
        c.set();
        EXPECT_EQ(caster.CanCastOnTarget(&target, 0) != FALSE, c.bAdmits);
    }
    // The last row changed only the target, so the caster is fit here and the refusal comes from
    // the null pointer alone.
    EXPECT_FALSE(caster.CanCastOnTarget((CGameSprite*)nullptr, 0));
}

TEST(CGameSprite_SpellChecks, SpellsThatWouldDoNothing)
{
    CSpellChecksWorld w;
    CGameSprite& caster = *w.pCaster;
    CGameSprite& target = *w.pTarget;
    caster.m_derivedStats.SetClassLevel(11, 3);
    // The thousands digit gives the kind and the rest the number in the file name: 2101 is
    // SPWI101, 1101 is SPPR101 and 3265 is SPIN265. SPWI101 has no effects and still counts as
    // useful, which makes this call the baseline for the refusals below.
    EXPECT_TRUE(caster.SpellWouldAffect(&target, 2101, 0));
    EXPECT_FALSE(caster.SpellWouldAffect((CGameSprite*)nullptr, 2101, 0));
    EXPECT_FALSE(caster.SpellWouldAffect(&target, 0, 0));
    EXPECT_FALSE(caster.SpellWouldAffect(&target, 2150, 0)) << "no such file";

    // Unlisted opcodes never make a spell useless; opcode 3 is useless once the state is there.
    EXPECT_TRUE(caster.SpellWouldAffect(&target, 2103, 0));
    EXPECT_TRUE(caster.SpellWouldAffect(&target, 2102, 0));
    // 0x2 is the mask that opcode 3 tests for, so the same call that has just passed now fails.
    target.m_derivedStats.m_generalState = 0x2;
    EXPECT_FALSE(caster.SpellWouldAffect(&target, 2102, 0));
    target.m_derivedStats.m_generalState = 0;

    // A level-1 immunity stops class spells, not innate abilities of the master lists.
    target.m_derivedStats.m_cImmunitiesSpellLevel.m_aValues[1] = 1;
    // The index into m_aValues is the spell's level, and SPWI101 is of level 1. SPIN101 and
    // SPIN265 are of that level too, but the first is in LISTINNT and passes.
    EXPECT_FALSE(caster.SpellWouldAffect(&target, 2101, 0));
    EXPECT_TRUE(caster.SpellWouldAffect(&target, 3101, 0));
    EXPECT_FALSE(caster.SpellWouldAffect(&target, 3265, 0)) << "not in a master list";
    // Lifted before the immunity to one named spell is set, so that the next refusal can come only
    // from the name.
    target.m_derivedStats.m_cImmunitiesSpellLevel.m_aValues[1] = 0;
    target.m_derivedStats.m_cImmunitiesSpell.AddTail(CResRef("SPWI101"));
    EXPECT_FALSE(caster.SpellWouldAffect(&target, 2101, 0)) << "immune to the spell itself";
    target.m_derivedStats.m_cImmunitiesSpell.RemoveAll();

    // A silenced caster finds only spell 2219 useful, unless it may cast without words.
    caster.m_derivedStats.m_generalState = 0x1000;
    EXPECT_FALSE(caster.SpellWouldAffect(&target, 2101, 0));
    EXPECT_TRUE(caster.SpellWouldAffect(&target, 2219, 0));
    // State 157 lets 2101 through although 0x1000 is still set. It stays on for the rest of the
    // test, while the silence is cleared below.
    caster.m_derivedStats.SetSpellState(157, TRUE);
    EXPECT_TRUE(caster.SpellWouldAffect(&target, 2101, 0));
    caster.m_derivedStats.m_generalState = 0;

    // The disabled-spell-type flags stop their own type only: 0 wizard (SPWI101), 1 priest
    // (SPPR101), 2 innate (SPIN101).
    const int aIds[3] = {2101, 1101, 3101};
    // Nine checks in all: with flag 0 set, 2101 is refused while 1101 and 3101 pass, and likewise
    // for the other two. The order of aIds matters, since its index is compared with the flag's.
    for (int nFlag = 0; nFlag < 3; ++nFlag) {
        SCOPED_TRACE(nFlag);
        // Clears the flag of the previous turn, or two types would be refused at once.
        std::fill(std::begin(caster.m_derivedStats.m_aDisabledSpellTypes),
                  std::end(caster.m_derivedStats.m_aDisabledSpellTypes), 0);
        caster.m_derivedStats.m_aDisabledSpellTypes[nFlag] = 1;
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(caster.SpellWouldAffect(&target, aIds[n], 0) == TRUE, n != nFlag) << aIds[n];
    }
}

// Checks both the kind of test and its value for each listed opcode. Some opcodes share a check:
// 39 and 419 both have 0x1, and 412 and 425 both have 125.
TEST(CGameSprite_SpellChecks, OpcodeTable)
{
    using T = CGameSpriteSpellCheck;
    // A row reads opcode, kind, value. With TEST_GENERAL_STATE the value is a bit mask, such as
    // the 0x2 of opcode 3 that SpellsThatWouldDoNothing sees at work; with TEST_STATE_BIT it is a
    // plain number, and TEST_TARGETABLE leaves it 0.
    const T aRows[] = {
        {3, T::TEST_GENERAL_STATE, 0x2},          {5, T::TEST_GENERAL_STATE, 0x2000},
        {16, T::TEST_GENERAL_STATE, 0x8000},      {24, T::TEST_GENERAL_STATE, 0x4},
        {25, T::TEST_GENERAL_STATE, 0x4000},      {38, T::TEST_GENERAL_STATE, 0x1000},
        {39, T::TEST_GENERAL_STATE, 0x1},         {419, T::TEST_GENERAL_STATE, 0x1},
        {40, T::TEST_GENERAL_STATE, 0x10000},     {45, T::TEST_GENERAL_STATE, 0x8},
        {63, T::TEST_GENERAL_STATE, 0x20000},     {65, T::TEST_GENERAL_STATE, 0x20000000},
        {69, T::TEST_GENERAL_STATE, 0x200000},    {74, T::TEST_GENERAL_STATE, 0x40000},
        {78, T::TEST_GENERAL_STATE, 0x80000},     {119, T::TEST_GENERAL_STATE, 0x40000000},
        {128, T::TEST_GENERAL_STATE, 0x80000000}, {129, T::TEST_GENERAL_STATE, 0x8000000},
        {130, T::TEST_GENERAL_STATE, 0x800000},   {131, T::TEST_GENERAL_STATE, 0x1000000},
        {20, T::TEST_TARGETABLE, 0},              {76, T::TEST_GENERAL_AND_STATE_4, 0x100000},
        {405, T::TEST_GENERAL_AND_STATE_4, 0x100000}, {80, T::TEST_STATE_BIT, 38},
        {109, T::TEST_STATE_BIT, 7},              {424, T::TEST_STATE_BIT, 7},
        {132, T::TEST_STATE_BIT, 25},             {153, T::TEST_STATE_BIT, 20},
        {154, T::TEST_STATE_BIT, 26},             {157, T::TEST_STATE_BIT, 27},
        {158, T::TEST_STATE_BIT, 28},             {218, T::TEST_STATE_BIT, 18},
        {244, T::TEST_STATE_BIT, 12},             {249, T::TEST_STATE_BIT, 14},
        {265, T::TEST_STATE_BIT, 96},             {278, T::TEST_STATE_BIT, 47},
        {288, T::TEST_STATE_BIT_PARAM2, 0},       {400, T::TEST_STATE_BIT, 0},
        {401, T::TEST_STATE_BIT, 1},              {403, T::TEST_STATE_BIT, 2},
        {404, T::TEST_STATE_BIT, 3},              {406, T::TEST_STATE_5_OR_6, 0},
        {407, T::TEST_STATE_BIT, 8},              {408, T::TEST_STATE_BIT, 9},
        {409, T::TEST_STATE_16_AND_17, 0},        {412, T::TEST_STATE_BIT, 125},
        {425, T::TEST_STATE_BIT, 125},            {414, T::TEST_STATE_BIT, 21},
        {415, T::TEST_STATE_BIT, 24},             {418, T::TEST_STATE_BIT, 29},
        {421, T::TEST_STATE_BIT, 30},             {422, T::TEST_STATE_BIT, 31},
        {423, T::TEST_STATE_BIT, 32},             {426, T::TEST_STATE_BIT, 55},
        {427, T::TEST_STATE_BIT, 56},             {432, T::TEST_STATE_BIT, 58},
        {433, T::TEST_STATE_BIT, 59},             {443, T::TEST_STATE_BIT, 146},
        {444, T::TEST_STATE_BIT, 90},             {450, T::TEST_STATE_BIT, 73},
        {451, T::TEST_STATE_BIT, 140},            {452, T::TEST_STATE_BIT, 99},
        {206, T::TEST_SPELL_IMMUNITY, 0},         {290, T::TEST_SPELL_IMMUNITY, 0},
    };
    for (const T& row : aRows) {
        SCOPED_TRACE(row.m_nOpcode);
        const T& test = GetSpellCheck(row.m_nOpcode);
        EXPECT_EQ(test.m_nTest, row.m_nTest);
        EXPECT_EQ(test.m_dwValue, row.m_dwValue);
    }
    // Opcodes without a row still get a check, of kind TEST_NONE, whether they fall below the
    // first row (0), between rows (17, 207, 289) or past the last (999). SPWI103 stays useful
    // because its opcodes have no test to fail.
    for (int nOpcode : {0, 1, 2, 4, 12, 17, 207, 289, 999})
        EXPECT_EQ(GetSpellCheck(nOpcode).m_nTest, T::TEST_NONE) << nOpcode;
}
