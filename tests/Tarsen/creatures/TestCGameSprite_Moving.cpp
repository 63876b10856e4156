// Putting down, turning, fleeing, the sequence actions, the opponent, berserk, panic,
// random-walk and alert actions, and wandering and guarding: what each step queues.
#include <gtest/gtest.h>

#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CSummonTable.h"
#include "Tarsen/rules/CItem.h"
#include "support/ActionWorld.h"
#include "support/SpeakingWorld.h"
#include "support/WalkingAnimation.h"

namespace {

// Copies the actions by value from head to tail, so a list taken here stays as it was while the
// sprite goes on to clear or refill its queue. Index 0 is the head, the action that comes up next.
std::vector<CScriptAction> Queue(const CGameSprite& sprite)
{
    std::vector<CScriptAction> aActions;
    const CPtrList& queue = sprite.GetActionQueue();
    // GetNext returns the entry at pos and moves pos on in the same call, so the loop header has
    // no step of its own. An empty queue has a null head position and gives an empty vector.
    for (POSITION pos = queue.GetHeadPosition(); pos != nullptr;)
        aActions.push_back(*static_cast<const CScriptAction*>(queue.GetNext(pos)));
    return aActions;
}

// One area with one creature in it, the actor under test, standing at (400, 400). Tests either let
// w.Run carry an action through, or call Start and then the handler itself, which shows the
// handler's own status and queue.
struct CMoveWorld {
    CMoveWorld()
    {
        w.world.Reveal(w.pArea);
        nActor = w.world.AddCreature(w.pArea, POINT{400, 400}, CAIObjectType(2, 2, 1));
    }
    // Looks the actor up by its id on each call and dereferences the result, so the creature must
    // still exist in the world.
    CGameSprite& Actor() { return *w.world.Creature(nActor); }
    // Sets the action current on the actor, as the dispatcher would before its handler.
    CGameSprite& Start(const CScriptAction& action)
    {
        Actor().SetCurrentAction(action);
        return Actor();
    }
    CActionWorld w;
    // Stays -1 until the constructor has added the creature; Actor() depends on the real id.
    LONG nActor = -1;
};

} // namespace

// Cells are 16 by 12 pixels. The other creature stands at (200, 204), in column 12 and row 17, so
// the actor cannot have that point and must land on a cell corner: x a multiple of 16 and y a
// multiple of 12.
TEST(CGameSprite_Moving, AJumpOntoATakenCellLandsOnTheNearestFreeCorner)
{
    CMoveWorld t;
    const LONG nOther = t.w.world.AddCreature(t.w.pArea, POINT{200, 204});
    CGameSprite& other = *t.w.world.Creature(nOther);
    EXPECT_EQ(t.Actor().JumpToPoint(200, 204, FALSE), -1);
    EXPECT_TRUE(t.Actor().m_pos.x != 200 || t.Actor().m_pos.y != 204);
    EXPECT_EQ(t.Actor().m_pos.x % 16, 0);
    EXPECT_EQ(t.Actor().m_pos.y % 12, 0);
    // On a free cell the point itself; past the width x becomes 0 (as the game does it).
    EXPECT_EQ(other.JumpToPoint(603, 305, FALSE), -1);
    // 603 is 37 * 16 + 11, so this point lies inside a cell and not on a corner. Finding it
    // unchanged shows that a free target is not snapped to the grid.
    EXPECT_EQ(other.m_pos.x, 603);
    EXPECT_EQ(other.m_pos.y, 305);
    EXPECT_EQ(other.JumpToPoint(2500, 305, FALSE), -1);
    EXPECT_EQ(other.m_pos.x, 0);
    // Covers all the jumps so far, since no messages were cleared in between. The third argument
    // decides: FALSE moves the creature without a message, TRUE posts exactly one.
    EXPECT_TRUE(t.w.Sent("CMessageChangeArea").empty()) << "peers not told";
    other.JumpToPoint(300, 300, TRUE);
    EXPECT_EQ(t.w.Sent("CMessageChangeArea").size(), 1u);
    // In no area there is nowhere to land.
    CGameSprite loose;
    EXPECT_EQ(loose.JumpToPoint(10, 10, FALSE), -2);
}

