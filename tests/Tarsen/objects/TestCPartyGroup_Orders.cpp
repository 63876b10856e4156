// The selection group's orders: what each member gets queued, directly or by message, for
// moves in formation, a send, a stop, an attack, following the leader and its path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/objects/CPartyGroup.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "fixtures/MapWriter.h"
#include "support/ScriptedObject.h"
#include "support/TestWorld.h"

namespace {

// Builds one explored area and puts selected party members on its search map, so that a group
// order can run as it would in play. A test gives an order through Group() and then reads what it
// left behind: actions queued at once show in Queue() and Action(), while orders sent as messages
// show in MessagesOf() and reach the queues only after Pump(). The order in which members are
// created matters, since the first becomes the leader and the rest take the formation's spots in
// turn. Old actions stay queued between orders unless the order or the test clears them.
class COrderWorld {
public:
    // Every tile of the area has been seen, so orders find their ground.
    COrderWorld() : m_pArea(m_world.AddArea("AR0100", 2000, 1500, true))
    {
        // The second argument says whether the game runs. The wait at the head of a move order,
        // action 83, depends on it.
        m_world.SetClock(1000, true);
        m_pArea->m_visibility.SetAllTilesExplored();
    }

    // A selected party member, standing on the area's search map.
    LONG Member(POINT pos)
    {
        const LONG nId = m_world.AddCreature(m_pArea, pos);
        m_world.AddPartyMember(nId);
        CGameSprite* pSprite = m_world.Creature(nId);
        pSprite->Select();
        // The sprite's own flag is passed by address, so sprite and map can agree on whether it is
        // marked. Orders lift this mark and put it back, and tests check both the flag and the
        // cell.
        m_pArea->m_search.AddObject(Cell(pos), pSprite->GetPersonalSpace(), 0, &pSprite->m_bFootprintMarked);
        return nId;
    }
    // A search cell is 16 by 12 pixels and the division drops the remainder: {100, 100} is cell
    // (6, 8), since 100 / 16 = 6 and 100 / 12 = 8.
    static POINT Cell(POINT pos) { return {pos.x / 16, pos.y / 12}; }
    // The area's search map becomes open ground with walls (code 0) at the cells of row y
    // from x0 to x1; the members stand marked on it again.
    void SetWallRow(int y, int x0, int x1, const std::vector<LONG>& aMembers)
    {
        // The grid must match the area's size in cells: 2000 / 16 = 125 across and 1500 / 12 = 125
        // down.
        fixtures::MapGrid grid = fixtures::OpenFieldGrid(2000 / 16, 1500 / 12);
        for (int x = x0; x <= x1; ++x)
            grid[(size_t)y][(size_t)x] = '0';
        // A failed ASSERT leaves only this helper, not the test that called it, and it compiles
        // only because the helper returns void.
        ASSERT_TRUE(m_world.AddSearchMap(m_pArea, grid));
        m_pArea->m_visibility.SetAllTilesExplored();
        for (LONG nId : aMembers) {
            CGameSprite* pSprite = m_world.Creature(nId);
            // The new grid was built without the members, so a flag still set from the old map
            // would be untrue. It is cleared before the sprite is marked again.
            pSprite->m_bFootprintMarked = 0;
            m_pArea->m_search.AddObject(Cell(pSprite->m_pos), pSprite->GetPersonalSpace(), 0,
                                        &pSprite->m_bFootprintMarked);
        }
    }
    // Someone stands marked on the search map at the point's cell.
    BOOL Occupied(POINT pos)
    {
        const POINT ptCell = Cell(pos);
        // The answer covers this one cell and does not tell who holds it.
        return !m_pArea->m_search.AreCellsFree(&ptCell, 1);
    }
    CGameSprite& Sprite(LONG nId) { return *m_world.Creature(nId); }
    std::vector<SHORT> Queue(LONG nId) { return QueuedIds(Sprite(nId)); }
    // The queued action at the index, head first.
    const CScriptAction& Action(LONG nId, int nIndex)
    {
        const CPtrList& queue = Sprite(nId).GetActionQueue();
        // The index must lie within the queue, as FindIndex gives no position past the end. That
        // is why tests ASSERT the queue's ids before reading single actions. The reference is good
        // only while the action stays queued.
        return *static_cast<const CScriptAction*>(queue.GetAt(queue.FindIndex(nIndex)));
    }
    CPartyGroup& Group() { return *m_world.Game().GetGroup(); }
    CGameArea& Area() { return *m_pArea; }
    CTestWorld& World() { return m_world; }
    // Messages of a class, in the order queued.
    std::vector<std::string> MessagesOf(const std::string& sClass)
    {
        std::vector<std::string> asFound;
        // The space after the class name is part of the comparison, so a class whose name merely
        // begins with sClass does not match.
        for (const std::string& s : m_world.Messages())
            if (s.compare(0, sClass.size() + 1, sClass + " ") == 0)
                asFound.push_back(s);
        return asFound;
    }

private:
    // Must stay declared before m_pArea: members are initialised in the order of declaration, and
    // m_pArea is made by calling m_world.
    CTestWorld m_world;
    CGameArea* m_pArea;
};

void ExpectPoint(const CScriptAction& action, LONG x, LONG y)
{
    EXPECT_EQ(action.m_ptTarget.x, x);
    EXPECT_EQ(action.m_ptTarget.y, y);
}

} // namespace

