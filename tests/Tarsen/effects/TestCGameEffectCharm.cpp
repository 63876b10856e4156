// The control and state effects: charm by the charmer's side, haste, berserk and the charm's
// later re-check, laid through the creature's intake and read back after its effect passes.
#include "Tarsen/effects/CGameEffectCharm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Tarsen/creatures/CGameSprite.h"
#include "fixtures/GameFileWriter.h"
#include "support/ConditionEffects.h"

TEST(CGameEffectCharm, TheCharmerDecidesTheSide)
{
    // A charm gives two sides: nLive holds while it runs, and nKeptAfter is what both the default
    // and the current type read once it is over.
    struct Case {
        const char* pszName;
        BYTE nSourceSide;
        bool bCreatureInParty;
        bool bSourceInParty;
        LONG nDice;      // set after the effect starts, as a saved one keeps it; 0 the source decides
        BYTE nLive;      // its side while charmed
        BYTE nKeptAfter; // what it is reset to after the charm ends
    };
    // With nDice 0 the source decides: a source of side 255 gives 254 during the charm and 30
    // after it. A stored 20 is used as it is. A stored 4000 does not fit a byte and is held at
    // 254; cutting it down to its low byte would give 160 instead.
    const Case aCases[] = {
        {"hostile source: after it, the side opposite", 255, false, false, 0, 254, 30},
        {"party source on a monster", 2, false, true, 0, 7, 200},
        {"party source on a party member", 2, true, true, 0, 7, 255},
        {"kept side 20", 255, false, false, 20, 20, 200},
        {"kept side past a byte is held", 255, false, false, 4000, 254, 30},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        // The creature starts on side 255, which no case expects while the charm runs, so the live
        // side always has to come from the charm.
        pSprite->SetTypeAI(CAIObjectType(255, 2, 1), TRUE, TRUE);
        w.pSource->SetTypeAI(CAIObjectType(c.nSourceSide, 2, 1), TRUE, TRUE);
        if (c.bSourceInParty)
            w.world.AddPartyMember(w.nSource);
        if (c.bCreatureInParty)
            w.world.AddPartyMember(w.nTarget);
        CGameEffect* pCharm = LayCondition(pSprite, {5, 0, 0, 0, 30, 0, w.nSource});
        ASSERT_NE(pCharm, nullptr);
        EXPECT_EQ(pCharm->m_diceCount, -1) << "the start asks the source";
        // Laying the charm leaves -1 in m_diceCount. Overwriting it before the next pass puts the
        // effect in the state of one loaded with a side already chosen, so the source is not
        // asked.
        if (c.nDice != 0) {
            pCharm->m_diceCount = c.nDice;
            pCharm->m_diceSides = 0;
        }
        RunConditionPass(pSprite);
        EXPECT_EQ(pSprite->GetAIType().m_nEnemyAlly, c.nLive);
        EXPECT_NE(pSprite->m_derivedStats.m_generalState & 0x2000, 0u);
        RunConditionPass(pSprite);
        EXPECT_EQ(pSprite->GetAIType().m_nEnemyAlly, c.nLive) << "the next pass keeps it";
        // When it runs out the creature takes the side it is reset to.
        w.world.SetClock(1000 + 31 * 15);
        RunConditionPass(pSprite);
        RunConditionPass(pSprite);
        EXPECT_EQ(w.CountTimed(5), 0);
        // The default type is checked along with the current one, so the new side is the
        // creature's own and not just the result of one pass.
        EXPECT_EQ(pSprite->m_defaultTypeAI.m_nEnemyAlly, c.nKeptAfter);
        EXPECT_EQ(pSprite->GetAIType().m_nEnemyAlly, c.nKeptAfter);
        EXPECT_EQ(pSprite->m_derivedStats.m_generalState & 0x2000, 0u);
    }
}

TEST(CGameEffectCharm, ACharmedMonsterObeysThePartyAndItsScriptsSeeIt)
{
    CEffectWorld w;
    w.pSource->SetTypeAI(CAIObjectType(2, 2, 1), TRUE, TRUE);
    w.world.AddPartyMember(w.nSource);
    CGameSprite* pSprite = w.pTarget;
    pSprite->SetTypeAI(CAIObjectType(255, 2, 1), TRUE, TRUE);
    RunConditionPass(pSprite);
    // Before the charm the creature cannot be controlled, so the later TRUE is due to the charm by
    // a party member.
    EXPECT_FALSE(pSprite->IsControllable(TRUE));
    LayCondition(pSprite, {5, 0, 0, 0, 30, 0, w.nSource});
    RunConditionPass(pSprite);
    EXPECT_TRUE(pSprite->IsControllable(TRUE));
    EXPECT_EQ(pSprite->GetAIType().m_nEnemyAlly, 7);
}

