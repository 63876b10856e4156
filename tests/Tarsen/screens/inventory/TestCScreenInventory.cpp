// The inventory screen: its slot map and hit test, the exchanges of the held item, equipping
// by type, the item sounds, the main panel's weight line, the way a held item comes back when
// the screen is left, and entering a paused game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/messages/CMultiplayerSettings.h"
#include "support/InventoryScreenFixture.h"

namespace {

// The control ids of the slot map and the member slots behind them.
const std::vector<std::pair<DWORD, WORD>>& SlotMap()
{
    // The lambda runs once, on the first call, and later calls get a reference to the same vector.
    // A pair holds the control id first and the member's slot second; the tests below pass control
    // ids to SwapWithSlot and member slots to Put and Slot.
    static const std::vector<std::pair<DWORD, WORD>> aMap = [] {
        // These nine pairs follow no common offset, so they are written out; the loops below add
        // the runs whose control and slot numbers rise together.
        std::vector<std::pair<DWORD, WORD>> a = {{11, 1}, {12, 5}, {13, 6}, {14, 0}, {21, 2}, {22, 7},
                                                 {23, 8}, {24, 4}, {25, 3}};
        // Two runs of three: controls 5 to 7 stand for slots 15 to 17, and controls 15 to 17 for
        // slots 11 to 13. The numbers 15 to 17 thus occur on both sides with different meanings,
        // which makes a mixed-up argument easy to miss.
        for (DWORD n = 0; n < 3; ++n) {
            a.emplace_back(5 + n, (WORD)(15 + n));
            a.emplace_back(15 + n, (WORD)(11 + n));
        }
        // Controls 30 to 45 are slots 18 to 33, the first part of the backpack. Control 32, for
        // example, is slot 20.
        for (DWORD n = 0; n < 16; ++n)
            a.emplace_back(30 + n, (WORD)(18 + n));
        // Controls 73 to 80 continue the backpack with slots 34 to 41, and controls 101 to 108 are
        // the weapon slots 43 to 50. An odd weapon control is a main hand, an even one an off
        // hand.
        for (DWORD n = 0; n < 8; ++n) {
            a.emplace_back(73 + n, (WORD)(34 + n));
            a.emplace_back(101 + n, (WORD)(43 + n));
        }
        return a;
    }();
    return aMap;
}

} // namespace

TEST(CScreenInventory, SlotMapRoundTripsEveryId)
{
    // The parts add up as 9 + 6 + 16 + 16 = 47. The size is checked first because the loop below
    // would pass without a word over a pair missing from the map.
    EXPECT_EQ(SlotMap().size(), 47u); // 51 slots but 9, 10, 14 and 42
    for (const auto& entry : SlotMap()) {
        SCOPED_TRACE(entry.first);
        // Both directions are checked for the same pair, so a slot that two controls claimed would
        // fail one of the two round trips.
        EXPECT_EQ(CScreenInventory::GetCreatureSlot(entry.first), entry.second);
        EXPECT_EQ(CScreenInventory::GetSlotControlId(entry.second), entry.first);
    }
}

TEST(CScreenInventory, HitTestFollowsItsOrderOnOverlaps)
{
    // Groups of slots on one rectangle each; the first of the order wins, the paperdoll last.
    const char* pszPanels = "panel 2 0 0 660 600\n"
                            "button 30 0 0 36 36 INVSLOT 0 0 1 2\nbutton 22 0 0 36 36 INVSLOT 0 0 1 2\n"
                            "button 101 0 0 36 36 INVSLOT 0 0 1 2\n"
                            "button 24 100 0 36 36 INVSLOT 0 0 1 2\nbutton 68 100 0 36 36 INVSLOT 0 0 1 2\n"
                            "button 21 200 0 36 36 INVSLOT 0 0 1 2\nbutton 23 200 0 36 36 INVSLOT 0 0 1 2\n"
                            "button 73 300 0 36 36 INVSLOT 0 0 1 2\nbutton 45 300 0 36 36 INVSLOT 0 0 1 2\n"
                            "button 80 400 0 36 36 INVSLOT 0 0 1 2\n";
    // The panel text lists the losing button first in several groups, such as 30 and 22 before
    // 101, so the expected answers cannot come from the order in which the controls are created.
    CInventoryScreenFixture f(pszPanels);
    const struct {
        const char* pszName;
        LONG x, y;
        LONG nSlot;
    } aCases[] = {
        {"weapon slots first", 10, 10, 101}, {"the ground before the cloak", 110, 10, 68},
        {"a ring before the belt", 210, 10, 23}, {"the first backpack before the second", 300, 0, 45},
        {"the edges count", 436, 36, 80},     {"nothing", 600, 300, -1},
    };
    // The points sit on chosen places: (300, 0) is the upper left corner of its rectangle, and
    // (436, 36) is 400 + 36 and 0 + 36, so the far edges belong to the slot too. The point (600,
    // 300) lies inside the panel but on no slot, which gives -1.
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(f.screen.GetSlotAtPoint(c.x, c.y), c.nSlot);
    }
}

