// Spell casting and item use, stepped through the creature's own AI step with its messages run
// between steps: the casting time and its sequences, concentration, the memorised lists and
// the casting lock, silence, the shared casting counter, where the released effects go, and
// the item's use delay, restriction check and charges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/CScreenBase.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/WaveWriter.h"
#include "support/ActionWorld.h"

namespace {
namespace CastingTests {

using S = CGameAIBase;

// Effects of the given target types, opcodes 20 on.
std::vector<fixtures::EffectRecord> Effects(const std::vector<uint8_t>& aTargets)
{
    // The position in the list decides the opcode: {1, 2, 7} gives opcode 20 with target 1, 21
    // with target 2 and 22 with target 7. The tests use this to follow one target type by the
    // opcode in its messages, so reordering a target list changes what they must look for.
    std::vector<fixtures::EffectRecord> aEffects;
    for (size_t n = 0; n < aTargets.size(); ++n) {
        fixtures::EffectRecord effect;
        effect.nOpcode = (uint16_t)(20 + n);
        effect.nTarget = aTargets[n];
        effect.nTiming = 1;
        aEffects.push_back(effect);
    }
    return aEffects;
}

// Builds a spell file in memory with one ability for each entry of aMinLevels. The abilities
// differ in nothing but their minimum level, so whichever one the caster's level selects, the
// timing, projectile and effects are the same.
fixtures::Bytes Spell(uint16_t nType, uint16_t nGraphics, std::vector<uint16_t> aMinLevels, uint16_t nCastingTime,
                      uint32_t dwFlags = 0, const std::vector<uint8_t>& aTargets = {})
{
    fixtures::AbilityFile file;
    file.bSpell = true;
    file.dwFlags = dwFlags;
    file.spell.nType = nType;
    file.spell.nCastingGraphics = nGraphics;
    file.spell.nLevel = 1;
    file.spell.nNameRef = 777;
    for (uint16_t nMinLevel : aMinLevels) {
        fixtures::AbilityRecord ability;
        ability.nMinLevel = nMinLevel;
        // One unit here is ten steps of casting: the 3 given to SPWI201 makes it release at
        // counter 30, and 0 releases in the very step that takes the spell.
        ability.nCastingSpeed = nCastingTime;
        ability.nRange = 30;
        ability.nTarget = 1;
        ability.nLocation = 2;
        ability.nProjectile = 2; // an arrow: it flies, so it stands in the area once cast
        ability.sIcon = "ICON";
        file.aAbilities.push_back(ability);
    }
    // Every ability carries the same effects.
    for (size_t n = 0; n < aMinLevels.size(); ++n) {
        // The per-ability counts and the flat effect list must grow together, since the counts
        // divide the list among the abilities. SPWI201 has three abilities and four targets, so it
        // ends with counts 4, 4, 4 and twelve effects, opcodes 20 to 23 three times over.
        file.aAbilityEffects.push_back((uint16_t)aTargets.size());
        for (const fixtures::EffectRecord& effect : Effects(aTargets))
            file.aEffects.push_back(effect);
    }
    return fixtures::WriteAbilityFile(file);
}

// Builds an item file with exactly one ability, so every charge count in these tests belongs to
// ability 0. By default it carries a single effect of target type 2, which has opcode 20.
fixtures::Bytes Item(uint16_t nType, uint16_t nCharges, uint16_t nDepletion, uint32_t dwUsability = 0,
                     const std::vector<uint8_t>& aTargets = {2}, uint8_t nPower = 0, uint8_t nKitExcluded = 0)
{
    fixtures::AbilityFile file;
    file.item.nType = nType;
    file.item.dwUsability = dwUsability;
    file.item.aKitUsability[3] = nKitExcluded; // the low byte of the kit exclusions
    fixtures::AbilityRecord ability;
    ability.nType = 3;
    ability.nLocation = 3;
    ability.nCharges = nCharges;
    ability.nDepletion = nDepletion;
    ability.nTarget = 1;
    ability.nRange = 10;
    ability.nItemProjectile = 1;
    ability.sIcon = "IWAND";
    file.aAbilities.push_back(ability);
    // One ability means one entry here, and it has to equal the number of effects assigned on the
    // next line.
    file.aAbilityEffects.assign(1, (uint16_t)aTargets.size());
    file.aEffects = Effects(aTargets);
    // The power serves as the scroll's level in the reading roll: 9 on SCROLL asks for 29, and 1
    // on SCROLL1 asks for 21.
    for (fixtures::EffectRecord& effect : file.aEffects)
        effect.nPower = nPower;
    return fixtures::WriteAbilityFile(file);
}

// Class numbers as SetClassLevel takes them. The items' usability masks exclude class n through
// bit n - 1: fighter 5 is 0x10, bard 2 is 0x2, and 0x7FF covers classes 1 to 11.
constexpr BYTE WIZARD = 11;
constexpr BYTE CLERIC = 3;

// An area with a level 5 wizard who acts and a second creature 120 units below it. Tests build a
// new one for each case, because a cast leaves the casting counter running and would delay
// whatever the same creature did next.
struct CCastingWorld : CActionWorld {
    CGameSprite* pSprite = nullptr;
    LONG nId = -1;
    LONG nOther = -1;

