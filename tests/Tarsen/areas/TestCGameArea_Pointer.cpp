// The pointer over a loaded, visible area with the world screen active: clicks and drags,
// refused presses, scrolling at the screen's edges and where the world ends, the cursor by
// the ground under it, and travel through the map's edge.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvCursor.h"
#include "support/GameApp.h"
#include "fixtures/AreaWriter.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/MapWriter.h"
#include "support/TestWorld.h"
#include "support/ScriptedObject.h"

namespace {

// 160 x 160 cells of open ground; cells x 0-7 of rows 0-3 are walls (code 0, impassable to
// walkers) and cells x 20-23 of rows 20-23 are the travel terrain (code 14).
fixtures::MapGrid PointerGrid()
{
    fixtures::MapGrid grid = fixtures::OpenFieldGrid(160, 160);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            grid[(size_t)y][(size_t)x] = '0';
    for (int y = 20; y < 24; ++y)
        for (int x = 20; x < 24; ++x)
            grid[(size_t)y][(size_t)x] = 'e';
    return grid;
}

class CGameAreaPointerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loaded area's own files: 2560 x 1920 pixels of tiles over the grid above.
        fixtures::WedFile wed;
        wed.aOverlays.push_back({40, 30});
        fixtures::MapLayout map;
        map.grid = PointerGrid();
        ASSERT_TRUE(World().Resources().Add("AR0100.ARE", fixtures::WriteAreaFile(fixtures::AreaFile())));
        ASSERT_TRUE(World().Resources().Add("AR0100.WED", fixtures::WriteWedFile(wed)));
        ASSERT_TRUE(World().Resources().Add("AR0100SR.BMP", fixtures::WriteMap(map)));
        ASSERT_TRUE(World().Resources().Load());
        World().SetClock(1000, false);
        m_pArea = Game().LoadArea(CResRef("AR0100"), 0, FALSE, FALSE);
        ASSERT_NE(m_pArea, nullptr);
        World().Game().m_pVisibleArea = m_pArea;
        AddGameAndCursor(World().App());
        World().App().m_pScreenWorld = &m_screen;
        World().App().m_pActiveEngine = &m_screen;
        // Explored everywhere but visibility cells 0-7 of the top row (pixels x 0-255, y 0-31).
        CVisibility& visibility = m_pArea->m_visibility;
        visibility.SetAllTilesUnexplored();
        std::vector<BYTE> aBits((size_t)(visibility.m_nWidth * visibility.m_nHeight + 7) / 8, 0xFF);
        aBits[0] = 0;
        ASSERT_TRUE(visibility.UnmarshalExplored(aBits.data(), (DWORD)aBits.size()));
        m_pArea->m_nSettleTicks = 0;
    }
    void TearDown() override
    {
        World().App().m_pActiveEngine = nullptr;
        World().App().m_pScreenWorld = nullptr;
    }

    CTestWorld& World() { return m_world; }
    COrvGame& Game() { return World().Game(); }
    COrvCursor& Cursor() { return *World().App().m_pCursor; }
    LONG Member(POINT pos)
    {
        const LONG nId = World().AddCreature(m_pArea, pos);
        World().AddPartyMember(nId);
        World().Creature(nId)->Select();
        return nId;
    }
    const CScriptAction& Action(LONG nId, int nIndex)
    {
        const CPtrList& queue = World().Creature(nId)->GetActionQueue();
        return *static_cast<const CScriptAction*>(queue.GetAt(queue.FindIndex(nIndex)));
    }
    // The world screen's mouse events, as the input poll hands them over.
    void Press(POINT pt) { m_screen.OnLButtonDown(pt.x, pt.y); }
    void Release(POINT pt) { m_screen.OnLButtonUp(pt.x, pt.y); }
    void Move(POINT pt) { m_screen.OnMouseMove(pt.x, pt.y); }
    void RightPress(POINT pt) { m_screen.OnRButtonDown(pt.x, pt.y); }
    void RightRelease(POINT pt) { m_screen.OnRButtonUp(pt.x, pt.y); }
    void Drag(POINT from, POINT to)
    {
        Press(from);
        Move(to);
        Release(to);
    }

    CTestWorld m_world;
    CScreenWorld m_screen;
    CGameArea* m_pArea = nullptr;
};

} // namespace