TEST(CScreenInventory, ExchangesFollowTheSlotsRules)
{
    // One exchange: setUp prepares the fixture, act makes the call and returns its result, check
    // looks at what is left. The setUp and check members may be null. A nMessage of 0xFFFFFFFF
    // means that the last message is not compared.
    struct Case {
        const char* pszName;
        std::function<void(CInventoryScreenFixture&)> setUp;
        std::function<BOOL(CInventoryScreenFixture&)> act;
        BOOL bResult;
        DWORD nMessage;
        std::function<void(CInventoryScreenFixture&)> check;
    };
    const Case aCases[] = {
        {"a split takes part of a stack, identified as it was",
         [](auto& f) { f.Put(18, "ARROW", 10, CITEM_IDENTIFIED); },
         [](auto& f) { return f.screen.SwapWithSlot(30, TRUE, 4, TRUE); }, TRUE, 0xFFFFFFFF,
         [](auto& f) {
             // An ASSERT macro returns from the function it stands in, here the lambda. It
             // protects the lines below it from a null item, but the loop over the cases goes on.
             ASSERT_NE(f.screen.m_pHeldItem, nullptr);
             EXPECT_EQ(f.screen.m_pHeldItem->m_useCount1, 4);
             EXPECT_NE(f.screen.m_pHeldItem->m_flags & CITEM_IDENTIFIED, 0u);
             // The split moves units and makes none: 10 in the slot less the 4 asked for leaves 6.
             EXPECT_EQ(f.Slot(18)->m_useCount1, 6);
             // The origin is remembered as the control id 30, not as the member's slot 18.
             EXPECT_EQ(f.screen.m_nHeldItemSlot, 30);
         }},
        {"merging fills the stacks of the same name and identified state",
         [](auto& f) {
             // Slots 18 and 19 hold the same item name and differ in the identified flag, so only
             // slot 18 matches the held arrows.
             f.Put(18, "ARROW", 10, CITEM_IDENTIFIED);
             f.Put(19, "ARROW", 5, 0);
             f.screen.m_pHeldItem = CInventoryScreenFixture::Make("ARROW", 8, CITEM_IDENTIFIED);
         },
         [](auto& f) { return f.screen.SwapWithSlot(32, TRUE, CSCREENINVENTORY_ALL, TRUE); }, TRUE, 0xFFFFFFFF,
         [](auto& f) {
             // The click is on control 32, which is the empty slot 20, yet the 8 held arrows go to
             // slot 18: 10 + 8 = 18. The stack is used up there, so slot 20 stays empty and
             // nothing is held.
             EXPECT_EQ(f.Slot(18)->m_useCount1, 18);
             EXPECT_EQ(f.Slot(19)->m_useCount1, 5);
             EXPECT_EQ(f.Slot(20), nullptr);
             EXPECT_EQ(f.screen.m_pHeldItem, nullptr);
         }},
        {"a double click puts the stack down whole",
         [](auto& f) {
             // The stacks match as in the case above, but the last argument of SwapWithSlot is
             // FALSE, which turns the merging off: slot 18 keeps its 10 and the 8 land in slot 20
             // as a stack of their own.
             f.Put(18, "ARROW", 10, CITEM_IDENTIFIED);
             f.screen.m_pHeldItem = CInventoryScreenFixture::Make("ARROW", 8, CITEM_IDENTIFIED);
         },
         [](auto& f) { return f.screen.SwapWithSlot(32, TRUE, CSCREENINVENTORY_ALL, FALSE); }, TRUE, 0xFFFFFFFF,
         [](auto& f) {
             EXPECT_EQ(f.Slot(18)->m_useCount1, 10);
             ASSERT_NE(f.Slot(20), nullptr);
             EXPECT_EQ(f.Slot(20)->m_useCount1, 8);
         }},
        {"gold picked up becomes the party's",
         [](auto& f) { f.Put(18, "MISC07", 50); },
         [](auto& f) { return f.screen.SwapWithSlot(30, TRUE, CSCREENINVENTORY_ALL, TRUE); }, TRUE, 0xFFFFFFFF,
         [](auto& f) {
             // The stack never becomes a held item: its count of 50 goes to the party's gold, and
             // both the hand and the slot end empty.
             EXPECT_EQ(f.pGame->m_nPartyGold, 50u);
             EXPECT_EQ(f.screen.m_pHeldItem, nullptr);
             EXPECT_EQ(f.Slot(18), nullptr);
         }},
        {"a weapon slot past the member's usable ones",
         [](auto& f) { f.screen.m_nSelectedCharacter = 3; }, // nobody: no usable weapon slot
         [](auto& f) { return f.screen.SwapWithSlot(101, TRUE, CSCREENINVENTORY_ALL, TRUE); }, FALSE,
         CSCREENINVENTORY_STRREF_TOO_FAR, nullptr},
        {"a full backpack takes nothing back",
         [](auto& f) {
             // Slots 18 to 41 are the whole backpack, 24 places. The sword to be given comes from
             // weapon slot 43, because lifting one out of the backpack would free a place for it
             // to return to.
             for (int n = 18; n <= 41; ++n)
                 f.Put(n, "SWORD");
             f.Put(43, "SWORD");
             ASSERT_TRUE(f.screen.SwapWithSlot(101, FALSE, CSCREENINVENTORY_ALL, TRUE));
         },
         [](auto& f) { return f.screen.GiveToCharacter(0, TRUE); }, FALSE, CSCREENINVENTORY_STRREF_BACKPACK_FULL,
         [](auto& f) { EXPECT_EQ(f.Held(), "SWORD"); }},
        {"a two-hander tries the main hands only",
         [](auto& f) {
             // Slots 43, 45, 47 and 49 are the main hands, controls 101, 103, 105 and 107. Filling
             // them leaves the off hands free, so an equip that tried those as well would succeed
             // without an exchange.
             for (int n : {43, 45, 47, 49})
                 f.Put(n, "SWORD");
             f.screen.m_pHeldItem = CInventoryScreenFixture::Make("2HSWORD");
         },
         [](auto& f) { return f.screen.AutoEquip(); }, TRUE, 0xFFFFFFFF,
         [](auto& f) {
             // None free: the last main hand exchanges; no off hand is touched.
             EXPECT_EQ(CInventoryScreenFixture::Name(f.Slot(49)), "2HSWORD");
             // The exchange hands over the sword that was in slot 49, so AutoEquip returns TRUE
             // although an item is still held afterwards.
             EXPECT_EQ(f.Held(), "SWORD");
             for (int n : {44, 46, 48, 50})
                 EXPECT_EQ(f.Slot(n), nullptr);
         }},
        {"a shield goes to an off hand",
         [](auto& f) { f.screen.m_pHeldItem = CInventoryScreenFixture::Make("SHIELD"); },
         [](auto& f) { return f.screen.AutoEquip(); }, TRUE, 0xFFFFFFFF,
         [](auto& f) {
             // The off hands are controls 102 to 108 in steps of two, and the first free one is
             // 102, slot 44. The main hand in slot 43 is empty as well and must be passed over.
             EXPECT_EQ(CInventoryScreenFixture::Name(f.Slot(44)), "SHIELD");
             EXPECT_EQ(f.Slot(43), nullptr);
         }},
        {"a book is not placed",
         [](auto& f) { f.screen.m_pHeldItem = CInventoryScreenFixture::Make("BOOK"); },
         [](auto& f) { return f.screen.AutoEquip(); }, FALSE, 0xFFFFFFFF,
         [](auto& f) { EXPECT_EQ(f.Held(), "BOOK"); }},
        {"a letter is not placed",
         [](auto& f) { f.screen.m_pHeldItem = CInventoryScreenFixture::Make("LETTER"); },
         [](auto& f) { return f.screen.AutoEquip(); }, FALSE, 0xFFFFFFFF,
         [](auto& f) { EXPECT_EQ(f.Held(), "LETTER"); }},
        {"an item type of no slot stays held",
         [](auto& f) { f.screen.m_pHeldItem = CInventoryScreenFixture::Make("STRANGE"); },
         [](auto& f) { return f.screen.AutoEquip(); }, FALSE, 0xFFFFFFFF,
         [](auto& f) { EXPECT_EQ(f.Held(), "STRANGE"); }},
        {"a give beyond 512 units",
         [](auto& f) {
             // In the squared form that the reach test uses, this is 400 * 400 + 400 * 400 =
             // 320000, against a limit of 512 * 512 = 262144.
             f.Member(1)->m_pos = POINT{100 + 400, 100 + 300}; // dy 300 counts 400: 566 away
             f.Put(18, "SWORD");
             ASSERT_TRUE(f.screen.SwapWithSlot(30, FALSE, CSCREENINVENTORY_ALL, TRUE));
         },
         [](auto& f) { return f.screen.GiveToCharacter(1, TRUE); }, FALSE, CSCREENINVENTORY_STRREF_TOO_FAR,
         [](auto& f) {
             // A refused give leaves the item in the hand with its origin still known, which is
             // what lets the exchange below return it to control 30.
             EXPECT_EQ(f.Held(), "SWORD");
             // The release puts a refused item back where it came from.
             EXPECT_TRUE(f.screen.SwapWithSlot(30, FALSE, CSCREENINVENTORY_ALL, TRUE));
             EXPECT_EQ(CInventoryScreenFixture::Name(f.Slot(18)), "SWORD");
         }},
        {"a give within reach",
         [](auto& f) {
             f.Put(18, "SWORD");
             ASSERT_TRUE(f.screen.SwapWithSlot(30, FALSE, CSCREENINVENTORY_ALL, TRUE));
         },
         [](auto& f) { return f.screen.GiveToCharacter(1, TRUE); }, TRUE, 0xFFFFFFFF,
         [](auto& f) {
             // The second argument of Slot is the member: the sword arrives in the first backpack
             // slot of member 1.
             EXPECT_EQ(CInventoryScreenFixture::Name(f.Slot(18, 1)), "SWORD");
             // A completed give also forgets whose item it was; -1 stands for no member.
             EXPECT_EQ(f.screen.m_nHeldItemCharacter, -1);
         }},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A new fixture for each case, so that items, gold and the held item of one case cannot
        // leak into the next.
        CInventoryScreenFixture f;
        if (c.setUp)
            c.setUp(f);
        EXPECT_EQ(c.act(f), c.bResult);
        // The message is compared just for the cases that name one; for the others only the result
        // and the check count.
        if (c.nMessage != 0xFFFFFFFF)
            EXPECT_EQ(f.screen.m_nLastMessage, c.nMessage);
        if (c.check)
            c.check(f);
        // This comes after the case's own check and while the fixture is still alive, since a
        // refused exchange must release what it took hold of just as a completed one does.
        f.world.ExpectNoHolds();
    }
}