    // The order matters: spell files, sounds and rule tables are in place before the area and its
    // creatures are made, so nothing is created against tables that are replaced afterwards.
    CCastingWorld()
    {
        // A resource that cannot be added is reported by name here, where the cause is plain, and
        // not only later as a cast that fails.
        auto add = [&](const char* pszName, const fixtures::Bytes& bytes) {
            EXPECT_TRUE(world.Resources().Add(pszName, bytes)) << pszName;
        };
        add("SPWI201.SPL", Spell(1, 9, {1, 5, 9}, 3, 0, {1, 2, 3, 4}));
        add("SPWI202.SPL", Spell(1, 9, {1}, 0, 0, {1, 2, 7}));
        add("SPPR201.SPL", Spell(2, 12, {1}, 0));
        add("SPWI203.SPL", Spell(1, 9, {1}, 0, 0x2000));
        add("SPWI219.SPL", Spell(1, 9, {1}, 0));
        add("SPIN201.SPL", Spell(4, 0, {1}, 0));
        add("SPIN275.SPL", Spell(4, 0, {1}, 0));
        add("SPSHAP1.SPL", Spell(4, 0, {1}, 0));
        add("SPSONG1.SPL", Spell(5, 0, {1}, 0));
        add("SPNONE1.SPL", Spell(1, 0, {1}, 0));
        add("**WI202.SPL", Spell(1, 9, {1}, 0));
        add("WAND.ITM", Item(35, 5, 1));
        add("STAFF.ITM", Item(35, 0, 0));
        add("EMPTY.ITM", Item(35, 5, 3));
        // Its ability has charges but a depletion of 0, and a use still takes one from the count.
        // STAFF, whose ability has no charges at all, keeps its count.
        add("SCROLL9.ITM", Item(9, 1, 0));
        add("POTION71.ITM", Item(71, 1, 0));
        add("SCROLL.ITM", Item(11, 1, 1, 0x7FF, {2}, 9)); // no class may read it; level 9
        add("SCROLL1.ITM", Item(11, 1, 1, 0x7FF, {2}, 1));
        add("WANDANY.ITM", Item(35, 5, 1));
        add("WANDNOF.ITM", Item(35, 5, 1, 0x10));             // no fighter
        add("WANDNOB.ITM", Item(35, 5, 1, 0x2));              // no bard
        add("WANDNOS.ITM", Item(35, 5, 1, 0, {2}, 0, 0x40));  // no wizard of the first school
        for (const char* pszWave : {"CHA_MM13", "PRE_M07", "CAS_M07", "PRE_P02", "CAS_P02"})
            add((std::string(pszWave) + ".WAV").c_str(), fixtures::WriteRiffWave(fixtures::WaveSine()));
        // The rows are added to the rules the world already has. In LISTSPLL the wizard spells
        // fill the seventh level column and the priest spell the second, with the resource name
        // last. SPNONE1 gets no row in any list, which is what makes it fail in
        // SpellDataErrorsFailTheCastAndSpendNothing.
        CRuleTableSet tables = world.Rules();
        tables.Row("LISTSPLL", "0", {"0", "0", "0", "0", "0", "0", "1", "SPWI201"})
            .Row("LISTSPLL", "1", {"0", "0", "0", "0", "0", "0", "1", "SPWI202"})
            .Row("LISTSPLL", "2", {"0", "1", "0", "0", "0", "0", "0", "SPPR201"})
            .Row("LISTSPLL", "3", {"0", "0", "0", "0", "0", "0", "1", "SPWI203"})
            .Row("LISTSPLL", "4", {"0", "0", "0", "0", "0", "0", "2", "SPWI219"})
            .Row("LISTINNT", "0", {"SPIN201"})
            .Row("LISTINNT", "1", {"SPIN275"})
            .Row("LISTSONG", "0", {"SPSONG1"})
            .Row("LISTSHAP", "0", {"SPSHAP1"});
        world.UseRules(tables);
        pArea = world.AddArea("AR0100", 2000, 1500, true);
        world.SetClock(1000);
        nId = world.AddCreature(pArea, {160, 120});
        pSprite = world.Creature(nId);
        pSprite->m_bGlobal = 1;
        // Tests that need another class must set this level back to 0 first, or the creature would
        // count as a wizard as well.
        pSprite->m_derivedStats.SetClassLevel(WIZARD, 5);
        nOther = world.AddCreature(pArea, {160, 240});
        // The creature already faces the point its actions aim at, so turning has no part in the
        // step counts the tests check.
        pSprite->SetDirection(pSprite->GetDirectionToPoint(POINT{160, 240}));
    }
    // A spell action: the name, the class and the level; aimed at the creature itself.
    CScriptAction Cast(SHORT nAction, const char* pszSpell, BYTE nClass = WIZARD, LONG nLevel = 1)
    {
        // The action counts spell levels from 1, while AddSpell and Remaining index them from 0:
        // the default nLevel of 1 draws on the spells added at level 0.
        CScriptAction action = Action(nAction, pszSpell, 0, nClass, nLevel);
        action.m_ptTarget = POINT{160, 240};
        return Aim(action, nId);
    }
    // An item use aimed at the other creature, made hostile: an ally under the player's
    // control is seen only on explored ground.
    CScriptAction Use(SHORT nAction, const char* pszItem, LONG nSlot = -1)
    {
        world.Creature(nOther)->m_typeAI.m_nEnemyAlly = 255;
        CScriptAction action = Action(nAction, pszItem, nSlot, 0, 0);
        action.m_ptTarget = POINT{160, 240};
        return Aim(action, nOther);
    }
    // The action installed; then AI steps, its messages run after each, until it ends or
    // nMax steps have run. The statuses, one per step.
    std::vector<SHORT> Steps(const CScriptAction& action, int nMax = 200)
    {
        // Installing the action is separate from stepping it, so a test can run a few steps,
        // change the creature or its items, and go on with More without starting the action again.
        pSprite->SetCurrentAction(action);
        return More(nMax);
    }
    // Steps the action already installed. The result is shorter than nMax only if a negative
    // status ended the action, so its size is the number of steps taken. nMax must be at least 1
    // where the caller reads back(), since 0 gives an empty vector.
    std::vector<SHORT> More(int nMax)
    {
        std::vector<SHORT> aStatuses;
        for (int n = 0; n < nMax; ++n) {
            pSprite->RunActionStep(FALSE);
            // What a step does through messages takes hold only when they are run, so they are run
            // before the status is read and before the next step.
            world.Pump();
            aStatuses.push_back(pSprite->m_lastActionStatus);
            if (pSprite->m_lastActionStatus < 0)
                break;
        }
        return aStatuses;
    }
    void Put(int nSlot, const char* pszItem, WORD nCount)
    {
        // The slot owns its item through a raw pointer, so the old one is deleted before it is
        // overwritten. An empty slot holds null, which delete accepts. nSlot is not range checked.
        delete pSprite->m_equipment.m_items[nSlot];
        pSprite->m_equipment.m_items[nSlot] = new CItem(CResRef(pszItem), nCount, 0, 0, 0, 0);
    }
    // Reads the first spell of the level and no other, so it is meaningful only while a test adds
    // a single spell there.
    DWORD Remaining(BYTE nClass, DWORD nLevel)
    {
        const CSpellListLevel* pLevel = pSprite->GetSpellListLevel(nClass, nLevel);
        // 99 stands for a missing level or an empty list. It is higher than the counts the tests
        // give out, so it cannot pass for a real remainder.
        return pLevel != nullptr && !pLevel->m_List.empty() ? pLevel->m_List[0].m_nRemaining : 99;
    }
    // Counts the logged messages of a class whose text contains sPart, or all of them if sPart is
    // empty. The match is a plain substring search, so callers end numbers with a space: "opcode
    // 20 " does not match opcode 200.
    size_t Count(const std::string& sClass, const std::string& sPart = "")
    {
        size_t n = 0;
        for (const std::string& s : Sent(sClass))
            if (sPart.empty() || s.find(sPart) != std::string::npos)
                ++n;
        return n;
    }
};

} // namespace CastingTests
} // namespace

