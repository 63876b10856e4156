// Ten million selector matches of area-like candidates against script-like patterns (an
// allegiance group, a class group, a name with a blank), beside the record's plain
// equality on the same pairs: matching is what every area search does per object.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Tarsen/scripts/CAIObjectType.h"

namespace {

// Times Matches and then operator== over one prepared set of pairs, so the gap between the two
// rates is the price of the matching rules. The set is built before the timed loop and stays const
// during it. Both loops pair the same indices and keep a running sum, so they differ only in the
// call.
constexpr int BENCH_CANDIDATES = 1000;
constexpr int64_t BENCH_MATCHES = 10000000;

struct CBenchPairs {
    std::vector<CAIObjectType> aCandidates;
    std::vector<CAIObjectType> aPatterns;
    CBenchPairs()
    {
        // The fixed seed gives both benchmarks of one build the same candidates.
        std::mt19937 random(20261215);
        const BYTE anEnemyAlly[] = {2, 4, 30, 128, 200, 255};
        const BYTE anClass[] = {1, 2, 5, 11, 202, 205};
        for (int i = 0; i < BENCH_CANDIDATES; ++i) {
            CAIObjectType candidate((BYTE)(random() % 256), (BYTE)(random() % 4), (BYTE)(random() % 8), 0,
                                    (BYTE)(1 + random() % 11), 0, (BYTE)(random() % 3), (BYTE)(0x11 * (random() % 4)),
                                    i);
            candidate.m_sName = (i % 4 == 0) ? "Town Guard" : "TOWNGUARDS";
            aCandidates.push_back(candidate);
        }
        for (int i = 0; i < 8; ++i) {
            // The class index runs backwards while the allegiance index runs forwards: i = 1 pairs
            // 4 with 205, i = 2 pairs 30 with 202. Both wrap at i = 6, so patterns 6 and 7 repeat
            // 0 and 1.
            CAIObjectType pattern(anEnemyAlly[i % 6], 0, 0, 0, anClass[(i * 5) % 6]);
            if (i % 3 == 0)
                pattern.m_sName = "townguard";
            aPatterns.push_back(pattern);
        }
    }
};

void BM_CAIObjectTypeMatches(benchmark::State& state)
{
    const CBenchPairs pairs;
    for (auto _ : state) {
        int64_t nMatches = 0;
        // As 8 divides 1,000, candidate c meets only pattern c % 8 (13 meets 5): 1,000 distinct
        // pairs, 10,000 times each.
        for (int64_t i = 0; i < BENCH_MATCHES; ++i)
            nMatches += pairs.aCandidates[(size_t)(i % BENCH_CANDIDATES)].Matches(
                pairs.aPatterns[(size_t)(i % (int64_t)pairs.aPatterns.size())], FALSE, FALSE);
        benchmark::DoNotOptimize(nMatches);
    }
    state.SetItemsProcessed(state.iterations() * BENCH_MATCHES);
}
BENCHMARK(BM_CAIObjectTypeMatches)->Unit(benchmark::kMillisecond);

void BM_CAIObjectTypeEquality(benchmark::State& state)
{
    const CBenchPairs pairs;
    for (auto _ : state) {
        int64_t nEqual = 0;
        for (int64_t i = 0; i < BENCH_MATCHES; ++i)
            nEqual += pairs.aCandidates[(size_t)(i % BENCH_CANDIDATES)] ==
                      pairs.aPatterns[(size_t)(i % (int64_t)pairs.aPatterns.size())];
        benchmark::DoNotOptimize(nEqual);
    }
    state.SetItemsProcessed(state.iterations() * BENCH_MATCHES);
}
BENCHMARK(BM_CAIObjectTypeEquality)->Unit(benchmark::kMillisecond);

} // namespace
