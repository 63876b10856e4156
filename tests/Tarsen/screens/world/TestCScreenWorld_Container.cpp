// The world screen's container panel: its sounds and picture by kind, the hidden interface
// around it, the redraw of the shown slots, and the moves of its slots both ways.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/world/CUIControlButtonWorldContainerPicture.h"
#include "Tarsen/screens/world/CUIControlButtonWorldContainerSlot.h"
#include "Tarsen/screens/world/CUIControlScrollBarWorldContainer.h"
#include "support/InventoryScreenFixture.h"
#include "support/WorldScreenFixture.h"

namespace {

// A party member beside a container of the kind, the world screen's panels loaded and the
// game naming both for the panel.
struct CContainerPanelWorld {
    explicit CContainerPanelWorld(WORD nKind = 2)
    {
        // The item files go in before any creature, container or screen exists, so items such as
        // SWORD or MISC07 that a test builds by name have a resource to load from.
        for (const CInventoryTestItem& item : INVENTORY_TEST_ITEMS)
            EXPECT_TRUE(world.Resources().Add(std::string(item.pszName) + ".ITM", InventoryTestItemFile(item)));
        pScreen = std::make_unique<CWorldScreenFixture>(world);
        pArea = world.AddArea("AR0100");
        nMember = world.AddCreature(pArea, {100, 100});
        world.AddPartyMember(nMember);
        world.Creature(nMember)->m_nHitPoints = 10;
        nContainer = world.AddContainer(pArea, {120, 100});
        Container()->m_nContainerType = nKind;
        world.Game().m_nCurrentContainer = nContainer;
        world.Game().m_nContainerOpener = nMember;
        world.App().m_pActiveEngine = &Screen();
        // Installed last, so sounds played while the world is being set up are not recorded. The
        // lambda holds this, which ties it to the lifetime of the fixture.
        world.App().cSoundMixer.m_fnPlayWatcher = [this](const CResRef& sound, int) {
            aSounds.push_back(sound.FormatResRef().GetString());
        };
    }
    ~CContainerPanelWorld()
    {
        // Both pointers refer to things this fixture owns. They are cleared in the destructor body
        // because members are destroyed afterwards in reverse order: aSounds goes first, then
        // pScreen, while world is still alive and could otherwise call the watcher or reach a dead
        // screen.
        world.App().cSoundMixer.m_fnPlayWatcher = nullptr;
        world.App().m_pActiveEngine = nullptr;
    }
    CScreenWorld& Screen() { return pScreen->m_screen; }
    // Looked up by id on each call, so no pointer is kept between steps of a test.
    CGameContainer* Container() { return world.Get<CGameContainer>(nContainer); }
    CUIPanel* Panel() { return Screen().m_cUIManager.GetPanel(CSCREENWORLD_PANEL_CONTAINER); }
    CUIControlButtonWorldContainerSlot* SlotControl(DWORD nId)
    {
        // Gives null when the control is missing or is not a container slot; the tests use the
        // result unchecked, so pass only slot ids.
        return dynamic_cast<CUIControlButtonWorldContainerSlot*>(Panel()->GetControl(nId));
    }
    void Fill(const std::vector<const char*>& aNames)
    {
        for (const char* pszName : aNames)
            Container()->AddItem(new CItem(CResRef(pszName), 1, 0, 0, 0, CITEM_IDENTIFIED));
    }
    // Returns a reference to the stored pointer, so a test can both inspect a slot and put an item
    // in it. Assigning does not free an item already there.
    CItem*& Slot(int n) { return world.Creature(nMember)->m_equipment.m_items[n]; }
    std::vector<std::string> Items()
    {
        // Pumped before reading, so the names include whatever a preceding click left pending.
        // Calling Items() therefore also advances the world.
        world.Pump();
        std::vector<std::string> a;
        for (int i = 0; i < Container()->GetItemCount(); ++i)
            a.push_back(CInventoryScreenFixture::Name(Container()->GetItem(i)));
        return a;
    }

    CTestWorld world;
    std::unique_ptr<CWorldScreenFixture> pScreen;
    CGameArea* pArea = nullptr;
    LONG nMember = -1;
    LONG nContainer = -1;
    std::vector<std::string> aSounds;
};

} // namespace

