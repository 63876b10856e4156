// Dispels against caster levels, the immunities to projectiles, effects, spell levels,
// weapons and portrait icons, the summoned weapon and its delayed end, the explored area and
// the sparkles, on creatures of a CEffectWorld through their intake and effect passes.
#include "Tarsen/effects/CGameEffectDispelEffects.h"

#include <gtest/gtest.h>

#include <string>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/effects/CGameEffectDestroyWeapon.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/scripts/CScriptAction.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "platform/Random.h"
#include "support/EffectWorld.h"
#include "support/ImmunityEffects.h"
#include "support/ItemEffectWorld.h"

namespace {

// A seed after which the dispel's roll (the next draw modulo 100) is nRoll.
UINT SeedForDispelRoll(int nRoll)
{
    // The generator repeats itself from a given seed, so the first draw after CrtSrand can be
    // known beforehand. The search uses up that draw, so the caller has to seed again with the
    // result.
    for (UINT nSeed = 1; nSeed < 1000000; ++nSeed) {
        CrtSrand(nSeed);
        if (CrtRand() % 100 == nRoll)
            return nSeed;
    }
    // Marks the test as failed but lets it run on with some seed.
    ADD_FAILURE() << "no seed rolls " << nRoll;
    return 1;
}

// Two summoned weapons under different names, so that a replacement can be told apart, and the
// fist beside them. NOBLADE, used further down, is left out on purpose so that making it fails.
void AddWeapons(COverrideApplication& resources)
{
    EXPECT_TRUE(resources.Add("SUMBLADE.ITM", itemworld::WeaponAbilityFile(20)));
    EXPECT_TRUE(resources.Add("SUMHAMMR.ITM", itemworld::WeaponAbilityFile(21)));
    EXPECT_TRUE(resources.Add("00FIST.ITM", itemworld::WeaponAbilityFile(28)));
}

} // namespace

