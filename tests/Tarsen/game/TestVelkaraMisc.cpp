// The rules helpers: dice and step geometry, the creature predicates by the fields they read,
// the damage builder with its resistance adjustment, the rogue's extra dice, the feedback line,
// a spell's effects by caster level, its button and the display names.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CQuickButtonData.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "fixtures/GameFileWriter.h"
#include "platform/Random.h"
#include "support/EffectWorld.h"
#include "support/TestWorld.h"

namespace {

// Calls the free rules functions directly and checks their results, mostly on bare creatures that
// belong to no world. CreatureFields names just the fields a row cares about, and Creature()
// spreads them over the AI type, the base stats and the derived stats, where the predicates look
// for them. Tests that need sight, messages or resource files build a CTestWorld or CEffectWorld
// instead, the latter filled by AddSpellAndItem when a spell or an item is wanted. Effects and
// button data come back as raw pointers that the tests take over and free.
struct CreatureFields {
    // The default allegiance of 128 lies above 30, the last value IsFriendlySide accepts in the
    // table below. A row that leaves nEA out is therefore not on the friendly side.
    int nEA = 128, nGeneral = 0, nRace = 0, nSubRace = 0, nGender = 0, nAlignment = 0;
    DWORD dwClassMask = 0;
    WORD nAnimation = 0;
    DWORD dwBaseState = 0, dwDerivedState = 0;
};

// The caller owns the sprite, which is never placed in an area. The type fields are narrowed to
// bytes on the way in, so a value above 255 would lose its upper bits.
std::unique_ptr<CGameSprite> Creature(const CreatureFields& f)
{
    auto pSprite = std::make_unique<CGameSprite>();
    CAIObjectType type;
    type.m_nEnemyAlly = (BYTE)f.nEA;
    type.m_nGeneral = (BYTE)f.nGeneral;
    type.m_nRace = (BYTE)f.nRace;
    type.m_nSubRace = (BYTE)f.nSubRace;
    type.m_nGender = (BYTE)f.nGender;
    type.m_nAlignment = (BYTE)f.nAlignment;
    type.m_dwClassMask = f.dwClassMask;
    pSprite->m_typeAI = type;
    pSprite->m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, f.nAnimation);
    pSprite->m_baseStats.SetStateFlags(f.dwBaseState);
    // Base and derived state are set apart from each other, so a row can show that HasState40000
    // accepts the bit from either place alone.
    pSprite->m_derivedStats.m_generalState = f.dwDerivedState;
    return pSprite;
}

} // namespace

TEST(VelkaraMisc, DiceAndStepGeometry)
{
    CrtSrand(1);
    // A die without sides counts as 1, so three of them give 3; no dice, or a negative number of
    // them, give 0.
    EXPECT_EQ(RollDice(3, 0), 3);
    EXPECT_EQ(RollDice(0, 6), 0);
    EXPECT_EQ(RollDice(-2, 6), 0);
    // Seeds again so that the next roll starts at the head of the sequence, whatever the calls
    // above have drawn.
    CrtSrand(1);
    // 41 and 18467 are the first two numbers after seed 1. Both leave 5 when divided by 6, so both
    // dice show 6 and the sum is 12.
    EXPECT_EQ(RollDice(2, 6), 41 % 6 + 1 + 18467 % 6 + 1);

    // The vector (3, 4) is 5 long, so a length of 10 doubles it to (6, 8). A zero vector has no
    // direction to scale and must return the start point unchanged.
    const struct { POINT ptStart; LONG dx, dy, nLength; POINT ptExpected; } aMoves[] = {
        {{100, 100}, 3, 4, 10, {106, 108}},
        {{100, 100}, 0, 0, 10, {100, 100}},
        {{0, 0}, -3, -4, 10, {-6, -8}},
    };
    for (const auto& m : aMoves) {
        SCOPED_TRACE(testing::Message() << m.dx << "," << m.dy);
        const POINT pt = MovePointAlongVector(m.ptStart, m.dx, m.dy, m.nLength);
        EXPECT_EQ(pt.x, m.ptExpected.x);
        EXPECT_EQ(pt.y, m.ptExpected.y);
    }
    // The odd diagonals are wider than the axes.
    EXPECT_EQ(GetDirectionOffset(0).y, 20);
    EXPECT_EQ(GetDirectionOffset(3).x, -25);
    // Directions 4 and 12 lie eight steps apart and point opposite ways along x, 20 units each.
    EXPECT_EQ(GetDirectionOffset(4).x, -20);
    EXPECT_EQ(GetDirectionOffset(12).x, 20);
    EXPECT_EQ(GetDirectionOffset(15).x, 10);
}