TEST(CScreenWorld_Container, SoundsAndPictureFollowTheKind)
{
    // The last row holds kinds outside 1 to 12, on both sides of the range; they get the same
    // picture as kind 10.
    const struct {
        SHORT nKind;
        const char* pszOpen;
        const char* pszPicture;
        const char* pszClose;
    } aRows[] = {
        {1, "GAM_12A1", "CONTSACK", "GAM_12A"}, {2, "AMB_D05A", "CONTCHST", "AMB_D05B"}, {3, "AMB_D05A", "CONTDRWR", "AMB_D13"},
        {4, "AMB_D18", "CONTGRND", ""},         {5, "AMB_D08", "CONTTABL", ""},          {6, "AMB_D07", "CONTSHLF", ""},
        {7, "AMB_D07", "CONTALTR", ""},         {8, "AMB_D18", "", ""},                  {9, "GAM_06", "CONTBOOK", "GAM_05"},
        {10, "AMB_D08G", "CONTBODY", ""},       {11, "AMB_D12", "CONTBARL", "AMB_D13"},  {12, "AMB_D05A", "CONTCRAT", "AMB_D05B"},
        {0, "", "CONTBODY", ""},                {-1, "", "CONTBODY", ""},                {13, "", "CONTBODY", ""},
    };
    for (const auto& r : aRows) {
        SCOPED_TRACE(r.nKind);
        EXPECT_EQ(CScreenWorld::GetContainerOpenSound(r.nKind), CResRef(r.pszOpen));
        EXPECT_EQ(CScreenWorld::GetContainerPicture(r.nKind), CResRef(r.pszPicture));
        EXPECT_EQ(CScreenWorld::GetContainerCloseSound(r.nKind), CResRef(r.pszClose));
    }
    // A kind-8 container opened and closed: its sound, no picture, no closing sound.
    CContainerPanelWorld w(8);
    w.Screen().OpenContainerPanel();
    EXPECT_EQ(w.Screen().GetBottomPanelId(), CSCREENWORLD_PANEL_CONTAINER);
    auto* pPicture = dynamic_cast<CUIControlButtonWorldContainerPicture*>(w.Panel()->GetControl(50));
    ASSERT_NE(pPicture, nullptr);
    EXPECT_TRUE(pPicture->GetPicture().IsEmpty());
    w.Screen().CloseContainerPanel();
    // Compared after the close and against the whole list, so an extra sound from either step
    // fails the test.
    EXPECT_EQ(w.aSounds, (std::vector<std::string>{"AMB_D18"}));
    EXPECT_EQ(w.Screen().GetBottomPanelId(), CSCREENWORLD_NO_PANEL);
}

TEST(CScreenWorld_Container, AHiddenInterfaceShowsWithThePanel)
{
    CContainerPanelWorld w;
    w.Screen().HideInterface();
    w.Screen().OpenContainerPanel();
    // Opening lifts the earlier hide, and closing has to put it back.
    EXPECT_FALSE(w.Screen().IsInterfaceHidden());
    w.Screen().CloseContainerPanel();
    EXPECT_TRUE(w.Screen().IsInterfaceHidden());
    // Shown with no count owed, it stays shown and the count stays 0.
    w.Screen().UnhideInterface();
    // Set directly, so the starting count does not depend on what UnhideInterface did to it.
    w.Screen().m_nHideInterfaceCount = 0;
    w.Screen().OpenContainerPanel();
    w.Screen().CloseContainerPanel();
    EXPECT_FALSE(w.Screen().IsInterfaceHidden());
    EXPECT_EQ(w.Screen().m_nHideInterfaceCount, 0);
}

TEST(CScreenWorld_Container, AChangedItemRedrawsOnlyItsShownSlot)
{
    CContainerPanelWorld w;
    // Fifteen items at five to a row fill rows 0 to 2.
    w.Fill(std::vector<const char*>(15, "SWORD"));
    w.Screen().OpenContainerPanel();
    // With row 2 on top, control 0 stands for position 10. Position 12 is thus control 12 - 2 * 5
    // = 2, while position 9 lies on row 1, out of view.
    w.Screen().m_nContainerTopRow = 2;
    const struct {
        const char* pszName;
        LONG nContainer;
        SHORT nSlot;
        int nRedrawn; // the control, -1 none, 10 all
    } aCases[] = {
        {"position 12 on row 2", 0, 12, 2}, {"position 9 above the rows", 0, 9, -1},
        {"every slot", 0, -1, 10},          {"another container", 1, 12, -1},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Clears redraws owed from opening the panel or from the previous case, so a positive
        // count can only come from the call below.
        for (DWORD n = 0; n < 10; ++n)
            w.Panel()->GetControl(n)->CancelInvalidate();
        w.Screen().OnContainerItemsChanged(c.nContainer == 0 ? w.nContainer : w.nContainer + 1000, c.nSlot);
        // Controls that must stay untouched are checked too; an expected -1 matches no n, so all
        // ten must be clean.
        for (int n = 0; n < 10; ++n)
            EXPECT_EQ(w.Panel()->GetControl((DWORD)n)->m_nRenderCount > 0, c.nRedrawn == 10 || c.nRedrawn == n) << n;
    }
}