TEST_F(CGameAreaPointerTest, EightPixelsIsAClickAndNineADrag)
{
    const LONG nLeader = Member({400, 300});
    const LONG nOther = Member({700, 500});

    // Eight pixels: a click at the press point orders the selection there.
    Drag({500, 400}, {508, 408});
    ASSERT_FALSE(QueuedIds(*World().Creature(nLeader)).empty());
    EXPECT_EQ(Action(nLeader, 0).m_nActionId, 23);
    EXPECT_EQ(Action(nLeader, 0).m_ptTarget.x, 500);
    EXPECT_EQ(Action(nLeader, 0).m_ptTarget.y, 400);
    EXPECT_EQ(m_pArea->m_ptDragStart.x, -1);
    EXPECT_EQ(Game().m_nCursorState, 4);

    // Nine: a drag that selects whom it covers, the old selection dropped first.
    Drag({391, 291}, {400, 300});
    EXPECT_TRUE(Game().GetGroup()->InGroup(nLeader));
    EXPECT_FALSE(Game().GetGroup()->InGroup(nOther));
    World().ExpectNoHolds();
}

// Choosing a circle (pointer mode 3) spreads the selection around it: the first member toward
// where the drag ended, the others on round in turn, each facing out; y counts 3/4.
TEST_F(CGameAreaPointerTest, ADraggedCircleSpreadsTheSelectionAroundIt)
{
    const LONG aMembers[] = {Member({400, 300}), Member({450, 300}), Member({400, 350}), Member({450, 350})};
    Game().m_nPointerMode = 3;
    Drag({600, 400}, {700, 400});
    EXPECT_EQ(Game().m_nPointerMode, 0);
    struct Place {
        POINT pt;
        LONG nFacing;
    };
    const Place aPlaces[] = {{{700, 400}, 12}, {{600, 475}, 0}, {{500, 400}, 4}, {{600, 325}, 8}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(QueuedIds(*World().Creature(aMembers[i])).size(), 2u);
        EXPECT_EQ(Action(aMembers[i], 0).m_nActionId, 23);
        EXPECT_EQ(Action(aMembers[i], 0).m_ptTarget.x, aPlaces[i].pt.x);
        EXPECT_EQ(Action(aMembers[i], 0).m_ptTarget.y, aPlaces[i].pt.y);
        EXPECT_EQ(Action(aMembers[i], 1).m_nActionId, 84);
        EXPECT_EQ(Action(aMembers[i], 1).m_nParam1, aPlaces[i].nFacing);
    }
    World().ExpectNoHolds();
}

