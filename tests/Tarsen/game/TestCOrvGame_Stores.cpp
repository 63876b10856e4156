// Bags and shared stores: the six operations in single player, as a session's host and as its
// client, the host's cache with its demands by player, and the store messages from peers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Tarsen/messages/CMessageDemandStore.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageStoreAddItem.h"
#include "Tarsen/messages/CMessageStoreTransaction.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CStore.h"
#include "fixtures/GameFileWriter.h"
#include "sarnic/res/CResHelper.h"
#include "support/MessageFrames.h"
#include "support/TestWorld.h"

namespace {

// Charges belong to an ability and not to the item header, so a nonzero nCharges adds one ability
// record to carry them. With 0 the file has no abilities at all.
fixtures::AbilityFile Item(uint16_t nType, uint16_t nMaxStack, uint16_t nCharges = 0)
{
    fixtures::AbilityFile file;
    file.item.nType = nType;
    file.item.nMaxStack = nMaxStack;
    if (nCharges != 0) {
        file.aAbilityEffects = {0};
        file.aAbilities = {fixtures::AbilityRecord{}};
        file.aAbilities[0].nCharges = nCharges;
    }
    return file;
}

// Only the first of the entry's counts is set. It holds the stack size of a potion and the charges
// of a wand.
fixtures::StoreEntry Entry(const char* pszItem, uint16_t nCount0)
{
    fixtures::StoreEntry entry;
    entry.sItem = pszItem;
    entry.aCounts[0] = nCount0;
    entry.dwFlags = CITEM_IDENTIFIED;
    return entry;
}

fixtures::StoreFile Bag(uint16_t nCapacity, std::vector<fixtures::StoreEntry> aItems)
{
    fixtures::StoreFile file;
    file.nType = CSTORE_TYPE_BAG;
    file.nCapacity = nCapacity;
    // Type 20, the sword's, is missing on purpose. The bag type is listed, so a refused SACK can't
    // be put down to the buy types.
    file.aBuyTypes = {5, 9, 35, CITEM_TYPE_BAG};
    file.aItems = std::move(aItems);
    return file;
}

// A world with the items and bags of these tests, in the mode asked, its temporary folder set.
class CBagWorld : public CTestWorld {
public:
    // Builds the files first and loads them afterwards, then sets the temporary folder and, last,
    // the mode. The limits the tests lean on are a stack of 20 for ARROW, a stack of 10 for POTION
    // and 10 charges for WAND.
    explicit CBagWorld(Mode mode)
    {
        Add("ARROW.ITM", fixtures::WriteAbilityFile(Item(5, 20)));
        Add("POTION.ITM", fixtures::WriteAbilityFile(Item(9, 10)));
        Add("WAND.ITM", fixtures::WriteAbilityFile(Item(35, 0, 10)));
        Add("SWORD.ITM", fixtures::WriteAbilityFile(Item(20, 0)));
        Add("SACK.ITM", fixtures::WriteAbilityFile(Item(CITEM_TYPE_BAG, 0)));
        // Four entries in a capacity of five leave exactly one free place, at index 4.
        Add("BAG5.STO", fixtures::WriteStoreFile(
                            Bag(5, {Entry("SWORD", 0), Entry("SWORD", 0), Entry("SWORD", 0), Entry("SWORD", 0)})));
        Add("BAG0.STO", fixtures::WriteStoreFile(Bag(0, {})));
        // Three entries of one potion each, against the single entry of ten in POTIONS, tell
        // counting entries from counting units.
        Add("POTIONS3.STO", fixtures::WriteStoreFile(
                                Bag(5, {Entry("POTION", 1), Entry("POTION", 1), Entry("POTION", 1)})));
        Add("POTIONS.STO", fixtures::WriteStoreFile(Bag(5, {Entry("POTION", 10), Entry("WAND", 4)})));
        // Enough further stores to fill the host's cache.
        for (int n = 1; n < CORVGAME_MAX_SERVER_STORES; ++n)
            Add("S" + std::to_string(n) + ".STO", fixtures::WriteStoreFile(Bag(5, {})));
        EXPECT_TRUE(Resources().Load());
        // The path ends in a slash because it is handed on as a plain string.
        m_sTemp = (Resources().Application().Folder().Path() / "temp").string() + "/";
        Game().m_sTemporaryDirectory = m_sTemp.c_str();
        SetMode(mode);
    }
    void Add(const std::string& sName, const fixtures::Bytes& data)
    {
        EXPECT_TRUE(Resources().Add(sName, data));
        // The key is the name without its extension, since a demand names a store that way.
        m_mapFiles[sName.substr(0, sName.find('.'))] = data;
    }
    // The contents the game would find now.
    std::unique_ptr<CStore> Load(const char* pszBag) { return std::make_unique<CStore>(CResRef(pszBag)); }
    // The host's answer to a client's demand: its file lands in the client's temporary folder.
    BOOL AnswerDemand(const CString& sName)
    {
        // Counted before anything can fail, so the tests see each answer this method was asked
        // for.
        ++m_nFetches;
        CResHelper<CResStore, TARSEN_RESTYPE_STO> holder;
        holder.SetResRef(CResRef(sName), FALSE, FALSE);
        // The bytes are those given to Add and don't follow later changes to the store. A name
        // never added would get an empty entry here, and the look-up is case-sensitive.
        const fixtures::Bytes& data = m_mapFiles[sName.GetString()];
        return holder.GetRes() != nullptr &&
               holder.GetRes()->WriteToDirectory(m_sTemp.c_str(), data.data(), (DWORD)data.size());
    }
    // The message as a frame from the client, through the receive step.
    void FromClient(CMessage&& message)
    {
        // Both player slots take the network's raw ids before the frame arrives, so the settings
        // and the network agree on who the sender is.
        for (int nSlot = 0; nSlot < 2; ++nSlot)
            Game().m_cMultiplayerSettings.SetPlayerID(nSlot, Network().GetRawPlayerID(nSlot));
        // The message goes through its marshalled bytes, so the receive step has to read and check
        // it as it would a peer's.
        const std::vector<BYTE> aFrame = MarshalFrame(message);
        App().m_cMessageDispatcher.ReceiveFrame(1, aFrame.data(), (DWORD)aFrame.size());
    }
    bool Sent(const std::string& sStart) const
    {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. A message name alone is enough, or a longer text to check its values too.
        // It looks at everything since the last ClearMessages.
        return std::any_of(Messages().begin(), Messages().end(),
                           [&](const std::string& s) { return s.rfind(sStart, 0) == 0; });
    }

