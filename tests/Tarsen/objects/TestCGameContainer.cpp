// Containers loaded from an area file: the ground pile's box, the pick polygon without its
// collinear points, items and their slots, the expiry of piles, the area written back and
// the image for the peers.
#include <gtest/gtest.h>

#include "Tarsen/screens/CScreenBase.h"

#include <functional>
#include <initializer_list>
#include <memory>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CAreaFileRecord.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/areas/CGameTiledObject.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/effects/CGameEffectPlain.h"
#include "Tarsen/messages/CMessageContainerStatus.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/game/CGameObjectNameTable.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "sarnic/core/CByteReader.h"
#include "fixtures/AnimationWriter.h"
#include "support/ActionWorld.h"
#include "support/LoadedArea.h"
#include "support/WorldScreenFixture.h"

namespace {

// Builds the area record that the container tests start from. The name "Chest" is a default that
// the name lookup tests rely on or replace. The point lists are switched on but left empty, so a
// test that needs a pick polygon fills aPointLists[0] itself before the area is loaded.
fixtures::AreaObject Container(uint16_t nType, uint16_t x, uint16_t y, std::vector<fixtures::AreaItem> aItems = {})
{
    fixtures::AreaObject o;
    o.kind = fixtures::AreaObjectKind::Container;
    o.sName = "Chest";
    o.x = x;
    o.y = y;
    o.container.bWritten = true;
    o.container.nType = nType;
    o.container.aItems = std::move(aItems);
    o.bPointLists = true;
    return o;
}

// Makes a minimal item file in which the flags are what varies. Bit 0 decides whether the item
// outlives a ground pile: KEEP is written with 1 and survives the expiry, GEM and RING are written
// with 0 and go.
fixtures::Bytes ContainerItemFile(uint32_t dwFlags)
{
    fixtures::AbilityFile file;
    file.item.nType = 1;
    file.dwFlags = dwFlags;
    return fixtures::WriteAbilityFile(file);
}

// A saved area file "AR0200" loaded again in second's world of its own, with plain items of
// these names and a plain WED: its first container; null after a failure, which is reported.
CGameContainer* LoadSavedChest(CLoadedArea& second, const fixtures::Bytes& saved,
                               std::initializer_list<const char*> aItems)
{
    // The order matters here. The saved area, its items and its WED have to be added before
    // Resources().Load() runs, and LoadArea can find them only after that.
    second.Add("AR0200.ARE", saved);
    for (const char* pszItem : aItems)
        second.Add(std::string(pszItem) + ".ITM", ContainerItemFile(0));
    fixtures::WedFile wed;
    wed.aOverlays.push_back({40, 30});
    second.Add("AR0200.WED", fixtures::WriteWedFile(wed));
    if (!second.world.Resources().Load()) {
        ADD_FAILURE() << "the saved area's files do not load";
        return nullptr;
    }
    second.pArea = second.world.Game().LoadArea(CResRef("AR0200"), 0, FALSE, FALSE);
    // EXPECT_NE reports a failed load but lets the function run on, so the return below still has
    // to guard against null before it asks for the first container. Callers check the result with
    // ASSERT_NE.
    EXPECT_NE(second.pArea, nullptr);
    return second.pArea != nullptr ? second.First<CGameContainer>() : nullptr;
}

// A bag item and its store, which holds KEEP (which may stay on the ground) and GEM.
void AddBag(CLoadedArea& w, const std::string& sBag)
{
    // The bag item and its store share the name sBag, and that shared name is the link by which
    // emptying the bag finds the .STO file. Everything is added here without loading, so a caller
    // must do this before it calls Load.
    fixtures::AbilityFile bag;
    bag.item.nType = CITEM_TYPE_BAG;
    w.Add(sBag + ".ITM", fixtures::WriteAbilityFile(bag));
    w.Add("KEEP.ITM", ContainerItemFile(1));
    w.Add("GEM.ITM", ContainerItemFile(0));
    fixtures::StoreFile store;
    store.nType = 4;
    store.nCapacity = 8;
    store.aItems = {{"KEEP"}, {"GEM"}};
    w.Add(sBag + ".STO", fixtures::WriteStoreFile(store));
}

// An area loaded with the given objects, with pContainer set to the first container found in it.
// KEEP, GEM and RING are available in each such world; other item names may appear in the area's
// list, but no item file is added for them here.
struct CContainerWorld : CLoadedArea {
    // The item files go in before Load, since the containers read their items while the area
    // loads. The area name is a parameter because the heart names depend on which area the
    // container lies in.
    explicit CContainerWorld(const std::vector<fixtures::AreaObject>& aObjects, const std::string& sArea = "AR0100")
    {
        Add("KEEP.ITM", ContainerItemFile(1));
        Add("GEM.ITM", ContainerItemFile(0));
        Add("RING.ITM", ContainerItemFile(0));
        fixtures::AreaFile area;
        area.aObjects = aObjects;
        Load(area, sArea);
        pContainer = First<CGameContainer>();
    }
    // Lists the item names in slot order and shows an empty slot as "-". The comparisons therefore
    // check positions and holes as well as contents.
    std::vector<std::string> Items() const
    {
        std::vector<std::string> asItems;
        for (int n = 0; n < pContainer->GetItemCount(); ++n) {
            CItem* pItem = pContainer->GetItem(n);
            asItems.push_back(pItem != nullptr ? pItem->GetResRef().FormatResRef().GetString() : "-");
        }
        return asItems;
    }
    CGameContainer* pContainer = nullptr;
};

// Turns points into number pairs, which a vector compares by value, so that a whole polygon can be
// checked with one EXPECT_EQ.
std::vector<std::pair<LONG, LONG>> ContainerPairs(const std::vector<POINT>& aPoints)
{
    std::vector<std::pair<LONG, LONG>> aPairs;
    for (const POINT& pt : aPoints)
        aPairs.push_back({pt.x, pt.y});
    return aPairs;
}

} // namespace

// A pile whose record has no box gets the 16 x 12 search cell around its point. For 37,30 the cell
// is column 37 / 16 = 2 and row 30 / 12 = 2, so the box starts at 32,24 and ends before 48,36.
TEST(CGameContainer, PileWithoutABoxCoversItsCell)
{
    CContainerWorld w({Container(CGAMECONTAINER_TYPE_PILE, 37, 30, {{"GEM"}})});
    ASSERT_NE(w.pContainer, nullptr);
    EXPECT_EQ(w.pContainer->m_box.left, 32);
    EXPECT_EQ(w.pContainer->m_box.top, 24);
    EXPECT_EQ(w.pContainer->m_box.right, 48);
    EXPECT_EQ(w.pContainer->m_box.bottom, 36);
    // A pile stands at the centre of its box, and the box goes back into its record.
    EXPECT_EQ(w.pContainer->m_pos.x, 39);
    // The centre is that of the inclusive edges: (32 + 47) / 2 = 39 and (24 + 35) / 2 = 29. Taking
    // the exclusive edges 48 and 36 would give 40 and 30 instead.
    EXPECT_EQ(w.pContainer->m_pos.y, 29);
    const BYTE* pRecord = w.pContainer->GetRecord().GetRecord();
    // The record keeps four 16-bit edges from 0x38 in the order left, top, right, bottom. Right
    // and bottom are stored inclusive, one less than in m_box: 47 for 48 and 35 for 36.
    EXPECT_EQ(CByteReader::U16At(pRecord + 0x38), 32);
    EXPECT_EQ(CByteReader::U16At(pRecord + 0x3A), 24);
    EXPECT_EQ(CByteReader::U16At(pRecord + 0x3C), 47);
    EXPECT_EQ(CByteReader::U16At(pRecord + 0x3E), 35);
    // A chest keeps its point.
    CContainerWorld chest({Container(2, 37, 30)});
    EXPECT_EQ(chest.pContainer->m_pos.x, 37);
    EXPECT_EQ(chest.pContainer->m_pos.y, 30);
}

