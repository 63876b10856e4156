// Building 100 creatures from a creature file of 20 items, three spell lists and five effects
// (no construction yields), in µs per creature, and writing one back with Marshal; each beside
// memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "fixtures/CreatureWriter.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

// Two timed benchmarks share one fixture: it starts a test application, adds a game and keeps the
// bytes of one creature, from which Build makes sprites. Every sprite built goes back through
// Destroy while the fixture lives, because Destroy works on the game's object array. The anchors
// call the same BenchCreature but start no application, so they copy exactly as many bytes as the
// builder reads.
constexpr int BENCH_CREATURES = 100;

fixtures::Bytes BenchCreature()
{
    fixtures::CreatureDescription c;
    c.aFields = {{"class", 5}, {"baseAttack", 1}, {"attacks", 1}, {"hp", 30}, {"maxHp", 30}};
    c.aLists[9] = {{{0, 2, 2, 0}, {1, 1, 1, 0}}, 3, 3};
    c.aLists[fixtures::CREATURE_LIST_INNATE] = {{{0, 1, 1, 0}}, 0, 0};
    // Slots 15 to 34 take one entry each, which gives the 20 items.
    for (int nSlot = 15; nSlot < 35; ++nSlot)
        c.aItems.push_back({nSlot, "ARROW", 0, {5, 0, 0}, 0});
    for (uint32_t n = 0; n < 5; ++n) {
        fixtures::CreatureEffect effect;
        effect.nOpcode = 100 + n;
        effect.nTiming = 1;
        effect.nParam1 = (int32_t)n;
        c.aEffects.push_back(effect);
    }
    return fixtures::WriteCreature(c);
}

struct CCreatureBench {
    // Declared first, so the application is up before the constructor body adds the game to it,
    // and goes down last.
    CTestApplication app;
    fixtures::Bytes data = BenchCreature();

    CCreatureBench()
    {
        AddGameAndCursor(static_cast<CTarsenSarnic&>(app.App()));
        // This is a static of the class, so the value holds for sprites built outside this fixture
        // too, until something sets it again.
        CGameSprite::s_nConstructionYield = 0;
    }
    CGameSprite* Build()
    {
        BYTE nStatus = 0;
        return CGameSprite::Create(data.data(), (DWORD)data.size(), TRUE, 0, -1, 0, 0, 0xFFFFFF, 0, 0, 0, nStatus);
    }
    void Destroy(CGameSprite* pSprite)
    {
        CGameObject* pObject = nullptr;
        // The id is read from the sprite and taken out of the array before the sprite is freed;
        // the other way round the array would hold a dangling pointer.
        static_cast<CTarsenSarnic&>(app.App())
            .GetObjectGame()
            ->GetObjectArray()
            .Delete(pSprite->GetId(), CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
        delete pSprite;
    }
};

void BM_BuildCreatures(benchmark::State& state)
{
    CCreatureBench bench;
    std::vector<CGameSprite*> aBuilt(BENCH_CREATURES);
    for (auto _ : state) {
        for (CGameSprite*& pSprite : aBuilt)
            pSprite = bench.Build();
        // Teardown stays out of the timing, and it empties the array again so that objects don't
        // pile up from one iteration to the next.
        state.PauseTiming();
        for (CGameSprite* pSprite : aBuilt)
            if (pSprite != nullptr)
                bench.Destroy(pSprite);
        state.ResumeTiming();
    }
    // The count is divided by the measured time and then inverted: 1,000 creatures in 0.05 s are
    // 20,000 per second, shown as 50 µs each.
    state.counters["us_per_creature"] = benchmark::Counter(
        (double)state.iterations() * BENCH_CREATURES, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_BuildCreatures)->Unit(benchmark::kMicrosecond);

void BM_BuildCreatures_MemcpyAnchor(benchmark::State& state)
{
    const fixtures::Bytes data = BenchCreature();
    std::vector<BYTE> aTo(data.size());
    for (auto _ : state) {
        // One iteration copies 100 times, to match the 100 creatures of one iteration above.
        for (int n = 0; n < BENCH_CREATURES; ++n) {
            std::memcpy(aTo.data(), data.data(), data.size());
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_BuildCreatures_MemcpyAnchor)->Unit(benchmark::kMicrosecond);

void BM_Marshal(benchmark::State& state)
{
    CCreatureBench bench;
    CGameSprite* pSprite = bench.Build();
    std::vector<BYTE> out;
    SHORT nFacing = 0;
    for (auto _ : state) {
        pSprite->Marshal(out, nFacing, TRUE, TRUE);
        benchmark::DoNotOptimize(out.data());
    }
    if (pSprite != nullptr)
        bench.Destroy(pSprite);
}
BENCHMARK(BM_Marshal);

void BM_Marshal_MemcpyAnchor(benchmark::State& state)
{
    const fixtures::Bytes data = BenchCreature();
    std::vector<BYTE> aTo(data.size());
    for (auto _ : state) {
        std::memcpy(aTo.data(), data.data(), data.size());
        benchmark::DoNotOptimize(aTo.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Marshal_MemcpyAnchor);

} // namespace
