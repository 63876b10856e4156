// Containers under the pointer: the hit test of piles and pick polygons, the click that walks
// the selection to a container and opens it, the thieving pointer, and the outlines and
// fills read back from a drawn frame.
#include <gtest/gtest.h>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageSetContainerItem.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/ui/COrvCursor.h"
#include "fixtures/AnimationWriter.h"
#include "support/DrawnArea.h"

namespace {

// A chest at (120, 230) whose pick polygon is the box (100, 200)-(140, 260).
fixtures::AreaObject PointerChest(uint32_t dwFlags, uint16_t nType = 2, std::vector<fixtures::AreaItem> aItems = {})
{
    fixtures::AreaObject o;
    o.kind = fixtures::AreaObjectKind::Container;
    o.sName = "Chest";
    o.x = 120;
    o.y = 230;
    o.dwFlags = dwFlags;
    o.container.bWritten = true;
    o.container.nType = nType;
    // Left, top, right, bottom. The box holds the extremes of the polygon below, so a test that
    // changes one must change the other, as the pile test does when it zeroes the box and clears
    // the points.
    const uint16_t aBox[4] = {100, 200, 140, 260};
    std::copy(aBox, aBox + 4, o.container.aBox);
    o.container.aItems = std::move(aItems);
    o.bPointLists = true;
    o.aPointLists[0] = {{100, 200}, {140, 200}, {140, 260}, {100, 260}};
    return o;
}

// Loads one area from the given objects and keeps its first container. pContainer stays null when
// the area yields none, so a test should check it before use if its table of objects varies.
struct CContainerPointer : CDrawnArea {
    explicit CContainerPointer(const std::vector<fixtures::AreaObject>& aObjects)
    {
        fixtures::AbilityFile gem;
        gem.item.nType = 1;
        // Added before the area loads, so that a container item named GEM has its file to refer
        // to.
        Add("GEM.ITM", fixtures::WriteAbilityFile(gem));
        fixtures::AreaFile area;
        area.aObjects = aObjects;
        LoadDrawn(area);
        pContainer = First<CGameContainer>();
    }
    // Puts a creature in the area, in the party and in the selection, in that order, and returns
    // its id. The clicks below give their orders to the selection, so a test without a member has
    // nobody to send.
    LONG Member(POINT pos)
    {
        const LONG nId = world.AddCreature(pArea, pos);
        world.AddPartyMember(nId);
        world.Creature(nId)->Select();
        return nId;
    }
    COrvCursor& Cursor() { return *world.App().m_pCursor; }

    CGameContainer* pContainer = nullptr;
};

} // namespace