TEST(CPartyGroup, MoveToPointPlacesEachMemberOnItsSpot)
{
    COrderWorld world;
    const LONG nLeader = world.Member({100, 100});
    const LONG nSecond = world.Member({132, 100});
    const LONG nThird = world.Member({100, 124});
    // Formation 1 moving right: the leader on the point, the others beside it, all facing right.
    world.Group().MoveToPoint(400, 100, FALSE, 1, -1, -1);
    struct Expected { LONG nId; LONG x, y; };
    // The spots lie 48 apart across the direction of travel. The leader moves right along y = 100,
    // so the second gets 100 + 48 = 148 and the third 100 - 48 = 52.
    const Expected aExpected[] = {{nLeader, 400, 100}, {nSecond, 400, 148}, {nThird, 400, 52}};
    for (const Expected& e : aExpected) {
        SCOPED_TRACE(e.nId);
        CGameSprite& sprite = world.Sprite(e.nId);
        // Wait, move, then turn to face. ASSERT is needed here because the lines below index into
        // the queue.
        ASSERT_EQ(world.Queue(e.nId), (std::vector<SHORT>{83, 23, 84}));
        // Only the range of the wait is checked, 0 to 6, as no fixed value is promised to a
        // member.
        EXPECT_GE(world.Action(e.nId, 0).m_nParam1, 0);
        EXPECT_LT(world.Action(e.nId, 0).m_nParam1, 7);
        ExpectPoint(world.Action(e.nId, 1), e.x, e.y);
        EXPECT_EQ(world.Action(e.nId, 1).m_nParam2, -1);
        EXPECT_EQ(world.Action(e.nId, 2).m_nParam1, 12);
        EXPECT_EQ(sprite.m_nOrderCountdown, 75);
        EXPECT_EQ(sprite.m_nTravelRegionId, -1);
        // Set because this order takes over from what the member was doing; an order appended with
        // shift to a moving member leaves it clear.
        EXPECT_TRUE(sprite.m_interrupt);
        EXPECT_EQ(sprite.m_bGroupOrder, 1);
        // Lifted for the order and put back.
        EXPECT_EQ(sprite.m_bFootprintMarked, 1);
        EXPECT_TRUE(world.Occupied(sprite.m_pos));
    }
    // Only the leader answers.
    EXPECT_EQ(world.Sprite(nLeader).m_nSoundSetPlays, 1u);
    EXPECT_EQ(world.Sprite(nLeader).m_nLastSoundSetKind, 11);
    // The formation members behind the leader stay silent, so one order gives one voice however
    // many are selected.
    EXPECT_EQ(world.Sprite(nSecond).m_nSoundSetPlays, 0u);

    // While the game is paused nobody waits before moving.
    world.World().SetClock(1000, false);
    world.Group().MoveToPoint(400, 100, FALSE, 1, -1, -1);
    // Without shift the new order goes in at the head and the old one is kept: 23, 84 are new and
    // have no wait, while 83, 23, 84 are left from the first order.
    EXPECT_EQ(world.Queue(nThird), (std::vector<SHORT>{23, 84, 83, 23, 84}));
    world.World().ExpectNoHolds();
}

