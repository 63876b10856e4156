// The store screen on the sample set's "GUISTORE": the panels a store type offers, the trades
// of the buy and sell panel at the shop's prices, bags beside a shop, the list rows and scroll
// bars, the quantity pop-up, and refusals that leave the game as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <algorithm>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageChangePartyGold.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CStore.h"
#include "Tarsen/screens/inventory/CScreenInventory.h"
#include "Tarsen/messages/CMessageSetInStore.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "support/ConditionEffects.h"
#include "support/DialogFixture.h"
#include "support/ImmunityEffects.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/TlkWriter.h"
#include "platform/VirtualKeys.h"
#include "support/RuleTableSet.h"
#include "support/TestPaths.h"
#include "support/TestPeers.h"
#include "support/TestWorld.h"
#include "support/UIFixture.h"

namespace {
namespace StoreScreenTests {

// Builds an item with no abilities or effects, so that type, stack limit, base price and lore are
// all that vary. Lore defaults to 0, and an item of lore 0 comes out identified when made; a test
// that needs an unknown item asks for a lore, as WAND does with 20.
fixtures::Bytes ItemFile(uint16_t nType, uint16_t nMaxStack, uint32_t nPrice, uint16_t nLore = 0)
{
    fixtures::AbilityFile file;
    file.item.nType = nType;
    file.item.nMaxStack = nMaxStack;
    file.item.nPrice = nPrice;
    file.item.nLore = nLore;
    file.dwFlags = 0x4; // may be taken out of a slot
    return fixtures::WriteAbilityFile(file);
}

// nCount0 is the size of one unit and nStock how many units the store has: Entry("ARROW", 30) is
// one unit of 30 arrows, Entry("SWORD", 0, 5) five single swords. With bInfinite the stock reads
// as 0xFFFF whatever nStock says.
fixtures::StoreEntry Entry(const char* pszItem, uint16_t nCount0, uint32_t nStock = 1, bool bInfinite = false,
                           uint32_t dwFlags = CITEM_IDENTIFIED)
{
    fixtures::StoreEntry entry;
    entry.sItem = pszItem;
    entry.aCounts[0] = nCount0;
    entry.dwFlags = dwFlags;
    entry.nStock = nStock;
    entry.bInfinite = bInfinite;
    return entry;
}

// The store type stays at the default, which the tests use as an ordinary shop; for a tavern, inn,
// temple or bag the caller sets nType afterwards. The default flags 0x3 offer the buy and sell
// panel but neither identifying nor a temple.
fixtures::StoreFile Shop(std::vector<fixtures::StoreEntry> aItems, uint32_t dwFlags = 0x3)
{
    fixtures::StoreFile file;
    file.dwFlags = dwFlags;
    // These are the types of the items that CStoreScreenWorld adds (ARROW 5, POTION 9, SWORD 20,
    // WAND 35, ROCK 0, SACK 58). When a test sees one of them refused, the reason is therefore
    // another rule than the shop's list of types. A new item of another type has to be added here
    // too.
    file.aBuyTypes = {5, 9, 20, 35, 0, 58};
    file.aItems = std::move(aItems);
    return file;
}

// One party member before a merchant in the visible area, the items of the tests and the
// sample's store panels, with the store screen, world screen and inventory screen of the
// application.
class CStoreScreenWorld {
public:
    // With bPriceTables the game reads a reputation table of 0 and a charisma table of 100
    // everywhere: a shop asks its markup.
    explicit CStoreScreenWorld(bool bPriceTables = false, bool bServiceTables = false)
        : m_bPriceTables(bPriceTables), m_bServiceTables(bServiceTables)
    {
        // The screens are members of this object, but the code under test finds them through the
        // application, so they are hooked up before anything is loaded or opened.
        App().m_pScreenWorld = &m_worldScreen;
        App().m_pScreenStore = &m_screen;
        App().m_pScreenInventory = &m_inventory;
        // Each item brings out one rule: ARROW stacks to 40, SWORD takes a place for each piece,
        // WAND stays unknown through its lore of 20, ROCK is worth nothing, and SACK shares its
        // name with the bag stores that the tests add.
        Add("ARROW.ITM", ItemFile(5, 40, 1));
        Add("POTION.ITM", ItemFile(9, 10, 50));
        Add("SWORD.ITM", ItemFile(20, 1, 200));
        Add("WAND.ITM", ItemFile(35, 1, 1000, 20));
        Add("ROCK.ITM", ItemFile(0, 1, 0));
        Add("SACK.ITM", ItemFile(58, 1, 10));
        std::string sPanels;
        // EXPECT and not ASSERT, since a fatal assertion returns from its function and GoogleTest
        // does not allow that in a constructor. If the sample's panel text cannot be read the test
        // is marked failed, but it runs on.
        EXPECT_TRUE(fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/GUISTORE.panels", sPanels));
        Add("GUISTORE.SNU", PanelFileBytes(sPanels));
    }
    // The visit is closed while game and world still exist, then the screen is taken off the game,
    // and last the application's pointers are cleared. They must not outlive the screens, which
    // are destroyed right after this body and before m_world.
    ~CStoreScreenWorld()
    {
        m_screen.StopStore();
        m_screen.OnGameUninit();
        App().m_pScreenWorld = nullptr;
        App().m_pScreenStore = nullptr;
        App().m_pScreenInventory = nullptr;
    }
    void Add(const std::string& sName, const fixtures::Bytes& data) { EXPECT_TRUE(m_world.Resources().Add(sName, data)); }
    // Adds the stores, loads the folder and the panels.
    // Adds the stores, loads the folder (the game made again over the price tables when
    // asked) and the panels, and places the customer, the merchant and a stranger.
    void Load(std::initializer_list<std::pair<const char*, fixtures::StoreFile>> aStores)
    {
        // The store files join the folder before any of the branches below loads it. For the same
        // reason a test that brings its own items, spells or dialogs calls Add before Load, and
        // Load({}) serves a test that has already added its store itself.
        for (const auto& store : aStores)
            Add(std::string(store.first) + ".STO", fixtures::WriteStoreFile(store.second));
        // The service tables win: with both flags set the price tables are not put in, so a test
        // cannot check the markup and the services in one world.
        if (m_bServiceTables) {
            // Raising costs 100 a level; a drink adds 20, and 40 is the most a member takes.
            CRuleTableSet rules = m_world.Rules();
            for (int nLevel = 1; nLevel <= 10; ++nLevel)
                rules.Row("RAISDEAD", std::to_string(nLevel), {std::to_string(100 * nLevel)});
            // Each ability score from 1 to 25 gets the same row, so the customer's own score makes
            // no difference to what a drink does.
            for (int nScore = 1; nScore <= 25; ++nScore)
                rules.Row("INTOXCON", std::to_string(nScore), {"20", "1", "40"});
            // The temple's casts run for a dead customer too.
            rules.Ids("INSTANT", {{160, "ApplySpellToTarget"}});
            m_world.UseRules(rules);
        } else if (m_bPriceTables)
            m_world.UseRules(m_world.Rules().Present("REPMODST", "0").Present("CHRMODST", "100"));
        else
            ASSERT_TRUE(m_world.Resources().Load());
        // The trailing slash matters, because TempFile appends the bare file name. The string
        // stays in a member so that the tests look into the very folder the game writes to.
        m_sTemp = (m_world.Resources().Application().Folder().Path() / "temp").string() + "/";
        Game().m_sTemporaryDirectory = m_sTemp.c_str();
        CGameArea* pArea = m_world.AddArea("AR0100", 2000, 1500, true);
        m_nCustomer = m_world.AddCreature(pArea, POINT{200, 300});
        // The customer alone joins the party. The stranger stands in the same area without being a
        // member, which gives the tests a creature that must be refused as a customer.
        m_world.AddPartyMember(m_nCustomer);
        MakeRaisable(m_nCustomer);
        m_nMerchant = m_world.AddCreature(pArea, POINT{260, 300});
        m_nStranger = m_world.AddCreature(pArea, POINT{320, 300});
        // Many of the tests count from this sum, such as 9700 after a purchase of 300, so a change
        // here changes their expected numbers.
        Game().m_nPartyGold = 10000;
        // Comes after the game has its folder, area and party; the destructor's OnGameUninit is
        // its counterpart.
        m_screen.OnGameInit();
    }
    // A human man: a raise has a character animation to stand it up in.
    void MakeRaisable(LONG nId)
    {
        // Changes a copy and sets it whole, so the rest of the creature's type stays as it was. A
        // test that later gives the creature a new type loses this gender and has to set it again,
        // as the raising tests do.
        CAIObjectType type(m_world.Creature(nId)->GetAIType());
        type.m_nGender = 1;
        type.m_nRace = 1;
        SetCreatureType(m_world.Creature(nId), type);
    }
    // StartStore is told who sells and who buys by types, not by ids. The id is therefore written
    // into the copy's instance, so that the type points at this very creature.
    CAIObjectType Type(LONG nId)
    {
        CAIObjectType type = m_world.Get(nId)->GetAIType();
        type.m_nInstance = nId;
        return type;
    }
    // The store opened as the world screen opens it.
    BOOL Open(const char* pszStore)
    {
        // StartStore opens the data and SelectMainPanel then shows the panel that the store's type
        // puts first. After a refusal no panel is chosen, and the caller sees FALSE.
        if (!m_screen.StartStore(Type(m_nMerchant), Type(m_nCustomer), CResRef(pszStore)))
            return FALSE;
        m_screen.SelectMainPanel(m_screen.GetDefaultMainPanel());
        return TRUE;
    }
    // The backpack is the 24 places from slot 18 to slot 41, so n runs from 0 to 23. The result is
    // a reference to the slot itself, which lets Give replace the item in place.
    CItem*& Backpack(int n) { return m_world.Creature(m_nCustomer)->GetEquipment()->m_items[18 + n]; }
    void Give(int n, const char* pszItem, WORD nCount = 1, DWORD dwFlags = CITEM_IDENTIFIED)
    {
        // The item that was in the place is deleted first, so giving twice to one place does not
        // leak; deleting a null pointer does nothing. nCount goes in as the first use count, which
        // is the size of the stack for arrows and potions.
        delete Backpack(n);
        Backpack(n) = new CItem(CResRef(pszItem), nCount, 0, 0, 0, dwFlags);
    }
    // Counts occupied places, not pieces: 30 arrows held as stacks of 20 and 10 give 2, and
    // pCounts receives 20 and 10 in the order of the slots. New counts are appended to whatever
    // the vector already holds.
    int Held(const char* pszItem, std::vector<int>* pCounts = nullptr)
    {
        int nHeld = 0;
        for (int n = 0; n < 24; ++n)
            if (Backpack(n) != nullptr && Backpack(n)->GetResRef() == CResRef(pszItem)) {
                ++nHeld;
                if (pCounts != nullptr)
                    pCounts->push_back(Backpack(n)->m_useCount1);
            }
        return nHeld;
    }
    // Selects entry n of the list with the amount.
    void Select(CScreenStoreList list, LONG n, LONG nAmount = 1)
    {
        // Sets directly what a click and the quantity pop-up would set, with no check against the
        // entry's maximum, so a test can ask for more than the store allows. A failed ASSERT here
        // returns from Select alone, and the calling test goes on.
        CScreenStoreItem* pEntry = m_screen.GetEntry(list, n);
        ASSERT_NE(pEntry, nullptr);
        pEntry->m_bSelected = TRUE;
        pEntry->m_nCount = nAmount;
        pEntry->m_nValue = pEntry->m_nSingleValue * nAmount;
        // The list's total is not worked out from the flags by itself; without this call the cost
        // and the buttons that depend on it would still reflect the earlier choice.
        m_screen.UpdateCost(list);
    }
    // Gives 0 when no pop-up is open, so tests can compare with 0u in place of a null check.
    DWORD TopPopup() { return m_screen.GetTopPopup() != nullptr ? m_screen.GetTopPopup()->m_nID : 0; }
    bool TempFile(const char* pszName) { return std::filesystem::exists(m_sTemp + pszName); }

    CTarsenSarnic& App() { return m_world.App(); }
    COrvGame& Game() { return m_world.Game(); }

    // The declaration order counts: m_world is made first and destroyed last, so the game and its
    // resources are still there while the screens are destroyed.
    CTestWorld m_world;
    CScreenWorld m_worldScreen;
    CScreenInventory m_inventory;
    CScreenStore m_screen;
    std::string m_sTemp;
    // The ids are -1 until Load has placed the creatures, so Open, Give and Type have to wait
    // until after it.
    LONG m_nCustomer = -1, m_nMerchant = -1, m_nStranger = -1;
    bool m_bPriceTables = false;
    bool m_bServiceTables = false;
};

// A host and a client with the same items, a shop and a bag, each with its temporary folder
// and its own store screen; a customer controlled by each.
class CStoreScreenPeers : public CTestPeers {
public:
    CStoreScreenPeers()
    {
        fixtures::StoreFile bag = Shop({});
        // A store of type 4 is the inside of a bag. It holds at most nCapacity items and is tied
        // to the SACK item by the shared name alone.
        bag.nType = 4;
        bag.nCapacity = 8;
        // Both machines get identical files, since messages between them name stores and items by
        // resource name and each side looks the name up in its own folder.
        for (CTestWorld* pWorld : Worlds()) {
            On(*pWorld);
            EXPECT_TRUE(pWorld->Resources().Add("POTION.ITM", ItemFile(9, 10, 50)));
            EXPECT_TRUE(pWorld->Resources().Add("SWORD.ITM", ItemFile(20, 1, 200)));
            EXPECT_TRUE(pWorld->Resources().Add("SACK.ITM", ItemFile(58, 1, 10)));
            EXPECT_TRUE(pWorld->Resources().Add("SHOP.STO", fixtures::WriteStoreFile(Shop({Entry("POTION", 1, 1)}))));
            EXPECT_TRUE(pWorld->Resources().Add("SACK.STO", fixtures::WriteStoreFile(bag)));
            EXPECT_TRUE(pWorld->Resources().Load());
            m_asTemp.push_back((pWorld->Resources().Application().Folder().Path() / "temp").string() + "/");
            pWorld->Game().m_sTemporaryDirectory = m_asTemp.back().c_str();
            pWorld->Game().m_nPartyGold = 1000;
        }
        // One creature has a different id on each machine. Each vector holds both ids, [0] for the
        // host and [1] for the client, so m_aClientCustomer[0] is the host's id of the client's
        // customer. Using the wrong index reaches another creature or none.
        m_aHostCustomer = AddSharedCreature(Host());
        m_aClientCustomer = AddSharedCreature(Client());
        for (int n = 0; n < 2; ++n) {
            CTestWorld& world = On(*Worlds()[(size_t)n]);
            // Both customers belong to the party on both machines, because a store refuses a
            // customer who is not a member.
            world.AddPartyMember(m_aHostCustomer[(size_t)n]);
            world.AddPartyMember(m_aClientCustomer[(size_t)n]);
            world.App().m_pScreenStore = &m_aScreens[n];
        }
        On(Host());
    }
    // Each machine closes its own visit and loses its pointer to the screen before the two screens
    // are destroyed with this object.
    ~CStoreScreenPeers()
    {
        for (int n = 0; n < 2; ++n) {
            CTestWorld& world = On(*Worlds()[(size_t)n]);
            m_aScreens[n].StopStore();
            world.App().m_pScreenStore = nullptr;
        }
    }
    void Exchange()
    {
        // Several rounds, so that one call also covers the answer to a message and what that
        // answer sets off in turn.
        for (int i = 0; i < 3; ++i) {
            Pump(Client());
            Pump(Host());
        }
    }
    CScreenStore& Screen(CTestWorld& world) { return m_aScreens[&world == &Host() ? 0 : 1]; }
    // The screen of the machine opens the shop for the customer (its id on that machine).
    BOOL Open(CTestWorld& world, LONG nCustomer)
    {
        On(world);
        // The customer stands in for the proprietor as well, as there is no merchant in these
        // worlds.
        CAIObjectType customer = world.Get(nCustomer)->GetAIType();
        customer.m_nInstance = nCustomer;
        return Screen(world).StartStore(customer, customer, CResRef("SHOP"));
    }
    // The host's first customer and the client's second open the store, and the two exchange
    // what that sent.
    BOOL OpenOnBoth()
    {
        // Both screens open before anything is exchanged, so neither machine knows of the other's
        // visit while it opens its own. If the host's open fails the client's is not tried.
        if (!Open(Host(), m_aHostCustomer[0]) || !Open(Client(), m_aClientCustomer[1]))
            return FALSE;
        Exchange();
        return TRUE;
    }
    static int Count(CTestWorld& world, const char* pszPrefix)
    {
        int n = 0;
        // Compares at position 0 alone, so a name further inside a message does not count. A class
        // whose name merely begins with the prefix would count too, so the full class name should
        // be passed.
        for (const std::string& sMessage : world.Messages())
            n += sMessage.rfind(pszPrefix, 0) == 0 ? 1 : 0;
        return n;
    }
    static int Held(CTestWorld& world, LONG nId, const char* pszItem)
    {
        int nHeld = 0;
        // The same backpack places as in CStoreScreenWorld, slots 18 to 41. It counts places, not
        // pieces.
        for (int n = 18; n < 42; ++n) {
            CItem* pItem = world.Creature(nId)->GetEquipment()->m_items[n];
            nHeld += pItem != nullptr && pItem->GetResRef() == CResRef(pszItem) ? 1 : 0;
        }
        return nHeld;
    }

