// The creature's per-tick AI: UpdateScripts of 50, 200 and 500 creatures, a third standing, a
// third walking, a third fighting (two sides in sight of each other), with the mean and 99th
// percentile µs per creature-tick and the tick's share of the 33 ms update budget, beside a
// loop of empty virtual calls over the same objects. RebuildAnimation with 0, 20 and 100
// effects beside a copy of the derived statistics; UpdateEnemySeen of 200 creatures in a walled
// area beside a plain line walk over the same cells.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/MapWriter.h"
#include "sarnic/res/CResBitmap.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"
#include "support/WalkingAnimation.h"

namespace {

constexpr int BENCHAI_TICKS = 1000;
constexpr double BENCHAI_BUDGET_US = 1000000.0 / 30.0;
constexpr int BENCHAI_MAP_CELLS = 320;

class CBenchCreatureWorld {
public:
    explicit CBenchCreatureWorld(bool bWalled)
    {
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(m_app.App());
        AddGameAndCursor(app);
        m_pGame = app.m_pObjectGame;
        m_pArea = new CGameArea;
        m_pArea->m_resRef = "AR0100";
        m_pArea->m_nWidth = BENCHAI_MAP_CELLS * 16;
        m_pArea->m_nHeight = BENCHAI_MAP_CELLS * 12;
        m_pGame->AddArea(m_pArea);
        fixtures::MapLayout layout;
        layout.grid = fixtures::OpenFieldGrid(BENCHAI_MAP_CELLS, BENCHAI_MAP_CELLS);
        // Walls every 24 columns, open every 12 rows: sight lines are cut now and then.
        if (bWalled)
            for (int y = 0; y < BENCHAI_MAP_CELLS; ++y)
                for (int x = 24; x < BENCHAI_MAP_CELLS; x += 24)
                    if (y % 12 != 0)
                        layout.grid[(size_t)y][(size_t)x] = '0';
        m_aWalls = layout.grid;
        const fixtures::Bytes data = fixtures::WriteMap(layout);
        m_pMap = std::make_unique<CResBitmap>();
        m_pMap->m_pData = new BYTE[data.size() + 1];
        std::memcpy(m_pMap->m_pData, data.data(), data.size());
        m_pMap->m_nResSize = (DWORD)data.size();
        m_pMap->m_dwFlags = CRES_LOADED;
        m_pArea->m_search.SetRes(m_pMap.get());
        m_pArea->m_visibility.InitMap(m_pArea);
        m_pArea->m_search.Init(m_pArea, CResRef());
        m_pGame->m_worldTime.m_gameTime = 12 * 4500;
        m_pGame->m_worldTime.m_active = 1;
    }
    CGameSprite* Add(POINT cell, BYTE nAllegiance)
    {
        CGameSprite* pSprite = new CGameSprite;
        if (m_pGame->GetObjectArray().Add(&pSprite->m_id, pSprite, -1) != CGameObjectArray::SUCCESS) {
            delete pSprite;
            return nullptr;
        }
        pSprite->SetAIType(CAIObjectType(nAllegiance, 2, 1));
        pSprite->m_animation.reset(new CWalkingAnimation);
        pSprite->AddToArea(m_pArea, {cell.x * 16 + 8, cell.y * 12 + 6}, 0, CGameObject::LIST_FRONT);
        pSprite->ClearTriggers();
        m_aSprites.push_back(pSprite);
        return pSprite;
    }
    // Standing, walking and fighting by thirds; the fighters of two sides face each other.
    void AddMix(int nCount)
    {
        for (int i = 0; i < nCount; ++i) {
            const int nKind = i % 3;
            const BYTE nSide = nKind == 2 && (i / 3) % 2 == 1 ? 255 : 2;
            CGameSprite* pSprite = Add(POINT{10 + (i % 25) * 12, 10 + (i / 25) * 12}, nSide);
            if (pSprite == nullptr)
                continue;
            if (nKind == 1)
                pSprite->m_nSequence = CGameAnimationType::SEQ_WALK;
            if (nKind == 2) {
                pSprite->m_derivedStateFlags |= 0x2; // berserk: looks for its opponents
                pSprite->m_bEnemySeen = TRUE;
            }
        }
        m_pArea->SortVertLists();
    }
    void Tick()
    {
        ++m_pGame->m_worldTime.m_gameTime;
        for (CGameSprite* pSprite : m_aSprites)
            pSprite->UpdateScripts();
    }