// With param2 at 1 the outcomes fit one rule: the effect goes when the roll is above 50 + 5 *
// (effect level - dispel level). Equal levels need 51 or more; ten higher gives a bound of 0, so
// only a 0 fails; eleven higher gives -5 and cannot fail; ten lower gives 100, which no roll from
// 0 to 99 passes. With param2 at 0 no roll matters.
TEST(CGameEffectDispelEffects, RollAgainstCasterLevels)
{
    struct Case {
        const char* pszName;
        DWORD nEffectLevel;
        DWORD nDispelLevel;
        DWORD nParam2;
        int nRoll;
        bool bRemoved;
    };
    const Case aCases[] = {
        {"equal levels, 50", 5, 5, 1, 50, false},
        {"equal levels, 51", 5, 5, 1, 51, true},
        {"equal levels, 99", 5, 5, 1, 99, true},
        {"ten higher, 0", 5, 15, 1, 0, false},
        {"ten higher, 1", 5, 15, 1, 1, true},
        {"eleven higher, 0", 5, 16, 1, 0, true},
        {"ten lower, 99", 15, 5, 1, 99, false},
        {"no level test", 20, 1, 0, 0, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        LayImmunity(pSprite, {{16, 0, 0, 0, 60}, "SPWI305", c.nEffectLevel, CGAMEEFFECT_FLAG_DISPELLABLE});
        LayImmunity(pSprite, {{44, 1, 0, 0, 60}, "SPWI306", 1}); // not dispellable
        // The fourth number, 2, puts this one on the equipped list instead of the timed one. It
        // carries the dispellable flag, so it is the list and not the flag that protects it.
        LayImmunity(pSprite, {{44, 2, 0, 2, 60}, "RING", 1, CGAMEEFFECT_FLAG_DISPELLABLE});
        // Lets the three effects settle before the dispel arrives, and keeps any draws of this
        // pass away from the seeded one.
        RunConditionPass(pSprite);
        ASSERT_EQ(w.CountTimed(16), 1);
        LayImmunity(pSprite, {{58, 0, c.nParam2, 1, 0}, "SPWI102", c.nDispelLevel});
        // Seeded as the last step before the pass, because the roll must be the very next draw. A
        // draw in between would shift it to another number.
        CrtSrand(SeedForDispelRoll(c.nRoll));
        RunConditionPass(pSprite);
        EXPECT_EQ(w.CountTimed(16), c.bRemoved ? 0 : 1);
        EXPECT_EQ(w.CountTimed(44), 1) << "the undispellable one stays";
        EXPECT_EQ(w.CountTimed(58), 0) << "the dispel is done";
        int nRing = 0;
        for (CGameEffect* pEffect : pSprite->m_equippedEffects)
            nRing += pEffect->m_opcode == 44 ? 1 : 0;
        EXPECT_EQ(nRing, 1) << "the equipped list is never dispelled";
    }
}

// Summoning leaves two things behind, the weapon in its slot and a timed opcode 112 that is to
// take it away later. A dispel has to clear both, or the delayed end would outlive its weapon.
TEST(CGameEffectDispelEffects, TakesTheSummonedWeaponAndTheWardUses)
{
    CEffectWorld w({}, AddWeapons);
    CGameSprite* pSprite = w.pTarget;
    LayImmunity(pSprite, {{111, 1, 0, 0, 60, 0, -1, "SUMBLADE"}});
    RunConditionPass(pSprite);
    ASSERT_NE(pSprite->m_equipment.m_items[CGameEffectDestroyWeapon::SLOT_SUMMONED], nullptr);
    // Param2 is 0, so there is no level test and no need to seed a roll.
    LayImmunity(pSprite, {{58, 0, 0, 1, 0}});
    RunConditionPass(pSprite);
    EXPECT_EQ(pSprite->m_equipment.m_items[CGameEffectDestroyWeapon::SLOT_SUMMONED], nullptr);
    EXPECT_EQ(w.CountTimed(112), 0) << "the delayed destroy is dispellable and goes too";
}

// The effect's pass fills the derived list of weapon immunities, and a hand-made weapon
// description is then held against it; no blow is struck.
TEST(CGameEffectImmunityToWeapon, RecordsByKind)
{
    struct Case {
        const char* pszName;
        LONG nParam1;
        DWORD nParam2;
        DWORD dwWeaponFlags;
        DWORD nEnchantment;
        bool bImmune;
    };
    // For kind 0 param1 is the highest enchantment refused: 2 stops +0 to +2 and lets +3 through.
    // The other kinds go by weapon flags or by enchantment alone: kind 1 wants 0x40 set whatever
    // the plus, kind 12 takes +0 even with 0x40 set.
    const Case aCases[] = {
        {"+0 under +2", 2, 0, 0, 0, true},     {"+1 under +2", 2, 0, 0, 1, true},
        {"+2 under +2", 2, 0, 0, 2, true},     {"+3 under +2", 2, 0, 0, 3, false},
        {"silver by 0x40", 0, 1, 0x40, 5, true}, {"not silver by 0x40", 0, 1, 0, 5, false},
        {"not silver kind 2", 0, 2, 0, 9, true}, {"cold iron kind 3", 0, 3, 0x100, 0, true},
        {"kind 5 +0 plain", 0, 5, 0, 0, true},   {"kind 5 +1 plain", 0, 5, 0, 1, false},
        {"kind 8 0x10", 0, 8, 0x10, 3, true},    {"kind 11 0x200 set", 0, 11, 0x200, 0, false},
        {"kind 12 matches only +0", 0, 12, 0x40, 0, true}, {"kind 12 not +1", 0, 12, 0, 1, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        LayImmunity(w.pTarget, {{120, c.nParam1, c.nParam2}});
        RunConditionPass(w.pTarget);
        CWeaponIdentification weapon;
        weapon.m_itemType = 20;
        weapon.m_itemFlags = c.dwWeaponFlags;
        weapon.m_attributes = c.nEnchantment;
        EXPECT_EQ(w.pTarget->m_derivedStats.m_cImmunitiesWeapon.OnList(weapon) != FALSE, c.bImmune);
    }
}

TEST(CGameEffectImmunityToSpellLevel, LevelsZeroToNineOnly)
{
    // The values on both sides of the range, and a huge one, must leave all the flags at 0. In the
    // loop below they equal no index, so the expected value is 0 throughout.
    for (LONG nLevel : {-1L, 0L, 3L, 9L, 10L, 0x7FFFFFFFL}) {
        SCOPED_TRACE(nLevel);
        CEffectWorld w;
        LayImmunity(w.pTarget, {{102, nLevel, 0}});
        RunConditionPass(w.pTarget);
        const CSpellLevelFlags& flags = w.pTarget->m_derivedStats.m_cImmunitiesSpellLevel;
        for (int n = 0; n < CSPELLLEVELFLAGS_COUNT; ++n)
            EXPECT_EQ(flags.m_aValues[(size_t)n], n == nLevel ? 1u : 0u) << n;
    }
    // A level-3 flag refuses the effects of level-3 spells at the intake.
    CEffectWorld w;
    LayImmunity(w.pTarget, {{102, 3, 0}});
    RunConditionPass(w.pTarget);
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, 44);
    record.spellLevel = 3;
    record.targetType = 2;
    record.durationType = 0;
    record.duration = 60;
    // Refusal happens at the intake, so the count is already 0 without running a pass.
    w.pTarget->AddEffect(CGameEffect::CreateFromItemEffect(&record, POINT{0, 0}, -1, POINT{0, 0}), 1, FALSE, FALSE);
    EXPECT_EQ(w.CountTimed(44), 0);
    // The record is reused with one field changed. The factory makes a new effect from it, so only
    // the spell level separates the refused effect from the accepted one.
    record.spellLevel = 2;
    w.pTarget->AddEffect(CGameEffect::CreateFromItemEffect(&record, POINT{0, 0}, -1, POINT{0, 0}), 1, FALSE, FALSE);
    EXPECT_EQ(w.CountTimed(44), 1);
}

TEST(CGameEffectImmunityToEffect, OpcodesProjectilesAndIcons)
{
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    // 0x10000 | 44 is 0x1002C, whose low 16 bits are 0x2C, or 44. If the whole number were
    // compared, the strength effect laid later would not be refused.
    LayImmunity(pSprite, {{101, 0, 0x10000 | 44}}); // the low half names the opcode
    LayImmunity(pSprite, {{83, 0, 77}});
    LayImmunity(pSprite, {{142, 0, 13}});
    LayImmunity(pSprite, {{142, 0, 14}});
    RunConditionPass(pSprite);
    ASSERT_EQ(w.CountTimed(142), 2);
    // Opcode 169 works in both directions: its pass removes an icon 13 already there, and from
    // then on the intake turns new ones away.
    LayImmunity(pSprite, {{169, 0, 13}});
    RunConditionPass(pSprite);
    EXPECT_EQ(w.CountTimed(142), 1) << "icon 13 went, 14 stays";
    LayImmunity(pSprite, {{142, 0, 13}});
    LayImmunity(pSprite, {{142, 0, 15}});
    EXPECT_EQ(w.CountTimed(142), 2) << "icon 13 is refused, 15 is not";
    LayImmunity(pSprite, {{44, 2, 0}});
    EXPECT_EQ(w.CountTimed(44), 0);
    EXPECT_TRUE(pSprite->m_derivedStats.m_cImmunitiesProjectile.OnList(77));
    EXPECT_FALSE(pSprite->m_derivedStats.m_cImmunitiesProjectile.OnList(78));
    // The immunities end with their effects.
    pSprite->m_aEffects.RemoveAllEffects();
    // The immunities live in the derived stats. Removing the effects does not undo them until a
    // pass builds those stats afresh.
    RunConditionPass(pSprite);
    EXPECT_FALSE(pSprite->m_derivedStats.m_cImmunitiesProjectile.OnList(77));
    LayImmunity(pSprite, {{44, 2, 0}});
    EXPECT_EQ(w.CountTimed(44), 1);
}

// Follows the summoned slot through time. Each creation leaves its own delayed end, and an end
// removes only the weapon it was made for, so the blade's end must not take the hammer that
// replaced it.
TEST(CGameEffectCreateWeapon, ASecondWeaponReplacesTheFirstAndOutlivesItsEnd)
{
    CEffectWorld w({}, AddWeapons);
    CGameSprite* pSprite = w.pTarget;
    // Points into the creature's own slots, so after each pass it shows what is there now. An item
    // pointer read earlier must not be kept across a replacement.
    CItem** aItems = pSprite->m_equipment.m_items;
    constexpr int SUMMONED = CGameEffectDestroyWeapon::SLOT_SUMMONED;
    LayImmunity(pSprite, {{111, 0, 0, 0, 10, 0, -1, "SUMBLADE"}});
    RunConditionPass(pSprite);
    ASSERT_NE(aItems[SUMMONED], nullptr);
    EXPECT_EQ(aItems[SUMMONED]->GetResRef(), CResRef("SUMBLADE"));
    EXPECT_EQ(aItems[SUMMONED]->m_useCount1, 1) << "param1 0 makes one use";
    EXPECT_EQ(pSprite->m_equipment.m_selectedWeapon, SUMMONED);
    EXPECT_EQ(w.CountTimed(111), 0);
    EXPECT_EQ(w.CountTimed(112), 1);
    // Laid while the blade is still in the slot. Param1 is 3 this time and becomes the use count.
    LayImmunity(pSprite, {{111, 3, 0, 0, 60, 0, -1, "SUMHAMMR"}});
    RunConditionPass(pSprite);
    ASSERT_NE(aItems[SUMMONED], nullptr);
    EXPECT_EQ(aItems[SUMMONED]->GetResRef(), CResRef("SUMHAMMR"));
    EXPECT_EQ(aItems[SUMMONED]->m_useCount1, 3);
    // Ten seconds on, the first weapon's end finds no blade and the hammer stays.
    w.world.SetClock(1000 + 11 * 15);
    RunConditionPass(pSprite);
    RunConditionPass(pSprite);
    ASSERT_NE(aItems[SUMMONED], nullptr);
    EXPECT_EQ(aItems[SUMMONED]->GetResRef(), CResRef("SUMHAMMR"));
    // The blade's end is used up although it found nothing to take; the one left is the hammer's.
    EXPECT_EQ(w.CountTimed(112), 1);
    // A minute on, its own end takes the hammer.
    w.world.SetClock(1000 + 62 * 15);
    RunConditionPass(pSprite);
    RunConditionPass(pSprite);
    EXPECT_EQ(aItems[SUMMONED], nullptr);
    EXPECT_EQ(w.CountTimed(112), 0);
    // A weapon that cannot be made is tried again on the next pass.
    LayImmunity(pSprite, {{111, 0, 0, 0, 60, 0, -1, "NOBLADE"}});
    RunConditionPass(pSprite);
    // The creating effect stays on the list with the slot still empty, whereas a successful
    // creation removed itself in its first pass.
    EXPECT_EQ(w.CountTimed(111), 1);
    EXPECT_EQ(aItems[SUMMONED], nullptr);
}

TEST(CGameEffectShowArea, ExploresTheCreaturesArea)
{
    CEffectWorld w;
    // Everything is hidden first, so that an explored tile afterwards can only come from the
    // effect.
    w.pArea->m_visibility.SetAllTilesUnexplored();
    LayImmunity(w.pTarget, {{117, 0, 0, 1, 0}});
    RunConditionPass(w.pTarget);
    EXPECT_TRUE(w.pArea->m_visibility.IsTileExplored(0));
    EXPECT_EQ(w.CountTimed(117), 0);
}

TEST(CGameEffectSparkle, CloudsOfKindsOneAndThree)
{
    // Kinds 1 and 3 create one object, kind 2 none, yet the effect leaves the list for all three.
    for (DWORD nKind : {1u, 3u, 2u}) {
        SCOPED_TRACE(nKind);
        CEffectWorld w;
        // Each new object of the table takes the next sequence number.
        const SHORT nBefore = w.world.Game().GetObjectArray().GetCurrentSequence();
        LayImmunity(w.pTarget, {{41, 3, nKind, 0, 2}});
        RunConditionPass(w.pTarget);
        EXPECT_EQ(w.CountTimed(41), 0);
        EXPECT_EQ(w.world.Game().GetObjectArray().GetCurrentSequence(), nBefore + (nKind == 2 ? 0 : 1));
    }
}

// The sample's dispel in an area: a creature casts SPWI102 at one under the sample's haste
// (SPWI305) and wearing its ring; the projectile flies, delivers, and after the area's updates
// the haste is gone and the ring's strength stays. The caster's level (1) is one above the
// haste's (0): a dispel takes it on a roll above 45, so the caster casts until one does (the
// world's draws make the first one do it).
TEST(CGameEffectDispelEffects, TheSampleDispelTakesTheHasteAndLeavesTheRing)
{
    CTestWorld world(2);
    ASSERT_TRUE(world.UseSampleData());
    CGameArea* pArea = world.AddRunningArea("AR0001", 1600, 1200);
    world.SetClock(1000);
    const LONG nCaster = world.AddCreature(pArea, {300, 300}, CAIObjectType(255, 2, 1));
    const LONG nTarget = world.AddCreature(pArea, {420, 300});
    CGameSprite* pCaster = world.Creature(nCaster);
    CGameSprite* pTarget = world.Creature(nTarget);
    // A base strength of 12 makes the ring visible: the checks expect 14 with it on, before and
    // after the dispel.
    pTarget->m_baseStats.SetU8(CCreatureFileBaseStats::ABILITIES, 12);
    pArea->AIUpdate(); // the first step after entering
    pTarget->ApplyEffectPass();
    CItem ring(CResRef("RING"), 0, 0, 0, 0, 0);
    // The ring is a local of this test, so it is taken off again in the last line, before it and
    // the creature are destroyed.
    ring.Equip(pTarget, 7, FALSE);
    std::vector<CGameEffect*> aHaste;
    // The spell's effects are collected in a list instead of being left to a cast, so that the
    // caster level can be lowered to 0 before the haste is added.
    ApplySpellToTarget(aHaste, pTarget, CResRef("SPWI305"), 1);
    ASSERT_EQ(aHaste.size(), 1u);
    ASSERT_NE(aHaste[0]->m_flags & CGAMEEFFECT_FLAG_DISPELLABLE, 0u) << "the sample's haste can be dispelled";
    aHaste[0]->m_casterLevel = 0;
    pTarget->AddEffect(aHaste[0], 1, TRUE, FALSE);
    world.SetClock(1001);
    pArea->AIUpdate();
    world.Pump();
    pTarget->ApplyEffectPass();
    ASSERT_NE(pTarget->m_derivedStats.m_generalState & 0x8000, 0u) << "hasted";
    ASSERT_EQ(pTarget->m_derivedStats.GetStat(36), 14) << "the ring's strength";

    // The space at the end closes the number, so that target 1 is not mistaken for target 12.
    const std::string sDelivery = "CMessageAddEffects target " + std::to_string(nTarget) + " ";
    // Counts over all the messages so far, which are not cleared here. A new delivery therefore
    // shows only as a rise over the count taken before the cast.
    auto deliveries = [&]() {
        int n = 0;
        for (const std::string& s : world.Messages())
            n += s.rfind(sDelivery, 0) == 0 ? 1 : 0;
        return n;
    };
    DWORD nTick = 1002;
    auto hastes = [&]() {
        int n = 0;
        for (CGameEffect* pEffect : pTarget->m_aEffects)
            n += pEffect->m_opcode == 16 ? 1 : 0;
        return n;
    };
    int nCasts = 0;
    // One level in the dispel's favour lowers the bound from 50 to 45, so rolls of 46 to 99
    // succeed, 54 in 100. Ten tries cap the loop, and the check after it fails if the haste is
    // still there.
    for (; nCasts < 10 && hastes() != 0; ++nCasts) {
        const int nBefore = deliveries();
        pCaster->SetCurrentAction(CScriptAction(113, pTarget->GetAIType(), CString("SPWI102"), 0, 0));
        // Until the projectile has delivered, then a second of updates for the target's passes.
        int nAfter = -1;
        // nAfter stays at -1 while the projectile flies, becomes 0 in the tick of the delivery and
        // then counts 20 more updates. Without a delivery the loop gives up after 600 ticks, and
        // nAfter below 0 tells the check so. nTick runs on from cast to cast, so the clock does
        // not go back.
        for (DWORD nEnd = nTick + 600; nTick < nEnd && nAfter < 20; ++nTick) {
            world.SetClock(nTick);
            pArea->AIUpdate();
            world.Pump();
            if (nAfter >= 0 || deliveries() > nBefore)
                ++nAfter;

        }
        ASSERT_GE(nAfter, 0) << "cast " << nCasts << ": the dispel came by its projectile";
    }
    EXPECT_EQ(hastes(), 0) << "the haste went";
    int nRing = 0;
    for (CGameEffect* pEffect : pTarget->m_equippedEffects)
        nRing += pEffect->m_opcode == 44 ? 1 : 0;
    EXPECT_EQ(nRing, 1) << "the ring's effect stays";
    // The haste is already off the list, but its state bit is in the derived stats, which need
    // another pass before they are read.
    pTarget->ApplyEffectPass();
    EXPECT_EQ(pTarget->m_derivedStats.m_generalState & 0x8000, 0u);
    EXPECT_EQ(pTarget->m_derivedStats.GetStat(36), 14) << "the ring's strength stays";
    ring.Unequip(pTarget, 7, FALSE, FALSE);
}
