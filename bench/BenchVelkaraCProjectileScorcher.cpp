// One scanning tick of 50 scorcher beams among 300 creatures (each beam follows its caster
// and target through the object table, empties its hit set and collects what stands in its
// polygon from the area's lists), beside the brute-force loop over the same beams and
// creatures in plain arrays (the anchor: every creature tested against every beam's band).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/projectiles/VelkaraCProjectileScorcher.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

constexpr int BENCH_BEAMS = 50;
constexpr int BENCH_CREATURES = 300;

POINT BenchCreaturePoint(int i)
{
    return POINT{100 + (i % 20) * 90, 100 + (i / 20) * 90};
}

class CBenchBeams {
public:
    CBenchBeams()
    {
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(m_app.App());
        AddGameAndCursor(app);
        COrvGame* pGame = app.m_pObjectGame;
        m_pArea = new CGameArea;
        m_pArea->m_resRef = "AR0100";
        m_pArea->m_nWidth = 2000;
        m_pArea->m_nHeight = 1500;
        pGame->AddArea(m_pArea);
        std::vector<LONG> aIds;
        for (int i = 0; i < BENCH_CREATURES; ++i) {
            CGameSprite* pSprite = new CGameSprite;
            pGame->GetObjectArray().Add(&pSprite->m_id, pSprite, -1);
            pSprite->AddToArea(m_pArea, BenchCreaturePoint(i), 0, CGameObject::LIST_FRONT);
            aIds.push_back(pSprite->GetId());
        }
        m_pArea->SortVertLists();
        for (int i = 0; i < BENCH_BEAMS; ++i) {
            auto* pBeam = new VelkaraCProjectileScorcher;
            pBeam->m_nSpeed = 12;
            // Caster i, target 100 further on: beams of two to four rows of creatures.
            pBeam->Fire(m_pArea, aIds[i], aIds[(i + 100) % BENCH_CREATURES], 0, 0, 0, 0);
            m_apBeams.push_back(pBeam);
        }
        m_pArea->SortVertLists();
    }

    std::vector<VelkaraCProjectileScorcher*> m_apBeams;

private:
    CTestApplication m_app;
    CGameArea* m_pArea = nullptr;
};

void BM_ScorcherScan(benchmark::State& state)
{
    CBenchBeams beams;
    for (auto _ : state) {
        for (VelkaraCProjectileScorcher* p : beams.m_apBeams) {
            // Every tick a scanning one: the set empties and the beam collects anew.
            p->itsTicks = 0;
            p->itsBeamLifetime = VELKARACPROJECTILESCORCHER_LIFETIME;
            p->AIUpdate();
        }
    }
    state.counters["beams"] = BENCH_BEAMS;
    state.counters["creatures"] = BENCH_CREATURES;
}
BENCHMARK(BM_ScorcherScan)->Unit(benchmark::kMicrosecond);

// The anchor: each creature against each beam's band, by the signed sides of its four edges.
void BM_BruteForceBeamBands(benchmark::State& state)
{
    struct Band {
        int64_t ax, ay, bx, by, wx, wy;
    };
    std::vector<Band> aBands;
    for (int i = 0; i < BENCH_BEAMS; ++i) {
        const POINT a = BenchCreaturePoint(i), b = BenchCreaturePoint((i + 100) % BENCH_CREATURES);
        aBands.push_back({a.x, a.y, b.x, b.y, 0, 20});
    }
    std::vector<POINT> aCreatures;
    for (int i = 0; i < BENCH_CREATURES; ++i)
        aCreatures.push_back(BenchCreaturePoint(i));
    for (auto _ : state) {
        int nInside = 0;
        for (const Band& band : aBands) {
            const int64_t dx = band.bx - band.ax, dy = band.by - band.ay;
            for (const POINT& pt : aCreatures) {
                const int64_t px = pt.x - band.ax, py = pt.y - band.ay;
                const int64_t nAlong = px * dx + py * dy;
                const int64_t nAcross = px * dy - py * dx;
                const int64_t nLength2 = dx * dx + dy * dy;
                if (nAlong >= 0 && nAlong <= nLength2 && nAcross * nAcross <= 400 * nLength2)
                    ++nInside;
            }
        }
        benchmark::DoNotOptimize(nInside);
    }
    state.counters["beams"] = BENCH_BEAMS;
    state.counters["creatures"] = BENCH_CREATURES;
}
BENCHMARK(BM_BruteForceBeamBands)->Unit(benchmark::kMicrosecond);

} // namespace