TEST(VelkaraMisc, EachPredicateHoldsForItsFields)
{
    using Predicate = std::function<BOOL(CGameSprite*)>;
    // The no column often holds a near miss: race 160 lies between the accepted 159 and 162, and
    // 0xE708 fails IsAnimationInSetA though it has a predicate of its own. Alignments are read by
    // hex digit. IsAlignmentX1 and IsAlignmentX3 turn on the low digit, but IsAlignmentX2 accepts
    // 0x23 and refuses 0x13, which differ only in the high one. IsNotCreatureInSetF is negated, so
    // its no creature is the one in the set.
    const struct {
        const char* pszName;
        Predicate fn;
        CreatureFields yes, no;
    } aCases[] = {
        {"IsGeneralType1", IsGeneralType1, {.nGeneral = 1}, {.nGeneral = 2}},
        {"IsGeneralType2", IsGeneralType2, {.nGeneral = 2}, {.nGeneral = 1}},
        {"IsGeneralType4", IsGeneralType4, {.nGeneral = 4}, {.nGeneral = 1}},
        {"IsRaceInSetC", IsRaceInSetC, {.nRace = 193}, {.nRace = 152}},
        {"IsRace152", IsRace152, {.nRace = 152}, {.nRace = 151}},
        {"IsRace159Or162", IsRace159Or162, {.nRace = 162}, {.nRace = 160}},
        {"IsAnimationInSetA", IsAnimationInSetA, {.nAnimation = 0xF41B}, {.nAnimation = 0xE708}},
        {"IsCreatureInSetD tiefling", IsCreatureInSetD, {.nRace = 1, .nSubRace = 2}, {.nRace = 1, .nSubRace = 3}},
        {"IsCreatureInSetD animation", IsCreatureInSetD, {.nAnimation = 0x7F32}, {.nAnimation = 0xEF50}},
        {"IsRace2", IsRace2, {.nRace = 2}, {.nRace = 3}},
        {"IsRace166", IsRace166, {.nRace = 166}, {.nRace = 2}},
        {"IsRace3", IsRace3, {.nRace = 3}, {.nRace = 2}},
        {"HasState40000 base", HasState40000, {.dwBaseState = 0x40000}, {.dwBaseState = 0x20000}},
        {"HasState40000 derived", HasState40000, {.dwDerivedState = 0x40000}, {}},
        {"IsRace156", IsRace156, {.nRace = 156}, {.nRace = 152}},
        {"IsAnimationE708", IsAnimationE708, {.nAnimation = 0xE708}, {.nAnimation = 0xE709}},
        {"IsAlignmentX1", IsAlignmentX1, {.nAlignment = 0x21}, {.nAlignment = 0x22}},
        {"IsAlignmentX2", IsAlignmentX2, {.nAlignment = 0x23}, {.nAlignment = 0x13}},
        {"IsAlignmentX3", IsAlignmentX3, {.nAlignment = 0x33}, {.nAlignment = 0x32}},
        {"HasPaladinClass", HasPaladinClass, {.dwClassMask = 0x40}, {.dwClassMask = 0x100}},
        {"IsAnimationInSetE", IsAnimationInSetE, {.nAnimation = 0xE3A8}, {.nAnimation = 0xE048}},
        {"IsNotCreatureInSetF", IsNotCreatureInSetF, {.nRace = 2}, {.nAnimation = 0xEB18}},
        {"IsCreatureInSetB", IsCreatureInSetB, {.nAnimation = 0xEF70}, {.nAnimation = 0x7F32}},
        {"IsGender1", IsGender1, {.nGender = 1}, {.nGender = 2}},
        {"IsAlignment1X", IsAlignment1X, {.nAlignment = 0x13}, {.nAlignment = 0x21}},
        {"IsAlignment3X", IsAlignment3X, {.nAlignment = 0x31}, {.nAlignment = 0x23}},
        {"IsDeadState", IsDeadState, {.dwDerivedState = 0x40}, {.dwDerivedState = 0x400}},
        {"IsEA2", IsEA2, {.nEA = 2}, {.nEA = 3}},
        {"IsRace1To6", IsRace1To6, {.nRace = 6}, {.nRace = 7}},
        {"IsFriendlySide", [](CGameSprite* p) { return IsFriendlySide(p); }, {.nEA = 30}, {.nEA = 31}},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The temporary creature lives until the end of the full expression, so the raw pointer
        // stays valid throughout the call.
        EXPECT_TRUE(c.fn(Creature(c.yes).get()));
        EXPECT_FALSE(c.fn(Creature(c.no).get()));
    }
    // The list compiles because these functions share one signature. A null creature must give
    // FALSE and not be read.
    for (const auto& fn : {IsGeneralType1, IsStat14AtLeast100, IsAlignmentX2, IsDeadState})
        EXPECT_FALSE(fn(nullptr));
}

