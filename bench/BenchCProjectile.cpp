// One update of 1,000 animated projectiles in flight (each steps through ground space in
// fixed point, re-aimed at its target point), beside the same arithmetic over a plain array
// of structs (the anchor: what the step costs without the object table, the animation and
// the sound). Every 400 updates each projectile goes back to its start so none arrives.
// Then one update of 100 armed traps waiting among 500 objects (each asks the area for what
// stands within its trigger radius, through the sorted lists), beside the brute-force anchor:
// every trap's squared distance to every object.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/projectiles/CProjectileBAM.h"
#include "Tarsen/projectiles/CProjectileTrapBurst.h"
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

constexpr int BENCH_TRAPS_SIDE = 10;   // 100 traps on a 10 x 10 grid
constexpr int BENCH_OBJECTS_ACROSS = 20;
constexpr int BENCH_OBJECTS_DOWN = 25; // 500 objects
constexpr int BENCH_SPACING = 100;

// Objects on a grid 100 pixels apart, the traps in the middles of its squares: about 70 pixels
// from the nearest object, outside their trigger radius of 50, so that none ever bursts.
class CBenchTraps {
public:
    CBenchTraps()
    {
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(m_app.App());
        AddGameAndCursor(app);
        COrvGame* pGame = app.m_pObjectGame;
        m_pArea = new CGameArea;
        m_pArea->m_resRef = "AR0100";
        m_pArea->m_nWidth = BENCH_OBJECTS_ACROSS * BENCH_SPACING + 100;
        m_pArea->m_nHeight = BENCH_OBJECTS_DOWN * BENCH_SPACING + 100;
        pGame->AddArea(m_pArea);
        for (int y = 0; y < BENCH_OBJECTS_DOWN; ++y)
            for (int x = 0; x < BENCH_OBJECTS_ACROSS; ++x) {
                CGameObject* pObject = new CGameObject;
                pGame->GetObjectArray().Add(&pObject->m_id, pObject, -1);
                const POINT pt{x * BENCH_SPACING, y * BENCH_SPACING};
                pObject->AddToArea(m_pArea, pt, 0, CGameObject::LIST_FRONT);
                m_aObjects.push_back(pt);
            }
        for (int y = 0; y < BENCH_TRAPS_SIDE; ++y)
            for (int x = 0; x < BENCH_TRAPS_SIDE; ++x) {
                const POINT pt{x * BENCH_SPACING + BENCH_SPACING / 2, y * BENCH_SPACING + BENCH_SPACING / 2};
                auto* pTrap = static_cast<CProjectileTrapBurst*>(CProjectile::CreateProjectile(100, nullptr, 0));
                // Each is laid by an object of its own standing on the trap's point, so that
                // it arrives on its first update.
                CGameObject* pLayer = new CGameObject;
                pGame->GetObjectArray().Add(&pLayer->m_id, pLayer, -1);
                pLayer->AddToArea(m_pArea, {pt.x, pt.y}, 0, CGameObject::LIST_BACK);
                pTrap->Fire(m_pArea, pLayer->GetId(), -1, pt.x, pt.y, 0, 0);
                m_apLayers.push_back(pLayer);
                m_apTraps.push_back(pTrap);
                m_aTraps.push_back(pt);
            }
        m_pArea->SortVertLists();
        for (CProjectileTrapBurst* pTrap : m_apTraps)
            for (int n = 0; n < 10 && !pTrap->m_bArrived; ++n)
                pTrap->AIUpdate();
        // Armed, the traps need their layers no more: the area holds the 500 objects and them.
        for (CGameObject* pLayer : m_apLayers)
            pLayer->RemoveFromArea();
        m_pArea->SortVertLists();
    }

    std::vector<CProjectileTrapBurst*> m_apTraps;
    std::vector<CGameObject*> m_apLayers;
    std::vector<POINT> m_aTraps;
    std::vector<POINT> m_aObjects;

private:
    CTestApplication m_app;
    CGameArea* m_pArea = nullptr;
};

void BM_ArmedTrapsUpdate(benchmark::State& state)
{
    CBenchTraps traps;
    for (CProjectileTrapBurst* pTrap : traps.m_apTraps)
        if (!pTrap->m_bArrived || !pTrap->m_bTriggerMode) {
            state.SkipWithError("a trap did not arrive armed");
            return;
        }
    for (auto _ : state)
        for (CProjectileTrapBurst* pTrap : traps.m_apTraps)
            pTrap->AIUpdate();
    state.counters["traps"] = (double)traps.m_apTraps.size();
    state.counters["objects"] = (double)traps.m_aObjects.size();
}
BENCHMARK(BM_ArmedTrapsUpdate)->Unit(benchmark::kMicrosecond);

// The anchor: every trap against every object by squared ground distance (rows stretched by
// 4/3), the test the area's query makes of the objects it reaches.
void BM_BruteForceTrapDistances(benchmark::State& state)
{
    std::vector<POINT> aTraps, aObjects;
    for (int y = 0; y < BENCH_OBJECTS_DOWN; ++y)
        for (int x = 0; x < BENCH_OBJECTS_ACROSS; ++x)
            aObjects.push_back({x * BENCH_SPACING, y * BENCH_SPACING});
    for (int y = 0; y < BENCH_TRAPS_SIDE; ++y)
        for (int x = 0; x < BENCH_TRAPS_SIDE; ++x)
            aTraps.push_back({x * BENCH_SPACING + BENCH_SPACING / 2, y * BENCH_SPACING + BENCH_SPACING / 2});
    constexpr int64_t RADIUS = 50;
    for (auto _ : state) {
        int nNear = 0;
        for (const POINT& trap : aTraps)
            for (const POINT& object : aObjects) {
                const int64_t dx = (int64_t)object.x - trap.x;
                const int64_t dy = (int64_t)object.y * 4 / 3 - (int64_t)trap.y * 4 / 3;
                nNear += dx * dx + dy * dy <= RADIUS * RADIUS ? 1 : 0;
            }
        benchmark::DoNotOptimize(nNear);
    }
    state.counters["traps"] = (double)aTraps.size();
    state.counters["objects"] = (double)aObjects.size();
}
BENCHMARK(BM_BruteForceTrapDistances)->Unit(benchmark::kMicrosecond);

} // namespace