TEST(CScreenInventory, AGiveToAnotherAreaIsRefused)
{
    CInventoryScreenFixture f;
    CGameArea* pOther = f.world.AddArea("AR0200");
    // Only the area changes. The position stays the one from which the give within reach succeeds
    // above, so the refusal must come from the area and not from the distance.
    f.Member(1)->m_pArea = pOther;
    f.Put(18, "SWORD");
    ASSERT_TRUE(f.screen.SwapWithSlot(30, FALSE, CSCREENINVENTORY_ALL, TRUE));
    EXPECT_FALSE(f.screen.GiveToCharacter(1, TRUE));
    EXPECT_EQ(f.screen.m_nLastMessage, CSCREENINVENTORY_STRREF_TOO_FAR);
    EXPECT_EQ(f.Held(), "SWORD");
    // The member returns to the fixture's own area before the fixture is torn down.
    f.Member(1)->m_pArea = f.pArea;
}

TEST(CScreenInventory, AQuiverExchangeRebuildsTheLaunchersButton)
{
    CInventoryScreenFixture f;
    // The bow is in place before the buttons are built, so the button first shows a launcher with
    // an empty quiver.
    f.Put(43, "BOW");
    f.Member()->SetWeaponSet(0);
    f.Member()->BuildQuickWeaponButtons();
    // This must be a copy. The exchange rebuilds the button in place, and a reference would
    // compare the new state with itself.
    const CQuickButtonData before = f.Member()->m_quickWeapons[0];
    f.screen.m_pHeldItem = CInventoryScreenFixture::Make("ARROW", 20);
    // Control 15 is the first quiver, slot 11; it is not the member's slot 15.
    ASSERT_TRUE(f.screen.SwapWithSlot(15, TRUE, CSCREENINVENTORY_ALL, TRUE));
    EXPECT_EQ(CInventoryScreenFixture::Name(f.Slot(11)), "ARROW");
    const CQuickButtonData& after = f.Member()->m_quickWeapons[0];
    // Any one of the three fields may carry the difference; the test does not fix which of them
    // shows the ammunition.
    EXPECT_TRUE(after.m_icon != before.m_icon || after.m_nCount != before.m_nCount ||
                after.m_launcherIcon != before.m_launcherIcon)
        << "the launcher's button shows the quiver's ammunition";
}

