// The scripted-object base: its queue, its timers, actions handed to other actors, pending
// triggers taken in, spell names, reactions and sight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/scripts/CScript.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "sarnic/res/CResRef.h"
#include "support/ScriptedObject.h"
#include "support/TestWorld.h"

namespace {

// Only the id is set. An action whose m_actor has no name is run by the object that holds it, so
// tests that need another actor fill in the name afterwards.
CScriptAction AIBaseAction(SHORT nId)
{
    CScriptAction action;
    action.m_nActionId = nId;
    return action;
}

// Lists the pending triggers as pairs of id and first parameter, in queue order and without
// removing them, so a test can compare the whole list at once.
std::vector<std::pair<SHORT, LONG>> Pending(const CGameAIBase& object)
{
    std::vector<std::pair<SHORT, LONG>> aTriggers;
    // GetNext returns the element at pos and moves pos on, so pos is null after the last element
    // and an empty list never enters the loop.
    for (POSITION pos = object.GetPendingTriggers().GetHeadPosition(); pos != nullptr;) {
        const CScriptTrigger* pTrigger = static_cast<CScriptTrigger*>(object.GetPendingTriggers().GetNext(pos));
        aTriggers.push_back({pTrigger->m_nTriggerId, pTrigger->m_nParam1});
    }
    return aTriggers;
}

} // namespace

TEST(CGameAIBase, StartsWithTheCreationTriggerAndNoAction)
{
    CTestWorld world;
    CGameAIBase object;
    EXPECT_EQ(object.GetObjectType(), CGameObject::TYPE_AIBASE);
    // A new object is not idle: the creation trigger is already pending. Tests that count triggers
    // call ClearTriggers first for this reason.
    EXPECT_EQ(Pending(object), (std::vector<std::pair<SHORT, LONG>>{{CGameAIBase::TRIGGER_CREATED, 0}}));
    EXPECT_EQ(object.GetCurrentAction().m_nActionId, CGameAIBase::ACTION_NONE);
    EXPECT_EQ(object.m_lastActionStatus, -1);
    EXPECT_EQ(object.m_reactionBase, 10);
    EXPECT_TRUE(object.m_forceEvaluation);
    // The starting count is checked only as a range, 0 to 119, and no exact value may be relied
    // on.
    EXPECT_GE(object.m_idleEvaluations, 0);
    EXPECT_LT(object.m_idleEvaluations, 120);
    // The remembered slots do not all start alike: slot 0 holds NOONE, while slot 11 holds a
    // default-built type.
    EXPECT_TRUE(object.m_rememberedObjects[0] == CAIObjectType::NOONE);
    EXPECT_TRUE(object.m_rememberedObjects[11] == CAIObjectType());
    // A level outside 0-6 takes nothing.
    CScript script;
    // Level 7 is one past the last level, so the call must leave the seven script slots untouched.
    object.SetScript(7, &script);
    for (int nLevel = 0; nLevel < CGAMEAIBASE_SCRIPT_LEVELS; ++nLevel)
        EXPECT_EQ(object.GetScript(nLevel), nullptr);
}

TEST(CGameAIBase, ClearActionsKeepsTheActionsACreatureMustFinish)
{
    CTestWorld world;
    CGameAIBase object;
    // Of these three, 31 and 160 survive a clear that keeps must-finish actions, and 5 is dropped.
    for (SHORT nId : {31, 5, 160})
        object.AddAction(AIBaseAction(nId));
    // Three different values, so that a mix-up between the response, its set and the script would
    // show in the checks below.
    object.m_curResponseNum = 2;
    object.m_curResponseSetNum = 3;
    object.m_curScriptNum = 4;
    // With a non-zero argument the place in the script is kept along with the surviving actions,
    // so the script can carry on after them. The result equals the response number set above.
    EXPECT_EQ(object.ClearActions(1), 2);
    EXPECT_EQ(QueuedIds(object), (std::vector<SHORT>{31, 160}));
    EXPECT_EQ(object.m_curResponseSetNum, 3);
    EXPECT_EQ(object.m_curScriptNum, 4);

    // InsertAction puts its action at the front, ahead of the two that were kept; AddAction puts
    // it at the back.
    object.InsertAction(AIBaseAction(7));
    EXPECT_EQ(QueuedIds(object), (std::vector<SHORT>{7, 31, 160}));
    // With FALSE nothing is spared: the queue empties, 31 and 160 included, and the script
    // position goes back to -1.
    EXPECT_EQ(object.ClearActions(FALSE), -1);
    EXPECT_TRUE(QueuedIds(object).empty());
    EXPECT_EQ(object.m_curResponseNum, -1);
    EXPECT_EQ(object.m_curResponseSetNum, -1);
    EXPECT_EQ(object.m_curScriptNum, -1);
}