    std::vector<std::string> m_asTemp;
    std::vector<LONG> m_aHostCustomer, m_aClientCustomer;
    CScreenStore m_aScreens[2];
};

} // namespace StoreScreenTests
} // namespace

using namespace StoreScreenTests;

TEST(CScreenStore, OffersThePanelsOfItsStoreType)
{
    // aButtons lists the panel behind each bottom button in order, -1 for a button without one.
    // nFirstPanel is both the default panel and the one showing after Open.
    struct Case {
        const char* pszName;
        uint32_t nType;
        uint32_t dwFlags;
        std::vector<LONG> aButtons;
        LONG nFirstPanel;
    };
    // The type puts its own panel first (tavern 8, inn 7, temple 5) and the flags add others.
    // Shops 0x7 and 0x23 show which bit does what: 0x4 brings the identify panel 4, and 0x20 the
    // temple panel 5. A bag shows panel 2 alone, and type 5 opens with no panel, so its default is
    // -1.
    const Case aCases[] = {
        {"shop that identifies", 0, 0x7, {2, 4, -1, -1}, 2},
        {"shop with a temple", 0, 0x23, {2, 5, -1, -1}, 2},
        {"tavern that trades and identifies", 1, 0x7, {8, 2, 4, -1}, 8},
        {"inn with drinks", 2, 0x40, {7, 8, -1, -1}, 7},
        {"temple", 3, 0x1, {5, 2, -1, -1}, 5},
        {"bag without identify or temple", 4, 0x3, {2, -1, -1, -1}, 2},
        {"type 5", 5, 0x7, {-1, -1, -1, -1}, -1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CStoreScreenWorld w;
        fixtures::StoreFile store = Shop({Entry("SWORD", 0)}, c.dwFlags);
        store.nType = c.nType;
        w.Load({{"STORE", store}});
        ASSERT_TRUE(w.Open("STORE"));
        for (int n = 0; n < CSCREENSTORE_NUM_BOTTOMBUTTONS; ++n)
            EXPECT_EQ(w.m_screen.GetBottomButtonPanel(n), c.aButtons[(size_t)n]) << n;
        EXPECT_EQ(w.m_screen.GetDefaultMainPanel(), c.nFirstPanel);
        EXPECT_EQ(w.m_screen.GetMainPanelId(), c.nFirstPanel);
    }
    // A type that a file changed under the screen opens on buying and selling.
    CStoreScreenWorld w;
    w.Load({{"STORE", Shop({})}});
    ASSERT_TRUE(w.Open("STORE"));
    // The type is changed in the open store's header, past the check that StartStore makes. A 9
    // falls back to panel 2, unlike type 5 above, which yields no panel.
    w.m_screen.GetStore()->SetHeaderValue(CStore::HEADER_TYPE, 9);
    EXPECT_EQ(w.m_screen.GetDefaultMainPanel(), 2);
}

// Only the chosen main panel is drawn: the one it replaces goes, whether the bottom bar chose
// anew or another store opened (an inn after a tavern, whose drinks panel comes later in the
// file and would cover the rooms).
TEST(CScreenStore, OnlyTheChosenMainPanelIsDrawn)
{
    CStoreScreenWorld w;
    // Both stores carry the drinks flag 0x40, so the drinks panel is a valid choice in the inn
    // too, and only the choice decides whether it shows.
    fixtures::StoreFile tavern = Shop({}, 0x40);
    tavern.nType = 1;
    fixtures::StoreFile inn = Shop({}, 0x40);
    inn.nType = 2;
    inn.dwRoomFlags = 0x1;
    w.Load({{"TAVERN", tavern}, {"INN", inn}});
    // Gathers every main panel that is shown, so the comparison fails for a second panel left on
    // as well as for the right one missing.
    auto Shown = [&] {
        std::vector<DWORD> aShown;
        for (DWORD nId : {2u, 4u, 5u, 7u, 8u})
            if (w.m_screen.m_cUIManager.GetPanel(nId)->IsShown())
                aShown.push_back(nId);
        return aShown;
    };
    ASSERT_TRUE(w.Open("TAVERN"));
    EXPECT_EQ(Shown(), std::vector<DWORD>{8});
    w.m_screen.StopStore();
    ASSERT_TRUE(w.Open("INN"));
    EXPECT_EQ(Shown(), std::vector<DWORD>{7});
    w.m_screen.SelectMainPanel(8);
    EXPECT_EQ(Shown(), std::vector<DWORD>{8});
    w.m_screen.SelectMainPanel(7);
    EXPECT_EQ(Shown(), std::vector<DWORD>{7});
}

TEST(CScreenStore, RefusesWhatItCannotServeAndLeavesTheGameAsItWas)
{
    CStoreScreenWorld w;
    fixtures::StoreFile unknown = Shop({Entry("SWORD", 0)});
    unknown.nType = 7;
    w.Load({{"SHOP", Shop({Entry("SWORD", 0)})}, {"ODD", unknown}});
    // Three different grounds for refusal: no store name, a customer outside the party, and a
    // store of type 7. Each is tried with the other arguments good, so each ground is tested on
    // its own.
    EXPECT_FALSE(w.m_screen.StartStore(w.Type(w.m_nMerchant), w.Type(w.m_nCustomer), CResRef()));
    EXPECT_FALSE(w.m_screen.StartStore(w.Type(w.m_nMerchant), w.Type(w.m_nStranger), CResRef("SHOP")));
    EXPECT_FALSE(w.m_screen.StartStore(w.Type(w.m_nMerchant), w.Type(w.m_nCustomer), CResRef("ODD")));
    EXPECT_FALSE(w.m_screen.IsStoreOpen());
    // CMessageSetInStore marks a creature as being in a store. None may have been queued by now,
    // which means the refusal has to come before the message is sent.
    for (const std::string& sMessage : w.m_world.Messages())
        EXPECT_NE(sMessage.rfind("CMessageSetInStore", 0), 0u) << sMessage;
    // The world screen's start does the same and stays where it was.
    w.m_worldScreen.StartStore(w.Type(w.m_nMerchant), w.Type(w.m_nStranger), CResRef("SHOP"), TRUE);
    EXPECT_TRUE(w.m_worldScreen.m_storeShown.IsEmpty());
    EXPECT_FALSE(w.m_screen.IsStoreOpen());
    // A bag whose store is a shop does not open.
    ASSERT_TRUE(w.Open("SHOP"));
    // SHOP is open as the main store at this point, and its type is not a bag's. The refused call
    // must leave no bag behind.
    EXPECT_FALSE(w.m_screen.OpenBag(CResRef("SHOP")));
    EXPECT_EQ(w.m_screen.GetBag(), nullptr);
    // Nor one whose name would make an unsafe file of the temporary folder.
    for (const char* pszName : {"SA$CK", "A.B", "..", "A/B", ""}) {
        SCOPED_TRACE(pszName);
        EXPECT_FALSE(w.m_screen.OpenBag(CResRef(pszName)));
        EXPECT_EQ(w.m_screen.GetBag(), nullptr);
    }
}

TEST(CScreenStore, AHostileStoreFileOpensWithWhatItCanRead)
{
    struct Case {
        const char* pszName;
        fixtures::StoreFault fault;
    };
    const Case aCases[] = {
        {"short-header", fixtures::StoreFault::ShortHeader},
        {"count-past-end", fixtures::StoreFault::CountPastEnd},
        {"offset-past-end", fixtures::StoreFault::TablePastEnd},
        {"count-overflow", fixtures::StoreFault::CountOverflow},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CStoreScreenWorld w;
        // The damaged file goes in by hand, because Load writes sound files only; Load({}) then
        // just reads the folder.
        w.Add("SHOP.STO", fixtures::WriteStoreFile(Shop({Entry("SWORD", 0), Entry("ARROW", 40)}), c.fault));
        w.Load({});
        w.Give(0, "SWORD");
        // Both outcomes are accepted: the store may be refused, or it may open with no entries. In
        // the second case the test still sells, buys and closes, so that a wrong count or offset
        // would show in any step that goes through the entries.
        if (!w.Open("SHOP"))
            continue;
        EXPECT_EQ(w.m_screen.GetCount(CScreenStoreList::Store), 0);
        w.Select(CScreenStoreList::Group, 0);
        w.m_screen.OnSellItems();
        w.m_screen.OnBuyItems();
        w.m_screen.StopStore();
    }
}

TEST(CScreenStore, EnterInABagReturnsToTheInventoryAndEscToTheWorld)
{
    struct Case {
        const char* pszName;
        uint32_t nType;
        BYTE nKey;
        bool bInventory;
    };
    const Case aCases[] = {
        {"bag, Enter", 4, VK_RETURN, true},
        {"bag, Esc", 4, VK_ESCAPE, false},
        {"shop, Enter", 0, VK_RETURN, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CStoreScreenWorld w;
        fixtures::StoreFile store = Shop({});
        store.nType = c.nType;
        w.Load({{"STORE", store}});
        // Started through the world screen, since the test is about where the visit returns to,
        // and the world screen keeps the name of the store shown.
        w.m_worldScreen.StartStore(w.Type(w.m_nCustomer), w.Type(w.m_nCustomer), CResRef("STORE"), TRUE);
        ASSERT_EQ(w.App().GetActiveEngine(), &w.m_screen);
        ASSERT_TRUE(w.m_screen.IsStoreOpen());
        w.m_screen.OnKey(c.nKey);
        EXPECT_FALSE(w.m_screen.IsStoreOpen());
        EXPECT_TRUE(w.m_worldScreen.m_storeShown.IsEmpty());
        // The two casts give both arms of the choice the common type CEngine*, which the
        // comparison with the active engine needs.
        EXPECT_EQ(w.App().GetActiveEngine(),
                  c.bInventory ? static_cast<CEngine*>(&w.m_inventory) : static_cast<CEngine*>(&w.m_worldScreen));
    }
}

TEST(CScreenStore, TradesAtTheShopsPricesAndInAmounts)
{
    // Each case is a function that loads its own store into a fresh world. An ASSERT inside one
    // ends that case alone and the loop goes on to the next.
    struct Case {
        const char* pszName;
        std::function<void(CStoreScreenWorld&)> fnRun;
    };
    const Case aCases[] = {
        {"30 arrows of limit 40 come in stacks of at most 20",
         [](CStoreScreenWorld& w) {
             // The entry is one unit of 30 arrows, so an amount of 1 buys them all. The item's own
             // limit of 40 would allow a single stack, yet they arrive as 20 and 10.
             w.Load({{"SHOP", Shop({Entry("ARROW", 30)})}});
             ASSERT_TRUE(w.Open("SHOP"));
             w.Select(CScreenStoreList::Store, 0);
             w.m_screen.OnBuyItems();
             std::vector<int> aCounts;
             EXPECT_EQ(w.Held("ARROW", &aCounts), 2);
             EXPECT_EQ(aCounts, (std::vector<int>{20, 10}));
             EXPECT_EQ(w.m_screen.GetCount(CScreenStoreList::Store), 0);
         }},
        {"with 23 slots used one item fits and two do not",
         [](CStoreScreenWorld& w) {
             w.Load({{"SHOP", Shop({Entry("SWORD", 0, 5)})}});
             // Leaves one of the 24 places free. Swords have a stack limit of 1, so two of them
             // need two places, while the stock of 5 and the gold would allow the purchase.
             for (int n = 0; n < 23; ++n)
                 w.Give(n, "ROCK");
             ASSERT_TRUE(w.Open("SHOP"));
             w.Select(CScreenStoreList::Store, 0, 1);
             EXPECT_TRUE(w.m_screen.IsBuyEnabled());
             w.Select(CScreenStoreList::Store, 0, 2);
             EXPECT_FALSE(w.m_screen.IsBuyEnabled());
         }},
        {"an endless entry allows 0xFFFF and is never used up",
         [](CStoreScreenWorld& w) {
             w.Load({{"SHOP", Shop({Entry("POTION", 1, 1, true)})}});
             ASSERT_TRUE(w.Open("SHOP"));
             EXPECT_EQ(w.m_screen.GetItem(CScreenStoreList::Store, 0).m_nMaxCount, 0xFFFF);
             EXPECT_EQ(w.m_screen.GetItem(CScreenStoreList::Store, 0).m_nStoreCount, 0xFFFF);
             w.Select(CScreenStoreList::Store, 0, 3);
             w.m_screen.OnBuyItems();
             // The three potions share one place, as their stack limit is 10; Held counts the
             // place and not the pieces.
             EXPECT_EQ(w.Held("POTION"), 1);
             EXPECT_EQ(w.m_screen.GetCount(CScreenStoreList::Store), 1);
             EXPECT_EQ(w.m_screen.GetStore()->GetStockCount(0), 0xFFFFu);
             // The single price is read back from the entry, which is still listed because its
             // stock has no end. The sum is thus checked without fixing the price itself.
             EXPECT_EQ(w.Game().m_nPartyGold, 10000u - 3u * (DWORD)w.m_screen.GetItem(CScreenStoreList::Store, 0).m_nSingleValue);
         }},
        {"an unidentified item sells for 1 and shows identified once sold",
         [](CStoreScreenWorld& w) {
             w.Load({{"SHOP", Shop({})}});
             // Flags 0 and a lore of 20 keep the wand unknown. Its file says 1000 gold, so the
             // price of 1 below comes from its being unidentified.
             w.Give(0, "WAND", 1, 0);
             ASSERT_TRUE(w.Open("SHOP"));
             EXPECT_EQ(w.m_screen.GetItem(CScreenStoreList::Group, 0).m_nSingleValue, 1);
             w.Select(CScreenStoreList::Group, 0);
             w.m_screen.OnSellItems();
             EXPECT_EQ(w.Held("WAND"), 0);
             EXPECT_EQ(w.Game().m_nPartyGold, 10001u);
             const CScreenStoreItem sold = w.m_screen.GetItem(CScreenStoreList::Store, 0);
             ASSERT_NE(sold.m_pItem, nullptr);
             EXPECT_EQ(sold.m_cResRef, CResRef("WAND"));
             EXPECT_NE(sold.m_pItem->m_flags & CITEM_IDENTIFIED, 0u);
         }},
        {"an item of value 0 cannot be chosen in a shop",
         [](CStoreScreenWorld& w) {
             w.Load({{"SHOP", Shop({})}});
             // Type 0 is among the types this shop buys, so it is the price of 0 that disables the
             // row.
             w.Give(0, "ROCK");
             ASSERT_TRUE(w.Open("SHOP"));
             EXPECT_FALSE(w.m_screen.GetItem(CScreenStoreList::Group, 0).m_bEnabled);
         }},
        {"a bag store never lists or takes a bag",
         [](CStoreScreenWorld& w) {
             fixtures::StoreFile bag = Shop({});
             bag.nType = 4;
             bag.nCapacity = 5;
             w.Load({{"SACK", bag}});
             w.Give(0, "SACK");
             w.Give(1, "POTION", 2);
             ASSERT_TRUE(w.m_screen.StartStore(w.Type(w.m_nCustomer), w.Type(w.m_nCustomer), CResRef("SACK")));
             w.m_screen.SelectMainPanel(2);
             // The customer carries two items but the list has one row: the sack is left out, so
             // row 0 is the potion although it lies in the second place.
             ASSERT_EQ(w.m_screen.GetCount(CScreenStoreList::Group), 1);
             EXPECT_EQ(w.m_screen.GetItem(CScreenStoreList::Group, 0).m_cResRef, CResRef("POTION"));
             CItem sack(CResRef("SACK"), 1, 0, 0, 0, CITEM_IDENTIFIED);
             // Type 58 stands in the store's list of accepted types, so the refusal comes from the
             // rule on bags inside bags and not from that list.
             EXPECT_FALSE(w.m_screen.GetStore()->IsItemAccepted(&sack));
         }},
        {"11047 when short of gold",
         [](CStoreScreenWorld& w) {
             w.Load({{"SHOP", Shop({Entry("SWORD", 0)})}});
             ASSERT_TRUE(w.Open("SHOP"));
             // Taken away after the store is open and before the choice, so the shortage is met in
             // the purchase itself: neither the item nor the gold may move.
             w.Game().m_nPartyGold = 0;
             w.Select(CScreenStoreList::Store, 0);
             w.m_screen.OnBuyItems();
             EXPECT_EQ(w.TopPopup(), CSCREENSTORE_PANEL_MESSAGE);
             EXPECT_EQ(w.m_screen.m_strErrorText, CSCREENSTORE_STRREF_NO_GOLD);
             EXPECT_EQ(w.Held("SWORD"), 0);
             EXPECT_EQ(w.Game().m_nPartyGold, 0u);
         }},
        {"20644 for an item of flag bit 2, which stays",
         [](CStoreScreenWorld& w) {
             w.Load({{"SHOP", Shop({})}});
             // The bit 0x4 is set in the flags of this one item. It is not the 0x4 that ItemFile
             // writes into the item's file, which concerns taking the item out of a slot.
             w.Give(0, "SWORD", 1, CITEM_IDENTIFIED | 0x4);
             ASSERT_TRUE(w.Open("SHOP"));
             w.Select(CScreenStoreList::Group, 0);
             w.m_screen.OnSellItems();
             EXPECT_EQ(w.TopPopup(), CSCREENSTORE_PANEL_MESSAGE);
             EXPECT_EQ(w.m_screen.m_strErrorText, CSCREENSTORE_STRREF_NOT_SOLD);
             EXPECT_EQ(w.Held("SWORD"), 1);
             EXPECT_EQ(w.Game().m_nPartyGold, 10000u);
         }},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CStoreScreenWorld w;
        c.fnRun(w);
    }
}

// The gold label follows a change of the party's gold that a message brings, as a session's
// purchase does, while the store is the screen shown.
TEST(CScreenStore, TheGoldLabelFollowsTheGoldAMessageChanges)
{
    CStoreScreenWorld w;
    w.Load({{"SHOP", Shop({Entry("SWORD", 0)})}});
    ASSERT_TRUE(w.Open("SHOP"));
    // The pointer is set directly, which makes the store the shown screen without running a change
    // of screens. It is cleared at the end, before the world and its screens are taken down.
    w.App().m_pActiveEngine = &w.m_screen;
    auto Gold = [&] {
        return std::string(
            static_cast<CUIControlLabel*>(w.m_screen.m_cUIManager.GetPanel(2)->GetControl(0x1000002A))->m_sText);
    };
    EXPECT_EQ(Gold(), "10000");
    // Run carries the message out on the spot, with no exchange or tick in between: 10000 - 48 =
    // 9952.
    CMessageChangePartyGold(0, 1, -48, -1, -1).Run();
    EXPECT_EQ(Gold(), "9952");
    w.App().m_pActiveEngine = nullptr;
}

TEST(CScreenStore, BuysAtTheMarkupAndSellsAtTheBuyingPercentage)
{
    // With the price tables reputation and charisma leave the price alone, so exact sums can be
    // expected. The world without them is for tests that compare prices only with each other.
    CStoreScreenWorld w(true);
    w.Load({{"SHOP", Shop({Entry("SWORD", 0)})}});
    ASSERT_TRUE(w.Open("SHOP"));
    // 200 gold at the markup of 150 percent; bought back at 40 percent.
    EXPECT_EQ(w.m_screen.GetItem(CScreenStoreList::Store, 0).m_nSingleValue, 300);
    // The real click handlers are used here in place of Select, so the test also covers that a
    // click updates the list's cost.
    w.m_screen.OnStoreItemClick(0);
    EXPECT_EQ(w.m_screen.GetCost(CScreenStoreList::Store), 300);
    w.m_screen.OnBuyItems();
    // 200 * 150 / 100 = 300, and 10000 - 300 = 9700. The sale below brings 200 * 40 / 100 = 80,
    // which makes 9780.
    EXPECT_EQ(w.Game().m_nPartyGold, 9700u);
    ASSERT_EQ(w.Held("SWORD"), 1);
    EXPECT_EQ(w.m_screen.GetItem(CScreenStoreList::Group, 0).m_nSingleValue, 80);
    w.m_screen.OnGroupItemClick(CScreenStoreList::Group, 0);
    w.m_screen.OnSellItems();
    EXPECT_EQ(w.Game().m_nPartyGold, 9780u);
    EXPECT_EQ(w.Held("SWORD"), 0);
    // The shop's only sword was sold and its entry went with it; the sale puts one back, so the
    // list has one row again.
    EXPECT_EQ(w.m_screen.GetCount(CScreenStoreList::Store), 1);
}

TEST(CScreenStore, CapacityTestsNeverWrap)
{
    CStoreScreenWorld w;
    // The endless potion gives the bag a stock of 0xFFFF against a capacity of 8. That is for the
    // last part of the test, where the open bag receives the purchases in place of the backpack.
    fixtures::StoreFile bag = Shop({Entry("POTION", 1, 1, true)});
    bag.nType = 4;
    bag.nCapacity = 8;
    w.Load({{"SHOP", Shop({Entry("POTION", 1, 1, true), Entry("SWORD", 0, 5)})}, {"SACK", bag}});
    w.Give(0, "SACK");
    ASSERT_TRUE(w.Open("SHOP"));
    // The largest amounts the entries allow, and past them, need more places than a backpack has.
    w.Select(CScreenStoreList::Store, 0, INT32_MAX);
    EXPECT_FALSE(w.m_screen.IsBuyEnabled());
    w.Select(CScreenStoreList::Store, 1, INT32_MAX);
    EXPECT_FALSE(w.m_screen.IsBuyEnabled());
    // A bag whose endless entry counts as the largest stock takes nothing more.
    ASSERT_TRUE(w.m_screen.OpenBag(CResRef("SACK")));
    // The two rows still hold the huge amounts from above. Without clearing them the check would
    // fail on those and say nothing about one sword and the full bag.
    w.m_screen.DeselectAll(CScreenStoreList::Store);
    w.Select(CScreenStoreList::Store, 1, 1);
    EXPECT_FALSE(w.m_screen.IsBuyEnabled());
}

TEST(CScreenStore, APurchaseTheStoreNoLongerHasIsUndoneAndReported)
{
    CStoreScreenWorld w;
    w.Load({{"SHOP", Shop({Entry("SWORD", 0)})}});
    ASSERT_TRUE(w.Open("SHOP"));
    w.Select(CScreenStoreList::Store, 0);
    // Another player's purchase took the entry after the list was built.
    BOOL bRemoved = FALSE;
    // The removal goes to the store itself and the screen is not told, so its list still shows the
    // sword as selected when the purchase begins.
    ASSERT_TRUE(w.m_screen.GetStore()->RemoveItem(CResRef("SWORD"), CITEM_IDENTIFIED, 0, 1, &bRemoved));
    w.m_screen.OnBuyItems();
    EXPECT_EQ(w.Held("SWORD"), 0);
    // Both halves of the trade are undone: no item in the backpack and the full 10000 gold. The
    // list is built again too, so the vanished entry is no longer offered.
    EXPECT_EQ(w.Game().m_nPartyGold, 10000u);
    EXPECT_EQ(w.m_screen.GetCount(CScreenStoreList::Store), 0);
    EXPECT_EQ(w.TopPopup(), CSCREENSTORE_PANEL_MESSAGE);
    EXPECT_EQ(w.m_screen.m_strErrorText, CSCREENSTORE_STRREF_SOLD_OUT);
}

TEST(CScreenStore, ARefusedSaleGoesBackIntoItsSlot)
{
    CStoreScreenWorld w;
    // A bag whose two places are taken by entries of no stock: the capacity test passes, the
    // bag refuses.
    fixtures::StoreFile bag = Shop({Entry("POTION", 1, 0), Entry("POTION", 1, 0)});
    // The capacity test adds up stock, 0 + 0, and two chosen items fit a capacity of 2, so selling
    // is enabled. The bag itself counts its two entries as full and refuses the first item.
    bag.nType = 4;
    bag.nCapacity = 2;
    w.Load({{"SACK", bag}});
    w.Give(0, "SACK");
    w.Give(3, "SWORD");
    w.Give(4, "WAND", 1, 0);
    // Noted before the sale, since selling identifies an item, as the sold wand in the trade cases
    // shows. Unchanged flags later prove that the wand was not even begun.
    const DWORD dwWandFlags = w.Backpack(4)->m_flags;
    ASSERT_TRUE(w.m_screen.StartStore(w.Type(w.m_nCustomer), w.Type(w.m_nCustomer), CResRef("SACK")));
    w.m_screen.SelectMainPanel(2);
    // The list leaves the sack out, so row 0 is the sword from place 3 and row 1 the wand from
    // place 4.
    w.Select(CScreenStoreList::Group, 0);
    w.Select(CScreenStoreList::Group, 1);
    ASSERT_TRUE(w.m_screen.IsSellEnabled());
    w.m_screen.OnSellItems();
    ASSERT_NE(w.Backpack(3), nullptr);
    EXPECT_EQ(w.Backpack(3)->GetResRef(), CResRef("SWORD"));
    // The action ended at the refusal: the next item stays where it was, as it was.
    ASSERT_NE(w.Backpack(4), nullptr);
    EXPECT_EQ(w.Backpack(4)->m_flags, dwWandFlags);
    EXPECT_EQ(w.m_screen.GetStore()->GetEntryCount(), 2);
}

TEST(CScreenStore, ABagOpenedBesideAShopIsWrittenBackOnlyWhenKept)
{
    CStoreScreenWorld w;
    fixtures::StoreFile bag = Shop({});
    bag.nType = 4;
    bag.nCapacity = 8;
    w.Load({{"SHOP", Shop({Entry("POTION", 2, 3)})}, {"SACK", bag}});
    w.Give(0, "SACK");
    ASSERT_TRUE(w.Open("SHOP"));
    // A click on an empty bag looks inside and writes nothing.
    w.m_screen.OnGroupItemClick(CScreenStoreList::Group, 0);
    EXPECT_TRUE(w.m_screen.GetItem(CScreenStoreList::Group, 0).m_bSelected);
    EXPECT_FALSE(w.TempFile("SACK.STO"));
    // A double click opens it: the bag takes the customer's side and the potions go in.
    w.m_screen.OnGroupItemDoubleClick(0);
    ASSERT_NE(w.m_screen.GetBag(), nullptr);
    w.Select(CScreenStoreList::Store, 0);
    ASSERT_TRUE(w.m_screen.IsBuyEnabled());
    w.m_screen.OnBuyItems();
    // With a bag open the Group list shows what is in the bag, not the backpack. The purchase
    // therefore raises this count while Held, which looks at the backpack, finds no potion.
    EXPECT_EQ(w.m_screen.GetCount(CScreenStoreList::Group), 1);
    EXPECT_EQ(w.Held("POTION"), 0);
    w.m_screen.OnCloseBagButton();
    EXPECT_EQ(w.m_screen.GetBag(), nullptr);
    EXPECT_TRUE(w.TempFile("SACK.STO"));
    // Reads the store again by its name. The loaded folder's SACK is empty, so an entry found here
    // comes from the file just written, which takes precedence.
    CStore written(CResRef("SACK"));
    ASSERT_EQ(written.GetEntryCount(), 1);
    EXPECT_EQ(written.GetItemResRef(0), CResRef("POTION"));
    // A bag with something in it cannot be chosen for sale.
    w.m_screen.OnGroupItemClick(CScreenStoreList::Group, 0);
    EXPECT_FALSE(w.m_screen.GetItem(CScreenStoreList::Group, 0).m_bSelected);
}

TEST(CScreenStore, ScrollBarsKeepTheTopWithinTheList)
{
    // nStep picks the kind of movement: 1 a row, 3 the amount in nValue or a page, 4 a thumb at
    // nValue on a track of length nTrack. nTimes repeats the call, and bMoved tells whether any of
    // the calls reported a move.
    struct Case {
        const char* pszName;
        CScreenStoreList list;
        int nEntries;
        int nStep;
        DWORD nValue;
        LONG nTrack;
        int nTimes;
        LONG nTop;
        bool bMoved;
    };
    // The store list shows 6 rows and the drinks 8, so with 20 entries the last tops are 14 and
    // 12, and a page is one row less than is shown, 5 or 7. A thumb at 50 of 100 gives 14 * 50 /
    // 100 = 7. A track of length 0 must not be divided by, and gives 0.
    const Case aCases[] = {
        {"20 entries: down stops at 14", CScreenStoreList::Store, 20, 1, 0, 0, 30, 14, true},
        {"20 entries: a page is 5", CScreenStoreList::Store, 20, 3, CUICONTROLSCROLLBAR_PAGE, 0, 1, 5, true},
        {"20 entries: the wheel's 3", CScreenStoreList::Store, 20, 3, 3, 0, 1, 3, true},
        {"20 drinks stop at 12", CScreenStoreList::Drink, 20, 1, 0, 0, 30, 12, true},
        {"20 drinks: a page is 7", CScreenStoreList::Drink, 20, 3, CUICONTROLSCROLLBAR_PAGE, 0, 1, 7, true},
        {"3 entries: down stays", CScreenStoreList::Store, 3, 1, 0, 0, 1, 0, false},
        {"3 entries: page down stays", CScreenStoreList::Store, 3, 3, CUICONTROLSCROLLBAR_PAGE, 0, 1, 0, false},
        {"6 entries: down stays", CScreenStoreList::Store, 6, 1, 0, 0, 1, 0, false},
        {"8 drinks: down stays", CScreenStoreList::Drink, 8, 1, 0, 0, 1, 0, false},
        {"a thumb on a track of no length", CScreenStoreList::Store, 20, 4, 50, 0, 1, 0, true},
        {"a thumb half way", CScreenStoreList::Store, 20, 4, 50, 100, 1, 7, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CStoreScreenWorld w;
        fixtures::StoreFile store = Shop({});
        // Items and drinks get the same number of entries, so one store serves whichever list the
        // case scrolls.
        for (int n = 0; n < c.nEntries; ++n) {
            store.aItems.push_back(Entry("SWORD", 0));
            store.aDrinks.push_back({1, 5, 0});
        }
        w.Load({{"SHOP", store}});
        ASSERT_TRUE(w.Open("SHOP"));
        bool bMoved = false;
        // The call stands before the || on purpose: the other way round, one reported move would
        // make the rest of the calls be skipped, and the 30 steps would never reach the end.
        for (int n = 0; n < c.nTimes; ++n)
            bMoved = w.m_screen.ScrollList(c.list, c.nStep, c.nValue, c.nTrack) || bMoved;
        EXPECT_EQ(w.m_screen.GetTop(c.list), c.nTop);
        EXPECT_EQ(bMoved, c.bMoved);
    }
}

TEST(CScreenStore, RowsChangeOnlyTheirEntries)
{
    CStoreScreenWorld w;
    // Flag 0x20 gives this shop a temple as well, so the item rows and the spell rows can both be
    // tried in one visit.
    fixtures::StoreFile store = Shop({Entry("SWORD", 0), Entry("POTION", 1), Entry("ARROW", 20)}, 0x23);
    store.aSpells = {{"SPPR101", 10}, {"SPPR103", 20}};
    w.Load({{"SHOP", store}});
    ASSERT_TRUE(w.Open("SHOP"));
    // A row past the end changes nothing.
    w.m_screen.OnStoreItemClick(5);
    for (LONG n = 0; n < 3; ++n)
        EXPECT_FALSE(w.m_screen.GetItem(CScreenStoreList::Store, n).m_bSelected);
    EXPECT_EQ(w.m_screen.GetCost(CScreenStoreList::Store), 0);
    // A click selects, a second drops the amount the pop-up gave.
    w.m_screen.OnStoreItemClick(1);
    EXPECT_TRUE(w.m_screen.GetItem(CScreenStoreList::Store, 1).m_bSelected);
    // Stands for the quantity pop-up having set 4. The click that follows removes the selection
    // and must also put the amount back to 1 and the value back to that of one piece, or the next
    // selection would cost four.
    w.Select(CScreenStoreList::Store, 1, 4);
    w.m_screen.OnStoreItemClick(1);
    const CScreenStoreItem dropped = w.m_screen.GetItem(CScreenStoreList::Store, 1);
    EXPECT_FALSE(dropped.m_bSelected);
    EXPECT_EQ(dropped.m_nCount, 1);
    EXPECT_EQ(dropped.m_nValue, dropped.m_nSingleValue);
    // Two spell rows are never selected together.
    w.m_screen.SelectMainPanel(CSCREENSTORE_PANEL_TEMPLE);
    // The spells cost 10 and 20. Choosing the second drops the first, so the cost is 20 and not
    // 30.
    w.m_screen.OnSpellItemClick(0);
    w.m_screen.OnSpellItemClick(1);
    EXPECT_FALSE(w.m_screen.GetItem(CScreenStoreList::Spell, 0).m_bSelected);
    EXPECT_TRUE(w.m_screen.GetItem(CScreenStoreList::Spell, 1).m_bSelected);
    EXPECT_EQ(w.m_screen.GetCost(CScreenStoreList::Spell), 20);
}

TEST(CScreenStore, TheQuantityPopupStaysWithinOneAndTheMaximum)
{
    CStoreScreenWorld w;
    w.Load({{"SHOP", Shop({Entry("SWORD", 0, 10), Entry("POTION", 1, 1)})}});
    ASSERT_TRUE(w.Open("SHOP"));
    // A row of stock 1 asks no amount.
    w.m_screen.OnStoreItemDoubleClick(1);
    EXPECT_EQ(w.TopPopup(), 0u);
    w.m_screen.OnStoreItemDoubleClick(0);
    ASSERT_EQ(w.TopPopup(), CSCREENSTORE_PANEL_QUANTITY);
    // The maximum equals the stock of 10. The 15 steps each way are more than the 9 that lead from
    // one end to the other, so the amount has to stop and must neither pass the ends nor wrap.
    EXPECT_EQ(w.m_screen.GetItem(CScreenStoreList::Store, 0).m_nMaxCount, 10);
    for (int n = 0; n < 15; ++n)
        w.m_screen.StepQuantity(1);
    EXPECT_EQ(w.m_screen.GetQuantity(), 10);
    for (int n = 0; n < 15; ++n)
        w.m_screen.StepQuantity(-1);
    EXPECT_EQ(w.m_screen.GetQuantity(), 1);
    struct Case {
        const char* pszText;
        bool bTaken;
        LONG nAmount;
    };
    // The cases run in order on one open pop-up, and a refused text keeps the amount before it: 0,
    // abc and 11 all leave the 7. The last shows that the maximum itself, 10, is still taken.
    const Case aCases[] = {{"7", true, 7}, {"0", false, 7}, {"abc", false, 7}, {"11", false, 7}, {"10", true, 10}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszText);
        EXPECT_EQ(w.m_screen.SetQuantityText(c.pszText) != FALSE, c.bTaken);
        EXPECT_EQ(w.m_screen.GetQuantity(), c.nAmount);
    }
    // Enter confirms: the amount typed last goes to the entry, the row becomes selected and the
    // list's cost is worked out anew.
    w.m_screen.OnKey(VK_RETURN);
    EXPECT_EQ(w.TopPopup(), 0u);
    const CScreenStoreItem chosen = w.m_screen.GetItem(CScreenStoreList::Store, 0);
    EXPECT_TRUE(chosen.m_bSelected);
    EXPECT_EQ(chosen.m_nCount, 10);
    EXPECT_EQ(w.m_screen.GetCost(CScreenStoreList::Store), 10 * chosen.m_nSingleValue);
}

TEST(CScreenStore, TheVisitEndsWhenTheProprietorTurnsHostile)
{
    CStoreScreenWorld w;
    w.Load({{"SHOP", Shop({})}});
    w.m_worldScreen.StartStore(w.Type(w.m_nMerchant), w.Type(w.m_nCustomer), CResRef("SHOP"), TRUE);
    ASSERT_EQ(w.App().GetActiveEngine(), &w.m_screen);
    CAIObjectType hostile = w.Type(w.m_nMerchant);
    hostile.m_nEnemyAlly = 255;
    // Only the type changes here. The screen looks at the proprietor in its own tick, so the visit
    // is still on until OnAsyncTick runs.
    w.m_world.Get(w.m_nMerchant)->SetAIType(hostile, FALSE);
    w.m_screen.OnAsyncTick();
    EXPECT_FALSE(w.m_screen.IsStoreOpen());
    EXPECT_EQ(w.App().GetActiveEngine(), &w.m_worldScreen);
}

// A rest or a change of control takes a member out of the store by message, with the leave
// flag; the message holds the creature, so the screen leaves at its next tick.
TEST(CScreenStore, ALeaveByMessageReturnsToTheWorldAtTheNextTick)
{
    // The case 0 is the counterpart: the same message without the leave flag must not end the
    // visit, however many ticks follow the check below.
    for (const BYTE bLeave : {0, 1}) {
        SCOPED_TRACE(bLeave);
        CStoreScreenWorld w;
        w.Load({{"SHOP", Shop({})}});
        w.m_worldScreen.StartStore(w.Type(w.m_nMerchant), w.Type(w.m_nCustomer), CResRef("SHOP"), TRUE);
        ASSERT_EQ(w.App().GetActiveEngine(), &w.m_screen);
        CMessageSetInStore(1, 0, w.m_nCustomer, w.m_nCustomer).Run();
        CMessageSetInStore(0, bLeave, w.m_nCustomer, w.m_nCustomer).Run();
        // Holds for both values: running the message closes nothing by itself, and what it asks
        // for is done in the tick.
        EXPECT_TRUE(w.m_screen.IsStoreOpen());
        w.m_screen.OnAsyncTick();
        EXPECT_EQ(w.m_screen.IsStoreOpen() == FALSE, bLeave == 1);
        EXPECT_EQ(w.App().GetActiveEngine() == &w.m_worldScreen, bLeave == 1);
    }
}

TEST(CScreenStore, InASessionAClientsSaleReachesTheHostsCacheAndShownStore)
{
    CStoreScreenPeers peers;
    CTestWorld& host = peers.Host();
    CTestWorld& client = peers.Client();
    ASSERT_TRUE(peers.OpenOnBoth());
    // The client's opening has reached the host, which counts one demand for that player. The host
    // keeps its copy of the store for as long as someone needs it.
    EXPECT_EQ(peers.On(host).Game().GetServerStoreDemands(CResRef("SHOP"), CTestWorld::CLIENT_PLAYER), 1);

    peers.On(client);
    CItem*& pSlot = client.Creature(peers.m_aClientCustomer[1])->GetEquipment()->m_items[18];
    pSlot = new CItem(CResRef("SWORD"), 1, 0, 0, 0, CITEM_IDENTIFIED);
    CScreenStore& clientScreen = peers.Screen(client);
    // The sword was put into the slot behind the screen's back after the store had opened, so the
    // list has to be built again before row 0 exists.
    clientScreen.UpdateGroupItems();
    CScreenStoreItem* pEntry = clientScreen.GetEntry(CScreenStoreList::Group, 0);
    ASSERT_NE(pEntry, nullptr);
    pEntry->m_bSelected = TRUE;
    // The opening has queued messages of its own; clearing them lets the count below speak of the
    // sale alone.
    client.ClearMessages();
    clientScreen.OnSellItems();
    EXPECT_EQ(CStoreScreenPeers::Count(client, "CMessageStoreAddItem"), 1);
    EXPECT_EQ(CStoreScreenPeers::Held(client, peers.m_aClientCustomer[1], "SWORD"), 0);
    peers.Exchange();

    peers.On(host);
    CStore* pCached = host.Game().GetServerStore(CResRef("SHOP"));
    ASSERT_NE(pCached, nullptr);
    // FindItem gives INT_MAX for an item that is not there, as 0 is a valid index.
    EXPECT_NE(pCached->FindItem(CResRef("SWORD")), INT_MAX);
    CScreenStore& hostScreen = peers.Screen(host);
    // The potion from the file and the client's sword. The host's screen did nothing itself, so
    // its list was renewed by the arriving message.
    ASSERT_EQ(hostScreen.GetCount(CScreenStoreList::Store), 2);
    EXPECT_EQ(hostScreen.GetItem(CScreenStoreList::Store, 1).m_cResRef, CResRef("SWORD"));
}

TEST(CScreenStore, OfTwoBuyersOfTheLastUnitOneGetsItAndTheOtherNothing)
{
    CStoreScreenPeers peers;
    CTestWorld& host = peers.Host();
    CTestWorld& client = peers.Client();
    ASSERT_TRUE(peers.OpenOnBoth());
    // Both players choose the only potion before either buys, so each screen has offered it in
    // good faith.
    for (CTestWorld* pWorld : {&host, &client}) {
        peers.On(*pWorld);
        peers.Screen(*pWorld).UpdateStoreItems();
        CScreenStoreItem* pEntry = peers.Screen(*pWorld).GetEntry(CScreenStoreList::Store, 0);
        ASSERT_NE(pEntry, nullptr);
        pEntry->m_bSelected = TRUE;
        peers.Screen(*pWorld).UpdateCost(CScreenStoreList::Store);
    }
    peers.On(host);
    peers.Screen(host).OnBuyItems();
    EXPECT_EQ(CStoreScreenPeers::Held(host, peers.m_aHostCustomer[0], "POTION"), 1);
    peers.Exchange();
    // The host's sale reached the client's shown store before its own click.
    peers.On(client);
    // The exchange has emptied the client's list together with its selection, so the click that
    // follows has nothing to buy.
    EXPECT_EQ(peers.Screen(client).GetCount(CScreenStoreList::Store), 0);
    peers.Screen(client).OnBuyItems();
    EXPECT_EQ(CStoreScreenPeers::Held(client, peers.m_aClientCustomer[1], "POTION"), 0);
    // The host's payment has reached the client and the client has paid nothing more, so both show
    // the same sum.
    EXPECT_EQ(client.Game().m_nPartyGold, host.Game().m_nPartyGold);
}

TEST(CScreenStore, ABagCountsOneDemandOnTheHostAndOneOfEachMessageOnAClient)
{
    CStoreScreenPeers peers;
    CTestWorld& host = peers.Host();
    CTestWorld& client = peers.Client();
    ASSERT_TRUE(peers.OpenOnBoth());
    peers.On(host);
    // Measured against what was there before, so the check does not depend on demands the set-up
    // may have left.
    const LONG nBefore = host.Game().GetServerStoreDemands(CResRef("SACK"), CTestWorld::HOST_PLAYER);
    ASSERT_TRUE(peers.Screen(host).OpenBag(CResRef("SACK")));
    EXPECT_EQ(host.Game().GetServerStoreDemands(CResRef("SACK"), CTestWorld::HOST_PLAYER), nBefore + 1);
    peers.Screen(host).CloseBag(TRUE);
    EXPECT_EQ(host.Game().GetServerStoreDemands(CResRef("SACK"), CTestWorld::HOST_PLAYER), nBefore);

    peers.On(client);
    client.ClearMessages();
    // The client can get hold of a store by a message or by a call on the network. Both records
    // are emptied, so that what the opening of the bag causes can be counted alone.
    client.ClearNetworkCalls();
    ASSERT_TRUE(peers.Screen(client).OpenBag(CResRef("SACK")));
    size_t nFetches = 0;
    for (const std::string& sCall : client.NetworkCalls())
        nFetches += sCall.rfind("RD", 0) == 0 ? 1 : 0;
    // Either way is accepted, but the two together must come to exactly one. Two demands with one
    // release would keep the store on the host for good.
    EXPECT_EQ(CStoreScreenPeers::Count(client, "CMessageDemandStore") + (int)nFetches, 1);
    peers.Screen(client).CloseBag(TRUE);
    EXPECT_EQ(CStoreScreenPeers::Count(client, "CMessageReleaseStore"), 1);
    peers.Exchange();
    EXPECT_EQ(peers.On(host).Game().GetServerStoreDemands(CResRef("SACK"), CTestWorld::CLIENT_PLAYER), 0);
}

TEST(CScreenStore, APlayerWithoutControlOfTheCustomerCannotLeave)
{
    CStoreScreenPeers peers;
    CTestWorld& client = peers.Client();
    // The host's customer by its id on the client, [1]. The client may look at the store for it
    // but does not control it, so both Leave and Esc are without effect.
    ASSERT_TRUE(peers.Open(client, peers.m_aHostCustomer[1]));
    CScreenStore& screen = peers.Screen(client);
    screen.Leave(FALSE);
    screen.OnKey(VK_ESCAPE);
    EXPECT_TRUE(screen.IsStoreOpen());
    EXPECT_FALSE(screen.IsCustomerLocal());
}

namespace {
namespace StoreServiceTests {

using StoreScreenTests::CStoreScreenWorld;
using StoreScreenTests::Entry;
using StoreScreenTests::ItemFile;
using StoreScreenTests::Shop;

// The flags 0x24 offer healing (0x20) and identifying (0x4), and there are no goods. Tests that
// need an identify price or a lore set them on the result.
fixtures::StoreFile Temple(std::vector<fixtures::StoreSpell> aSpells)
{
    fixtures::StoreFile file = Shop({}, 0x24);
    file.nType = 3;
    file.aSpells = std::move(aSpells);
    return file;
}

int TextLines(CScreenStore& screen, DWORD nPanel, DWORD nControl)
{
    CUIPanel* pPanel = screen.m_cUIManager.GetPanel(nPanel);
    auto* pText = pPanel != nullptr ? dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(nControl)) : nullptr;
    // Gives -1 when the panel or the text control is missing, so a test that expects an empty
    // text, 0, does not pass because there is no control.
    return pText != nullptr ? pText->m_plstStrings->GetCount() : -1;
}

int Queued(CStoreScreenWorld& w, const char* pszPrefix)
{
    int n = 0;
    // Counts what is queued since the last ClearMessages, so tests clear first and then act. The
    // prefix is compared at the start of the message.
    for (const std::string& sMessage : w.m_world.Messages())
        n += sMessage.rfind(pszPrefix, 0) == 0 ? 1 : 0;
    return n;
}

} // namespace StoreServiceTests
} // namespace

using namespace StoreServiceTests;

// Each crafted member stands for one row of the temple's table: dead, poisoned (0x8), held
// (0x4000), diseased (0x80000), under a dispellable effect, carrying an item of flag 0x10.
TEST(CScreenStore, TempleSpellsApplyToTheMembersTheyHelp)
{
    CStoreScreenWorld w;
    fixtures::AbilityFile cursed;
    cursed.item.nType = 20;
    cursed.item.nMaxStack = 1;
    // 0x4 lets the item be taken out of its slot, as in ItemFile, and 0x10 is the bit the
    // remove-curse row looks for.
    cursed.dwFlags = 0x14;
    w.Add("CURSED.ITM", fixtures::WriteAbilityFile(cursed));
    w.Load({{"TEMPLE", Temple({})}});
    CGameArea* pArea = w.m_world.Creature(w.m_nCustomer)->GetArea();
    // The names index anMembers, adwState and anSlotOf alike, so the three have to keep this
    // order.
    enum { PLAIN, DEAD, POISONED, HELD, DISEASED, DISPELLABLE, CURSE, COUNT };
    LONG anMembers[COUNT] = {w.m_nCustomer};
    for (int n = 1; n < COUNT; ++n) {
        anMembers[n] = w.m_world.AddCreature(pArea, POINT{200 + 10 * n, 320});
        w.MakeRaisable(anMembers[n]);
        // A party has six places and there are seven crafted members. The last, CURSE, stays
        // outside and is put into a place by hand further down.
        if (n < 6)
            w.m_world.AddPartyMember(anMembers[n]);
    }
    const DWORD adwState[COUNT] = {0, 0x800, 0x8, 0x4000, 0x80000, 0, 0};
    // The states are written into the derived stats directly, without a pass of effects; such a
    // pass would work them out anew and lose them.
    for (int n = 0; n < COUNT; ++n)
        w.m_world.Creature(anMembers[n])->m_derivedStats.m_generalState = adwState[n];
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, 17);
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, POINT{0, 0}, anMembers[DISPELLABLE], POINT{-1, -1});
    // The flag is what makes the effect count: SPPR303 helps a member who is under an effect that
    // can be dispelled.
    pEffect->m_flags = CGAMEEFFECT_FLAG_DISPELLABLE;
    w.m_world.Creature(anMembers[DISPELLABLE])->m_aEffects.AddTail(pEffect);
    // The seventh crafted member takes the sixth slot's place for the item row.
    w.Game().m_aCharacterIds[5] = anMembers[CURSE];
    w.m_world.Creature(anMembers[CURSE])->GetEquipment()->m_items[20] = new CItem(CResRef("CURSED"), 1, 0, 0, 0, 1);

