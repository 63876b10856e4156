// Stores shared in a session, between a host and a client: the demand, change and release of
// one use leave the host's demands at 0 and the store written back; changes from the other
// machine mark a client's copy stale and reach an open store screen on both; a player
// without a demand, an entry past the store's and a count past the entry's change nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageDemandStore.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageStoreAddItem.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CStore.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "fixtures/GameFileWriter.h"
#include "sarnic/res/CResHelper.h"
#include "support/MessageFrames.h"
#include "support/TestPeers.h"

namespace {
namespace StorePeerTests {

fixtures::Bytes ItemFile(uint16_t nType, uint16_t nMaxStack)
{
    fixtures::AbilityFile file;
    file.item.nType = nType;
    file.item.nMaxStack = nMaxStack;
    return fixtures::WriteAbilityFile(file);
}

fixtures::StoreEntry Entry(const char* pszItem, uint16_t nCount0, uint32_t nStock = 1)
{
    fixtures::StoreEntry entry;
    entry.sItem = pszItem;
    entry.aCounts[0] = nCount0;
    entry.dwFlags = CITEM_IDENTIFIED;
    entry.nStock = nStock;
    return entry;
}

// A shop of 300 arrows in stacks of 20 and two potions; a bag of three potions.
fixtures::Bytes ShopFile()
{
    fixtures::StoreFile file;
    file.aBuyTypes = {5, 9};
    file.aItems = {Entry("ARROW", 20, 15), Entry("POTION", 1, 2)};
    return fixtures::WriteStoreFile(file);
}

fixtures::Bytes BagFile()
{
    fixtures::StoreFile file;
    file.nType = CSTORE_TYPE_BAG;
    file.nCapacity = 5;
    file.aBuyTypes = {5, 9};
    file.aItems = {Entry("POTION", 3)};
    return fixtures::WriteStoreFile(file);
}

// The units of the item over every entry of the store.
int Units(const CStore& store, const char* pszItem)
{
    int nUnits = 0;
    for (int n = 0; n < store.GetEntryCount(); ++n)
        if (store.GetItemResRef(n) == CResRef(pszItem))
            nUnits += store.GetEntry(n)->m_useCount1;
    return nUnits;
}

bool IsStale(const CStore& store)
{
    return std::string(store.m_aSignature, 4) == "STOO";
}

// A host and a client with the same items and stores, each with its temporary folder. A
// client's fetch of a stale copy is answered by the host: it counts a demand of the client's
// and hands over its current file.
class CStorePeers : public CTestPeers {
public:
    CStorePeers()
    {
        for (CTestWorld* pWorld : Worlds()) {
            On(*pWorld);
            EXPECT_TRUE(pWorld->Resources().Add("ARROW.ITM", ItemFile(5, 20)));
            EXPECT_TRUE(pWorld->Resources().Add("POTION.ITM", ItemFile(9, 10)));
            EXPECT_TRUE(pWorld->Resources().Add("SHOP.STO", ShopFile()));
            EXPECT_TRUE(pWorld->Resources().Add("BAG.STO", BagFile()));
            EXPECT_TRUE(pWorld->Resources().Load());
            m_asTemp.push_back((pWorld->Resources().Application().Folder().Path() / "temp").string() + "/");
            pWorld->Game().m_sTemporaryDirectory = m_asTemp.back().c_str();
        }
        On(Host());
    }
    // Both receive steps, the client's first, until the answers are in.
    void Exchange()
    {
        for (int i = 0; i < 2; ++i) {
            Pump(Client());
            Pump(Host());
        }
    }
    // The store as that machine's game finds it now.
    std::unique_ptr<CStore> Load(CTestWorld& world, const char* pszStore)
    {
        On(world);
        return std::make_unique<CStore>(CResRef(pszStore));
    }
    LONG HostDemands(const char* pszStore, DWORD nPlayer = 0)
    {
        return On(Host()).Game().GetServerStoreDemands(CResRef(pszStore), nPlayer);
    }
    // A frame of the writer's from the client, straight into the host's receive step.
    void FromClient(const std::string& sDescription)
    {
        const std::vector<BYTE> aFrame = WrittenFrame(sDescription);
        On(Host()).App().m_cMessageDispatcher.ReceiveFrame(1, aFrame.data(), (DWORD)aFrame.size());
    }

