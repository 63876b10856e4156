// The worst steps of the creature actions that search at random: a flee (720 tries at points
// it cannot see), a random walk (1,000 refused draws) and a wander (100 blocked draws and 20
// refused) of a creature walled in on a 320 x 320 search map, each beside the 1 ms an update
// may give one creature ("budget_ms" is the share of it a step takes); beside the plain loop a
// user writes for the same draws (BM_PlainDraws: a random point in reach, its cell read from a
// byte grid of the same map; for the flee, a line walked to it cell by cell; for the random
// walk, the nearest open cell of its last point searched ring by ring, where it is put down:
// the one open cell is its own, marked, so every ring is searched).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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

namespace {

constexpr double BENCH_BUDGET_MS = 1.0;

class CBenchWalledIn {
public:
    CBenchWalledIn()
    {
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(m_app.App());
        AddGameAndCursor(app);
        CGameSprite::s_nConstructionYield = 0;
        m_pGame = app.m_pObjectGame;
        m_pArea = new CGameArea;
        m_pArea->m_resRef = "AR0100";
        m_pArea->m_nWidth = 320 * 16;
        m_pArea->m_nHeight = 320 * 12;
        m_pGame->AddArea(m_pArea);
        // Walls everywhere but the one cell it stands on.
        fixtures::MapLayout layout;
        layout.grid = fixtures::OpenFieldGrid(320, 320);
        for (std::string& row : layout.grid)
            row.assign(row.size(), '0');
        layout.grid[160][160] = '1';
        const fixtures::Bytes data = fixtures::WriteMap(layout);
        m_pMap = std::make_unique<CResBitmap>();
        m_pMap->m_pData = new BYTE[data.size() + 1];
        std::memcpy(m_pMap->m_pData, data.data(), data.size());
        m_pMap->m_nResSize = (DWORD)data.size();
        m_pMap->m_dwFlags = CRES_LOADED;
        m_pArea->m_search.SetRes(m_pMap.get());
        m_pArea->m_visibility.InitMap(m_pArea);
        m_pArea->m_search.Init(m_pArea, CResRef());
        m_pArea->m_cViewport.SetViewportRect(RECT{0, 0, 800, 600});
        m_pSprite = new CGameSprite;
        m_pGame->GetObjectArray().Add(&m_pSprite->m_id, m_pSprite, -1);
        m_pSprite->AddToArea(m_pArea, POINT{160 * 16 + 8, 160 * 12 + 6}, 0, CGameObject::LIST_FRONT);
        m_pEnemy = new CGameSprite;
        m_pGame->GetObjectArray().Add(&m_pEnemy->m_id, m_pEnemy, -1);
        m_pEnemy->AddToArea(m_pArea, POINT{170 * 16 + 8, 170 * 12 + 6}, 0, CGameObject::LIST_FRONT);
        m_pArea->SortVertLists();
        CGameSprite::s_nFramesPerSecondSeam = 30;
        CGameSprite::s_nUpdatesPerSecondSeam = 30;
    }
    ~CBenchWalledIn()
    {
        CGameSprite::s_nFramesPerSecondSeam = -1;
        CGameSprite::s_nUpdatesPerSecondSeam = -1;
    }
    // The action current on the creature, its queue empty.
    CGameSprite& Start(SHORT nId, LONG nParam1 = 0)
    {
        m_pSprite->ClearActions(FALSE);
        m_pSprite->ClearPath();
        m_pSprite->CancelSearchRequest();
        m_pSprite->SetCurrentAction(CScriptAction(nId, nParam1));
        return *m_pSprite;
    }