TEST(CPartyGroup, OverloadedMemberOnlyHearsWhyItStays)
{
    COrderWorld world;
    const LONG nLeader = world.Member({100, 100});
    const LONG nHeavy = world.Member({132, 100});
    const LONG nLast = world.Member({100, 124});
    // Set on the middle member, so that the test can tell whether the one after it keeps its spot
    // or moves up.
    world.Sprite(nHeavy).m_nEncumbranceState = CGAMESPRITE_ENCUMBRANCE_OVERLOADED;
    world.Group().MoveToPoint(400, 100, FALSE, 1, -1, -1);
    EXPECT_TRUE(world.Queue(nHeavy).empty());
    EXPECT_EQ(world.Sprite(nHeavy).m_nLastRollFeedback, 15);
    // The countdown and the interrupt stay untouched, which shows the member was skipped before
    // any part of the order reached it.
    EXPECT_EQ(world.Sprite(nHeavy).m_nOrderCountdown, 0);
    EXPECT_FALSE(world.Sprite(nHeavy).m_interrupt);
    // The one after it takes the third spot, its own.
    ASSERT_EQ(world.Queue(nLast), (std::vector<SHORT>{83, 23, 84}));
    ExpectPoint(world.Action(nLast, 1), 400, 52);
    EXPECT_EQ(world.Queue(nLeader), (std::vector<SHORT>{83, 23, 84}));

    // Alone it gets the feedback and nothing else; the general order says the same.
    world.Sprite(nLeader).Unselect();
    world.Sprite(nLast).Unselect();
    world.Group().MoveToPoint(400, 100, FALSE, 1, -1, -1);
    EXPECT_TRUE(world.Queue(nHeavy).empty());
    // The count runs on through the test: one from the group move, one from this order alone, and
    // a third from OrderAll below.
    EXPECT_EQ(world.Sprite(nHeavy).m_nRollFeedbackShown, 2u);
    world.Group().OrderAll(CScriptAction(23, {400, 100}, 0, -1), FALSE, nullptr);
    EXPECT_EQ(world.Sprite(nHeavy).m_nRollFeedbackShown, 3u);
    // OrderAll sends its orders as messages, so an empty queue would prove nothing before a Pump.
    // The missing message shows that the member was refused.
    EXPECT_TRUE(world.MessagesOf("CMessageAddAction").empty());
    world.World().ExpectNoHolds();
}

TEST(CPartyGroup, ShiftAppendsBehindAMemberAlreadyMoving)
{
    COrderWorld world;
    const LONG nMoving = world.Member({100, 100});
    const LONG nStanding = world.Member({132, 100});
    // A current action of 23 is what makes this member count as moving. The other one has none, so
    // shift does not apply to it.
    world.Sprite(nMoving).SetCurrentAction(CScriptAction(23, {50, 50}, 0, -1));
    world.Sprite(nMoving).AddAction(CScriptAction(1, {-1, -1}, 0, 0));
    world.Group().MoveToPoint(400, 100, TRUE, 1, -1, -1);
    // The action already waiting, 1, keeps its place and the whole order follows it.
    EXPECT_EQ(world.Queue(nMoving), (std::vector<SHORT>{1, 83, 23, 84}));
    EXPECT_FALSE(world.Sprite(nMoving).m_interrupt);
    EXPECT_EQ(world.Sprite(nMoving).GetCurrentAction().m_nActionId, 23);
    EXPECT_EQ(world.Queue(nStanding), (std::vector<SHORT>{83, 23, 84}));
    // With nothing to append to, the standing member is ordered as if shift were not held,
    // interrupt included.
    EXPECT_TRUE(world.Sprite(nStanding).m_interrupt);

    // A single member appends too, and keeps moving without interruption.
    world.Sprite(nStanding).Unselect();
    world.Group().MoveToPoint(300, 300, TRUE, 1, -1, -1);
    // A lone member gets just the move, without the wait and the turn that go with a formation, so
    // a single 23 joins the end.
    EXPECT_EQ(world.Queue(nMoving), (std::vector<SHORT>{1, 83, 23, 84, 23}));
    EXPECT_FALSE(world.Sprite(nMoving).m_interrupt);
}