    std::vector<std::string> m_asTemp;
    // The client's demands of a store file ("RD"), answered by the host's own.
    size_t Fetches()
    {
        size_t n = 0;
        for (const std::string& sCall : Client().NetworkCalls())
            n += sCall.rfind("RD", 0) == 0 ? 1 : 0;
        return n;
    }
};

// Shows one store and one bag on a machine's store screen for as long as it lives, for the
// customer (made a party member there); both hold their uses until the screen closes them.
class CShownStore {
public:
    CShownStore(CTestPeers& peers, CTestWorld& world, LONG nCustomer) : m_peers(peers), m_world(world)
    {
        peers.On(world);
        world.App().m_pScreenStore = &m_screen;
        world.AddPartyMember(nCustomer);
        CAIObjectType customer = world.Get(nCustomer)->GetAIType();
        customer.m_nInstance = nCustomer;
        EXPECT_TRUE(m_screen.StartStore(customer, customer, CResRef("SHOP")));
        EXPECT_TRUE(m_screen.OpenBag(CResRef("BAG")));
    }
    // The stores shown are that machine's resources.
    ~CShownStore()
    {
        m_peers.On(m_world);
        m_screen.StopStore();
        m_world.App().m_pScreenStore = nullptr;
    }
    CScreenStore& Screen() { return m_screen; }

private:
    CTestPeers& m_peers;
    CTestWorld& m_world;
    CScreenStore m_screen;
};

} // namespace StorePeerTests
} // namespace

using namespace StorePeerTests;

TEST(CMessage_Stores, AClientsUseLeavesNoDemandAndTheStoreWrittenBack)
{
    CStorePeers peers;
    {
        peers.On(peers.Client());
        CItem arrows(CResRef("ARROW"), 5, 0, 0, 0, CITEM_IDENTIFIED);
        EXPECT_EQ(peers.Client().Game().AddItemToBag(CResRef("BAG"), &arrows, nullptr), 5);
    }
    EXPECT_EQ(peers.Fetches(), 1u);
    EXPECT_EQ(peers.HostDemands("BAG"), 1);
    peers.Exchange();
    EXPECT_EQ(peers.HostDemands("BAG"), 0);
    std::unique_ptr<CStore> pBag = peers.Load(peers.Host(), "BAG");
    ASSERT_EQ(pBag->GetEntryCount(), 2);
    EXPECT_EQ(pBag->GetItemResRef(1), CResRef("ARROW"));
    EXPECT_EQ(pBag->GetEntry(1)->m_useCount1, 5);
    // The client's own copy went stale with its change.
    EXPECT_TRUE(IsStale(*peers.Load(peers.Client(), "BAG")));

    // A removal from the first matching entry, sent as index -1.
    std::unique_ptr<CItem> pPotions(peers.On(peers.Client()).Game().TakeItemFromBag(CResRef("BAG"), CResRef("POTION")));
    ASSERT_NE(pPotions, nullptr);
    EXPECT_EQ(pPotions->m_useCount1, 3);
    pPotions.reset(); // its item file is the client's
    peers.Exchange();
    EXPECT_EQ(peers.HostDemands("BAG"), 0);
    pBag = peers.Load(peers.Host(), "BAG");
    ASSERT_EQ(pBag->GetEntryCount(), 1);
    EXPECT_EQ(pBag->GetItemResRef(0), CResRef("ARROW"));

    // The header values: the host drops the demand sent for the change itself.
    EXPECT_TRUE(peers.On(peers.Client()).Game().SetStoreHeaderValues(CResRef("SHOP"), 120, 30, 5));
    peers.Exchange();
    EXPECT_EQ(peers.HostDemands("SHOP"), 0);
    std::unique_ptr<CStore> pShop = peers.Load(peers.Host(), "SHOP");
    EXPECT_EQ(pShop->GetHeaderValue(CStore::HEADER_SELL_MARKUP), 120u);
    EXPECT_EQ(pShop->GetHeaderValue(CStore::HEADER_BUY_PERCENTAGE), 30u);
    EXPECT_EQ(pShop->GetHeaderValue(CStore::HEADER_DEPRECIATION), 5u);
    EXPECT_EQ(peers.On(peers.Host()).App().m_cMessageDispatcher.GetRefusedCount(), 0u);
}

