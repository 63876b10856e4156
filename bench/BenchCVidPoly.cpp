// Filling a 20-vertex concave polygon (a star, as wall outlines are filled every frame)
// through the even-odd fill, with its edge table taken from the cache and built afresh each
// time. Items are spans filled.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "sarnic/video/CVidPoly.h"
#include "sarnic/video/CVidPolyCache.h"

namespace {

constexpr int BENCH_SIZE = 256;

// A ten-pointed star: 20 vertices alternating between two radii.
std::vector<CVidPolyVertex> Star()
{
    std::vector<CVidPolyVertex> aVertices;
    for (int i = 0; i < 20; i++) {
        double a = 2 * M_PI * i / 20;
        double r = (i & 1) ? 50 : 120;
        aVertices.push_back({(WORD)std::lround(128 + r * std::cos(a)), (WORD)std::lround(128 + r * std::sin(a))});
    }
    return aVertices;
}

// Spans of one fill: each row crossing the star, counted by edge pairs the rule fills.
int CountSpans(const std::vector<CVidPolyVertex>& aVertices)
{
    int nSpans = 0;
    for (int y = 0; y < BENCH_SIZE; y++) {
        int nCrossings = 0;
        for (size_t i = 0; i < aVertices.size(); i++) {
            const CVidPolyVertex& a = aVertices[i];
            const CVidPolyVertex& b = aVertices[(i + 1) % aVertices.size()];
            int nTop = std::min(a.y, b.y), nBottom = std::max(a.y, b.y);
            if (nTop != nBottom && y >= nTop && y <= nBottom)
                nCrossings++;
        }
        nSpans += nCrossings / 2;
    }
    return nSpans;
}

void FillStar(benchmark::State& state, DWORD dwFlags)
{
    std::vector<CVidPolyVertex> aVertices = Star();
    std::vector<WORD> aPixels((size_t)BENCH_SIZE * BENCH_SIZE);
    CVidPoly poly;
    poly.SetPoly(aVertices.data(), (WORD)aVertices.size());
    const RECT rClip = {0, 0, BENCH_SIZE, BENCH_SIZE};
    g_cVidPolyCache.RemoveAll();
    for (auto _ : state) {
        poly.Fill((BYTE*)aPixels.data(), BENCH_SIZE * 2, rClip, 0x1234, dwFlags, POINT{0, 0});
        benchmark::DoNotOptimize(aPixels.data());
        benchmark::ClobberMemory();
    }
    g_cVidPolyCache.RemoveAll();
    state.SetItemsProcessed(state.iterations() * CountSpans(aVertices));
}

void BM_FillConcaveCached(benchmark::State& state)
{
    FillStar(state, CVIDPOLY_SOLID);
}
BENCHMARK(BM_FillConcaveCached);

void BM_FillConcaveUncached(benchmark::State& state)
{
    FillStar(state, CVIDPOLY_SOLID | CVIDPOLY_NO_CACHE);
}
BENCHMARK(BM_FillConcaveUncached);

} // namespace