TEST(VelkaraMisc, StatisticsAtOneHundred)
{
    auto pSprite = Creature({});
    const struct { int nStat; BOOL (*fn)(CGameSprite*); } aStats[] = {{14, IsStat14AtLeast100}, {15, IsStat15AtLeast100}};
    for (const auto& s : aStats) {
        SCOPED_TRACE(s.nStat);
        // The two values on either side of the limit: 99 must fail and 100 must pass.
        for (int nValue : {99, 100}) {
            pSprite->m_derivedStats.SetStat(s.nStat, nValue);
            EXPECT_EQ(s.fn(pSprite.get()), nValue >= 100 ? TRUE : FALSE);
        }
    }
}

TEST(VelkaraMisc, SidesAndAlignmentsOfTwo)
{
    // The two questions draw the friendly limit differently. 30 still opposes 200 and 31 does not,
    // yet two creatures of 16 are not on the same side, while 15 and 2 are. Equal allegiance is
    // thus not enough for IsSameSide. The pair of 30 and 200 appears in both orders because the
    // answer must not depend on which comes first.
    const struct { int a, b; BOOL bSame, bOpposing; } aPairs[] = {
        {16, 16, FALSE, FALSE}, {15, 2, TRUE, FALSE}, {200, 255, TRUE, FALSE},
        {30, 200, FALSE, TRUE}, {200, 30, FALSE, TRUE}, {31, 200, FALSE, FALSE},
    };
    for (const auto& p : aPairs) {
        SCOPED_TRACE(testing::Message() << p.a << " " << p.b);
        auto pA = Creature({.nEA = p.a}), pB = Creature({.nEA = p.b});
        EXPECT_EQ(IsSameSide(pA.get(), pB.get()), p.bSame);
        EXPECT_EQ(IsOpposingSide(pA.get(), pB.get()), p.bOpposing);
    }
    // 0x12 and 0x32 share the low digit 2 and differ in the high one, so the whole alignments
    // differ while IsSameAlignmentX still matches.
    auto pA = Creature({.nAlignment = 0x12}), pB = Creature({.nAlignment = 0x32});
    EXPECT_FALSE(IsSameAlignment(pA.get(), pB.get()));
    EXPECT_TRUE(IsSameAlignmentX(pA.get(), pB.get()));
}

TEST(VelkaraMisc, DamageBuilderAdjustsForResistance)
{
    for (int nModifier : {50, -50, 0}) {
        SCOPED_TRACE(nModifier);
        auto pSprite = Creature({});
        pSprite->m_pos = POINT{40, 50};
        pSprite->m_derivedStats.m_aDamageModifiers[1] = (SHORT)nModifier; // cold
        std::unique_ptr<CGameEffect> pEffect(ApplyDamage20000EffectTo(pSprite.get(), 2, 6, 10, 3, 0));
        ASSERT_NE(pEffect, nullptr);
        EXPECT_EQ(pEffect->m_opcode, 12u);
        EXPECT_EQ(pEffect->m_param2, 0x00020000u);
        // The amount of 10 moves by 8 either way, which equals half of 10 plus the argument 3.
        // With a modifier of 0 it stays at 10, so the 3 must not be added then.
        EXPECT_EQ(pEffect->m_param1, nModifier == 50 ? 18 : nModifier == -50 ? 2 : 10);
        EXPECT_EQ(pEffect->m_targetX, 40);
        EXPECT_EQ(pEffect->m_targetY, 50);
        // The creature that receives the damage is also entered as its source.
        EXPECT_EQ(pEffect->m_sourceId, pSprite->GetId());
    }
}