TEST(CMessage_Stores, ChangesFromTheOtherMachineReachAnOpenStoreScreenOnBoth)
{
    CStorePeers peers;
    const std::vector<LONG> aCustomer = peers.AddSharedCreature(peers.Client());
    // The client's copy is fresh: it fetched it and gave the demand back (a bag counts its
    // entries' stock).
    EXPECT_EQ(peers.On(peers.Client()).Game().CountItemInBag(CResRef("BAG"), CResRef("POTION"), FALSE), 1);
    peers.Exchange();
    EXPECT_EQ(peers.HostDemands("BAG"), 0);
    EXPECT_FALSE(IsStale(*peers.Load(peers.Client(), "BAG")));

    CShownStore hostShown(peers, peers.Host(), aCustomer[0]);
    CShownStore clientShown(peers, peers.Client(), aCustomer[1]);
    peers.Exchange();
    // Each screen holds its uses: the host its own demand, the client's told to the host.
    EXPECT_EQ(peers.HostDemands("BAG", CTestWorld::HOST_PLAYER), 1);
    EXPECT_EQ(peers.HostDemands("BAG", CTestWorld::CLIENT_PLAYER), 1);

    // The host puts an item into the bag: the client's copy goes stale and its screen shows it.
    {
        peers.On(peers.Host());
        CItem arrows(CResRef("ARROW"), 2, 0, 0, 0, CITEM_IDENTIFIED);
        EXPECT_EQ(peers.Host().Game().AddItemToBag(CResRef("BAG"), &arrows, nullptr), 2);
    }
    peers.Exchange();
    EXPECT_TRUE(IsStale(*peers.Load(peers.Client(), "BAG")));
    CScreenStore& client = clientShown.Screen();
    peers.On(peers.Client());
    EXPECT_EQ(Units(*client.GetBag(), "ARROW"), 2);
    EXPECT_EQ(Units(*client.GetBag(), "POTION"), 3);
    // The open bag stands in for the customer's side of the panel.
    ASSERT_EQ(client.GetCount(CScreenStoreList::Group), 2);
    EXPECT_EQ(client.GetItem(CScreenStoreList::Group, 1).m_cResRef, CResRef("ARROW"));

    // The client puts potions in: the host's cache and its screen take them.
    {
        peers.On(peers.Client());
        CItem potions(CResRef("POTION"), 4, 0, 0, 0, CITEM_IDENTIFIED);
        EXPECT_EQ(peers.Client().Game().AddItemToBag(CResRef("BAG"), &potions, nullptr), 4);
    }
    peers.Exchange();
    CScreenStore& host = hostShown.Screen();
    peers.On(peers.Host());
    EXPECT_EQ(Units(*host.GetBag(), "POTION"), 7);
    EXPECT_EQ(host.GetItem(CScreenStoreList::Group, 0).m_pItem->m_useCount1, 7);
    CStore* pBag = peers.Host().Game().GetServerStore(CResRef("BAG"));
    ASSERT_NE(pBag, nullptr);
    EXPECT_EQ(Units(*pBag, "POTION"), 7);
    EXPECT_EQ(Units(*pBag, "ARROW"), 2);
}