TEST(CScreenWorld_Container, AFullOpenerTakesOnlyGold)
{
    CContainerPanelWorld w;
    // Occupies all 24 pack slots, 18 to 41, leaving no room for the sword.
    for (int n = 18; n <= 41; ++n)
        w.Slot(n) = new CItem(CResRef("SHIELD"), 1, 0, 0, 0, CITEM_IDENTIFIED);
    w.Fill({"SWORD"});
    w.Container()->AddItem(new CItem(CResRef("MISC07"), 25, 0, 0, 0, CITEM_IDENTIFIED));
    const DWORD nGold = w.world.Game().m_nPartyGold;
    w.Screen().OpenContainerPanel();
    w.SlotControl(0)->OnLButtonClick(0, 0);
    EXPECT_EQ(w.Items(), (std::vector<std::string>{"SWORD", "MISC07"})) << "the sword stays";
    // The refused sword still holds position 0, so the gold is still under control 1.
    w.SlotControl(1)->OnLButtonClick(0, 0);
    EXPECT_GT(w.world.Game().m_nPartyGold, nGold) << "gold is always taken";
    EXPECT_EQ(w.Items(), (std::vector<std::string>{"SWORD"}));
}

TEST(CScreenWorld_Container, MovesScrollToTheSlotTheyFill)
{
    CContainerPanelWorld w;
    w.Fill(std::vector<const char*>(10, "SWORD"));
    w.Slot(18) = new CItem(CResRef("SHIELD"), 1, 0, 0, 0, CITEM_IDENTIFIED);
    w.Screen().OpenContainerPanel();
    // The eleventh item: the list shows its row.
    w.SlotControl(10)->OnLButtonClick(0, 0);
    EXPECT_EQ(w.Slot(18), nullptr);
    EXPECT_EQ(w.Items().size(), 11u);
    EXPECT_EQ(w.Items().back(), "SHIELD");
    // The new item is at position 10, and 10 / 5 = 2.
    EXPECT_EQ(w.Screen().m_nContainerTopRow, 2);
    // An item taken into a pack whose first free slot lies further down: its row is shown.
    for (int n = 18; n <= 29; ++n)
        w.Slot(n) = new CItem(CResRef("SHIELD"), 1, 0, 0, 0, CITEM_IDENTIFIED);
    // Needed so that control 0 means position 0, a sword; with row 2 still on top it would be
    // position 10, the shield just moved.
    w.Screen().m_nContainerTopRow = 0;
    w.SlotControl(0)->OnLButtonClick(0, 0);
    EXPECT_EQ(CInventoryScreenFixture::Name(w.Slot(30)), "SWORD");
    // Slot 30 is 12 places past slot 18, which at two slots to a row is row 6.
    EXPECT_EQ(w.Screen().m_nOpenerTopRow, 6);
}

TEST(CScreenWorld_Container, AClientCannotLootWithAnotherPlayersMember)
{
    CContainerPanelWorld w;
    w.Fill({"SWORD"});
    w.world.SetMode(CTestWorld::Mode::Client);
    w.world.Creature(w.nMember)->m_remotePlayerId = CTestWorld::HOST_PLAYER; // the host's member
    // Checks the premise first: if the member were locally controlled, the refusal below would
    // prove nothing.
    ASSERT_FALSE(w.world.Creature(w.nMember)->IsLocallyControlled());
    w.Screen().OpenContainerPanel();
    w.SlotControl(0)->OnLButtonClick(0, 0);
    // Slot 18 is the first place a taken item would land, since this pack starts empty.
    EXPECT_EQ(w.Slot(18), nullptr);
    EXPECT_EQ(CInventoryScreenFixture::Name(w.Container()->GetItem(0)), "SWORD");
}

TEST(CScreenWorld_Container, AThumbOnATrackOfNoLengthShowsTheTop)
{
    // A track length of zero or less gives row 0 whatever the thumb position, while a thumb at the
    // full length, 10 of 10, gives the last row, 8.
    EXPECT_EQ(CUIControlScrollBarWorldContainer::ThumbRow(5, 0, 8), 0);
    EXPECT_EQ(CUIControlScrollBarWorldContainer::ThumbRow(5, -3, 8), 0);
    EXPECT_EQ(CUIControlScrollBarWorldContainer::ThumbRow(10, 10, 8), 8);
    // An empty container: no rows, and the bar stays at the top.
    CContainerPanelWorld w;
    w.Screen().OpenContainerPanel();
    EXPECT_EQ(w.Screen().GetContainerRows(), 0);
    // Asks for row 3 of a list without rows; the request is held to 0 instead of being stored as
    // given.
    w.Screen().SetContainerTopRow(52, 3);
    EXPECT_EQ(w.Screen().m_nContainerTopRow, 0);
}
