// What the script and action messages change when they run: the head of the queue, the
// instant actions of a response, the dialogue action a creature drops, the triggers taken
// in first, the script flags and the game-wide cutscene switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CMessageCancelDialogAction.h"
#include "Tarsen/messages/CMessageClearActions.h"
#include "Tarsen/messages/CMessageClearGameTableEntry.h"
#include "Tarsen/messages/CMessageClearTriggers.h"
#include "Tarsen/messages/CMessageForceScriptUpdate.h"
#include "Tarsen/messages/CMessageLeaveParty.h"
#include "Tarsen/messages/CMessageQueueResponse.h"
#include "Tarsen/messages/CMessageSetCutsceneMode.h"
#include "Tarsen/messages/CMessageStartCutscene.h"
#include "Tarsen/scripts/CGameDialog.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "support/ScriptedObject.h"
#include "support/TestWorld.h"

namespace {

// SET and ADD count as instant because CRunWorld lists them in the INSTANT rule table. WAIT and
// WALK are absent from that table, so they have to go through the queue.
constexpr SHORT SET = 30; // instant
constexpr SHORT ADD = 109; // instant
constexpr SHORT WAIT = 63;
constexpr SHORT WALK = 64;

CScriptAction Action(SHORT nId)
{
    CScriptAction action;
    action.m_nActionId = nId;
    return action;
}

// The default block 2 and level 1 are the pair that the same-block test sets on the object as
// already running.
CScriptResponse Response(std::initializer_list<SHORT> aIds, SHORT nBlock = 2, SHORT nLevel = 1)
{
    CScriptResponse response;
    response.m_responseNum = 1;
    response.m_responseSetNum = nBlock;
    response.m_scriptNum = nLevel;
    for (SHORT nId : aIds)
        response.AddAction(Action(nId));
    return response;
}

// A world with one scripted object that is both sender and target of the messages. Run queues a
// message and pumps the dispatcher before returning, so a test can check the effects on the next
// line.
class CRunWorld {
public:
    CRunWorld()
    {
        // The rules are changed in a local copy and have no effect until UseRules installs them,
        // which happens before the object is placed.
        CRuleTableSet rules = m_world.Rules();
        rules.Ids("INSTANT", {{SET, "SetGlobal"}, {ADD, "IncrementGlobal"}});
        m_world.UseRules(rules);
        m_nId = m_world.Place(new CTestScriptedObject, m_world.AddArea("AR0100"), {100, 100},
                              CAIObjectType::INACTIVE);
        // Each action used here reports completion at once, so no test has to wait for one to
        // finish over several updates.
        for (SHORT nId : {SET, ADD, WAIT, WALK})
            Object().m_mapStatuses[nId] = CGameAIBase::ACTION_STATUS_COMPLETED;
    }
    CTestScriptedObject& Object() { return *m_world.Get<CTestScriptedObject>(m_nId); }
    void Run(CMessage* pMessage)
    {
        m_world.App().m_cMessageDispatcher.QueueMessage(pMessage, FALSE);
        m_world.Pump();
    }

    CTestWorld m_world;
    LONG m_nId = -1;
};

} // namespace