    // The map outlives the application, whose areas release it as they go.
    std::unique_ptr<CResBitmap> m_pMap;
    CTestApplication m_app;
    COrvGame* m_pGame = nullptr;
    CGameArea* m_pArea = nullptr;
    std::vector<std::string> m_aWalls;
    std::vector<CGameSprite*> m_aSprites;
};

void BM_UpdateScripts(benchmark::State& state)
{
    CBenchCreatureWorld world(false);
    world.AddMix((int)state.range(0));
    const double nCreatures = (double)world.m_aSprites.size();
    std::vector<double> aTickUs;
    aTickUs.reserve(BENCHAI_TICKS * 4);
    for (auto _ : state)
        for (int nTick = 0; nTick < BENCHAI_TICKS; ++nTick) {
            const auto tStart = std::chrono::steady_clock::now();
            world.Tick();
            aTickUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - tStart).count());
        }
    std::sort(aTickUs.begin(), aTickUs.end());
    double nSum = 0;
    for (double n : aTickUs)
        nSum += n;
    const double nMean = aTickUs.empty() ? 0 : nSum / (double)aTickUs.size();
    const double nP99 = aTickUs.empty() ? 0 : aTickUs[(aTickUs.size() * 99) / 100];
    state.counters["us_per_creature_tick"] = nMean / nCreatures;
    state.counters["p99_us_per_creature_tick"] = nP99 / nCreatures;
    state.counters["budget_share"] = nMean / BENCHAI_BUDGET_US;
}
BENCHMARK(BM_UpdateScripts)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

// The anchor: one empty virtual call per creature per tick.
struct CEmptyTicker {
    virtual ~CEmptyTicker() = default;
    virtual void Tick() {}
};

void BM_UpdateScripts_EmptyVirtualAnchor(benchmark::State& state)
{
    std::vector<std::unique_ptr<CEmptyTicker>> apTickers;
    for (int i = 0; i < state.range(0); ++i)
        apTickers.push_back(std::make_unique<CEmptyTicker>());
    for (auto _ : state)
        for (int nTick = 0; nTick < BENCHAI_TICKS; ++nTick)
            for (auto& pTicker : apTickers) {
                pTicker->Tick();
                benchmark::ClobberMemory();
            }
    state.counters["us_per_creature_tick"] =
        benchmark::Counter((double)state.iterations() * (double)state.range(0) * BENCHAI_TICKS,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateScripts_EmptyVirtualAnchor)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_RebuildAnimation(benchmark::State& state)
{
    CBenchCreatureWorld world(false);
    CGameSprite* pSprite = world.Add(POINT{50, 50}, 2);
    for (int i = 0; i < state.range(0); ++i) {
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, 23);
        pSprite->AddEffect(CGameEffect::CreateFromItemEffect(&record, POINT{0, 0}, -1, POINT{-1, -1}), 0, TRUE, FALSE);
    }
    for (auto _ : state) {
        pSprite->m_bEffectsChanged = TRUE;
        benchmark::DoNotOptimize(pSprite->RebuildAnimation());
    }
}
BENCHMARK(BM_RebuildAnimation)->Arg(0)->Arg(20)->Arg(100);

// The anchor: the derived statistics copied once, as every rebuild copies them first.
void BM_RebuildAnimation_CopyAnchor(benchmark::State& state)
{
    CBenchCreatureWorld world(false);
    CGameSprite* pSprite = world.Add(POINT{50, 50}, 2);
    for (auto _ : state) {
        pSprite->m_derivedStatsSnapshot = pSprite->m_derivedStats;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RebuildAnimation_CopyAnchor);

// Two hundred creatures of two sides spread over the walled area, each looking on its slot.
void BM_UpdateEnemySeen(benchmark::State& state)
{
    CBenchCreatureWorld world(true);
    for (int i = 0; i < 200; ++i)
        world.Add(POINT{5 + (i % 20) * 15, 5 + (i / 20) * 30}, i % 2 == 0 ? 2 : 255);
    world.m_pArea->SortVertLists();
    for (auto _ : state)
        for (CGameSprite* pSprite : world.m_aSprites) {
            pSprite->m_updateCounter = (DWORD)pSprite->GetId(); // its slot
            pSprite->UpdateEnemySeen();
            benchmark::DoNotOptimize(pSprite->m_bEnemySeen);
        }
    state.counters["us_per_creature"] = benchmark::Counter((double)state.iterations() * 200,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateEnemySeen)->Unit(benchmark::kMicrosecond);

// The anchor: from each creature a plain line walk over the wall cells to every other
// creature within the sight range, stopping at the first it sees.
void BM_UpdateEnemySeen_LineWalkAnchor(benchmark::State& state)
{
    CBenchCreatureWorld world(true);
    std::vector<POINT> aCells;
    for (int i = 0; i < 200; ++i)
        aCells.push_back(POINT{5 + (i % 20) * 15, 5 + (i / 20) * 30});
    const LONG nRange = 14; // cells, as the area's default sight range
    for (auto _ : state)
        for (size_t i = 0; i < aCells.size(); ++i) {
            BOOL bSeen = FALSE;
            for (size_t j = (i + 1) % 2; j < aCells.size() && !bSeen; j += 2) {
                LONG x0 = aCells[i].x, y0 = aCells[i].y;
                const LONG x1 = aCells[j].x, y1 = aCells[j].y;
                if ((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0) > nRange * nRange)
                    continue;
                const LONG dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
                const LONG sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
                LONG err = dx + dy;
                BOOL bOpen = TRUE;
                while (bOpen && (x0 != x1 || y0 != y1)) {
                    bOpen = world.m_aWalls[(size_t)y0][(size_t)x0] != '0';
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
                bSeen = bOpen;
            }
            benchmark::DoNotOptimize(bSeen);
        }
}
BENCHMARK(BM_UpdateEnemySeen_LineWalkAnchor)->Unit(benchmark::kMicrosecond);

} // namespace