// The area's update keeps the hovered creature's target only for one the player may order.
TEST_F(CGameAreaPointerTest, TheHoverKeepsTheTargetOfOnlyACreatureThePlayerMayOrder)
{
    const LONG nMember = Member({400, 300});
    const LONG nStranger = World().AddCreature(m_pArea, {700, 300}, CAIObjectType(128, 2, 1));
    const LONG nTarget = World().AddCreature(m_pArea, {1000, 700}, CAIObjectType(255, 2, 1));
    World().Creature(nMember)->m_targetId = nTarget;
    World().Creature(nStranger)->m_targetId = nTarget;
    m_pArea->SortVertLists();
    struct Case {
        const char* pszName;
        POINT pt;
        LONG nHovered;
        LONG nTarget;
    };
    const Case aCases[] = {
        {"party member", {400, 300}, nMember, nTarget},
        {"stranger", {700, 300}, nStranger, -1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_pArea->m_nHoveredTargetId = -1;
        Move(c.pt);
        m_pArea->AIUpdate();
        EXPECT_EQ(m_pArea->m_nHoveredObjectId, c.nHovered);
        EXPECT_EQ(m_pArea->m_nHoveredTargetId, c.nTarget);
    }
    World().ExpectNoHolds();
}

// A move and a click that come before an update has looked under the pointer (a quick hand, a
// loaded machine) act on the creature clicked, as they do once the update has looked: the party
// does not walk to it instead.
TEST_F(CGameAreaPointerTest, AClickBeforeTheUpdateHasLookedActsOnTheCreatureUnderIt)
{
    const LONG nMember = Member({400, 300});
    const LONG nStranger = World().AddCreature(m_pArea, {700, 300}, CAIObjectType(128, 2, 1));
    m_pArea->SortVertLists();
    m_pArea->AIUpdate();
    ASSERT_EQ(m_pArea->m_nHoveredObjectId, -1);
    for (const bool bLooked : {true, false}) {
        SCOPED_TRACE(bLooked ? "after the update looked" : "before it looked");
        World().Creature(nMember)->ClearActions(FALSE);
        Move({700, 300});
        if (bLooked)
            m_pArea->AIUpdate();
        Press({700, 300});
        Release({700, 300});
        EXPECT_EQ(m_pArea->m_nHoveredObjectId, nStranger);
        // A stranger without a dialogue asks nothing of the party: no order, and no walk.
        EXPECT_TRUE(QueuedIds(*World().Creature(nMember)).empty()) << "the party walks to the creature clicked";
        Move({100, 500});
        m_pArea->AIUpdate();
    }
    World().ExpectNoHolds();
}

TEST_F(CGameAreaPointerTest, ARightPressDuringALeftDragIsRefused)
{
    Member({400, 300});
    Press({100, 100});
    RightPress({300, 300});
    EXPECT_EQ(m_pArea->m_ptLastPress.x, -9);
    EXPECT_EQ(m_pArea->m_ptLastPress.y, -9);
    EXPECT_FALSE(m_pArea->m_bRightDragPending);

    // Without the drag the press starts a right drag at the point.
    Release({100, 100});
    RightPress({300, 300});
    EXPECT_EQ(m_pArea->m_ptLastPress.x, 300);
    EXPECT_TRUE(m_pArea->m_bRightDragPending);
    RightRelease({300, 300});
    EXPECT_FALSE(m_pArea->m_bRightDragPending);
}

TEST_F(CGameAreaPointerTest, AChoosingPressOnUnexploredWallIsIgnored)
{
    struct Case {
        const char* pszName;
        POINT pt;
        bool bTaken;
    };
    const Case aCases[] = {
        {"unexplored wall", {50, 10}, false},
        {"explored wall", {50, 40}, true},
        {"unexplored open ground", {200, 10}, true},
    };
    Game().m_nPointerMode = 3;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_pArea->ClearPress();
        Press(c.pt);
        EXPECT_EQ(m_pArea->m_ptDragStart.x != -1, c.bTaken);
    }
}

