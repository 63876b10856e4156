// The area map's fog for a picture of 1280 x 960 pixels (an area of 10240 x 7680, 320 x 240
// tiles) whose west part is explored up to a random frontier, in normal (4 x 4 blocks) and
// double size (8 x 8, the picture twice as wide), beside a memset of as many 32-bit pixels
// (the anchor: the least a full-screen fill costs). The fog is built on the main thread
// every time the map redraws.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CVisibility.h"
#include "Tarsen/screens/map/CUIControlButtonAreaMap.h"

namespace {

constexpr LONG BENCHMAP_TILES_X = 320;
constexpr LONG BENCHMAP_TILES_Y = 240;

// Explored up to a column that wanders by a tile or two from row to row.
void ExploreToAFrontier(CGameArea& area)
{
    std::mt19937 random(7);
    const LONG nWidth = area.m_visibility.m_nWidth, nHeight = area.m_visibility.m_nHeight;
    std::vector<BYTE> aBits((size_t)(nWidth * nHeight + 7) / 8, 0);
    LONG nFrontier = BENCHMAP_TILES_X / 2;
    for (LONG y = 0; y < nHeight; ++y) {
        nFrontier = std::max<LONG>(1, std::min<LONG>(nWidth - 1, nFrontier + (LONG)(random() % 5) - 2));
        for (LONG x = 0; x < nFrontier; ++x)
            aBits[(size_t)(y * nWidth + x) / 8] |= (BYTE)(1u << ((y * nWidth + x) % 8));
    }
    area.m_visibility.UnmarshalExplored(aBits.data(), (DWORD)aBits.size());
}

void BM_AreaMapFog(benchmark::State& state)
{
    const int nBlock = (int)state.range(0);
    CGameArea area;
    area.m_nWidth = BENCHMAP_TILES_X * CVISIBILITY_CELL;
    area.m_nHeight = BENCHMAP_TILES_Y * CVISIBILITY_CELL;
    if (!area.m_visibility.InitMap(&area)) {
        state.SkipWithError("no visibility map");
        return;
    }
    ExploreToAFrontier(area);
    const RECT rImage{0, 0, BENCHMAP_TILES_X * nBlock, BENCHMAP_TILES_Y * nBlock};
    std::vector<POINT> aPoints;
    for (auto _ : state) {
        CUIControlButtonAreaMap::CollectFogPoints(area.m_visibility, rImage, nBlock, aPoints);
        benchmark::DoNotOptimize(aPoints.data());
    }
    state.counters["points"] = (double)aPoints.size();
    state.SetItemsProcessed(state.iterations() * (int64_t)rImage.right * rImage.bottom);
}
BENCHMARK(BM_AreaMapFog)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_MemsetOfThePicture(benchmark::State& state)
{
    const int nBlock = (int)state.range(0);
    std::vector<uint32_t> aPixels((size_t)BENCHMAP_TILES_X * nBlock * BENCHMAP_TILES_Y * nBlock);
    for (auto _ : state) {
        std::memset(aPixels.data(), 0x30, aPixels.size() * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)aPixels.size());
}
BENCHMARK(BM_MemsetOfThePicture)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace
