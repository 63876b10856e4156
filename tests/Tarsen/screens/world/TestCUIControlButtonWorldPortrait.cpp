// The world screen's party portraits: dragging one onto another member's portrait swaps their party slots,
// anywhere else it does nothing, onto itself it clicks.
#include <gtest/gtest.h>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/screens/world/CUIControlButtonWorldPortrait.h"
#include "Tarsen/ui/CUIPanel.h"
#include "support/PartyFixture.h"
#include "support/WorldScreenFixture.h"

namespace {

// Gives the centre of the control in screen coordinates, the form the manager's mouse calls take
// here. Taking every press and drop from the control's own rectangle keeps the test free of fixed
// pixel positions.
POINT Middle(CUIControlBase& control)
{
    RECT r;
    control.GetScreenRect(r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace

TEST(CUIControlButtonWorldPortrait, DropsSwapOnlyOntoAnotherMembersPortrait)
{
    enum class Drop { OnSlot, BetweenZeroAndOne, BelowThePanel };
    struct Case {
        const char* pszName;
        Drop drop;
        int nSlot; // the portrait dropped on
        bool bSwaps;
        bool bClicks; // the dragged member alone is selected
    };
    const Case aCases[] = {
        {"onto slot 3 of 4", Drop::OnSlot, 3, true, false},
        {"onto slot 1 of 4", Drop::OnSlot, 1, true, false},
        {"onto slot 4 of 4: no member there", Drop::OnSlot, 4, false, false},
        {"between two portraits", Drop::BetweenZeroAndOne, 0, false, false},
        {"outside the panel", Drop::BelowThePanel, 0, false, false},
        {"back onto itself", Drop::OnSlot, 0, false, true},
    };
    // A successful drop reorders the party, so each case builds its own world and starts from the
    // same four members.
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        const std::vector<LONG> aIds = AddParty(world, 4);
        CWorldScreenFixture fixture(world);
        COrvGame& game = world.Game();
        CUIManager& manager = fixture.m_screen.m_cUIManager;
        CUIPanel* pPanel = manager.GetPanel(1);
        auto* pDragged = dynamic_cast<CUIControlButtonWorldPortrait*>(pPanel->GetControl(0));
        ASSERT_NE(pDragged, nullptr);
        // Members 0 and 3 selected, in party order.
        game.SelectCharacter(aIds[3], TRUE);
        // Selected after member 3 on purpose, so the group needs the sort below to reach party
        // order, which the later group checks start from.
        game.SelectCharacter(aIds[0], TRUE);
        game.GetGroup()->Sort();
        ASSERT_EQ(game.GetGroup()->GetMemberIds(), (std::vector<LONG>{aIds[0], aIds[3]}));

        manager.OnLButtonDown(Middle(*pDragged));
        // Screen y grows downwards, so this point lies 200 pixels above the portrait's centre.
        // Moving here first gets the drag under way even when the drop returns to the starting
        // portrait.
        const POINT ptAway{Middle(*pDragged).x, Middle(*pDragged).y - 200};
        manager.OnMouseMove(ptAway);
        EXPECT_TRUE(pDragged->m_bDragging);
        EXPECT_EQ(game.m_nCursorState, CUICONTROLBUTTONWORLDPORTRAIT_CURSOR_DRAG);
        // Slot 4 has a control although the party fills only slots 0 to 3, so that case lands on a
        // real portrait with no member behind it.
        POINT ptDrop = Middle(*pPanel->GetControl((DWORD)c.nSlot));
        if (c.drop == Drop::BetweenZeroAndOne) {
            RECT r0, r1;
            pPanel->GetControl(0)->GetScreenRect(r0);
            pPanel->GetControl(1)->GetScreenRect(r1);
            // Only x changes; y stays at portrait 0's middle. With edges at 50 and 60 this gives
            // 56. The two asserts stop the test if the gap is too narrow for the point to miss
            // both portraits.
            ptDrop.x = (r0.right + r1.left) / 2 + 1;
            ASSERT_GT(ptDrop.x, r0.right);
            ASSERT_LT(ptDrop.x, r1.left);
        } else if (c.drop == Drop::BelowThePanel) {
            ptDrop = ptAway;
        }
        manager.OnMouseMove(ptDrop);
        manager.OnLButtonUp(ptDrop);
        EXPECT_FALSE(pDragged->m_bDragging);
        EXPECT_EQ(game.m_nCursorState, CUICONTROL_CURSOR_NORMAL);

        // For slot 3 the expected order goes from 0, 1, 2, 3 to 3, 1, 2, 0: a straight exchange,
        // with the members between left in place.
        std::vector<LONG> aExpected = aIds;
        if (c.bSwaps)
            std::swap(aExpected[0], aExpected[(size_t)c.nSlot]);
        EXPECT_EQ(std::vector<LONG>(game.m_aCharacterIds, game.m_aCharacterIds + 4), aExpected);
        // A swap keeps the same members selected. After a drop on slot 1 the dragged member still
        // stands ahead of member 3, so the group order holds; only the slot 3 swap reverses it.
        std::vector<LONG> aGroup{aIds[0], aIds[3]};
        if (c.bClicks)
            aGroup = {aIds[0]};
        else if (c.bSwaps && c.nSlot == 3)
            aGroup = {aIds[3], aIds[0]}; // sorted by their new slots
        EXPECT_EQ(game.GetGroup()->GetMemberIds(), aGroup);
        world.ExpectNoHolds();
    }
}

TEST(CUIControlButtonWorldPortrait, ShowsTheMembersNameAndHitPointsAsItsTooltip)
{
    struct Case {
        const char* pszName;
        CPartyMemberDescription member;
        const char* pszHitPoints;
    };
    // The dead member is given 0 of 20 hit points, yet the tooltip must hide both numbers.
    const Case aCases[] = {{"living", {12, 20, false}, "12/20"}, {"dead", {0, 20, true}, "?/?"}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        AddParty(world, {c.member});
        CWorldScreenFixture fixture(world);
        COrvCursor cursor;
        world.App().m_pCursor = &cursor;
        COrvCursor* pCursor = &cursor;
        CUIPanel* pPanel = fixture.m_screen.m_cUIManager.GetPanel(1);
        pPanel->GetControl(0)->ShowToolTip();
        // Joining both lines lets the hit points match on either one, while the bar prevents a
        // match that runs across the two.
        const std::string sShown = std::string(pCursor->m_cToolTip.m_sLine1.GetString()) + "|" +
                                   pCursor->m_cToolTip.m_sLine2.GetString();
        EXPECT_NE(sShown.find(c.pszHitPoints), std::string::npos) << sShown;
        // An empty slot shows nothing.
        pCursor->m_cToolTip.m_sLine1.Empty();
        pCursor->m_cToolTip.m_sLine2.Empty();
        pPanel->GetControl(1)->ShowToolTip();
        EXPECT_TRUE(pCursor->m_cToolTip.m_sLine1.IsEmpty() && pCursor->m_cToolTip.m_sLine2.IsEmpty());
        world.ExpectNoHolds();
        // The cursor is local to this pass of the loop, so the application must drop its pointer
        // before the cursor is destroyed.
        world.App().m_pCursor = nullptr;
    }
}
