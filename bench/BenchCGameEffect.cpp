// 10,000 effects handed to a creature's intake against an effect-immunity list of 20 entries
// (the acceptance check walks the list for every effect, the probability window refuses
// none), beside its anchor on the same input: a std::unordered_set look-up of the opcode plus
// a linear scan of 20 records.
#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/effects/CGameEffectList.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

constexpr int BENCH_EFFECTS = 10000;
constexpr int BENCH_IMMUNITIES = 20;

// Returns a heap-allocated effect built from a record that is cleared first, so just the opcode,
// amount and duration type vary from the cleared state.
CGameEffect* BenchEffect(WORD nOpcode, LONG nParam1)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.effectAmount = nParam1;
    record.durationType = 1;
    return CGameEffect::CreateFromItemEffect(&record, POINT{-1, -1}, -1, POINT{-1, -1});
}

// Incoming opcodes run 0 to 99 and the immunities 300 to 319, so no opcode matches: effect 250
// arrives as opcode 50 with amount 250.
void BM_AddEffect(benchmark::State& state)
{
    CTestApplication app;
    CTarsenSarnic& game = static_cast<CTarsenSarnic&>(app.App());
    AddGameAndCursor(game);
    // Declared after the application, so the creature is destroyed before it.
    std::unique_ptr<CGameSprite> pOwned(new CGameSprite);
    CGameSprite* pSprite = pOwned.get();
    for (int i = 0; i < BENCH_IMMUNITIES; ++i)
        pSprite->m_derivedStats.m_cImmunitiesEffect.AddTail(BenchEffect((WORD)(300 + i), i));
    for (auto _ : state) {
        for (int i = 0; i < BENCH_EFFECTS; ++i)
            pSprite->AddEffect(BenchEffect((WORD)(i % 100), i), 1, FALSE, FALSE);
        // Emptying the list and draining the messages stay off the clock; without them each
        // iteration would start with the effects and messages left by the last.
        state.PauseTiming();
        pSprite->m_aEffects.RemoveAllEffects();
        game.m_cMessageDispatcher.ProcessIncomingMessages();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * BENCH_EFFECTS);
}
BENCHMARK(BM_AddEffect)->Unit(benchmark::kMillisecond);

struct BenchRecord {
    DWORD nOpcode;
    LONG nParam1;
    DWORD nParam2;
};

void BM_AddEffect_SetAndScanAnchor(benchmark::State& state)
{
    std::unordered_set<DWORD> immuneOpcodes;
    std::vector<BenchRecord> aImmunities;
    for (int i = 0; i < BENCH_IMMUNITIES; ++i) {
        // The set holds 400 to 419 and the records 300 to 319, so both look-ups miss for opcodes 0
        // to 99.
        immuneOpcodes.insert((DWORD)(400 + i));
        aImmunities.push_back(BenchRecord{(DWORD)(300 + i), i, 0});
    }
    for (auto _ : state) {
        int nTaken = 0;
        for (int i = 0; i < BENCH_EFFECTS; ++i) {
            const BenchRecord effect{(DWORD)(i % 100), i, 0};
            BOOL bRefused = immuneOpcodes.count(effect.nOpcode) != 0;
            // The |= has no early exit, so all 20 records are compared for each effect, and nTaken
            // ends at 10,000.
            for (const BenchRecord& entry : aImmunities)
                bRefused |= entry.nOpcode == effect.nOpcode && entry.nParam1 == effect.nParam1;
            nTaken += bRefused ? 0 : 1;
        }
        benchmark::DoNotOptimize(nTaken);
    }
    state.SetItemsProcessed(state.iterations() * BENCH_EFFECTS);
}
// No unit is set, so times print in nanoseconds; items per second compare directly with the
// benchmark above.
BENCHMARK(BM_AddEffect_SetAndScanAnchor);

} // namespace