TEST(CPartyGroup, UnreachableGoalCancelsOrMovesTheGroupDestination)
{
    COrderWorld world;
    const LONG nLeader = world.Member({100, 100}); // cell (6, 8)
    const LONG nSecond = world.Member({132, 100});
    // The clicked cell (25, 8) and the nine before it toward the leader are walls.
    world.SetWallRow(8, 16, 25, {nLeader, nSecond});
    // The click at (400, 100) falls in cell (400 / 16, 100 / 12) = (25, 8). Cells 25 down to 16
    // are ten closed cells, and the group gives up after trying that many.
    world.Group().MoveToPoint(400, 100, FALSE, 1, -1, -1);
    EXPECT_TRUE(world.Queue(nLeader).empty());
    EXPECT_TRUE(world.Queue(nSecond).empty());
    EXPECT_EQ(world.Sprite(nLeader).m_nSoundSetPlays, 1u); // it answered before it found no way
    for (LONG nId : {nLeader, nSecond}) {
        // An order that is given up must still put back the marks it lifted, or the members would
        // no longer block their cells.
        EXPECT_EQ(world.Sprite(nId).m_bFootprintMarked, 1);
        EXPECT_TRUE(world.Occupied(world.Sprite(nId).m_pos));
    }

    // With the tenth cell open the group goes to that cell's corner instead.
    world.SetWallRow(8, 17, 25, {nLeader, nSecond});
    world.Group().MoveToPoint(400, 100, FALSE, 1, -1, -1);
    ASSERT_EQ(world.Queue(nLeader), (std::vector<SHORT>{83, 23, 84}));
    // The cell's corner is (256, 96), not the clicked point, so the goal's y shifts from 100 to 96
    // as well.
    ExpectPoint(world.Action(nLeader, 1), 16 * 16, 8 * 12);
    // The second's own spot (16, 12) is open ground.
    ExpectPoint(world.Action(nSecond, 1), 16 * 16, 8 * 12 + 48);

    // Unexplored ground counts as closed: with no tile seen the order ends again.
    world.Area().m_visibility.SetAllTilesUnexplored();
    // The leader still holds the last order. Without this its queue could not be empty below,
    // whatever the new order did.
    world.Sprite(nLeader).ClearActions(FALSE);
    world.Group().MoveToPoint(600, 300, FALSE, 1, -1, -1);
    EXPECT_TRUE(world.Queue(nLeader).empty());
    world.World().ExpectNoHolds();
}

TEST(CPartyGroup, SendToPointCarriesTheValue)
{
    COrderWorld world;
    const LONG nOnly = world.Member({100, 100});
    // Unlike MoveToPoint, this order goes to an overloaded member too.
    world.Sprite(nOnly).m_nEncumbranceState = CGAMESPRITE_ENCUMBRANCE_OVERLOADED; // not asked
    world.Sprite(nOnly).AddAction(CScriptAction(1, {-1, -1}, 0, 0));
    world.Group().SendToPoint(250, 260, 3, -1, -1, 42);
    // The lone member gets 27 with no wait or turn, placed ahead of the 1 it already had.
    ASSERT_EQ(world.Queue(nOnly), (std::vector<SHORT>{27, 1}));
    ExpectPoint(world.Action(nOnly, 0), 250, 260);
    EXPECT_EQ(world.Action(nOnly, 0).m_nParam1, 42);
    EXPECT_TRUE(world.Sprite(nOnly).m_interrupt);
    EXPECT_EQ(world.Sprite(nOnly).m_nOrderCountdown, 75);

    // Two members: formation 0 takes formation 1's points without facing offsets.
    const LONG nSecond = world.Member({132, 100});
    // Empties the first member's queue but not its overload, which still plays no part in the
    // second send.
    world.Sprite(nOnly).ClearActions(FALSE);
    world.Group().SendToPoint(400, 100, 0, -1, -1, 7);
    ASSERT_EQ(world.Queue(nSecond), (std::vector<SHORT>{83, 27, 84}));
    ExpectPoint(world.Action(nSecond, 1), 400, 148);
    // The value passed last, 7, travels in the first parameter of action 27 for every member.
    EXPECT_EQ(world.Action(nSecond, 1).m_nParam1, 7);
    // The direction of travel is the one from the first test, where formation 1 gave 12. The
    // points are shared between the two formations but the facing is not.
    EXPECT_EQ(world.Action(nSecond, 2).m_nParam1, 4);
    world.World().ExpectNoHolds();
}

