// The route search on a synthetic map of 1,000 areas (a grid of 40 x 25, each area linked to
// its four neighbours at costs from a fixed sequence), from one corner to the other, beside a
// std::priority_queue Dijkstra over the same graph; and a loading-bar step with no redraw due,
// beside one clock_gettime call.
#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CWorldMap.h"
#include "fixtures/WorldMapWriter.h"
#include "platform/Timing.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

// Times two small pieces of game code, each against a plain yardstick. GridMap() builds the bytes
// of a world map, which both route benchmarks load through CWorldMap; the second copies the links
// out of the loaded map into its own graph, so both search the same areas and costs. The other
// pair sets one UpdateProgress() step beside one reading of the clock.
constexpr int GRID_WIDTH = 40;
constexpr int GRID_HEIGHT = 25;

std::string AreaName(int n)
{
    return "AR" + std::to_string(1000 + n);
}

fixtures::Bytes GridMap()
{
    fixtures::WorldMapDescription map;
    map.aMaps.emplace_back();
    uint32_t nSeed = 12345;
    for (int n = 0; n < GRID_WIDTH * GRID_HEIGHT; ++n) {
        fixtures::WorldMapArea area;
        area.sName = AreaName(n);
        area.dwFlags = 0x7;
        const int x = n % GRID_WIDTH, y = n / GRID_WIDTH;
        const std::pair<int, int> aSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& [dx, dy] : aSteps) {
            // Neighbours off the grid are left out, so a corner has two links, an edge area three
            // and the others four.
            if (x + dx < 0 || x + dx >= GRID_WIDTH || y + dy < 0 || y + dy >= GRID_HEIGHT)
                continue;
            // The multiplication wraps at 32 bits by design, and the cost comes from the upper
            // half: the first seed is 3554416254, its upper half 54236, and 1 + 54236 % 9 = 3.
            // Each direction draws its own number, so the way back may cost something else.
            nSeed = nSeed * 1103515245 + 12345;
            fixtures::WorldMapLink link;
            link.sTo = AreaName((y + dy) * GRID_WIDTH + x + dx);
            link.nTravel = 1 + (nSeed >> 16) % 9;
            area.aLinks.push_back(link);
        }
        map.aMaps[0].aAreas.push_back(area);
    }
    return fixtures::WriteWorldMap(map);
}

void BM_FindRoute(benchmark::State& state)
{
    const fixtures::Bytes data = GridMap();
    CWorldMap map;
    map.Unmarshal(data.data(), (DWORD)data.size(), CResRef("WORLDMAP"));
    // From area 0, the top left corner, to area 999, the bottom right one.
    for (auto _ : state)
        benchmark::DoNotOptimize(map.FindRoute(0, 0, GRID_WIDTH * GRID_HEIGHT - 1));
}
BENCHMARK(BM_FindRoute)->Unit(benchmark::kMicrosecond);

void BM_PriorityQueueDijkstra(benchmark::State& state)
{
    const fixtures::Bytes data = GridMap();
    CWorldMap map;
    map.Unmarshal(data.data(), (DWORD)data.size(), CResRef("WORLDMAP"));
    const DWORD nAreas = map.GetAreaCount(0);
    std::vector<std::vector<std::pair<DWORD, DWORD>>> aGraph(nAreas); // (to, cost)
    for (DWORD a = 0; a < nAreas; ++a)
        for (DWORD nLink : map.GetAreaLinks(0, a))
            aGraph[a].emplace_back(map.GetLink(0, nLink).m_nDestArea, map.GetLink(0, nLink).m_nTravel);
    for (auto _ : state) {
        // 0xFFFFFFFF stands for not reached in the first list and for no predecessor in the
        // second.
        std::vector<DWORD> aCost(nAreas, 0xFFFFFFFF), aPrevious(nAreas, 0xFFFFFFFF);
        using Entry = std::pair<DWORD, DWORD>;
        // std::greater puts the cheapest entry on top; the cost comes first in the pair, so it
        // decides.
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        aCost[0] = 0;
        open.emplace(0, 0);
        while (!open.empty()) {
            const auto [nCost, a] = open.top();
            open.pop();
            // Every link costs at least 1, so the target's cost is final once it is taken from the
            // queue.
            if (a == nAreas - 1)
                break;
            // A cheaper way adds a second entry and leaves the old one queued. An area queued at 9
            // and then at 7 is handled at 7, and the entry with 9 is dropped here.
            if (nCost != aCost[a])
                continue;
            for (const auto& [d, c] : aGraph[a])
                if (nCost + c < aCost[d]) {
                    aCost[d] = nCost + c;
                    aPrevious[d] = a;
                    open.emplace(aCost[d], d);
                }
        }
        std::vector<DWORD> aRoute;
        // Walks back from the target and puts each area in front, which gives travel order. The
        // start has no predecessor, so it ends the walk and is not part of the route.
        for (DWORD a = nAreas - 1; aPrevious[a] != 0xFFFFFFFF; a = aPrevious[a])
            aRoute.insert(aRoute.begin(), a);
        benchmark::DoNotOptimize(aRoute.data());
    }
}
BENCHMARK(BM_PriorityQueueDijkstra)->Unit(benchmark::kMicrosecond);

void BM_UpdateProgressNoRedrawDue(benchmark::State& state)
{
    CTestApplication application;
    CTarsenSarnic& app = static_cast<CTarsenSarnic&>(application.App());
    app.m_pObjectGame = new COrvGame;
    COrvGame& game = *app.m_pObjectGame;
    // The mask 1023 lets the clock be read at steps 0, 1024, 2048 and so on, so its cost is spread
    // over 1,024 steps and hardly shows in the result.
    DWORD nSteps = 0;
    for (auto _ : state) {
        // Now and again the step is made recent again, so that a redraw never falls due.
        if ((nSteps++ & 1023) == 0)
            game.m_nProgressRedrawTime = game.m_nProgressReportTime = GetTickCount();
        game.UpdateProgress(1, FALSE);
    }
    benchmark::DoNotOptimize(app.m_cProgressBar.m_nActionDone);
}
BENCHMARK(BM_UpdateProgressNoRedrawDue);

void BM_ClockGettime(benchmark::State& state)
{
    timespec now{};
    for (auto _ : state) {
        clock_gettime(CLOCK_MONOTONIC, &now);
        benchmark::DoNotOptimize(now.tv_nsec);
    }
}
BENCHMARK(BM_ClockGettime);

} // namespace
