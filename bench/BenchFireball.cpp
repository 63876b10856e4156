// Ten simultaneous fireballs of radius 300 (the burst's ring, its ring images and its burning
// patches, every short-lived image ticked with them) from the burst until the last image has
// gone, reported per tick with the most objects alive at once; beside it the same ring
// arithmetic (the same points, steps and cell tests) over plain arrays, the anchor: what the
// expansion costs without objects, images and the object table. Goal: a tick under 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/projectiles/VelkaraCGameFireball.h"
#include "Tarsen/projectiles/VelkaraCGameTemporal.h"
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"
#include "fixtures/ImageWriter.h"
#include "sarnic/video/CVidMode.h"
#include "support/GameApp.h"
#include "support/OverrideFolder.h"
#include "support/TestApplication.h"

namespace {

constexpr int BENCH_FIREBALLS = 10;
constexpr WORD BENCH_RADIUS = 300;
constexpr BYTE BENCH_SPEED = 40;

fixtures::Bytes BenchCell(int nCycles, int nFrames)
{
    fixtures::BamLayout layout;
    layout.aPalette = fixtures::RampPalette();
    for (int c = 0; c < nCycles; ++c) {
        std::vector<uint16_t> aCycle;
        for (int f = 0; f < nFrames; ++f) {
            fixtures::BamFrame frame;
            frame.nWidth = 16;
            frame.nHeight = 12;
            frame.nCenterX = 8;
            frame.nCenterY = 6;
            frame.aPixels.assign(16 * 12, (uint8_t)(20 + f));
            aCycle.push_back((uint16_t)layout.aFrames.size());
            layout.aFrames.push_back(frame);
        }
        layout.aCycles.push_back(aCycle);
    }
    return fixtures::WriteBam(layout);
}

class CBenchBursts {
public:
    CBenchBursts()
    {
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(m_app.App());
        AddGameAndCursor(app);
        m_pGame = app.m_pObjectGame;
        COverrideFolder folder(m_app.Folder().Path(), app.cDimm);
        m_bOk = folder.Add("FIREBAX.BAM", BenchCell(1, 12)) && folder.Add("FIREBAR.BAM", BenchCell(2, 4)) &&
                folder.Add("FIREBAA.BAM", BenchCell(2, 6)) && folder.Load();
        m_pArea = new CGameArea;
        m_pArea->m_resRef = "AR0100";
        m_pArea->m_nWidth = 4000;
        m_pArea->m_nHeight = 3000;
        m_pGame->AddArea(m_pArea);
        m_pSource = new CGameObject;
        m_pGame->GetObjectArray().Add(&m_pSource->m_id, m_pSource, -1);
        m_pSource->AddToArea(m_pArea, {50, 50}, 0, CGameObject::LIST_FRONT);
        m_pArea->SortVertLists();
    }
    bool Ok() const { return m_bOk; }