TEST(CGameAIBase, TimersRaiseTheirTriggerWhenTheyRunOut)
{
    CTestWorld world;
    CGameAIBase object;
    // Takes away the creation trigger, so the list below holds only what the timers raise.
    object.ClearTriggers();
    object.StartTimer(7, 3);
    object.StartTimer(8, 4);
    object.StartTimer(9, 100);
    object.StartTimer(9, 2); // a timer started again restarts
    // After 3 seconds timer 7 is at 3 - 3 = 0 and raises its trigger, timer 8 has 4 - 3 = 1 left,
    // and timer 9, restarted at 2, has run out. Had the restart not replaced the 100, timer 9
    // would still be counting.
    object.AdvanceTimers(3);
    // The trigger's first parameter is the timer's id, and the triggers come in the order the
    // timers were started, not the order in which they ran out.
    EXPECT_EQ(Pending(object), (std::vector<std::pair<SHORT, LONG>>{{0x0022, 7}, {0x0022, 9}}));
    ASSERT_EQ(object.GetTimers().GetCount(), 1);
    const CGameAIBaseTimer* pLeft = static_cast<CGameAIBaseTimer*>(object.GetTimers().GetHead());
    EXPECT_EQ(pLeft->m_nTimerId, 8);
    EXPECT_EQ(pLeft->m_nSecondsLeft, 1);
    // A timer of years outlives a jump of years without wrapping.
    object.StartTimer(10, -0x7FFFFFFF - 1 + 2);
    // Timer 10 starts at -2,147,483,646. Taking 2,147,483,646 from it in 32 bits would wrap round
    // to +4 and make a finished timer look alive. Timer 11 keeps 0x7FFFFFFF - 0x7FFFFFFE = 1
    // second and is the only one left.
    object.StartTimer(11, 0x7FFFFFFF);
    object.AdvanceTimers(0x7FFFFFFE);
    ASSERT_EQ(object.GetTimers().GetCount(), 1);
    EXPECT_EQ(static_cast<CGameAIBaseTimer*>(object.GetTimers().GetHead())->m_nTimerId, 11);
}