TEST(CGameEffectCharm, AKindPastTwoCharmsWithoutALineOrAnIcon)
{
    CEffectWorld w;
    w.pSource->SetTypeAI(CAIObjectType(2, 2, 1), TRUE, TRUE);
    CGameSprite* pSprite = w.pTarget;
    // Clears the messages before the charm is laid, so any line found below would be the charm's.
    // The side and the state bit show that it works all the same.
    w.world.ClearMessages();
    LayCondition(pSprite, {5, 0, 9, 0, 30, 0, w.nSource});
    RunConditionPass(pSprite);
    EXPECT_EQ(pSprite->GetAIType().m_nEnemyAlly, 7);
    EXPECT_NE(pSprite->m_derivedStats.m_generalState & 0x2000, 0u);
    EXPECT_TRUE(w.Lines().empty());
    EXPECT_TRUE(pSprite->m_portraitIcons.empty());
}

// The charms, the control and the turning read bytes 28 and 32 of their record as the level
// bounds of the creature they may take.
TEST(CGameEffectCharm, ACharmBoundToLevelsOneToFourDoesNotTakeALevelEightCreature)
{
    struct Case {
        WORD nOpcode;
        BYTE nLevel;
        bool bTakes;
    };
    // Both bounds are included: for opcode 5 the levels 4 and 1 are taken and 8 is not. The other
    // opcodes are tried on both sides of the upper bound.
    const Case aCases[] = {
        {5, 8, false},   {5, 4, true},    {5, 1, true},    {412, 8, false}, {412, 3, true},
        {425, 8, false}, {425, 2, true},  {263, 8, false}, {263, 4, true},  {280, 8, false},
        {280, 4, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.nOpcode) + " on level " + std::to_string(c.nLevel));
        CEffectWorld w;
        // Fixed rolls keep chance out of the result, so the cases differ only by opcode and level.
        w.SetRolls(20, 20, 20, 20);
        w.pTarget->m_derivedStats.SetClassLevel(5, c.nLevel);
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, c.nOpcode);
        record.targetType = 2;
        record.durationType = 0;
        record.duration = 30;
        // These members hold dice for other opcodes; here 4 and 1 must arrive as m_maxLevel and
        // m_minLevel, and UsesDice must be false.
        record.numDice = 4;  // the highest level
        record.diceSize = 1; // and the lowest
        CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, POINT{100, 100}, w.nSource, POINT{140, 100});
        ASSERT_NE(pEffect, nullptr);
        EXPECT_FALSE(pEffect->UsesDice());
        EXPECT_EQ(pEffect->m_maxLevel, 4);
        EXPECT_EQ(pEffect->m_minLevel, 1);
        // Written back, the bounds stay where they came from.
        const std::unique_ptr<ITEM_EFFECT> pBack(pEffect->ToItemEffect());
        EXPECT_EQ(pBack->numDice, 4);
        EXPECT_EQ(pBack->diceSize, 1);
        // The creature may refuse the effect, so the outcome is read from the number of timed
        // effects before and after, and pEffect is not used again once it has been handed over.
        const int nBefore = w.CountTimed(c.nOpcode);
        w.pTarget->AddEffect(pEffect, 1, FALSE, FALSE);
        EXPECT_EQ(w.CountTimed(c.nOpcode) > nBefore, c.bTakes);
    }
}

TEST(CGameEffectCharmRecheck, AFailedSaveChangesNothing)
{
    CEffectWorld w;
    w.pSource->SetTypeAI(CAIObjectType(2, 2, 1), TRUE, TRUE);
    CGameSprite* pSprite = w.pTarget;
    LayCondition(pSprite, {5, 0, 0, 0, 30, 0, w.nSource});
    RunConditionPass(pSprite);
    ASSERT_EQ(pSprite->GetAIType().m_nEnemyAlly, 7);
    // A re-check without a saving throw to make: the creature does not save.
    CGameEffect* pRecheck = LayCondition(pSprite, {445, 0, 0, 0, 7});
    ASSERT_NE(pRecheck, nullptr);
    pRecheck->m_param3 = 255;
    pRecheck->m_param4 = 255;
    pRecheck->m_param5 = 255;
    RunConditionPass(pSprite);
    // The re-check of 7 seconds is over at tick 1105 and the clock stands at 1120. The charm runs
    // until 1450, so if it were gone here, the re-check would have ended it.
    w.world.SetClock(1000 + 8 * 15);
    RunConditionPass(pSprite);
    EXPECT_EQ(w.CountTimed(445), 0);
    EXPECT_EQ(w.CountTimed(5), 1) << "the charm runs on";
    EXPECT_EQ(pSprite->GetAIType().m_nEnemyAlly, 7);
}