// A point goes when the slope into it equals the slope out of it. Vertical runs need a case of
// their own, because their slope would divide by zero; the column case covers it.
TEST(CGameContainer, PickPolygonLosesCollinearPoints)
{
    // aOut is what must remain of aIn, in the same order. In the nearly straight case both slopes
    // come to 333, from 1000 / 3 and from 333 x 1000 / 1000, so the middle point goes. In the wrap
    // case 0,5 lies between 0,10 and 0,0 but stays, as the last point is not measured against the
    // first.
    struct Case { const char* pszName; std::vector<POINT> aIn; std::vector<std::pair<LONG, LONG>> aOut; };
    const Case aCases[] = {
        {"along a row", {{0, 0}, {10, 0}, {20, 0}, {20, 10}}, {{0, 0}, {20, 0}, {20, 10}}},
        {"along a diagonal", {{0, 0}, {10, 10}, {20, 20}}, {{0, 0}, {20, 20}}},
        {"down a column", {{5, 0}, {5, 10}, {5, 30}, {0, 30}}, {{5, 0}, {5, 30}, {0, 30}}},
        {"a square stays", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        // Slopes in thousandths: 1/3 and 333/1000 differ by less than the truncation.
        {"nearly in line", {{0, 0}, {3, 1}, {1003, 334}}, {{0, 0}, {1003, 334}}},
        {"not compared across the wrap", {{0, 0}, {10, 5}, {0, 10}, {0, 5}}, {{0, 0}, {10, 5}, {0, 10}, {0, 5}}},
        {"two points", {{0, 0}, {10, 0}}, {{0, 0}, {10, 0}}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(ContainerPairs(CAreaFileRecord::ReducedPolygon(c.aIn)), c.aOut);
    }
    // A loaded container keeps the reduced polygon.
    fixtures::AreaObject chest = Container(2, 10, 10);
    // List 0 of a container record is its pick polygon. This is the row case again, now taken
    // through the area file and the loader instead of by a direct call.
    chest.aPointLists[0] = {{0, 0}, {10, 0}, {20, 0}, {20, 10}};
    CContainerWorld w({chest});
    EXPECT_EQ(ContainerPairs(w.pContainer->m_aPickPoints), (std::vector<std::pair<LONG, LONG>>{{0, 0}, {20, 0}, {20, 10}}));
}

// SetItem has three outcomes: it empties or fills an existing slot, appends an item given for a
// slot past the end, or refuses a null there. Emptying leaves a hole, so the later slots keep
// their numbers.
TEST(CGameContainer, SlotsKeepHolesAndAppendPastTheEnd)
{
    // An item record without a name is dropped; it takes no slot.
    CContainerWorld w({Container(2, 10, 10, {{"GEM"}, {""}, {"RING"}})});
    EXPECT_EQ(w.Items(), (std::vector<std::string>{"GEM", "RING"}));
    // The pointer has to be kept before the slot is emptied. SetItem(0, nullptr) does not delete
    // the item, and the same object is put back further down.
    CItem* pGem = w.pContainer->GetItem(0);
    EXPECT_TRUE(w.pContainer->SetItem(0, nullptr));
    EXPECT_EQ(w.pContainer->GetItemIndex(CResRef("RING")), 1); // the hole counts
    EXPECT_EQ(w.pContainer->GetItemIndex(CResRef("GEM")), -1);
    // Past the last slot an item is appended; none changes nothing.
    EXPECT_TRUE(w.pContainer->SetItem(7, pGem));
    // Slot 7 of a two-slot container becomes slot 2: the gap is not padded with holes, and the
    // existing hole at slot 0 is not reused.
    EXPECT_EQ(w.Items(), (std::vector<std::string>{"-", "RING", "GEM"}));
    // Earlier calls may have sent messages, so the list is cleared to show that the refused call
    // sends none.
    w.world.ClearMessages();
    EXPECT_FALSE(w.pContainer->SetItem(9, nullptr));
    EXPECT_EQ(w.pContainer->GetItemCount(), 3);
    EXPECT_TRUE(w.world.Messages().empty());
}

namespace {

// The active screen as a container sees it: the notices in order.
struct CNoticeScreen : CScreenBase {
    // Stores each notice as container id and slot. A slot of -1 stands for the whole container,
    // which is what closing the holes reports.
    void OnContainerItemsChanged(LONG nContainerId, SHORT nSlot) override { aNotices.emplace_back(nContainerId, nSlot); }
    std::vector<std::pair<LONG, SHORT>> aNotices;
};

} // namespace

// The steps work on one container in turn, so each depends on the state left by the one before.
// The screen must be told the slot an item really landed in, not the one that was asked for.
TEST(CGameContainer, TellsTheActiveScreenWhichSlotChanged)
{
    CContainerWorld w({Container(2, 10, 10, {{"GEM"}, {"RING"}})});
    CNoticeScreen screen;
    w.world.App().m_pActiveEngine = &screen;
    const LONG nId = w.pContainer->GetId();
    std::unique_ptr<CItem> pRing(w.pContainer->GetItem(1)); // SetItem leaves it to its caller
    // nNotices is the running total after the step and not the number the step adds. A step that
    // must stay silent therefore repeats the total and the last slot of the step before.
    struct Step { const char* pszName; std::function<void()> change; size_t nNotices; SHORT nSlot; };
    // The slots go from GEM, RING to GEM and a hole, then to GEM alone, then to GEM, KEEP. The
    // appended item is asked into slot 0x7FFF, lands in slot 1, and 1 is what the notice carries.
    const Step aSteps[] = {
        {"a slot emptied", [&] { w.pContainer->SetItem(1, nullptr); }, 1, 1},
        {"the holes closed: every slot", [&] { w.pContainer->CompressItems(); }, 2, -1},
        {"an item appended", [&] { w.pContainer->SendAddItem(new CItem(CResRef("KEEP"), 1, 0, 0, 0, 0), 1, 0x7FFF); }, 3, 1},
        {"nothing put past the end tells nothing", [&] { w.pContainer->SetItem(9, nullptr); }, 3, 1},
    };
    for (const Step& step : aSteps) {
        SCOPED_TRACE(step.pszName);
        step.change();
        // This must be an ASSERT, since back() on an empty list is undefined.
        ASSERT_EQ(screen.aNotices.size(), step.nNotices);
        EXPECT_EQ(screen.aNotices.back(), std::make_pair(nId, step.nSlot));
    }
    EXPECT_EQ(w.Items(), (std::vector<std::string>{"GEM", "KEEP"}));
    // The screen is a local declared after the world and so is destroyed first. The pointer is
    // cleared here so that the world is not torn down with a pointer to a dead screen.
    w.world.App().m_pActiveEngine = nullptr;
}

// Loading an area enters its containers in the area's name table, with the container's id as the
// value. The lookup uses "CHEST" for a container named "Chest", so case makes no difference, and
// leading blanks are dropped from the name.
TEST(CGameContainer, ScriptsOfItsAreaFindANamedContainerByName)
{
    struct Case { const char* pszName; const char* pszScriptName; bool bFound; };
    const Case aCases[] = {
        {"a name", "Chest", true},
        {"blanks before the name", "  Chest", true},
        {"another name", "Shelf", false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::AreaObject chest = Container(2, 10, 10);
        chest.sName = c.pszScriptName;
        CContainerWorld w({chest});
        const CVariable* pEntry = w.pArea->GetObjectNameTable()->Find("CHEST");
        // The found and not-found cases share this check. The id is compared only when there is an
        // entry to read.
        ASSERT_EQ(pEntry != nullptr, c.bFound);
        if (pEntry != nullptr)
            EXPECT_EQ(pEntry->m_intValue, w.pContainer->GetId());
    }
}

// In AR6051 a container that receives a heart item is entered in the name table under a name made
// from the item's. The latest holder wins, and an entry is withdrawn only by the container it
// still refers to.
TEST(CGameContainer, HeartsNameTheirHolderInTheirArea)
{
    std::vector<fixtures::AreaObject> aObjects = {Container(2, 10, 10, {{"60HEART3"}, {"60HEART"}}),
                                                  Container(2, 400, 400)};
    aObjects[1].sName = "Altar";
    CContainerWorld w(aObjects, "AR6051");
    CGameObjectNameTable& names = *w.pArea->GetObjectNameTable();
    // Gives the holder's id, or -1 both for a missing entry and for one whose value is -1. The
    // checks after a removal therefore accept either way of clearing a name.
    auto holder = [&](const char* pszName) {
        const CVariable* pEntry = names.Find(pszName);
        return pEntry != nullptr ? pEntry->m_intValue : -1;
    };
    const std::vector<CGameContainer*> aContainers = w.All<CGameContainer>();
    ASSERT_EQ(aContainers.size(), 2u);
    // The order in which the area lists its containers is not assumed. The chest is told from the
    // altar by having items, which works only before anything is moved.
    CGameContainer& chest = *(aContainers[0]->GetItemCount() != 0 ? aContainers[0] : aContainers[1]);
    CGameContainer& altar = *(&chest == aContainers[0] ? aContainers[1] : aContainers[0]);
    // Loaded: HC3 for 60HEART3, HC for the heart of seven characters.
    EXPECT_EQ(holder("HC3"), chest.GetId());
    EXPECT_EQ(holder("HC"), chest.GetId());

    // The heart moves to the altar; taking it out of the chest afterwards leaves the name alone.
    CItem* pHeart = chest.GetItem(0);
    // The altar gets a copy, so for a moment both containers hold a 60HEART3. That makes the order
    // testable: the name has already passed to the altar when the chest gives up its own.
    altar.SetItem(0, new CItem(*pHeart));
    EXPECT_EQ(holder("HC3"), altar.GetId());
    chest.SetItem(0, nullptr);
    EXPECT_EQ(holder("HC3"), altar.GetId());
    // SetItem has let go of the item without deleting it, so the test frees the original. The
    // altar's copy is a separate object and is not affected.
    delete pHeart;
    // Taken out of the container that the name still refers to, the name goes.
    altar.RemoveItem(0);
    EXPECT_EQ(holder("HC3"), -1);
    // Slot 1 still holds the short heart because emptying slot 0 left a hole. The unique_ptr frees
    // the item once the slot has let go of it.
    std::unique_ptr<CItem> pShortHeart(chest.GetItem(1));
    chest.SetItem(1, nullptr);
    EXPECT_EQ(holder("HC"), -1);
    // Other items name nothing.
    chest.SendAddItem(new CItem(CResRef("GEM"), 1, 0, 0, 0, 0), 1, 0x7FFF);
    EXPECT_EQ(holder("HC"), -1);

    // Hearts elsewhere name nothing.
    CContainerWorld other({Container(2, 10, 10, {{"60HEART3"}})});
    // The same item in the default area AR0100 makes no entry, so the area decides as well as the
    // item's name.
    EXPECT_EQ(other.pArea->GetObjectNameTable()->Find("HC3"), nullptr);
}

// Checks the dump line by line, so the order of the lines is fixed along with their text. The
// later cases pick out lines by index and depend on that order.
TEST(CGameContainer, DebugDumpWritesItsKindLockTrapAndContents)
{
    // The 3 is the gem's first use count and shows up as the first number after its name. The ring
    // gives no count and reads 1 there.
    fixtures::AreaObject chest = Container(2, 37, 30, {{"GEM", 1, 3}, {"RING"}});
    chest.container.nLockDifficulty = 25;
    chest.container.nTrapDetection = 60;
    chest.container.nTrapRemoval = 70;
    chest.container.launch = {40, 31};
    chest.container.sScript = "TRAPCHST";
    chest.container.sKey = "KEY01";
    CContainerWorld w({chest});
    // An item without lore reads as identified: the ring is made unknown here.
    w.pContainer->GetItem(1)->m_flags &= ~CITEM_IDENTIFIED;
    // A value of 4 in the second count alone shows that the dump prints the counts in their own
    // order: the ring's line must read 1, 4, 0.
    w.pContainer->GetItem(1)->m_useCount2 = 4;
    CWorldScreenFixture worldScreen(w.world);
    CScreenWorld& screen = worldScreen.m_screen;
    // Empties the display before each dump, so the returned lines come from that one call and
    // their indices start at 0.
    auto dump = [&] {
        screen.m_pMessageDisplay->RemoveAll();
        w.pContainer->DebugDump("Looked at", TRUE);
        std::vector<std::string> asLines;
        for (int i = 0; i < screen.m_pMessageDisplay->GetItemCount(); ++i) {
            CString sLabel, sText;
            screen.m_pMessageDisplay->GetItemText(i, sLabel, sText);
            asLines.push_back(sText.GetString());
        }
        return asLines;
    };
    // The message log keeps each line without the blanks and line feeds around it.
    EXPECT_EQ(dump(), (std::vector<std::string>{
                          "DEBUG DUMP: CGameContainer", "Looked at", "Current Area: AR0100",
                          "Current Position: x=37 y=30", "Container Type: CHEST", "Locked: FALSE",
                          "Lock Difficulty: 25%", "Key Type: KEY01", "Trapped: FALSE", "Trap Detected: FALSE",
                          "Reset Trap: FALSE", "Trap Detection Difficulty: 60%", "Trap Removal Difficulty: 70%",
                          "Trap Script: TRAPCHST", "Trap Launching Point: x=40 y=31", "Contents:",
                          "GEM, 3, 0, 0, IDENTIFIED", "RING, 1, 4, 0"}));

    // The kind by its word; the lock, trap and reset bits read TRUE when set.
    w.pContainer->m_dwFlags = CGameContainer::FLAG_LOCKED | 0x8;
    w.pContainer->m_nTrapped = 1;
    // Type 13 stands for a kind that has no word. Its line ends after the colon, because the log
    // strips the blank that would follow.
    struct Case { WORD nType; const char* pszLine; };
    const Case aCases[] = {{1, "Container Type: BAG"}, {4, "Container Type: PILE"}, {12, "Container Type: CRATE"},
                           {13, "Container Type:"}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszLine);
        w.pContainer->m_nContainerType = c.nType;
        const std::vector<std::string> asLines = dump();
        // Index 10 is read below, so at least 11 lines must exist before the checks go on.
        ASSERT_GE(asLines.size(), 11u);
        EXPECT_EQ(asLines[4], c.pszLine);
        EXPECT_EQ(asLines[5], "Locked: TRUE");
        EXPECT_EQ(asLines[8], "Trapped: TRUE");
        EXPECT_EQ(asLines[10], "Reset Trap: TRUE");
    }
    // Without the flag nothing is written.
    screen.m_pMessageDisplay->RemoveAll();
    w.pContainer->DebugDump("Looked at", FALSE);
    EXPECT_EQ(screen.m_pMessageDisplay->GetItemCount(), 0);
    // The screen belongs to the fixture, which is destroyed before the world. Clearing the pointer
    // keeps the world from holding on to it during its own teardown.
    w.world.App().m_pScreenWorld = nullptr;
}

// The limit is strict: 108000 ticks leave a pile alone and 108001 empty it of items without flag
// bit 0. CompressTime returns FALSE when nothing is left, and the pile then marks itself for
// removal instead of vanishing at once.
TEST(CGameContainer, PileExpiresAfterADay)
{
    struct Case {
        const char* pszName;
        uint16_t nType;
        DWORD nTicks;
        std::vector<std::string> asLeft;
        BYTE bRemoveSelf;
    };
    const Case aCases[] = {
        {"a day changes nothing", CGAMECONTAINER_TYPE_PILE, 108000, {"GEM", "KEEP", "RING"}, 0},
        {"past a day only kept items stay", CGAMECONTAINER_TYPE_PILE, 108001, {"KEEP"}, 0},
        {"a chest never empties", 2, 500000, {"GEM", "KEEP", "RING"}, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CContainerWorld w({Container(c.nType, 100, 100, {{"GEM"}, {"KEEP"}, {"RING"}})});
        EXPECT_TRUE(w.pContainer->CompressTime(c.nTicks));
        // KEEP ends up alone with no "-" around it, so expiry closes the holes left by GEM and
        // RING.
        EXPECT_EQ(w.Items(), c.asLeft);
        EXPECT_EQ(w.pContainer->m_bRemoveSelf, c.bRemoveSelf);
    }
    // A pile of nothing worth keeping goes at its next update.
    CContainerWorld w({Container(CGAMECONTAINER_TYPE_PILE, 100, 100, {{"GEM"}})});
    // The id is taken now because AIUpdate removes the pile from the game. After that call
    // w.pContainer must not be used, and the lookup by id is the way to see that the object is
    // gone.
    const LONG nId = w.pContainer->GetId();
    EXPECT_FALSE(w.pContainer->CompressTime(108001));
    EXPECT_EQ(w.pContainer->m_bRemoveSelf, 1);
    w.pContainer->AIUpdate();
    EXPECT_EQ(w.world.Get(nId), nullptr);
    EXPECT_TRUE(w.All<CGameContainer>().empty());
}

// Writes a changed area to a file image and loads it in a second world, so nothing can survive by
// staying in memory. Container, door and tiled object share the area's point storage, which makes
// a wrong start index in one show up as another's points.
TEST(CGameContainer, AreaRoundTripKeepsObjectsAndTheirLists)
{
    fixtures::AreaObject chest = Container(2, 300, 400, {{"GEM"}, {"RING"}});
    chest.aPointLists[0] = {{290, 390}, {310, 390}, {310, 410}};
    fixtures::AreaObject door;
    door.kind = fixtures::AreaObjectKind::Door;
    door.sName = "Gate";
    door.bPointLists = true;
    // A door's lists are, in order, the open outline, the closed outline, the open squares and the
    // closed squares. The coordinates differ throughout, so swapped lists cannot pass.
    door.aPointLists[0] = {{1, 2}, {3, 4}, {3, 9}};
    door.aPointLists[1] = {{5, 6}, {9, 6}, {9, 9}};
    door.aPointLists[2] = {{10, 11}};
    door.aPointLists[3] = {{12, 13}, {14, 13}};
    fixtures::AreaObject tiled;
    tiled.kind = fixtures::AreaObjectKind::Tiled;
    tiled.sName = "Bridge";
    tiled.bPointLists = true;
    // A tiled object uses two lists, the primary squares and then the secondary ones. They have
    // one and two points, so an exchange would show in the lengths too.
    tiled.aPointLists[0] = {{20, 21}};
    tiled.aPointLists[1] = {{22, 23}, {24, 25}};
    CContainerWorld first({chest, door, tiled});
    // The chest lost one item and took another.
    delete first.pContainer->GetItem(0);
    // The item was deleted first, as SetItem only clears the slot. The order is harmless here
    // because the slot is emptied before anything reads the item again.
    first.pContainer->SetItem(0, nullptr);
    // Slot 5 is past the end, so KEEP is appended after the hole and RING. The container now holds
    // a hole, RING and KEEP when it is saved.
    first.pContainer->SetItem(5, new CItem(CResRef("KEEP"), 1, 0, 0, 0, 0));
    const fixtures::Bytes saved = SavedAreaFile(first.pArea);

    CLoadedArea second;
    CGameContainer* pChest = LoadSavedChest(second, saved, {"KEEP", "GEM", "RING"});
    ASSERT_NE(pChest, nullptr);
    std::vector<std::string> asItems;
    for (int n = 0; n < pChest->GetItemCount(); ++n)
        asItems.push_back(pChest->GetItem(n)->GetResRef().FormatResRef().GetString());
    // The hole is not written. RING moves from slot 1 to slot 0 and KEEP from slot 2 to slot 1,
    // which is also why the loop above can read each slot without a null check.
    EXPECT_EQ(asItems, (std::vector<std::string>{"RING", "KEEP"}));
    EXPECT_EQ(ContainerPairs(pChest->m_aPickPoints), ContainerPairs(first.pContainer->m_aPickPoints));
    CGameDoor* pDoor = second.First<CGameDoor>();
    ASSERT_NE(pDoor, nullptr);
    EXPECT_EQ(ContainerPairs(pDoor->m_aOpenOutline), (std::vector<std::pair<LONG, LONG>>{{1, 2}, {3, 4}, {3, 9}}));
    EXPECT_EQ(ContainerPairs(pDoor->m_aClosedOutline), (std::vector<std::pair<LONG, LONG>>{{5, 6}, {9, 6}, {9, 9}}));
    EXPECT_EQ(ContainerPairs(pDoor->m_aOpenSquares), (std::vector<std::pair<LONG, LONG>>{{10, 11}}));
    EXPECT_EQ(ContainerPairs(pDoor->m_aClosedSquares), (std::vector<std::pair<LONG, LONG>>{{12, 13}, {14, 13}}));
    CGameTiledObject* pTiled = second.First<CGameTiledObject>();
    ASSERT_NE(pTiled, nullptr);
    EXPECT_EQ(ContainerPairs(pTiled->m_aPrimarySquares), (std::vector<std::pair<LONG, LONG>>{{20, 21}}));
    EXPECT_EQ(ContainerPairs(pTiled->m_aSecondarySquares), (std::vector<std::pair<LONG, LONG>>{{22, 23}, {24, 25}}));
}

// Saving must notice a change made directly to an item's field, where no container method was
// called that could have marked the list as changed. Without a change, two saves in a row have to
// give identical bytes.
TEST(CGameContainer, AnItemChangedInPlaceIsWrittenAndAnUnchangedListKeepsTheFilesBytes)
{
    for (const bool bCharged : {false, true}) {
        SCOPED_TRACE(bCharged ? "a gem's count changed where it lies" : "nothing changed");
        CContainerWorld first({Container(2, 300, 400, {{"GEM", 0, 3}, {"RING"}})});
        // This first image is the reference. It is taken from the loaded area before the count is
        // touched, so a difference in the second can come only from that change.
        const fixtures::Bytes before = SavedAreaFile(first.pArea);
        if (bCharged)
            first.pContainer->GetItem(0)->m_useCount1 = 7;
        const fixtures::Bytes saved = SavedAreaFile(first.pArea);
        // One check serves both runs: equal when nothing was changed, different when the count
        // went from 3 to 7. The reload below then shows that the new value itself was written.
        EXPECT_EQ(saved == before, !bCharged);
        CLoadedArea second;
        CGameContainer* pChest = LoadSavedChest(second, saved, {"GEM", "RING"});
        ASSERT_NE(pChest, nullptr);
        ASSERT_EQ(pChest->GetItemCount(), 2);
        EXPECT_EQ(pChest->GetItem(0)->m_useCount1, bCharged ? 7 : 3);
    }
}

// The image holds the name length and name, two 16-bit counts, the container's record, its points
// and then its items. The chest is given a hole and an appended item first, so the item count must
// come from the items present and not from the slots.
TEST(CGameContainer, TransferImageCarriesPointsAndItems)
{
    fixtures::AreaObject chest = Container(2, 10, 10, {{"GEM"}, {"RING"}, {"KEEP"}});
    chest.aPointLists[0] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    CContainerWorld w({chest});
    delete w.pContainer->GetItem(1);
    w.pContainer->SetItem(1, nullptr); // a hole is not sent
    // The slots are now GEM, a hole, KEEP and RING: four slots but three items to send.
    w.pContainer->SetItem(5, new CItem(CResRef("RING"), 1, 0, 0, 0, 0));
    BYTE* pData = nullptr;
    DWORD nSize = 0;
    ASSERT_TRUE(w.pContainer->MarshalTransfer(&pData, &nSize));
    // "AR0100": 6 + 197 + 4 x 4 + 3 x 20.
    EXPECT_EQ(nSize, 279u);
    EXPECT_EQ(pData[0], 6);
    EXPECT_EQ(CByteReader::U16At(pData + 7), 4);
    EXPECT_EQ(CByteReader::U16At(pData + 9), 3);
    // The record's first-item index at 0x40 and first-point index at 0x50 must be 0, because they
    // count from the start of the image's own lists and not from those of the area file.
    EXPECT_EQ(CByteReader::U32At(pData + 11 + 0x40), 0u); // the lists follow the record
    EXPECT_EQ(CByteReader::U32At(pData + 11 + 0x50), 0u);
    // The second item starts at 203 + 16 + 20 = 239, after the points and one 20-byte item. KEEP
    // there proves that the hole was skipped and took no 20 bytes.
    EXPECT_EQ(CResRef(pData + 203 + 16 + 20), CResRef("KEEP"));
    // The buffer is handed to the caller, who releases it with delete[].
    delete[] pData;
    // An image past 4096 bytes is not made.
    for (int n = 0; n < 200; ++n)
        w.pContainer->AddItem(new CItem(CResRef("GEM"), 1, 0, 0, 0, 0));
    // A pointer that is neither null nor usable shows that the failing call itself resets it. With
    // 203 items the image would take 203 + 16 + 203 x 20 = 4279 bytes, past the limit of 4096.
    pData = reinterpret_cast<BYTE*>(1);
    EXPECT_FALSE(w.pContainer->MarshalTransfer(&pData, &nSize));
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(nSize, 0u);
}

// Takes one good image and spoils a single property per case, so each refusal can be traced to one
// check. The length must match the counts exactly: both a missing and an extra byte are refused.
TEST(CGameContainer, ReceivedImageBuildsTheContainerAndHostileOnesAreRefused)
{
    fixtures::AreaObject chest = Container(2, 10, 10, {{"GEM"}, {"RING"}, {"KEEP"}});
    chest.aPointLists[0] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    CContainerWorld w({chest});
    BYTE* pData = nullptr;
    DWORD nSize = 0;
    ASSERT_TRUE(w.pContainer->MarshalTransfer(&pData, &nSize));
    const fixtures::Bytes image(pData, pData + nSize);
    delete[] pData;
    // The image's offsets: name length 0, name 1-6, counts 7 and 9, the record at 11.
    const size_t RECORD = 11;
    struct Case { const char* pszName; std::function<void(fixtures::Bytes&)> fnSpoil; bool bBuilt; };
    // The area case turns AR0100 into AR0109, which is not loaded. The last two record cases leave
    // the image's length right but make the record reach too far: 0 + 5 points where there are 4,
    // and items from index 1 with 3 to read where there are 3.
    const Case aCases[] = {
        {"as sent", [](fixtures::Bytes&) {}, true},
        {"one byte short", [](fixtures::Bytes& b) { b.pop_back(); }, false},
        {"one byte over", [](fixtures::Bytes& b) { b.push_back(0); }, false},
        {"name longer than 8", [](fixtures::Bytes& b) { b[0] = 9; }, false},
        {"an item more than it holds", [](fixtures::Bytes& b) { b[9] = 4; }, false},
        {"an area not loaded", [](fixtures::Bytes& b) { b[6] = '9'; }, false},
        {"record points past the image's", [](fixtures::Bytes& b) { b[RECORD + 0x54] = 5; }, false},
        {"record items past the image's", [](fixtures::Bytes& b) { b[RECORD + 0x40] = 1; }, false},
        {"empty", [](fixtures::Bytes& b) { b.clear(); }, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Each case starts from a fresh copy, so one spoiled byte does not carry over into the
        // next.
        fixtures::Bytes spoilt = image;
        c.fnSpoil(spoilt);
        CGameContainer* pCopy = CGameContainer::ReceiveTransfer(spoilt.data(), (DWORD)spoilt.size());
        ASSERT_EQ(pCopy != nullptr, c.bBuilt);
        if (pCopy == nullptr)
            continue;
        EXPECT_EQ(pCopy->GetArea(), w.pArea);
        EXPECT_EQ(ContainerPairs(pCopy->m_aPickPoints), ContainerPairs(w.pContainer->m_aPickPoints));
        ASSERT_EQ(pCopy->GetItemCount(), 3);
        EXPECT_EQ(pCopy->GetItem(2)->GetResRef(), CResRef("KEEP"));
        EXPECT_EQ(pCopy->m_pos.x, 10);
        // Sender and receiver share one world here, so the copy is added to the same area as the
        // original. It is taken out again before the next case.
        pCopy->RemoveFromArea();
    }
    // Checked after the whole table, so the refused images must leave no hold behind either,
    // whatever stage they were refused at.
    w.world.ExpectNoHolds();
}

// Splits a box into pieces of at most 512 on a side, from left to right or top to bottom.
// Neighbours share an edge value, as right and bottom are exclusive. For 1200 x 300 the widths are
// 512, 512 and 176, so the edges fall at 612, 1124 and 1300.
TEST(CGameContainer, LargeBoxesAreDrawnInPieces)
{
    struct Case { const char* pszName; RECT box; std::vector<RECT> aPieces; };
    const Case aCases[] = {
        {"1200 x 300", {100, 50, 1300, 350}, {{100, 50, 612, 350}, {612, 50, 1124, 350}, {1124, 50, 1300, 350}}},
        {"512 x 512 is itself", {0, 0, 512, 512}, {{0, 0, 512, 512}}},
        {"300 x 600", {0, 0, 300, 600}, {{0, 0, 300, 512}, {0, 512, 300, 600}}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::vector<RECT> aPieces;
        // The output list starts out empty for each case, so its size is the number of pieces made
        // by this one call.
        CGameContainer::BuildDrawTiles(c.box, aPieces);
        ASSERT_EQ(aPieces.size(), c.aPieces.size());
        for (size_t i = 0; i < aPieces.size(); ++i) {
            EXPECT_EQ(aPieces[i].left, c.aPieces[i].left);
            EXPECT_EQ(aPieces[i].top, c.aPieces[i].top);
            EXPECT_EQ(aPieces[i].right, c.aPieces[i].right);
            EXPECT_EQ(aPieces[i].bottom, c.aPieces[i].bottom);
        }
    }
}

namespace {

// Makes an effect with the given opcode and an otherwise reset record, so that the outcome depends
// on the opcode and on the container's own state.
CGameEffect* ContainerEffect(WORD nOpcode)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    return new CGameEffectPlain(record, POINT{0, 0}, -1, 0, 0, CGAMEEFFECT_PLACEMENT_LEVEL);
}

} // namespace

// Each part counts messages as well as checking the state, because the peers learn of a change
// through them. A change that has already happened must not be announced again.
TEST(CGameContainer, KnockDetectTrapsAndItsTrap)
{
    // KNOCK: a lock of difficulty 100 holds and sends nothing; 99 unlocks and says so.
    for (uint16_t nDifficulty : {100, 99}) {
        SCOPED_TRACE(nDifficulty);
        fixtures::AreaObject chest = Container(2, 10, 10);
        chest.dwFlags = CGameContainer::FLAG_LOCKED;
        chest.container.nLockDifficulty = nDifficulty;
        CContainerWorld w({chest});
        // Loading may send messages of its own, so the list is cleared to count just those that
        // the effect causes.
        w.world.ClearMessages();
        w.pContainer->AddEffect(ContainerEffect(CGameDoor::OPCODE_KNOCK), 0, FALSE, TRUE);
        EXPECT_EQ((w.pContainer->m_dwFlags & CGameContainer::FLAG_LOCKED) != 0, nDifficulty == 100);
        EXPECT_EQ(w.MessagesOf("CMessageContainerStatus").size(), nDifficulty == 100 ? 0u : 1u);
    }
    // DETECTTRAPS finds only a trap whose container has flag bit 3.
    struct Case { const char* pszName; DWORD dwFlags; uint16_t nDetected; bool bFound; size_t nStatus; };
    // nStatus serves for both message counts below: the status for the peers and the trigger go
    // out together or not at all. In the last case the trap stays known and gets its outline, but
    // neither is sent.
    const Case aCases[] = {
        {"bit 3 clear", 0, 0, false, 0},
        {"bit 3 set", 0x8, 0, true, 1},
        {"found before: outlined, nothing sent", 0x8, 1, true, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::AreaObject chest = Container(2, 10, 10);
        chest.dwFlags = c.dwFlags;
        chest.container.nTrapped = 1;
        chest.container.nTrapDetected = c.nDetected;
        // A detection difficulty of 99 is set in all three cases, and the trap is still found when
        // bit 3 is set, so the difficulty does not hold this effect off.
        chest.container.nTrapDetection = 99;
        CContainerWorld w({chest});
        w.world.ClearMessages();
        w.pContainer->AddEffect(ContainerEffect(CGameDoor::OPCODE_DETECTTRAPS), 0, FALSE, TRUE);
        EXPECT_EQ(w.pContainer->m_nTrapDetected != 0, c.bFound);
        EXPECT_EQ(w.pContainer->m_nHighlightCountdown, c.bFound ? 400 : 0);
        EXPECT_EQ(w.MessagesOf("CMessageContainerStatus").size(), c.nStatus);
        EXPECT_EQ(w.MessagesOf("CMessageAddTrigger").size(), c.nStatus);
    }
    // The trap goes off once and disarms; untrapped, nothing happens.
    for (uint16_t nTrapped : {0, 1}) {
        SCOPED_TRACE(nTrapped);
        fixtures::AreaObject chest = Container(2, 10, 10);
        chest.container.nTrapped = nTrapped;
        CContainerWorld w({chest});
        w.world.ClearMessages();
        // The first call disarms the trap, so the second meets an untrapped container. The counts
        // below would double if the trap could fire again.
        w.pContainer->FireTrap(CAIObjectType::NOONE);
        w.pContainer->FireTrap(CAIObjectType::NOONE);
        EXPECT_EQ(w.pContainer->m_nTrapped, 0);
        int nSprung = 0;
        const CPtrList& pending = w.pContainer->GetPendingTriggers();
        for (POSITION pos = pending.GetHeadPosition(); pos != nullptr;)
            nSprung += static_cast<CScriptTrigger*>(pending.GetNext(pos))->m_nTriggerId == 82 ? 1 : 0;
        // One firing sends two trigger messages, but just one trigger 82 ends up pending on the
        // container itself.
        EXPECT_EQ(nSprung, nTrapped != 0 ? 1 : 0);
        EXPECT_EQ(w.MessagesOf("CMessageAddTrigger").size(), nTrapped != 0 ? 2u : 0u);
        EXPECT_EQ(w.MessagesOf("CMessageContainerStatus").size(), nTrapped != 0 ? 1u : 0u);
    }
}

// On a client, a status message is accepted from two senders: the host, here player 7, and the
// player who controls the object, here player 9. Player 8 is neither and is turned down.
TEST(CGameContainer, PeersSetItsStatusOnlyFromHostOrController)
{
    CContainerWorld w({Container(2, 10, 10)});
    w.world.SetMode(CTestWorld::Mode::Client);
    w.world.Network().m_nHostPlayerId = 7;
    w.pContainer->m_remotePlayerId = 9;
    CMessageContainerStatus message(*w.pContainer, w.pContainer->GetId(), w.pContainer->GetId());
    EXPECT_TRUE(message.MayRunFrom(7));
    EXPECT_TRUE(message.MayRunFrom(9));
    EXPECT_FALSE(message.MayRunFrom(8));
}

// Follows one pile from its making on the host, through the network frame, to its copy on a
// client. One world plays both sides by changing its mode, so the original pile and its copy end
// up in the same area.
TEST(CGameContainer, APileMadeDuringPlayReachesThePeersWhereItLies)
{
    CContainerWorld w({Container(2, 10, 10)});
    w.world.SetMode(CTestWorld::Mode::Host);
    const LONG nCreature = w.world.AddCreature(w.pArea, {300, 303});
    // Cleared after the creature is added, so the recorded frames are those caused by making the
    // pile.
    w.world.ClearNetworkCalls();
    const LONG nPile = w.world.Game().GetGroundPile(nCreature);
    ASSERT_NE(nPile, -1);
    std::vector<BYTE> aFrame;
    for (const std::vector<BYTE>& frame : w.world.NetworkFrames())
        if (frame.size() > 3 && frame[1] == 'O' && frame[2] == 'A')
            aFrame = frame;
    // The frame was picked out by its bytes 1 and 2, 'O' and 'A', after a size check that keeps
    // the reads in range. If none matched, there is nothing to deliver below.
    ASSERT_FALSE(aFrame.empty());
    // The same frame as a client receives it: a copy of the pile over the same cell. The
    // client knows no pair of the host's yet.
    w.world.SetMode(CTestWorld::Mode::Client);
    w.world.Game().GetRemoteObjectArray().Clean();
    CTarsenMessage& messages = w.world.App().m_cTarsenMessage;
    ASSERT_TRUE(messages.OnSessionMessage(0, aFrame.data(), (DWORD)aFrame.size()));
    w.pArea->SortVertLists();
    const std::vector<CGameContainer*> aContainers = w.All<CGameContainer>();
    CGameContainer* pCopy = nullptr;
    // The copy is found by elimination: it is the container that is neither the host's pile nor
    // the chest the world was loaded with.
    for (CGameContainer* p : aContainers)
        if (p->GetId() != nPile && p != w.pContainer)
            pCopy = p;
    ASSERT_NE(pCopy, nullptr);
    EXPECT_TRUE(pCopy->IsPile());
    // The creature at 300,303 stands in the cell of column 18 and row 25, whose corner is 18 x 16
    // = 288 and 25 x 12 = 300.
    EXPECT_EQ(pCopy->m_box.left, 288);
    EXPECT_EQ(pCopy->m_box.top, 300);
    EXPECT_EQ(pCopy->m_box.right, 305);
    // The copy has a local id of its own, so it also records the host's player id and the id the
    // pile has there. This pair ties it to the original.
    EXPECT_EQ(pCopy->m_remotePlayerId, (LONG)CTestWorld::HOST_PLAYER);
    EXPECT_EQ(pCopy->m_remoteObjectId, nPile);
    // Only containers travel so.
    aFrame[3 + 8] = CGameObject::TYPE_DOOR;
    // The frame is the one accepted before, with just the object type at byte 11 changed, so the
    // type alone causes the refusal.
    EXPECT_FALSE(messages.OnSessionMessage(0, aFrame.data(), (DWORD)aFrame.size()));
    w.world.ExpectNoHolds();
}

// When a pile expires, a bag in it is emptied first, so that entries with flag bit 0 are not lost
// with it. A store whose name is no plain file name is not opened: the bag still goes, and nothing
// comes out.
TEST(CGameContainer, ExpiredPileEmptiesItsBagsStoreKeepingWhatStays)
{
    struct Case { const char* pszName; const char* pszBag; bool bEmptied; };
    const Case aCases[] = {
        {"a plain store name", "SACK", true},
        {"a name that is no plain file name", "SA$CK", false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CLoadedArea w;
        AddBag(w, c.pszBag);
        fixtures::AreaFile area;
        area.aObjects.push_back(Container(CGAMECONTAINER_TYPE_PILE, 100, 100, {{c.pszBag}}));
        w.Load(area);
        CGameContainer* pPile = w.First<CGameContainer>();
        ASSERT_NE(pPile, nullptr);
        w.world.ClearMessages();
        // The bag goes; what may stay on the ground comes out of it, loose.
        EXPECT_EQ(pPile->CompressTime(108001) != FALSE, c.bEmptied);
        // KEEP comes out as a message and is not put into the pile directly. CompressTime already
        // returns TRUE for it, although the item arrives only when the messages are pumped below.
        const std::vector<std::string> asPut = w.MessagesOf("CMessageSetContainerItem");
        ASSERT_EQ(asPut.size(), c.bEmptied ? 1u : 0u);
        if (c.bEmptied) {
            EXPECT_NE(asPut[0].find("item KEEP"), std::string::npos) << asPut[0];
            w.world.Pump();
            EXPECT_EQ(pPile->GetItemCount(), 1);
            EXPECT_EQ(pPile->GetItem(0)->GetResRef(), CResRef("KEEP"));
        }
    }
}

// A client has to get the store from the host before it can empty the bag. The two runs cover a
// fetch that succeeds and one that fails; in both the host is asked exactly once.
TEST(CGameContainer, AClientFetchesTheBagsStoreBeforeEmptyingIt)
{
    for (bool bFetched : {true, false}) {
        SCOPED_TRACE(bFetched);
        CLoadedArea w;
        AddBag(w, "SACK");
        fixtures::AreaFile area;
        area.aObjects.push_back(Container(CGAMECONTAINER_TYPE_PILE, 100, 100, {{"SACK"}}));
        w.Load(area);
        CGameContainer* pPile = w.First<CGameContainer>();
        ASSERT_NE(pPile, nullptr);
        // The switch to client mode comes after the area is loaded, so the request counted below
        // belongs to the expiry and not to loading.
        w.world.SetMode(CTestWorld::Mode::Client);
        int nAsked = 0;
        // The host's answer is the store of the game data, which the client reads again.
        w.world.m_fnHostAnswer = [&](const CString& sName, WORD nType) {
            ++nAsked;
            EXPECT_STREQ(sName.GetString(), "SACK");
            EXPECT_EQ(nType, TARSEN_RESTYPE_STO);
            return bFetched ? TRUE : FALSE;
        };
        w.world.ClearMessages();
        pPile->CompressTime(108001);
        EXPECT_EQ(nAsked, 1);
        if (bFetched) {
            // Each entry comes out on the host; what stays goes loose into the pile; the
            // fetched store is given back. The host counted the fetch: no demand of its own.
            EXPECT_EQ(w.MessagesOf("CMessageStoreTransaction").size(), 2u);
            // The store holds KEEP and GEM, hence two transactions to take them out, but only KEEP
            // may stay on the ground, hence one item put into the pile.
            EXPECT_EQ(w.MessagesOf("CMessageSetContainerItem").size(), 1u);
            EXPECT_EQ(w.MessagesOf("CMessageReleaseStore").size(), 1u);
            EXPECT_TRUE(w.MessagesOf("CMessageDemandStore").empty());
            EXPECT_TRUE(w.world.Network().GetSessionOpen());
        } else {
            // A failed fetch ends the session and the bag is left alone.
            EXPECT_FALSE(w.world.Network().GetSessionOpen());
            EXPECT_TRUE(w.MessagesOf("CMessageStoreTransaction").empty());
            EXPECT_TRUE(w.MessagesOf("CMessageReleaseStore").empty());
        }
        // The callback refers to nAsked, which is destroyed before the world. It is removed here
        // so that the world's teardown cannot call it.
        w.world.m_fnHostAnswer = nullptr;
        w.world.SetMode(CTestWorld::Mode::SinglePlayer);
    }
}

// Only piles show icons, one per item up to three. An item that names no ground icon gets GSACK01,
// so RING in the second slot still takes up one of the three places.
TEST(CGameContainer, PileShowsTheGroundIconsOfItsFirstThreeItems)
{
    CLoadedArea w;
    fixtures::AbilityFile gem;
    gem.item.nType = 1;
    gem.item.sGroundIcon = "GGEM";
    w.Add("GEM.ITM", fixtures::WriteAbilityFile(gem));
    w.Add("RING.ITM", ContainerItemFile(0));
    for (const char* pszIcon : {"GGEM", "GSACK01"}) {
        fixtures::AnimationCells icon;
        icon.sPrefix = pszIcon;
        // The single empty suffix makes the written file carry the icon's bare name, which is the
        // name the item refers to.
        icon.aSuffixes = {""};
        for (const auto& file : fixtures::WriteAnimationCells(icon))
            w.Add(file.first, file.second);
    }
    fixtures::AreaFile area;
    // The fourth item shows that the number of icons stops at three. The chest holds a GEM as
    // well, so its count of 0 comes from its kind and not from missing artwork.
    area.aObjects.push_back(Container(CGAMECONTAINER_TYPE_PILE, 100, 100, {{"GEM"}, {"RING"}, {"GEM"}, {"GEM"}}));
    area.aObjects.push_back(Container(2, 300, 300, {{"GEM"}}));
    w.Load(area);
    std::vector<CGameContainer*> aContainers = w.All<CGameContainer>();
    ASSERT_EQ(aContainers.size(), 2u);
    CGameContainer* pPile = aContainers[0]->IsPile() ? aContainers[0] : aContainers[1];
    CGameContainer* pChest = aContainers[0]->IsPile() ? aContainers[1] : aContainers[0];
    EXPECT_EQ(pChest->m_nIcons, 0);
    ASSERT_EQ(pPile->m_nIcons, 3);
    EXPECT_EQ(pPile->m_apIconCells[0]->m_cResCell.GetResRef(), CResRef("GGEM"));
    EXPECT_EQ(pPile->m_apIconCells[1]->m_cResCell.GetResRef(), CResRef("GSACK01")); // it names none
    // Taking the first item out moves the others up.
    pPile->RemoveItem(0);
    // RemoveItem closes the gap, unlike SetItem with null. The pile is now RING, GEM, GEM, so the
    // icon of RING comes first.
    EXPECT_EQ(pPile->m_apIconCells[0]->m_cResCell.GetResRef(), CResRef("GSACK01"));
    // Emptying slots leaves holes, so the numbers 0 to 2 stay valid through the loop. Each item is
    // deleted here because SetItem does not do it.
    for (int n = 0; n < 3; ++n) {
        delete pPile->GetItem(n);
        pPile->SetItem(n, nullptr);
    }
    EXPECT_EQ(pPile->m_nIcons, 0);
}

// The items that are dropped land in the ground pile at the container's place in their old order,
// and the one that stays moves up to slot 0. The name is given in lower case and still matches
// RING.
TEST(CGameContainer, DropsEverythingButTheNamedItemOntoTheGround)
{
    CContainerWorld w({Container(2, 100, 100, {{"GEM"}, {"RING"}, {"KEEP"}})});
    EXPECT_EQ(w.pContainer->DropAllItemsExcept(CResRef("ring")), 255);
    EXPECT_EQ(w.Items(), (std::vector<std::string>{"RING"}));
    // Asking for the pile at the container's place gives the one the items were dropped into,
    // which the contents checked below confirm.
    const LONG nPile = w.world.Game().GetGroundPile(w.pContainer->GetId());
    CGameContainer* pPile = w.world.Get<CGameContainer>(nPile);
    ASSERT_NE(pPile, nullptr);
    ASSERT_EQ(pPile->GetItemCount(), 2);
    EXPECT_EQ(pPile->GetItem(0)->GetResRef(), CResRef("GEM"));
    EXPECT_EQ(pPile->GetItem(1)->GetResRef(), CResRef("KEEP"));
    // A container outside any area has nothing to drop onto, and nothing to do.
    CGameContainer loose(nullptr);
    loose.AddItem(new CItem(CResRef("GEM"), 1, 0, 0, 0, 0));
    EXPECT_EQ(loose.DropAllItemsExcept(CResRef()), 255);
    // The item is still there: without an area the call gives the same 255 but changes nothing.
    EXPECT_EQ(loose.GetItemCount(), 1);
    w.world.ExpectNoHolds();
}

// The script action fires from the container's own point, and the projectile is both announced to
// the peers and added to the local area. Type 210 is used as it stands, while 5 becomes 4096 + 5 =
// 4101.
TEST(CGameContainer, ScriptsHaveItFireProjectilesAndEffectsFromItsPlace)
{
    struct Case { LONG nType; WORD nFired; const char* pszSent; };
    const Case aCases[] = {
        {210, 210, "projectile 210 point 14,12 height 7"},
        {5, 4101, "projectile 4101 point 14,12 height 7"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nType);
        CContainerWorld w({Container(2, 14, 12)});
        ASSERT_NE(w.pContainer, nullptr);
        w.world.ClearMessages();
        CScriptAction action = CActionWorld::Action(CGameAIBase::ACTION_LAUNCH_PROJECTILE_AT_POINT, "", c.nType, 7);
        // The container is its own target, so the aimed point and the place it fires from are both
        // 14,12. That is the point the message must name.
        CActionWorld::Aim(action, w.pContainer->GetId());
        w.pContainer->SetCurrentAction(action);
        EXPECT_EQ(w.pContainer->ExecuteAction(), CGameAIBase::ACTION_STATUS_COMPLETED);
        const std::vector<std::string> asSent = w.MessagesOf("CMessageFireProjectile");
        ASSERT_EQ(asSent.size(), 1u);
        EXPECT_NE(asSent[0].find(c.pszSent), std::string::npos) << asSent[0];
        EXPECT_NE(asSent[0].find("source " + std::to_string(w.pContainer->GetId())), std::string::npos) << asSent[0];
        w.pArea->SortVertLists();
        std::vector<WORD> aFired;
        for (CProjectile* p : w.All<CProjectile>())
            aFired.push_back(p->m_projectileType);
        // Comparing the whole list shows that exactly one projectile was made here, of the same
        // type as the one in the message.
        EXPECT_EQ(aFired, std::vector<WORD>{c.nFired});
    }
    // A type whose fire message could not name it fires nothing.
    CContainerWorld w({Container(2, 14, 12)});
    w.world.ClearMessages();
    CScriptAction action = CActionWorld::Action(CGameAIBase::ACTION_LAUNCH_PROJECTILE_AT_POINT, "", 0xFFFF, 0);
    CActionWorld::Aim(action, w.pContainer->GetId());
    w.pContainer->SetCurrentAction(action);
    // The action still completes when nothing is fired, so a script does not get stuck on a type
    // that cannot be sent.
    EXPECT_EQ(w.pContainer->ExecuteAction(), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_TRUE(w.MessagesOf("CMessageFireProjectile").empty());
}
