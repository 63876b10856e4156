// The selection group's membership (party order, the leader, the changed flag) and its
// formation geometry: points, rotation, facings and the angle of a ground order.
#include <gtest/gtest.h>

#include <vector>

#include "Tarsen/objects/CPartyGroup.h"
#include "support/TestWorld.h"

namespace {

// A world with one visible area and creatures to select.
class CGroupWorld {
public:
    CGroupWorld() : m_pArea(m_world.AddArea("AR0100", 2000, 1500, true)) {}

    // Party slots are filled in the order of the AddPartyMember calls, so the order in which a
    // test creates its party members fixes their slots.
    LONG Creature(POINT pos, bool bParty = false, SHORT nFacing = 0)
    {
        const LONG nId = m_world.AddCreature(m_pArea, pos);
        m_world.Creature(nId)->m_nFacing = nFacing;
        if (bParty)
            m_world.AddPartyMember(nId);
        return nId;
    }
    // Selection goes through the creature, which enters itself in the group and keeps its node
    // there in m_groupPosition for leaving.
    void Select(LONG nId) { m_world.Creature(nId)->Select(); }
    CPartyGroup& Group() { return *m_world.Game().GetGroup(); }
    CTestWorld& World() { return m_world; }

private:
    // The constructor initialises m_pArea from m_world, and members are initialised in the order
    // of their declaration, so m_world has to stay first.
    CTestWorld m_world;
    CGameArea* m_pArea;
};

// POINT has no comparison operator, while lists of pairs can be compared whole and are printed
// when a test fails.
std::vector<std::pair<LONG, LONG>> Pairs(const std::vector<POINT>& aPoints)
{
    std::vector<std::pair<LONG, LONG>> aPairs;
    for (const POINT& pt : aPoints)
        aPairs.emplace_back(pt.x, pt.y);
    return aPairs;
}

} // namespace

TEST(CPartyGroup, PartyMembersLeadInSlotOrder)
{
    CGroupWorld world;
    const LONG nSlot0 = world.Creature({100, 100}, true);
    const LONG nSlot1 = world.Creature({120, 100}, true);
    const LONG nSlot2 = world.Creature({140, 100}, true);
    const LONG nSummon = world.Creature({160, 100});
    const LONG nFamiliar = world.Creature({180, 100});
    world.Select(nSummon);
    world.Select(nSlot2);
    world.Select(nFamiliar);
    world.Select(nSlot1);
    // Slot 2 was selected before slot 1 and still comes after it. The creatures outside the party
    // follow in the order of their selection.
    EXPECT_EQ(world.Group().GetMemberIds(), (std::vector<LONG>{nSlot1, nSlot2, nSummon, nFamiliar}));
    EXPECT_EQ(world.Group().GetLeader(), nSlot1); // the lowest slot selected
    world.Select(nSlot0);
    EXPECT_EQ(world.Group().GetMemberIds(), (std::vector<LONG>{nSlot0, nSlot1, nSlot2, nSummon, nFamiliar}));
    EXPECT_TRUE(world.Group().LeaderIsPartyMember());

    // Selecting a member again keeps one entry: a party member in its slot's place, another
    // at the end, as newly added.
    world.Select(nSlot1);
    world.Select(nSummon);
    EXPECT_EQ(world.Group().GetMemberIds(), (std::vector<LONG>{nSlot0, nSlot1, nSlot2, nFamiliar, nSummon}));

    // Leaving is by the creature's own node.
    world.World().Creature(nSlot1)->Unselect();
    world.World().Creature(nSlot0)->Unselect();
    EXPECT_EQ(world.Group().GetMemberIds(), (std::vector<LONG>{nSlot2, nFamiliar, nSummon}));
    EXPECT_EQ(world.World().Creature(nSlot1)->m_groupPosition, nullptr);
    EXPECT_TRUE(world.Group().InGroup(nFamiliar));
    EXPECT_FALSE(world.Group().InGroup(nSlot1));

    // A familiar leading counts as the party's; a summoned creature does not.
    world.World().Creature(nSlot2)->Unselect();
    world.World().Creature(nFamiliar)->Unselect();
    EXPECT_FALSE(world.Group().LeaderIsPartyMember());
    // After the two departures nSummon leads. It counts as a familiar by being listed in
    // m_aFamiliars; nothing in the creature itself changes.
    world.World().Game().m_aFamiliars.push_back(nSummon);
    EXPECT_TRUE(world.Group().LeaderIsPartyMember());
    world.World().ExpectNoHolds();
}