    struct Case {
        const char* pszSpell;
        std::vector<int> aUseful; // the members it applies to
    };
    // The dead are helped by the two raisings alone. The others, including SPXX999, a name with no
    // rule of its own, follow one pattern: a spell with a special purpose helps those who have
    // that trouble, any other helps everyone alive.
    const Case aCases[] = {
        {"SPPR101", {PLAIN, POISONED, HELD, DISEASED, DISPELLABLE, CURSE}},
        {"SPWI407", {PLAIN, POISONED, HELD, DISEASED, DISPELLABLE, CURSE}},
        {"SPPR303", {DISPELLABLE}},
        {"SPPR307", {CURSE}},
        {"SPPR308", {POISONED}},
        {"SPPR314", {DISEASED}},
        {"SPPR404", {HELD}},
        {"SPPR212", {HELD}},
        {"SPPR504", {DEAD}},
        {"SPPR712", {DEAD}},
        {"SPXX999", {PLAIN, POISONED, HELD, DISEASED, DISPELLABLE, CURSE}},
    };
    // Gives each member's party slot. CURSE has taken slot 5 from DISPELLABLE, which therefore has
    // none (-1) and is left out of the loop; its own row is tried afterwards in slot 4.
    const int anSlotOf[COUNT] = {0, 1, 2, 3, 4, -1, 5};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszSpell);
        for (int n = 0; n < COUNT; ++n) {
            if (anSlotOf[n] < 0)
                continue;
            const bool bUseful = std::find(c.aUseful.begin(), c.aUseful.end(), n) != c.aUseful.end();
            EXPECT_EQ(w.m_screen.IsSpellUseful(anSlotOf[n], CResRef(c.pszSpell)) == TRUE, bUseful) << n;
        }
    }
    // The fifth slot's member for the effect row.
    w.Game().m_aCharacterIds[4] = anMembers[DISPELLABLE];
    EXPECT_TRUE(w.m_screen.IsSpellUseful(4, CResRef("SPPR303")));
    w.Game().m_aCharacterIds[4] = anMembers[DISEASED];
    EXPECT_FALSE(w.m_screen.IsSpellUseful(4, CResRef("SPPR303")));
    // An empty slot helps nobody.
    EXPECT_FALSE(w.m_screen.IsSpellUseful(6, CResRef("SPPR101")));
}

