// Item questions: 10^6 GetWeight and GetItemFlags, each demanding and releasing the item file,
// beside the anchor of one lock and unlock of the same resource's own lock per question (the
// least a thread-safe demand can cost).
#include <benchmark/benchmark.h>

#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "platform/CCriticalSectionGuard.h"
#include "support/OverrideApplication.h"

namespace {

constexpr int BENCH_QUESTIONS = 1000000;

// An application whose override holds one stacking item, its file kept loaded by a demand.
struct CBenchItems {
    COverrideApplication folder;
    CResItem* pRes = nullptr;
    CBenchItems()
    {
        fixtures::AbilityFile file;
        file.item.nType = 5;
        file.item.nMaxStack = 20;
        file.item.nWeight = 3;
        folder.Add("ARROW.ITM", fixtures::WriteAbilityFile(file));
        folder.Load();
        pRes = folder.Get<CResItem>("ARROW", TARSEN_RESTYPE_ITM);
        pRes->Demand();
    }
    ~CBenchItems() { pRes->Release(); }
};

void BM_CItemGetWeightAndFlags(benchmark::State& state)
{
    CBenchItems items;
    CItem arrows(CResRef("ARROW"), 12, 0, 0, 0, 0);
    for (auto _ : state) {
        for (int i = 0; i < BENCH_QUESTIONS; ++i) {
            benchmark::DoNotOptimize(arrows.GetWeight());
            benchmark::DoNotOptimize(arrows.GetItemFlags());
        }
    }
    state.SetItemsProcessed(state.iterations() * 2 * (int64_t)BENCH_QUESTIONS);
}
BENCHMARK(BM_CItemGetWeightAndFlags)->Unit(benchmark::kMillisecond);

void BM_ResourceLockAnchor(benchmark::State& state)
{
    CBenchItems items;
    for (auto _ : state) {
        for (int i = 0; i < 2 * BENCH_QUESTIONS; ++i) {
            CCriticalSectionGuard guard(items.pRes->m_csRes);
            benchmark::DoNotOptimize(items.pRes->m_pData);
        }
    }
    state.SetItemsProcessed(state.iterations() * 2 * (int64_t)BENCH_QUESTIONS);
}
BENCHMARK(BM_ResourceLockAnchor)->Unit(benchmark::kMillisecond);

} // namespace
