// 200 creatures crossing each other's paths on a 320 x 320 search map for 1,000 ticks
// (Walk with its footprint moves, blocked steps and pushing aside, and UpdateTurn), in ns per
// creature step, beside memset of the same personal-space cells (a footprint's removal and
// mark per step); and GetDirection per call beside std::atan2 with rounding to 16 facings.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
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

// The walking benchmark builds a new world for each iteration and ticks it; a tick hands a
// straight path to any walker without one, then calls Walk and UpdateTurn on each. Legs alternate
// in direction, so the walkers shuttle through each other's lanes and no path search is needed.
// The memset anchor needs no world, only a grid of the same size. The two direction benchmarks
// share one set of offsets from a fixed seed.
constexpr int BENCH_WALKERS = 200;
constexpr int BENCH_TICKS = 1000;
constexpr LONG BENCH_LEG = 60; // cells walked before turning back

LONG CellNumber(LONG cx, LONG cy)
{
    // Rows are numbered from the far end, so cy 319 is the first row: cell (160, 100) becomes 219
    // * 320 + 160 = 70240. Both coordinates must lie within 0 to 319.
    return (319 - cy) * 320 + cx;
}

class CBenchWalk : public COpenFieldWorld {
public:
    CBenchWalk()
    {
        // Half walk along rows, half down columns through them; every third can be pushed.
        for (int i = 0; i < BENCH_WALKERS; ++i) {
            CGameSprite* pSprite = new CGameSprite;
            if (m_pGame->GetObjectArray().Add(&pSprite->m_id, pSprite, -1) != CGameObjectArray::SUCCESS) {
                delete pSprite;
                continue;
            }
            const bool bAcross = i % 2 == 0;
            // With 200 walkers the lanes run from 100 to 199, each number used once across and
            // once down. Walker 7 goes down from (103, 100).
            const LONG nLane = 100 + (i / 2) % 100;
            const POINT start = bAcross ? POINT{100, nLane} : POINT{nLane, 100};
            // The choices by i % 3 cut across the i % 2 of the direction, so both directions get
            // walkers of each kind.
            pSprite->m_animation.reset(new CWalkingAnimation(i % 3 == 0 ? 12 : 8));
            pSprite->m_bBumpable = i % 3 == 1;
            // Cells are 16 by 12 points and the walker stands in the middle: cell 100 gives x 1608
            // or y 1206.
            pSprite->AddToArea(m_pArea, {start.x * 16 + 8, start.y * 12 + 6}, 0, CGameObject::LIST_FRONT);
            pSprite->JumpToPoint(pSprite->m_pos);
            pSprite->MarkSearchMap(TRUE);
            m_aWalkers.push_back({pSprite, start, bAcross, 1});
        }
        m_pArea->SortVertLists();
    }

    // One tick of every walker; a walker without a path gets its next leg.
    void Tick()
    {
        ++m_pGame->m_worldTime.m_gameTime;
        for (CWalker& walker : m_aWalkers) {
            CGameSprite* pSprite = walker.pSprite;
            if (pSprite->m_pPath == nullptr) {
                pSprite->CancelSearchRequest();
                GiveLeg(walker);
            }
            pSprite->Walk();
            pSprite->UpdateTurn();
        }
    }

private:
    struct CWalker {
        CGameSprite* pSprite;
        POINT start;
        bool bAcross;
        int nSense;
    };
    void GiveLeg(CWalker& walker)
    {
        const POINT cell = CGameSprite::CellOfPoint(walker.pSprite->m_pos);
        // The sense flips before it is used, so the first leg, starting from a sense of 1, runs
        // towards lower numbers.
        walker.nSense = -walker.nSense;
        LONG* pPath = new LONG[BENCH_LEG];
        for (LONG i = 0; i < BENCH_LEG; ++i) {
            // The leg starts on the walker's present cell, so one pushed aside carries on in its
            // new lane. The clamp keeps the path one cell inside the border by repeating the last
            // cell: going down from 30 it reaches 1 at i = 29 and stays there.
            const LONG d = std::clamp<LONG>((walker.bAcross ? cell.x : cell.y) + walker.nSense * i, 1, 318);
            pPath[i] = walker.bAcross ? CellNumber(d, cell.y) : CellNumber(cell.x, d);
        }
        // The array is handed over here and not freed in this class.
        walker.pSprite->SetPath(pPath, (WORD)BENCH_LEG);
    }