// The main panel selects the button of the member's current weapon set and no other, so that
// the set in use rests on its selected frame.
TEST(CScreenInventory, TheCurrentWeaponSetsButtonIsSelected)
{
    CInventoryScreenFixture f;
    // One fixture serves all three sets on purpose: going from 0 to 2 passes only if the update
    // also clears the button it selected before.
    for (BYTE nSet : {0, 2, 3}) {
        SCOPED_TRACE(nSet);
        // The field is written directly, so nothing but UpdateMainPanel can have moved the
        // selection.
        f.Member()->m_selectedWeaponSet = nSet;
        f.screen.UpdateMainPanel(FALSE);
        for (DWORD n = 0; n < 4; ++n) {
            // The cast gives null both for a missing control and for one that is not a toggle
            // button, and the ASSERT below then ends the test before the pointer is used.
            auto* pButton = dynamic_cast<CUIControlButtonToggle*>(
                f.screen.GetMainPanel()->GetControl(CSCREENINVENTORY_WEAPON_SET_BUTTON + n));
            ASSERT_NE(pButton, nullptr) << "button " << n;
            EXPECT_EQ(pButton->m_bSelected, n == nSet) << "button " << n;
        }
    }
    f.world.ExpectNoHolds();
}

TEST(CScreenInventory, AutoEquipChoosesBySlotTable)
{
    using K = CInventoryAutoEquip;
    // A row gives the item type, the two-handed flag and the expected rule, whose first and last
    // are control ids. Type 20 shows what the flag does: one-handed it steps by 1 through controls
    // 101 to 108, two-handed by 2, which leaves 101, 103, 105 and 107. Type 15 steps by 2 even
    // without the flag. A last of 107 and one of 108 reach the same controls when the step is 2
    // from 101.
    const struct {
        WORD nType;
        BOOL bTwoHanded;
        K::Kind nKind;
        DWORD nFirst, nLast, nStep;
    } aRows[] = {
        {1, FALSE, K::SINGLE, 14, 14, 1},      {70, FALSE, K::SINGLE, 14, 14, 1},    {3, FALSE, K::SINGLE, 21, 21, 1},
        {4, FALSE, K::SINGLE, 25, 25, 1},      {5, FALSE, K::FREE_SLOT, 15, 17, 1},  {14, FALSE, K::FREE_SLOT, 15, 17, 1},
        {31, FALSE, K::FREE_SLOT, 15, 17, 1},  {6, FALSE, K::SINGLE, 12, 12, 1},     {73, FALSE, K::SINGLE, 12, 12, 1},
        {7, FALSE, K::SINGLE, 13, 13, 1},      {72, FALSE, K::SINGLE, 13, 13, 1},    {10, FALSE, K::FREE_SLOT, 22, 23, 1},
        {32, FALSE, K::SINGLE, 24, 24, 1},     {60, FALSE, K::SINGLE, 11, 11, 1},    {68, FALSE, K::SINGLE, 11, 11, 1},
        {12, FALSE, K::NONE, 0, 0, 1},         {39, FALSE, K::NONE, 0, 0, 1},        {15, FALSE, K::RANGE, 101, 107, 2},
        {27, TRUE, K::RANGE, 101, 107, 2},     {20, TRUE, K::RANGE, 101, 108, 2},    {20, FALSE, K::RANGE, 101, 108, 1},
        {44, FALSE, K::RANGE, 101, 108, 1},    {69, TRUE, K::RANGE, 101, 108, 2},    {41, FALSE, K::RANGE, 102, 108, 2},
        {47, FALSE, K::RANGE, 102, 108, 2},    {49, FALSE, K::RANGE, 102, 108, 2},   {53, FALSE, K::RANGE, 102, 108, 2},
        {2, FALSE, K::NONE, 0, 0, 1},          {74, FALSE, K::NONE, 0, 0, 1},        {9, FALSE, K::FREE_SLOT, 5, 7, 1},
        {0, FALSE, K::FREE_SLOT, 5, 7, 1},
    };
    for (const auto& r : aRows) {
        SCOPED_TRACE(r.nType);
        const CInventoryAutoEquip rule = CScreenInventory::GetAutoEquipRule(r.nType, r.bTwoHanded);
        EXPECT_EQ(rule.nKind, r.nKind);
        // A rule of kind NONE names no controls, so its bounds are not compared.
        if (r.nKind != K::NONE) {
            EXPECT_EQ(rule.nFirst, r.nFirst);
            EXPECT_EQ(rule.nLast, r.nLast);
            EXPECT_EQ(rule.nStep, r.nStep);
        }
    }
}