TEST(VelkaraMisc, AnOpponentNearIsOneInSight)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0001");
    world.Reveal(pArea);
    const LONG nHero = world.AddCreature(pArea, {300, 300}, CAIObjectType(2, 2, 1));
    EXPECT_FALSE(IsOpponentNear(world.Creature(nHero)));
    world.AddCreature(pArea, {360, 300}, CAIObjectType(255, 2, 1));
    EXPECT_TRUE(IsOpponentNear(world.Creature(nHero)));
    // This creature stands in no area, so there is nothing to search and the answer must be FALSE.
    auto pNowhere = Creature({});
    EXPECT_FALSE(IsOpponentNear(pNowhere.get()));
}

TEST(VelkaraMisc, RogueDiceNeedTheRogueBit)
{
    // The uses are half the level, rounded up: levels 1 and 2 give 1, level 3 gives 2 and level 5
    // gives 3. The last row has level 5 without the class bit and gets 0.
    const struct { DWORD dwMask; int nLevel, nUses; } aCases[] = {
        {0x100, 1, 1}, {0x100, 2, 1}, {0x100, 3, 2}, {0x100, 5, 3}, {0, 5, 0},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.dwMask << " level " << c.nLevel);
        auto pSprite = Creature({.dwClassMask = c.dwMask});
        // The level is stored even when the mask is 0, so the last row proves that the bit decides
        // and not a missing level.
        pSprite->m_derivedStats.SetClassLevel(9, (BYTE)c.nLevel);
        EXPECT_EQ(GetClassAbilityUses(pSprite.get()), c.nUses);
    }
    EXPECT_EQ(GetMaxClassAbilityUses(), 6);
    EXPECT_EQ(GetClassAbilityEffectDuration(), 21u);
}

namespace {

// A spell (name 300) of three abilities for caster levels 1, 5 and 9, each with one armour
// effect (opcode 0) of its own amount 1, 2 and 3; an item whose identified name is 301.
void AddSpellAndItem(COverrideApplication& resources)
{
    fixtures::AbilityFile spell;
    spell.bSpell = true;
    spell.spell.nNameRef = 300;
    for (uint16_t nLevel : {1, 5, 9}) {
        fixtures::AbilityRecord ability;
        ability.nMinLevel = nLevel;
        ability.nTarget = 1;
        ability.sIcon = "ICONSP";
        spell.aAbilities.push_back(ability);
        // Runs parallel to aAbilities: this ability has one effect. The effects themselves sit in
        // one list for the whole spell, in the same order.
        spell.aAbilityEffects.push_back(1);
        fixtures::EffectRecord effect;
        effect.nOpcode = 0;
        effect.nTarget = 2;
        effect.nTiming = 1;
        // Reads the size before the effect is appended, which gives the amounts 1, 2 and 3; moving
        // the push_back above this line would shift them to 2, 3 and 4.
        effect.nParam1 = (int32_t)spell.aEffects.size() + 1;
        spell.aEffects.push_back(effect);
    }
    EXPECT_TRUE(resources.Add("SPTEST.SPL", fixtures::WriteAbilityFile(spell)));
    fixtures::AbilityFile item;
    // Differs from the identified name, so a lookup that used the wrong field would show T302
    // instead of T301.
    item.item.nNameRef = 302;
    item.item.nIdentifiedNameRef = 301;
    EXPECT_TRUE(resources.Add("ITTEST.ITM", fixtures::WriteAbilityFile(item)));
}

} // namespace