// A jump moves more than m_pos: the viewer position of a party member follows, and the ambient
// sound is either started at the new place or stopped. The stranger is the control for the first
// half.
TEST(CGameSprite_Moving, AJumpTakesThePartysSightAndTheMovingSoundAlong)
{
    CSpeakingWorld w({}, {"MOVE1"});
    CGameSprite& member = w.AddSpeaker(2, POINT{400, 300});
    w.m_world.AddPartyMember(member.GetId());
    CGameSprite& stranger = w.AddSpeaker(128, POINT{600, 300});
    // The static cast relies on the speaking world giving its creatures a CWalkingAnimation. The
    // sound is named before SetSoundChannels and before the first jump, so that there is something
    // to play.
    static_cast<CWalkingAnimation&>(*member.m_animation).m_sMove = "MOVE1";
    member.SetSoundChannels();
    CSoundMixer& mixer = w.m_world.App().cSoundMixer;
    // The listener is put in the same area, at (800, 600), a few pixels from the landing point
    // (808, 606).
    mixer.SetCurrentArea((intptr_t)w.m_pArea);
    mixer.SetListenPosition(800, 600, 0);
    w.m_world.Game().m_cOptions.m_bFootsteps = 1;

    // A party member sees from where it lands; a stranger keeps no sight to move.
    member.m_nSequence = CGameAnimationType::SEQ_TURN;
    EXPECT_EQ(member.JumpToPoint(808, 606, FALSE), -1);
    EXPECT_EQ(member.m_viewerPosition.x, member.m_pos.x);
    EXPECT_EQ(member.m_viewerPosition.y, member.m_pos.y);
    // A copy taken before the jump; comparing with the live field afterwards would prove nothing.
    const POINT strangerSight = stranger.m_viewerPosition;
    EXPECT_EQ(stranger.JumpToPoint(1000, 606, FALSE), -1);
    EXPECT_EQ(stranger.m_viewerPosition.x, strangerSight.x);
    EXPECT_EQ(stranger.m_viewerPosition.y, strangerSight.y);

    // Standing, its moving sound plays at the new place; walking, lying or silenced it stops.
    EXPECT_TRUE(member.m_ambientSound.IsSoundPlaying());
    EXPECT_EQ(member.m_ambientSound.GetResRef(), CResRef("MOVE1"));
    struct Case { const char* pszName; WORD nSequence; DWORD dwState; int bFootsteps; };
    // The first five rows change only the sequence. The last two share sequence 6 and change one
    // other thing each, the state bit 0x1000 or the footsteps option.
    const Case aCases[] = {
        {"awake", 1, 0, 1}, {"dying", 5, 0, 1}, {"twitching", 9, 0, 1}, {"walking", 10, 0, 1},
        {"asleep", 17, 0, 1}, {"silenced", 6, 0x1000, 1}, {"footsteps off", 6, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Each case first jumps under SEQ_TURN to get the sound going again, because the case
        // before has stopped it. The assertion makes sure that the later silence comes from the
        // second jump and not from a sound that never started.
        member.m_nSequence = CGameAnimationType::SEQ_TURN;
        member.JumpToPoint(808, 606, FALSE);
        ASSERT_TRUE(member.m_ambientSound.IsSoundPlaying());
        member.m_nSequence = c.nSequence;
        member.m_derivedStateFlags |= c.dwState;
        w.m_world.Game().m_cOptions.m_bFootsteps = c.bFootsteps;
        member.JumpToPoint(840, 606, FALSE);
        EXPECT_FALSE(member.m_ambientSound.IsSoundPlaying());
        // State bit and option go back at once, or the next case would start silenced and fail the
        // assertion above.
        member.m_derivedStateFlags &= ~c.dwState;
        w.m_world.Game().m_cOptions.m_bFootsteps = 1;
    }
    member.m_ambientSound.Stop();
}

// Both ids run the same fleeing code, but the running status differs: 29 reports 1 and 184 reports
// 0. The end statuses are the same for both, -1 when the steps are spent and -2 with no object to
// flee from.
TEST(CGameSprite_Moving, FleeingGivesWayOnlyAsAction29)
{
    for (SHORT nId : {(SHORT)29, (SHORT)184}) {
        SCOPED_TRACE(nId);
        CMoveWorld t;
        const LONG nEnemy = t.w.world.AddCreature(t.w.pArea, POINT{1200, 1000}, CAIObjectType(255, 2, 1));
        CScriptAction flee = CActionWorld::Action(nId, "", 100);
        CActionWorld::Aim(flee, nEnemy);
        EXPECT_EQ(t.w.Run(t.nActor, flee), nId == 29 ? 1 : 0);
        // Its steps run out: it stops.
        CScriptAction spent = flee;
        // Both counts are set to zero, the one in the action and the one on the sprite, so no step
        // is left when the handler is called directly.
        spent.m_nParam1 = 0;
        CGameSprite& actor = t.Start(spent);
        actor.m_nFleeSteps = 0;
        EXPECT_EQ(actor.FleeFromObject(t.w.world.Get(nEnemy)), -1);
        EXPECT_EQ(actor.FleeFromObject(nullptr), -2);
    }
}

// With a count of 0 the action is over in one run and sends two sequence messages, first 5 and
// then 1. With a count above 0 it stays current and counts down instead.
TEST(CGameSprite_Moving, SequenceActionsQueueTheirSequences)
{
    CMoveWorld t;
    t.Actor().m_nSequence = 6;
    EXPECT_EQ(t.w.Run(t.nActor, CActionWorld::Action(40, "", 0)), -1);
    EXPECT_EQ(t.w.Sent("CMessageSetAttackSequence"),
              (std::vector<std::string>{"CMessageSetAttackSequence target " + std::to_string(t.nActor) + " source " +
                                            std::to_string(t.nActor) + " sequence 5 kind 2",
                                        "CMessageSetAttackSequence target " + std::to_string(t.nActor) + " source " +
                                            std::to_string(t.nActor) + " sequence 1 kind 2"}));
    // Held for steps: running while the count lasts.
    t.w.world.ClearMessages();
    // A count of 2 drops to 1 in this step and the status is 0, so the action is not finished. The
    // count is kept in the current action itself, which is why the test reads it back from there.
    CGameSprite& actor = t.Start(CActionWorld::Action(40, "", 2));
    EXPECT_EQ(actor.PlaySequenceForSteps(nullptr), 0);
    EXPECT_EQ(actor.GetCurrentAction().m_nParam1, 1);

    // 84 turns to its facing.
    EXPECT_EQ(t.Start(CActionWorld::Action(84, "", 7)).FaceDirection(nullptr), -1);
    // FaceDirection puts the 7 from the action's first parameter into m_nNewDirection, the facing
    // to turn to.
    EXPECT_EQ(t.Actor().m_nNewDirection, 7);
    EXPECT_EQ(t.Actor().FaceObject(nullptr), -2);
}

// A random walk needs one of the four facings 0, 4, 8 and 12. It then queues action 101, which
// holds the arc, and behind it action 100 again, so that the walking goes on.
TEST(CGameSprite_Moving, RandomWalkSnapsItsFacingAndQueuesAnArc)
{
    struct Case { SHORT nFacing; SHORT nSnapped; };
    // The facing goes to the nearest multiple of 4, with halves going up and 16 wrapping to 0: 2
    // becomes 4, 14 becomes 16 and so 0, 5 becomes 4 and 9 becomes 8.
    for (const Case& c : {Case{2, 4}, Case{14, 0}, Case{12, 12}, Case{5, 4}, Case{9, 8}}) {
        SCOPED_TRACE(c.nFacing);
        CMoveWorld t;
        CGameSprite& actor = t.Start(CActionWorld::Action(100));
        actor.m_nNewDirection = c.nFacing;
        EXPECT_EQ(actor.RandomWalk(nullptr), -1);
        EXPECT_EQ(actor.m_nDirection, c.nSnapped);
        EXPECT_EQ(actor.m_nNewDirection, c.nSnapped);
        const std::vector<CScriptAction> aQueue = Queue(actor);
        ASSERT_EQ(aQueue.size(), 2u);
        EXPECT_EQ(aQueue[0].m_nActionId, 101);
        // Here the object fields carry numbers of the arc and not a kind of creature: m_nEnemyAlly
        // is 1 or 255, and m_nGeneral counts quarter circles from 0 to 4. The values are drawn at
        // random, so the test can only check their ranges.
        EXPECT_TRUE(aQueue[0].m_object2.m_nEnemyAlly == 1 || aQueue[0].m_object2.m_nEnemyAlly == 255);
        EXPECT_LE(aQueue[0].m_object2.m_nGeneral, 4);
        EXPECT_GE(aQueue[0].m_nParam1, 128);
        EXPECT_LE(aQueue[0].m_nParam1, 1023);
        EXPECT_EQ(aQueue[0].m_nParam2, -1);
        EXPECT_EQ(aQueue[1].m_nActionId, 100);
        EXPECT_EQ(aQueue[1].m_ptTarget.x, -1);
    }
    // Facing 12 in a strip one cell high: only a straight walk along +x, or a full circle, stays in.
    CMoveWorld strip;
    strip.w.pArea->m_nHeight = 24;
    strip.Actor().JumpToPoint(10, 12, FALSE);
    // The arc is drawn at random, so one pass could succeed by luck; twenty draws make it likely
    // that a wrong arc would show up.
    for (int i = 0; i < 20; ++i) {
        CGameSprite& actor = strip.Start(CActionWorld::Action(100));
        actor.ClearActions(FALSE);
        actor.m_nNewDirection = 12;
        actor.RandomWalk(nullptr);
        // The queue was emptied just before the walk, so index 0 is the arc of this round and not
        // one left from an earlier round.
        const BYTE nQuarters = Queue(actor)[0].m_object2.m_nGeneral;
        EXPECT_TRUE(nQuarters == 0 || nQuarters == 4) << (int)nQuarters;
    }
}

// From (5000, 5000) in an area of 100 by 100 no arc can stay inside. The walker is then put at
// (90, 90), ten pixels in from the far edges, without a message to peers.
TEST(CGameSprite_Moving, RandomWalkerWithNoRoomIsPutDownInside)
{
    CMoveWorld t;
    t.w.pArea->m_nWidth = 100;
    t.w.pArea->m_nHeight = 100;
    CGameSprite& actor = t.Start(CActionWorld::Action(100));
    // Written straight into the field, because JumpToPoint would correct a point past the edge.
    actor.m_pos = POINT{5000, 5000};
    EXPECT_EQ(actor.RandomWalk(nullptr), -1);
    EXPECT_EQ(actor.m_pos.x, 90);
    EXPECT_EQ(actor.m_pos.y, 90);
    EXPECT_TRUE(t.w.Sent("CMessageChangeArea").empty());
    // One entry instead of the usual two: no arc is queued on this path.
    ASSERT_EQ(Queue(actor).size(), 1u);
}

// The offset is the direction scaled to 15 pixels in whole numbers. For (30, 40) the length is 50,
// which gives 30 * 15 / 50 = 9 and 40 * 15 / 50 = 12.
TEST(CGameSprite_Moving, OffsetTowardsIsFifteenPixelsLong)
{
    CMoveWorld t;
    const POINT at = t.Actor().m_pos;
    struct Case { LONG dx, dy, ex, ey; };
    // The case (1, 1) gives (15, 15), which fits a length of 1.41 cut to 1 before the division, so
    // very short diagonals come out longer than 15. The case (0, 0) has no direction and must give
    // (0, 0) rather than divide by zero.
    for (const Case& c : {Case{30, 40, 9, 12}, Case{-7, 0, -15, 0}, Case{1, 1, 15, 15}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(c.dx);
        const POINT d = t.Actor().GetOffsetTowards(POINT{at.x + c.dx, at.y + c.dy});
        EXPECT_EQ(d.x, c.ex);
        EXPECT_EQ(d.y, c.ey);
    }
    // The constructor with an id and a number leaves the target point at (-1, -1), the same value
    // other tests here check on queued actions that have no point.
    const CScriptAction wait(63, 6);
    EXPECT_EQ(wait.m_nParam1, 6);
    EXPECT_EQ(wait.m_ptTarget.x, -1);
    EXPECT_EQ(wait.m_ptTarget.y, -1);
}

// AttackOpponents does not attack by itself. It queues action 98 against the opponent's kind and
// then itself, so that the next opponent is looked for when that attack is over.
TEST(CGameSprite_Moving, AttackOpponentsQueuesAnAttackOnTheKindAndItself)
{
    CMoveWorld t;
    const LONG nEnemy = t.w.world.AddNamedCreature(t.w.pArea, POINT{450, 400}, CAIObjectType(255, 2, 1), "Orc");
    CGameSprite& actor = t.Start(CActionWorld::Action(94));
    EXPECT_EQ(actor.AttackOpponents(nullptr), -1);
    EXPECT_TRUE(Queue(actor).empty());
    // With m_interrupt set, the handler returns 1 and queues nothing. The same call with the flag
    // off, a few lines down, is the one that fills the queue.
    actor.m_interrupt = TRUE;
    EXPECT_EQ(actor.AttackOpponents(t.w.world.Get(nEnemy)), 1);
    EXPECT_TRUE(Queue(actor).empty());
    actor.m_interrupt = FALSE;
    EXPECT_EQ(actor.AttackOpponents(t.w.world.Get(nEnemy)), -1);
    const std::vector<CScriptAction> aQueue = Queue(actor);
    ASSERT_EQ(aQueue.size(), 2u);
    EXPECT_EQ(aQueue[0].m_nActionId, 98);
    // An instance of -1 means that the attack is not tied to the one creature passed in;
    // m_nEnemyAlly keeps that creature's 255, so the kind still matches.
    EXPECT_EQ(aQueue[0].m_object2.m_nInstance, -1);
    EXPECT_EQ(aQueue[0].m_object2.m_sName, "");
    EXPECT_EQ(aQueue[0].m_object2.m_nEnemyAlly, 255);
    EXPECT_EQ(aQueue[1].m_nActionId, 94);
}

// The three actions share one world, so queue and messages are cleared between them; the counts
// and the queue heads checked below would otherwise include entries from the step before.
TEST(CGameSprite_Moving, BerserkPanicAndAlert)
{
    CMoveWorld t;
    // The last round ends the rage.
    CGameSprite& actor = t.Start(CActionWorld::Action(124, "", 1));
    actor.m_bEnemySeen = TRUE;
    EXPECT_EQ(actor.Berserk(nullptr), -1);
    // The count of rounds lives in the action's first parameter: 1 goes to 0, and at 0 nothing is
    // queued to carry on the rage.
    EXPECT_EQ(actor.GetCurrentAction().m_nParam1, 0);
    EXPECT_TRUE(Queue(actor).empty());
    // Rounds left and nobody near: it waits six seconds or ends on nothing.
    t.Start(CActionWorld::Action(124, "", 50)).m_bEnemySeen = TRUE;
    t.Actor().Berserk(nullptr);
    const std::vector<CScriptAction> aRage = Queue(t.Actor());
    ASSERT_FALSE(aRage.empty());
    // Two outcomes are allowed for the head. Only the waiting one, action 63, goes on to check
    // that the entry behind it has one round less, 50 having become 49.
    EXPECT_TRUE(aRage[0].m_nActionId == 63 || aRage[0].m_nActionId == 0);
    if (aRage[0].m_nActionId == 63) {
        EXPECT_EQ(aRage[0].m_nParam1, 6);
        EXPECT_EQ(aRage[1].m_nParam1, 49);
    }

    // Panic stops it, shows its idle pose and leaves wandering at the head.
    t.Actor().ClearActions(FALSE);
    t.w.world.ClearMessages();
    EXPECT_EQ(t.Start(CActionWorld::Action(24)).Panic(nullptr), -1);
    ASSERT_FALSE(Queue(t.Actor()).empty());
    // Action 85 is the one that the wandering test gives to Wander. It is queued with no point and
    // a second parameter of -1.
    EXPECT_EQ(Queue(t.Actor())[0].m_nActionId, 85);
    EXPECT_EQ(Queue(t.Actor())[0].m_nParam2, -1);
    EXPECT_EQ(Queue(t.Actor())[0].m_ptTarget.x, -1);
    EXPECT_EQ(t.w.Sent("CMessageSetSequence").size(), 1u);
    EXPECT_EQ(t.w.Sent("CMessageSetAttackSequence").size(), 1u);

    // Alert: one trigger for each object in range, none beyond.
    const LONG nNear = t.w.world.AddCreature(t.w.pArea, POINT{430, 420});
    const LONG nFar = t.w.world.AddCreature(t.w.pArea, POINT{1900, 1400});
    t.w.world.ClearMessages();
    EXPECT_EQ(t.Start(CActionWorld::Action(17)).AlertNearby(nullptr), -1);
    const std::vector<std::string> asTriggers = t.w.Sent("CMessageAddTrigger");
    int nToNear = 0;
    for (const std::string& s : asTriggers) {
        // The space after the id matters: without it, looking for target 1 would also find target
        // 12.
        nToNear += s.find("target " + std::to_string(nNear) + " ") != std::string::npos;
        EXPECT_EQ(s.find("target " + std::to_string(nFar) + " "), std::string::npos);
    }
    EXPECT_EQ(nToNear, 1);
}

// Two ways for a wanderer to end up waiting: a low update rate, which gives a short wait, and a
// map without a free cell, which gives the long one. In neither may a walk be queued against a
// wall.
TEST(CGameSprite_Moving, WanderersWaitOffScreenAtALowRate)
{
    CMoveWorld t;
    // These two are static and shared by all sprites. 5 updates against 30 frames is the low rate;
    // both go back to -1 at the end, or later tests would run at this rate.
    CGameSprite::s_nFramesPerSecondSeam = 30;
    CGameSprite::s_nUpdatesPerSecondSeam = 5;
    CGameSprite& actor = t.Start(CActionWorld::Action(85));
    EXPECT_EQ(actor.Wander(nullptr), -1);
    std::vector<CScriptAction> aQueue = Queue(actor);
    ASSERT_EQ(aQueue.size(), 2u);
    EXPECT_EQ(aQueue[0].m_nActionId, 63);
    // The wait is random, so only its bounds of 1 to 40 are checked. Action 85 stands behind it
    // and starts the wandering again.
    EXPECT_GE(aQueue[0].m_nParam1, 1);
    EXPECT_LE(aQueue[0].m_nParam1, 40);
    EXPECT_EQ(aQueue[1].m_nActionId, 85);

    // Queued actions from outside take over.
    actor.ClearActions(FALSE);
    actor.m_interrupt = TRUE;
    EXPECT_EQ(actor.Wander(nullptr), 1);
    EXPECT_TRUE(Queue(actor).empty());
    actor.m_interrupt = FALSE;

    // Walled in: the draws run out and it waits 255 seconds.
    CGameSprite::s_nUpdatesPerSecondSeam = 30;
    // 125 cells of 16 pixels by 125 cells of 12 pixels cover 2000 by 1500 pixels. Each row is then
    // overwritten with '0', which leaves no cell to walk on.
    fixtures::MapGrid walls = fixtures::OpenFieldGrid(125, 125);
    for (std::string& row : walls)
        row.assign(row.size(), '0');
    ASSERT_TRUE(t.w.world.AddSearchMap(t.w.pArea, walls));
    int nWaited = 0;
    // Not each try has to reach the long wait, so ten are made and at least one must. The 255
    // tells this wait from the low-rate one, which ends at 40, and it comes with status -2.
    for (int i = 0; i < 10; ++i) {
        actor.ClearActions(FALSE);
        const SHORT nStatus = t.Start(CActionWorld::Action(85)).Wander(nullptr);
        aQueue = Queue(actor);
        if (aQueue[0].m_nActionId == 63 && aQueue[0].m_nParam1 == 255) {
            EXPECT_EQ(nStatus, -2);
            ++nWaited;
        }
        EXPECT_NE(aQueue[0].m_nActionId, 23) << "never a walk into a wall";
    }
    EXPECT_GT(nWaited, 0);
    CGameSprite::s_nFramesPerSecondSeam = -1;
    CGameSprite::s_nUpdatesPerSecondSeam = -1;
}

// GuardPoint and ProtectObject need a selected weapon before anything else. The test therefore has
// two parts, one with a weapon in the selected slot and one with the slot emptied.
TEST(CGameSprite_Moving, GuardsAndProtectors)
{
    CMoveWorld t;
    CGameSprite& actor = t.Actor();
    // A guard that cannot move says so once and ends.
    actor.m_derivedStats.m_aStats71[0] = 2;
    CScriptAction guard = CActionWorld::Action(27, "", 64);
    guard.m_ptTarget = POINT{1500, 1200};
    const DWORD nShown = actor.m_nRollFeedbackShown;
    // Without a weapon GuardPoint would return 1 to choose one, and the statuses checked in this
    // block would not be reached.
    if (actor.m_equipment.m_items[actor.m_equipment.m_selectedWeapon] != nullptr) {
        EXPECT_EQ(t.Start(guard).GuardPoint(nullptr), -1);
        EXPECT_EQ(actor.m_nRollFeedbackShown, nShown + 1);
        EXPECT_EQ(actor.m_nLastRollFeedback, 15);
        EXPECT_TRUE(Queue(actor).empty());
        // One that can walks back to its point and guards again.
        actor.m_derivedStats.m_aStats71[0] = 0;
        EXPECT_EQ(t.Start(guard).GuardPoint(nullptr), -1);
        const std::vector<CScriptAction> aQueue = Queue(actor);
        ASSERT_EQ(aQueue.size(), 2u);
        // The actor is still at (400, 400), far from the guarded point, so a walk there (23) comes
        // first and the guarding (27) is queued behind it.
        EXPECT_EQ(aQueue[0].m_nActionId, 23);
        EXPECT_EQ(aQueue[0].m_ptTarget.x, 1500);
        EXPECT_EQ(aQueue[1].m_nActionId, 27);
    }
    // Without a weapon both first choose one and go on.
    CItem* pFist = actor.m_equipment.m_items[actor.m_equipment.m_selectedWeapon];
    // The slot gives up its item without deleting it, so from here on the test owns pFist and has
    // to delete it itself at the end. The weapon made in its place belongs to the sprite.
    actor.m_equipment.m_items[actor.m_equipment.m_selectedWeapon] = nullptr;
    EXPECT_EQ(t.Start(guard).GuardPoint(nullptr), 1);
    EXPECT_EQ(t.Start(CActionWorld::Action(87)).ProtectObject(t.w.world.Get(t.nActor)), 1);
    EXPECT_EQ(actor.ProtectObject(nullptr), -2);
    // The weapon choice made the missing fist again.
    EXPECT_NE(actor.m_equipment.m_items[actor.m_equipment.m_selectedWeapon], nullptr);
    delete pFist;
}

// Action 110 names the area in its string, the landing point in its target and the facing in its
// first parameter, here 4. MoveToAreaPoint takes area and point directly.
TEST(CGameSprite_Moving, GlobalCreaturesMoveIntoOtherAreas)
{
    CMoveWorld t;
    CGameArea* pOther = t.w.world.AddArea("AR0200", 2000, 1500);
    CGameSprite& actor = t.Actor();
    CScriptAction move = CActionWorld::Action(110, "AR0200", 4);
    move.m_ptTarget = POINT{300, 240};
    // Only a global creature moves.
    EXPECT_EQ(t.Start(move).MoveToArea(nullptr), -2);
    EXPECT_EQ(actor.GetArea(), t.w.pArea);
    actor.m_bGlobal = 1;
    EXPECT_EQ(t.Start(move).MoveToArea(nullptr), -1);
    EXPECT_EQ(actor.GetArea(), pOther);
    // Compared by cell, column 18 and row 20, so the landing may be anywhere within that cell.
    EXPECT_EQ(actor.m_pos.x / 16, 300 / 16);
    EXPECT_EQ(actor.m_pos.y / 12, 240 / 12);
    EXPECT_EQ(actor.m_nDirection, 4);
    // Exactly one message in the whole test so far, so the refused move before it sent none.
    EXPECT_EQ(t.w.Sent("CMessageChangeArea").size(), 1u);
    // An area that does not load refuses the move.
    CScriptAction missing = CActionWorld::Action(110, "AR9999");
    EXPECT_EQ(t.Start(missing).MoveToArea(nullptr), -2);
    EXPECT_EQ(actor.GetArea(), pOther);

    // The area-jump message's move: a jump in its own area, a move into another loaded one.
    actor.MoveToAreaPoint("ar0200", POINT{500, 360});
    EXPECT_EQ(actor.GetArea(), pOther);
    EXPECT_EQ(actor.m_pos.x, 500);
    actor.MoveToAreaPoint("AR0100", POINT{64, 48});
    EXPECT_EQ(actor.GetArea(), t.w.pArea);
    EXPECT_EQ(actor.m_pos.x, 64);
    t.w.world.ExpectNoHolds();
}

// Into an area nobody has loaded: the summons go, and the creature waits there by name and
// point. Into a loaded one, a body its animation keeps lies in the back list.
TEST(CGameSprite_Moving, AnAreaJumpDismissesSummonsForAnUnloadedAreaAndLaysTheDeadDown)
{
    CSummonTable& table = CSummonTable::GetInstance();
    // The table is a single shared instance that outlives the test, so it is emptied both before
    // and after.
    table.Clear();
    CMoveWorld t;
    // Object id 0 stands for no summoner in the table: the one that moves is made second.
    const LONG nMover = t.w.world.AddCreature(t.w.pArea, POINT{300, 300}, CAIObjectType(2, 2, 1));
    CGameSprite& actor = *t.w.world.Creature(nMover);
    actor.m_bGlobal = 1;
    const LONG nSummon = t.w.world.AddCreature(t.w.pArea, POINT{200, 200}, CAIObjectType(2, 2, 1));
    ASSERT_TRUE(table.AddEntry(nSummon, nMover, 2, 0));
    ASSERT_EQ(table.GetCount(), 1);
    actor.MoveToAreaPoint("AR0300", POINT{96, 72});
    EXPECT_EQ(actor.GetArea(), nullptr);
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(actor.m_lastAreaRef, CResRef("AR0300"));
    EXPECT_EQ(actor.m_pos.x, 96);
    t.w.world.Pump();

    struct Case {
        const char* pszName;
        bool bLiesDown;
        BYTE nList;
    };
    const Case aCases[] = {
        {"a body that lies down", true, CGameObject::LIST_BACK},
        {"a figure that cannot lie down", false, CGameObject::LIST_FRONT},
    };
    // The animation is replaced so that the static cast in the loop is valid. Together with the
    // dead flag it decides the list: a body that can lie down goes to the back list, one that
    // cannot stays in the front list.
    actor.m_animation.reset(new CWalkingAnimation);
    actor.m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        static_cast<CWalkingAnimation&>(*actor.m_animation).m_bCanLieDown = c.bLiesDown ? TRUE : FALSE;
        actor.MoveToAreaPoint("AR0100", POINT{64, 48});
        EXPECT_EQ(actor.GetArea(), t.w.pArea);
        EXPECT_EQ(actor.m_listType, c.nList);
        // Takes the creature out of the area again, so the next case also enters from no area and
        // has its list chosen anew.
        actor.MoveToAreaPoint("AR0300", POINT{96, 72});
    }
    t.w.world.ExpectNoHolds();
    table.Clear();
}

namespace {

// The leader's path as the party group copies it to a follower: cells along a row, from
// (x0, y) to (x1, y), numbered from the grid's bottom row.
void GiveLeaderPath(CGameSprite& follower, LONG x0, LONG x1, LONG y)
{
    std::vector<DWORD> aCells;
    for (LONG x = x0; x <= x1; ++x)
        aCells.push_back((DWORD)((319 - y) * 320 + x));
    // Paths and counts are parallel lists, so each path needs its count pushed along with it.
    follower.m_aPendingPaths.push_back(aCells);
    follower.m_aPendingPathCounts.push_back((WORD)aCells.size());
}

} // namespace

// The follower takes the pending copy on its first step, works out a stop point short of the
// leader's end and walks up to it. Where following makes no sense it queues action 90 to the stop
// point instead.
TEST(CGameSprite_Moving, AFollowerWalksTheLeadersPathAndStopsShortOfItsEnd)
{
    CMoveWorld t;
    const POINT cell{400 / 16, 400 / 12};
    {
        SCOPED_TRACE("standing at the path's start");
        GiveLeaderPath(t.Actor(), cell.x, cell.x + 20, cell.y);
        CGameSprite& actor = t.Start(CActionWorld::Action(89, "", 1));
        EXPECT_EQ(actor.MoveWithinRangeOfPoint(nullptr), 1);
        EXPECT_TRUE(actor.m_aPendingPaths.empty()) << "the copy is taken";
        EXPECT_NE(actor.m_actionFlags & 0x10000000, 0u);
        ASSERT_NE(actor.m_pPath, nullptr);
        // Three cells short of the leader's last cell: the stop point, and the path one short of it.
        const POINT stop = actor.GetCurrentAction().m_ptTarget;
        // The actor is in column 25 and the leader's path ends in column 45. The stop point falls
        // in column 43, and the follower's own path ends one cell before it, in column 42.
        EXPECT_EQ(stop.x / 16, cell.x + 18);
        EXPECT_EQ(stop.y / 12, cell.y);
        EXPECT_EQ(actor.m_pPath[actor.m_nPath - 1], (LONG)((319 - cell.y) * 320 + cell.x + 17));
        // Still walking: running; at the stop point: done.
        actor.m_actionTicks = 1;
        EXPECT_EQ(actor.MoveWithinRangeOfPoint(nullptr), 1);
        // Four and three pixels off the stop point: being near it is enough to finish.
        actor.JumpToPoint(stop.x + 4, stop.y + 3, FALSE);
        EXPECT_EQ(actor.MoveWithinRangeOfPoint(nullptr), -1);
        t.Actor().ClearActions(FALSE);
    }
    {
        SCOPED_TRACE("no path copy");
        CGameSprite& actor = t.Start(CActionWorld::Action(89, "", 1));
        EXPECT_EQ(actor.MoveWithinRangeOfPoint(nullptr), -2);
    }
    struct Case {
        const char* pszName;
        LONG nFrom, nTo, nShort;
    };
    // Worked out again, because the jump above left the actor at the stop point and no longer in
    // its first cell.
    const POINT here{t.Actor().m_pos.x / 16, t.Actor().m_pos.y / 12};
    // The numbers are columns relative to the actor. Three cells are too few for a place of 5; a
    // start 40 columns away is 640 pixels, past the 512; a start 20 columns behind is only 320
    // pixels, but the end lies 3 columns ahead and so is nearer.
    for (const Case& c : {Case{"too short for its place", 0, 2, 5}, Case{"more than 512 pixels from the start", 40, 70, 1},
                          Case{"nearer the stop than the start", -20, 3, 1}}) {
        SCOPED_TRACE(c.pszName);
        t.Actor().ClearActions(FALSE);
        t.Actor().ClearPendingLists();
        GiveLeaderPath(t.Actor(), here.x + c.nFrom, here.x + c.nTo, here.y);
        CGameSprite& actor = t.Start(CActionWorld::Action(89, "", c.nShort));
        EXPECT_EQ(actor.MoveWithinRangeOfPoint(nullptr), -1);
        const std::vector<CScriptAction> aQueued = Queue(actor);
        ASSERT_EQ(aQueued.size(), 1u);
        EXPECT_EQ(aQueued[0].m_nActionId, 90);
        // The stop point is written into the current action even when the follower does not walk
        // the path, and the queued action takes it over.
        EXPECT_EQ(aQueued[0].m_ptTarget.x, actor.GetCurrentAction().m_ptTarget.x);
        EXPECT_EQ(aQueued[0].m_nParam2, -1);
        EXPECT_TRUE(actor.m_aPendingPaths.empty());
    }
}

// The three possible goals stand at different points, so the last requested path tells which one
// was picked. The status alone would not, as it is 1 in each case.
TEST(CGameSprite_Moving, AProtectorGoesForWhoeverAttackedItsChargeOrItself)
{
    struct Case {
        const char* pszName;
        bool bChargeAttacked, bSelfAttacked;
        BYTE nAlignment;
        int nGoal; // 0 the charge, 1 the charge's attacker, 2 its own
    };
    // The last two rows have both attackers and differ only in alignment: 0x11 goes for the
    // charge's attacker, 0x23 for its own.
    const Case aCases[] = {
        {"nobody attacked: it keeps close to its charge", false, false, 0x11, 0},
        {"the charge's attacker", true, false, 0x11, 1},
        {"its own attacker", false, true, 0x11, 2},
        {"both: most go for the charge's", true, true, 0x11, 1},
        {"both: some for their own", true, true, 0x23, 2},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CMoveWorld t;
        const LONG nCharge = t.w.world.AddCreature(t.w.pArea, POINT{600, 400}, CAIObjectType(2, 2, 1));
        const LONG nFoeOfCharge = t.w.world.AddCreature(t.w.pArea, POINT{900, 400}, CAIObjectType(255, 2, 1));
        const LONG nOwnFoe = t.w.world.AddCreature(t.w.pArea, POINT{400, 800}, CAIObjectType(255, 2, 1));
        CGameSprite& protector = t.Actor();
        // A protector without a weapon would spend this call on choosing one, also with status 1,
        // and might request no path.
        if (protector.m_equipment.m_items[protector.m_equipment.m_selectedWeapon] == nullptr)
            protector.SelectBestWeapon(nullptr);
        CAIObjectType own(protector.GetAIType());
        own.m_nAlignment = c.nAlignment;
        protector.SetAIType(own, FALSE);
        // Slot 0 of the remembered objects holds the kind of the last attacker. ProtectObject
        // reads it on the charge as well as on the protector, and a slot left alone counts as not
        // attacked.
        if (c.bChargeAttacked)
            t.w.world.Creature(nCharge)->m_rememberedObjects[0] = t.w.world.Creature(nFoeOfCharge)->GetAIType();
        if (c.bSelfAttacked)
            protector.m_rememberedObjects[0] = t.w.world.Creature(nOwnFoe)->GetAIType();
        CScriptAction protect = CActionWorld::Action(87, "", 64 * 16);
        EXPECT_EQ(t.Start(protect).ProtectObject(t.w.world.Get(nCharge)), 1);
        const LONG aGoals[] = {nCharge, nFoeOfCharge, nOwnFoe};
        const POINT goal = t.w.world.Get(aGoals[c.nGoal])->m_pos;
        EXPECT_EQ(protector.m_ptLastPathRequest.x, goal.x);
        EXPECT_EQ(protector.m_ptLastPathRequest.y, goal.y);
        t.w.world.ExpectNoHolds();
    }
}