TEST(CGameContainer_Pointer, HitNeedsItemsInAPileAndAPartyLeader)
{
    struct Case { const char* pszName; uint16_t nType; bool bItem; bool bMember; POINT pt; bool bHit; };
    // One row for each reason to hit or miss. The point of the second row, x 150, lies past the
    // right edge at 140, while the other rows all use a point well inside, so only the leader, the
    // type or the items can decide them.
    const Case aCases[] = {
        {"inside the polygon", 2, false, true, {120, 230}, true},
        {"outside the box", 2, false, true, {150, 230}, false},
        {"no party leader", 2, false, false, {120, 230}, false},
        {"an empty pile", 4, false, true, {120, 230}, false},
        {"a pile with an item", 4, true, true, {120, 230}, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::vector<fixtures::AreaItem> aItems;
        if (c.bItem)
            aItems.push_back({"GEM", 0, 1});
        CContainerPointer w({PointerChest(0, c.nType, aItems)});
        ASSERT_NE(w.pContainer, nullptr);
        // At y 300 the member stands below the box, which ends at 260, so it never covers the
        // point under test.
        if (c.bMember)
            w.Member({120, 300});
        // IsOver gives a BOOL, and comparing it with FALSE lets any nonzero value count as a hit.
        EXPECT_EQ(w.pContainer->IsOver(c.pt) != FALSE, c.bHit);
    }
}

TEST(CGameContainer_Pointer, ClickWalksThereThenOpens)
{
    CContainerPointer w({PointerChest(0)});
    const LONG nMember = w.Member({120, 300});
    // Drops what the setup sent, so the counts below belong to the click alone.
    w.world.ClearMessages();
    w.pContainer->OnActionButton({120, 230});
    const std::vector<std::string> asOrders = w.MessagesOf("CMessageAddAction");
    ASSERT_EQ(asOrders.size(), 2u);
    // Each goes to the head of the queue, so the walk runs first.
    EXPECT_NE(asOrders[0].find("action 112 param1 " + std::to_string(w.pContainer->GetId())), std::string::npos)
        << asOrders[0];
    EXPECT_NE(asOrders[1].find("action 23 param1 -1 point 120,230"), std::string::npos) << asOrders[1];
    // The orders are addressed to the selected member, while the container appears only as a
    // parameter of the opening action.
    EXPECT_NE(asOrders[1].find("target " + std::to_string(nMember)), std::string::npos);
    w.pContainer->SetCursor(0);
    EXPECT_EQ(w.Cursor().m_nCursor.load(), CGameContainer::CURSOR_CONTAINER);
    // Outside a session the click asks for no item list. The next test covers the other side.
    EXPECT_TRUE(w.MessagesOf("CMessageSetContainerItem").empty());
}

TEST(CGameContainer_Pointer, ClickInASessionAsksForTheWholeList)
{
    CContainerPointer w({PointerChest(0, 2, {{"GEM", 0, 1}})});
    // The area is already loaded here, so only the click and what follows it run as a client.
    w.world.SetMode(CTestWorld::Mode::Client);
    w.Member({120, 300});
    w.world.ClearMessages();
    w.pContainer->OnActionButton({120, 230});
    const std::vector<std::string> asAsked = w.MessagesOf("CMessageSetContainerItem");
    ASSERT_EQ(asAsked.size(), 1u);
    const std::string sId = std::to_string(w.pContainer->GetId());
    // With a start position of 0, rfind returns 0 only if the text begins with this prefix. The
    // container is both target and source of the request.
    EXPECT_EQ(asAsked[0].rfind("CMessageSetContainerItem target " + sId + " source " + sId, 0), 0u) << asAsked[0];
    EXPECT_NE(asAsked[0].find("slot 32767"), std::string::npos) << asAsked[0];
    // Where it runs, nothing is added and the list goes out.
    w.world.ClearMessages();
    // The request is rebuilt by hand with an empty item and run directly, which stands for its
    // arrival at the machine that answers it.
    CMessageSetContainerItem asked(CItem(), CMessageSetContainerItem::FIRST_FREE_SLOT, 0, w.pContainer->GetId(),
                                   w.pContainer->GetId());
    asked.Run();
    // Still the one gem from the setup: the empty item of the request took no slot.
    EXPECT_EQ(w.pContainer->GetItemCount(), 1);
    EXPECT_EQ(w.MessagesOf("CMessageSetContainerItems").size(), 1u);
    w.world.SetMode(CTestWorld::Mode::SinglePlayer);
}

TEST(CGameContainer_Pointer, PickingALockWithoutTheSkillIsGreyedAndDoesNothing)
{
    CContainerPointer w({PointerChest(CGameContainer::FLAG_LOCKED)});
    w.Member({120, 300}); // its skills are 0
    COrvGame& game = w.world.Game();
    // Pointer mode 2 makes the chosen cursor decide what a click means, so both fields have to be
    // set before SetCursor and OnActionButton.
    game.m_nPointerMode = 2;
    game.m_nChosenCursor = CGameContainer::POINTER_THIEVING;
    w.pContainer->SetCursor(0);
    EXPECT_EQ(w.Cursor().m_nCursor.load(), CGameContainer::CURSOR_PICK_LOCK);
    EXPECT_TRUE(w.Cursor().IsGreyed());
    w.world.ClearMessages();
    w.pContainer->OnActionButton({120, 230});
    EXPECT_TRUE(w.MessagesOf("CMessageAddAction").empty());
    // A refused click leaves the choice standing, unlike the key click below, which sets the mode
    // back to 0.
    EXPECT_EQ(game.m_nPointerMode, 2);
    // The key cursor unlocks it and ends the choice.
    game.m_nChosenCursor = CGameContainer::POINTER_KEY;
    w.pContainer->OnActionButton({120, 230});
    ASSERT_EQ(w.MessagesOf("CMessageAddAction").size(), 1u);
    EXPECT_NE(w.MessagesOf("CMessageAddAction")[0].find("action 148"), std::string::npos);
    EXPECT_EQ(game.m_nPointerMode, 0);
    EXPECT_EQ(game.m_cButtonArray.m_nPressedType, CGameContainer::BUTTON_STATE_AFTER_ACTION);
}

TEST(CGameContainer_Pointer, APendingSpellIsOrderedOnTheContainer)
{
    CContainerPointer w({PointerChest(0)});
    CGameSprite& caster = *w.world.Creature(w.Member({120, 300}));
    // The spell is taken from the caster's current button, so its kind and resource must be filled
    // in before the click.
    caster.m_currentButton.m_abilityId.m_nKind = CQuickSlotRef::KIND_SPELL;
    caster.m_currentButton.m_abilityId.m_res = CResRef("SPWI101");
    COrvGame& game = w.world.Game();
    game.m_nPointerMode = 2;
    game.m_nChosenCursor = CGameContainer::POINTER_ABILITY;
    w.pContainer->OnActionButton({120, 230});
    EXPECT_EQ(game.m_nPointerMode, 0);
    // This order is read from the caster's own queue and not from the messages. The check has to
    // stop the test, because GetTail needs a list that is not empty.
    ASSERT_FALSE(caster.GetActionQueue().IsEmpty());
    const CScriptAction& cast = *static_cast<const CScriptAction*>(caster.GetActionQueue().GetTail());
    EXPECT_EQ(cast.m_nActionId, 31);
    EXPECT_EQ(cast.m_object2.m_nInstance, w.pContainer->GetId());
}

TEST(CGameContainer_Pointer, DrawsTheHoverAndTheCountdown)
{
    CContainerPointer w({PointerChest(0)});
    w.Member({120, 300});
    w.Frame();
    // The bare ground is the reference for every later comparison. The next check shows that the
    // top edge has the same colour, so a change there can come only from the outline.
    const DWORD dwGround = w.Pixel(120, 230);
    EXPECT_EQ(w.Pixel(120, 200), dwGround); // nothing to show
    struct Case { const char* pszName; LONG nHovered; SHORT nCountdown; COLORREF rgb; };
    const Case aCases[] = {
        {"hovered", w.pContainer->GetId(), 0, CGAMECONTAINER_COLOUR_HOVER},
        {"counting down", -1, 5, CGAMECONTAINER_COLOUR_COUNTDOWN},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Both fields are set for each row, so the hover of the first row cannot carry over into
        // the second.
        w.pArea->m_nHoveredObjectId = c.nHovered;
        w.pContainer->m_nHighlightCountdown = c.nCountdown;
        w.Frame();
        EXPECT_EQ(w.Pixel(120, 200), w.Stored(c.rgb));
        EXPECT_EQ(w.Pixel(140, 230), w.Stored(c.rgb)); // the right edge, inside the exclusive box
        // The outline has the plain colour, but the inside is mixed with the ground beneath it, so
        // the reference pixel is needed to work out the result.
        EXPECT_EQ(w.Pixel(120, 230), w.Blended(c.rgb, dwGround));
        EXPECT_EQ(w.Pixel(150, 230), dwGround);
    }
}

TEST(CGameContainer_Pointer, PileDrawsItsIconWhereItLies)
{
    fixtures::AnimationCells sack;
    sack.sPrefix = "GSACK01";
    sack.aSuffixes = {""};
    sack.nWidth = 8;
    sack.nHeight = 8;
    // The centre is the point of the cell that lands on the drawing position, here the middle of
    // the 8 by 8 square.
    sack.nCenterX = 4;
    sack.nCenterY = 4;
    fixtures::AreaObject pile = PointerChest(0, CGAMECONTAINER_TYPE_PILE, {{"GEM", 0, 1}});
    pile.x = 200;
    pile.y = 300;
    std::fill(pile.container.aBox, pile.container.aBox + 4, 0); // the cell it lies in
    pile.aPointLists[0].clear();
    // The plain base is used because CContainerPointer loads its area in the constructor, which
    // would leave no moment to add the sack's files first.
    CDrawnArea w;
    for (const auto& file : fixtures::WriteAnimationCells(sack))
        w.Add(file.first, file.second);
    fixtures::AbilityFile gem;
    gem.item.nType = 1;
    w.Add("GEM.ITM", fixtures::WriteAbilityFile(gem));
    fixtures::AreaFile area;
    area.aObjects.push_back(pile);
    w.LoadDrawn(area);
    CGameContainer* pPile = w.First<CGameContainer>();
    ASSERT_NE(pPile, nullptr);
    ASSERT_EQ(pPile->m_nIcons, 1);
    w.Frame();
    // Taken well away from the pile, so the icon cannot colour the reference.
    const DWORD dwGround = w.Pixel(240, 340);
    // Centred on the middle of its cell, (199, 305), eight pixels across.
    EXPECT_NE(w.Pixel(199, 305), dwGround);
    // With the centre at 4, the icon starts at 199 - 4 = 195 and 305 - 4 = 301 and its last column
    // is 195 + 7 = 202. Columns 194 and 203 are therefore the first ones outside it.
    EXPECT_NE(w.Pixel(195, 301), dwGround);
    EXPECT_EQ(w.Pixel(194, 305), dwGround);
    EXPECT_EQ(w.Pixel(203, 305), dwGround);
}
