/*
 * Runs single script actions on a creature in a small test world and checks the returned status
 * together with what the action changed. Most actions go through one table of cases, each with its
 * own preparation and check, and each run in a new world with an actor and a target. In these
 * cases -1 stands for an action that ended, -2 for one that failed, and 1 for one that goes on.
 * The remaining tests cover what a single call cannot show by its parameters alone: an interrupted
 * action, a queued follow-up and the wait before a spell.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "fixtures/GameFileWriter.h"
#include "support/ActionWorld.h"

namespace {

// One action with its surroundings. The status is compared for each case; check is for effects
// that the status does not show.
struct InlineCase {
    const char* pszName;
    CScriptAction action;
    // Called without a test for null, so a case that needs no preparation passes NoSetUp; an empty
    // std::function would throw.
    std::function<void(CGameSprite&, CGameSprite&)> setUp; // actor, target
    SHORT nStatus;
    // May be nullptr when the status says enough. It receives the world as well, so that a case
    // can count the messages sent.
    std::function<void(CActionWorld&, CGameSprite&, CGameSprite&)> check;
};

// Puts the numbers before the text, the other way round from CActionWorld::Action, so that most
// cases can leave the text and the point out. The target object is not set here; the case loop
// aims the action later.
CScriptAction Act(SHORT nId, LONG n1 = 0, LONG n2 = 0, LONG n3 = 0, const char* psz1 = "", POINT pt = POINT{0, 0})
{
    CScriptAction action = CActionWorld::Action(nId, psz1, n1, n2, n3);
    action.m_ptTarget = pt;
    return action;
}

void NoSetUp(CGameSprite&, CGameSprite&) {}

} // namespace

TEST(CGameSprite_Action, InlineActionsChangeWhatTheyName)
{
    // Several cases pin down arithmetic at its limits. Seconds become ticks at 15 each, so 182
    // with 4 gives 60, while 0x7FFFFFFF stays at the maximum and does not overflow. 179 keeps only
    // the low byte, so 0x100 becomes 0. 221 and 222 hold the level within 1 to 5. 240 adds in 16
    // bits: 0xFFFF + 3 wraps to 2. 310 sets or clears only the given bits: 0x10 with 0x5 set is
    // 0x15, and 0x17 with 0x5 cleared is 0x12.
    const InlineCase aCases[] = {
        {"0 counts an idle step", Act(0), [](CGameSprite& a, CGameSprite&) { a.m_idleSteps = 4; }, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_EQ(a.m_idleSteps, 5); }},
        {"14 marks the target", Act(14), NoSetUp, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite& t) { EXPECT_EQ(a.m_markedTargetId, t.GetId()); }},
        {"86 0 makes it uninterruptible", Act(86, 0), NoSetUp, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_NE(a.m_baseStats.GetFlags() & 0x80000000u, 0u); }},
        {"86 1 makes it interruptible", Act(86, 1), [](CGameSprite& a, CGameSprite&) { a.m_baseStats.SetFlags(0x80000000u); },
         -1, [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_EQ(a.m_baseStats.GetFlags(), 0u); }},
        {"99 without the signal waits", Act(99), NoSetUp, 1, nullptr},
        {"99 takes the signal", Act(99), [](CGameSprite& a, CGameSprite&) { a.m_bWaitSignal = TRUE; }, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_FALSE(a.m_bWaitSignal); }},
        {"101 starts an arc", Act(101, 40), NoSetUp, 0, nullptr},
        {"107 steps in cells", Act(107, 0, 0, 0, "", POINT{2, -3}), NoSetUp, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) {
             // ASSERT leaves the lambda on a wrong count, so the head is not read from an empty
             // queue.
             ASSERT_EQ(a.GetActionQueue().GetCount(), 1);
             const CScriptAction* p = static_cast<const CScriptAction*>(a.GetActionQueue().GetHead());
             EXPECT_EQ(p->m_nActionId, 23);
             // A cell is 16 wide and 12 high: the offset {2, -3} from (100, 100) leads to (132,
             // 64).
             EXPECT_EQ(p->m_ptTarget.x, 100 + 32);
             EXPECT_EQ(p->m_ptTarget.y, 100 - 36);
             EXPECT_EQ(p->m_nParam2, -1);
         }},
        {"128 without an animation fails", Act(128), NoSetUp, -2, nullptr},
        {"152 takes the selector", Act(152), NoSetUp, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite& t) {
             // The selector replaces both the current type and the default one, so both must name
             // the target.
             EXPECT_EQ(a.GetAIType().m_nInstance, t.GetId());
             EXPECT_EQ(a.m_defaultTypeAI.m_nInstance, t.GetId());
         }},
        {"175 falls back to the default dialogue", Act(175), NoSetUp, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_EQ(a.m_aDialog[0], CResRef("multig")); }},
        {"179 keeps the low byte", Act(179, 0x100), NoSetUp, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_EQ(a.m_bStopToFace, 0); }},
        {"182 turns seconds to ticks", Act(182, 4), NoSetUp, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_EQ(a.m_uncontrollableTimer, 60); }},
        {"182 saturates", Act(182, 0x7FFFFFFF), NoSetUp, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_EQ(a.m_uncontrollableTimer, 0x7FFFFFFF); }},
        {"221 0 stores 1", Act(221, 0), NoSetUp, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_EQ(a.m_actionLevel, 1); }},
        {"221 9 stores 5", Act(221, 9), NoSetUp, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_EQ(a.m_actionLevel, 5); }},
        {"222 stays within 1-5", Act(222, -0x7FFFFFFF), [](CGameSprite& a, CGameSprite&) { a.m_actionLevel = 3; }, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_EQ(a.m_actionLevel, 1); }},
        {"222 adds", Act(222, 1), [](CGameSprite& a, CGameSprite&) { a.m_actionLevel = 3; }, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_EQ(a.m_actionLevel, 4); }},
        {"231 equal bounds wait that long", Act(231, 3, 3), NoSetUp, 1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) {
             EXPECT_EQ(a.GetCurrentAction().m_nActionId, 63);
             // 3 seconds are 45 ticks, and the step that starts the wait already uses one, which
             // leaves 44.
             EXPECT_EQ(a.GetCurrentAction().m_nParam1, 3 * 15 - 1);
         }},
        {"231 reversed bounds draw in range", Act(231, 9, 2), NoSetUp, 1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) {
             // Adds back the tick already used, so that the value is a whole number of seconds
             // again.
             const LONG n = a.GetCurrentAction().m_nParam1 + 1;
             EXPECT_EQ(n % 15, 0);
             // The length is drawn at random, so only its range can be checked: 9 and 2 in the
             // wrong order still mean 2 to 9, both included.
             EXPECT_GE(n / 15, 2);
             EXPECT_LE(n / 15, 9);
         }},
        {"231 huge bounds still fit the ticks", Act(231, 0x7FFFFFFF, 0x7FFFFFFF), NoSetUp, 1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) {
             // The seconds are cut to what fits in ticks: 0x7FFFFFFF / 15 is 143165576, which
             // gives 2147483640 ticks, less the one already used.
             EXPECT_EQ(a.GetCurrentAction().m_nParam1, (0x7FFFFFFF / 15) * 15 - 1);
         }},
        {"239 index 5 changes nothing", Act(239, 5, 7), NoSetUp, -1,
         [](CActionWorld&, CGameSprite&, CGameSprite& t) {
             // Index 4 is the last one in use, as the case further down shows. Looking at the
             // whole array also catches a write that landed on a neighbour.
             for (WORD n : t.m_localCounters)
                 EXPECT_EQ(n, 0);
         }},
        {"239 index -1 changes nothing", Act(239, -1, 7), NoSetUp, -1,
         [](CActionWorld&, CGameSprite&, CGameSprite& t) {
             for (WORD n : t.m_localCounters)
                 EXPECT_EQ(n, 0);
         }},
        {"239 sets the target's counter", Act(239, 4, 7), NoSetUp, -1,
         [](CActionWorld&, CGameSprite&, CGameSprite& t) { EXPECT_EQ(t.m_localCounters[4], 7); }},
        {"240 wraps around", Act(240, 0, 3), [](CGameSprite&, CGameSprite& t) { t.m_localCounters[0] = 0xFFFF; }, -1,
         [](CActionWorld&, CGameSprite&, CGameSprite& t) { EXPECT_EQ(t.m_localCounters[0], 2); }},
        {"255 without a weapon in reach picks the best", Act(255, 1000), NoSetUp, -1, nullptr},
        {"277 turns with a negative wrap", Act(277, -3), [](CGameSprite& a, CGameSprite&) { a.m_nDirection = 2; }, -1,
         [](CActionWorld& w, CGameSprite& a, CGameSprite&) {
             // There are 16 directions, so 2 - 3 = -1 must wrap to 15; a plain remainder in C++
             // would stay negative.
             EXPECT_EQ(a.m_nNewDirection, 15);
             EXPECT_EQ(w.Sent("CMessageChangeArea").size(), 1u);
         }},
        {"301 sets bit 6", Act(301, 1), NoSetUp, -1,
         [](CActionWorld& w, CGameSprite& a, CGameSprite&) {
             // Only bit 6 is looked at, so other bits of the word do not disturb the check.
             EXPECT_EQ(a.GetArea()->m_header.m_areaType & 0x40, 0x40);
             EXPECT_EQ(w.Sent("CMessageSetAreaFlags").size(), 1u);
         }},
        {"301 0 clears the word", Act(301, 0), [](CGameSprite& a, CGameSprite&) { a.GetArea()->m_header.m_areaType = 0x41; },
         -1, [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_EQ(a.GetArea()->m_header.m_areaType, 0); }},
        {"309 0 forgets the spell", Act(309, 0), [](CGameSprite& a, CGameSprite&) { a.m_curSpellId = 1101; }, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_EQ(a.m_curSpellId, 0); }},
        {"309 an unknown spell is not chosen", Act(309, 1101), NoSetUp, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_EQ(a.m_curSpellId, 0); }},
        {"310 sets bits", Act(310, 0x5, 1), [](CGameSprite& a, CGameSprite&) { a.m_scriptFlags = 0x10; }, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_EQ(a.m_scriptFlags, 0x15u); }},
        {"310 clears bits", Act(310, 0x5, 0), [](CGameSprite& a, CGameSprite&) { a.m_scriptFlags = 0x17; }, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_EQ(a.m_scriptFlags, 0x12u); }},
        {"319 chooses", Act(319, 2201), NoSetUp, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_EQ(a.m_curSpellId, 2201); }},
        {"321 a list of seven characters fails", Act(321, 0x8, 0, 0, "0123456"), NoSetUp, -2, nullptr},
        {"321 with a chosen spell ends at once", Act(321, 0, 0, 0, "0123456"),
         [](CGameSprite& a, CGameSprite&) { a.m_curSpellId = 1; }, -1, nullptr},
        {"321 0x8 takes the first unknown spell", Act(321, 0x8 | 0x2, 0, 0, "21012102"), NoSetUp, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_EQ(a.m_curSpellId, 2101); }},
        {"321 without 0x8 needs a known spell", Act(321, 0, 0, 0, "2101"), NoSetUp, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) { EXPECT_EQ(a.m_curSpellId, 0); }},
        {"321 0x4 starts anywhere in the list", Act(321, 0x4 | 0x8 | 0x2, 0, 0, "21012102"), NoSetUp, -1,
         [](CActionWorld&, CGameSprite& a, CGameSprite&) {
             // The list is read in groups of four digits, here 2101 and 2102. The starting place
             // is random, so either spell is right.
             EXPECT_TRUE(a.m_curSpellId == 2101 || a.m_curSpellId == 2102);
         }},
        {"321 a digit that is none fails", Act(321, 0x8, 0, 0, "21x1"), NoSetUp, -2, nullptr},
        {"311 with no spell fails", Act(311, 0), NoSetUp, -2, nullptr},
        {"311 with a missing spell ends", Act(311, 2101), NoSetUp, -1, nullptr},
        {"322 0 copies the maximum", Act(322, 0), [](CGameSprite& a, CGameSprite&) {
             a.m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, 40);
         }, -1, [](CActionWorld&, CGameSprite&, CGameSprite& t) {
             EXPECT_EQ(t.m_baseStats.U16(CCreatureFileBaseStats::MAX_HIT_POINTS), 40);
         }},
        {"322 1 copies hit points up to the target's maximum", Act(322, 1), [](CGameSprite& a, CGameSprite& t) {
             // The actor has 30 hit points and the target can hold 20, so the copy must stop at
             // 20.
             a.m_nHitPoints = 30;
             t.m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, 20);
         }, -1, [](CActionWorld&, CGameSprite&, CGameSprite& t) {
             // The value is kept in two places, the base stats and the creature itself, and both
             // have to agree.
             EXPECT_EQ(t.m_baseStats.U16(CCreatureFileBaseStats::HIT_POINTS), 20);
             EXPECT_EQ(t.m_nHitPoints, 20);
         }},
        {"6 is not supported", Act(6), NoSetUp, -2, nullptr},
        {"12 is not supported", Act(12), NoSetUp, -2, nullptr},
        {"5 fails with a target", Act(5), NoSetUp, -2, nullptr},
        {"20 ends with a target", Act(20), NoSetUp, -1, nullptr},
        {"1 does nothing", Act(1), NoSetUp, -1, nullptr},
    };
    for (const InlineCase& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A new world for each case keeps flags, counters and area changes of one case out of the
        // next.
        CActionWorld w;
        // The party sees the whole area: a creature the player may order is seen only there.
        w.pArea->m_visibility.SetAllTilesExplored();
        w.pArea->m_visibility.SetAllVisible(1);
        const LONG nActor = w.world.AddCreature(w.pArea, POINT{100, 100});
        const LONG nTarget = w.world.AddCreature(w.pArea, POINT{140, 100});
        CGameSprite& actor = *w.world.Creature(nActor);
        CGameSprite& target = *w.world.Creature(nTarget);
        // Comes before the run, since the prepared state is what the action reads.
        c.setUp(actor, target);
        // The cases are const and Aim writes the target into the action, so it works on a copy.
        CScriptAction action = c.action;
        CActionWorld::Aim(action, nTarget);
        EXPECT_EQ(w.Run(nActor, action), c.nStatus);
        // The creature also remembers the status of its last action, and that must match the
        // returned one.
        EXPECT_EQ(actor.m_lastActionStatus, c.nStatus);
        if (c.check)
            c.check(w, actor, target);
        // Done for each case, also where the action failed, so an early way out of an action is
        // covered too.
        w.world.ExpectNoHolds();
    }
}

TEST(CGameSprite_Action, StepByOffsetYieldsToQueuedActions)
{
    CActionWorld w;
    const LONG nActor = w.world.AddCreature(w.pArea, POINT{100, 100});
    CGameSprite& actor = *w.world.Creature(nActor);
    actor.SetCurrentAction(Act(107, 0, 0, 0, "", POINT{2, 3}));
    // With this flag set, 107 returns 1 and queues no movement. In the case table the same action
    // without the flag returns -1 and leaves action 23 in the queue.
    actor.m_interrupt = TRUE;
    EXPECT_EQ(actor.ExecuteAction(), 1);
    EXPECT_TRUE(actor.GetActionQueue().IsEmpty());
}

TEST(CGameSprite_Action, NextQueuedActionRunsInTheSameStep)
{
    CActionWorld w;
    const LONG nActor = w.world.AddCreature(w.pArea, POINT{100, 100});
    CGameSprite& actor = *w.world.Creature(nActor);
    // Queued before the first action starts, so that it is ready when 178 ends.
    actor.AddAction(Act(182, 2));
    EXPECT_EQ(w.Run(nActor, Act(178)), -1);
    EXPECT_EQ(actor.GetCurrentAction().m_nActionId, 182);
    // 2 seconds at 15 ticks. The timer shows that 182 was carried out in that one run and not
    // merely made current.
    EXPECT_EQ(actor.m_uncontrollableTimer, 30);
}

// The wait is the casting time less twice the reduction, less one more second. With a reduction of
// 2, a time of 9 leaves 4 seconds, while 5 leaves 0 and 1 leaves a negative number; the last two
// must end at once instead of waiting.
TEST(CGameSprite_Action, CastingTimeWaitSubtractsTheReductionTwice)
{
    struct Case {
        const char* pszName;
        WORD nCastingTime;
        SHORT nReduction;
        SHORT nStatus;
        // A wait turns the current action into 63; without one, 311 stays in place.
        SHORT nIdAfter;
    };
    const Case aCases[] = {
        {"at twice the reduction plus one", 5, 2, -1, 311},
        {"below the reduction", 1, 2, -1, 311},
        {"above it waits", 9, 2, 1, 63},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        fixtures::AbilityFile file;
        file.bSpell = true;
        fixtures::AbilityRecord ability;
        ability.nCastingSpeed = c.nCastingTime;
        file.aAbilities.push_back(ability);
        // One entry for each ability, here an ability without effects.
        file.aAbilityEffects.push_back(0);
        // The spell that id 2101 stands for. With no such file the action would end with -1 as
        // well, as the case table shows, and the two cases that expect no wait would prove
        // nothing.
        EXPECT_TRUE(world.Resources().Add("SPWI101.SPL", fixtures::WriteAbilityFile(file)));
        world.UseRules(world.Rules());
        CGameSprite& sprite = *world.Creature(world.AddCreature(world.AddArea("AR0001"), POINT{50, 50}));
        // Has to be set before ExecuteAction, which works out the wait from it.
        sprite.m_derivedStats.m_aStats77[0] = c.nReduction;
        sprite.SetCurrentAction(Act(311, 2101));
        EXPECT_EQ(sprite.ExecuteAction(), c.nStatus);
        EXPECT_EQ(sprite.GetCurrentAction().m_nActionId, c.nIdAfter);
        if (c.nIdAfter == 63) // 9 - 2 - 2 - 1 seconds, counting down
            EXPECT_EQ(sprite.GetCurrentAction().m_nParam1, 4 * 15 - 1);
    }
}