TEST(VelkaraMisc, StrrefFeedbackByReferenceOrWithItsNumber)
{
    struct Case {
        const char* pszName;
        LONG nStrref;
        LONG nNumber;
        DWORD dwOptions;
        std::vector<std::string> asLines;
    };
    // A number of 0 sends the bare reference, seen as #100; another number makes the line carry
    // the text itself with the number behind it. When the reference is -1 or its text is empty,
    // nothing is shown, even with a number of 7. 0xF7 is 0xFF without bit 0x8, and that one bit
    // silences the line.
    const Case aCases[] = {
        {"number 0: by reference", 100, 0, 0xFF, {"#100"}},
        {"a number: the text and the number", 100, 7, 0xFF, {"T100 (7)"}},
        {"no reference", -1, 7, 0xFF, {}},
        {"an empty text", 0, 7, 0xFF, {}},
        {"start lines off", 100, 0, 0xF7, {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        w.world.Game().m_cOptions.m_nEffectTextLevel = c.dwOptions;
        // Drops whatever building the world has already sent, so that Lines() holds only the
        // feedback under test.
        w.world.ClearMessages();
        DisplayStrrefFeedback(w.pTarget, c.nStrref, c.nNumber);
        EXPECT_EQ(w.Lines(), c.asLines);
    }
    DisplayStrrefFeedback(nullptr, 100, 0); // no creature: nothing, no fault
}

TEST(VelkaraMisc, ASpellsEffectsComeFromTheLastAbilityTheCasterLevelReaches)
{
    struct Case {
        const char* pszName;
        const char* pszSpell;
        BYTE nCasterLevel;
        LONG nAmount; // of the one effect; 0 for none
    };
    // An ability applies from its minimum level up to the next one's: level 6 has reached 5 but
    // not 9, so it gets the second ability and the amount 2. Past the last minimum there is no
    // further change, and below the first no effect is made.
    const Case aCases[] = {
        {"below the first ability's minimum: none", "SPTEST", 0, 0},
        {"level 1: the first", "SPTEST", 1, 1},
        {"level 6: the second", "SPTEST", 6, 2},
        {"level 9: the third", "SPTEST", 9, 3},
        {"level 200: still the third", "SPTEST", 200, 3},
        {"no such spell: none", "NOSUCH", 9, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w({}, AddSpellAndItem);
        std::vector<CGameEffect*> aEffects;
        ApplySpellToTarget(aEffects, w.pTarget, CResRef(c.pszSpell), c.nCasterLevel);
        ASSERT_EQ(aEffects.size(), c.nAmount == 0 ? 0u : 1u);
        if (c.nAmount != 0) {
            EXPECT_EQ(aEffects[0]->m_param1, c.nAmount);
            // The target is recorded as the source of its own effect, since the call names no
            // other caster.
            EXPECT_EQ(aEffects[0]->m_sourceId, w.nTarget);
            EXPECT_EQ(aEffects[0]->m_targetX, w.pTarget->m_pos.x);
        }
        // ApplySpellToTarget only fills the vector; the effects in it belong to the caller.
        for (CGameEffect* p : aEffects)
            delete p;
    }
}

TEST(VelkaraMisc, SpellButtonsAndDisplayNames)
{
    CEffectWorld w({}, AddSpellAndItem);
    std::unique_ptr<CQuickButtonData> pButton(MakeSpellButtonData(CResRef("SPTEST")));
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->m_icon, CResRef("ICONSP"));
    EXPECT_EQ(pButton->m_nName, 300);
    EXPECT_EQ(pButton->m_nCount, 1);
    EXPECT_EQ(pButton->m_abilityId.m_nKind, CQuickSlotRef::KIND_SPELL);
    EXPECT_EQ(pButton->m_abilityId.m_res, CResRef("SPTEST"));
    // Comes from the nTarget of 1 that AddSpellAndItem gives its abilities.
    EXPECT_EQ(pButton->m_abilityId.m_nTargetType, 1);
    EXPECT_EQ(MakeSpellButtonData(CResRef("NOSUCH")), nullptr);

    struct Case {
        const char* pszResource;
        const char* pszName;
    };
    // The item shows its identified name, 301, and the spell its only name, 300. An unknown
    // resource gives an empty string, not an error text.
    const Case aCases[] = {{"ITTEST", "T301"}, {"SPTEST", "T300"}, {"NOSUCH", ""}, {"", ""}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszResource);
        EXPECT_EQ(std::string(GetResourceDisplayName(CResRef(c.pszResource)).GetString()), c.pszName);
    }
}
