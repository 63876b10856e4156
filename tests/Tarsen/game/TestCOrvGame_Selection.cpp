// The selection of the whole party: only what stands in the visible area joins it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "support/TestWorld.h"
#include "support/WorldScreenFixture.h"

// Checks how the selection, the visible area and the button bar change on select-all, on selecting
// one member, on portrait clicks and on the world screen's activation. A test first builds a
// CTestWorld with its areas, then a CWorldScreenFixture on it, then the creatures, which join the
// party in the order of the AddPartyMember calls; OnPortraitClick(1) therefore means the second
// one added. Table tests build a new world for each case, so no selection, queued action or
// recorded message carries over. Each test ends with ExpectNoHolds once its own checks are done.
TEST(COrvGame, SelectAllTakesTheVisibleAreasMembersAndFollowers)
{
    CTestWorld world;
    CGameArea* pHere = world.AddArea("AR0100", 2000, 1500, true);
    CGameArea* pThere = world.AddArea("AR0200", 2000, 1500, false);
    CWorldScreenFixture fixture(world);
    const LONG nFirst = world.AddCreature(pHere, POINT{200, 300});
    const LONG nAway = world.AddCreature(pThere, POINT{200, 300});
    const LONG nSecond = world.AddCreature(pHere, POINT{260, 300});
    // The member in the other area stands between the two that are here, so a pass that stopped at
    // the first one away would miss nSecond.
    for (LONG nId : {nFirst, nAway, nSecond})
        world.AddPartyMember(nId);
    const LONG nFamiliar = world.AddCreature(pHere, POINT{320, 300});
    const LONG nFarFamiliar = world.AddCreature(pThere, POINT{320, 300});
    // The familiars are known to the game through this list alone; they are not added as party
    // members.
    world.Game().m_aFamiliars = {nFamiliar, nFarFamiliar};
    // The one away was selected before, as was the far familiar.
    world.Creature(nAway)->Select();
    // It has to start selected: were it clear from the start, the table could not tell being left
    // alone from being deselected.
    world.Creature(nFarFamiliar)->Select();

    world.Game().SelectAll(TRUE);

    struct Case {
        const char* pszName;
        LONG nId;
        BOOL bSelected;
    };
    const Case aCases[] = {
        {"first here", nFirst, TRUE},
        {"member away leaves", nAway, FALSE},
        {"second here", nSecond, TRUE},
        {"familiar here", nFamiliar, TRUE},
        {"familiar away is left as it was", nFarFamiliar, TRUE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(world.Creature(c.nId)->m_bSelected, c.bSelected);
    }
    // Two members and the familiar here make three; the far familiar, still selected, is the
    // fourth. The member away no longer counts.
    EXPECT_EQ(world.Game().GetGroup()->GetCount(), 4);
    EXPECT_EQ(world.Game().m_cButtonArray.m_nState, COrvButtonArray::STATE_GROUP);
    world.ExpectNoHolds();
}

// The two cases differ only in whether nHere is selected first. With it selected, a request for
// the member in the other area changes neither the selection nor the view; with nothing selected,
// it does both.
TEST(COrvGame, SelectingAMemberElsewhereNeedsAnEmptySelection)
{
    struct Case {
        const char* pszName;
        bool bOthersSelected;
        bool bSelected;
        bool bSwitched;
    };
    const Case aCases[] = {
        {"others selected: nothing happens", true, false, false},
        {"empty selection: its area comes into view", false, true, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        CGameArea* pHere = world.AddArea("AR0100", 2000, 1500, true);
        CGameArea* pThere = world.AddArea("AR0200", 2000, 1500, false);
        CWorldScreenFixture fixture(world);
        const LONG nHere = world.AddCreature(pHere, POINT{200, 300});
        const LONG nAway = world.AddCreature(pThere, POINT{200, 300});
        world.AddPartyMember(nHere);
        world.AddPartyMember(nAway);
        if (c.bOthersSelected)
            world.Game().SelectCharacter(nHere, TRUE);
        world.Game().SelectCharacter(nAway, TRUE);
        // Comparing with TRUE turns the BOOL into a bool for the table; a non-zero value other
        // than 1 would count as not selected.
        EXPECT_EQ(world.Creature(nAway)->m_bSelected == TRUE, c.bSelected);
        EXPECT_EQ(world.Game().m_pVisibleArea, c.bSwitched ? pThere : pHere);
        world.ExpectNoHolds();
    }
}

TEST(COrvGame, PortraitClickWithShiftOrCtrlAddsToTheSelection)
{
    struct Case {
        const char* pszName;
        bool bShift, bCtrl;
        bool bFirstStays;
    };
    const Case aCases[] = {
        {"plain click reselects", false, false, false},
        {"shift keeps", true, false, true},
        {"ctrl keeps", false, true, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        CGameArea* pHere = world.AddArea("AR0100", 2000, 1500, true);
        CWorldScreenFixture fixture(world);
        const LONG nFirst = world.AddCreature(pHere, POINT{200, 300});
        const LONG nSecond = world.AddCreature(pHere, POINT{260, 300});
        world.AddPartyMember(nFirst);
        world.AddPartyMember(nSecond);
        // Both members are selected before the click, so the clicked one ends up selected in every
        // case and the table turns on whether the first one stays.
        world.Game().SelectCharacter(nFirst, TRUE);
        world.Game().SelectCharacter(nSecond, TRUE);
        // OnPortraitClick takes only the position, so the key states must be on the screen before
        // the click.
        fixture.m_screen.SetShiftKeyState(c.bShift);
        fixture.m_screen.SetCtrlKeyState(c.bCtrl);
        world.Game().OnPortraitClick(1);
        EXPECT_EQ(world.Creature(nFirst)->m_bSelected == TRUE, c.bFirstStays);
        EXPECT_TRUE(world.Creature(nSecond)->m_bSelected) << "the clicked member is selected again";
        // The bar follows the number selected: two members give the group state, the clicked one
        // alone gives the character state.
        EXPECT_EQ(world.Game().m_cButtonArray.m_nState,
                  c.bFirstStays ? COrvButtonArray::STATE_GROUP : COrvButtonArray::STATE_CHARACTER);
        world.ExpectNoHolds();
    }
}

TEST(COrvGame, PortraitClickWhileAimingGoesToThePickedObject)
{
    struct Case {
        const char* pszName;
        WORD nMode;
        bool bPicked;
        int nAction; // -1: nothing queued
        bool bAtPoint;
    };
    // The third case uses the same mode as the first, so its empty queue can only come from the
    // missing pick.
    const Case aCases[] = {
        {"a point: the leader's spell at the picked member's place", 1, true, 95, true},
        {"an object: the leader's spell on the picked member", 2, true, 31, false},
        {"nothing picked: nothing", 1, false, -1, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        CGameArea* pHere = world.AddArea("AR0100", 2000, 1500, true);
        CWorldScreenFixture fixture(world);
        const LONG nLeader = world.AddCreature(pHere, POINT{200, 300});
        // The place differs from the leader's in both x and y, so a spell aimed at the leader's
        // own position would fail both point checks.
        const LONG nPicked = world.AddCreature(pHere, POINT{260, 340});
        world.AddPartyMember(nLeader);
        world.AddPartyMember(nPicked);
        world.Game().SelectCharacter(nLeader, TRUE);
        CGameSprite& leader = *world.Creature(nLeader);
        // The action is queued on the leader and casts the leader's spell, so the spell is put
        // into the leader's current button before the click.
        leader.m_currentButton.m_abilityId.m_nKind = CQuickSlotRef::KIND_SPELL;
        leader.m_currentButton.m_abilityId.m_res = CResRef("SPWI304");
        world.Creature(nPicked)->m_nSeenCounter = 1;
        // The target is taken from the hovered object; -1 stands for none.
        pHere->m_nHoveredObjectId = c.bPicked ? nPicked : -1;
        world.Game().m_nPointerMode = c.nMode;
        world.Game().m_nChosenCursor = 20;

        world.Game().OnPortraitClick(1);

        const CPtrList& queue = leader.GetActionQueue();
        if (c.nAction == -1) {
            EXPECT_TRUE(queue.IsEmpty());
        } else {
            // This must be an ASSERT: the next line takes the head of the list and casts it, which
            // needs an entry to be there. A failure ends the whole test, not just this case.
            ASSERT_EQ(queue.GetCount(), 1);
            const CScriptAction& action = *static_cast<const CScriptAction*>(queue.GetHead());
            EXPECT_EQ(action.m_nActionId, c.nAction);
            if (c.bAtPoint) {
                EXPECT_EQ(action.m_ptTarget.x, 260);
                EXPECT_EQ(action.m_ptTarget.y, 340);
            } else {
                // In the object case the target is carried as an id, so the point is not looked
                // at.
                EXPECT_EQ(action.m_object2.m_nInstance, nPicked);
            }
        }
        EXPECT_FALSE(world.Creature(nPicked)->m_bSelected) << "aiming selects nobody";
        EXPECT_TRUE(leader.m_bSelected);
        world.ExpectNoHolds();
    }
}

TEST(COrvGame, PortraitClickOnAnotherPlayersMemberMovesTheViewOrTheSelection)
{
    struct Case {
        const char* pszName;
        bool bSelection;
        bool bSameArea;
        bool bFollowed;
    };
    const Case aCases[] = {
        {"nothing selected: the view goes there", false, false, false},
        {"a selection, the same area: the selection follows", true, true, true},
        {"a selection, another area: the view goes there", true, false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        world.SetMode(CTestWorld::Mode::Host);
        CGameArea* pHere = world.AddArea("AR0100", 2000, 1500, true);
        CGameArea* pThere = world.AddArea("AR0200", 2000, 1500, false);
        CWorldScreenFixture fixture(world);
        const LONG nMine = world.AddCreature(pHere, POINT{200, 300});
        const LONG nTheirs = world.AddCreature(c.bSameArea ? pHere : pThere, POINT{260, 300});
        world.AddPartyMember(nMine);
        world.AddPartyMember(nTheirs);
        // One member belongs to the host, on whose side the test runs, and the other to the
        // client; this is what makes the click one on another player's member.
        world.Creature(nMine)->m_remotePlayerId = CTestWorld::HOST_PLAYER;
        world.Creature(nTheirs)->m_remotePlayerId = CTestWorld::CLIENT_PLAYER;
        if (c.bSelection)
            world.Game().SelectCharacter(nMine, TRUE);
        // Selecting nMine may already have recorded messages; clearing them leaves only what the
        // click itself sends.
        world.ClearMessages();

        world.Game().OnPortraitClick(1);

        // The view moves only when the member is in the other area. In the second case it stays on
        // pHere although the selection is sent after the member.
        EXPECT_EQ(world.Game().m_pVisibleArea, c.bSameArea ? pHere : pThere);
        bool bFollowed = false;
        // Both parts must be found in the same message, and other messages are ignored. An added
        // action with another number therefore does not count as following.
        for (const std::string& s : world.Messages())
            bFollowed = bFollowed || (s.find("CMessageAddAction") != std::string::npos &&
                                      s.find("action 180") != std::string::npos);
        EXPECT_EQ(bFollowed, c.bFollowed);
        // Then the click goes on as on any member: control is not restricted here.
        EXPECT_TRUE(world.Creature(nTheirs)->m_bSelected);
        // No modifier key is set, so the click reselects and nMine drops out; in the first case it
        // was never selected.
        EXPECT_FALSE(world.Creature(nMine)->m_bSelected);
        world.ExpectNoHolds();
    }
}

TEST(COrvGame, WorldScreenActivationReturnsTheBarToItsPreviousState)
{
    CTestWorld world;
    CGameArea* pHere = world.AddArea("AR0100", 2000, 1500, true);
    CWorldScreenFixture fixture(world);
    const LONG nMember = world.AddCreature(pHere, POINT{200, 300});
    world.AddPartyMember(nMember);
    world.Game().SelectCharacter(nMember, TRUE);
    world.Game().UpdateActionBar();
    COrvButtonArray& bar = world.Game().m_cButtonArray;
    // This fixes the state to return to. Without it, the check after the activation could pass on
    // a bar that had never been in the character state for this member.
    ASSERT_EQ(bar.m_nState, COrvButtonArray::STATE_CHARACTER);
    // A sub-menu was open and a target was being chosen when another screen came up.
    bar.SetState(COrvButtonArray::STATE_CUSTOMIZE, TRUE);
    // The pressed button and the pointer mode both get values other than their idle ones, so the
    // activation is seen to reset them.
    bar.SetPressedType(3);
    world.Game().m_nPointerMode = 2;

    world.Game().OnWorldScreenActivate();

    EXPECT_EQ(bar.m_nState, COrvButtonArray::STATE_CHARACTER);
    EXPECT_EQ(bar.m_nPressedType, CORVBUTTONARRAY_BUTTON_NONE);
    EXPECT_EQ(world.Game().m_nPointerMode, 0);
    // Once more: an empty stack leaves the bar where it is.
    world.Game().OnWorldScreenActivate();
    EXPECT_EQ(bar.m_nState, COrvButtonArray::STATE_CHARACTER);
    world.Game().OnWorldScreenDeactivate();
    world.ExpectNoHolds();
}
