// The per-tick AI of a scripted object: the rhythm of its script chances, busy objects and
// events, responses replacing or keeping the queue, the levels joined by the continue
// action, the pause and the instant chain, and the status that ends or keeps an action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/scripts/CScript.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "support/ScriptFixture.h"
#include "support/ScriptedObject.h"
#include "support/TestWorld.h"

namespace {

constexpr SHORT STATUS_A = 0x4001; // status triggers the kit object answers from its table
constexpr SHORT STATUS_B = 0x4002;
constexpr SHORT SCRIPTS_WAIT = 63; // actions whose statuses the tests choose
constexpr SHORT SCRIPTS_WALK = 64;
constexpr SHORT TALK = 65;
constexpr SHORT SCRIPTS_SET = 30; // listed as instant
constexpr SHORT SCRIPTS_ADD = 109;

CScriptAction ScriptsAction(SHORT nId)
{
    CScriptAction action;
    action.m_nActionId = nId;
    return action;
}

// A world with the instant lists and one kit object in an area, its first forced
// evaluation and its creation trigger taken away unless a test wants them.
class CScriptedWorld {
public:
    // By default both reasons for an early evaluation are taken away, so a test sees only the
    // evaluations it causes itself. With bFresh the forced evaluation and the creation trigger
    // stay, as the pause test needs for its first update.
    explicit CScriptedWorld(bool bFresh = false)
    {
        // The tables are changed in a local set, and take effect when UseRules hands them back,
        // which is done before the object is placed.
        CRuleTableSet rules = m_world.Rules();
        rules.Ids("INSTANT", {{SCRIPTS_SET, "SetGlobal"}, {SCRIPTS_ADD, "IncrementGlobal"}, {110, "EndsChainInSession"}});
        // 30 stands in both lists, while 109 and 110 stand in INSTANT alone. The pause test sees
        // 109 run while the clock is stopped, so being missing from this list does not hold an
        // action back there.
        rules.Ids("SCRINST", {{SCRIPTS_SET, "SetGlobal"}});
        m_world.UseRules(rules);
        m_pArea = m_world.AddArea("AR0100");
        m_world.SetClock(1000);
        m_nId = m_world.Place(new CTestScriptedObject, m_pArea, {100, 100}, CAIObjectType::INACTIVE);
        m_pObject = m_world.Get<CTestScriptedObject>(m_nId);
        // Every action the tests queue completes at once unless a test overwrites its entry, so a
        // test has to name just the statuses it is about.
        for (SHORT nId : {SCRIPTS_WAIT, SCRIPTS_WALK, TALK, SCRIPTS_SET, SCRIPTS_ADD, (SHORT)110})
            m_pObject->m_mapStatuses[nId] = CGameAIBase::ACTION_STATUS_COMPLETED;
        if (!bFresh) {
            m_pObject->m_forceEvaluation = FALSE;
            m_pObject->ClearTriggers();
        }
    }
    CTestWorld& World() { return m_world; }
    CTestScriptedObject& Object() { return *m_pObject; }
    void Script(int nLevel, const std::string& sBlocks) { m_pObject->SetScript((SHORT)nLevel, MakeScript(sBlocks)); }

private:
    CTestWorld m_world;
    CGameArea* m_pArea = nullptr;
    LONG m_nId = -1;
    // Borrowed from the world, which was given the object by Place; nothing here deletes it, and
    // the pointer is good only while the object stays in the world.
    CTestScriptedObject* m_pObject = nullptr;
};

} // namespace