TEST_F(CGameAreaPointerTest, TheScreensEdgesScrollUntilTheWorldEnds)
{
    struct Case {
        const char* pszName;
        POINT ptView;
        POINT ptPointer;
        BYTE nState;
        int nCursor;
        int nDirection;
    };
    const Case aCases[] = {
        {"left edge, room to the left", {100, 100}, {0, 300}, 7, 100, 6},
        {"left edge at the world's left", {0, 100}, {0, 300}, 9, 6, 6},
        {"top right corner", {100, 100}, {799, 0}, 2, 100, 1},
        {"bottom edge", {100, 100}, {400, 599}, 5, 100, 4},
        {"inside the screen", {100, 100}, {400, 300}, 0, -1, -1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Cursor().m_nCursor = -1;
        Cursor().m_nDirection = -1;
        m_pArea->m_cViewport.SetViewPosition(c.ptView.x, c.ptView.y, TRUE);
        Move(c.ptPointer);
        EXPECT_EQ(m_pArea->m_nScrollState, c.nState);
        EXPECT_EQ(Cursor().m_nCursor.load(), c.nCursor);
        EXPECT_EQ(Cursor().m_nDirection.load(), c.nDirection);
    }

    // A scroll to the left that reaches the world's left edge stops there at the next tick.
    m_pArea->m_cViewport.SetViewPosition(0, 100, TRUE);
    m_pArea->m_lastViewPos = {8, 100};
    m_pArea->m_ptPointer = {0, 300};
    m_pArea->m_nScrollState = 7;
    m_pArea->UpdatePointer();
    EXPECT_EQ(m_pArea->m_nScrollState, 9);
    EXPECT_EQ(Cursor().m_nCursor.load(), 6);
    EXPECT_EQ(Cursor().m_nDirection.load(), 6);
    EXPECT_EQ(m_pArea->m_lastViewPos.x, 0);
}

TEST_F(CGameAreaPointerTest, TheCursorFollowsTheGroundAndTravelTerrainLeavesThroughTheEdge)
{
    const LONG nMember = Member({400, 300});
    // The west neighbour, whose travel flags' bit 0 is set.
    BYTE* pWest = m_pArea->m_header.m_edges[3];
    std::memcpy(pWest, "AR0200", 6);
    pWest[8] = 1;
    struct Case {
        const char* pszName;
        WORD nMode;
        POINT pt;
        int nCursor;
    };
    const Case aCases[] = {
        {"open ground", 0, {600, 400}, 4},
        {"wall", 0, {50, 40}, 6},
        {"unexplored", 0, {200, 10}, 6},
        {"travel terrain", 0, {340, 250}, 34},
        {"choosing a target on open ground", 1, {600, 400}, 20},
        {"choosing an area on open ground", 3, {600, 400}, 16},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Game().m_nPointerMode = c.nMode;
        m_pArea->m_ptPointer = c.pt;
        m_pArea->UpdatePointer();
        EXPECT_EQ(Cursor().m_nCursor.load(), c.nCursor);
        EXPECT_EQ(m_pArea->m_bTravelCursor == TRUE, c.nCursor == 34);
    }

    // A click on the travel terrain: leave westward (the point lies in the left half), then walk.
    Game().m_nPointerMode = 0;
    m_pArea->m_ptPointer = {340, 250};
    m_pArea->UpdatePointer();
    World().ClearMessages();
    Press({340, 250});
    Release({340, 250});
    EXPECT_EQ(World().Messages(),
              (std::vector<std::string>{
                  "CMessageAddAction target " + std::to_string(nMember) + " source " + std::to_string(nMember) +
                      " action 91 param1 " + std::to_string(65536 + 4) + " point 340,250 kind 1",
                  "CMessageAddAction target " + std::to_string(nMember) + " source " + std::to_string(nMember) +
                      " action 23 param1 0 point 340,250 kind 1",
              }));
    EXPECT_EQ(Game().m_ptLastClick.x, -1);

    // The view moves a little under the held press (the start save centres it): the cursor
    // turns plain for the rest of the press, and the click on the travel terrain still leaves.
    World().Creature(nMember)->ClearActions(FALSE);
    m_pArea->UpdatePointer();
    World().ClearMessages();
    Press({340, 250});
    LONG vx = 0, vy = 0;
    m_pArea->m_cViewport.GetViewPosition(vx, vy);
    m_pArea->m_cViewport.SetViewPosition(vx + 4, vy, TRUE);
    m_pArea->UpdatePointer();
    EXPECT_FALSE(m_pArea->m_bTravelCursor);
    Release({340, 250});
    const std::vector<std::string> asSent = World().Messages();
    ASSERT_FALSE(asSent.empty());
    EXPECT_NE(asSent[0].find(" action 91 "), std::string::npos) << asSent[0];
    World().ExpectNoHolds();
}

TEST_F(CGameAreaPointerTest, CentringAndForgettingThePress)
{
    m_pArea->CenterViewOnPoint({500, 400});
    LONG x = 0, y = 0;
    m_pArea->m_cViewport.GetViewPosition(x, y);
    // The point stands in the middle of the viewport, 800 wide above the command panel.
    const RECT& rView = m_pArea->m_cViewport.GetViewportRect();
    EXPECT_EQ(x, 500 - (rView.right - rView.left) / 2);
    EXPECT_EQ(y, 400 - (rView.bottom - rView.top) / 2);
    // Only the normal pointer centres.
    Game().m_nPointerMode = 2;
    m_pArea->CenterViewOnPoint({700, 500});
    m_pArea->m_cViewport.GetViewPosition(x, y);
    EXPECT_EQ(x, 100);

    Game().m_nPointerMode = 0;
    Press({100, 100});
    m_pArea->m_bRightDragPending = TRUE;
    m_pArea->m_nHoveredObjectId = 5;
    m_pArea->ClearPress();
    EXPECT_EQ(m_pArea->m_ptDragStart.x, -1);
    EXPECT_EQ(m_pArea->m_ptDragEnd.x, -1);
    EXPECT_EQ(m_pArea->m_ptLastPress.x, -1);
    EXPECT_FALSE(m_pArea->m_bRightDragPending);
    EXPECT_EQ(m_pArea->m_nHoveredObjectId, -1);
    EXPECT_EQ(Game().m_nCursorState, 4);
}

TEST_F(CGameAreaPointerTest, AGroundPickOrdersTheLeadersPendingButtonAtThePoint)
{
    struct Case {
        const char* pszName;
        SHORT nKind;
        int nAction; // -1: nothing queued
        LONG nParam1, nParam2, nParam3;
        const char* pszRes;
    };
    // A spell: its resource, kit 2 and class 11 packed, level 3; an item: slot 15, ability 1.
    const Case aCases[] = {
        {"spell", CQuickSlotRef::KIND_SPELL, 95, 0, 2 * 256 + 11, 3, "SPWI304"},
        {"item", CQuickSlotRef::KIND_ITEM, 97, 15, 1, 0, ""},
        {"special 3", CQuickSlotRef::KIND_SPECIAL_3, 192, 0, 2 * 256 + 11, 3, "SPWI304"},
        {"special 4", CQuickSlotRef::KIND_SPECIAL_4, 114, 0, 2 * 256 + 11, 3, "SPWI304"},
        {"special 5 has no action", CQuickSlotRef::KIND_SPECIAL_5, -1, 0, 0, 0, ""},
        {"nothing pending", CQuickSlotRef::KIND_NONE, -1, 0, 0, 0, ""},
    };
    const LONG nLeader = Member({400, 300});
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameSprite& leader = *World().Creature(nLeader);
        leader.ClearActions(FALSE);
        CQuickSlotRef& ref = leader.m_currentButton.m_abilityId;
        ref.m_nKind = c.nKind;
        ref.m_res = CResRef("SPWI304");
        ref.m_nClass = 11;
        ref.m_nKitIndex = 2;
        ref.m_nLevel = 3;
        ref.m_nItemSlot = 15;
        ref.m_nItemAbility = 1;
        Game().SetTargetIds(7);
        Game().m_nPointerMode = 1;
        Game().m_nChosenCursor = 20;
        m_pArea->MoveGroupToPoint({600, 400});
        EXPECT_EQ(Game().m_nPointerMode, 0) << "the choice ends";
        EXPECT_EQ(Game().m_aTargetIds[2], -1) << "the remembered targets are forgotten";
        const CPtrList& queue = leader.GetActionQueue();
        if (c.nAction == -1) {
            EXPECT_TRUE(queue.IsEmpty());
            continue;
        }
        ASSERT_EQ(queue.GetCount(), 1);
        const CScriptAction& action = Action(nLeader, 0);
        EXPECT_EQ(action.m_nActionId, c.nAction);
        EXPECT_EQ(action.m_ptTarget.x, 600);
        EXPECT_EQ(action.m_ptTarget.y, 400);
        EXPECT_EQ(action.m_nParam1, c.nParam1);
        EXPECT_EQ(action.m_nParam2, c.nParam2);
        EXPECT_EQ(action.m_nParam3, c.nParam3);
        EXPECT_STREQ(action.m_sParam1.GetString(), c.pszRes);
        EXPECT_EQ(action.m_object2, CAIObjectType()) << "aimed at no object";
    }
    World().ExpectNoHolds();
}