TEST(CScreenInventory, ItemSoundsFollowTheTypeAndTheAppearance)
{
    // Packs two characters into a WORD with the first in the high byte: 'A' and '2' give 0x4132.
    // The casts to BYTE keep a negative char from spreading its sign bits over the other half.
    auto code = [](char c1, char c2) { return (WORD)(((BYTE)c1 << 8) | (BYTE)c2); };
    // The appearance matters for part of the types only. Type 62 sounds like leather with 'A' and
    // '2', while type 61 with 'A' and '5' falls back to the general pair GAM_21B and GAM_21A.
    // Either case of the letter is accepted, as 'a' in type 64 and 'w' in type 68 show.
    const struct {
        WORD nType;
        WORD nAppearance;
        const char* pszDown;
        const char* pszUp;
    } aRows[] = {
        {1, 0, "G_Neck2", "G_Neck1"},           {4, 0, "G_Boot1", "G_Boot1"},
        {20, 0, "G_LgSwd2", "G_LgSwd1"},        {57, 0, "G_LgSwd2", "G_LgSwd1"},
        {47, 0, "G_LgSld2", "G_LgSld1"},        {59, 0, "G_Lethr2", "G_Lethr1"},
        {62, code('A', '2'), "G_Lethr2", "G_Lethr1"}, {64, code('a', '3'), "G_Chain2", "G_Chain1"},
        {66, code('A', '4'), "G_Plate2", "G_Plate1"}, {60, code('W', '1'), "G_Cloak2", "G_Cloak1"},
        {68, code('w', 0), "G_Cloak2", "G_Cloak1"},   {61, code('A', '5'), "GAM_21B", "GAM_21A"},
        {63, code('B', '2'), "GAM_21B", "GAM_21A"},   {73, 0, "G_Cand2", "G_Cand1"},
        {0, 0, "GAM_21B", "GAM_21A"},           {12, 0, "GAM_21B", "GAM_21A"},
        {90, 0, "GAM_21B", "GAM_21A"},
    };
    for (const auto& r : aRows) {
        SCOPED_TRACE(r.nType);
        // TRUE asks for the sound of putting the item down, FALSE for that of picking it up.
        EXPECT_EQ(CScreenInventory::GetItemSound(r.nType, r.nAppearance, TRUE), CResRef(r.pszDown));
        EXPECT_EQ(CScreenInventory::GetItemSound(r.nType, r.nAppearance, FALSE), CResRef(r.pszUp));
    }
    // The put-down item chooses when both are given; neither plays nothing.
    CInventoryScreenFixture f;
    // These two items are never given to the screen or to a member, so the test deletes them
    // itself at the end.
    CItem* pLeather = CInventoryScreenFixture::Make("LEATHER");
    CItem* pSword = CInventoryScreenFixture::Make("SWORD");
    CScreenInventory::PlayItemSound(pLeather, pSword);
    CScreenInventory::PlayItemSound(nullptr, pSword);
    CScreenInventory::PlayItemSound(nullptr, nullptr);
    // Three calls leave two sounds: the leather's put-down sound wins over the sword, then the
    // sword alone gives its pick-up sound. The recorded names are in upper case.
    EXPECT_EQ(f.m_aSounds, (std::vector<std::string>{"G_LETHR2", "G_LGSWD1"}));
    delete pLeather;
    delete pSword;
}