using namespace CastingTests;

TEST(CGameSprite_Casting, CastingTimeZeroGoesFromTakingToLaunchInOneStep)
{
    CCastingWorld w;
    ASSERT_TRUE(w.pSprite->AddSpell(WIZARD, 0, CResRef("SPWI202"), 2, 2, 0));
    // The whole cast fits in one step, so the vector holds a single status with no running or
    // waiting status before it.
    const std::vector<SHORT> aSteps = w.Steps(w.Cast(31, "SPWI202"));
    EXPECT_EQ(aSteps, (std::vector<SHORT>{S::ACTION_STATUS_COMPLETED}));
    EXPECT_EQ(w.Remaining(WIZARD, 0), 1u) << "one use spent";
    // Two fire messages are sent but only one projectile stands in the area: the casting glow is
    // not among them.
    ASSERT_EQ(w.Projectiles().size(), 1u);
    EXPECT_TRUE(w.Projectiles()[0]->m_spellResRef == "SPWI202");
    EXPECT_EQ(w.Count("CMessageFireProjectile"), 2u) << "the casting glow's and the spell's";
    // The counter is still at 0 after the only step. It is not reset by the end of the cast, and
    // this is what makes the next cast or item use wait.
    EXPECT_EQ(w.pSprite->m_nCastingCounter, 0) << "the counter runs on after the cast";
}