TEST(CGameEffectHaste, OneHasteCountsAndAttacksStopAtFive)
{
    struct Case {
        const char* pszName;
        int nHastes;
        DWORD dwKind;
        BYTE nAttacks;
        int nAttacksAfter;
        int nArmorChange;
    };
    // Two attacks become three and armour changes by 4. A second haste that counted would give
    // four attacks and 8. Five attacks stay at five, though the armour change still applies.
    const Case aCases[] = {
        {"one haste", 1, 0, 2, 3, 4},
        {"a second haste adds nothing", 2, 0, 2, 3, 4},
        {"five attacks stay five", 1, 0, 5, 5, 4},
        {"kind 7 hastes as kind 0", 1, 7, 2, 3, 4},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::ATTACKS, c.nAttacks);
        RunConditionPass(pSprite);
        // Taken after a pass without haste, so the difference below is the effect's share alone.
        const SHORT nArmor = pSprite->m_derivedStats.m_aArmorClassParts[0];
        for (int n = 0; n < c.nHastes; ++n)
            LayCondition(pSprite, {16, 0, c.dwKind});
        RunConditionPass(pSprite);
        EXPECT_EQ(pSprite->m_derivedStats.m_nNumberOfAttacks, c.nAttacksAfter);
        EXPECT_EQ(pSprite->m_derivedStats.m_aArmorClassParts[0] - nArmor, c.nArmorChange);
    }
}

TEST(CGameEffectBerserk, TheRageRaisesStrengthToSixAtLeast)
{
    struct Case {
        const char* pszName;
        LONG nOtherBonus; // a strength item's
        LONG nStrength;   // what strength reads
    };
    // Strength starts at 10, and the rage fills the bonus up to 6 without adding to it. With +2
    // from an item the result is 16, where adding both would give 18; with +8 it stays 18 and not
    // 24.
    const Case aCases[] = {
        {"+8 from an item stays +8", 8, 18}, {"+2 from an item becomes +6", 2, 16}, {"alone +6", 0, 16}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::ABILITIES, 10);
        // The item's bonus is laid before the rage, which then has to take account of what is
        // already there.
        if (c.nOtherBonus != 0)
            LayCondition(pSprite, {44, c.nOtherBonus, 0, 2});
        LayCondition(pSprite, {3, 0, 2});
        RunConditionPass(pSprite);
        EXPECT_EQ(pSprite->m_derivedStats.GetStat(36), c.nStrength);
        EXPECT_NE(pSprite->m_derivedStats.m_generalState & 0x2, 0u);
        EXPECT_EQ(pSprite->m_derivedStats.m_effectImmunities.count(39), 1u) << "no sleep while raging";
    }
}

namespace {

// A spell of one ability whose one effect lowers strength by nAmount for a minute.
fixtures::Bytes TiredSpell(LONG nAmount)
{
    fixtures::AbilityFile file;
    file.bSpell = true;
    // The count of effects for the one ability; it has to agree with the single entry put into
    // aEffects below.
    file.aAbilityEffects = {1};
    fixtures::AbilityRecord ability;
    ability.nTarget = 1;
    ability.nMinLevel = 0;
    file.aAbilities = {ability};
    fixtures::EffectRecord effect;
    effect.nOpcode = 44;
    effect.nTarget = 1;
    effect.nTiming = 0;
    effect.nDuration = 60;
    // The amount is passed through with its sign, so a lowering has to be given as a negative
    // number, as in TiredSpell(-1).
    effect.nParam1 = nAmount;
    file.aEffects = {effect};
    return fixtures::WriteAbilityFile(file);
}

} // namespace

// The rage's end leaves the creature tired: "EffBR" after the barbarian's berserk, "EffBBR"
// after the rage below level 20.
TEST(CGameEffectBerserk, TheRageEndsInExhaustion)
{
    // An nTired other than 0 means that exactly one strength effect is left after the rage, and 0
    // means none.
    struct Case {
        const char* pszName;
        WORD nOpcode;
        DWORD dwKind;
        BYTE nBarbarianLevel;
        LONG nTired; // the strength change left, 0 none
    };
    const Case aCases[] = {
        {"berserk kind 2", 3, 2, 1, -1},
        {"berserk kind 1 tires nobody", 3, 1, 1, 0},
        {"rage below level 20", 440, 0, 5, -2},
        {"rage at level 20", 440, 0, 20, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The two spells are put among the resources while the world is being made, so the ending
        // rage finds them by name.
        CEffectWorld w({}, [](COverrideApplication& resources) {
            EXPECT_TRUE(resources.Add("EFFBR.SPL", TiredSpell(-1)));
            EXPECT_TRUE(resources.Add("EFFBBR.SPL", TiredSpell(-2)));
        });
        CGameSprite* pSprite = w.pTarget;
        pSprite->SetTypeAI(CAIObjectType(255, 2, 1), TRUE, TRUE);
        pSprite->SetBaseClassLevel(1, c.nBarbarianLevel);
        ASSERT_NE(LayCondition(pSprite, {c.nOpcode, 0, c.dwKind, 0, 10}), nullptr);
        RunConditionPass(pSprite);
        // The rage of 10 seconds ends at tick 1150 and the clock stands at 1165. The tiredness
        // lasts 60 seconds from its start, so it is still there to be counted.
        w.world.SetClock(1000 + 11 * 15);
        RunConditionPass(pSprite);
        EXPECT_EQ(w.CountTimed(c.nOpcode), 0);
        EXPECT_EQ(w.CountTimed(44), c.nTired != 0 ? 1 : 0);
    }
}