TEST(CScreenStore, RaisingIsPricedByTheCustomersLevelAndBuyingCastsOnIt)
{
    CStoreScreenWorld w(false, true);
    w.Load({{"TEMPLE", Temple({{"SPPR101", 30}, {"SPPR504", 999}, {"SPPR712", 999}})}});
    // The raising prices come from the level and not from the file: RAISDEAD says 300 for level 3,
    // and SPPR712 costs twice that, 600, while the 999 in the store is ignored. The cure keeps its
    // listed 30.
    w.m_world.Creature(w.m_nCustomer)->m_derivedStats.m_nLevel = 3;
    ASSERT_TRUE(w.Open("TEMPLE"));
    ASSERT_EQ(w.m_screen.GetMainPanelId(), (LONG)CSCREENSTORE_PANEL_TEMPLE);
    EXPECT_EQ(w.m_screen.GetItem(CScreenStoreList::Spell, 0).m_nValue, 30);
    EXPECT_EQ(w.m_screen.GetItem(CScreenStoreList::Spell, 1).m_nValue, 300);
    EXPECT_EQ(w.m_screen.GetItem(CScreenStoreList::Spell, 2).m_nValue, 600);
    // Living: the cure is offered, the raisings are not; dead, the other way round.
    auto RowEnabled = [&](DWORD nRow) {
        // The temple's rows are the controls from 8 on. A control that is missing counts as
        // disabled, and since rows 0 and 2 are each expected to be enabled once, a missing one
        // would still be noticed.
        auto* pRow = dynamic_cast<CUIControlButton*>(w.m_screen.m_cUIManager.GetPanel(5)->GetControl(8 + nRow));
        return pRow != nullptr && pRow->m_bEnabled;
    };
    EXPECT_TRUE(RowEnabled(0));
    EXPECT_FALSE(RowEnabled(2));
    w.m_world.Creature(w.m_nCustomer)->m_derivedStats.m_generalState = 0x800;
    // The state was changed directly on the creature, so the panel has to be filled again before
    // its rows show it.
    w.m_screen.UpdateMainPanel();
    EXPECT_FALSE(RowEnabled(0));
    EXPECT_TRUE(RowEnabled(2));
    w.m_world.Creature(w.m_nCustomer)->m_derivedStats.m_generalState = 0;

    // The cure and one raising with gold for both: each becomes an action 160 on the customer.
    w.Game().m_nPartyGold = 400;
    w.m_world.ClearMessages();
    w.Select(CScreenStoreList::Spell, 0);
    w.Select(CScreenStoreList::Spell, 1);
    w.m_screen.OnBuySpells();
    // 400 - 30 - 300 = 70, with one action queued for each spell.
    EXPECT_EQ(w.Game().m_nPartyGold, 70u);
    EXPECT_EQ(Queued(w, "CMessageAddAction"), 2);
    EXPECT_EQ(w.TopPopup(), 0u);
    // With gold for the first only, the second stays selected and unpaid, and the shortage shows.
    w.Select(CScreenStoreList::Spell, 0);
    w.Select(CScreenStoreList::Spell, 2);
    // Set after the selection, to 100: the cure's 30 leaves 70, which does not reach the 600 of
    // the second raising. The first stays done, so the purchase is made spell by spell and not as
    // a whole.
    w.Game().m_nPartyGold = 100;
    w.m_world.ClearMessages();
    w.m_screen.OnBuySpells();
    EXPECT_EQ(w.Game().m_nPartyGold, 70u);
    EXPECT_EQ(Queued(w, "CMessageAddAction"), 1);
    EXPECT_FALSE(w.m_screen.GetItem(CScreenStoreList::Spell, 0).m_bSelected);
    EXPECT_TRUE(w.m_screen.GetItem(CScreenStoreList::Spell, 2).m_bSelected);
    EXPECT_EQ(w.TopPopup(), CSCREENSTORE_PANEL_MESSAGE);
    w.m_screen.DismissPopup();
    // Gold for nothing selected: the pop-up alone.
    w.Game().m_nPartyGold = 10;
    // Row 2 is still selected from the step before, and 10 gold is far from its price, so no
    // action is queued and nothing is taken.
    w.m_world.ClearMessages();
    w.m_screen.OnBuySpells();
    EXPECT_EQ(w.Game().m_nPartyGold, 10u);
    EXPECT_EQ(Queued(w, "CMessageAddAction"), 0);
    EXPECT_EQ(w.TopPopup(), CSCREENSTORE_PANEL_MESSAGE);
}

