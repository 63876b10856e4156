// The world map's travel time under the pointer: CScreenWorldMap::GetTravelTime on a synthetic
// map of 300 areas and 1,500 links (each area linked to the next five around a ring, at costs
// from a fixed sequence), from the middle of a link to the area opposite, beside a
// std::priority_queue Dijkstra over the same graph. The hover asks once per tick while the
// pointer rests on an area: well under a millisecond keeps the tick's budget.
#include <benchmark/benchmark.h>

#include <functional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CWorldMap.h"
#include "Tarsen/screens/CScreenWorldMap.h"
#include "fixtures/WorldMapWriter.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

constexpr int RING_AREAS = 300;
constexpr int RING_LINKS = 5; // per area

std::string AreaName(int n)
{
    return "AR" + std::to_string(1000 + n);
}

fixtures::Bytes RingMap()
{
    fixtures::WorldMapDescription map;
    map.aMaps.emplace_back();
    map.aMaps[0].sMosaic = "WMBACK";
    map.aMaps[0].nWidth = 4096;
    map.aMaps[0].nHeight = 4096;
    uint32_t nSeed = 2024;
    for (int n = 0; n < RING_AREAS; ++n) {
        fixtures::WorldMapArea area;
        area.sName = AreaName(n);
        area.dwFlags = 0x7;
        area.x = (uint32_t)(n * 13 % 4096);
        area.y = (uint32_t)(n * 29 % 4096);
        for (int k = 1; k <= RING_LINKS; ++k) {
            nSeed = nSeed * 1103515245 + 12345;
            fixtures::WorldMapLink link;
            link.sTo = AreaName((n + k * k) % RING_AREAS);
            link.nTravel = 1 + (nSeed >> 16) % 9;
            area.aLinks.push_back(link);
        }
        map.aMaps[0].aAreas.push_back(area);
    }
    return fixtures::WriteWorldMap(map);
}

struct CRingWorld {
    CRingWorld()
    {
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(application.App());
        app.m_pObjectGame = new COrvGame;
        const fixtures::Bytes data = RingMap();
        app.m_pObjectGame->m_aWorldMaps[0].Unmarshal(data.data(), (DWORD)data.size(), CResRef("WORLDMAP"));
        screen.m_cCurrentArea = CResRef(AreaName(0));
        screen.m_nCurrentLink = 0; // halfway along the first area's first link
    }
    CWorldMap& Map() { return static_cast<CTarsenSarnic&>(application.App()).m_pObjectGame->m_aWorldMaps[0]; }
    CTestApplication application;
    CScreenWorldMap screen;
};

void BM_GetTravelTime(benchmark::State& state)
{
    CRingWorld world;
    for (auto _ : state)
        benchmark::DoNotOptimize(world.screen.GetTravelTime(RING_AREAS / 2));
}
BENCHMARK(BM_GetTravelTime)->Unit(benchmark::kMicrosecond);

void BM_PriorityQueueDijkstra(benchmark::State& state)
{
    CRingWorld world;
    CWorldMap& map = world.Map();
    const DWORD nAreas = map.GetAreaCount(0);
    std::vector<std::vector<std::pair<DWORD, DWORD>>> aGraph(nAreas); // (to, cost)
    for (DWORD a = 0; a < nAreas; ++a)
        for (DWORD nLink : map.GetAreaLinks(0, a))
            aGraph[a].emplace_back(map.GetLink(0, nLink).m_nDestArea, map.GetLink(0, nLink).m_nTravel);
    const DWORD nTarget = RING_AREAS / 2;
    for (auto _ : state) {
        std::vector<DWORD> aCost(nAreas, 0xFFFFFFFF);
        using Entry = std::pair<DWORD, DWORD>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        aCost[0] = 0;
        open.emplace(0, 0);
        while (!open.empty()) {
            const auto [nCost, a] = open.top();
            open.pop();
            if (a == nTarget)
                break;
            if (nCost != aCost[a])
                continue;
            for (const auto& [d, c] : aGraph[a])
                if (nCost + c < aCost[d]) {
                    aCost[d] = nCost + c;
                    open.emplace(aCost[d], d);
                }
        }
        benchmark::DoNotOptimize(aCost[nTarget] * CSCREENWORLDMAP_LINK_TICKS);
    }
}
BENCHMARK(BM_PriorityQueueDijkstra)->Unit(benchmark::kMicrosecond);

} // namespace