TEST(CGameAIBase, ActionsForAnotherActorAreSentNotRun)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    // The object stands in the same area as the guard, whose name is how the action finds its
    // actor.
    const LONG nSelf = world.Place(new CGameAIBase, pArea, {100, 100}, CAIObjectType::INACTIVE);
    const LONG nActor = world.AddNamedCreature(pArea, {200, 100}, CAIObjectType(2, 2, 1), "Guard");
    CGameAIBase* pSelf = world.Get<CGameAIBase>(nSelf);
    CScriptAction forGuard = AIBaseAction(30);
    forGuard.m_actor.m_sName = "Guard";
    CScriptAction forNobody = AIBaseAction(31);
    forNobody.m_actor.m_sName = "Nobody";
    // The queue becomes 0, 30 for the guard, 31 for a name nobody bears, and 63. Only the 63 is
    // for this object to run.
    pSelf->AddAction(AIBaseAction(0));
    pSelf->AddAction(forGuard);
    pSelf->AddAction(forNobody);
    pSelf->AddAction(AIBaseAction(63));

    CScriptAction next;
    // One call works through the whole queue: it passes over the 0, sends the 30 away, drops the
    // 31, whose actor cannot be found, and returns 63.
    pSelf->GetNextAction(next);
    EXPECT_EQ(next.m_nActionId, 63);
    // The queue is empty now, and the caller gets ACTION_NONE instead of the previous action left
    // in next.
    pSelf->GetNextAction(next);
    EXPECT_EQ(next.m_nActionId, CGameAIBase::ACTION_NONE);
    world.ExpectNoHolds();
    ASSERT_EQ(world.Messages().size(), 1u);
    EXPECT_EQ(world.Messages()[0], "CMessageQueueAction target " + std::to_string(nActor) + " source " +
                                       std::to_string(nSelf) + " action 30 flags 1 kind 1");
    // Delivering the message is what puts action 30 on the guard's own queue.
    world.Pump();
    EXPECT_EQ(QueuedIds(*world.Get<CGameAIBase>(nActor)), (std::vector<SHORT>{30}));
    world.ExpectNoHolds();
}

TEST(CGameAIBase, PendingTriggersAreTakenInOnce)
{
    CTestWorld world;
    // The test changes its own copy of the rule tables and installs it with UseRules before the
    // object exists, so that trigger 0x0040 has its name when the triggers are taken in.
    CRuleTableSet rules = world.Rules();
    rules.Ids("SVTRIOBJ", {{0x0040, "HEARD"}});
    world.UseRules(rules);
    CGameArea* pArea = world.AddArea("AR0100");
    world.SetClock(100);
    const LONG nSelf = world.Place(new CGameAIBase, pArea, {100, 100}, CAIObjectType::INACTIVE);
    CGameAIBase* pSelf = world.Get<CGameAIBase>(nSelf);
    // The two types differ in their first and last values, so a trigger stored in the wrong slot
    // cannot pass for the right one.
    const CAIObjectType attacker(255, 2, 1, 0, 0, 0, 0, 0, 77);
    const CAIObjectType heard(200, 2, 1, 0, 0, 0, 0, 0, 88);
    pSelf->AddTrigger(CScriptTrigger(0x0002, attacker, 15));
    pSelf->AddTrigger(CScriptTrigger(0x0040, heard, 0));
    pSelf->ProcessPendingTriggers();
    // The trigger's id decides the slot: 0x0002 fills slot 0 and 0x0040 fills slot 7.
    EXPECT_TRUE(pSelf->m_rememberedObjects[0] == attacker);
    EXPECT_TRUE(pSelf->m_rememberedObjects[7] == heard);
    // The 15 comes from trigger 0x0002. The later 0x0040, which carries 0, must not overwrite it.
    EXPECT_EQ(pSelf->m_lastTriggerValue, 15);
    const size_t nMessages = world.Messages().size();
    EXPECT_EQ(nMessages, 2u);

    // Taken in once: a second pass sends nothing more, even with the object forgotten.
    pSelf->m_rememberedObjects[0] = CAIObjectType::NOONE;
    pSelf->ProcessPendingTriggers();
    // The slot was reset by hand, so a trigger processed a second time would put the attacker back
    // here.
    EXPECT_TRUE(pSelf->m_rememberedObjects[0] == CAIObjectType::NOONE);
    EXPECT_EQ(world.Messages().size(), nMessages);

    // Once an hour of game time the reaction base is renewed.
    world.SetClock(3600 * 4);
    // No trigger is waiting this time. The clock's move from 100 to 14,400 is the sole reason for
    // the extra message, which the object addresses to itself.
    pSelf->ProcessPendingTriggers();
    ASSERT_EQ(world.Messages().size(), nMessages + 1);
    EXPECT_EQ(world.Messages().back(), "CMessageSetBaseReaction target " + std::to_string(nSelf) + " source " +
                                           std::to_string(nSelf) + " reaction 11 kind 2");
    world.ExpectNoHolds();
}