// The sample's raising: one ability aimed at a dead creature, whose one effect resurrects it.
fixtures::Bytes RaisingSpell()
{
    fixtures::AbilityFile file;
    file.bSpell = true;
    file.spell.nType = 2;
    file.spell.nLevel = 5;
    fixtures::AbilityRecord ability;
    ability.nTarget = 3;
    ability.nMinLevel = 1;
    ability.nRange = 30;
    file.aAbilities = {ability};
    fixtures::EffectRecord effect;
    effect.nOpcode = 32;
    effect.nTarget = 2;
    effect.nTiming = 1;
    effect.nDuration = 0;
    file.aEffects = {effect};
    // One count for each ability, in the order of aAbilities: the single ability owns the single
    // effect.
    file.aAbilityEffects = {1};
    return fixtures::WriteAbilityFile(file);
}

// A temple row's description names its spell and gives its description, where the pop-up had
// kept its label's first text and an empty page; a spell that cannot be had leaves both blank.
TEST(CScreenStore, TheSpellDescriptionNamesAndDescribesItsSpell)
{
    CStoreScreenWorld w;
    fixtures::AbilityFile file;
    file.bSpell = true;
    file.spell.nType = 2;
    file.spell.nNameRef = 7195;
    file.spell.nDescriptionRef = 7196;
    w.Add("SPPR101.SPL", fixtures::WriteAbilityFile(file));
    w.Load({{"TEMPLE", Temple({{"SPPR101", 10}, {"SPPR999", 20}})}});
    // 7197 entries, so that the highest index used, 7196, exists. Entry 0 gets a text of its own
    // because a label that was never filled would show that one, and the test would see it.
    std::vector<fixtures::TlkEntry> aEntries(7197);
    aEntries[0].sText = "The game's own name";
    aEntries[7195].sText = "Cure Light Wounds";
    aEntries[7196].sText = "Closes a member's wounds.";
    const std::string sTlk = w.m_world.Resources().Folder().Path() + "../dialog.tlk";
    ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
    ASSERT_TRUE(w.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
    ASSERT_TRUE(w.Open("TEMPLE"));
    const struct {
        LONG nRow;
        const char* pszName;
        const char* pszDescription;
    } aCases[] = {{0, "Cure Light Wounds", "Closes a member's wounds."}, {1, "", ""}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.nRow);
        w.m_screen.OnSpellDescription(c.nRow);
        ASSERT_EQ(w.TopPopup(), CSCREENSTORE_PANEL_SPELL);
        CUIPanel* pPanel = w.m_screen.m_cUIManager.GetPanel(CSCREENSTORE_PANEL_SPELL);
        auto* pLabel = dynamic_cast<CUIControlLabel*>(pPanel->GetControl(0x10000000));
        ASSERT_NE(pLabel, nullptr);
        EXPECT_EQ(std::string(pLabel->m_sText), c.pszName);
        // Compares two yes-or-no answers: the page has lines exactly when the case expects a
        // description.
        EXPECT_EQ(TextLines(w.m_screen, CSCREENSTORE_PANEL_SPELL, 3) > 0, *c.pszDescription != '\0');
        w.m_screen.DismissPopup();
    }
}