    // The map outlives the application, whose areas release it as they go.
    std::unique_ptr<CResBitmap> m_pMap;
    CTestApplication m_app;
    COrvGame* m_pGame = nullptr;
    CGameArea* m_pArea = nullptr;
    CGameSprite* m_pSprite = nullptr;
    CGameSprite* m_pEnemy = nullptr;
};

void Budget(benchmark::State& state)
{
    state.counters["budget_ms"] = BENCH_BUDGET_MS;
}

void BM_FleeWalledIn(benchmark::State& state)
{
    CBenchWalledIn bench;
    // Far from the enemy, so that every try looks for a point in sight.
    bench.m_pEnemy->m_pos = POINT{10, 10};
    for (auto _ : state) {
        CGameSprite& sprite = bench.Start(184, 1000);
        sprite.m_nFleeSteps = 2;
        benchmark::DoNotOptimize(sprite.FleeFromObject(bench.m_pEnemy));
    }
    Budget(state);
}
BENCHMARK(BM_FleeWalledIn)->Unit(benchmark::kMillisecond);

void BM_RandomWalkNoRoom(benchmark::State& state)
{
    CBenchWalledIn bench;
    for (auto _ : state) {
        CGameSprite& sprite = bench.Start(100);
        sprite.m_pos = POINT{100000, 100000}; // no draw can land inside
        benchmark::DoNotOptimize(sprite.RandomWalk(nullptr));
    }
    Budget(state);
}
BENCHMARK(BM_RandomWalkNoRoom)->Unit(benchmark::kMillisecond);

void BM_WanderWalledIn(benchmark::State& state)
{
    CBenchWalledIn bench;
    for (auto _ : state) {
        CGameSprite& sprite = bench.Start(85);
        benchmark::DoNotOptimize(sprite.Wander(nullptr));
    }
    Budget(state);
}
BENCHMARK(BM_WanderWalledIn)->Unit(benchmark::kMillisecond);

// The nearest open cell to (cx, cy), ring by ring, each ring's cells on the grid walked
// row by row: what a walk does with a point it puts the creature down at.
int PlainNearestOpenCell(const std::vector<BYTE>& aGrid, int nSide, int cx, int cy)
{
    auto open = [&](int x, int y) { return x >= 0 && x < nSide && aGrid[(size_t)y * nSide + (size_t)x] != 0; };
    for (int r = 0; r < nSide; ++r)
        for (int y = std::max(cy - r, 0); y <= std::min(cy + r, nSide - 1); ++y) {
            if (y == cy - r || y == cy + r) {
                for (int x = std::max(cx - r, 0); x <= std::min(cx + r, nSide - 1); ++x)
                    if (open(x, y))
                        return y * nSide + x;
            } else if (open(cx - r, y) || open(cx + r, y)) {
                return y * nSide + (open(cx - r, y) ? cx - r : cx + r);
            }
        }
    return cy * nSide + cx;
}

// Draws of the flee (720, each with a line of sight walked), the random walk (1,000, and then
// the search for the open cell nearest the far corner to put it down at, as a walk with no
// room does) and the wander (120) on the walled-in grid.
void BM_PlainDraws(benchmark::State& state)
{
    constexpr int nSide = 320;
    std::vector<BYTE> aGrid((size_t)nSide * nSide, 0);
    aGrid[(size_t)160 * nSide + 160] = 1;
    const std::vector<BYTE> aTaken((size_t)nSide * nSide, 0);
    const int nDraws = (int)state.range(0);
    const bool bSight = state.range(1) != 0;
    const bool bPutDown = state.range(2) != 0;
    std::mt19937 random(20261231);
    for (auto _ : state) {
        int nFound = 0;
        for (int i = 0; i < nDraws; ++i) {
            const int x = 160 + (int)(random() % 61) - 30, y = 160 + (int)(random() % 61) - 30;
            if (aGrid[(size_t)y * nSide + (size_t)x] != 0)
                ++nFound;
            if (!bSight)
                continue;
            // From the fleeing creature's own cell to the point, as the flee looks, one cell a
            // step along the longer axis, its own cell first.
            const int x0 = 160, y0 = 160, nSteps = std::max(std::abs(x - x0), std::abs(y - y0));
            for (int n = 0; n <= nSteps && nSteps != 0; ++n) {
                const int cx = x0 + (x - x0) * n / nSteps, cy = y0 + (y - y0) * n / nSteps;
                if (aGrid[(size_t)cy * nSide + (size_t)cx] == 0)
                    break;
            }
        }
        // The walker's own mark still holds the one open cell, so no ring has room for it.
        if (bPutDown)
            nFound += PlainNearestOpenCell(aTaken, nSide, nSide - 1, nSide - 1);
        benchmark::DoNotOptimize(nFound);
    }
    Budget(state);
}
BENCHMARK(BM_PlainDraws)
    ->Args({720, 1, 0})
    ->Args({1000, 0, 1})
    ->Args({120, 0, 0})
    ->Unit(benchmark::kMillisecond);

// The anchor: spinning for the budget itself.
void BM_OneMillisecondBudget(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::microseconds(1000))
            benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OneMillisecondBudget)->Unit(benchmark::kMillisecond);

} // namespace