    // Ten fireballs' bursts, placed on a grid 700 pixels apart.
    void Burst()
    {
        for (int i = 0; i < BENCH_FIREBALLS; ++i) {
            auto* p = new VelkaraCProjectileArea(BENCH_RADIUS);
            ApplyAreaClassRow(*p, "VelkaraCProjectileFireba");
            p->itsRadius = BENCH_RADIUS;
            p->itsFlyFlag = 0;
            p->Fire(m_pArea, m_pSource->GetId(), -1, 400 + (i % 5) * 700, 400 + (i / 5) * 800, 0, 0);
        }
        m_pArea->SortVertLists();
    }
    // One tick of every object of the area, as the area's pass runs them.
    void Tick()
    {
        m_pArea->SortVertLists();
        std::vector<LONG> aIds;
        CPtrList& front = m_pArea->GetVertList(CGameObject::LIST_FRONT);
        for (POSITION pos = front.GetHeadPosition(); pos != nullptr;)
            aIds.push_back((LONG)(intptr_t)front.GetNext(pos));
        m_pGame->BeginObjectPass();
        for (LONG nId : aIds) {
            CGameObject* pObject = nullptr;
            if (m_pGame->GetObjectArray().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, 0) !=
                CGameObjectArray::SUCCESS)
                continue;
            if (nId != m_pSource->GetId())
                pObject->AIUpdate();
            m_pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
        m_pGame->EndObjectPass();
    }
    // The objects of the area but the source.
    size_t Objects()
    {
        m_pArea->SortVertLists();
        return m_pArea->GetVertList(CGameObject::LIST_FRONT).GetCount() - 1;
    }

private:
    CTestApplication m_app;
    COrvGame* m_pGame = nullptr;
    CGameArea* m_pArea = nullptr;
    CGameObject* m_pSource = nullptr;
    bool m_bOk = false;
};

void BM_FireballBursts(benchmark::State& state)
{
    CBenchBursts bursts;
    if (!bursts.Ok()) {
        state.SkipWithError("the burst cells could not be written");
        return;
    }
    int64_t nTicks = 0;
    double dTickSeconds = 0;
    size_t nMostImages = 0;
    for (auto _ : state) {
        bursts.Burst();
        // Until only the ten areas are left: the ring has spread, the explosions have played
        // and the images have gone.
        do {
            const auto tStart = std::chrono::steady_clock::now();
            bursts.Tick();
            dTickSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
            ++nTicks;
            nMostImages = std::max(nMostImages, bursts.Objects());
        } while (bursts.Objects() > (size_t)BENCH_FIREBALLS);
        // The areas last their 45 ticks: a fresh start each time.
        state.PauseTiming();
        while (bursts.Objects() > 0)
            bursts.Tick();
        state.ResumeTiming();
    }
    state.counters["tick_ms"] = nTicks > 0 ? dTickSeconds * 1000 / (double)nTicks : 0;
    state.counters["ticks"] = (double)nTicks / (double)std::max<int64_t>(state.iterations(), 1);
    state.counters["images_at_most"] = (double)nMostImages;
}
// A burst makes some 400 objects and the object table numbers at most 32767 in a run: a fixed
// count of bursts keeps every one of them whole.
BENCHMARK(BM_FireballBursts)->Unit(benchmark::kMillisecond)->Iterations(60);

// The anchor: the ring's points of ten bursts in plain arrays, stepped for the same number of
// steps with a cell test against a plain grid each step.
void BM_PlainRingSteps(benchmark::State& state)
{
    const int a = (BENCH_RADIUS - 1) / 32 + 1;
    std::vector<BYTE> aFlags((size_t)a + 2);
    const int K = 2 * (CVidMode::GetEllipseSteps(a, a, aFlags.data(), a) + 1);
    const int nPoints = 4 * K * BENCH_FIREBALLS;
    const int nSteps = (BENCH_RADIUS - 1) / BENCH_SPEED + 1;
    std::vector<int32_t> x((size_t)nPoints), y((size_t)nPoints), vx((size_t)nPoints), vy((size_t)nPoints);
    std::vector<uint8_t> aGrid(250 * 250, 1);
    for (auto _ : state) {
        for (int i = 0; i < nPoints; ++i) {
            const double dAngle = 6.2831853 * i / (4 * K);
            x[(size_t)i] = y[(size_t)i] = 0;
            vx[(size_t)i] = (int32_t)(std::cos(dAngle) * BENCH_SPEED * 1024);
            vy[(size_t)i] = (int32_t)(std::sin(dAngle) * BENCH_SPEED * 1024);
        }
        int nOpen = 0;
        for (int s = 0; s < nSteps; ++s)
            for (int i = 0; i < nPoints; ++i) {
                x[(size_t)i] += vx[(size_t)i];
                y[(size_t)i] += vy[(size_t)i];
                const int cx = 100 + (x[(size_t)i] >> 10) / 16, cy = 100 + ((y[(size_t)i] * 3 / 4) >> 10) / 12;
                nOpen += aGrid[(size_t)(std::clamp(cy, 0, 249) * 250 + std::clamp(cx, 0, 249))];
            }
        benchmark::DoNotOptimize(nOpen);
    }
    state.counters["points"] = nPoints;
    state.counters["steps"] = nSteps;
}
BENCHMARK(BM_PlainRingSteps)->Unit(benchmark::kMicrosecond);

} // namespace