TEST(CGameSprite_Casting, CastingTimeThreeConjuresThirtyTicksThenCastsWithTheReleaseSoundFourBefore)
{
    CCastingWorld w;
    ASSERT_TRUE(w.pSprite->AddSpell(WIZARD, 0, CResRef("SPWI201"), 1, 1, 0));
    w.pSprite->SetCurrentAction(w.Cast(31, "SPWI201"));
    std::vector<WORD> aSequences;
    // -1 means the release sound has not been heard yet, so only its first step is recorded.
    int nReleaseSoundAt = -1;
    SHORT nStatus = 0;
    // The limit of 40 lies above the 31 steps expected. A cast that never ends then fails on the
    // size check instead of looping forever.
    for (int n = 0; n < 40 && nStatus >= 0; ++n) {
        // Counted before the step, so that a rise afterwards places the sound in step n.
        const size_t nSounds = w.Count("CMessagePlaySound", "CAS_M07");
        w.pSprite->RunActionStep(FALSE);
        w.world.Pump();
        nStatus = w.pSprite->m_lastActionStatus;
        if (nReleaseSoundAt == -1 && w.Count("CMessagePlaySound", "CAS_M07") > nSounds)
            nReleaseSoundAt = n;
        aSequences.push_back(w.pSprite->m_nSequence);
    }
    ASSERT_EQ(aSequences.size(), 31u) << "taken at counter 0, released at 30";
    EXPECT_EQ(nStatus, S::ACTION_STATUS_COMPLETED);
    // A casting time of 3 is 30 ticks, and the release begins four before the end: 30 - 4 = 26.
    // Steps 0 to 25 therefore show the conjuring sequence and steps 26 to 30 the casting one.
    for (int n = 0; n < 26; ++n)
        EXPECT_EQ(aSequences[n], 3) << "step " << n;
    for (int n = 26; n < 31; ++n)
        EXPECT_EQ(aSequences[n], 2) << "step " << n;
    EXPECT_EQ(nReleaseSoundAt, 26) << "four ticks before the end";
    EXPECT_EQ(w.Count("CMessagePlaySound", "PRE_M07"), 1u) << "the preparation sound once, at the opening";
    EXPECT_EQ(w.Projectiles().size(), 1u);
}

TEST(CGameSprite_Casting, DamageWhileCountingIsOneConcentrationCheckAStep)
{
    // Losing the spell ends the action as completed, not failed, so the status alone does not tell
    // a lost spell from a released one. The feedback number and the absence of a projectile do.
    struct Case {
        const char* pszName;
        signed char nSkill;
        SHORT nStatus;
        int nFeedback;
    };
    const Case aCases[] = {
        {"a steady caster goes on", 100, S::ACTION_STATUS_RUNNING, 83},
        {"a shaken caster loses the spell", -100, S::ACTION_STATUS_COMPLETED, 55},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCastingWorld w;
        ASSERT_TRUE(w.pSprite->AddSpell(WIZARD, 0, CResRef("SPWI201"), 1, 1, 0));
        // Five steps of the 31 leave the cast well inside its counting phase, with the spell taken
        // and nothing released.
        w.Steps(w.Cast(31, "SPWI201"), 5);
        // The skill is changed only now, so it can affect no step but the one that takes the
        // damage. 100 and -100 lie far enough out that the roll does not decide the result.
        w.pSprite->m_derivedStats.m_aSkills[3] = c.nSkill;
        const DWORD nShown = w.pSprite->m_nRollFeedbackShown;
        // Two hits in one tick: the later amount stands, and one check is rolled.
        w.pSprite->m_nDamageThisTick = 3;
        w.pSprite->m_nDamageThisTick = 6;
        const std::vector<SHORT> aSteps = w.More(1);
        EXPECT_EQ(aSteps.back(), c.nStatus);
        EXPECT_EQ(w.pSprite->m_nLastRollFeedback, c.nFeedback);
        // The count is compared with its value before the hit, so earlier feedback does not
        // matter. Success shows one message and failure two; a second concentration check in the
        // same step would raise either number.
        EXPECT_EQ(w.pSprite->m_nRollFeedbackShown - nShown, c.nFeedback == 83 ? 1u : 2u);
        EXPECT_EQ(w.pSprite->m_nDamageThisTick, 0) << "cleared after the step";
        EXPECT_TRUE(w.Projectiles().empty());
    }
}

