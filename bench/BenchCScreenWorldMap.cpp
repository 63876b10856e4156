// The world map's travel time under the pointer: CScreenWorldMap::GetTravelTime on a synthetic
// map of 300 areas and 1,500 links (each area linked to the next five around a ring, at costs
// from a fixed sequence), from the middle of a link to the area opposite, beside a
// std::priority_queue Dijkstra over the same graph. The hover asks once per tick while the
// pointer rests on an area: well under a millisecond keeps the tick's budget.
//
// The map dragged: the same 300 areas, each with its icon and name, spread over a picture of
// 4096 x 4096 on the sample data set's 32-bit headless display; each step moves the pointer
// by a few pixels and redraws the whole control (780 x 370), as a drag does, beside a row-by-
// row copy of a control-sized window of the picture, already in display pixels, into the back
// surface (the least a redrawn frame costs). A drag that keeps 60 frames a second needs each
// step well under 16 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CWorldMap.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/WorldMapWriter.h"
#include "support/GameApp.h"
#include "support/SampleVideo.h"
#include "support/TestApplication.h"

namespace {

constexpr int RING_AREAS = 300;
constexpr int RING_LINKS = 5; // per area

std::string AreaName(int n)
{
    return "AR" + std::to_string(1000 + n);
}

constexpr int BIG_MAP_SIDE = 4096;
constexpr const char* BIG_MAP_MOSAIC = "WMBIG";

// Over the big picture the areas stand on a 20 x 15 grid, with the sample's icons and names.
fixtures::Bytes RingMap(bool bDrawn = false)
{
    fixtures::WorldMapDescription map;
    map.aMaps.emplace_back();
    map.aMaps[0].sMosaic = bDrawn ? BIG_MAP_MOSAIC : "WMBACK";
    map.aMaps[0].sIcons = "WMICONS";
    map.aMaps[0].nWidth = BIG_MAP_SIDE;
    map.aMaps[0].nHeight = BIG_MAP_SIDE;
    uint32_t nSeed = 2024;
    for (int n = 0; n < RING_AREAS; ++n) {
        fixtures::WorldMapArea area;
        area.sName = AreaName(n);
        area.dwFlags = 0x7;
        area.x = (uint32_t)(n * 13 % 4096);
        area.y = (uint32_t)(n * 29 % 4096);
        if (bDrawn) {
            area.x = (uint32_t)(100 + (n % 20) * 200);
            area.y = (uint32_t)(120 + (n / 20) * 260);
            area.nIcon = n % 2;
            area.nCaption = 40320 + n % 2; // the sample's "Velkara" and "The North Road"
        }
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

// The sample data set with the big picture beside it in the override folder: a palette of 64
// greens and browns, each 64-pixel block shaded on its own so that no two blocks are alike.
void MakeSampleWithBigMap(CVideoFixture& video)
{
    if (!MakeSampleDataIn(video.Folder().Path()))
        return;
    fixtures::MosLayout layout;
    layout.grid.nWidth = BIG_MAP_SIDE;
    layout.grid.nHeight = BIG_MAP_SIDE;
    layout.grid.aPixels.resize((size_t)BIG_MAP_SIDE * BIG_MAP_SIDE);
    for (int y = 0; y < BIG_MAP_SIDE; ++y)
        for (int x = 0; x < BIG_MAP_SIDE; ++x)
            layout.grid.aPixels[(size_t)y * BIG_MAP_SIDE + x] = (uint8_t)(1 + ((x / 64) * 7 + (y / 64) * 3 + ((x ^ y) & 7)) % 63);
    for (int i = 0; i < 256; ++i)
        layout.aPalette.push_back(((uint32_t)(60 + i) << 16) | ((uint32_t)(90 + i) << 8) | (uint32_t)(40 + i / 2));
    if (fixtures::WriteFile((video.Folder().Path() / "override" / (std::string(BIG_MAP_MOSAIC) + ".MOS")).string(),
                            fixtures::WriteMos(layout)))
        GameApp(video).Init(nullptr);
}

#define BENCH_BIG_MAP(video)                                                                                           \
    CVideoFixture video(&MakeSampleWithBigMap, 32);                                                                    \
    if (!video.Ok() || GameApp(video).GetObjectGame() == nullptr) {                                                   \
        state.SkipWithError("no headless display or sample data set");                                                 \
        return;                                                                                                        \
    }

void BM_RenderMapDrag(benchmark::State& state)
{
    BENCH_BIG_MAP(video)
    CTarsenSarnic& app = GameApp(video);
    const fixtures::Bytes data = RingMap(true);
    if (!app.GetObjectGame()->m_aWorldMaps[0].Unmarshal(data.data(), (DWORD)data.size(), CResRef("WORLDMAP"))) {
        state.SkipWithError("the map is refused");
        return;
    }
    CScreenWorldMap screen;
    screen.OnGameInit();
    screen.m_cCurrentArea = CResRef(AreaName(0));
    screen.SetupMap(CSCREENWORLDMAP_MODE_VIEW, 0, FALSE);
    if (screen.m_pMapControl == nullptr) {
        state.SkipWithError("the sample's world map screen has no map control");
        return;
    }
    const CUIControlBase& control = *screen.m_pMapControl;
    const RECT rAll{0, 0, control.m_nWidth, control.m_nHeight};
    // The pointer goes down in the control's middle and sweeps the view from the map's top-left
    // corner to its bottom-right one, 9 pixels across and 8 down a step, then back again.
    const POINT ptPress{control.m_nX + control.m_nWidth / 2, control.m_nY + control.m_nHeight / 2};
    const LONG nRangeX = BIG_MAP_SIDE - control.m_nWidth, nRangeY = BIG_MAP_SIDE - control.m_nHeight;
    const LONG nSteps = std::max(nRangeX / 9, nRangeY / 8);
    screen.SetScrollPosition(POINT{0, 0});
    screen.OnMapLButtonDown(ptPress);
    LONG nStep = 0, nDirection = 1;
    for (auto _ : state) {
        nStep += nDirection;
        if (nStep == nSteps || nStep == 0)
            nDirection = -nDirection;
        const LONG dx = std::min(nStep * 9, nRangeX), dy = std::min(nStep * 8, nRangeY);
        screen.OnMapMouseMove(POINT{ptPress.x - dx, ptPress.y - dy});
        benchmark::DoNotOptimize(screen.RenderMap(rAll));
    }
    // 1 when the steps dragged the view, as the sweep must.
    state.counters["dragging"] = screen.m_bDragging;
    screen.OnMapLButtonUp(ptPress);
    state.SetItemsProcessed(state.iterations() * (int64_t)control.m_nWidth * control.m_nHeight);
}
BENCHMARK(BM_RenderMapDrag)->Unit(benchmark::kMillisecond);

void BM_BlitMosaicWindow(benchmark::State& state)
{
    BENCH_BIG_MAP(video)
    const LONG nWidth = 780, nHeight = 370, nLeft = 10, nTop = 10; // the sample's map control
    LONG nPitch = 0;
    BYTE* pBack = video.BackPixels(&nPitch);
    if (pBack == nullptr) {
        state.SkipWithError("no back surface");
        return;
    }
    std::vector<uint32_t> aWindow((size_t)nWidth * nHeight);
    for (size_t i = 0; i < aWindow.size(); ++i)
        aWindow[i] = 0x3C5A28u + (uint32_t)(i % 63);
    for (auto _ : state) {
        for (LONG y = 0; y < nHeight; ++y)
            std::memcpy(pBack + (size_t)(nTop + y) * (size_t)nPitch + (size_t)nLeft * 4, &aWindow[(size_t)y * nWidth],
                        (size_t)nWidth * 4);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)nWidth * nHeight);
}
BENCHMARK(BM_BlitMosaicWindow)->Unit(benchmark::kMillisecond);

} // namespace