TEST(CMessage_Stores, AChangeNeedsTheSendersDemandAndAnEntryAndCountTheStoreHolds)
{
    CStorePeers peers;
    const std::string sAddArrows = "subtype 78\nname8 SHOP\nname8 ARROW\nu16 0\nu16 20\nu16 0\nu16 0\nu32 1\n";
    // The host itself holds the shop; the client has not demanded it.
    ASSERT_TRUE(peers.On(peers.Host()).Game().AddServerStoreDemand(CResRef("SHOP"), FALSE, CTestWorld::HOST_PLAYER));
    CStore* pShop = peers.Host().Game().GetServerStore(CResRef("SHOP"));
    struct Case {
        const char* pszName;
        std::string sFrame;
    };
    const Case aUndemanded[] = {
        {"undemanded-store", sAddArrows},
        {"undemanded removal", "subtype 79\nname8 SHOP\nname8 ARROW\ns32 1\ns32 -1\ns32 1\n"},
        {"undemanded refresh", "subtype 108\nname8 SHOP\ns32 1\ns32 2\ns32 3\n"},
        {"uncached store", "subtype 78\nname8 BAG\nname8 ARROW\nu16 0\nu16 1\nu16 0\nu16 0\nu32 1\n"},
    };
    for (const Case& c : aUndemanded) {
        SCOPED_TRACE(c.pszName);
        peers.FromClient(c.sFrame);
        ASSERT_EQ(pShop->GetEntryCount(), 2);
        EXPECT_EQ(pShop->GetEntry(0)->m_nStock, 15u);
        EXPECT_EQ(pShop->GetHeaderValue(CStore::HEADER_SELL_MARKUP), 150u);
    }
    EXPECT_EQ(peers.HostDemands("BAG"), 0);
    // A release without a demand of the player's is ignored.
    peers.FromClient("subtype 87\nname8 SHOP\n");
    EXPECT_EQ(peers.HostDemands("SHOP", CTestWorld::HOST_PLAYER), 1);

    peers.FromClient("subtype 100\nname8 SHOP\n");
    EXPECT_EQ(peers.HostDemands("SHOP", CTestWorld::CLIENT_PLAYER), 1);
    const Case aOutOfRange[] = {
        {"entry-past-end", "subtype 79\nname8 SHOP\nname8 ARROW\ns32 1\ns32 2\ns32 1\n"},
        {"count past the entry's", "subtype 79\nname8 SHOP\nname8 ARROW\ns32 1\ns32 0\ns32 301\n"},
        {"count past the first matching entry's", "subtype 79\nname8 SHOP\nname8 POTION\ns32 1\ns32 -1\ns32 3\n"},
        {"an item of no file", "subtype 78\nname8 SHOP\nname8 NOSUCH\nu16 0\nu16 1\nu16 0\nu16 0\nu32 1\n"},
    };
    for (const Case& c : aOutOfRange) {
        SCOPED_TRACE(c.pszName);
        peers.FromClient(c.sFrame);
        ASSERT_EQ(pShop->GetEntryCount(), 2);
        EXPECT_EQ(pShop->GetEntry(0)->m_nStock, 15u);
        EXPECT_EQ(pShop->GetEntry(1)->m_nStock, 2u);
    }
    // Any entry: the first matching one; 300 arrows are the whole entry.
    peers.FromClient("subtype 79\nname8 SHOP\nname8 POTION\ns32 1\ns32 -1\ns32 1\n");
    EXPECT_EQ(pShop->GetEntry(1)->m_nStock, 1u);
    peers.FromClient("subtype 79\nname8 SHOP\nname8 ARROW\ns32 1\ns32 0\ns32 300\n");
    ASSERT_EQ(pShop->GetEntryCount(), 1);
    EXPECT_EQ(pShop->GetItemResRef(0), CResRef("POTION"));
    peers.FromClient(sAddArrows);
    EXPECT_EQ(pShop->GetEntryCount(), 2);
    peers.FromClient("subtype 87\nname8 SHOP\n");
    EXPECT_EQ(peers.HostDemands("SHOP", CTestWorld::CLIENT_PLAYER), 0);
    EXPECT_EQ(peers.HostDemands("SHOP"), 1);
}

TEST(CMessage_Stores, DemandAndReleaseOnAClientDoNothing)
{
    CStorePeers peers;
    CTestWorld& client = peers.On(peers.Client());
    for (const char* pszFrame : {"subtype 100\nname8 SHOP\n", "subtype 87\nname8 SHOP\n"}) {
        const std::vector<BYTE> aFrame = WrittenFrame(pszFrame);
        client.App().m_cMessageDispatcher.ReceiveFrame(0, aFrame.data(), (DWORD)aFrame.size());
        EXPECT_EQ(client.Game().GetServerStoreDemands(CResRef("SHOP")), 0);
        EXPECT_FALSE(client.Game().HasServerStoreDemands());
    }
    EXPECT_EQ(client.App().m_cMessageDispatcher.GetRefusedCount(), 0u);
}