    std::string m_sTemp;
    std::map<std::string, fixtures::Bytes> m_mapFiles;
    int m_nFetches = 0;
};

} // namespace

// Adds arrows to the last free place of BAG5 in both modes, which must agree on the result. Only
// the host also sends the change to its peers.
TEST(COrvGame_Stores, OneBagFitTestInEveryMode)
{
    for (CTestWorld::Mode mode : {CTestWorld::Mode::SinglePlayer, CTestWorld::Mode::Host}) {
        SCOPED_TRACE(mode == CTestWorld::Mode::Host ? "host" : "single player");
        struct Case {
            WORD nArrows;
            int nTaken;
        };
        // Ten arrows fit a stack of 20 and all go in. Fifty exceed it and end as a single arrow,
        // in the return value as well as in the stored entry.
        for (const Case& c : {Case{10, 10}, Case{50, 1}}) {
            // Each case needs a new world, because the first add fills the bag.
            CBagWorld world(mode);
            CItem arrows(CResRef("ARROW"), c.nArrows, 0, 0, 0, CITEM_IDENTIFIED);
            DWORD nFeedback = 0;
            EXPECT_EQ(world.Game().AddItemToBag(CResRef("BAG5"), &arrows, &nFeedback), c.nTaken);
            // (DWORD)-1 means there was no refusal. The variable starts at 0, so the call must
            // have written it.
            EXPECT_EQ(nFeedback, (DWORD)-1);
            // A newly built CStore reads the contents afresh, so this sees what was written out
            // and not an object the game still holds.
            std::unique_ptr<CStore> pBag = world.Load("BAG5");
            ASSERT_EQ(pBag->GetEntryCount(), 5);
            EXPECT_EQ(pBag->GetEntry(4)->m_useCount1, c.nTaken);
            // The host takes a demand of its own for the change and must have given it back by
            // now.
            EXPECT_EQ(world.Game().GetServerStoreDemands(CResRef("BAG5")), 0);
            EXPECT_EQ(world.Sent("CMessageStoreAddItem"), mode == CTestWorld::Mode::Host);
        }
    }
}

