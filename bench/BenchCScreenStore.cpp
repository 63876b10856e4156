// The store screen's list rebuild of a 500-entry shop beside a customer with 24 backpack
// items, the runs of 100 incoming store messages on the shown store, and the temple's spell
// and identify lists of a 100-spell temple for the same customer, each beside the same loop
// over a vector of plain records: the ratios are the cost of the items' files, prices and
// bookkeeping over the walk itself.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CStore.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

namespace {

constexpr int BENCH_STORE_ENTRIES = 500;
constexpr int BENCH_STORE_MESSAGES = 100;
constexpr int BENCH_TEMPLE_SPELLS = 100;

// Holds about what a list row needs, without item files or price rules, so the plain loops show
// the cost of walking and copying alone.
struct CPlainRecord {
    std::string sItem;
    int nStock = 1;
    int nPrice = 0;
    bool bSelected = false;
};

// One world holding both stores and the customer, with one screen that shows either. The
// benchmarks share it, so whatever one of them changes is there for the next.
struct CBenchStore {
    CTestWorld world;
    CScreenStore screen;
    LONG nCustomer = -1;

    CBenchStore()
    {
        fixtures::AbilityFile item;
        item.dwFlags = 0x4;
        item.item.nType = 20;
        item.item.nPrice = 100;
        fixtures::StoreFile store;
        store.dwFlags = 0x3;
        store.aBuyTypes = {20};
        for (int n = 0; n < BENCH_STORE_ENTRIES; ++n) {
            // The 500 entries share 50 item files: entries 0, 50, 100 and so on are all ITEM0, ten
            // entries to a name.
            const std::string sName = "ITEM" + std::to_string(n % 50);
            store.aItems.push_back({sName, 0, {1, 0, 0}, 1, 3, false});
        }
        for (int n = 0; n < 50; ++n)
            world.Resources().Add("ITEM" + std::to_string(n) + ".ITM", fixtures::WriteAbilityFile(item));
        world.Resources().Add("SHOP.STO", fixtures::WriteStoreFile(store));
        // The temple sells its spells, two of them raisings priced by the customer's level,
        // and identifies what the customer carries.
        fixtures::StoreFile temple;
        // OpenTemple recognises the temple by this type, so the two numbers must stay equal.
        temple.nType = 3;
        temple.dwFlags = 0x24;
        temple.nLore = 100;
        temple.nIdentifyPrice = 50;
        temple.aBuyTypes = {20};
        for (int n = 0; n < BENCH_TEMPLE_SPELLS; ++n)
            temple.aSpells.push_back({n == 10 ? "SPPR504" : n == 20 ? "SPPR712" : "SPPR" + std::to_string(100 + n), 50});
        world.Resources().Add("TEMPLE.STO", fixtures::WriteStoreFile(temple));
        // Comes after the last Add, so that both stores and all the item files are in place before
        // the world is built and a store is opened.
        world.Resources().Load();
        world.Game().m_sTemporaryDirectory =
            ((world.Resources().Application().Folder().Path() / "temp").string() + "/").c_str();
        CGameArea* pArea = world.AddArea("AR0100");
        nCustomer = world.AddCreature(pArea, POINT{100, 100});
        world.AddPartyMember(nCustomer);
        // Fills slots 18 to 41 with ITEM0 to ITEM23, all of them among the 50 files added above.
        // Nothing here deletes the items once they are in the slots.
        for (int n = 0; n < 24; ++n)
            world.Creature(nCustomer)->GetEquipment()->m_items[18 + n] =
                new CItem(CResRef(("ITEM" + std::to_string(n)).c_str()), 1, 0, 0, 0, CITEM_IDENTIFIED);
        world.App().m_pScreenStore = &screen;
        CAIObjectType customer = world.Get(nCustomer)->GetAIType();
        // Ties the copied type to this very creature before it is passed, as both arguments, to
        // StartStore.
        customer.m_nInstance = nCustomer;
        screen.StartStore(customer, customer, CResRef("SHOP"));
    }
    // The temple instead of the shop, once.
    void OpenTemple()
    {
        if (screen.GetStore() != nullptr && screen.GetStore()->GetType() == 3)
            return;
        CAIObjectType customer = world.Get(nCustomer)->GetAIType();
        customer.m_nInstance = nCustomer;
        screen.StartStore(customer, customer, CResRef("TEMPLE"));
    }
    ~CBenchStore()
    {
        // Closes the store while the application still points at the screen, and only then takes
        // the pointer away.
        screen.StopStore();
        world.App().m_pScreenStore = nullptr;
    }
};

CBenchStore& Store()
{
    static CBenchStore s_store;
    return s_store;
}

std::vector<CPlainRecord> PlainRecords(int nCount)
{
    std::vector<CPlainRecord> aRecords;
    for (int n = 0; n < nCount; ++n)
        aRecords.push_back({"ITEM" + std::to_string(n % 50), 3, 100 + n, n % 7 == 0});
    return aRecords;
}

void BM_WalkPlainRecords(benchmark::State& state)
{
    // 524 records: the shop's 500 entries and the customer's 24 items.
    const std::vector<CPlainRecord> aSource = PlainRecords(BENCH_STORE_ENTRIES + 24);
    for (auto _ : state) {
        std::vector<CPlainRecord> aList;
        for (const CPlainRecord& record : aSource)
            if (record.nStock > 0)
                aList.push_back(record);
        benchmark::DoNotOptimize(aList.data());
    }
}
BENCHMARK(BM_WalkPlainRecords);

void BM_RebuildStoreLists(benchmark::State& state)
{
    CBenchStore& store = Store();
    for (auto _ : state) {
        // One pass rebuilds both sides of the screen, the shop's entries and the customer's items,
        // to match the 524 plain records.
        store.screen.UpdateStoreItems();
        store.screen.UpdateGroupItems();
        benchmark::DoNotOptimize(store.screen.GetCount(CScreenStoreList::Store));
    }
}
BENCHMARK(BM_RebuildStoreLists)->Unit(benchmark::kMillisecond);

void BM_ApplyPlainMessages(benchmark::State& state)
{
    std::vector<CPlainRecord> aList = PlainRecords(BENCH_STORE_ENTRIES);
    for (auto _ : state) {
        for (int n = 0; n < BENCH_STORE_MESSAGES; ++n) {
            // The push and the pop leave the list at 500 records, so every message copies the same
            // amount however long the benchmark runs.
            aList.push_back({"ITEM1", 1, 100, false});
            aList.pop_back();
            // The full copy stands for the list rebuild that follows each message on the real
            // screen.
            std::vector<CPlainRecord> aRebuilt(aList);
            benchmark::DoNotOptimize(aRebuilt.data());
        }
    }
}
BENCHMARK(BM_ApplyPlainMessages)->Unit(benchmark::kMillisecond);

void BM_ApplyStoreMessages(benchmark::State& state)
{
    CBenchStore& store = Store();
    COrvGame& game = store.world.Game();
    CItemRecord record;
    record.m_resRef = CResRef("ITEM1");
    record.m_useCount1 = 1;
    record.m_flags = CITEM_IDENTIFIED;
    for (auto _ : state) {
        // Each message runs as a peer's would on this machine: the shown store takes the change
        // and its list is rebuilt.
        for (int n = 0; n < BENCH_STORE_MESSAGES; ++n) {
            // Even messages add ITEM1 and odd ones carry a transaction of -1 for it, 50 of each
            // per pass. Both name SHOP, so the shop must still be the store on show for the list
            // to be involved.
            if (n % 2 == 0)
                game.OnStoreAddItem(CResRef("SHOP"), record, 0);
            else
                game.OnStoreTransaction(CResRef("SHOP"), CResRef("ITEM1"), CITEM_IDENTIFIED, -1, 1, 0);
        }
        benchmark::DoNotOptimize(store.screen.GetCount(CScreenStoreList::Store));
    }
}
BENCHMARK(BM_ApplyStoreMessages)->Unit(benchmark::kMillisecond);

void BM_WalkPlainTempleRecords(benchmark::State& state)
{
    const std::vector<CPlainRecord> aSource = PlainRecords(BENCH_TEMPLE_SPELLS + 24);
    for (auto _ : state) {
        std::vector<CPlainRecord> aList;
        for (const CPlainRecord& record : aSource)
            if (record.nStock > 0)
                aList.push_back(record);
        benchmark::DoNotOptimize(aList.data());
    }
}
BENCHMARK(BM_WalkPlainTempleRecords);

void BM_RebuildTempleLists(benchmark::State& state)
{
    CBenchStore& store = Store();
    // Opened before the timed loop, so loading the temple is not measured. The shared screen shows
    // the temple from here on.
    store.OpenTemple();
    for (auto _ : state) {
        store.screen.UpdateSpellItems();
        store.screen.UpdateIdentifyItems();
        benchmark::DoNotOptimize(store.screen.GetCount(CScreenStoreList::Spell));
    }
}
// No unit is set, so the time is given in nanoseconds, as for the plain temple walk it is compared
// with.
BENCHMARK(BM_RebuildTempleLists);

} // namespace