TEST(CGameAIBaseScripts, ChancesComeWhenCounterAndIdAgreeInTheLowBits)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    world.SetClock(1000);
    // Placeholder objects use up ids until the next one ends in 5, so the expected updates do not
    // depend on how many objects the world made for itself. The assertion after Place confirms
    // that the sequence value really was the next id.
    while (world.Objects().GetCurrentSequence() % 16 != 5)
        world.AddObject(nullptr, {0, 0});
    const LONG nId = world.Place(new CGameAIBase, pArea, {100, 100}, CAIObjectType::INACTIVE);
    ASSERT_EQ(nId & 15, 5);
    CGameAIBase* pObject = world.Get<CGameAIBase>(nId);
    // A forced evaluation would come on the first update, outside the rhythm, and add a 1 to the
    // list.
    pObject->m_forceEvaluation = FALSE;
    std::vector<int> aChances;
    // Forty updates hold three chances for an id whose low four bits are 5: 5, 5 + 16 = 21 and 5 +
    // 32 = 37. The next would be 53.
    for (int nUpdate = 1; nUpdate <= 40; ++nUpdate) {
        // The object has no script, so the change of this counter across one update is what shows
        // that a chance came.
        const DWORD nBefore = pObject->m_scriptEvaluations;
        pObject->UpdateScripts();
        if (pObject->m_scriptEvaluations != nBefore)
            aChances.push_back(nUpdate);
    }
    EXPECT_EQ(aChances, (std::vector<int>{5, 21, 37}));
    world.ExpectNoHolds();
}

TEST(CGameAIBaseScripts, BusyObjectsEvaluateAfterEventsOrLongWaits)
{
    CScriptedWorld w;
    CTestScriptedObject& object = w.Object();
    // Each evaluation asks A once; the event block then keeps the object busy.
    w.Script(1, ScriptBlock({STATUS_A}, {SCRIPTS_WALK}) + ScriptBlock({0x0040}, {SCRIPTS_WAIT}));
    // The wait never ends by itself and gives no reason to leave it, which is what makes the
    // object busy for the whole test.
    object.m_mapStatuses[SCRIPTS_WAIT] = CGameAIBase::ACTION_STATUS_PREEMPTIBLE;
    object.SetCurrentAction(ScriptsAction(SCRIPTS_WAIT));
    object.m_idleEvaluations = 0;
    // Runs whole rhythms, each holding one chance wherever the counter starts, and notes after
    // each the total of asks so far. An unchanged total means a skipped chance, a total one higher
    // means an evaluation.
    auto chances = [&](int nChances) {
        std::vector<size_t> aAsks;
        for (int i = 0; i < nChances; ++i) {
            for (int n = 0; n < CGameAIBase::SCRIPT_RHYTHM; ++n)
                object.UpdateScripts();
            aAsks.push_back(object.m_aAsked.size());
        }
        return aAsks;
    };
    // The list counts from 0: entry 119 is the 120th chance and entry 120 the 121st, the first on
    // which A is asked.
    std::vector<size_t> aAsks = chances(121);
    EXPECT_EQ(aAsks[119], 0u); // 120 chances skipped
    EXPECT_EQ(aAsks[120], 1u); // then one evaluation
    // The evaluation after the long wait starts the count of skipped chances over; otherwise the
    // following chances would be evaluated too.
    EXPECT_EQ(object.m_idleEvaluations, 0);

    // The event matches the second block, since A has no answer set and the first block does not
    // fire.
    object.AddTrigger(CScriptTrigger(0x0040, CAIObjectType(255, 0, 0, 0, 0, 0, 0, 0, 77), 0));
    aAsks = chances(8);
    // The event's chance and four more: five evaluations, then skipping again.
    EXPECT_EQ(aAsks, (std::vector<size_t>{2, 3, 4, 5, 6, 6, 6, 6}));
    EXPECT_EQ(object.GetCurrentAction().m_nActionId, SCRIPTS_WAIT);
    // The event block's response has fired and used the trigger up, so the later evaluations were
    // not caused by an event still pending.
    EXPECT_TRUE(object.GetPendingTriggers().IsEmpty());
    w.World().ExpectNoHolds();
}