TEST(CScreenStore, ATempleRaisingBringsTheDeadCustomerBack)
{
    CStoreScreenWorld w(false, true);
    w.Add("SPPR504.SPL", RaisingSpell());
    w.Load({{"TEMPLE", Temple({{"SPPR504", 0}})}});
    CGameSprite* pCustomer = w.m_world.Creature(w.m_nCustomer);
    // A new type replaces the one from MakeRaisable, so the gender has to be given again; a
    // creature without one cannot be raised.
    CAIObjectType type(2, 2, 1);
    type.m_nGender = 1;
    SetCreatureType(pCustomer, type);
    pCustomer->m_baseStats.SetClassLevel(1, 3);
    // Death goes into the base stats, and the pass carries it over to the derived flags. The
    // raising must later clear it in both, which the end of the test checks.
    pCustomer->m_baseStats.SetStateFlags(0x800);
    pCustomer->m_nHitPoints = 0;
    RunConditionPass(pCustomer);
    // Set after the pass, so that the level the price is taken from is 3, whatever the pass worked
    // out.
    pCustomer->m_derivedStats.m_nLevel = 3;
    ASSERT_NE(pCustomer->m_derivedStateFlags & 0x800, 0u);
    ASSERT_TRUE(w.Open("TEMPLE"));
    // The customer gets exactly the price that the list shows, so a remainder of 0 proves that the
    // raising was paid once and in full.
    const LONG nPrice = w.m_screen.GetItem(CScreenStoreList::Spell, 0).m_nValue;
    ASSERT_GT(nPrice, 0);
    w.Game().m_nPartyGold = (DWORD)nPrice;
    w.Select(CScreenStoreList::Spell, 0);
    w.m_screen.OnBuySpells();
    EXPECT_EQ(w.Game().m_nPartyGold, 0u);
    // The customer's own update takes the cast although it lies dead, and the effect it lays
    // stands it up.
    w.m_world.Pump();
    // The order matters: the first Pump delivers what the purchase sent, the update carries out a
    // queued cast, the second Pump delivers the effect, and the pass applies it to the derived
    // state.
    pCustomer->UpdateScripts();
    w.m_world.Pump();
    RunConditionPass(pCustomer);
    EXPECT_EQ(pCustomer->m_baseStats.GetStateFlags() & 0x800, 0u);
    EXPECT_EQ(pCustomer->m_derivedStateFlags & 0x800, 0u);
    EXPECT_EQ(pCustomer->m_nHitPoints, 1);
    // Nothing may still be holding a creature after the messages and the cast, or it could not be
    // changed or removed later.
    w.m_world.ExpectNoHolds();
}

