// The area's nearest and fifth-nearest searches among 300 creatures of the front list, from a
// creature in the middle, in queries a second, beside the anchor: a brute-force scan of a
// packed position array with the same tests (state, race 190, allegiance, scaled distance).
// The area reaches each candidate through the object table; the anchor reads plain memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "platform/Random.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

// Keeps one set of creatures in two forms, as sprites in an area and as a flat array, and times
// the same search over both. CBenchWorld fills the two side by side from a fixed seed, so each
// benchmark gets the same positions. The area benchmarks first pass their answer through Agree,
// which compares it with BruteForce, and are skipped on a mismatch. The scan has the searcher's
// position, 1500, 1500, written into it, so it has to change together with the world.
constexpr int BENCH_CREATURES = 300;
constexpr LONG BENCH_RANGE = 400;
constexpr int BENCH_NTH = 5;
const BYTE s_aTerrain[16] = {0xFF, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

struct CPacked {
    LONG x, y;
    DWORD dwState;
    BYTE nRace;
    BYTE nAllegiance;
};

class CBenchWorld {
public:
    CBenchWorld()
    {
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(m_app.App());
        AddGameAndCursor(app);
        m_pGame = app.m_pObjectGame;
        m_pArea = new CGameArea;
        m_pArea->m_resRef = "AR0100";
        m_pArea->m_nWidth = 3000;
        m_pArea->m_nHeight = 3000;
        m_pGame->AddArea(m_pArea);
        m_pArea->m_visibility.InitMap(m_pArea);
        CrtSrand(7);
        for (int i = 0; i < BENCH_CREATURES; ++i) {
            // The remainders give each test something to reject. Creature 17 is dead and creature
            // 23 has race 190, though both have allegiance 200; every third creature has
            // allegiance 2. Of the 300, 179 pass all three tests before distance counts.
            CPacked packed{CrtRand() % 3000, CrtRand() % 3000, (DWORD)(i % 17 == 0 ? CGAMESPRITE_STATE_DEAD : 0),
                           (BYTE)(i % 23 == 0 ? 190 : 1), (BYTE)(i % 3 == 0 ? 2 : 200)};
            // Creature 150 becomes the searcher. Its two random numbers are drawn all the same and
            // then overwritten.
            if (i == BENCH_CREATURES / 2) {
                packed = {1500, 1500, 0, 1, 2};
            }
            CGameSprite* pSprite = new CGameSprite;
            pSprite->SetAIType(CAIObjectType(packed.nAllegiance, 0, packed.nRace));
            pSprite->m_derivedStateFlags = packed.dwState;
            if (m_pGame->GetObjectArray().Add(&pSprite->m_id, pSprite, -1) != CGameObjectArray::SUCCESS) {
                delete pSprite;
                continue;
            }
            pSprite->AddToArea(m_pArea, {packed.x, packed.y}, 0, CGameObject::LIST_FRONT);
            if (i == BENCH_CREATURES / 2)
                m_nSearcher = pSprite->GetId();
            else {
                // The two vectors grow together, so an index found by the scan names the same
                // creature in m_aIds. The searcher is left out of both.
                m_aPacked.push_back(packed);
                m_aIds.push_back(pSprite->GetId());
            }
        }
        m_pArea->SortVertLists();
    }

    CGameArea* m_pArea = nullptr;
    LONG m_nSearcher = -1;
    std::vector<CPacked> m_aPacked;
    std::vector<LONG> m_aIds; // of the packed entries

private:
    CTestApplication m_app;
    COrvGame* m_pGame = nullptr;
};

int64_t Scaled(LONG y)
{
    // Vertical distance weighs 4/3 of horizontal. From y = 1500 (scaled 2000), y = 1800 scales to
    // 2400 and lies exactly at the range of 400, while 1801 gives 2401 and falls outside.
    return (int64_t)y * 4 / 3;
}

// The index of the n-th nearest match (0 the nearest), or of the farthest found; -1 for none.
int BruteForce(const std::vector<CPacked>& aPacked, int nNth)
{
    // Room for six slots, so nNth must lie between 0 and BENCH_NTH.
    int64_t aDistance[BENCH_NTH + 1];
    int aIndex[BENCH_NTH + 1];
    const int nEntries = nNth + 1;
    // Empty slots hold 160001, one more than the squared range. A match at exactly 160000 still
    // gets in before them, while anything farther passes every slot and is dropped.
    std::fill(aDistance, aDistance + nEntries, (int64_t)BENCH_RANGE * BENCH_RANGE + 1);
    std::fill(aIndex, aIndex + nEntries, -1);
    const int64_t sy = Scaled(1500);
    for (size_t i = 0; i < aPacked.size(); ++i) {
        const CPacked& c = aPacked[i];
        if ((c.dwState & CGAMESPRITE_STATE_DEAD) != 0 || c.nRace == 190 || c.nAllegiance != 200)
            continue;
        const int64_t dx = c.x - 1500, dy = Scaled(c.y) - sy;
        const int64_t d = dx * dx + dy * dy;
        int k = 0;
        // Slots stay sorted by distance, and on a tie the earlier entry keeps its place.
        while (k < nEntries && aDistance[k] <= d)
            ++k;
        if (k == nEntries)
            continue;
        for (int j = nEntries - 1; j > k; --j) {
            aDistance[j] = aDistance[j - 1];
            aIndex[j] = aIndex[j - 1];
        }
        aDistance[k] = d;
        aIndex[k] = (int)i;
    }
    // Slots fill from the front, so the last one in use is the n-th match, or the farthest when
    // fewer were found: three matches with nNth 5 return slot 2.
    for (int k = nEntries - 1; k >= 0; --k)
        if (aIndex[k] != -1)
            return aIndex[k];
    return -1;
}

// Both ways must agree before either is timed.
BOOL Agree(CBenchWorld& world, int nNth, LONG nArea)
{
    const int nIndex = BruteForce(world.m_aPacked, nNth);
    // Finding nothing counts as disagreement even when both sides do, so an empty search is not
    // timed.
    return nArea != -1 && nIndex != -1 && world.m_aIds[(size_t)nIndex] == nArea;
}

void BM_GetNearestObject(benchmark::State& state)
{
    CBenchWorld world;
    const CAIObjectType enemy(200);
    // No return is needed after the error, as the library then runs the loop below zero times.
    if (!Agree(world, 0, world.m_pArea->GetNearestObject(world.m_nSearcher, enemy, BENCH_RANGE, s_aTerrain, FALSE, TRUE)))
        state.SkipWithError("the area and the scan disagree");
    for (auto _ : state)
        benchmark::DoNotOptimize(world.m_pArea->GetNearestObject(world.m_nSearcher, enemy, BENCH_RANGE, s_aTerrain,
                                                                 FALSE, TRUE));
    state.counters["queries"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GetNearestObject);

void BM_GetNthNearestObject(benchmark::State& state)
{
    CBenchWorld world;
    const CAIObjectType enemy(200);
    if (!Agree(world, BENCH_NTH,
               world.m_pArea->GetNthNearestObject(world.m_nSearcher, enemy, BENCH_RANGE, s_aTerrain, FALSE, TRUE, FALSE,
                                                  BENCH_NTH)))
        state.SkipWithError("the area and the scan disagree");
    for (auto _ : state)
        benchmark::DoNotOptimize(world.m_pArea->GetNthNearestObject(world.m_nSearcher, enemy, BENCH_RANGE, s_aTerrain,
                                                                    FALSE, TRUE, FALSE, BENCH_NTH));
    state.counters["queries"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GetNthNearestObject);

// The anchors, on the same creatures.
void BM_BruteForceNearest(benchmark::State& state)
{
    // The whole world is built although the scan reads m_aPacked alone: the same seed gives it the
    // creatures the area searches.
    CBenchWorld world;
    for (auto _ : state)
        benchmark::DoNotOptimize(BruteForce(world.m_aPacked, 0));
    state.counters["queries"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BruteForceNearest);

void BM_BruteForceNth(benchmark::State& state)
{
    CBenchWorld world;
    for (auto _ : state)
        benchmark::DoNotOptimize(BruteForce(world.m_aPacked, BENCH_NTH));
    state.counters["queries"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BruteForceNth);

} // namespace