TEST(CGameAIBaseScripts, TheSameBlockKeepsItsQueueAnotherOneTakesOver)
{
    CScriptedWorld w;
    CTestScriptedObject& object = w.Object();
    w.Script(1, ScriptBlock({STATUS_A}, {SCRIPTS_WAIT, SCRIPTS_WALK}) + ScriptBlock({STATUS_B}, {TALK}));
    object.m_mapStatuses[SCRIPTS_WAIT] = CGameAIBase::ACTION_STATUS_PREEMPTIBLE;
    object.m_mapAnswers[STATUS_A] = 1;
    // Called directly, so neither the rhythm nor the skipping of busy objects in UpdateScripts
    // plays a part here.
    object.EvaluateScripts();
    EXPECT_EQ(QueuedIds(object), (std::vector<SHORT>{SCRIPTS_WAIT, SCRIPTS_WALK}));
    // Blocks are numbered from 1 within their script, so the TALK block below is 2; m_curScriptNum
    // is the level the script was set on.
    EXPECT_EQ(object.m_curResponseSetNum, 1);
    EXPECT_EQ(object.m_curScriptNum, 1);
    CScriptAction next;
    // Takes the head off the queue, which leaves SCRIPTS_WALK alone in it. Installing the wait by
    // hand puts the object in the middle of its response.
    object.GetNextAction(next);
    object.SetCurrentAction(next);
    object.ProcessCurrentAction();
    EXPECT_EQ(object.GetCurrentAction().m_nActionId, SCRIPTS_WAIT);

    // The same block fires again: nothing is queued again.
    object.EvaluateScripts();
    // Queueing the response again would give WAIT, WALK here, and a block that stays true would
    // send the object back to its first action at every evaluation.
    EXPECT_EQ(QueuedIds(object), (std::vector<SHORT>{SCRIPTS_WALK}));
    object.ProcessCurrentAction();
    EXPECT_EQ(object.GetCurrentAction().m_nActionId, SCRIPTS_WAIT);

    // Another block of the level replaces the queue and interrupts the preemptible wait.
    object.m_mapAnswers[STATUS_A] = 0;
    // A had to be turned off as well: its block comes first in the script and would win even with
    // B true.
    object.m_mapAnswers[STATUS_B] = 1;
    object.EvaluateScripts();
    EXPECT_EQ(QueuedIds(object), (std::vector<SHORT>{TALK}));
    EXPECT_TRUE(object.m_interrupt);
    // The wait still answers preemptible, as it did above when it was kept; the interrupt is what
    // lets TALK in now. Installing TALK uses the interrupt up, so it cannot cut the new action
    // short.
    object.ProcessCurrentAction();
    EXPECT_EQ(object.GetCurrentAction().m_nActionId, TALK);
    EXPECT_FALSE(object.m_interrupt);
    EXPECT_EQ(object.m_curResponseSetNum, 2);

    // The last action done and the queue empty: idle, no response running.
    object.ProcessCurrentAction();
    EXPECT_EQ(object.GetCurrentAction().m_nActionId, CGameAIBase::ACTION_NONE);
    EXPECT_EQ(object.m_curResponseSetNum, -1);
    EXPECT_EQ(object.m_curScriptNum, -1);
}