TEST(CPartyGroup, SortFollowsNewSlotsAndDropsTheUnreachable)
{
    CGroupWorld world;
    const LONG nFirst = world.Creature({100, 100}, true);
    const LONG nSecond = world.Creature({120, 100}, true);
    const LONG nThird = world.Creature({140, 100}, true);
    for (LONG nId : {nFirst, nSecond, nThird})
        world.Select(nId);
    // The party's slots change: the third takes slot 0; the second leaves the world.
    COrvGame& game = world.World().Game();
    game.m_aCharacterIds[0] = nThird;
    game.m_aCharacterIds[2] = nFirst;
    CGameObject* pGone = nullptr;
    // Taken straight out of the object table, the creature does not unselect itself, so its id is
    // still in the group and in slot 1 when Sort runs. Sort has to drop it because no object can
    // be reached through that id.
    ASSERT_EQ(world.World().Objects().DeleteWaiting(nSecond, CGameObjectArray::THREAD_ASYNCH, &pGone),
              CGameObjectArray::SUCCESS);
    delete pGone;
    world.Group().Sort();
    EXPECT_EQ(world.Group().GetMemberIds(), (std::vector<LONG>{nThird, nFirst}));
    // The creatures know their new nodes: leaving still works.
    world.World().Creature(nThird)->Unselect();
    EXPECT_EQ(world.Group().GetMemberIds(), (std::vector<LONG>{nFirst}));
    world.World().ExpectNoHolds();
}

TEST(CPartyGroup, EveryMembershipChangeSetsTheChangedFlag)
{
    CGroupWorld world;
    const LONG nId = world.Creature({100, 100}, true);
    CPartyGroup& group = world.Group();
    EXPECT_EQ(group.m_groupChanged, 0);
    struct Case { const char* pszName; void (*pChange)(CGroupWorld&, LONG); };
    // The cases run in this order on one creature, each starting from the state the last one left.
    // The flag follows the call and not a difference in membership: the last case removes nothing
    // and still sets it.
    const Case aCases[] = {
        {"add", [](CGroupWorld& w, LONG n) { w.Select(n); }},
        {"add again", [](CGroupWorld& w, LONG n) { w.Select(n); }},
        {"sort", [](CGroupWorld& w, LONG) { w.Group().Sort(); }},
        {"remove", [](CGroupWorld& w, LONG n) { w.World().Creature(n)->Unselect(); }},
        {"remove what is not there", [](CGroupWorld& w, LONG n) { w.World().Creature(n)->Unselect(); }},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        group.m_groupChanged = 0;
        c.pChange(world, nId);
        EXPECT_EQ(group.m_groupChanged, 1);
    }
}

TEST(CPartyGroup, EmptyGroupAnswers)
{
    CGroupWorld world;
    CPartyGroup& group = world.Group();
    EXPECT_EQ(group.GetLeader(), -1);
    EXPECT_TRUE(group.GetMemberIds().empty());
    EXPECT_FALSE(group.LeaderIsPartyMember());
    // -1 is also what GetLeader gives for an empty group, so it must not pass as a member.
    EXPECT_FALSE(group.InGroup(-1));
    EXPECT_TRUE(group.GetFormationDirections(1, 90).empty());
    EXPECT_EQ(Pairs(group.GetFormationPoints(1, 90, FALSE)), (std::vector<std::pair<LONG, LONG>>{{0, 0}}));
    // Six table points, turned like any formation: at 180 degrees the group faces down.
    const std::vector<POINT> aSix = group.GetFormationPoints(1, 180, TRUE);
    ASSERT_EQ(aSix.size(), 6u);
    // Half a turn changes (x, y) to (-x, -y), so a table point behind the leader such as (0, 4000)
    // ends at (0, -4000). The comparison allows a difference of 1 for rounding in the rotation.
    const LONG aExpected[6][2] = {{0, 0}, {-4000, 0}, {4000, 0}, {0, -4000}, {0, -7000}, {0, -10000}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(aSix[(size_t)i].x, aExpected[i][0], 1);
        EXPECT_NEAR(aSix[(size_t)i].y, aExpected[i][1], 1);
    }
}