// A paid raising is done at once, whatever the dead customer's own update would do: it stands
// up as the gold goes, also from a body in no area, as a loaded save leaves it, which took no
// queued action there. A cast that cannot be done (a spell the game lacks) takes no gold.
TEST(CScreenStore, ATempleRaisingIsDoneAsItIsPaidOrNotPaid)
{
    struct Case {
        const char* pszName;
        bool bInArea;
        bool bSpell;
        // The default of 1 serves the first three cases; the last sets 0 and is the one whose body
        // cannot stand up.
        BYTE nGender = 1;
    };
    const Case aCases[] = {
        {"lying in its area", true, true},
        {"its body in no area", false, true},
        {"a spell the game lacks", true, false},
        // No character animation to stand up in: the raise would leave it dead.
        {"a creature of no gender", true, true, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CStoreScreenWorld w(false, true);
        // Without this file the temple still lists SPPR504 and prices it by level, but there is no
        // spell to cast.
        if (c.bSpell)
            w.Add("SPPR504.SPL", RaisingSpell());
        w.Load({{"TEMPLE", Temple({{"SPPR504", 0}})}});
        CGameSprite* pCustomer = w.m_world.Creature(w.m_nCustomer);
        CAIObjectType type(2, 2, 1);
        type.m_nGender = c.nGender;
        SetCreatureType(pCustomer, type);
        pCustomer->m_baseStats.SetClassLevel(1, 3);
        pCustomer->m_baseStats.SetStateFlags(0x800);
        pCustomer->m_nHitPoints = 0;
        RunConditionPass(pCustomer);
        pCustomer->m_derivedStats.m_nLevel = 3;
        ASSERT_NE(pCustomer->m_derivedStateFlags & 0x800, 0u);
        if (!c.bInArea) {
            // As a save loads it: out of every area, its death only in its own record.
            pCustomer->m_bDeleteOnRemove = FALSE;
            // m_bDeleteOnRemove is switched off first, so the creature survives its removal and
            // pCustomer stays valid for the rest of the case.
            pCustomer->RemoveFromArea();
            pCustomer->m_derivedStateFlags &= ~0x800u;
        }
        ASSERT_TRUE(w.Open("TEMPLE"));
        const LONG nPrice = w.m_screen.GetItem(CScreenStoreList::Spell, 0).m_nValue;
        ASSERT_GT(nPrice, 0);
        // The row is not offered for such a customer, yet the purchase below is made all the same:
        // the cast's own failure must keep the gold, not just the disabled row.
        if (c.nGender == 0)
            EXPECT_FALSE(w.m_screen.IsSpellUseful(0, CResRef("SPPR504"))) << "not offered";
        w.Game().m_nPartyGold = (DWORD)nPrice;
        w.Select(CScreenStoreList::Spell, 0);
        w.m_screen.OnBuySpells();
        // Nothing of the customer's own update runs: the cast was made at the purchase, and
        // the effects it laid arrive by their messages.
        w.m_world.Pump();
        RunConditionPass(pCustomer);
        // Raising needs both the spell and a body that can stand up. Gold, death and hit points
        // must agree: raised means 0 gold, the bit 0x800 gone and 1 hit point, otherwise the
        // price, the bit and 0 hit points are all still there.
        const bool bRaised = c.bSpell && c.nGender != 0;
        EXPECT_EQ(w.Game().m_nPartyGold, bRaised ? 0u : (DWORD)nPrice);
        EXPECT_EQ(pCustomer->m_derivedStateFlags & 0x800, bRaised ? 0u : 0x800u);
        EXPECT_EQ(pCustomer->m_nHitPoints, bRaised ? 1 : 0);
        w.m_world.ExpectNoHolds();
    }
}

// The identify panel names the customer whose backpack it lists, by the name strref or by the
// creature's own name, where the label had kept the talk table's first text.
TEST(CScreenStore, TheIdentifyPanelNamesItsCustomer)
{
    CStoreScreenWorld w;
    fixtures::StoreFile temple = Temple({});
    temple.nIdentifyPrice = 100;
    w.Load({{"TEMPLE", temple}});
    w.Give(0, "WAND", 1, 0);
    CGameSprite* pCustomer = w.m_world.Creature(w.m_nCustomer);
    // The value -1 means that the creature has no name in the talk table, so the label has to take
    // m_sName.
    pCustomer->m_nNameStrref = (DWORD)-1;
    pCustomer->m_sName = "Brannoc";
    ASSERT_TRUE(w.Open("TEMPLE"));
    w.m_screen.SelectMainPanel(CSCREENSTORE_PANEL_IDENTIFY);
    auto* pLabel = dynamic_cast<CUIControlLabel*>(
        w.m_screen.m_cUIManager.GetPanel(CSCREENSTORE_PANEL_IDENTIFY)->GetControl(0x10000005));
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(std::string(pLabel->m_sText), "Brannoc");
}

TEST(CScreenStore, IdentifiesInListOrderWhileTheGoldLastsAndKeepsTheVisitsText)
{
    CStoreScreenWorld w;
    fixtures::StoreFile temple = Temple({});
    // The temple's lore of 50 is above the wand's 20, so it is able to identify it. With flags 0
    // and that lore the three wands start out unknown.
    temple.nLore = 50;
    temple.nIdentifyPrice = 100;
    w.Load({{"TEMPLE", temple}});
    for (int n = 0; n < 3; ++n)
        w.Give(n, "WAND", 1, 0);
    ASSERT_TRUE(w.Open("TEMPLE"));
    w.m_screen.SelectMainPanel(CSCREENSTORE_PANEL_IDENTIFY);
    ASSERT_EQ(w.m_screen.GetCount(CScreenStoreList::Identify), 3);
    for (LONG n = 0; n < 3; ++n) {
        EXPECT_TRUE(w.m_screen.GetItem(CScreenStoreList::Identify, n).m_bEnabled);
        w.Select(CScreenStoreList::Identify, n);
    }
    w.Game().m_nPartyGold = 250;
    w.m_world.ClearMessages();
    w.m_screen.OnIdentifyItems();
    // 250 pays for two at 100 each and leaves 50. The third in the list stays unknown and
    // selected, and the cost falls from 300 to the 100 still open.
    EXPECT_EQ(w.Game().m_nPartyGold, 50u);
    EXPECT_NE(w.Backpack(0)->m_flags & CITEM_IDENTIFIED, 0u);
    EXPECT_NE(w.Backpack(1)->m_flags & CITEM_IDENTIFIED, 0u);
    EXPECT_EQ(w.Backpack(2)->m_flags & CITEM_IDENTIFIED, 0u);
    EXPECT_TRUE(w.m_screen.GetItem(CScreenStoreList::Identify, 2).m_bSelected);
    EXPECT_EQ(w.m_screen.GetCost(CScreenStoreList::Identify), 100);
    // The peers and the host's save learn of the change as of any inventory change.
    EXPECT_EQ(Queued(w, "CMessageSetInventory"), 1);
    EXPECT_EQ(w.TopPopup(), CSCREENSTORE_PANEL_MESSAGE);
    w.m_screen.DismissPopup();
    // Four lines for each identified item: 8 after two, and 12 once the third has been added
    // below.
    EXPECT_EQ(TextLines(w.m_screen, 4, 23), 8);
    // The third, paid later, adds to what the visit showed.
    w.Game().m_nPartyGold = 100;
    w.m_screen.OnIdentifyItems();
    EXPECT_NE(w.Backpack(2)->m_flags & CITEM_IDENTIFIED, 0u);
    EXPECT_EQ(w.Game().m_nPartyGold, 0u);
    EXPECT_EQ(TextLines(w.m_screen, 4, 23), 12);
    // Identified items can be identified no more.
    EXPECT_FALSE(w.m_screen.GetItem(CScreenStoreList::Identify, 0).m_bEnabled);
    // A new visit starts with an empty text.
    ASSERT_TRUE(w.Open("TEMPLE"));
    EXPECT_EQ(TextLines(w.m_screen, 4, 23), 0);
}

TEST(CScreenStore, DrinksIntoxicateTellRumoursInTurnAndStopAtTheLimit)
{
    CStoreScreenWorld w(false, true);
    w.Add("TRIGGER.IDS", CDialogWorld::Text("IDS V1.0\n0x4023 True()\n"));
    // Three states that all share the trigger True(), so each is open at any time and the choice
    // among them depends on the turn alone.
    w.Add("RUMOURS.DLG", CDialogWorld::Dialog("state 100 trigger 0\nstate 101 trigger 0\nstate 102 trigger 0\n"
                                              "statetrigger True()\n"));
    fixtures::StoreFile tavern = Shop({}, 0x40);
    tavern.nType = 1;
    tavern.sRumours = "RUMOURS";
    // In each drink the second number is the price and the third the chance of a rumour in
    // percent: row 0 costs 5 and tells one each time, row 1 costs 3 and tells none.
    tavern.aDrinks = {{1, 5, 100}, {2, 3, 0}};
    w.Load({{"TAVERN", tavern}});
    CGameSprite* pCustomer = w.m_world.Creature(w.m_nCustomer);
    pCustomer->m_baseStats.SetU8(CCreatureFileBaseStats::ABILITIES + 2, 12);
    ASSERT_TRUE(w.Open("TAVERN"));
    ASSERT_EQ(w.m_screen.GetMainPanelId(), (LONG)CSCREENSTORE_PANEL_DRINKS);
    EXPECT_EQ(w.m_screen.GetRumourState(), -1);

    // Chance 0: intoxicated and charged, never a rumour.
    w.Game().m_nPartyGold = 100;
    w.m_screen.OnBuyDrink(1);
    EXPECT_EQ(pCustomer->m_baseStats.U8(CCreatureFileBaseStats::INTOXICATION), 20);
    EXPECT_EQ(w.Game().m_nPartyGold, 97u);
    EXPECT_EQ(w.m_screen.GetRumourState(), -1);
    EXPECT_EQ(TextLines(w.m_screen, 8, 13), 0);
    // Chance 100: a rumour each time, the states in order from a random first, wrapping.
    std::vector<LONG> anPicked;
    for (int n = 0; n < 4; ++n) {
        // Back to 0 before every round, since a drink adds 20 and the limit is 40: without this
        // the third drink would be refused.
        pCustomer->m_baseStats.SetU8(CCreatureFileBaseStats::INTOXICATION, 0);
        w.m_screen.OnBuyDrink(0);
        // The screen keeps the place after the state it told, hence the 1 taken off. It is -1
        // before the first rumour, and if the first told is 2 the next are 0, 1 and 2.
        anPicked.push_back(w.m_screen.GetRumourState() - 1);
    }
    // 97 - 4 * 5 = 77, and two lines for each of the four rumours make 8. The refusal below adds
    // two lines more, which gives 10, and leaves the gold.
    EXPECT_EQ(w.Game().m_nPartyGold, 77u);
    EXPECT_EQ(TextLines(w.m_screen, 8, 13), 8);
    for (int n = 1; n < 4; ++n)
        EXPECT_EQ(anPicked[(size_t)n], (anPicked[0] + n) % 3) << n;
    // At the most the member takes: the refusal, and nothing paid.
    pCustomer->m_baseStats.SetU8(CCreatureFileBaseStats::INTOXICATION, 40);
    w.m_screen.OnBuyDrink(0);
    EXPECT_EQ(w.Game().m_nPartyGold, 77u);
    EXPECT_EQ(pCustomer->m_baseStats.U8(CCreatureFileBaseStats::INTOXICATION), 40);
    EXPECT_EQ(TextLines(w.m_screen, 8, 13), 10);
    // Too poor: the pop-up and nothing else.
    pCustomer->m_baseStats.SetU8(CCreatureFileBaseStats::INTOXICATION, 0);
    // One less than the drink's price of 5, so the purchase fails on the gold and the customer
    // must stay sober.
    w.Game().m_nPartyGold = 4;
    w.m_screen.OnBuyDrink(0);
    EXPECT_EQ(w.TopPopup(), CSCREENSTORE_PANEL_MESSAGE);
    EXPECT_EQ(pCustomer->m_baseStats.U8(CCreatureFileBaseStats::INTOXICATION), 0);
    // A row without a drink does nothing.
    w.m_screen.DismissPopup();
    // The tavern has two drinks, so row 5 is past the end: no pop-up opens, although the gold
    // would be too little too.
    w.m_screen.OnBuyDrink(5);
    EXPECT_EQ(w.TopPopup(), 0u);
}

TEST(CScreenStore, RoomsAreChosenByTheInnsMaskAndRentingRestsThePartyHealed)
{
    CStoreScreenWorld w;
    fixtures::StoreFile inn = Shop({}, 0);
    inn.nType = 2;
    // 0xB is 1011 in binary: bits 0, 1 and 3 stand for rooms 1, 2 and 4, and bit 2, room 3, is
    // clear. Prices are stored by the same index, so room 4 costs aRoomPrices[3], 50.
    inn.dwRoomFlags = 0xB; // rooms 1, 2 and 4
    inn.aRoomPrices[0] = 2;
    inn.aRoomPrices[1] = 10;
    inn.aRoomPrices[2] = 20;
    inn.aRoomPrices[3] = 50;
    w.Load({{"INN", inn}});
    CGameSprite* pCustomer = w.m_world.Creature(w.m_nCustomer);
    // The maximum is set in the base stats, the derived stats and their snapshot alike, so healing
    // finds 30 whichever of them it reads.
    pCustomer->m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, 30);
    pCustomer->m_derivedStats.m_nMaxHitPoints = 30;
    pCustomer->m_derivedStatsSnapshot.m_nMaxHitPoints = 30;
    pCustomer->m_nHitPoints = 5;
    ASSERT_TRUE(w.Open("INN"));
    ASSERT_EQ(w.m_screen.GetMainPanelId(), (LONG)CSCREENSTORE_PANEL_ROOMS);
    CUIPanel* pRooms = w.m_screen.m_cUIManager.GetPanel(CSCREENSTORE_PANEL_ROOMS);
    auto Price = [&] { return static_cast<CUIControlLabel*>(pRooms->GetControl(0x1000000D))->m_sText; };
    auto Enabled = [&](DWORD nId) { return static_cast<CUIControlButton*>(pRooms->GetControl(nId))->m_bEnabled; };
    EXPECT_EQ(w.m_screen.GetRoomType(), 1);
    // Each room has two controls four apart, n and n + 4. Room 3 is not let, so 2 and 6 are the
    // pair that is off.
    for (DWORD nId : {0u, 1u, 3u, 4u, 5u, 7u})
        EXPECT_TRUE(Enabled(nId)) << nId;
    EXPECT_FALSE(Enabled(2));
    EXPECT_FALSE(Enabled(6));
    // Room 3 is not let: the choice stays.
    w.m_screen.SetRoomType(3);
    EXPECT_EQ(w.m_screen.GetRoomType(), 1);
    // Type 0 means no room chosen: the price shows 0 and control 11, which rents, is off. Choosing
    // room 4 turns it on again.
    w.m_screen.SetRoomType(0);
    EXPECT_EQ(Price(), CString("0"));
    EXPECT_FALSE(Enabled(11));
    w.m_screen.SetRoomType(4);
    EXPECT_EQ(Price(), CString("50"));
    EXPECT_TRUE(Enabled(11));

    // Too poor for the room: the pop-up, no question.
    w.Game().m_nPartyGold = 20;
    w.m_screen.OnRentRoom();
    EXPECT_EQ(w.TopPopup(), CSCREENSTORE_PANEL_MESSAGE);
    w.m_screen.DismissPopup();
    // The question, then the gold goes before the yes: nothing happens.
    w.Game().m_nPartyGold = 100;
    w.m_screen.OnRentRoom();
    ASSERT_EQ(w.TopPopup(), CSCREENSTORE_PANEL_QUESTION);
    // The price is checked again at the yes, since in a session the gold can change while the
    // question is open: 40 no longer pays the 50. The choice of room is dropped as well.
    w.Game().m_nPartyGold = 40;
    const DWORD nTime = w.Game().m_worldTime.m_gameTime;
    w.m_screen.OnErrorButtonClick(0);
    EXPECT_EQ(w.Game().m_nPartyGold, 40u);
    EXPECT_EQ(w.Game().m_worldTime.m_gameTime, nTime);
    EXPECT_EQ(w.m_screen.GetRoomType(), 0);
    // Rented: paid, eight hours on, the customer whole; the inn's flag only during the rest.
    w.m_screen.SetRoomType(2);
    w.Game().m_nPartyGold = 100;
    w.m_screen.OnRentRoom();
    ASSERT_EQ(w.TopPopup(), CSCREENSTORE_PANEL_QUESTION);
    w.m_screen.OnErrorButtonClick(0);
    // Room 2 costs 10, so 100 becomes 90. The clock moves on by 36000, which is 4500 for each of
    // the eight hours.
    EXPECT_EQ(w.Game().m_nPartyGold, 90u);
    EXPECT_EQ(w.Game().m_worldTime.m_gameTime, nTime + 36000);
    // The healing travels as a message, so the hit points are 30 only after this has been
    // processed.
    w.App().m_cMessageDispatcher.ProcessIncomingMessages();
    EXPECT_EQ(pCustomer->m_nHitPoints, 30);
    EXPECT_EQ(w.Game().m_bInnRest, 0);
    CString sTokens("<HP>");
    w.App().m_tlkTable.ResolveTokens(sTokens);
    EXPECT_EQ(sTokens, CString("2"));
    EXPECT_EQ(w.m_screen.GetRoomType(), 0);
}