TEST(CGameAIBaseScripts, PausedOnlyInstantActionsRunAndNewObjectsEvaluateOnce)
{
    CScriptedWorld w(true);
    CTestScriptedObject& object = w.Object();
    w.Script(1, ScriptBlock({STATUS_A}, {SCRIPTS_WAIT}));
    // The second argument stops the clock, so the following updates are paused ones until the
    // clock is set running again.
    w.World().SetClock(1000, false);
    object.UpdateScripts();
    EXPECT_EQ(object.m_aAsked.size(), 1u); // the new object's forced chance
    for (SHORT nId : {SCRIPTS_SET, SCRIPTS_ADD, SCRIPTS_WAIT, SCRIPTS_SET})
        object.AddAction(ScriptsAction(nId));
    // Two updates, to show that the second one gets no further: the wait is installed as the
    // current action but not run, and the instant action behind it is not pulled past it.
    object.UpdateScripts();
    object.UpdateScripts();
    EXPECT_EQ(object.m_aExecuted, (std::vector<SHORT>{SCRIPTS_SET, SCRIPTS_ADD}));
    EXPECT_EQ(object.GetCurrentAction().m_nActionId, SCRIPTS_WAIT);
    EXPECT_EQ(object.m_aAsked.size(), 1u);
    // Three updates have passed and the counter stands at 1, so paused updates do not each move
    // the script rhythm on.
    EXPECT_EQ(object.m_updateCounter, 1u);

    // Running again, the wait goes and the instant action after it follows in the same update.
    w.World().SetClock(1000, true);
    object.UpdateScripts();
    EXPECT_EQ(object.m_aExecuted, (std::vector<SHORT>{SCRIPTS_SET, SCRIPTS_ADD, SCRIPTS_WAIT, SCRIPTS_SET}));
    w.World().ExpectNoHolds();
}

TEST(CGameAIBaseScripts, TheInstantChainEndsWhenAStepGoesOnOrAfterSixtyFourSteps)
{
    // nStatus is the answer of the first action, SCRIPTS_SET; nSecond is the id that fills the
    // rest of the queue, and nSteps how many actions run in one update.
    struct Case { const char* pszName; SHORT nStatus; bool bSession; SHORT nSecond; size_t nSteps; };
    const Case aCases[] = {
        {"each step completes", CGameAIBase::ACTION_STATUS_COMPLETED, false, SCRIPTS_SET, CGAMEAIBASE_MAX_INSTANT_STEPS},
        {"each step fails", CGameAIBase::ACTION_STATUS_FAILED, false, SCRIPTS_SET, CGAMEAIBASE_MAX_INSTANT_STEPS},
        {"an instant action that runs", CGameAIBase::ACTION_STATUS_RUNNING, false, SCRIPTS_SET, 1},
        {"an instant action that is preemptible", CGameAIBase::ACTION_STATUS_PREEMPTIBLE, false, SCRIPTS_SET, 1},
        {"110 in a session", CGameAIBase::ACTION_STATUS_COMPLETED, true, 110, 1},
        {"110 alone", CGameAIBase::ACTION_STATUS_COMPLETED, false, 110, CGAMEAIBASE_MAX_INSTANT_STEPS},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CScriptedWorld w;
        CTestScriptedObject& object = w.Object();
        // 110 ends the chain only in a session. There the first action runs and the 110 behind it
        // does not, hence one step; without a session 110 chains like any other instant action.
        if (c.bSession) {
            w.World().SetMode(CTestWorld::Mode::Host);
            object.m_remotePlayerId = CTestWorld::HOST_PLAYER;
        }
        object.m_mapStatuses[SCRIPTS_SET] = c.nStatus;
        object.AddAction(ScriptsAction(SCRIPTS_SET));
        // With the first action 101 are queued, more than the limit of 64, so the chain stops at
        // the limit and not because the queue ran out.
        for (int i = 0; i < 100; ++i)
            object.AddAction(ScriptsAction(c.nSecond));
        // While paused no other kind of action can add to the list of executed ones.
        w.World().SetClock(1000, false);
        object.UpdateScripts();
        EXPECT_EQ(object.m_aExecuted.size(), c.nSteps);
    }
}