TEST(CGameAIBase, SpellIdsNameTheirResource)
{
    CTestWorld world;
    struct Case { const char* pszName; LONG nSpellId; LONG nCurrent; const char* pszResRef; };
    // The thousands digit chooses the prefix and the last three digits follow it with their zeros:
    // 2304 gives SPWI and 304, 3050 gives SPIN and 050. Thousands without a prefix of their own
    // fall to MARW.
    const Case aCases[] = {
        {"wizard", 2304, 0, "SPWI304"},
        {"priest", 1101, 0, "SPPR101"},
        {"innate", 3050, 0, "SPIN050"},
        {"other thousands", 5123, 0, "MARW123"},
        {"none", 0, 0, ""},
        {"the current spell", 0, 2210, "SPWI210"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameAIBase object;
        // The current spell counts only when the id passed in is 0: 0 with 2210 gives SPWI210, and
        // 0 with 0 gives an empty name.
        object.m_curSpellId = c.nCurrent;
        // A name that is already filled in shows that the call overwrites it even when there is no
        // spell.
        CResRef resRef("XXXX");
        object.SpellIdToResRef(c.nSpellId, resRef);
        EXPECT_TRUE(resRef == CResRef(c.pszResRef));
    }
}

TEST(CGameAIBase, ReactionsFollowCharismaReputationAndHatedRaces)
{
    CTestWorld world;
    CRuleTableSet rules = world.Rules();
    // The charisma row covers 1 to 8. Its default of 7 is larger than any entry, so a lookup
    // outside the row cannot be mistaken for one of its ends.
    rules.Row("RModCHR", "REACTION", {"-4", "-3", "-2", "-1", "0", "1", "2", "3"}).Present("RModCHR", "7");
    rules.Row("RModRep", "REACTION", {"5", "4", "3", "2", "1", "0", "-1", "-2", "-3", "-4"});
    world.UseRules(rules);
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nSelf = world.AddCreature(pArea, {100, 100}, CAIObjectType(255, 2, 5));
    const LONG nOther = world.AddCreature(pArea, {200, 100}, CAIObjectType(200, 2, 1));
    CGameSprite* pSelf = world.Creature(nSelf);
    CGameSprite* pOther = world.Creature(nOther);
    world.Game().m_nReputation = 35; // the party's, in tenths

    struct Case { const char* pszName; SHORT nCharisma; SHORT nReputation; BYTE nEnemyAlly; BOOL bHated; BYTE nWant; };
    // The reaction is 10 plus the charisma entry plus the reputation entry, with 4 less for a
    // hated race. The last row would come to 10 - 4 - 4 - 4 = -2 and must stop at 0, since a BYTE
    // would wrap to 254.
    const Case aCases[] = {
        {"charisma 1, reputation 1", 1, 1, 200, FALSE, 10 - 4 + 5},
        {"charisma 8, reputation 10", 8, 10, 200, FALSE, 10 + 3 - 4},
        {"past the charisma table: its default", 9, 6, 200, FALSE, 10 + 7 + 0},
        {"charisma 0: the default", 0, 6, 200, FALSE, 10 + 7 + 0},
        {"party side: the party's reputation / 10", 5, 10, 2, FALSE, 10 + 0 + 3},
        {"a hated race", 5, 6, 200, TRUE, 10 + 0 + 0 - 4},
        {"a hated race never below 0", 1, 10, 200, TRUE, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        pOther->m_derivedStats.m_nCHR = c.nCharisma;
        // In the party-side row this value is 10, which would give -4. The expected +3 comes from
        // the party's 35 / 10 = 3 instead, the third column.
        pOther->m_derivedStats.m_nReputation = c.nReputation;
        CAIObjectType type(c.nEnemyAlly, 2, 1, 0, 0, 0, 0, 0, nOther, 0, c.bHated ? 0x80 : 0x1);
        pOther->SetAIType(type);
        // 1 is the third value of the other creature's type, the one compared with the hated
        // races. 255 stands for no match here.
        pSelf->m_baseStats.GetHatedRaces()[0] = c.bHated ? 1 : 255;
        EXPECT_EQ(pSelf->GetReaction(pOther), c.nWant);
    }
    world.ExpectNoHolds();
}

TEST(CGameAIBase, SeesWithinRangeAndLineUnlessHiddenOrDead)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 8000, 6000);
    CGameArea* pOtherArea = world.AddArea("AR0200");
    const LONG nSelf = world.AddCreature(pArea, {0, 600});
    CGameSprite* pSelf = world.Creature(nSelf);
    fixtures::MapGrid grid = fixtures::OpenFieldGrid(40, 70);
    // Cells are 16 pixels wide and 12 high, so column 10 begins at x 160. The line from (0, 600)
    // to (320, 720) is at y 660 there, which is row 55, in the middle of the wall. The line to
    // (448, 600) runs in row 50 and passes above it.
    for (int nCellY = 53; nCellY <= 57; ++nCellY)
        grid[nCellY][10] = '0'; // a wall across the line to (320, 720)
    ASSERT_TRUE(world.AddSearchMap(pArea, grid));
    // A creature the player may order is seen only along the party's sight: from an explored
    // tile of its own to a visible tile where the watcher stands.
    struct Case { const char* pszName; POINT pos; bool bOtherArea; BYTE bHidden; DWORD dwState; BOOL bCountInactive; bool bControllable; bool bRevealed; BOOL bSees; };
    // 14 x 32 = 448 pixels is still seen, and the next step, 480, is not. The dead creature is
    // seen only when bCountInactive is TRUE.
    const Case aCases[] = {
        {"near", {64, 648}, false, 0, 0, FALSE, false, false, TRUE},
        {"at the range, 14 x 32 pixels", {448, 600}, false, 0, 0, FALSE, false, false, TRUE},
        {"past the range", {480, 600}, false, 0, 0, FALSE, false, false, FALSE},
        {"behind a wall", {320, 720}, false, 0, 0, FALSE, false, false, FALSE},
        {"another area", {64, 648}, true, 0, 0, FALSE, false, false, FALSE},
        {"hidden", {64, 648}, false, 1, 0, FALSE, false, false, FALSE},
        {"dead", {64, 648}, false, 0, CGAMESPRITE_STATE_DEAD, FALSE, false, false, FALSE},
        {"dead, counted", {64, 648}, false, 0, CGAMESPRITE_STATE_DEAD, TRUE, false, false, TRUE},
        {"controllable, in the dark", {64, 648}, false, 0, 0, FALSE, true, false, FALSE},
        {"controllable, in the party's sight", {64, 648}, false, 0, 0, FALSE, true, true, TRUE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A new creature is made for each case and the earlier ones stay in the area. That does no
        // harm, because CanSee is asked about this one alone.
        const LONG nOther = world.AddCreature(c.bOtherArea ? pOtherArea : pArea, c.pos);
        CGameSprite* pOther = world.Creature(nOther);
        pOther->m_bHidden = c.bHidden;
        pOther->m_derivedStateFlags = c.dwState;
        // With 2 the player may order the creature, so the party's sight decides as well; with 128
        // only range, line and state count.
        pOther->m_typeAI.m_nEnemyAlly = c.bControllable ? 2 : 128;
        // Both maps are set in each round, whichever way the case goes, so the tiles revealed for
        // one case cannot leak into the next.
        if (c.bRevealed) {
            pArea->m_visibility.SetAllTilesExplored();
            pArea->m_visibility.SetAllVisible(1);
        } else {
            pArea->m_visibility.SetAllTilesUnexplored();
            pArea->m_visibility.SetAllVisible(0);
        }
        EXPECT_EQ(pSelf->CanSee(pOther, c.bCountInactive), c.bSees);
    }
    EXPECT_FALSE(pSelf->CanSee(nullptr, TRUE));
    world.ExpectNoHolds();
}