TEST(CScreenInventory, TheReachTestDoesNotOverflow)
{
    // The difference on each axis is 0xFFFFFFFE, too large for a 32-bit LONG. Its square is close
    // to 2 to the power of 64 and exceeds int64_t as well, so widening the subtraction alone does
    // not keep the result in range. The test asks only that the points count as out of reach.
    const POINT a{-0x7FFFFFFF, -0x7FFFFFFF};
    const POINT b{0x7FFFFFFF, 0x7FFFFFFF};
    EXPECT_GT(CScreenInventory::ReachDistanceSquared(a, b), (int64_t)0x40000);
    // Both results equal 512 * 512 = 262144 = 0x40000. A vertical distance weighs four thirds of a
    // horizontal one, so 384 down is as far as 512 across.
    EXPECT_EQ(CScreenInventory::ReachDistanceSquared(POINT{0, 0}, POINT{512, 0}), 0x40000);
    EXPECT_EQ(CScreenInventory::ReachDistanceSquared(POINT{0, 0}, POINT{0, 384}), 0x40000);
}

TEST(CScreenInventory, WeightColourByShareOfTheAllowance)
{
    const struct {
        const char* pszName;
        DWORD nWeight;
        LONG nAllowance;
        COLORREF rgb;
    } aCases[] = {
        {"nothing carried", 0, 100, CSCREENINVENTORY_WHITE},   {"nothing of nothing", 0, 0, CSCREENINVENTORY_WHITE},
        {"something of nothing", 1, 0, CSCREENINVENTORY_RED},  {"below a third", 32, 100, CSCREENINVENTORY_GREEN},
        {"a third", 33, 100, CSCREENINVENTORY_YELLOW},         {"two thirds", 66, 100, CSCREENINVENTORY_RED},
        {"below two thirds", 65, 100, CSCREENINVENTORY_YELLOW},
    };
    // The shares are taken in whole numbers: 33 of 100 already counts as a third and 66 as two
    // thirds. An allowance of zero needs its own answer, white for no weight and red for any.
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(CScreenInventory::GetWeightColor(c.nWeight, c.nAllowance), c.rgb);
    }
    // The main panel's line: a member of no items is white, 40 of 100 yellow.
    CInventoryScreenFixture f;
    auto* pLabel = dynamic_cast<CUIControlLabel*>(f.Main()->GetControl(CSCREENINVENTORY_LABEL_WEIGHT));
    ASSERT_NE(pLabel, nullptr);
    f.screen.UpdateMainPanel(FALSE);
    EXPECT_EQ(pLabel->m_font.m_rgbForeground, CSCREENINVENTORY_WHITE);
    // The four swords weigh 40 together, between the limits of 33 and 66 for an allowance of 100.
    for (int n : {18, 19, 20, 21})
        f.Put(n, "SWORD");
    f.screen.UpdateMainPanel(FALSE);
    EXPECT_EQ(pLabel->m_font.m_rgbForeground, CSCREENINVENTORY_YELLOW);
    // A strength whose row the table lacks carries the table's default: 40 of 50 is red.
    f.Member()->m_derivedStats.m_nSTR = 25;
    // With an allowance of 50, two thirds come to 33, so the same 40 that was yellow is now past
    // the upper limit.
    f.screen.UpdateMainPanel(FALSE);
    EXPECT_EQ(pLabel->m_font.m_rgbForeground, CSCREENINVENTORY_RED);
    EXPECT_NE(pLabel->m_sText.Find("40 / 50"), -1) << pLabel->m_sText.GetString();
}