    std::vector<CWalker> m_aWalkers;
};

void BM_WalkCrossing(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Building and destroying the world both happen while the timer is paused, and each
        // iteration starts from the same positions.
        auto pBench = std::make_unique<CBenchWalk>();
        state.ResumeTiming();
        for (int nTick = 0; nTick < BENCH_TICKS; ++nTick)
            pBench->Tick();
        state.PauseTiming();
        pBench.reset();
        state.ResumeTiming();
    }
    // Every tick of a walker counts as a step, blocked or not: 200,000 per iteration. If three
    // iterations took 0.06 s, the counter would show 100 ns.
    state.counters["ns_per_step"] =
        benchmark::Counter((double)state.iterations() * BENCH_WALKERS * BENCH_TICKS,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_WalkCrossing)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WalkCrossing_MemsetAnchor(benchmark::State& state)
{
    std::vector<BYTE> aCells(320 * 320);
    for (auto _ : state) {
        for (int nTick = 0; nTick < BENCH_TICKS; ++nTick)
            for (int i = 0; i < BENCH_WALKERS; ++i) {
                // The column stays below 300 and the row below 200, so the 3 by 3 footprint and
                // its shift by one never run past a row's end or the grid.
                const size_t nAt = (size_t)(100 + i % 100) * 320 + (size_t)(nTick % 300);
                for (int nRow = 0; nRow < 3; ++nRow) {
                    // Three cells are cleared and three marked one column further on; at tick 0
                    // walker 0 clears 32000 to 32002 and marks 32001 to 32003 in its first row.
                    std::memset(aCells.data() + nAt + nRow * 320, 0, 3);
                    std::memset(aCells.data() + nAt + nRow * 320 + 1, 0x10, 3);
                }
                benchmark::ClobberMemory();
            }
    }
    state.counters["ns_per_step"] =
        benchmark::Counter((double)state.iterations() * BENCH_WALKERS * BENCH_TICKS,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_WalkCrossing_MemsetAnchor)->Unit(benchmark::kMillisecond);

std::vector<POINT> RandomOffsets()
{
    // A fixed seed gives both direction benchmarks the same offsets in the same order.
    std::mt19937 random(7);
    std::uniform_int_distribution<LONG> offset(-2000, 2000);
    std::vector<POINT> aPoints(4096);
    for (POINT& pt : aPoints)
        pt = POINT{offset(random), offset(random)};
    return aPoints;
}

void BM_GetDirection(benchmark::State& state)
{
    const std::vector<POINT> aPoints = RandomOffsets();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CGameSprite::GetDirection(POINT{0, 0}, aPoints[i]));
        // The mask works because 4096 is a power of two: after 4095 the index returns to 0 without
        // a division.
        i = (i + 1) & 4095;
    }
}
BENCHMARK(BM_GetDirection);

void BM_GetDirection_Atan2Anchor(benchmark::State& state)
{
    const std::vector<POINT> aPoints = RandomOffsets();
    size_t i = 0;
    for (auto _ : state) {
        // x comes first, so the angle is measured from the positive y axis, and an offset of (0,
        // 100) gives facing 0.
        const double fAngle = std::atan2((double)aPoints[i].x, (double)aPoints[i].y);
        // One facing is π / 8. The mask wraps negative results: (-100, 0) gives -4, which becomes
        // 12, and both -8 and 8 become 8.
        benchmark::DoNotOptimize((int)std::lround(fAngle * 8 / 3.14159265358979) & 15);
        i = (i + 1) & 4095;
    }
}
BENCHMARK(BM_GetDirection_Atan2Anchor);

} // namespace