TEST(CGameAIBaseScripts, LevelsJoinWhileTheirResponsesContinue)
{
    // nCurrent and nParam3 describe the action the object is busy with, aQueued is the whole queue
    // after one evaluation, and nLevel the last level that joined.
    struct Case {
        const char* pszName;
        SHORT nCurrent;
        LONG nParam3;
        bool bPartyAIOff;
        std::vector<SHORT> aQueued;
        SHORT nLevel;
    };
    const Case aCases[] = {
        {"level 0 ending in 36 joins the next level with a script", 0, 0, false, {SCRIPTS_WAIT, 36, SCRIPTS_WALK}, 2},
        {"27: level 0 alone", 27, 0, false, {SCRIPTS_WAIT, 36}, 0},
        {"87: level 0 alone", 87, 0, false, {SCRIPTS_WAIT, 36}, 0},
        {"23 with its third parameter 1: level 0 alone", 23, 1, false, {SCRIPTS_WAIT, 36}, 0},
        {"23 otherwise: both", 23, 0, false, {SCRIPTS_WAIT, 36, SCRIPTS_WALK}, 2},
        {"a party member without party AI: level 0 alone", 0, 0, true, {SCRIPTS_WAIT, 36}, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CScriptedWorld w;
        CTestScriptedObject& object = w.Object();
        w.Script(0, ScriptBlock({}, {SCRIPTS_WAIT, 36}));
        // The blocks have no triggers and so are always true. Level 1 has no script and is passed
        // over. Level 2 gives its first block alone, and as that response does not end in 36,
        // level 3 is never reached: TALK in a queue would show either rule broken.
        w.Script(2, ScriptBlock({}, {SCRIPTS_WALK}) + ScriptBlock({}, {TALK}));
        w.Script(3, ScriptBlock({}, {TALK}));
        CScriptAction current = ScriptsAction(c.nCurrent);
        // For action 23 this parameter decides: 1 keeps the evaluation at level 0, 0 lets level 2
        // join.
        current.m_nParam3 = c.nParam3;
        object.m_mapStatuses[c.nCurrent] = CGameAIBase::ACTION_STATUS_PREEMPTIBLE;
        object.SetCurrentAction(current);
        if (c.bPartyAIOff) {
            w.World().AddPartyMember(object.GetId());
            w.World().Game().m_bPartyAI = FALSE;
        }
        object.EvaluateScripts();
        EXPECT_EQ(QueuedIds(object), c.aQueued);
        EXPECT_EQ(object.m_curScriptNum, c.nLevel);
    }
}

TEST(CGameAIBaseScripts, ACreatureTurnedAgainstItsAllegianceStopsAtLevelZero)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nId = world.AddCreature(pArea, {100, 100});
    CGameSprite* pSprite = world.Creature(nId);
    pSprite->SetScript(0, MakeScript(ScriptBlock({}, {SCRIPTS_WAIT, 36})));
    pSprite->SetScript(1, MakeScript(ScriptBlock({}, {SCRIPTS_WALK})));
    // The flag alone does not hold the creature at level 0. The second half leaves it as it is and
    // makes the two allegiances equal, and then level 1 joins.
    pSprite->m_derivedStateFlags = CGAMESPRITE_STATE_SCRIPTS_LEVEL_0;
    pSprite->m_baseTypeAI.m_nEnemyAlly = 255;
    pSprite->m_defaultTypeAI.m_nEnemyAlly = 2;
    pSprite->EvaluateScripts();
    EXPECT_EQ(QueuedIds(*pSprite), (std::vector<SHORT>{SCRIPTS_WAIT, 36}));
    EXPECT_EQ(pSprite->m_curScriptNum, 0);

    // With both copies alike the next level joins.
    pSprite->m_baseTypeAI.m_nEnemyAlly = 2;
    // Empties the queue of the first evaluation, so the list below holds just what the second one
    // adds.
    pSprite->ClearActions(FALSE);
    pSprite->EvaluateScripts();
    EXPECT_EQ(QueuedIds(*pSprite), (std::vector<SHORT>{SCRIPTS_WAIT, 36, SCRIPTS_WALK}));
    world.ExpectNoHolds();
}