TEST(CScreenInventory, LeavingPutsTheHeldItemBackWithoutDeletingIt)
{
    // The fill member blocks the better places for the item and may be null; pszWhere selects the
    // checks made after leaving.
    struct Case {
        const char* pszName;
        std::function<void(CInventoryScreenFixture&)> fill;
        const char* pszWhere; // "origin", "backpack", "ground", "leader's ground"
    };
    // The cases walk down the fallbacks of OnLeave in order: the origin, the backpack, the
    // member's pile, the leader's pile. Each one blocks the place at which the case before it
    // ended.
    const Case aCases[] = {
        {"to its origin", nullptr, "origin"},
        {"the origin taken: the backpack", [](auto& f) { f.Put(43, "SHIELD"); }, "backpack"},
        {"all full: the member's pile",
         [](auto& f) {
             f.Put(43, "SHIELD");
             for (int n = 18; n <= 41; ++n)
                 f.Put(n, "SHIELD");
         },
         "ground"},
        {"a member without an area: the leader's pile",
         [](auto& f) {
             f.Put(43, "SHIELD");
             for (int n = 18; n <= 41; ++n)
                 f.Put(n, "SHIELD");
             f.Member()->m_pArea = nullptr;
         },
         "leader's ground"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CInventoryScreenFixture f;
        if (std::string(c.pszWhere) == "leader's ground") {
            // The member without an area is not the leader: the second member holds the item.
            f.screen.m_nSelectedCharacter = 1;
            // The last argument puts the sword on member 1, who was selected above because
            // SwapWithSlot works on the selected member.
            f.Put(43, "SWORD", 1, CITEM_IDENTIFIED, 1);
            ASSERT_TRUE(f.screen.SwapWithSlot(101, FALSE, CSCREENINVENTORY_ALL, TRUE));
            // The origin is refilled only after the sword has been lifted out of it; a shield put
            // there earlier would have been the item picked up.
            f.Put(43, "SHIELD", 1, CITEM_IDENTIFIED, 1);
            for (int n = 18; n <= 41; ++n)
                f.Put(n, "SHIELD", 1, CITEM_IDENTIFIED, 1);
            f.Member(1)->m_pArea = nullptr;
        } else {
            f.Put(43, "SWORD");
            // The pickup comes before the fill, so that control 101 is first recorded as the
            // origin and then found occupied.
            ASSERT_TRUE(f.screen.SwapWithSlot(101, FALSE, CSCREENINVENTORY_ALL, TRUE));
            if (c.fill)
                c.fill(f);
        }
        f.screen.OnLeave();
        EXPECT_EQ(f.screen.m_pHeldItem, nullptr);
        EXPECT_TRUE(f.screen.m_bHeldItemReturned);
        const std::string sWhere = c.pszWhere;
        if (sWhere == "origin")
            EXPECT_EQ(CInventoryScreenFixture::Name(f.Slot(43)), "SWORD");
        if (sWhere == "backpack")
            EXPECT_EQ(CInventoryScreenFixture::Name(f.Slot(18)), "SWORD");
        if (sWhere == "ground" || sWhere == "leader's ground") {
            // The pile is looked up for the fixture's own member. In the last case that is not the
            // holder, which shows that the sword landed with the leader.
            const LONG nPile = f.pGame->GetGroundPile(f.nMember);
            ASSERT_NE(nPile, -1);
            EXPECT_EQ(f.Pile(nPile), (std::vector<std::string>{"SWORD"}));
            EXPECT_TRUE(f.screen.m_bHeldItemOnGround);
        }
        // Gives member 1 its area back before the fixture of this case is destroyed.
        if (sWhere == "leader's ground")
            f.Member(1)->m_pArea = f.pArea;
    }
}

TEST(CScreenInventory, TheGroundPileExchangesAndScrolls)
{
    CInventoryScreenFixture f;
    const LONG nPile = f.screen.GetGroundPile(0, FALSE);
    ASSERT_NE(nPile, -1);
    // A drop on an empty ground slot appends to the pile.
    for (const char* pszName : {"SWORD", "SHIELD", "HELMET"}) {
        f.screen.m_pHeldItem = CInventoryScreenFixture::Make(pszName);
        // Control 72 lies past the end of the pile at all three drops, yet the items land at
        // positions 0, 1 and 2 with no gap.
        EXPECT_TRUE(f.screen.SwapWithSlot(72, FALSE, CSCREENINVENTORY_ALL, TRUE));
    }
    EXPECT_EQ(f.Pile(nPile), (std::vector<std::string>{"SWORD", "SHIELD", "HELMET"}));
    // Picking the last item leaves a hole that the compress request closes.
    EXPECT_TRUE(f.screen.SwapWithSlot(70, FALSE, CSCREENINVENTORY_ALL, TRUE));
    EXPECT_EQ(f.Held(), "HELMET");
    EXPECT_EQ(f.Pile(nPile), (std::vector<std::string>{"SWORD", "SHIELD"}));
    // Scrolling down stops where the first shown position is the count.
    for (int i = 0; i < 5; ++i)
        f.screen.GroundLineDown();
    // Two items are left, so five steps down stop at 2. The page and thumb moves below are held to
    // the same range of 0 to 2.
    EXPECT_EQ(f.screen.m_nGroundTop, 2);
    f.screen.GroundPageUp(9);
    EXPECT_EQ(f.screen.m_nGroundTop, 0);
    f.screen.GroundPageDown(9);
    EXPECT_EQ(f.screen.m_nGroundTop, 2);
    // A track of no length: the top.
    f.screen.GroundThumbDrag(7, 0);
    EXPECT_EQ(f.screen.m_nGroundTop, 0);
    // A thumb at the end of its track, 10 of 10, gives the last allowed position, which is the
    // count.
    f.screen.GroundThumbDrag(10, 10);
    EXPECT_EQ(f.screen.m_nGroundTop, 2);
    // A dead member has no pile to exchange with, but leaving uses it.
    f.Member()->m_nHitPoints = 0;
    // The pile found earlier is cached for the member. Clearing the mark makes the next call look
    // it up again, now with the member dead.
    f.screen.m_abGroundPileCached[0] = FALSE;
    EXPECT_EQ(f.screen.GetGroundPile(0, FALSE), -1);
    // TRUE admits the dead member, and it must find the same pile as before rather than a new one.
    EXPECT_EQ(f.screen.GetGroundPile(0, TRUE), nPile);
    // Slot 43 and the whole backpack are filled so that the helmet has nowhere to go but the
    // ground.
    f.Put(43, "SHIELD");
    for (int n = 18; n <= 41; ++n)
        f.Put(n, "SHIELD");
    // Names member 0 and ground control 70 as the place the held helmet came from, so that OnLeave
    // tries the pile.
    f.screen.m_nHeldItemCharacter = 0;
    f.screen.m_nHeldItemSlot = 70;
    f.screen.OnLeave();
    EXPECT_EQ(f.Pile(nPile), (std::vector<std::string>{"SWORD", "SHIELD", "HELMET"}));
}

TEST(CScreenInventory, AnEmptyPileShowsAnEmptyScrollBar)
{
    CInventoryScreenFixture f;
    ASSERT_NE(f.screen.GetGroundPile(0, FALSE), -1);
    // A count of zero is the edge case for placing the thumb: it must rest at 0.
    f.screen.UpdateGroundScrollBar();
    auto* pBar = dynamic_cast<CUIControlScrollBar*>(f.Main()->GetControl(CSCREENINVENTORY_GROUND_SCROLLBAR));
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetThumbPosition(), 0);
    f.screen.GroundLineDown();
    // The count is also the lowest position allowed, so with no items a step down goes nowhere.
    EXPECT_EQ(f.screen.m_nGroundTop, 0);
}