TEST(CPartyGroup, PreviewShowsTheDestinations)
{
    COrderWorld world;
    const LONG nLeader = world.Member({100, 100});
    const LONG nSecond = world.Member({132, 100});
    world.Group().PreviewDestinations(400, 100, 1, -1, -1);
    EXPECT_EQ(world.Sprite(nLeader).m_ptDestinationPreview.x, 400);
    EXPECT_EQ(world.Sprite(nSecond).m_ptDestinationPreview.y, 148);
    // A preview only writes the points to the sprites. It queues nothing and nobody answers.
    EXPECT_TRUE(world.Queue(nLeader).empty());
    EXPECT_EQ(world.Sprite(nLeader).m_nSoundSetPlays, 0u);
    world.Group().ClearDestinationPreview();
    // An x of -1 stands for no preview.
    EXPECT_EQ(world.Sprite(nSecond).m_ptDestinationPreview.x, -1);
    // Formation 0: only the leader's preview.
    world.Group().PreviewDestinations(500, 200, CPARTYGROUP_FORMATION_FOLLOW, -1, -1);
    EXPECT_EQ(world.Sprite(nLeader).m_ptDestinationPreview.x, 500);
    // This tells something only because the previews were cleared just before; otherwise the
    // second would still hold its formation spot from the first call.
    EXPECT_EQ(world.Sprite(nSecond).m_ptDestinationPreview.x, -1);
}

TEST(CPartyGroup, ClearActionsStopsEveryMember)
{
    COrderWorld world;
    const LONG nFirst = world.Member({100, 100});
    const LONG nSecond = world.Member({132, 100});
    for (LONG nId : {nFirst, nSecond}) {
        // Each value set in this loop differs from what is expected after the stop, so no check
        // below can pass by itself.
        world.Sprite(nId).SetCurrentAction(CScriptAction(23, {50, 50}, 0, -1));
        world.Sprite(nId).AddAction(CScriptAction(84, {-1, -1}, 3, 0));
        world.Sprite(nId).m_ptDestinationPreview = {5, 5};
        world.Sprite(nId).m_nSequence = 10;
    }
    world.Group().ClearActions();
    for (LONG nId : {nFirst, nSecond}) {
        EXPECT_TRUE(world.Queue(nId).empty());
        EXPECT_EQ(world.Sprite(nId).GetCurrentAction().m_nActionId, 0);
        EXPECT_EQ(world.Sprite(nId).m_ptDestinationPreview.x, -1);
        // Compared with the sprite's own idle sequence rather than a fixed number, as that is for
        // the sprite to decide.
        EXPECT_EQ(world.Sprite(nId).m_nSequence, world.Sprite(nId).GetIdleSequence());
    }
    // The checks above ran without a Pump, so the sprites are stopped at once. The messages, one
    // for each member, are sent in addition.
    EXPECT_EQ(world.MessagesOf("CMessageSetIdle").size(), 2u);
    world.World().ExpectNoHolds();
}

TEST(CPartyGroup, AttackByTwoFirstTakesTheKindThenTheTarget)
{
    COrderWorld world;
    const LONG nFirst = world.Member({100, 100});
    const LONG nSecond = world.Member({132, 100});
    CAIObjectType enemy(255, 2, 3);
    enemy.SetName("Goblin");
    const LONG nTarget = world.World().AddCreature(&world.Area(), {500, 500}, enemy);
    world.Group().Attack(nTarget);
    const std::vector<std::string> asOrders = world.MessagesOf("CMessageAddAction");
    // Two members with two orders each. The messages go round the group once with 94 and then once
    // with 3, not member by member.
    ASSERT_EQ(asOrders.size(), 4u);
    EXPECT_NE(asOrders[0].find("action 94"), std::string::npos);
    EXPECT_NE(asOrders[1].find("action 94"), std::string::npos);
    // The space after the 3 keeps ids such as 30 from matching.
    EXPECT_NE(asOrders[2].find("action 3 "), std::string::npos);
    EXPECT_NE(asOrders[3].find("action 3 "), std::string::npos);
    world.World().Pump();
    for (LONG nId : {nFirst, nSecond}) {
        SCOPED_TRACE(nId);
        // The queue is in the reverse order of the messages: each delivered action goes in at the
        // head, so 3, sent last, is carried out first and 94 is left for afterwards.
        ASSERT_EQ(world.Queue(nId), (std::vector<SHORT>{3, 94}));
        EXPECT_EQ(world.Action(nId, 0).m_object2.m_nInstance, nTarget);
        const CAIObjectType& kind = world.Action(nId, 1).m_object2;
        // Action 94 names a kind, not a creature: it keeps the target's 255 but has no instance
        // and no name, so it is not tied to the one target.
        EXPECT_EQ(kind.m_nInstance, -1);
        EXPECT_EQ(kind.m_nEnemyAlly, 255);
        EXPECT_TRUE(kind.GetName().IsEmpty());
        EXPECT_EQ(world.Sprite(nId).m_nSoundSetPlays, 0u);
    }

    // Alone: the target only, and an answer.
    world.Sprite(nSecond).Unselect();
    world.World().ClearMessages();
    world.Group().Attack(nTarget);
    EXPECT_EQ(world.MessagesOf("CMessageAddAction").size(), 1u);
    world.World().Pump();
    // The 3 and 94 from the first attack are gone, so an attack clears the queue first, unlike a
    // move without shift.
    EXPECT_EQ(world.Queue(nFirst), (std::vector<SHORT>{3}));
    EXPECT_EQ(world.Sprite(nFirst).m_nSoundSetPlays, 1u);
    world.World().ExpectNoHolds();
}

