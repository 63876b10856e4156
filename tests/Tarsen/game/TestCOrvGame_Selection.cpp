// The selection of the whole party: only what stands in the visible area joins it.
#include <gtest/gtest.h>

#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "support/TestWorld.h"
#include "support/WorldScreenFixture.h"

TEST(COrvGame, SelectAllTakesTheVisibleAreasMembersAndFollowers)
{
    CTestWorld world;
    CGameArea* pHere = world.AddArea("AR0100", 2000, 1500, true);
    CGameArea* pThere = world.AddArea("AR0200", 2000, 1500, false);
    CWorldScreenFixture fixture(world);
    const LONG nFirst = world.AddCreature(pHere, POINT{200, 300});
    const LONG nAway = world.AddCreature(pThere, POINT{200, 300});
    const LONG nSecond = world.AddCreature(pHere, POINT{260, 300});
    for (LONG nId : {nFirst, nAway, nSecond})
        world.AddPartyMember(nId);
    const LONG nFamiliar = world.AddCreature(pHere, POINT{320, 300});
    const LONG nFarFamiliar = world.AddCreature(pThere, POINT{320, 300});
    world.Game().m_aFamiliars = {nFamiliar, nFarFamiliar};
    // The one away was selected before, as was the far familiar.
    world.Creature(nAway)->Select();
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
    EXPECT_EQ(world.Game().GetGroup()->GetCount(), 4);
    EXPECT_EQ(world.Game().m_cButtonArray.m_nState, COrvButtonArray::STATE_GROUP);
    world.ExpectNoHolds();
}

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
        world.Game().SelectCharacter(nFirst, TRUE);
        world.Game().SelectCharacter(nSecond, TRUE);
        fixture.m_screen.SetShiftKeyState(c.bShift);
        fixture.m_screen.SetCtrlKeyState(c.bCtrl);
        world.Game().OnPortraitLButtonClick(1);
        EXPECT_EQ(world.Creature(nFirst)->m_bSelected == TRUE, c.bFirstStays);
        EXPECT_TRUE(world.Creature(nSecond)->m_bSelected) << "the clicked member is selected again";
        EXPECT_EQ(world.Game().m_cButtonArray.m_nState,
                  c.bFirstStays ? COrvButtonArray::STATE_GROUP : COrvButtonArray::STATE_CHARACTER);
        world.ExpectNoHolds();
    }
}
