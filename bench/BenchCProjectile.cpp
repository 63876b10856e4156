// One update of 1,000 animated projectiles in flight (each steps through ground space in
// fixed point, re-aimed at its target point), beside the same arithmetic over a plain array
// of structs (the anchor: what the step costs without the object table, the animation and
// the sound). Every 400 updates each projectile goes back to its start so none arrives.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/projectiles/CProjectileBAM.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

constexpr int BENCH_PROJECTILES = 1000;
constexpr int BENCH_RESET = 400;

class CBenchFlight {
public:
    CBenchFlight()
    {
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(m_app.App());
        AddGameAndCursor(app);
        COrvGame* pGame = app.m_pObjectGame;
        m_pArea = new CGameArea;
        m_pArea->m_resRef = "AR0100";
        m_pArea->m_nWidth = 20000;
        m_pArea->m_nHeight = 20000;
        pGame->AddArea(m_pArea);
        CGameObject* pSource = new CGameObject;
        pGame->GetObjectArray().Add(&pSource->m_id, pSource, -1);
        pSource->AddToArea(m_pArea, {100, 100}, 0, CGameObject::LIST_FRONT);
        for (int i = 0; i < BENCH_PROJECTILES; ++i) {
            CProjectileBAM* p = new CProjectileBAM(CResRef());
            p->Fire(m_pArea, pSource->GetId(), -1, 15000, 100 + (i % 50) * 200, 0, 0);
            m_apFlying.push_back(p);
        }
        m_pArea->SortVertLists();
    }

    void Reset()
    {
        for (CProjectileBAM* p : m_apFlying) {
            p->m_pos = {100, 100};
            p->m_nFixedX = 100 << 10;
            p->m_nFixedY = (LONG)(((int64_t)100 << 10) * 4 / 3);
        }
    }

    std::vector<CProjectileBAM*> m_apFlying;

private:
    CTestApplication m_app;
    CGameArea* m_pArea = nullptr;
};

void BM_ProjectileUpdate(benchmark::State& state)
{
    CBenchFlight flight;
    int nStep = 0;
    for (auto _ : state) {
        if (++nStep % BENCH_RESET == 0)
            flight.Reset();
        for (CProjectileBAM* p : flight.m_apFlying)
            p->AIUpdate();
    }
    state.counters["projectiles"] = BENCH_PROJECTILES;
}
BENCHMARK(BM_ProjectileUpdate)->Unit(benchmark::kMicrosecond);

// The anchor: position, step and target of each in a plain struct, the same step.
struct CPlainFlight {
    int64_t nFixedX, nFixedY;
    int32_t x, y, nTargetX, nTargetY;
};

void BM_PlainStructStep(benchmark::State& state)
{
    std::vector<CPlainFlight> aFlights;
    for (int i = 0; i < BENCH_PROJECTILES; ++i)
        aFlights.push_back({100 << 10, ((int64_t)100 << 10) * 4 / 3, 100, 100, 15000, 100 + (i % 50) * 200});
    int nStep = 0;
    for (auto _ : state) {
        const bool bReset = ++nStep % BENCH_RESET == 0;
        for (CPlainFlight& f : aFlights) {
            if (bReset) {
                f.nFixedX = 100 << 10;
                f.nFixedY = ((int64_t)100 << 10) * 4 / 3;
            }
            const int64_t dx = f.nTargetX - f.x;
            const int64_t dy = (int64_t)f.nTargetY * 4 / 3 - (int64_t)f.y * 4 / 3;
            const int64_t nDistance = dx * dx + 16 * dy * dy / 9;
            if (nDistance <= 21 * 21)
                continue;
            const int64_t nLength = (int64_t)(std::sqrt((double)(dx * dx + dy * dy)) + 0.5);
            f.nFixedX += (dx << 10) * 20 / nLength;
            f.nFixedY += (dy << 10) * 20 / nLength;
            f.x = (int32_t)(f.nFixedX >> 10);
            f.y = (int32_t)((f.nFixedY * 3 / 4) >> 10);
        }
        benchmark::DoNotOptimize(aFlights.data());
    }
    state.counters["projectiles"] = BENCH_PROJECTILES;
}
BENCHMARK(BM_PlainStructStep)->Unit(benchmark::kMicrosecond);

} // namespace
