// Stores: the file read and written, the stock rules of stores and bags, the prices, and the
// stale mark of a client's copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CStore.h"
#include "fixtures/GameFileWriter.h"
#include "sarnic/core/CByteReader.h"
#include "Tarsen/rules/CSpell.h"
#include "support/SampleData.h"
#include "support/TestWorld.h"

namespace {

// Sets just the header fields that stacking, pricing and identification depend on. A nMaxStack of
// 0 is used for items that do not pile up, and a nLore above 0 for those that need identifying.
fixtures::AbilityFile StoreItem(uint16_t nType, uint16_t nMaxStack, uint32_t nPrice, uint16_t nLore = 0)
{
    fixtures::AbilityFile file;
    file.item.nType = nType;
    file.item.nMaxStack = nMaxStack;
    file.item.nPrice = nPrice;
    file.item.nLore = nLore;
    return file;
}

// Ten charges at a price of 1000 make each charge worth 100, which keeps the price sums below easy
// to follow. The ability needs no effects, as only its charge count matters here.
fixtures::AbilityFile Wand()
{
    fixtures::AbilityFile file = StoreItem(35, 0, 1000);
    file.aAbilityEffects = {0};
    file.aAbilities = {fixtures::AbilityRecord{}};
    file.aAbilities[0].nCharges = 10;
    return file;
}

// nCount0 is the units or charges in one piece, while nStock is how many such pieces the entry
// holds. Entries start identified because AddItem and RemoveItem are called with identified items
// in these tests.
fixtures::StoreEntry StoreEntry(const char* pszItem, uint16_t nCount0, uint32_t nStock = 1, bool bInfinite = false)
{
    fixtures::StoreEntry entry;
    entry.sItem = pszItem;
    entry.aCounts[0] = nCount0;
    entry.nStock = nStock;
    entry.bInfinite = bInfinite;
    entry.dwFlags = CITEM_IDENTIFIED;
    return entry;
}

// The closing slash is needed, since file names are appended to this string directly.
std::string TempFolder(CTestWorld& world)
{
    return (world.Resources().Application().Folder().Path() / "temp").string() + "/";
}

// A world whose override holds the items of these tests and the store.
void AddItems(CTestWorld& world)
{
    // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper, not
    // the calling test. The caller adds its store and loads the resources afterwards.
    ASSERT_TRUE(world.Resources().Add("ARROW.ITM", fixtures::WriteAbilityFile(StoreItem(5, 20, 2))));
    ASSERT_TRUE(world.Resources().Add("SWORD.ITM", fixtures::WriteAbilityFile(StoreItem(20, 0, 100))));
    ASSERT_TRUE(world.Resources().Add("MAGIC.ITM", fixtures::WriteAbilityFile(StoreItem(20, 0, 100, 10))));
    ASSERT_TRUE(world.Resources().Add("WAND.ITM", fixtures::WriteAbilityFile(Wand())));
}

// Binary mode keeps line ending bytes as they are on Windows. A file that cannot be opened gives
// an empty vector, which the size checks of the callers then report.
std::vector<BYTE> ReadFile(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(CStore, WritesItsTablesAfterTheHeaderAndReadsThemBack)
{
    CTestWorld world;
    fixtures::StoreFile file;
    file.aItems = {StoreEntry("SWORD", 0), StoreEntry("ARROW", 15, 2)};
    file.aBuyTypes = {20};
    file.aSpells = {{"SPWI101", 50}, {"SPWI102", 60}, {"SPWI103", 70}};
    file.nLore = 33;
    ASSERT_TRUE(world.Resources().Add("SHOP.STO", fixtures::WriteStoreFile(file)));
    ASSERT_TRUE(world.Resources().Load());
    // Set before any store is opened, because a store looks in this folder for a copy of its file.
    // There is none yet, so the first CStore reads the override.
    world.Game().m_sTemporaryDirectory = TempFolder(world).c_str();

    CStore store(CResRef("SHOP"));
    ASSERT_EQ(store.GetEntryCount(), 2);
    EXPECT_FALSE(store.m_bTempCopy);
    ASSERT_TRUE(store.Marshal(world.Game().m_sTemporaryDirectory));
    const std::vector<BYTE> aData = ReadFile(TempFolder(world) + "SHOP.STO");
    // The header takes 240 bytes, two entries of 28 end at 296, one buy type of 4 ends at 300, and
    // three spells of 12 end at 336. Two offset fields both hold 300 because a table without rows
    // takes up no bytes.
    ASSERT_EQ(aData.size(), 336u);
    CByteReader rd(aData.data(), aData.size());
    const DWORD aOffsets[][2] = {{0x34, 240}, {0x2C, 296}, {0x4C, 300}, {0x70, 300}};
    for (const auto& field : aOffsets) {
        rd.Seek(field[0]);
        EXPECT_EQ(rd.ReadU32(), field[1]) << "offset field " << field[0];
    }

    // The same name now finds the copy just written. Writing it out again must give identical
    // bytes, which catches a field lost on either the reading or the writing side.
    CStore reloaded(CResRef("SHOP"));
    EXPECT_TRUE(reloaded.m_bTempCopy);
    EXPECT_EQ(reloaded.MarshalToBytes(), aData);
    // The stock of 2 counts stacks of arrows, not the 15 arrows in each.
    EXPECT_EQ(reloaded.GetStockCount(1), 2u);
    EXPECT_EQ(reloaded.GetHeaderValue(CStore::HEADER_LORE), 33u);
    CResRef spell;
    DWORD nPrice = 0;
    EXPECT_TRUE(reloaded.GetSpell(2, spell, nPrice));
    EXPECT_STREQ(spell.GetResRefBuffer().szName, "SPWI103");
    EXPECT_EQ(nPrice, 70u);
    EXPECT_FALSE(reloaded.GetSpell(3, spell, nPrice));
}

TEST(CStore, RefusesFilesWhoseTablesDoNotAddUp)
{
    CTestWorld world;
    struct Case {
        const char* pszName;
        fixtures::StoreFault fault;
        int nEntries;
    };
    // A fault in one place empties the whole store, so both the entries and the spells are
    // checked. Even a single byte beyond the last table is enough for the file to be refused.
    const Case aCases[] = {
        {"WHOLE", fixtures::StoreFault::None, 2},          {"LONG", fixtures::StoreFault::OneByteLong, 0},
        {"PASTEND", fixtures::StoreFault::TablePastEnd, 0}, {"WRAPS", fixtures::StoreFault::CountOverflow, 0},
        {"STALE", fixtures::StoreFault::StooCopy, 0},
    };
    fixtures::StoreFile file;
    file.aItems = {StoreEntry("SWORD", 0), StoreEntry("ARROW", 15)};
    file.aSpells = {{"SPWI101", 50}};
    for (const Case& c : aCases)
        ASSERT_TRUE(world.Resources().Add(std::string(c.pszName) + ".STO", fixtures::WriteStoreFile(file, c.fault)));
    // The signature is right, but the data stops inside the 240-byte header, so the tables cannot
    // be located at all.
    ASSERT_TRUE(world.Resources().Add("SHORT.STO", fixtures::WriteGameHeader("STORV9.0", 100)));
    ASSERT_TRUE(world.Resources().Load());
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CStore store(CResRef(c.pszName));
        EXPECT_EQ(store.GetEntryCount(), c.nEntries);
        CResRef spell;
        DWORD nPrice = 0;
        EXPECT_EQ(store.GetSpell(0, spell, nPrice) == TRUE, c.nEntries != 0);
    }
    CStore shortStore(CResRef("SHORT"));
    EXPECT_EQ(shortStore.GetEntryCount(), 0);
}

TEST(CStore, StacksFillUpAndUnitsLeave)
{
    CTestWorld world;
    AddItems(world);
    fixtures::StoreFile file;
    file.aItems = {StoreEntry("ARROW", 15)};
    ASSERT_TRUE(world.Resources().Add("SHOP.STO", fixtures::WriteStoreFile(file)));
    ASSERT_TRUE(world.Resources().Load());

    CStore store(CResRef("SHOP"));
    CItem arrows(CResRef("ARROW"), 10, 0, 0, 0, CITEM_IDENTIFIED);
    // Five of the ten arrows fill the first entry from 15 to its limit of 20, and the other five
    // open a new entry. The index returned is that of the new entry.
    EXPECT_EQ(store.AddItem(&arrows), 1);
    ASSERT_EQ(store.GetEntryCount(), 2);
    EXPECT_EQ(store.GetEntry(0)->m_useCount1, 20);
    EXPECT_EQ(store.GetEntry(1)->m_useCount1, 5);

    BOOL bRemoved = TRUE;
    // The entry drops from 20 to 15 and stays, so bRemoved turns FALSE. It becomes TRUE only when
    // the last unit leaves and the entry goes, which shifts the entries behind it.
    EXPECT_TRUE(store.RemoveItem(CResRef("ARROW"), CITEM_IDENTIFIED, 0, 5, &bRemoved));
    EXPECT_FALSE(bRemoved);
    EXPECT_EQ(store.GetEntry(0)->m_useCount1, 15);
    EXPECT_TRUE(store.RemoveItem(CResRef("ARROW"), CITEM_IDENTIFIED, 1, 5, &bRemoved));
    EXPECT_TRUE(bRemoved); // the unit of 5 was the entry's only one
    // AddItem does not use up the item it is given: the same ten arrows fill 15 to 20 again and
    // leave five in a new entry. That one remains once the full stack is taken out.
    store.AddItem(&arrows);
    EXPECT_EQ(store.GetEntry(0)->m_useCount1, 20);
    EXPECT_TRUE(store.RemoveItem(CResRef("ARROW"), CITEM_IDENTIFIED, 0, 20, &bRemoved));
    EXPECT_TRUE(bRemoved);
    EXPECT_EQ(store.GetEntryCount(), 1);

    // A sold wand is stored recharged; a second one joins its entry's stock.
    CItem wand(CResRef("WAND"), 3, 0, 0, 0, CITEM_IDENTIFIED);
    const int nWand = store.AddItem(&wand);
    EXPECT_EQ(store.GetEntry(nWand)->m_useCount1, 10);
    // Both wands hold 10 charges once stored, so they count as equal. The stock rises to 2 while
    // m_useCount1 stays the charge count of one wand.
    EXPECT_EQ(store.AddItem(&wand), nWand);
    EXPECT_EQ(store.GetStockCount(nWand), 2u);
    EXPECT_EQ(store.AddItem(nullptr), -1);
}

TEST(CStore, BagsTopUpPartialStacksButTakeNoEntryPastCapacity)
{
    CTestWorld world;
    AddItems(world);
    fixtures::StoreFile file;
    file.nType = CSTORE_TYPE_BAG;
    // Capacity counts entries, not units, so the three entries below fill the bag completely.
    file.nCapacity = 3;
    file.aItems = {StoreEntry("ARROW", 15), StoreEntry("SWORD", 0), StoreEntry("SWORD", 0)};
    ASSERT_TRUE(world.Resources().Add("BAG.STO", fixtures::WriteStoreFile(file)));
    ASSERT_TRUE(world.Resources().Load());

    CStore bag(CResRef("BAG"));
    CItem sword(CResRef("SWORD"), 0, 0, 0, 0, CITEM_IDENTIFIED);
    // An equal sword is already inside, but a bag does not raise that entry's stock as a shop does
    // with the second wand. The sword would need a fourth entry, so it is refused with -1.
    EXPECT_EQ(bag.AddItem(&sword), -1);
    CItem arrows(CResRef("ARROW"), 4, 0, 0, 0, CITEM_IDENTIFIED);
    // The 4 arrows fit into the stack, 15 + 4 = 19 out of 20, so no new entry is needed and the
    // full bag still accepts them.
    EXPECT_EQ(bag.AddItem(&arrows), 0);
    EXPECT_EQ(bag.GetEntry(0)->m_useCount1, 19);
    EXPECT_EQ(bag.GetEntryCount(), 3);
}

TEST(CStore, PricesByChargesStockAndMarkup)
{
    CTestWorld world;
    AddItems(world);
    fixtures::StoreFile file;
    file.nSellMarkup = 200;
    file.nBuyPercentage = 40;
    file.nDepreciation = 10;
    file.aItems = {StoreEntry("SWORD", 0, 4)};
    ASSERT_TRUE(world.Resources().Add("SHOP.STO", fixtures::WriteStoreFile(file)));
    world.UseRules(world.Rules().Row("REPMODST", "R", {"60"}).Row("CHRMODST", "R", {"40"}));

    CStore store(CResRef("SHOP"));
    CItem sword(CResRef("SWORD"), 0, 0, 0, 0, CITEM_IDENTIFIED);
    // Four in stock: 40 - 4 x 10 would be 0; the floor is 20 percent.
    EXPECT_EQ(store.GetSellPrice(&sword, 0), 20);
    // The second argument is added after the floor: 20 + 10 = 30 percent of 100. Added before it,
    // 0 + 10 would still have been lifted to just 20.
    EXPECT_EQ(store.GetSellPrice(&sword, 10), 30);
    CItem unknown(CResRef("MAGIC"), 0, 0, 0, 0, 0);
    // An unidentified item that needs lore brings the least price of 1, although its listed price
    // equals the sword's.
    EXPECT_EQ(store.GetSellPrice(&unknown, 0), 1);

    // 3 of 10 charges: 3/10 of 1000, times the markup 200 adjusted by 60 + 40 percent.
    CItem wand(CResRef("WAND"), 3, 0, 0, 0, CITEM_IDENTIFIED);
    // 60 + 40 = 100 percent leaves the markup at 200, so the charges' worth of 300 doubles to 600.
    // The last argument is taken off the markup: 50 leaves 150 percent and thus 450.
    EXPECT_EQ(store.GetBuyPrice(&wand, 1, 1, 0), 600);
    EXPECT_EQ(store.GetBuyPrice(&wand, 1, 1, 50), 450);
    EXPECT_EQ(store.GetBuyPrice(&wand, 1, 1, 255), 1); // no markup left: the floor
    CItem arrows(CResRef("ARROW"), 10, 0, 0, 0, CITEM_IDENTIFIED);
    // A stack is priced by the unit: 10 arrows at 2 make 20, doubled by the markup.
    EXPECT_EQ(store.GetBuyPrice(&arrows, 1, 1, 0), 40);
}

TEST(CStore, EntriesMakeItemsAndTheStoreIdentifiesWithinItsLore)
{
    CTestWorld world;
    AddItems(world);
    fixtures::StoreFile file;
    file.nLore = 10;
    file.aBuyTypes = {20};
    file.aItems = {StoreEntry("MAGIC", 0), StoreEntry("MAGIC", 0, 1, true), StoreEntry("SWORD", 0, 0)};
    // The helper marks entries as identified, so the flag is cleared here to get one item that the
    // store can still identify.
    file.aItems[0].dwFlags = 0;
    ASSERT_TRUE(world.Resources().Add("SHOP.STO", fixtures::WriteStoreFile(file)));
    ASSERT_TRUE(world.Resources().Load());

    CStore store(CResRef("SHOP"));
    CItem plain;
    ASSERT_TRUE(store.GetItem(0, &plain));
    EXPECT_EQ(plain.m_flags, CITEM_NOT_IDENTIFIED);
    // The item's lore of 10 equals the store's, so the limit is inclusive. The endless one is
    // refused because it is already identified, not because of its lore.
    EXPECT_TRUE(store.CanIdentify(&plain));
    CItem endless;
    ASSERT_TRUE(store.GetItem(1, &endless));
    EXPECT_EQ(endless.m_flags & CITEM_IDENTIFIED, CITEM_IDENTIFIED);
    EXPECT_FALSE(store.CanIdentify(&endless));
    // The infinite mark overrides the written stock of 1, and the total becomes INT_MAX instead of
    // a sum that could overflow.
    EXPECT_EQ(store.GetStockCount(1), CSTORE_INFINITE_STOCK);
    EXPECT_EQ(store.GetTotalStock(), (DWORD)INT_MAX);
    // Index 3 is one past the end. The failed call leaves the MAGIC item in plain, whose type 20
    // is on the buy list, while the arrows of type 5 are not.
    EXPECT_FALSE(store.GetItem(3, &plain));
    EXPECT_TRUE(store.IsItemAccepted(&plain));
    CItem arrows(CResRef("ARROW"), 1, 0, 0, 0, 0);
    EXPECT_FALSE(store.IsItemAccepted(&arrows));

    // Only the sword with a stock of 0 goes; the endless entry stays. FindItem reports a missing
    // item with INT_MAX, whereas AddItem reports failure with -1.
    store.PurgeEmptyEntries();
    EXPECT_EQ(store.GetEntryCount(), 2);
    EXPECT_EQ(store.FindItem(CResRef("SWORD")), INT_MAX);
}

TEST(CStore, RandomTreasureEntriesBecomeTheirPick)
{
    CTestWorld world;
    AddItems(world);
    fixtures::StoreFile file;
    file.aItems = {StoreEntry("RNDSWORD", 0), StoreEntry("RNDNONE", 0), StoreEntry("SWORD", 0)};
    ASSERT_TRUE(world.Resources().Add("SHOP.STO", fixtures::WriteStoreFile(file)));
    // Each row is named after an entry's item and lists what that name can turn into. With one
    // choice per row the pick does not depend on a random roll.
    world.UseRules(world.Rules().Row("RT_NORM", "RNDSWORD", {"SWORD"}).Row("RT_NORM", "RNDNONE", {"no_drop"}));

    CStore store(CResRef("SHOP"));
    CItem item;
    // GetItem has to fill the item first, as ResolveRandomTreasure then replaces it in place. It
    // returns FALSE when the pick is no_drop, and TRUE with the item unchanged for an ordinary
    // entry.
    ASSERT_TRUE(store.GetItem(0, &item));
    EXPECT_TRUE(store.ResolveRandomTreasure(0, &item));
    EXPECT_STREQ(item.GetResRef().GetResRefBuffer().szName, "SWORD");
    ASSERT_TRUE(store.GetItem(1, &item));
    EXPECT_FALSE(store.ResolveRandomTreasure(1, &item));
    ASSERT_TRUE(store.GetItem(2, &item));
    EXPECT_TRUE(store.ResolveRandomTreasure(2, &item));
    EXPECT_STREQ(item.GetResRef().GetResRefBuffer().szName, "SWORD");
}

TEST(CStore, AStaleTemporaryCopyLoadsEmpty)
{
    CTestWorld world;
    fixtures::StoreFile file;
    file.aItems = {StoreEntry("SWORD", 0)};
    ASSERT_TRUE(world.Resources().Add("SHOP.STO", fixtures::WriteStoreFile(file)));
    ASSERT_TRUE(world.Resources().Load());
    world.Game().m_sTemporaryDirectory = TempFolder(world).c_str();

    // Only a copy in the temporary folder is marked.
    CStore::MarkTempCopy(CResRef("SHOP"));
    EXPECT_EQ(CStore(CResRef("SHOP")).GetEntryCount(), 1);
    {
        // The inner scope closes this store before its file is rewritten by the mark.
        CStore store(CResRef("SHOP"));
        ASSERT_TRUE(store.Marshal(world.Game().m_sTemporaryDirectory));
    }
    CStore::MarkTempCopy(CResRef("SHOP"));
    // Marking cuts the copy down to its 8-byte signature.
    EXPECT_EQ(ReadFile(TempFolder(world) + "SHOP.STO").size(), 8u);
    CStore stale(CResRef("SHOP"));
    // The marked copy still takes precedence over the override, whose file has one entry, so the
    // store does not fall back to it. The changed signature is kept, but m_bTempCopy stays FALSE.
    EXPECT_EQ(stale.GetEntryCount(), 0);
    EXPECT_EQ(std::string(stale.m_aSignature, 8), "STOOV9.0");
    EXPECT_FALSE(stale.m_bTempCopy);
}

TEST(CStore, TheSampleDataSetHasAShopAndABag)
{
    CTestWorld world;
    const std::filesystem::path folder = world.Resources().Application().Folder().Path() / "sample";
    ASSERT_TRUE(MakeSampleDataIn(folder));
    CDimm& dimm = world.Resources().Dimm();
    // The sample's loose files and its key table are separate sources, and both are registered
    // before the first store is opened.
    ASSERT_TRUE(dimm.AddToDirectoryList(((folder / "override").string() + "/").c_str(), TRUE));
    ASSERT_TRUE(dimm.LoadKeyTable((folder / "Sarnic.key").string().c_str()));

    CStore shop(CResRef("SHOP"));
    EXPECT_EQ(shop.GetEntryCount(), 3);
    CResRef spell;
    DWORD nPrice = 0;
    EXPECT_TRUE(shop.GetSpell(0, spell, nPrice));
    CStore sack(CResRef("SACK"));
    EXPECT_EQ(sack.GetType(), CSTORE_TYPE_BAG);
    EXPECT_EQ(sack.GetCapacity(), 8);
    CItem wand(CResRef("WAND"), 0, 0, 0, 0, 0);
    EXPECT_EQ(wand.GetMaxUsageCount(0), 10);
    // SACK names both a store and an item: the item is the bag as carried, the store holds its
    // contents. The two are told apart by resource type.
    CItem sackItem(CResRef("SACK"), 0, 0, 0, 0, 0);
    EXPECT_EQ(sackItem.GetItemType(), CITEM_TYPE_BAG);
    EXPECT_EQ(CSpell(CResRef("SPWI101")).GetLevel(), 1);
    // The merchant of the starting area sells the ring of the damage aura.
    CStore merchant(CResRef("MERCH01"));
    // A missing item gives INT_MAX, which is above any entry count, so being below the count means
    // that it was found.
    EXPECT_LT(merchant.FindItem(CResRef("RINGFIRE")), merchant.GetEntryCount());
}

TEST(CStore, PricesFromHugeFieldsStayWithinTheLimit)
{
    CTestWorld world;
    // This is the largest unsigned 32-bit price and would read as -1 if it were treated as signed.
    fixtures::AbilityFile jewel = StoreItem(1, 0, 0xFFFFFFFF);
    ASSERT_TRUE(world.Resources().Add("JEWEL.ITM", fixtures::WriteAbilityFile(jewel)));
    fixtures::StoreFile file;
    file.nSellMarkup = 0x7FFFFFFF;
    file.nBuyPercentage = 0x7FFFFFFF;
    ASSERT_TRUE(world.Resources().Add("GREEDY.STO", fixtures::WriteStoreFile(file)));
    file.nBuyPercentage = 0x80000000; // negative as the percentage it is
    ASSERT_TRUE(world.Resources().Add("MEAN.STO", fixtures::WriteStoreFile(file)));
    world.UseRules(world.Rules().Row("REPMODST", "R", {"60"}).Row("CHRMODST", "R", {"40"}));

    CItem jewelItem(CResRef("JEWEL"), 0, 0, 0, 0, CITEM_IDENTIFIED);
    CStore greedy(CResRef("GREEDY"));
    // Adding 255 to a percentage of 0x7FFFFFFF already leaves the signed 32-bit range, and
    // multiplying the sum by this price goes beyond the signed 64-bit one. The result still has to
    // stop at INT32_MAX.
    EXPECT_EQ(greedy.GetSellPrice(&jewelItem, 255), INT32_MAX);
    EXPECT_EQ(greedy.GetBuyPrice(&jewelItem, 1, 1, 0), INT32_MAX);
    CStore mean(CResRef("MEAN"));
    // A negative percentage would give a negative price, so it ends at the least price of 1. The
    // 20 percent floor seen with depreciation does not lift it.
    EXPECT_EQ(mean.GetSellPrice(&jewelItem, 0), 1);
}