TEST(COrvGame_Stores, BagsRefuseWhenFullOrNotTheirKind)
{
    CBagWorld world(CTestWorld::Mode::SinglePlayer);
    struct Case {
        const char* pszBag;
        const char* pszItem;
        DWORD nFeedback;
    };
    // BAG0 buys type 5, so only its capacity of 0 can refuse the arrow. BAG5 still has a free
    // place, so there only the kind of item can be the reason.
    const Case aCases[] = {
        {"BAG0", "ARROW", CORVGAME_BAG_FULL},
        {"BAG5", "SWORD", CORVGAME_BAG_REFUSES_ITEM}, // not one of its buy types
        {"BAG5", "SACK", CORVGAME_BAG_REFUSES_ITEM},  // a bag in a bag
        {"POTIONS", "POTION", (DWORD)-1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszItem);
        CItem item(CResRef(c.pszItem), 1, 0, 0, 0, CITEM_IDENTIFIED);
        DWORD nFeedback = 0;
        // The return value is the number taken: 1 for the accepted potion and 0 for a refusal.
        EXPECT_EQ(world.Game().AddItemToBag(CResRef(c.pszBag), &item, &nFeedback), c.nFeedback == (DWORD)-1);
        EXPECT_EQ(nFeedback, c.nFeedback);
    }
}

TEST(COrvGame_Stores, RemovingTakesOneUnitPerEntryAndAWandKeepsItsCharges)
{
    CBagWorld world(CTestWorld::Mode::SinglePlayer);
    COrvGame& game = world.Game();
    // Five are asked for but there are three entries of one unit, so 3 is returned and the emptied
    // entries are gone.
    EXPECT_EQ(game.RemoveItemsFromBag(CResRef("POTIONS3"), CResRef("POTION"), 5), 3);
    EXPECT_EQ(game.CountItemInBag(CResRef("POTIONS3"), CResRef("POTION"), FALSE), 0);
    // Two are asked for, yet the single entry gives up one unit only: 1 is returned and its count
    // falls from 10 to 9.
    EXPECT_EQ(game.RemoveItemsFromBag(CResRef("POTIONS"), CResRef("POTION"), 2), 1);
    EXPECT_EQ(world.Load("POTIONS")->GetEntry(0)->m_useCount1, 9);

    CItem wand(CResRef("WAND"), 5, 0, 0, 0, CITEM_IDENTIFIED);
    // A wand counts as one item whatever its charges. The return value is 1, and the 5 charges are
    // kept in the entry's count.
    EXPECT_EQ(game.AddItemToBag(CResRef("BAG5"), &wand, nullptr), 1);
    EXPECT_EQ(world.Load("BAG5")->GetEntry(4)->m_useCount1, 5);
    // Four swords and the wand make five entries. Asked by name, the four sword entries give 1 and
    // not 4.
    EXPECT_EQ(game.GetNumberOfItemsInBag(CResRef("BAG5"), CString()), 5);
    EXPECT_EQ(game.GetNumberOfItemsInBag(CResRef("BAG5"), CString("SWORD")), 1);
}

// Taking lifts out the whole entry with all its units, where RemoveItemsFromBag takes one unit
// from each.
TEST(COrvGame_Stores, TakingAnItemRemovesWhatItReturns)
{
    for (CTestWorld::Mode mode : {CTestWorld::Mode::SinglePlayer, CTestWorld::Mode::Host}) {
        SCOPED_TRACE(mode == CTestWorld::Mode::Host ? "host" : "single player");
        CBagWorld world(mode);
        // The caller owns the returned item, so it goes straight into a unique_ptr.
        std::unique_ptr<CItem> pPotions(world.Game().TakeItemFromBag(CResRef("POTIONS"), CResRef("POTION")));
        ASSERT_NE(pPotions, nullptr);
        EXPECT_EQ(pPotions->m_useCount1, 10);
        EXPECT_EQ(world.Game().CountItemInBag(CResRef("POTIONS"), CResRef("POTION"), FALSE), 0);
        EXPECT_EQ(world.Game().CountItemInBag(CResRef("POTIONS"), CResRef("WAND"), FALSE), 1);
        // With the potions gone there is nothing to hand out, and the result is null.
        EXPECT_EQ(world.Game().TakeItemFromBag(CResRef("POTIONS"), CResRef("POTION")), nullptr);
        if (mode == CTestWorld::Mode::Host) {
            // The count of 10 tells the peers that the full stack went, not one unit.
            EXPECT_TRUE(world.Sent("CMessageStoreTransaction target -1 source -1 store POTIONS item POTION flags 1 "
                                   "index -1 count 10"));
        }
    }
}

