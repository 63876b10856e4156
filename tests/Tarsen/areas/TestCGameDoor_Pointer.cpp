// Doors under the pointer: the click that walks the selection to a use point unless a member
// is close, the pointer shapes of the thieving cursor, secret doors, and the outlines and
// fills read back from a drawn frame.
#include <gtest/gtest.h>

#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/ui/COrvCursor.h"
#include "support/DrawnArea.h"
#include "support/GateDoor.h"

namespace {

// A door whose closed outline is the box (100, 200)-(140, 260) and open outline the box
// (60, 200)-(100, 250); use points (90, 270) and (150, 270).
fixtures::AreaObject PointerGate(uint32_t dwFlags)
{
    fixtures::AreaObject o = GateDoor(dwFlags);
    // GateDoor supplies the closed outline; this line replaces the open one. The two boxes touch
    // at x 100 without overlapping, so (120, 230) lies only in the closed box and (80, 230) only
    // in the open one.
    o.aPointLists[0] = {{60, 200}, {100, 200}, {100, 250}, {60, 250}};
    // A number the secret door test can look for: the cursor must not take it while the door is
    // unfound.
    o.door.nCursor = 30;
    return o;
}

// An area loaded with a single door, so that First finds the door under test. Clicks and cursor
// shapes depend on the selection, so a test calls Member before it uses the pointer.
struct CDoorPointer : CDrawnArea {
    explicit CDoorPointer(const fixtures::AreaObject& door, const std::string& sArea = "AR0100")
    {
        fixtures::AreaFile area;
        area.aObjects.push_back(door);
        LoadDrawn(area, {}, sArea);
        pDoor = First<CGameDoor>();
    }
    LONG Member(POINT pos)
    {
        const LONG nId = world.AddCreature(pArea, pos);
        world.AddPartyMember(nId);
        world.Creature(nId)->Select();
        return nId;
    }
    // The action numbers ordered by the queued messages, in order.
    std::vector<std::string> Orders() const { return MessagesOf("CMessageAddAction"); }
    COrvCursor& Cursor() { return *world.App().m_pCursor; }

    CGameDoor* pDoor = nullptr;
};

bool OrderHolds(const std::string& s, const std::string& sPart)
{
    // A plain substring search: the part may stand anywhere in the message text, among its other
    // fields.
    return s.find(sPart) != std::string::npos;
}

} // namespace

TEST(CGameDoor_Pointer, ClickWalksToTheUsePointUnlessAMemberIsNear)
{
    struct Case { const char* pszArea; LONG nMemberX; bool bWalks; };
    // The member stands level with the use point (90, 270), so the squared distance comes from x
    // alone: 28 gives 784, 64 gives 4096 and 65 gives 4225. A distance equal to the limit still
    // counts as near. The other use point, at x 150, is farther away in all four rows.
    const Case aCases[] = {
        {"AR5202", 90 - 28, false}, // 784 within a fifth of 4096
        {"AR5004", 90 - 28, true},  // a tenth of it is 409
        {"AR0100", 90 - 64, false},
        {"AR0100", 90 - 65, true},  // 4225 > 4096
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::string(c.pszArea) + " x " + std::to_string(c.nMemberX));
        CDoorPointer w(PointerGate(0), c.pszArea);
        ASSERT_NE(w.pDoor, nullptr);
        const LONG nMember = w.Member({c.nMemberX, 270});
        // Cleared after Member has run, so that only what the click sends is counted.
        w.world.ClearMessages();
        w.pDoor->OnActionButton({120, 230});
        const std::vector<std::string> asOrders = w.Orders();
        // The walk is a second order behind the door order, not a replacement for it. The size is
        // asserted first because the lines below index the vector.
        ASSERT_EQ(asOrders.size(), c.bWalks ? 2u : 1u);
        EXPECT_TRUE(OrderHolds(asOrders[0], "action 142")) << asOrders[0];
        EXPECT_TRUE(OrderHolds(asOrders[0], "target " + std::to_string(nMember)));
        if (c.bWalks) {
            EXPECT_TRUE(OrderHolds(asOrders[1], "action 23")) << asOrders[1];
            EXPECT_TRUE(OrderHolds(asOrders[1], "point 90,270")) << asOrders[1];
        }
        w.world.ExpectNoHolds();
    }
}