TEST(CPartyGroup, FormationPointsOfTablesAndArrangements)
{
    CGroupWorld world;
    // One member: a single unrotated point whatever the formation and angle.
    const LONG nLeader = world.Creature({100, 100}, true);
    world.Select(nLeader);
    EXPECT_EQ(Pairs(world.Group().GetFormationPoints(4, 90, FALSE)), (std::vector<std::pair<LONG, LONG>>{{0, 0}}));

    // The present arrangement, in whole cells from the leader.
    world.Select(world.Creature({132, 100}, true));
    // A cell is 16 pixels wide and 12 high and counts as 1000. This member stands 24 pixels below
    // the leader, 24 / 12 = 2 cells, so y is 2000; the one before stands 32 to the right, 32 / 16
    // = 2 cells, so x is 2000.
    world.Select(world.Creature({100, 124}, true));
    EXPECT_EQ(Pairs(world.Group().GetFormationPoints(CPARTYGROUP_FORMATION_PRESENT, 0, FALSE)),
              (std::vector<std::pair<LONG, LONG>>{{0, 0}, {2000, 0}, {0, 2000}}));
    // With six wanted, the points past the members stay at the origin; a number that is no
    // formation gives only origins.
    EXPECT_EQ(Pairs(world.Group().GetFormationPoints(CPARTYGROUP_FORMATION_PRESENT, 0, TRUE)),
              (std::vector<std::pair<LONG, LONG>>{{0, 0}, {2000, 0}, {0, 2000}, {0, 0}, {0, 0}, {0, 0}}));
    EXPECT_EQ(Pairs(world.Group().GetFormationPoints(13, 0, FALSE)),
              (std::vector<std::pair<LONG, LONG>>{{0, 0}, {0, 0}, {0, 0}}));
    // At 90 degrees the arrangement turns clockwise: behind becomes left.
    const std::vector<POINT> aTurned = world.Group().GetFormationPoints(CPARTYGROUP_FORMATION_PRESENT, 90, FALSE);
    EXPECT_EQ(aTurned[2].x, -2000);
    EXPECT_EQ(aTurned[2].y, 0);
    world.World().ExpectNoHolds();
}

TEST(CPartyGroup, TwelfthPointOfFormationFourAndMembersPastTwelve)
{
    CGroupWorld world;
    std::vector<LONG> aIds;
    // The first six take the party slots in order and the others are selected in creation order,
    // so the group's order is that of aIds. The last creature stands 12 * 16 = 192 pixels right of
    // the leader, which is 12 cells.
    for (int i = 0; i < 13; ++i)
        aIds.push_back(world.Creature({100 + 16 * i, 100}, i < 6, (SHORT)(i % 16)));
    for (LONG nId : aIds)
        world.Select(nId);
    const std::vector<POINT> aPoints = world.Group().GetFormationPoints(4, 0, FALSE);
    ASSERT_EQ(aPoints.size(), 13u);
    EXPECT_NEAR(aPoints[11].x, -1000, 1); // (-1, 12), not (-4, 12)
    EXPECT_EQ(aPoints[11].y, 12000);
    // The thirteenth keeps its own offset from the leader (12 cells to the right) and facing.
    EXPECT_EQ(aPoints[12].x, 12000);
    EXPECT_EQ(aPoints[12].y, 0);
    // A full turn is 16 facings, so 90 degrees add 4. The twelfth member takes its facing from the
    // formation, 8 + 4 = 12; the thirteenth starts from its own 12, and the sum 16 wraps to 0.
    const std::vector<SHORT> aFacings = world.Group().GetFormationDirections(4, 90);
    EXPECT_EQ(aFacings[11], 12);
    EXPECT_EQ(aFacings[12], (12 + 4) % 16); // its facing 12 turned with the group
    const std::vector<POINT> aTurned = world.Group().GetFormationPoints(4, 90, FALSE);
    EXPECT_EQ(aTurned[12].x, 0);
    EXPECT_EQ(aTurned[12].y, 12000);
    world.World().ExpectNoHolds();
}