// The world screen opens a store in a session only for a customer whose player may use stores,
// and with "Restrict Stores" only while the party stands together; a bag is exempt from both.
// Single player stops the clock until the visit ends.
TEST(CScreenStore, TheWorldScreenOpensStoresByTheSessionsRules)
{
    struct Case {
        const char* pszName;
        bool bSession;
        bool bPermitted;
        bool bSpread;
        uint32_t nType;
        DWORD nRefusal; // 0: opens
    };
    const Case aCases[] = {
        {"single player", false, true, true, 0, 0},
        {"permitted, together", true, true, false, 0, 0},
        {"without the store permission", true, false, false, 0, 10847},
        {"restricted, the party spread over areas", true, true, true, 0, 20690},
        {"a bag, spread and without permission", true, false, true, 4, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CStoreScreenWorld w;
        fixtures::StoreFile store = Shop({Entry("SWORD", 0)});
        store.nType = c.nType;
        w.Load({{"STORE", store}});
        if (c.bSession) {
            w.m_world.SetMode(CTestWorld::Mode::Host);
            // Hands the customer to the client's player, so the host has to judge by that player's
            // permissions and not by its own.
            w.m_world.Creature(w.m_nCustomer)->m_remotePlayerId = CTestWorld::CLIENT_PLAYER;
            const int nSlot = w.m_world.Network().FindPlayerLocationByID(CTestWorld::CLIENT_PLAYER, FALSE);
            w.Game().m_cMultiplayerSettings.SetPermission(nSlot, 0, c.bPermitted ? TRUE : FALSE, FALSE);
        }
        if (c.bSpread) {
            // A second member in another area is enough to break the party's standing together. In
            // single player, where the case sets it too, it does not matter.
            CGameArea* pElsewhere = w.m_world.AddArea("AR0200");
            w.m_world.AddPartyMember(w.m_world.AddCreature(pElsewhere, POINT{100, 100}));
        }
        // The set-up above sends messages of its own; after this the queue shows what StartStore
        // sends.
        w.m_world.ClearMessages();
        // The reason for a refusal is written to the error output with the number of its text,
        // which is how the test tells the two refusals apart.
        testing::internal::CaptureStderr();
        w.m_worldScreen.StartStore(w.Type(w.m_nMerchant), w.Type(w.m_nCustomer), CResRef("STORE"), TRUE);
        const std::string sLog = testing::internal::GetCapturedStderr();
        // Only a session's open store goes to the other machines: the customer's player's
        // shows it, and under the restriction every one does.
        EXPECT_EQ(Queued(w, "CMessageStartStore"), c.bSession && c.nRefusal == 0 ? 1 : 0);
        if (c.nRefusal != 0) {
            EXPECT_NE(sLog.find("refused (text " + std::to_string(c.nRefusal) + ")"), std::string::npos) << sLog;
            EXPECT_EQ(w.Game().m_bStoreInUse, 0);
            EXPECT_EQ(w.Game().m_nStorePlayerId, 0u);
            EXPECT_FALSE(w.m_screen.IsStoreOpen());
            continue;
        }
        // Another player's customer: the store is that player's machine's to show, unless the
        // restriction shows it everywhere; the host keeps who is in it.
        const bool bShownHere = !c.bSession || c.nType != 4;
        // Works out to shown in single player and for the restricted shop in a session, and not
        // shown for the bag, which belongs to the client's machine alone.
        EXPECT_EQ(w.m_screen.IsStoreOpen() == TRUE, bShownHere);
        if (!c.bSession) {
            // The clock stands still and the world is paused during the visit; EndStore has to
            // undo both, or the game would stay stopped.
            EXPECT_EQ(w.Game().m_worldTime.m_active, 0);
            EXPECT_EQ(w.m_worldScreen.m_bPaused, 1);
            w.m_worldScreen.EndStore();
            EXPECT_EQ(w.Game().m_worldTime.m_active, 1);
            EXPECT_EQ(w.m_worldScreen.m_bPaused, 0);
        } else if (c.nType != 4) {
            // The host records that a store is in use and by whom, and EndStore frees it again.
            // The bag case checks neither, as it is exempt from the restriction.
            EXPECT_EQ(w.Game().m_bStoreInUse, 1);
            EXPECT_EQ(w.Game().m_nStorePlayerId, CTestWorld::CLIENT_PLAYER);
            w.m_worldScreen.EndStore();
            EXPECT_EQ(w.Game().m_bStoreInUse, 0);
        }
    }
}

// A peer's request names its store and customer; either may be bad, and neither stops the game.
TEST(CScreenStore, TheWorldScreenRefusesAPeersBadStoreRequest)
{
    CStoreScreenWorld w;
    w.Load({{"STORE", Shop({Entry("SWORD", 0)})}});
    w.m_world.SetMode(CTestWorld::Mode::Host);
    for (const char* pszStore : {"", "A.B", "..", "A/B"}) {
        SCOPED_TRACE(pszStore);
        // The last argument is FALSE here, for a request that came from a peer, where the player's
        // own starts in the other tests pass TRUE.
        w.m_worldScreen.StartStore(w.Type(w.m_nMerchant), w.Type(w.m_nCustomer), CResRef(pszStore), FALSE);
        EXPECT_FALSE(w.m_screen.IsStoreOpen());
        EXPECT_EQ(w.Game().m_bStoreInUse, 0);
    }
    // The store's name is good this time and the customer is not a party member, so the second
    // ground is tested apart from the first.
    w.m_worldScreen.StartStore(w.Type(w.m_nMerchant), w.Type(w.m_nStranger), CResRef("STORE"), FALSE);
    EXPECT_FALSE(w.m_screen.IsStoreOpen());
    EXPECT_EQ(w.Game().m_bStoreInUse, 0);
}

// The store's identification changes the customer's own item; the host's copy of a client's
// member learns it as of any change of its inventory.
TEST(CScreenStore, AnItemIdentifiedOnAClientIsIdentifiedOnTheHost)
{
    StoreScreenTests::CStoreScreenPeers peers;
    CTestWorld& host = peers.Host();
    CTestWorld& client = peers.Client();
    // The same unknown sword goes into the client's member on both machines, so the host has a
    // copy of its own that can fall behind.
    for (int n = 0; n < 2; ++n) {
        CTestWorld& world = peers.On(*peers.Worlds()[(size_t)n]);
        // An item of no lore knows itself when made: this one is unknown all the same.
        CItem* pItem = new CItem(CResRef("SWORD"), 1, 0, 0, 0, 0);
        pItem->m_flags = 0;
        world.Creature(peers.m_aClientCustomer[(size_t)n])->GetEquipment()->m_items[18] = pItem;
    }
    ASSERT_TRUE(peers.Open(client, peers.m_aClientCustomer[1]));
    peers.Exchange();
    peers.On(client);
    CScreenStore& screen = peers.Screen(client);
    // The client has opened a plain shop and shows no identify panel, so the list is built by hand
    // before its row is used.
    screen.UpdateIdentifyItems();
    CScreenStoreItem* pEntry = screen.GetEntry(CScreenStoreList::Identify, 0);
    ASSERT_NE(pEntry, nullptr);
    ASSERT_TRUE(pEntry->m_bEnabled);
    pEntry->m_bSelected = TRUE;
    screen.UpdateCost(CScreenStoreList::Identify);
    screen.OnIdentifyItems();
    EXPECT_NE(client.Creature(peers.m_aClientCustomer[1])->GetEquipment()->m_items[18]->m_flags & CITEM_IDENTIFIED, 0u);
    peers.Exchange();
    peers.On(host);
    // The same creature by the host's id, [0]. The pointer is fetched after the exchange, since
    // the message may have replaced the item in the slot.
    CItem* pHostCopy = host.Creature(peers.m_aClientCustomer[0])->GetEquipment()->m_items[18];
    ASSERT_NE(pHostCopy, nullptr);
    EXPECT_NE(pHostCopy->m_flags & CITEM_IDENTIFIED, 0u);
}

// The buy-and-sell panel's titles: a shop's own and its side's, a bag store's own and its
// name; the customer's side is the customer's name, or the open bag's.
TEST(CScreenStore, TheBuyAndSellTitlesNameTheStoreAndTheCustomersSide)
{
    CStoreScreenWorld w;
    fixtures::StoreFile shop = Shop({Entry("SWORD", 0)});
    shop.nNameRef = 7193;
    fixtures::StoreFile bag = Shop({Entry("POTION", 1)});
    bag.nType = 4;
    bag.nCapacity = 8;
    bag.nNameRef = 7194;
    w.Load({{"SHOP", shop}, {"SACK", bag}});
    // One more than the highest string number used, 26291, so all five texts fit. The entries in
    // between stay empty.
    std::vector<fixtures::TlkEntry> aEntries(26292);
    for (const auto& [nStrref, pszText] : std::vector<std::pair<int, const char*>>{
             {7193, "The Copper Kettle"}, {7194, "Leather sack"}, {13701, "Store"}, {13978, "Buy and sell"},
             {26291, "Bag contents"}})
        aEntries[(size_t)nStrref].sText = pszText;
    const std::string sTlk = w.m_world.Resources().Folder().Path() + "../dialog.tlk";
    ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
    ASSERT_TRUE(w.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
    w.Give(0, "SACK");
    CGameSprite* pCustomer = w.m_world.Creature(w.m_nCustomer);
    pCustomer->m_nNameStrref = (DWORD)-1;
    pCustomer->m_sName = "Brannoc";
    // A missing label gives a text of its own, so the failure message tells it from a label that
    // is empty.
    auto Label = [&](DWORD nId) {
        auto* pLabel = dynamic_cast<CUIControlLabel*>(w.m_screen.m_cUIManager.GetPanel(2)->GetControl(nId));
        return pLabel != nullptr ? std::string(pLabel->m_sText) : std::string("no label");
    };
    ASSERT_TRUE(w.Open("SHOP"));
    w.m_screen.SelectMainPanel(2);
    EXPECT_EQ(Label(0x0FFFFFFF), "Buy and sell");
    EXPECT_EQ(Label(0x1000002D), "Store");
    EXPECT_EQ(Label(0x1000002E), "Brannoc");
    ASSERT_TRUE(w.m_screen.OpenBag(CResRef("SACK")));
    // Fills the panel again after the bag has opened, so that the labels are read in their new
    // state.
    w.m_screen.UpdateMainPanel();
    EXPECT_EQ(Label(0x1000002E), "Leather sack") << "the open bag's name";
    w.m_screen.StopStore();

    // The bag is now the store itself, opened by its bearer, and no longer lies open beside a
    // shop: its name moves to the store's side, and the customer's side shows the person again.
    ASSERT_TRUE(w.m_screen.StartStore(w.Type(w.m_nCustomer), w.Type(w.m_nCustomer), CResRef("SACK")));
    w.m_screen.SelectMainPanel(2);
    EXPECT_EQ(Label(0x0FFFFFFF), "Bag contents");
    EXPECT_EQ(Label(0x1000002D), "Leather sack");
    EXPECT_EQ(Label(0x1000002E), "Brannoc");
}