TEST(CPartyGroup, FollowLeaderLeadsAloneUntilThePathComes)
{
    COrderWorld world;
    const LONG nLeader = world.Member({100, 100});
    const LONG nSecond = world.Member({132, 100});
    const LONG nThird = world.Member({100, 124});
    for (LONG nId : {nLeader, nSecond, nThird})
        world.Sprite(nId).m_bFollowing = 1;
    world.Group().MoveToPoint(600, 400, FALSE, CPARTYGROUP_FORMATION_FOLLOW, -1, -1);
    // Only the leader is sent off here. The followers have no path yet and wait for
    // PassLeaderPath.
    ASSERT_EQ(world.Queue(nLeader), (std::vector<SHORT>{88}));
    ExpectPoint(world.Action(nLeader, 0), 600, 400);
    EXPECT_EQ(world.Action(nLeader, 0).m_nParam1, 0);
    EXPECT_TRUE(world.Queue(nSecond).empty());
    // Everyone is told to stop following, the leader too, but by message: m_bFollowing changes
    // only with the Pump below.
    EXPECT_EQ(world.MessagesOf("CMessageStopFollowing").size(), 3u);
    world.World().Pump();
    for (LONG nId : {nLeader, nSecond, nThird})
        EXPECT_EQ(world.Sprite(nId).m_bFollowing, 0);

    // The leader walks: each follower takes the path and follows the one ahead.
    world.World().ClearMessages();
    const DWORD aPath[] = {1000, 1001, 1321};
    // The 9 comes back as the second parameter of each follower's action 89, and the 3 is the
    // number of path entries handed on.
    world.Group().PassLeaderPath(aPath, 3, 600, 400, 0, 9, FALSE);
    EXPECT_TRUE(world.Queue(nLeader) == (std::vector<SHORT>{88}));
    for (LONG nId : {nSecond, nThird}) {
        SCOPED_TRACE(nId);
        ASSERT_EQ(world.Queue(nId), (std::vector<SHORT>{99, 83, 89}));
        EXPECT_EQ(world.Action(nId, 1).m_nParam1, 5);
        // The first parameter is the member's place behind the leader: 1 for the second, 2 for the
        // third.
        EXPECT_EQ(world.Action(nId, 2).m_nParam1, nId == nSecond ? 1 : 2);
        EXPECT_EQ(world.Action(nId, 2).m_nParam2, 9);
        // Each follower holds its own entry of the path, with the matching length at the same
        // index in m_aPendingPathCounts.
        ASSERT_EQ(world.Sprite(nId).m_aPendingPaths.size(), 1u);
        EXPECT_EQ(world.Sprite(nId).m_aPendingPaths[0], (std::vector<DWORD>{1000, 1001, 1321}));
        EXPECT_EQ(world.Sprite(nId).m_aPendingPathCounts, (std::vector<WORD>{3}));
        EXPECT_TRUE(world.Sprite(nId).m_interrupt);
    }
    EXPECT_EQ(world.Sprite(nSecond).m_nFollowerId, nThird);
    // The links run from front to back, each member naming the one behind it, and -1 ends the
    // chain.
    EXPECT_EQ(world.Sprite(nThird).m_nFollowerId, -1);
    const std::vector<std::string> asStarts = world.MessagesOf("CMessageStartFollowing");
    ASSERT_EQ(asStarts.size(), 1u);
    EXPECT_NE(asStarts[0].find("target " + std::to_string(nSecond)), std::string::npos);

    // A follower already on its way appends only the next leg and keeps both paths.
    world.Sprite(nSecond).SetCurrentAction(CScriptAction(89, {600, 400}, 1, 9));
    world.Group().PassLeaderPath(aPath, 2, 700, 400, 0, 9, TRUE);
    // The current action 89 marks this follower as on its way, so with the last argument TRUE it
    // gets one more 89 and no second 99 or 83.
    EXPECT_EQ(world.Queue(nSecond), (std::vector<SHORT>{99, 83, 89, 89}));
    // The path array has three entries but only two were passed, so the second count is 2. The
    // first path stays in front, to be used up first.
    EXPECT_EQ(world.Sprite(nSecond).m_aPendingPathCounts, (std::vector<WORD>{3, 2}));
    world.World().ExpectNoHolds();
}