TEST(CGameDoor_Pointer, ThievingPointerNeedsTheSelectedCharactersSkill)
{
    struct Case { const char* pszName; DWORD dwFlags; WORD nTrapped, nDetected; int nCursor; };
    const Case aCases[] = {
        {"a lock", CGameDoor::FLAG_LOCKED, 0, 0, CGameContainer::CURSOR_PICK_LOCK},
        {"a found trap", 0, 1, 1, CGameContainer::CURSOR_DISARM},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::AreaObject door = PointerGate(c.dwFlags);
        door.door.nTrapped = c.nTrapped;
        door.door.nTrapDetected = c.nDetected;
        CDoorPointer w(door);
        w.Member({90, 270}); // its skills are 0
        w.world.Game().m_nPointerMode = 2;
        w.world.Game().m_nChosenCursor = CGameContainer::POINTER_THIEVING;
        w.pDoor->SetCursor(0);
        EXPECT_EQ(w.Cursor().m_nCursor.load(), c.nCursor);
        // The shape still shows which job the door offers, and the greying that a skill of 0 does
        // not allow it. A click with the greyed pointer gives no order and leaves the pointer mode
        // at 2.
        EXPECT_TRUE(w.Cursor().IsGreyed());
        w.world.ClearMessages();
        w.pDoor->OnActionButton({120, 230});
        EXPECT_TRUE(w.Orders().empty());
        EXPECT_EQ(w.world.Game().m_nPointerMode, 2);
    }
    // The key cursor picks only a closed locked door.
    CDoorPointer w(PointerGate(CGameDoor::FLAG_LOCKED));
    w.Member({90, 270});
    w.world.Game().m_nPointerMode = 2;
    w.world.Game().m_nChosenCursor = CGameContainer::POINTER_KEY;
    w.pDoor->SetCursor(0);
    EXPECT_EQ(w.Cursor().m_nCursor.load(), CGameContainer::POINTER_KEY);
    w.world.ClearMessages();
    w.pDoor->OnActionButton({120, 230});
    ASSERT_EQ(w.Orders().size(), 1u);
    EXPECT_TRUE(OrderHolds(w.Orders()[0], "action 148")) << w.Orders()[0];
    // Once an order has been given the pointer mode drops back to 0, unlike after the greyed click
    // above.
    EXPECT_EQ(w.world.Game().m_nPointerMode, 0);
}

TEST(CGameDoor_Pointer, APendingItemIsOrderedOnTheDoor)
{
    CDoorPointer w(PointerGate(0));
    CGameSprite& user = *w.world.Creature(w.Member({90, 270}));
    // The item to use is taken from the member's current button, so the button is filled before
    // the click.
    user.m_currentButton.m_abilityId.m_nKind = CQuickSlotRef::KIND_ITEM;
    user.m_currentButton.m_abilityId.m_nItemSlot = 15;
    w.world.Game().m_nPointerMode = 2;
    w.world.Game().m_nChosenCursor = CGameContainer::POINTER_ABILITY;
    w.pDoor->OnActionButton({120, 230});
    EXPECT_EQ(w.world.Game().m_nPointerMode, 0);
    // This order is looked for in the member's own queue, not among the messages. GetTail needs an
    // entry, hence the check for an empty queue first.
    ASSERT_FALSE(user.GetActionQueue().IsEmpty());
    const CScriptAction& use = *static_cast<const CScriptAction*>(user.GetActionQueue().GetTail());
    EXPECT_EQ(use.m_nActionId, 34);
    EXPECT_EQ(use.m_object2.m_nInstance, w.pDoor->GetId());
}