TEST(CPartyGroup, FacingsFollowTheFormationAndTheAngle)
{
    CGroupWorld world;
    // Each member faces 3 itself, so a facing that comes from a formation cannot be mistaken for a
    // member's own.
    for (int i = 0; i < 6; ++i)
        world.Select(world.Creature({100 + 16 * i, 100}, true, 3));
    struct Case { const char* pszName; WORD nFormation; WORD nAngle; std::vector<SHORT> aFacings; };
    // The angle adds nAngle * 16 / 360 facings, rounded down, and the sum wraps at 16. In
    // formation 1, 90 degrees give 8 + 4 = 12, and 359 degrees add 15, so 23 wraps to 7. The
    // present arrangement starts from the members' own 3 and gives 3 + 4 = 7.
    const Case aCases[] = {
        {"formation 1 moving up", 1, 0, {8, 8, 8, 8, 8, 8}},
        {"formation 1 at 90", 1, 90, {12, 12, 12, 12, 12, 12}},
        {"formation 1 at 359", 1, 359, {7, 7, 7, 7, 7, 7}},
        {"formation 2", 2, 0, {8, 10, 6, 14, 2, 0}},
        {"formation 5 at 180", 5, 180, {0, 2, 14, 6, 10, 0}},
        {"formation 0 has no offsets", 0, 90, {4, 4, 4, 4, 4, 4}},
        {"present facings", CPARTYGROUP_FORMATION_PRESENT, 90, {7, 7, 7, 7, 7, 7}},
        {"no formation", 14, 0, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(world.Group().GetFormationDirections(c.nFormation, c.nAngle), c.aFacings);
    }
}

TEST(CPartyGroup, RotationTurnsClockwiseOnScreen)
{
    POINT aPoints[] = {{0, 4000}, {0, 0}, {4000, 0}, {0, -4000}};
    // The points are turned in place about the origin. As y grows downward, (0, 4000) lies below
    // it and moves to (-4000, 0) on the left, while (4000, 0) on the right moves to (0, 4000)
    // below.
    CPartyGroup::RotatePoints(aPoints, 4, 90);
    EXPECT_EQ(aPoints[0].x, -4000);
    EXPECT_EQ(aPoints[0].y, 0);
    EXPECT_EQ(aPoints[1].x, 0); // the origin stays
    EXPECT_EQ(aPoints[1].y, 0);
    EXPECT_EQ(aPoints[2].x, 0);
    EXPECT_EQ(aPoints[2].y, 4000);
    EXPECT_NEAR(aPoints[3].x, 4000, 1);
    EXPECT_NEAR(aPoints[3].y, 0, 1);
}

TEST(CPartyGroup, AngleOfAGroundOrder)
{
    const POINT ptLeader{100, 100};
    struct Case { const char* pszName; LONG x, y, nOriginX, nOriginY; WORD nAngle; };
    // An origin of -1, -1 means a plain click, measured from the leader. A drag is measured from
    // its origin once it spans 12 pixels across or 9 down; either is enough. From (89, 8) to (100,
    // 0) it spans 11 and 8, so the leader at (100, 100) counts and the target is straight up, 359.
    // From (88, 0) it spans 12 across, so the origin counts and the angle is 90.
    const Case aCases[] = {
        {"right", 200, 100, -1, -1, 90},
        {"down", 100, 200, -1, -1, 180},
        {"left", 0, 100, -1, -1, 270},
        {"straight up gives 359", 100, 0, -1, -1, 359},
        {"up and right at 45", 200, 0, -1, -1, 44},
        {"on the leader itself", 100, 100, -1, -1, 90},
        {"from a drag's origin", 300, 300, 300, 400, 359},
        {"a drag of 11 x 8 counts as a click", 100, 0, 89, 8, 359},
        {"a drag of 12 pixels across does not", 100, 0, 88, 0, 90},
        {"a drag of 9 pixels down does not", 100, 0, 100, -9, 180},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(CPartyGroup::GetOrderAngle(c.x, c.y, c.nOriginX, c.nOriginY, ptLeader), c.nAngle);
    }
}