TEST(CPartyGroup, OrderAllTriggersAndRegions)
{
    COrderWorld world;
    const LONG nFirst = world.Member({100, 100});
    const LONG nSecond = world.Member({132, 100});
    world.Sprite(nSecond).AddAction(CScriptAction(1, {-1, -1}, 0, 0));
    const CScriptAction open(21, {-1, -1}, 0, 0);
    const CScriptAction lead(22, {-1, -1}, 0, 0);
    // TRUE clears the queues first, and the last argument gives the leader an action of its own in
    // place of the common one.
    world.Group().OrderAll(open, TRUE, &lead);
    // The clearing is done directly while the new orders are still messages, so before the Pump
    // the queue is empty.
    EXPECT_TRUE(world.Queue(nSecond).empty()); // cleared first
    world.World().Pump();
    EXPECT_EQ(world.Queue(nFirst), (std::vector<SHORT>{22}));
    EXPECT_EQ(world.Queue(nSecond), (std::vector<SHORT>{21}));
    EXPECT_EQ(world.Sprite(nFirst).m_nSoundSetPlays, 1u);
    EXPECT_EQ(world.Sprite(nSecond).m_nSoundSetPlays, 0u);
    EXPECT_EQ(world.Sprite(nSecond).m_bGroupOrder, 1);

    world.Group().SetTravelRegion(77);
    // Written straight to the members, with no Pump in between. A move order sets this field back
    // to -1.
    EXPECT_EQ(world.Sprite(nFirst).m_nTravelRegionId, 77);
    EXPECT_EQ(world.Sprite(nSecond).m_nTravelRegionId, 77);

    for (LONG nId : {nFirst, nSecond})
        world.Sprite(nId).ClearTriggers();
    world.Group().AddTriggerToAll(CScriptTrigger(0x0017, 4));
    world.World().Pump();
    for (LONG nId : {nFirst, nSecond}) {
        // The triggers were cleared above, so the one counted is the new one. ASSERT guards
        // GetHead, which must not be called on an empty list.
        ASSERT_EQ(world.Sprite(nId).GetPendingTriggers().GetCount(), 1);
        const CScriptTrigger* pTrigger =
            static_cast<const CScriptTrigger*>(world.Sprite(nId).GetPendingTriggers().GetHead());
        EXPECT_EQ(pTrigger->m_nTriggerId, 0x0017);
        EXPECT_EQ(pTrigger->m_nParam1, 4);
    }
    world.World().ExpectNoHolds();
}

TEST(CPartyGroup, EmptyGroupOrdersNothing)
{
    COrderWorld world;
    // No member was added, so there is no leader to take a position, a voice or a direction from,
    // and each call has to end before it needs one.
    CPartyGroup& group = world.Group();
    group.MoveToPoint(100, 100, FALSE, 1, -1, -1);
    group.MoveToPoint(100, 100, TRUE, CPARTYGROUP_FORMATION_FOLLOW, -1, -1);
    group.SendToPoint(100, 100, 1, -1, -1, 3);
    group.PreviewDestinations(100, 100, 1, -1, -1);
    group.ClearDestinationPreview();
    group.ClearActions();
    group.Attack(5);
    group.OrderAll(CScriptAction(21, {-1, -1}, 0, 0), TRUE, nullptr);
    group.AddTriggerToAll(CScriptTrigger(0x0017, 0));
    // A null path goes with a count of 0; with no followers there is nobody to copy it to.
    group.PassLeaderPath(nullptr, 0, 100, 100, 0, 0, FALSE);
    EXPECT_TRUE(world.World().Messages().empty());
    world.World().ExpectNoHolds();
}