// Demands are counted per player and per store, and the cache has CORVGAME_MAX_SERVER_STORES
// places. The test fills it, checks that one more store is refused, and then lets the player
// leave.
TEST(COrvGame_Stores, TheHostCountsDemandsByPlayerAndRefusesWhenFull)
{
    CBagWorld world(CTestWorld::Mode::Host);
    COrvGame& game = world.Game();
    world.FromClient(CMessageDemandStore(CResRef("POTIONS")));
    world.FromClient(CMessageDemandStore(CResRef("POTIONS")));
    EXPECT_EQ(game.GetServerStoreDemands(CResRef("POTIONS"), CTestWorld::CLIENT_PLAYER), 2);
    // The host reads the bag under a demand of its own, which the next line shows to be released
    // again.
    EXPECT_EQ(game.CountItemInBag(CResRef("POTIONS"), CResRef("WAND"), FALSE), 1);
    EXPECT_EQ(game.GetServerStoreDemands(CResRef("POTIONS")), 2); // the host's own went back
    EXPECT_TRUE(game.HasServerStoreDemands());

    // POTIONS holds one place already, so starting at 1 fills the cache exactly.
    for (int n = 1; n < CORVGAME_MAX_SERVER_STORES; ++n)
        EXPECT_TRUE(game.AddServerStoreDemand(CResRef(("S" + std::to_string(n)).c_str()), TRUE,
                                              CTestWorld::CLIENT_PLAYER));
    EXPECT_FALSE(game.AddServerStoreDemand(CResRef("BAG5"), TRUE, CTestWorld::HOST_PLAYER));
    EXPECT_EQ(game.GetServerStore(CResRef("BAG5")), nullptr);
    CItem arrows(CResRef("ARROW"), 3, 0, 0, 0, CITEM_IDENTIFIED);
    // Without a place in the cache the host can't change the bag: nothing is taken and the stored
    // contents keep their four entries. The feedback pointer may be null.
    EXPECT_EQ(game.AddItemToBag(CResRef("BAG5"), &arrows, nullptr), 0);
    EXPECT_EQ(world.Load("BAG5")->GetEntryCount(), 4);

    // The player leaves: every store it held is given back.
    world.App().OnMultiplayerLeave(CTestWorld::CLIENT_PLAYER);
    // POTIONS was demanded twice by this player, so leaving must drop all of a player's demands
    // and not one per store.
    EXPECT_EQ(game.GetServerStoreDemands(CResRef("POTIONS")), 0);
    EXPECT_FALSE(game.HasServerStoreDemands());
}

// A store no resource holds takes no place in the host's cache and no demand is counted.
TEST(COrvGame_Stores, AStoreThatCannotBeLoadedIsNeitherCachedNorCounted)
{
    CBagWorld world(CTestWorld::Mode::Host);
    COrvGame& game = world.Game();
    EXPECT_FALSE(game.AddServerStoreDemand(CResRef("NOSUCH"), FALSE, CTestWorld::CLIENT_PLAYER));
    EXPECT_EQ(game.GetServerStore(CResRef("NOSUCH")), nullptr);
    EXPECT_EQ(game.GetServerStoreDemands(CResRef("NOSUCH")), 0);
    EXPECT_FALSE(game.HasServerStoreDemands());
    // Every place of the cache is still free for the stores there are.
    EXPECT_TRUE(game.AddServerStoreDemand(CResRef("POTIONS"), FALSE, CTestWorld::CLIENT_PLAYER));
    // Together with POTIONS these fill every place. Had NOSUCH kept one, the last of these demands
    // would fail.
    for (int n = 1; n < CORVGAME_MAX_SERVER_STORES; ++n)
        EXPECT_TRUE(game.AddServerStoreDemand(CResRef(("S" + std::to_string(n)).c_str()), FALSE,
                                              CTestWorld::CLIENT_PLAYER));
}

