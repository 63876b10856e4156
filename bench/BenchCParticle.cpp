// Particle clouds: one update of 300 sparkle clouds of 70 particles each (21,000 particles,
// height bands, flicker, drift and fall in integers), beside the anchor: the same fall over a
// plain array of as many small structs. The clouds are made anew, untimed, before each run.
#include <benchmark/benchmark.h>

#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/projectiles/CParticle.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

constexpr int BENCH_CLOUDS = 300;
constexpr int BENCH_EMISSIONS = 4; // 14 at first and 14 more on each of the first four updates
constexpr LONG BENCH_HEIGHT = 4000;

class CBenchClouds {
public:
    CBenchClouds()
    {
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(m_app.App());
        AddGameAndCursor(app);
        m_pGame = app.m_pObjectGame;
        m_pArea = new CGameArea;
        m_pArea->m_resRef = "AR0100";
        m_pArea->m_nWidth = 8000;
        m_pArea->m_nHeight = 8000;
        m_pGame->AddArea(m_pArea);
    }
    // Every cloud gone, then 300 new ones stepped to their full size.
    void Make()
    {
        Clear();
        for (int i = 0; i < BENCH_CLOUDS; ++i) {
            CParticle* pCloud = new CParticle(1, CParticle::TYPE_SPARKLE, BENCH_EMISSIONS);
            pCloud->AddToArea(m_pArea, POINT{40 + (i % 30) * 200, 40 + (i / 30) * 200}, BENCH_HEIGHT,
                              CGameObject::LIST_FRONT);
            for (int n = 0; n < BENCH_EMISSIONS; ++n)
                pCloud->AIUpdate();
            m_apClouds.push_back(pCloud);
        }
    }
    void Update()
    {
        for (CParticle* pCloud : m_apClouds)
            pCloud->AIUpdate();
    }
    int Particles() const
    {
        int n = 0;
        for (CParticle* pCloud : m_apClouds)
            n += pCloud->GetParticleCount();
        return n;
    }
    void Clear()
    {
        for (CParticle* pCloud : m_apClouds) {
            const LONG nId = pCloud->GetId();
            pCloud->CGameObject::RemoveFromArea();
            if (m_pGame->GetObjectArray().DeleteWaiting(nId, CGameObjectArray::THREAD_ASYNCH) ==
                CGameObjectArray::SUCCESS)
                delete pCloud;
        }
        m_apClouds.clear();
    }
    ~CBenchClouds() { Clear(); }

private:
    CTestApplication m_app;
    COrvGame* m_pGame = nullptr;
    CGameArea* m_pArea = nullptr;
    std::vector<CParticle*> m_apClouds;
};

void BM_CParticleUpdate(benchmark::State& state)
{
    CBenchClouds clouds;
    for (auto _ : state) {
        state.PauseTiming();
        clouds.Make();
        state.ResumeTiming();
        clouds.Update();
    }
    state.counters["particles"] = clouds.Particles();
}
BENCHMARK(BM_CParticleUpdate)->Unit(benchmark::kMicrosecond);

struct CPlainParticle {
    int x, y, z, vx, vy, vz, g;
};

void BM_PlainStructFall(benchmark::State& state)
{
    std::vector<CPlainParticle> aParticles((size_t)BENCH_CLOUDS * 14 * (BENCH_EMISSIONS + 1));
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < aParticles.size(); ++i)
            aParticles[i] = CPlainParticle{(int)i, (int)i, BENCH_HEIGHT * 1024, 4, 0, 0, 50 + (int)(i % 14) * 10};
        state.ResumeTiming();
        for (CPlainParticle& p : aParticles) {
            p.vz -= p.g;
            p.z = p.z + p.vz > 0 ? p.z + p.vz : 0;
            p.x += p.vx;
            p.y += p.vy;
        }
        benchmark::DoNotOptimize(aParticles.data());
    }
}
BENCHMARK(BM_PlainStructFall)->Unit(benchmark::kMicrosecond);

} // namespace