TEST(CGameAIBaseScripts, PendingTriggersStayUntilAResponseFires)
{
    CScriptedWorld w;
    CTestScriptedObject& object = w.Object();
    w.Script(1, ScriptBlock({STATUS_A}, {SCRIPTS_WAIT}));
    const CAIObjectType attacker(255, 2, 1, 0, 0, 0, 0, 0, 77);
    object.AddTrigger(CScriptTrigger(0x0002, attacker, 5));
    object.EvaluateScripts();
    object.EvaluateScripts();
    // Neither evaluation fired a response, so the trigger waits through both, neither lost nor
    // doubled.
    EXPECT_EQ(object.GetPendingTriggers().GetCount(), 1);
    EXPECT_TRUE(object.m_rememberedObjects[0] == attacker);
    size_t nRemembered = 0;
    // Counts the messages that begin with this name. Two evaluations saw the same trigger but one
    // message was sent, so remembering an object already remembered is not sent again.
    for (const std::string& sMessage : w.World().Messages())
        nRemembered += sMessage.rfind("CMessageSetLastTriggerObject", 0) == 0;
    EXPECT_EQ(nRemembered, 1u);

    object.m_mapAnswers[STATUS_A] = 1;
    object.EvaluateScripts();
    EXPECT_TRUE(object.GetPendingTriggers().IsEmpty());
    EXPECT_EQ(QueuedIds(object), (std::vector<SHORT>{SCRIPTS_WAIT}));

    // Suspended scripts, or a running action, evaluate nothing.
    object.ClearActions(FALSE);
    // A is still answered true, so any evaluation from here on would queue the wait; the empty
    // queue at the end covers both refusals.
    object.m_scriptsSuspended = TRUE;
    object.EvaluateScripts();
    // Lifted again, so that the running status alone has to stop the second evaluation.
    object.m_scriptsSuspended = FALSE;
    object.m_lastActionStatus = CGameAIBase::ACTION_STATUS_RUNNING;
    object.EvaluateScripts();
    EXPECT_TRUE(QueuedIds(object).empty());
}

TEST(CGameAIBaseScripts, StatusesDecideWhetherTheNextActionIsInstalled)
{
    // nCurrent and nTicks go together: when the next action is installed the ticks start at 0, and
    // when the old one is kept they have gone up to 1.
    struct Case { const char* pszName; SHORT nStatus; BOOL bInterrupt; SHORT nCurrent; SHORT nTicks; };
    const Case aCases[] = {
        {"completed", CGameAIBase::ACTION_STATUS_COMPLETED, FALSE, SCRIPTS_WALK, 0},
        {"failed", CGameAIBase::ACTION_STATUS_FAILED, FALSE, SCRIPTS_WALK, 0},
        {"aborted", CGameAIBase::ACTION_STATUS_ABORTED, FALSE, SCRIPTS_WALK, 0},
        {"running", CGameAIBase::ACTION_STATUS_RUNNING, TRUE, SCRIPTS_WAIT, 1},
        {"preemptible", CGameAIBase::ACTION_STATUS_PREEMPTIBLE, FALSE, SCRIPTS_WAIT, 1},
        {"preemptible, interrupted", CGameAIBase::ACTION_STATUS_PREEMPTIBLE, TRUE, SCRIPTS_WALK, 0},
        {"idle", CGameAIBase::ACTION_STATUS_IDLE, TRUE, SCRIPTS_WAIT, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CScriptedWorld w;
        CTestScriptedObject& object = w.Object();
        object.m_mapStatuses[SCRIPTS_WAIT] = c.nStatus;
        object.SetCurrentAction(ScriptsAction(SCRIPTS_WAIT));
        object.AddAction(ScriptsAction(SCRIPTS_WALK));
        // The interrupt is given to the running and the idle rows to show that it moves neither;
        // it counts with a preemptible action alone.
        object.m_interrupt = c.bInterrupt;
        object.ProcessCurrentAction();
        EXPECT_EQ(object.GetCurrentAction().m_nActionId, c.nCurrent);
        EXPECT_EQ(object.m_actionTicks, c.nTicks);
        // The status is still that of the wait. The next action, which would have answered
        // completed, is installed by this call but not run in it.
        EXPECT_EQ(object.m_lastActionStatus, c.nStatus);
    }
}
