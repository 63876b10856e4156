// The inventory screen's dry run: 100,000 TestItemSlot calls over the 51 slots with a sword in
// the hand, beside the slot table's acceptance alone for the same slots and type as the anchor.
#include <benchmark/benchmark.h>

#include <string>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "support/TestWorld.h"

namespace {

constexpr int BENCH_DRY_RUNS = 100000;
constexpr WORD BENCH_SWORD_TYPE = 20;

struct CBenchInventory {
    CTestWorld world;
    CBenchInventory()
    {
        fixtures::AbilityFile file;
        file.item.nType = BENCH_SWORD_TYPE;
        file.dwFlags = 0x4;
        file.aAbilities = {fixtures::AbilityRecord{}};
        file.aAbilities[0].nLocation = 1;
        file.aAbilityEffects = {0};
        world.Resources().Add("SWORD.ITM", fixtures::WriteAbilityFile(file));
        world.AddPartyMember(world.AddCreature(world.AddArea("AR0100"), {100, 100}));
    }
};

void BM_TestItemSlot_DryRun(benchmark::State& state)
{
    CBenchInventory bench;
    COrvGame& game = bench.world.Game();
    CItem* pHand = new CItem(CResRef("SWORD"), 1, 0, 0, 0, 0);
    WORD nSlot = 0;
    for (auto _ : state) {
        DWORD nRef = 0;
        benchmark::DoNotOptimize(game.TestItemSlot(0, nSlot, pHand, nRef));
        nSlot = (WORD)((nSlot + 1) % CGAMESPRITEEQUIPMENT_SLOTS);
    }
    delete pHand;
}
BENCHMARK(BM_TestItemSlot_DryRun)->Iterations(BENCH_DRY_RUNS)->Unit(benchmark::kMicrosecond);

// The slot table's answer alone: what a dry run costs at least.
void BM_TestItemSlot_TableAnchor(benchmark::State& state)
{
    int nSlot = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(COrvGame::SlotAcceptsItemType(nSlot, BENCH_SWORD_TYPE, TRUE));
        nSlot = (nSlot + 1) % CGAMESPRITEEQUIPMENT_SLOTS;
    }
}
BENCHMARK(BM_TestItemSlot_TableAnchor)->Iterations(BENCH_DRY_RUNS)->Unit(benchmark::kMicrosecond);

} // namespace
