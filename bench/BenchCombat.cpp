// 100 pairs of fighters for 100 rounds of two attacks: AttackRoundStep per step and per blow
// (timing lookup, swing flags, the blow's messages queued and run), with the allocations made
// per blow; beside the anchors of one byte-array lookup of a timing code and one CrtRand draw.
// The fighters use their fists without an item file, so a blow stops at the to-hit roll's
// demand: the figures are those of the round's own bookkeeping and messages.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "platform/Random.h"
#include "support/CountingAllocator.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

constexpr int BENCH_PAIRS = 100;
constexpr int BENCH_ROUNDS = 100;

class CBenchCombat {
public:
    CBenchCombat()
    {
        CTarsenSarnic& app = GameApp(m_app);
        app.m_pObjectGame = new COrvGame;
        g_pTarsenSarnic = &app;
        for (int i = 0; i < 2 * BENCH_PAIRS; ++i) {
            CGameSprite* p = new CGameSprite;
            app.m_pObjectGame->GetObjectArray().Add(&p->m_id, p, -1);
            p->m_pos = POINT{(i / 2) * 64, (i % 2) * 12};
            p->m_derivedStats.m_nNumberOfAttacks = 2;
            p->m_equipment.m_items[CGameSpriteEquipment::SLOT_FIST] = new CItem;
            p->m_equipment.m_selectedWeapon = CGameSpriteEquipment::SLOT_FIST;
            p->m_animation.reset(new CGameAnimationType(0x5000));
            // The two-attack table, laid in as its bitmap would be read.
            p->m_animation->m_abTimingRead[1] = TRUE;
            for (int y = 0; y < CGameAnimationType::TIMING_OFFSETS; ++y) {
                BYTE* pRow = p->m_animation->m_aTimingCodes[1][y];
                for (int k = 1; k <= 2; ++k) {
                    pRow[10 + 40 * (k - 1)] = (BYTE)(9 + k);
                    pRow[12 + 40 * (k - 1)] = 7;
                    pRow[15 + 40 * (k - 1)] = 9;
                    pRow[16 + 40 * (k - 1)] = 8;
                }
                pRow[99] = 15;
            }
            m_apFighters.push_back(p);
        }
    }
    CTarsenSarnic& App() { return GameApp(m_app); }

    CTestApplication m_app;
    std::vector<CGameSprite*> m_apFighters;
};

void BM_AttackRoundStep(benchmark::State& state)
{
    CBenchCombat bench;
    long nSteps = 0, nBlows = 0, nBlowAllocations = 0;
    for (auto _ : state) {
        for (int nRound = 0; nRound < BENCH_ROUNDS; ++nRound) {
            for (CGameSprite* p : bench.m_apFighters)
                p->m_nAttackRoundTick = -1;
            for (int nTick = 0; nTick < 100; ++nTick) {
                for (int i = 0; i < 2 * BENCH_PAIRS; ++i) {
                    CGameSprite* p = bench.m_apFighters[i];
                    const bool bBlow = p->m_nAttackRoundTick == 15 || p->m_nAttackRoundTick == 55;
                    const long nBefore = s_nAllocations.load();
                    p->AttackRoundStep(bench.m_apFighters[i ^ 1]);
                    if (bBlow) {
                        ++nBlows;
                        nBlowAllocations += s_nAllocations.load() - nBefore;
                    }
                    p->AdvanceRoundClock();
                    ++nSteps;
                }
                bench.App().m_cMessageDispatcher.ProcessIncomingMessages();
            }
        }
    }
    state.counters["ns_per_step"] =
        benchmark::Counter((double)nSteps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["blows"] = (double)nBlows / (double)state.iterations();
    state.counters["allocations_per_blow"] = nBlows > 0 ? (double)nBlowAllocations / (double)nBlows : 0.0;
}
BENCHMARK(BM_AttackRoundStep)->Unit(benchmark::kMillisecond);

void BM_TimingCodeLookup(benchmark::State& state)
{
    static BYTE s_aCodes[5][11][101] = {};
    s_aCodes[1][3][15] = 9;
    int nTick = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s_aCodes[1][3][nTick]);
        nTick = (nTick + 1) % 101;
    }
}
BENCHMARK(BM_TimingCodeLookup);

void BM_CrtRand(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CrtRand());
}
BENCHMARK(BM_CrtRand);

} // namespace