TEST(CMessageQueueResponse, InstantActionsRunAtOnceAndTheRestIsQueued)
{
    struct Case { const char* pszName; std::vector<SHORT> aActions; BOOL bRunInstants; std::vector<SHORT> aRan; std::vector<SHORT> aQueued; };
    // In the mixed row SET and ADD run and WALK and WAIT stay queued, each group keeping its order
    // from the response. With instants turned off, SET is queued like any other action.
    const Case aCases[] = {
        {"all instant: nothing queued", {SET, ADD}, TRUE, {SET, ADD}, {}},
        {"mixed", {SET, WALK, ADD, WAIT}, TRUE, {SET, ADD}, {WALK, WAIT}},
        {"instants not run", {SET, WALK}, FALSE, {}, {SET, WALK}},
        {"no actions", {}, TRUE, {}, {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CRunWorld w;
        // Gives the object a running action, so the check below can tell whether executing the
        // instants left one of them behind as the current action.
        w.Object().SetCurrentAction(Action(WAIT));
        // Filled by hand because the Response helper takes an initializer list, which a vector
        // cannot be turned into.
        CScriptResponse response;
        response.m_responseSetNum = 2;
        response.m_scriptNum = 1;
        for (SHORT nId : c.aActions)
            response.AddAction(Action(nId));
        w.Run(new CMessageQueueResponse(response, FALSE, FALSE, c.bRunInstants, w.m_nId, w.m_nId));
        EXPECT_EQ(w.Object().m_aExecuted, c.aRan);
        EXPECT_EQ(QueuedIds(w.Object()), c.aQueued);
        EXPECT_EQ(w.Object().GetCurrentAction().m_nActionId, WAIT); // its own action is back
        // The interrupt is raised only when something was queued. A response of SET and ADD alone
        // leaves the running WAIT undisturbed.
        EXPECT_EQ(w.Object().m_interrupt == TRUE, !c.aQueued.empty());
        w.m_world.ExpectNoHolds();
    }
}

TEST(CMessageQueueResponse, TheSameBlockIsSkippedOnlyWhenKnown)
{
    struct Case { const char* pszName; SHORT nRunningBlock; SHORT nRunningLevel; bool bQueued; };
    // A response is skipped only if block and level both match the running pair, here 2 and 1. A
    // value of -1 means unknown and never counts as a match, so the last two rows are queued.
    const Case aCases[] = {
        {"the same block running", 2, 1, false},
        {"another block", 3, 1, true},
        {"no block known", -1, 1, true},
        {"no level known", 2, -1, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CRunWorld w;
        w.Object().m_curResponseSetNum = c.nRunningBlock;
        w.Object().m_curScriptNum = c.nRunningLevel;
        // Instants are off and the response holds one WALK, so the queue length alone tells
        // whether the message was skipped: 0 if so, 1 if not.
        w.Run(new CMessageQueueResponse(Response({WALK}), TRUE, FALSE, FALSE, w.m_nId, w.m_nId));
        EXPECT_EQ(QueuedIds(w.Object()).size(), c.bQueued ? 1u : 0u);
    }
}

TEST(CMessageAddAction, GoesAheadOfTheQueueAndYieldsTheRunningAction)
{
    CRunWorld w;
    w.Object().AddAction(Action(WAIT));
    // Cleared after the setup, so that a TRUE found later can only come from the message.
    w.Object().m_interrupt = FALSE;
    w.Run(new CMessageAddAction(Action(WALK), w.m_nId, w.m_nId));
    EXPECT_EQ(QueuedIds(w.Object()), (std::vector<SHORT>{WALK, WAIT}));
    EXPECT_TRUE(w.Object().m_interrupt);
    w.Run(new CMessageClearActions(w.m_nId, w.m_nId));
    EXPECT_TRUE(QueuedIds(w.Object()).empty());
}

// A dropped dialogue action also stops the walk to the partner: a sequence message follows.
TEST(CMessageCancelDialogAction, DropsOnlyTheDialogueActionsAndStopsTheirWalk)
{
    // The first four ids are dialogue actions and must be dropped; 168, 3 and 0 must stay. For 0
    // the current action reads the same either way, so only the absence of a sequence message
    // shows that nothing was dropped.
    for (SHORT nId : {8, 137, 139, 198, 168, 3, 0}) {
        SCOPED_TRACE(nId);
        CTestWorld world;
        const LONG nCreature = world.AddCreature(world.AddArea("AR0100"), POINT{10, 10});
        world.Creature(nCreature)->SetCurrentAction(Action(nId));
        world.App().m_cMessageDispatcher.QueueMessage(new CMessageCancelDialogAction(nCreature, nCreature), FALSE);
        world.Pump();
        const bool bDropped = nId == 8 || nId == 137 || nId == 139 || nId == 198;
        EXPECT_EQ(world.Creature(nCreature)->GetCurrentAction().m_nActionId, bDropped ? 0 : nId);
        const auto& asMessages = world.Messages();
        // The world's message log holds text, so the sequence message is found by searching each
        // entry for its class name.
        const bool bSequence = std::any_of(asMessages.begin(), asMessages.end(), [](const std::string& s) {
            return s.find("CMessageSetSequence") != std::string::npos;
        });
        EXPECT_EQ(bSequence, bDropped);
    }
}

TEST(CMessageLeaveParty, TheCreatureLeavesTheParty)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nFirst = world.AddCreature(pArea, POINT{10, 10});
    const LONG nSecond = world.AddCreature(pArea, POINT{60, 10});
    world.AddPartyMember(nFirst);
    world.AddPartyMember(nSecond);
    world.App().m_cMessageDispatcher.QueueMessage(new CMessageLeaveParty(nFirst, nFirst), FALSE);
    world.Pump();
    EXPECT_EQ(world.Game().GetPartySlot(nFirst), -1);
    // The second creature moves up from slot 1 to slot 0, so the party keeps no gap. A slot of -1
    // means the creature is not a member.
    EXPECT_EQ(world.Game().GetPartySlot(nSecond), 0);
}

TEST(CMessageClearTriggers, TakesTheTriggersInBeforeForgettingThem)
{
    CRunWorld w;
    // Starts from an empty list, so the hit trigger is the only one pending.
    w.Object().ClearTriggers();
    CScriptTrigger hit(0x0020, 42); // hit by: its value is remembered when taken in
    w.Object().AddTrigger(hit);
    w.Run(new CMessageClearTriggers(w.m_nId, w.m_nId));
    // The value 42 can only get here if the trigger was processed before the list was emptied;
    // clearing first would lose it.
    EXPECT_EQ(w.Object().m_lastTriggerValue, 42);
    EXPECT_TRUE(w.Object().GetPendingTriggers().IsEmpty());
}

TEST(CMessageForceScriptUpdate, SetsTheScriptFlags)
{
    CRunWorld w;
    // Starts the flag at FALSE so that the message has to be what sets it.
    w.Object().m_forceEvaluation = FALSE;
    w.Run(new CMessageForceScriptUpdate(1, w.m_nId, w.m_nId));
    EXPECT_TRUE(w.Object().m_forceEvaluation);
    w.Run(new CMessageSetCutsceneMode(1, w.m_nId, w.m_nId));
    EXPECT_TRUE(w.Object().m_scriptsSuspended);
}

TEST(CMessageStartCutscene, SwitchesTheGameButNeverOverThisPlayersDialogue)
{
    struct Case { const char* pszName; DWORD nModeBefore; BYTE bStart; DWORD nModeAfter; BOOL bCutscene; };
    // Starting is refused while this player's dialogue holds the mode, and the cutscene flag then
    // ends up FALSE. Ending resets the mode only if it is the cutscene mode, so 0x182 is left
    // alone while the flag is still cleared.
    const Case aCases[] = {
        {"start", CORVGAME_INTERACTION_NONE, 1, CORVGAME_INTERACTION_CUTSCENE, TRUE},
        {"start over this player's dialogue", CGAMEDIALOG_MODE, 1, CGAMEDIALOG_MODE, FALSE},
        {"end", CORVGAME_INTERACTION_CUTSCENE, 0, CORVGAME_INTERACTION_NONE, FALSE},
        {"end while another state holds", 0x182, 0, 0x182, FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        const LONG nId = world.AddCreature(world.AddArea("AR0100"), POINT{10, 10});
        world.Game().m_nInteractionMode = c.nModeBefore;
        // The flag starts at TRUE, so each row expecting FALSE proves that the message wrote it,
        // even when the mode stayed as it was.
        world.Game().m_bCutscene = TRUE;
        // An arbitrary marker: it must survive unless the cutscene really starts, in which case
        // the command mode goes back to normal.
        world.Game().m_commandMode = 9;
        world.App().m_cMessageDispatcher.QueueMessage(new CMessageStartCutscene(c.bStart, nId, nId), FALSE);
        world.Pump();
        EXPECT_EQ(world.Game().m_nInteractionMode, c.nModeAfter);
        EXPECT_EQ(world.Game().m_bCutscene, c.bCutscene);
        EXPECT_EQ(world.Game().m_commandMode, c.bCutscene ? CORVGAME_COMMAND_NORMAL : 9);
    }
}

TEST(CMessageClearGameTableEntry, FreesTheEntry)
{
    CTestWorld world;
    // The object is handed over to the table and the test does not delete it.
    world.Game().m_apGameTable[99] = new CGameObject;
    world.App().m_cMessageDispatcher.QueueMessage(new CMessageClearGameTableEntry(99), FALSE);
    // Both messages go through the same pump, so clearing an empty entry must not disturb the
    // dispatcher or entry 99.
    world.App().m_cMessageDispatcher.QueueMessage(new CMessageClearGameTableEntry(100), FALSE); // never used
    world.Pump();
    EXPECT_EQ(world.Game().m_apGameTable[99], nullptr);
}