TEST(CGameDoor_Pointer, HitOnlyOnTheOutlineOfItsStateAndNeverHidden)
{
    struct Case { const char* pszName; DWORD dwFlags; POINT pt; bool bHit; };
    // x 141 is one past the closed outline's right side at 140. The hidden row repeats the point
    // of the first row, so the flag alone turns the hit into a miss.
    const Case aCases[] = {
        {"inside the closed outline", 0, {120, 230}, true},
        {"in the open outline while closed", 0, {80, 230}, false},
        {"inside the open outline", CGameDoor::FLAG_OPEN, {80, 230}, true},
        {"the box's exclusive right edge", 0, {141, 230}, false},
        {"hidden", CGameDoor::FLAG_HIDDEN, {120, 230}, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDoorPointer w(PointerGate(c.dwFlags));
        w.Member({90, 270});
        EXPECT_EQ(w.pDoor->IsOver(c.pt) != FALSE, c.bHit);
    }
}

TEST(CGameDoor_Pointer, HoverOutlinesAndFillsTheCurrentOutline)
{
    for (BOOL bBlts : {TRUE, FALSE}) {
        SCOPED_TRACE(bBlts ? "translucent" : "outlines only");
        CDoorPointer w(PointerGate(0));
        w.Member({90, 270});
        w.Frame();
        const DWORD dwGround = w.Pixel(120, 230);
        // A global switch, so each pass sets its own value before drawing the hovered frame.
        g_bTranslucentBlts = bBlts;
        w.pArea->m_nHoveredObjectId = w.pDoor->GetId();
        w.Frame();
        EXPECT_EQ(w.Pixel(120, 200), w.Stored(CGAMECONTAINER_COLOUR_HOVER)); // the top edge
        EXPECT_EQ(w.Pixel(100, 230), w.Stored(CGAMECONTAINER_COLOUR_HOVER)); // the left edge
        // The fill is the hover colour mixed with the ground sampled before the hover. Without
        // translucent drawing the inside keeps the bare ground and only the edges change.
        EXPECT_EQ(w.Pixel(120, 230), bBlts ? w.Blended(CGAMECONTAINER_COLOUR_HOVER, dwGround) : dwGround);
        EXPECT_EQ(w.Pixel(80, 230), dwGround); // the open outline is not the current one
        EXPECT_EQ(w.Pixel(160, 230), dwGround);
    }
}

TEST(CGameDoor_Pointer, SecretDoorIsGroundUntilFound)
{
    CDoorPointer w(PointerGate(CGameDoor::FLAG_SECRET));
    w.Member({90, 270});
    w.Frame();
    // This sample also stands for the ground at (120, 200) in the checks below, so the area has to
    // have one colour at both points.
    const DWORD dwGround = w.Pixel(120, 230);
    w.pDoor->SetCursor(0);
    EXPECT_NE(w.Cursor().m_nCursor.load(), 30);
    w.world.ClearMessages();
    w.pDoor->OnActionButton({120, 230});
    // Other orders are allowed here; only the one that targets a door, action 142, would betray
    // it.
    for (const std::string& s : w.Orders())
        EXPECT_FALSE(OrderHolds(s, "action 142")) << s;
    // Its countdown does not give it away.
    w.pDoor->m_nHighlightCountdown = 10;
    w.pArea->m_nHoveredObjectId = w.pDoor->GetId();
    w.Frame();
    EXPECT_EQ(w.Pixel(120, 200), dwGround);
    // Found, it is outlined in its own colour while the countdown runs.
    w.pDoor->m_dwFlags |= CGameDoor::FLAG_FOUND;
    // The hover is still set from above, yet the colour expected is that of a found secret, not
    // the hover colour.
    w.Frame();
    EXPECT_EQ(w.Pixel(120, 200), w.Stored(CGAMECONTAINER_COLOUR_FOUND_SECRET));
    EXPECT_EQ(w.Pixel(120, 230), w.Blended(CGAMECONTAINER_COLOUR_FOUND_SECRET, dwGround));
    // The door is still found and hovered; with the countdown at 0 neither is enough to draw its
    // outline.
    w.pDoor->m_nHighlightCountdown = 0;
    w.Frame();
    EXPECT_EQ(w.Pixel(120, 200), dwGround);
}