TEST(CScreenInventory, APausedGameWarnsOnceEverThenInALine)
{
    CInventoryScreenFixture f;
    CScreenWorld world;
    // The application now points at a local object, so the pointer is cleared again in the last
    // line. The world screen is destroyed before the fixture, whose teardown would otherwise find
    // a dangling pointer.
    f.world.App().m_pScreenWorld = &world;
    f.pGame->m_cPermissions.SetPermission(4, 1);
    // Cleared by hand so that the first pass of the loop counts as the first time ever.
    f.screen.m_bPauseWarningShown = FALSE;
    // The first time ever a message pop-up, then the red line.
    for (int nEntry = 0; nEntry < 2; ++nEntry) {
        SCOPED_TRACE(nEntry);
        world.m_bPaused = 1;
        // Reset on each entry, so that a message found afterwards was written by this call.
        f.screen.m_nLastMessage = 0xFFFFFFFF;
        f.screen.CheckPauseOnEnter();
        EXPECT_TRUE(f.screen.m_bPauseWarningShown);
        if (nEntry == 0) {
            ASSERT_NE(f.screen.GetTopPopup(), nullptr);
            EXPECT_EQ(f.screen.GetTopPopup()->m_nID, CSCREENINVENTORY_PANEL_MESSAGE1);
            EXPECT_EQ(f.screen.m_nErrorState, CSCREENINVENTORY_ERROR_PAUSE_WARNING);
            EXPECT_EQ(f.screen.m_strErrorText, CSCREENINVENTORY_STRREF_PAUSE_WARNING);
            // The pop-up must be closed here, since the second pass expects none to be open.
            f.screen.OnPopupDone();
            EXPECT_FALSE(f.screen.IsPopupOpen()) << "Enter presses its one button";
        } else {
            EXPECT_FALSE(f.screen.IsPopupOpen());
            EXPECT_EQ(f.screen.m_nLastMessage, CSCREENINVENTORY_STRREF_PAUSE_WARNING);
            EXPECT_EQ(f.screen.m_rgbLastMessage, CSCREENINVENTORY_RED);
        }
        EXPECT_EQ(world.m_bPaused, 0) << "the game goes on";
    }
    // Without the pause permission the game stays paused with a notice.
    f.pGame->m_cPermissions.SetPermission(4, 0);
    // The loop left the game running, so it is paused again for this part. The warning has already
    // been shown by now, yet a pop-up must still appear: the notice is not bound by the once-only
    // rule.
    world.m_bPaused = 1;
    f.screen.CheckPauseOnEnter();
    EXPECT_EQ(world.m_bPaused, 1);
    ASSERT_NE(f.screen.GetTopPopup(), nullptr);
    EXPECT_EQ(f.screen.m_nErrorState, CSCREENINVENTORY_ERROR_PAUSE_NOTICE);
    EXPECT_EQ(f.screen.m_strErrorText, CSCREENINVENTORY_STRREF_PAUSED_NOTICE);
    f.screen.OnPopupCancel();
    f.world.App().m_pScreenWorld = nullptr;
}

TEST(CScreenInventory, LeavingTheScreenWithdrawsTheViewedCharacter)
{
    CInventoryScreenFixture f;
    f.world.SetMode(CTestWorld::Mode::Host);
    CMultiplayerSettings& settings = f.pGame->m_cMultiplayerSettings;
    // Read once and kept, so that both checks below ask about the same player.
    const DWORD nLocal = f.world.Network().m_nLocalPlayerId.load();
    f.screen.m_nSelectedCharacter = 1;
    f.screen.OnActivate();
    EXPECT_EQ(settings.GetCharacterSlotBeingViewed(nLocal), 1);
    // Deactivating must reset the entry that OnActivate wrote for the local player; -1 means that
    // no character is being viewed.
    f.screen.OnDeactivate();
    EXPECT_EQ(settings.GetCharacterSlotBeingViewed(nLocal), -1);
}

TEST(CScreenInventory, KeysSelectMembersAndFollowTheKeyMap)
{
    CInventoryScreenFixture f;
    BYTE* pKeys = f.screen.GetCapturedKeyFlags();
    // The screen reads its keys from this array, and the argument of OnKeyDown is how many of them
    // to handle. The digit is one more than the member's index, so '2' selects member 1.
    pKeys[0] = '2';
    f.screen.OnKeyDown(1);
    EXPECT_EQ(f.screen.m_nSelectedCharacter, 1);
    pKeys[0] = '5'; // past the party
    f.screen.OnKeyDown(1);
    EXPECT_EQ(f.screen.m_nSelectedCharacter, 1);
    // Ninety keys, each taken once.
    std::vector<int> aSeen(256, 0);
    // Counts how often each key code is captured. A code listed twice reaches 2 and drops out of
    // the count of ones below.
    for (SHORT i = 0; i < f.screen.GetNumCapturedKeys(); ++i)
        ++aSeen[f.screen.GetCapturedKeys()[i].key];
    EXPECT_EQ(std::count(aSeen.begin(), aSeen.end(), 1), 90);
}
