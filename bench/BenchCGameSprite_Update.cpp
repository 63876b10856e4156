// The creature's tick: AIUpdate of 200 creatures (a third idle, a third walking without a
// path, a third fading; no scripts) in ns per creature per tick, beside a plain loop touching
// the same fields of the same objects; and CheckSeenByParty of a creature on a 320 x 320 map
// with six party members around it, beside a plain Bresenham walk over the same cells.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/MapWriter.h"
#include "sarnic/res/CResBitmap.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"
#include "support/OpenFieldWorld.h"
#include "support/WalkingAnimation.h"

namespace {

constexpr int BENCH_CREATURES = 200;
constexpr int BENCH_TICKS = 1000;
constexpr int BENCH_PARTY = 6;

class CBenchTick : public COpenFieldWorld {
public:
    void AddTickers()
    {
        for (int i = 0; i < BENCH_CREATURES; ++i) {
            CGameSprite* pSprite = Add(POINT{20 + (i % 20) * 12, 20 + (i / 20) * 20}, 128);
            if (pSprite == nullptr)
                continue;
            pSprite->m_nSequence = i % 3 == 1 ? CGameAnimationType::SEQ_WALK : CGameAnimationType::SEQ_READY;
            if (i % 3 == 2) {
                pSprite->m_baseStats.SetStateFlags(0x4000000);
                pSprite->m_baseStats.SetU8(CGameSprite::FADE_RATE_AT, 1);
            }
        }
        m_pArea->SortVertLists();
    }
    void Tick()
    {
        ++m_pGame->m_worldTime.m_gameTime;
        for (CGameSprite* pSprite : m_aSprites) {
            // A fading creature starts again before it is gone, so every tick fades.
            if (pSprite->m_baseStats.U8(CGameSprite::TRANSLUCENCY_AT) > 200)
                pSprite->m_baseStats.SetU8(CGameSprite::TRANSLUCENCY_AT, 0);
            pSprite->AIUpdate();
        }
    }
};

void BM_AIUpdate(benchmark::State& state)
{
    CBenchTick bench;
    bench.AddTickers();
    for (auto _ : state)
        for (int nTick = 0; nTick < BENCH_TICKS; ++nTick)
            bench.Tick();
    state.counters["ns_per_creature_tick"] =
        benchmark::Counter((double)state.iterations() * BENCH_CREATURES * BENCH_TICKS,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_AIUpdate)->Unit(benchmark::kMillisecond);

// The fields a tick reads and writes of the same objects, in a plain loop.
void BM_AIUpdate_FieldsAnchor(benchmark::State& state)
{
    CBenchTick bench;
    bench.AddTickers();
    for (auto _ : state)
        for (int nTick = 0; nTick < BENCH_TICKS; ++nTick)
            for (CGameSprite* pSprite : bench.m_aSprites) {
                BYTE* pBytes = pSprite->m_baseStats.m_aBytes;
                pBytes[CGameSprite::TRANSLUCENCY_AT] = (BYTE)(pBytes[CGameSprite::TRANSLUCENCY_AT] + 1);
                for (BYTE& nRoll : pSprite->m_saveRolls)
                    nRoll = (BYTE)(rand() % 20 + 1);
                pSprite->m_percentRoll = (BYTE)(rand() % 100);
                if (--pSprite->m_nPendingEffectCountdown < 0)
                    pSprite->m_nPendingEffectCountdown = 25;
                if (pSprite->m_nSeenCounter > 0)
                    --pSprite->m_nSeenCounter;
                benchmark::ClobberMemory();
            }
    state.counters["ns_per_creature_tick"] =
        benchmark::Counter((double)state.iterations() * BENCH_CREATURES * BENCH_TICKS,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_AIUpdate_FieldsAnchor)->Unit(benchmark::kMillisecond);

// The party stands far off on open ground: the first member in party order sees the creature.
struct CSightBench {
    CSightBench()
    {
        pTarget = bench.Add(POINT{160, 160}, 255);
        for (int i = 0; i < BENCH_PARTY; ++i) {
            CGameSprite* pMember = bench.Add(POINT{20 + i * 2, 20 + i * 40}, 2);
            if (pMember != nullptr)
                bench.m_pGame->m_aCharacterIds[bench.m_pGame->m_nCharacters++] = pMember->GetId();
        }
        bench.m_pArea->SortVertLists();
    }
    CBenchTick bench;
    CGameSprite* pTarget = nullptr;
};

void BM_CheckSeenByParty(benchmark::State& state)
{
    CSightBench sight;
    for (auto _ : state) {
        sight.pTarget->m_nSeenCounter = 0;
        sight.pTarget->CheckSeenByParty();
        benchmark::DoNotOptimize(sight.pTarget->m_nSeenCounter);
    }
}
BENCHMARK(BM_CheckSeenByParty);

// The same cells visited by a plain Bresenham walk per member, stopping at the first that sees.
void BM_CheckSeenByParty_BresenhamAnchor(benchmark::State& state)
{
    std::vector<BYTE> aCells(320 * 320, 1);
    for (auto _ : state) {
        for (int i = 0; i < BENCH_PARTY; ++i) {
            LONG x0 = 160, y0 = 160;
            const LONG x1 = 20 + i * 2, y1 = 20 + i * 40;
            const LONG dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
            const LONG sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
            LONG err = dx + dy;
            BOOL bOpen = TRUE;
            while (bOpen && (x0 != x1 || y0 != y1)) {
                bOpen = aCells[(size_t)y0 * 320 + (size_t)x0] != 0;
                const LONG e2 = 2 * err;
                if (e2 >= dy) {
                    err += dy;
                    x0 += sx;
                }
                if (e2 <= dx) {
                    err += dx;
                    y0 += sy;
                }
            }
            benchmark::DoNotOptimize(bOpen);
            if (bOpen)
                break;
        }
    }
}
BENCHMARK(BM_CheckSeenByParty_BresenhamAnchor);

} // namespace