// Follows one store's demand count from 0 to 2 and back, watching the file in the temporary folder
// to see when the store is written.
TEST(COrvGame_Stores, TheLastReleaseWritesTheStoreBackAndFreesIt)
{
    CBagWorld world(CTestWorld::Mode::Host);
    COrvGame& game = world.Game();
    const CResRef store("POTIONS");
    const std::filesystem::path written = std::filesystem::path(world.m_sTemp) / "POTIONS.STO";
    // Releasing a store nobody holds changes nothing.
    game.ReleaseServerStore(store, CTestWorld::CLIENT_PLAYER);
    EXPECT_EQ(game.GetServerStore(store), nullptr);
    EXPECT_FALSE(std::filesystem::exists(written));

    // The first demand, without the write flag, loads the store and writes nothing.
    EXPECT_TRUE(game.AddServerStoreDemand(store, FALSE, CTestWorld::CLIENT_PLAYER));
    EXPECT_FALSE(std::filesystem::exists(written));
    // A second demand with the write flag writes the held store first.
    EXPECT_TRUE(game.AddServerStoreDemand(store, TRUE, CTestWorld::CLIENT_PLAYER));
    EXPECT_TRUE(std::filesystem::exists(written));
    // The file is removed so that finding it again later proves a new write.
    std::filesystem::remove(written);
    // One demand is left after this, so the store stays cached and is not written.
    game.ReleaseServerStore(store, CTestWorld::CLIENT_PLAYER);
    EXPECT_EQ(game.GetServerStoreDemands(store), 1);
    EXPECT_NE(game.GetServerStore(store), nullptr);
    EXPECT_FALSE(std::filesystem::exists(written));
    // The count reaches 0: the store is written out and leaves the cache.
    game.ReleaseServerStore(store, CTestWorld::CLIENT_PLAYER);
    EXPECT_EQ(game.GetServerStore(store), nullptr);
    EXPECT_TRUE(std::filesystem::exists(written));
    EXPECT_FALSE(game.HasServerStoreDemands());
}

// A client works on a copy fetched from the host. It fetches only when that copy is missing or
// stale, and m_nFetches and the sent messages show which of the two happened.
TEST(COrvGame_Stores, AClientRefetchesAStaleCopy)
{
    CBagWorld world(CTestWorld::Mode::Client);
    world.m_fnHostAnswer = [&world](const CString& sName, WORD) { return world.AnswerDemand(sName); };
    COrvGame& game = world.Game();
    // The entry holds ten potions but the answer is 1, since with FALSE entries are counted and
    // not units.
    EXPECT_EQ(game.CountItemInBag(CResRef("POTIONS"), CResRef("POTION"), FALSE), 1);
    EXPECT_EQ(world.m_nFetches, 1);
    EXPECT_TRUE(world.Sent("CMessageReleaseStore"));
    // Cleared so that the checks below see only what the next calls send.
    world.ClearMessages();
    // The fetched copy is fresh: no fetch, no demand.
    EXPECT_EQ(game.CountItemInBag(CResRef("POTIONS"), CResRef("WAND"), FALSE), 1);
    EXPECT_EQ(world.m_nFetches, 1);
    EXPECT_TRUE(world.Messages().empty());
    // A change tells the host and leaves the copy stale.
    CItem potion(CResRef("POTION"), 1, 0, 0, 0, CITEM_IDENTIFIED);
    // Even with a fresh copy a change is wrapped in a demand and a release, because the host's
    // store is the one that counts.
    EXPECT_EQ(game.AddItemToBag(CResRef("POTIONS"), &potion, nullptr), 1);
    EXPECT_TRUE(world.Sent("CMessageDemandStore"));
    EXPECT_TRUE(world.Sent("CMessageStoreAddItem"));
    EXPECT_TRUE(world.Sent("CMessageReleaseStore"));
    // AnswerDemand serves the original file again, so the added potion can't show here. The second
    // fetch is what proves the copy was stale.
    EXPECT_EQ(game.CountItemInBag(CResRef("POTIONS"), CResRef("POTION"), FALSE), 1);
    EXPECT_EQ(world.m_nFetches, 2);

    // A fetch that fails leaves the session.
    world.m_fnHostAnswer = [](const CString&, WORD) { return FALSE; };
    // The copy must be marked stale first. A fresh one would be used without asking the host, and
    // the failing answer would never come into play.
    CStore::MarkTempCopy(CResRef("POTIONS"));
    EXPECT_EQ(game.TakeItemFromBag(CResRef("POTIONS"), CResRef("POTION")), nullptr);
    EXPECT_FALSE(world.Network().GetSessionOpen());
}