TEST(CGameSprite_Casting, ASetCastingLockSpendsTheUseAndFails)
{
    // The lock is what a disable-spell-type effect sets in the effect pass: flag 0 holds
    // wizard spells, 1 priest spells, 2 innate abilities.
    struct Case {
        const char* pszName;
        DWORD nSelector;
        bool bCasts;
    };
    const Case aCases[] = {
        {"every type", 0, false}, {"wizard and priest", 1, false}, {"wizard", 2, false},
        {"priest", 3, true},      {"innate", 4, true},             {"no flag", 5, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCastingWorld w;
        ASSERT_TRUE(w.pSprite->AddSpell(WIZARD, 0, CResRef("SPWI202"), 2, 2, 0));
        ITEM_EFFECT record;
        // The record is declared without an initialiser, so it is cleared before its fields are
        // set and never handed on with stray values.
        CGameEffect::ClearItemEffect(&record, 145);
        record.targetType = 2;
        record.dwFlags = c.nSelector;
        record.durationType = 1;
        CGameEffect* pLock = CGameEffect::CreateFromItemEffect(&record, w.pSprite->m_pos, -1, w.pSprite->m_pos);
        ASSERT_NE(pLock, nullptr);
        w.pSprite->AddEffect(pLock, 1, TRUE, FALSE);
        // Adding the effect is not enough: the lock appears in the derived stats when the effect
        // pass runs, so the pass must come before the cast.
        w.pSprite->ApplyEffectPass();
        // The snapshot is brought level with the stats the pass has just worked out, so the lock
        // is in both copies.
        w.pSprite->m_derivedStatsSnapshot = w.pSprite->m_derivedStats;
        EXPECT_EQ(w.Steps(w.Cast(31, "SPWI202")).back(),
                  c.bCasts ? S::ACTION_STATUS_COMPLETED : S::ACTION_STATUS_FAILED);
        // Two uses were added, so 1 left means the use is taken before the lock is looked at. A
        // locked caster pays for the spell and gets nothing.
        EXPECT_EQ(w.Remaining(WIZARD, 0), 1u) << "the use is spent either way";
        if (!c.bCasts) {
            EXPECT_TRUE(w.Projectiles().empty());
            EXPECT_EQ(w.pSprite->m_pCastingSpell, nullptr);
        }
    }
}

TEST(CGameSprite_Casting, ASecondCastWaitsForTheCounterToLapse)
{
    CCastingWorld w;
    ASSERT_TRUE(w.pSprite->AddSpell(WIZARD, 0, CResRef("SPWI202"), 3, 3, 0));
    ASSERT_EQ(w.Steps(w.Cast(31, "SPWI202")).back(), S::ACTION_STATUS_COMPLETED);
    // The spell itself needs one step, so of the 100 steps 99 are waiting and the last one takes
    // and releases it. The default limit of 200 steps in Steps leaves room for this.
    const std::vector<SHORT> aSecond = w.Steps(w.Cast(31, "SPWI202"));
    // The counter started at 0 with the first cast and lapses after its 100th tick.
    ASSERT_EQ(aSecond.size(), 100u);
    EXPECT_EQ(aSecond[0], S::ACTION_STATUS_PREEMPTIBLE) << "a good-side caster waits interruptibly";
    EXPECT_EQ(aSecond.back(), S::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.Remaining(WIZARD, 0), 1u);
    EXPECT_EQ(w.Projectiles().size(), 2u);
}

TEST(CGameSprite_Casting, ASilencedCasterCastsOnlyTheExemptSpellInnateAbilitiesAndShapes)
{
    struct Case {
        const char* pszSpell;
        BOOL bFreeSpeech;
        BOOL bCasts;
    };
    const Case aCases[] = {
        {"SPWI202", FALSE, FALSE}, {"SPWI219", FALSE, TRUE}, {"SPIN201", FALSE, TRUE},
        {"SPSHAP1", FALSE, TRUE},  {"SPSONG1", FALSE, FALSE}, {"SPWI202", TRUE, TRUE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::string(c.pszSpell) + (c.bFreeSpeech ? " speaking freely" : ""));
        CCastingWorld w;
        // The state is set straight on the derived flags, with no effect behind it and no effect
        // pass run.
        w.pSprite->m_derivedStateFlags |= 0x1000;
        w.pSprite->m_derivedStats.SetSpellState(157, c.bFreeSpeech);
        // 191 spends nothing: the lists are not what is tested.
        const std::vector<SHORT> aSteps = w.Steps(w.Cast(191, c.pszSpell));
        // Comparing bCasts with FALSE turns the BOOL into a bool, so both sides of the comparison
        // have the same type.
        EXPECT_EQ(aSteps.back() == S::ACTION_STATUS_COMPLETED, c.bCasts != FALSE);
        EXPECT_EQ(w.Projectiles().size(), c.bCasts ? 1u : 0u);
    }
}

TEST(CGameSprite_Casting, ImmediateCastsTakeNoUseAndAcceptObsoleteNames)
{
    CCastingWorld w;
    ASSERT_TRUE(w.pSprite->AddSpell(WIZARD, 0, CResRef("SPWI202"), 2, 2, 0));
    ASSERT_TRUE(w.pSprite->AddInnateSpell(CResRef("SPIN275"), 1, 1, 0));
    for (SHORT nAction : {191, 192}) {
        SCOPED_TRACE(nAction);
        EXPECT_EQ(w.Steps(w.Cast(nAction, "SPWI202")).back(), S::ACTION_STATUS_COMPLETED);
        // Setting the counter to -1 clears what the last cast left running, so the next one need
        // not wait for it to lapse.
        w.pSprite->m_nCastingCounter = -1;
        EXPECT_EQ(w.Steps(w.Cast(nAction, "**WI202")).back(), S::ACTION_STATUS_COMPLETED);
        w.pSprite->m_nCastingCounter = -1;
    }
    EXPECT_EQ(w.Remaining(WIZARD, 0), 2u) << "the lists are kept";
    // The same name that 191 and 192 have just accepted is refused by 31, the action that draws on
    // the memorised lists.
    EXPECT_EQ(w.Steps(w.Cast(31, "**WI202")).back(), S::ACTION_STATUS_FAILED) << "an obsolete spell";
    w.pSprite->m_nCastingCounter = -1;
    // The action still names the wizard class and level 1, yet the spell is found among the innate
    // abilities.
    EXPECT_EQ(w.Steps(w.Cast(31, "SPIN275")).back(), S::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.pSprite->m_innateSpells.m_List[0].m_nRemaining, 1u) << "never spent";
}

TEST(CGameSprite_Casting, SpellDataErrorsFailTheCastAndSpendNothing)
{
    struct Case {
        const char* pszName;
        const char* pszSpell;
        LONG nLevel;
    };
    const Case aCases[] = {
        {"a spell type 5", "SPSONG1", 1},
        {"a class spell at level 255", "SPWI202", 255},
        {"a class spell at level 10", "SPWI202", 10},
        {"a spell in no master list", "SPNONE1", 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCastingWorld w;
        ASSERT_TRUE(w.pSprite->AddSpell(WIZARD, 0, CResRef("SPWI202"), 2, 2, 0));
        // The song is known and has a use left, so the cast of SPSONG1 fails for its spell type
        // and not because the creature lacks it.
        ASSERT_TRUE(w.pSprite->AddSong(CResRef("SPSONG1"), 1, 1, 0));
        EXPECT_EQ(w.Steps(w.Cast(31, c.pszSpell, WIZARD, c.nLevel)).back(), S::ACTION_STATUS_FAILED);
        // Two uses were added and two remain: these errors are caught before a use is taken,
        // unlike the casting lock, which costs one.
        EXPECT_EQ(w.Remaining(WIZARD, 0), 2u);
        EXPECT_TRUE(w.Projectiles().empty());
    }
}

TEST(CGameSprite_Casting, ReleasedEffectsGoByTargetTypeOnlyTypeTwoWithTheProjectile)
{
    CCastingWorld w;
    // The creature is the only party member, so an effect for the party reaches one creature while
    // an effect for the area reaches two. The different counts tell types 3 and 4 apart.
    w.world.AddPartyMember(w.nId);
    ASSERT_TRUE(w.pSprite->AddSpell(WIZARD, 0, CResRef("SPWI201"), 1, 1, 0));
    w.pSprite->SetCurrentAction(w.Cast(31, "SPWI201"));
    // Cleared after the action is installed and before the first step, so the counts below cover
    // the cast alone.
    w.world.ClearMessages();
    w.More(100);
    ASSERT_EQ(w.pSprite->m_lastActionStatus, S::ACTION_STATUS_COMPLETED);
    ASSERT_EQ(w.Projectiles().size(), 1u);
    ASSERT_EQ(w.Projectiles()[0]->m_aEffects.size(), 1u);
    EXPECT_EQ(w.Projectiles()[0]->m_aEffects[0]->m_opcode, 21u) << "type 2 rides with the projectile";
    const std::string sSelf = "target " + std::to_string(w.nId) + " ";
    EXPECT_EQ(w.Count("CMessageAddEffect", "opcode 20 "), 1u) << "type 1: the caster";
    EXPECT_EQ(w.Count("CMessageAddEffect", "opcode 22 "), 1u) << "type 3: the party";
    EXPECT_EQ(w.Count("CMessageAddEffect", "opcode 23 "), 2u) << "type 4: both creatures of the area";
    EXPECT_EQ(w.Count("CMessageAddEffect", "opcode 21 "), 0u);

    // At a point, type 7 (the target's kin) has no target and is dropped.
    CCastingWorld p;
    // SPWI202 has targets {1, 2, 7}, so here opcode 22 is the type 7 effect. In the world above,
    // which cast SPWI201, the same opcode was type 3.
    ASSERT_TRUE(p.pSprite->AddSpell(WIZARD, 0, CResRef("SPWI202"), 1, 1, 0));
    EXPECT_EQ(p.Steps(p.Cast(95, "SPWI202")).back(), S::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(p.Count("CMessageAddEffect", "opcode 22 "), 0u);
    EXPECT_EQ(p.Count("CMessageFireProjectile", "object -1 "), 1u) << "fired at the point, at no object";
}

TEST(CGameSprite_UseItem, TheUseDelayIsTwentyStepsButNoneForTypesNineAndSeventyOneOnAnObject)
{
    // 21 steps are 20 of delay and one for the use itself. Types 9 and 71 skip the delay under
    // action 34, but SCROLL9 waits the full time under action 97, so the exemption depends on the
    // action as well as the item type.
    struct Case {
        const char* pszItem;
        SHORT nAction;
        size_t nSteps;
    };
    const Case aCases[] = {
        {"WAND", 34, 21}, {"SCROLL9", 34, 1}, {"POTION71", 34, 1}, {"SCROLL9", 97, 21}, {"WAND", 97, 21},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::string(c.pszItem) + " " + std::to_string(c.nAction));
        CCastingWorld w;
        w.Put(15, c.pszItem, 3);
        // The counter is static and carries over from one world to the next, so only its increase
        // says anything about this use.
        const int nCreated = CProjectile::s_nCreated;
        const std::vector<SHORT> aSteps = w.Steps(w.Use(c.nAction, c.pszItem));
        EXPECT_EQ(aSteps.size(), c.nSteps);
        EXPECT_EQ(aSteps.back(), S::ACTION_STATUS_COMPLETED);
        // One projectile made and fired; at a target this near it may have arrived already.
        EXPECT_EQ(CProjectile::s_nCreated, nCreated + 1);
        EXPECT_EQ(w.Count("CMessageFireProjectile"), 1u);
        ASSERT_NE(w.pSprite->m_equipment.m_items[15], nullptr);
        // Three charges become two for each of these items, including the two whose depletion is
        // 0.
        EXPECT_EQ(w.pSprite->m_equipment.m_items[15]->GetUsageCount(0), 2);
    }
}

TEST(CGameSprite_UseItem, AUseWaitsForTheCastingCounter)
{
    CCastingWorld w;
    ASSERT_TRUE(w.pSprite->AddSpell(WIZARD, 0, CResRef("SPWI202"), 1, 1, 0));
    ASSERT_EQ(w.Steps(w.Cast(31, "SPWI202")).back(), S::ACTION_STATUS_COMPLETED);
    // A type 9 item has no use delay of its own, so all 99 steps of waiting measured below come
    // from the counter the spell started.
    w.Put(15, "SCROLL9", 1);
    const std::vector<SHORT> aSteps = w.Steps(w.Use(34, "SCROLL9"));
    EXPECT_EQ(aSteps.size(), 100u) << "the counter the cast started lapses first";
    EXPECT_EQ(aSteps.back(), S::ACTION_STATUS_COMPLETED);
}

TEST(CGameSprite_UseItem, ANamedItemIsFoundAgainAfterItMoved)
{
    CCastingWorld w;
    w.Put(15, "WAND", 3);
    // Ten steps stop inside the 20 step delay, before the item is used or a charge is spent.
    w.Steps(w.Use(34, "WAND"), 10);
    ASSERT_EQ(w.pSprite->m_lastActionStatus, S::ACTION_STATUS_PREEMPTIBLE);
    // The action carries the name and a slot of -1. After the swap the wand is in slot 20, so the
    // use succeeds only if the item is looked up by name again when the delay is over.
    std::swap(w.pSprite->m_equipment.m_items[15], w.pSprite->m_equipment.m_items[20]);
    EXPECT_EQ(w.More(30).back(), S::ACTION_STATUS_COMPLETED);
    ASSERT_NE(w.pSprite->m_equipment.m_items[20], nullptr);
    EXPECT_EQ(w.pSprite->m_equipment.m_items[20]->GetUsageCount(0), 2);
}

TEST(CGameSprite_UseItem, ARefusedScrollHurtsItsReaderAndStillSpendsTheCharge)
{
    CCastingWorld w;
    // The world makes its creature a level 5 wizard. That level is removed so that the bard's rule
    // alone decides.
    w.pSprite->m_derivedStats.SetClassLevel(WIZARD, 0);
    w.pSprite->m_derivedStats.SetClassLevel(2, 3); // a bard may try a scroll its class is refused
    // The best roll gives 20 + 1 = 21 against the 29 needed, so the reading fails whatever the die
    // shows.
    w.pSprite->m_derivedStats.m_aSkills[14] = 1;    // a d20 + 1 never reaches level 9 + 20
    w.Put(15, "SCROLL", 2);
    // 2 is the answer between refused (0) and allowed (1): the item may be tried, and the skill
    // roll at the time of use decides.
    EXPECT_EQ(w.world.Game().CheckItemRestrictions(w.pSprite, w.pSprite->m_equipment.m_items[15]), 2);
    EXPECT_EQ(w.Steps(w.Use(34, "SCROLL")).back(), S::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.pSprite->m_nLastRollFeedback, 65);
    EXPECT_TRUE(w.Projectiles().empty());
    const std::string sSelf = "target " + std::to_string(w.nId) + " ";
    EXPECT_EQ(w.Count("CMessageAddEffect", "opcode 12 "), 1u);
    // The one effect sent to the reader is the opcode 12 counted above. The scroll's own effect
    // has opcode 20 and is not sent to the reader.
    EXPECT_EQ(w.Count("CMessageAddEffect", sSelf), 1u);
    ASSERT_NE(w.pSprite->m_equipment.m_items[15], nullptr);
    EXPECT_EQ(w.pSprite->m_equipment.m_items[15]->GetUsageCount(0), 1);
}

TEST(CGameSprite_UseItem, ASkilledReaderPassesTheScrollRollAndTheScrollWorks)
{
    CCastingWorld w;
    w.pSprite->m_derivedStats.SetClassLevel(WIZARD, 0);
    w.pSprite->m_derivedStats.SetClassLevel(9, 3); // a rogue
    // Even a roll of 1 gives 1 + 20 = 21, exactly what is needed, so meeting the number counts as
    // success.
    w.pSprite->m_derivedStats.m_aSkills[14] = 20;   // any d20 reaches level 1 + 20
    w.Put(15, "SCROLL1", 2);
    const int nCreated = CProjectile::s_nCreated;
    EXPECT_EQ(w.Steps(w.Use(34, "SCROLL1")).back(), S::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.pSprite->m_nLastRollFeedback, 66);
    EXPECT_EQ(CProjectile::s_nCreated, nCreated + 1);
    EXPECT_EQ(w.Count("CMessageAddEffect", "opcode 12 "), 0u);
    ASSERT_NE(w.pSprite->m_equipment.m_items[15], nullptr);
    EXPECT_EQ(w.pSprite->m_equipment.m_items[15]->GetUsageCount(0), 1);
}

TEST(CGameSprite_UseItem, WandsAndScrollsAnswerByClassKitAndDeviceSkill)
{
    // nExpected is the answer of CheckItemRestrictions: 0 refuses, 1 allows, 2 allows an attempt
    // that needs the skill roll. WANDANY excludes no class, so where it is refused the cause is
    // the missing kit. The device skill turns a refusal into 2 for the bard but not for the
    // fighter.
    struct Case {
        const char* pszName;
        BYTE nClass;
        DWORD dwKit;
        const char* pszItem;
        signed char nSkill;
        BYTE nExpected;
    };
    const Case aCases[] = {
        {"a fighter the item does not exclude", 5, 0, "WANDANY", 0, 1},
        {"an excluded fighter", 5, 0, "WANDNOF", 0, 0},
        {"a wizard without a school", WIZARD, 0, "WANDANY", 0, 0},
        {"a wizard of a school", WIZARD, 0x40, "WANDANY", 0, 1},
        {"a wizard of an excluded school", WIZARD, 0x40, "WANDNOS", 0, 0},
        {"a paladin of an order", 7, 0x1, "WANDANY", 0, 1},
        {"a monk of an order", 6, 0x8, "WANDANY", 0, 1},
        {"a cleric without a deity", CLERIC, 0, "WANDANY", 0, 0},
        {"an excluded bard without the skill", 2, 0, "WANDNOB", 0, 0},
        {"an excluded bard with the skill", 2, 0, "WANDNOB", 1, 2},
        {"an excluded fighter with the skill", 5, 0, "WANDNOF", 5, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCastingWorld w;
        // All eleven classes are cleared, the fixture's wizard level among them, so that the class
        // under test is the only one the creature has.
        for (BYTE nOther = 1; nOther <= 11; ++nOther)
            w.pSprite->m_derivedStats.SetClassLevel(nOther, 0);
        w.pSprite->m_derivedStats.SetClassLevel(c.nClass, 3);
        w.pSprite->m_derivedStats.m_nKit = c.dwKit;
        w.pSprite->m_derivedStats.m_aSkills[14] = c.nSkill;
        w.Put(15, c.pszItem, 1);
        EXPECT_EQ(w.world.Game().CheckItemRestrictions(w.pSprite, w.pSprite->m_equipment.m_items[15]), c.nExpected);
    }
}

namespace {

// The active screen as the user of an item sees it: the creatures it was told of.
struct CInventoryNoticeScreen : CScreenBase {
    // Each call is kept, so the list shows both how often the screen was told and about which
    // creature.
    void OnInventoryChanged(LONG nObjectId) override { aNotices.push_back(nObjectId); }
    std::vector<LONG> aNotices;
};

} // namespace

// The first part picks the item by slot and compares count, status and screen notices. The second
// picks an exhausted item by name and looks for the trigger sent to its user.
TEST(CGameSprite_UseItem, ChargesAreSpentOnlyWhereTheAbilityHasThem)
{
    struct Case {
        const char* pszName;
        const char* pszItem;
        WORD nCount;
        SHORT nStatus;
        WORD nAfter;
        size_t nNotices; // the inventory screen redraws the count it shows
    };
    const Case aCases[] = {
        {"charges spent", "WAND", 3, S::ACTION_STATUS_COMPLETED, 2, 1},
        {"no charges keep their count", "STAFF", 1, S::ACTION_STATUS_COMPLETED, 1, 0},
        {"an exhausted item is refused", "EMPTY", 0, S::ACTION_STATUS_FAILED, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCastingWorld w;
        CInventoryNoticeScreen screen;
        w.world.App().m_pActiveEngine = &screen;
        w.Put(15, c.pszItem, 1);
        w.pSprite->m_equipment.m_items[15]->SetUsageCount(0, c.nCount);
        EXPECT_EQ(w.Steps(w.Use(34, "", 15)).back(), c.nStatus);
        // The screen is a local that is destroyed before the world, so the application must let go
        // of it here. The line stands ahead of the ASSERT, which may leave the function early.
        w.world.App().m_pActiveEngine = nullptr;
        ASSERT_NE(w.pSprite->m_equipment.m_items[15], nullptr);
        EXPECT_EQ(w.pSprite->m_equipment.m_items[15]->GetUsageCount(0), c.nAfter);
        // The expected list is the creature's id repeated nNotices times: one notice when a charge
        // is spent, an empty list when the count stays as it was.
        EXPECT_EQ(screen.aNotices, std::vector<LONG>(c.nNotices, w.nId));
    }
    CCastingWorld w;
    w.Put(15, "EMPTY", 1);
    w.pSprite->m_equipment.m_items[15]->SetUsageCount(0, 0);
    w.Steps(w.Use(34, "EMPTY"));
    EXPECT_EQ(w.Count("CMessageAddTrigger", "trigger 0x0009 "), 1u) << "the user learns it is exhausted";
}