// Peers' records are checked against the item's own file before the store changes, and a bad
// message must leave the store as it was.
TEST(COrvGame_Stores, TheHostTakesOnlyItemsAPeerCouldHave)
{
    CBagWorld world(CTestWorld::Mode::Host);
    COrvGame& game = world.Game();
    // The demand puts the store into the host's cache. Without it GetServerStore would give null
    // to the checks below.
    world.FromClient(CMessageDemandStore(CResRef("POTIONS")));
    auto record = [](const char* pszItem, WORD nCount) {
        CItemRecord item;
        item.m_resRef = pszItem;
        item.m_useCount1 = nCount;
        item.m_flags = CITEM_IDENTIFIED;
        return item;
    };
    // None of the three may add an entry: the first item does not exist, 50 arrows exceed the
    // stack of 20 and 11 charges exceed the wand's 10.
    world.FromClient(CMessageStoreAddItem(CResRef("POTIONS"), record("NOSUCH", 1)));
    world.FromClient(CMessageStoreAddItem(CResRef("POTIONS"), record("ARROW", 50))); // past its stack
    world.FromClient(CMessageStoreAddItem(CResRef("POTIONS"), record("WAND", 11)));  // past its charges
    EXPECT_EQ(game.GetServerStore(CResRef("POTIONS"))->GetEntryCount(), 2);
    world.FromClient(CMessageStoreAddItem(CResRef("POTIONS"), record("ARROW", 5)));
    EXPECT_EQ(game.GetServerStore(CResRef("POTIONS"))->GetEntryCount(), 3);
    // A request for 1000 of the 10 potions is refused as a whole and not cut down to what is
    // there. The request for one that follows brings the count to 9.
    world.FromClient(CMessageStoreTransaction(CResRef("POTIONS"), CResRef("POTION"), CITEM_IDENTIFIED, -1, 1000));
    EXPECT_EQ(game.GetServerStore(CResRef("POTIONS"))->GetEntry(0)->m_useCount1, 10);
    world.FromClient(CMessageStoreTransaction(CResRef("POTIONS"), CResRef("POTION"), CITEM_IDENTIFIED, -1, 1));
    EXPECT_EQ(game.GetServerStore(CResRef("POTIONS"))->GetEntry(0)->m_useCount1, 9);
}

TEST(COrvGame_Stores, HeaderValuesReachTheStore)
{
    for (CTestWorld::Mode mode : {CTestWorld::Mode::SinglePlayer, CTestWorld::Mode::Host}) {
        SCOPED_TRACE(mode == CTestWorld::Mode::Host ? "host" : "single player");
        CBagWorld world(mode);
        // The values go in as sell markup, buy percentage and depreciation. All three differ, so a
        // mix-up in the order would show.
        EXPECT_TRUE(world.Game().SetStoreHeaderValues(CResRef("POTIONS"), 120, 30, 5));
        std::unique_ptr<CStore> pStore = world.Load("POTIONS");
        EXPECT_EQ(pStore->GetHeaderValue(CStore::HEADER_SELL_MARKUP), 120u);
        EXPECT_EQ(pStore->GetHeaderValue(CStore::HEADER_BUY_PERCENTAGE), 30u);
        EXPECT_EQ(pStore->GetHeaderValue(CStore::HEADER_DEPRECIATION), 5u);
        // Only a host has peers to tell about the new values; in single player nothing is sent.
        EXPECT_EQ(world.Sent("CMessageStoreRefresh"), mode == CTestWorld::Mode::Host);
    }
}
