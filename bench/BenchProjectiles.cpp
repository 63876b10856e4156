// The game's projectiles among 300 creatures, each beside the plain loop it must keep close to:
// - the flight of 200 projectiles homing on creatures, a tick at a time until all arrive;
// - the drawing of 200 through the area view's effect path, beside as many SDL alpha blits
//   of their frame's size;
// - one scan of 30 circle selectors, beside a squared-distance loop over the 300 points;
// - one scanning tick of 50 scorcher beams (each follows its caster and target through the
//   object table, empties its hit set and collects what stands in its polygon from the area's
//   lists), beside every creature tested against every beam's band;
// - 50 chain lightnings, each striking five creatures, beside the nearest-unstruck search over
//   plain points.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/projectiles/VelkaraCProjectileBAM.h"
#include "Tarsen/projectiles/VelkaraCProjectileChainLightning.h"
#include "Tarsen/projectiles/VelkaraCProjectileScorcher.h"
#include "Tarsen/projectiles/VelkaraCTargetSelector.h"
#include "fixtures/AnimationWriter.h"
#include "support/DrawnArea.h"
#include "support/EffectWorld.h"
#include "support/GameApp.h"
#include "support/ProjectileRun.h"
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

constexpr int BENCH_FLIGHTS = 200;
constexpr int BENCH_SELECTORS = 30;
constexpr int BENCH_CHAINS = 50;
constexpr int BENCH_CHAIN_STRIKES = 5;
constexpr LONG BENCH_SELECTOR_RADIUS = 120;
constexpr int BENCH_FRAME_WIDTH = 24;
constexpr int BENCH_FRAME_HEIGHT = 18;

// The missile's travel cell: nine sequences (sixteen facings, the upper ones mirrored) of one
// 24 x 18 frame.
fixtures::AnimationCells BenchMissileCells()
{
    fixtures::AnimationCells cells;
    cells.sPrefix = "BENCHMSL";
    cells.aSuffixes = {""};
    cells.nCycles = 9;
    cells.nFrames = 1;
    cells.nWidth = BENCH_FRAME_WIDTH;
    cells.nHeight = BENCH_FRAME_HEIGHT;
    cells.nCenterX = BENCH_FRAME_WIDTH / 2;
    cells.nCenterY = BENCH_FRAME_HEIGHT / 2;
    cells.nLayer = 0x40;
    cells.nFirstIndex = 88;
    return cells;
}

// A drawn area of 2,560 x 1,920 (every cell seen) with 300 enemy-side creatures in rows 90
// apart and the missile's cell.
struct CProjectileScene : CDrawnArea {
    CProjectileScene()
    {
        for (const auto& file : fixtures::WriteAnimationCells(BenchMissileCells()))
            Add(file.first, file.second);
        if (LoadDrawn(fixtures::AreaFile{}) == nullptr)
            return;
        for (int i = 0; i < BENCH_CREATURES; ++i)
            aCreatures.push_back(world.AddCreature(pArea, BenchCreaturePoint(i), CAIObjectType(255, 2, 1)));
        pArea->SortVertLists();
    }
    // Runs the area's projectiles until none is left; the ticks run.
    int RunToEnd() { return RunProjectiles(world, pArea, 100000); }
    // What the deliveries queued is run and forgotten, outside the timing.
    void Settle(benchmark::State& state)
    {
        state.PauseTiming();
        world.Pump();
        world.ClearMessages();
        state.ResumeTiming();
    }
    std::vector<LONG> aCreatures;
};

void BM_ProjectileFlight(benchmark::State& state)
{
    CProjectileScene scene;
    if (scene.pArea == nullptr) {
        state.SkipWithError("the area does not load");
        return;
    }
    int nTicks = 0;
    for (auto _ : state) {
        for (int i = 0; i < BENCH_FLIGHTS; ++i) {
            auto* p = new VelkaraCProjectileBAM(CResRef("BENCHMSL"));
            p->itsNumDirections = 16;
            p->m_nSpeed = VELKARACPROJECTILEBAM_SPEED;
            // From creature i to the one 37 places on: flights of one to several rows, homing.
            const LONG nTarget = scene.aCreatures[(i + 37) % BENCH_CREATURES];
            const POINT pt = BenchCreaturePoint((i + 37) % BENCH_CREATURES);
            p->Fire(scene.pArea, scene.aCreatures[i], nTarget, pt.x, pt.y, 0, 0);
        }
        nTicks = scene.RunToEnd();
        scene.Settle(state);
    }
    state.counters["projectiles"] = BENCH_FLIGHTS;
    state.counters["ticks"] = nTicks;
}
BENCHMARK(BM_ProjectileFlight)->Unit(benchmark::kMicrosecond);

void BM_ProjectileRender(benchmark::State& state)
{
    CProjectileScene scene;
    if (scene.pArea == nullptr) {
        state.SkipWithError("the area does not load");
        return;
    }
    std::vector<VelkaraCProjectileBAM*> apDrawn;
    for (int i = 0; i < BENCH_FLIGHTS; ++i) {
        auto* p = new VelkaraCProjectileBAM(CResRef("BENCHMSL"));
        p->itsNumDirections = 16;
        p->itsDirection = (WORD)(i % 16);
        p->m_bUseSourceHeight = 0;
        p->itsFollowTerrainFlag = 0;
        // Twenty a row over the 640 x 480 view.
        if (scene.world.Place(p, scene.pArea, POINT{20 + (i % 20) * 30, 30 + (i / 20) * 44}, CAIObjectType::INACTIVE) !=
            -1)
            apDrawn.push_back(p);
    }
    for (auto _ : state)
        for (VelkaraCProjectileBAM* p : apDrawn)
            p->Render(scene.pArea, &scene.Mode(), CVIDORV_SURFACE_BACK);
    state.counters["projectiles"] = (double)apDrawn.size();
}
BENCHMARK(BM_ProjectileRender)->Unit(benchmark::kMicrosecond);

// The anchor: the same count of alpha blits of the frame's size into a 640 x 480 surface.
void BM_SdlAlphaBlits(benchmark::State& state)
{
    SDL_Surface* pTarget = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* pFrame =
        SDL_CreateRGBSurfaceWithFormat(0, BENCH_FRAME_WIDTH, BENCH_FRAME_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    if (pTarget == nullptr || pFrame == nullptr) {
        state.SkipWithError("no surfaces");
        SDL_FreeSurface(pTarget);
        SDL_FreeSurface(pFrame);
        return;
    }
    SDL_FillRect(pFrame, nullptr, SDL_MapRGBA(pFrame->format, 64, 90, 200, 160));
    SDL_SetSurfaceBlendMode(pFrame, SDL_BLENDMODE_BLEND);
    for (auto _ : state)
        for (int i = 0; i < BENCH_FLIGHTS; ++i) {
            SDL_Rect rect{20 + (i % 20) * 30 - BENCH_FRAME_WIDTH / 2, 30 + (i / 20) * 44 - BENCH_FRAME_HEIGHT / 2,
                          BENCH_FRAME_WIDTH, BENCH_FRAME_HEIGHT};
            SDL_BlitSurface(pFrame, nullptr, pTarget, &rect);
        }
    state.counters["projectiles"] = BENCH_FLIGHTS;
    SDL_FreeSurface(pFrame);
    SDL_FreeSurface(pTarget);
}
BENCHMARK(BM_SdlAlphaBlits)->Unit(benchmark::kMicrosecond);

// The selectors' centres: every tenth creature's place.
POINT BenchSelectorPoint(int i)
{
    return BenchCreaturePoint(i * 10);
}

void BM_SelectorScan(benchmark::State& state)
{
    CProjectileScene scene;
    if (scene.pArea == nullptr) {
        state.SkipWithError("the area does not load");
        return;
    }
    // Plain members of their owners in the game: held by value here, of a final kind, as the
    // selector's destructor is not virtual.
    struct CBenchSelector final : VelkaraCTargetSelector {};
    std::vector<CBenchSelector> aSelectors;
    for (int i = 0; i < BENCH_SELECTORS; ++i) {
        auto* pOwner = new VelkaraCProjectileBAM;
        if (scene.world.Place(pOwner, scene.pArea, BenchSelectorPoint(i), CAIObjectType::INACTIVE) == -1)
            continue;
        CBenchSelector& selector = aSelectors.emplace_back();
        selector.itsOwner = pOwner;
        selector.itsRadius = (WORD)BENCH_SELECTOR_RADIUS;
        // A scan every update; each creature is hit on its first scan and only counted after.
        selector.itsScanPeriod = 1;
        selector.itsMaxHitsPerTarget = 1;
    }
    for (auto _ : state) {
        for (CBenchSelector& selector : aSelectors)
            selector.Update();
        scene.Settle(state);
    }
    state.counters["selectors"] = (double)aSelectors.size();
    state.counters["creatures"] = BENCH_CREATURES;
}
BENCHMARK(BM_SelectorScan)->Unit(benchmark::kMicrosecond);

// The anchor: each selector's squared distance to every creature's point.
void BM_BruteForceDistances(benchmark::State& state)
{
    std::vector<POINT> aCreatures;
    for (int i = 0; i < BENCH_CREATURES; ++i)
        aCreatures.push_back(BenchCreaturePoint(i));
    for (auto _ : state) {
        int nInside = 0;
        for (int i = 0; i < BENCH_SELECTORS; ++i) {
            const POINT c = BenchSelectorPoint(i);
            for (const POINT& pt : aCreatures) {
                const int64_t dx = pt.x - c.x, dy = (int64_t)(pt.y - c.y) * 4 / 3;
                if (dx * dx + dy * dy <= (int64_t)BENCH_SELECTOR_RADIUS * BENCH_SELECTOR_RADIUS)
                    ++nInside;
            }
        }
        benchmark::DoNotOptimize(nInside);
    }
    state.counters["selectors"] = BENCH_SELECTORS;
    state.counters["creatures"] = BENCH_CREATURES;
}
BENCHMARK(BM_BruteForceDistances)->Unit(benchmark::kMicrosecond);

void BM_ChainLightning(benchmark::State& state)
{
    CProjectileScene scene;
    if (scene.pArea == nullptr) {
        state.SkipWithError("the area does not load");
        return;
    }
    int nTicks = 0;
    for (auto _ : state) {
        for (int i = 0; i < BENCH_CHAINS; ++i) {
            auto* pBolt = static_cast<VelkaraCProjectileChainLightning*>(CProjectile::CreateProjectile(210, nullptr, 0));
            // A DAMAGE effect of no dice that lets the chain strike five.
            CGameEffect* pDamage = CEffectWorld::Make(12, 0);
            if (pBolt == nullptr || pDamage == nullptr) {
                delete pBolt;
                delete pDamage;
                state.SkipWithError("no chain lightning");
                return;
            }
            pDamage->m_casterLevel = BENCH_CHAIN_STRIKES;
            pBolt->AddEffect(pDamage);
            const int nTarget = (i * 6 + 3) % BENCH_CREATURES;
            const POINT pt = BenchCreaturePoint(nTarget);
            pBolt->Fire(scene.pArea, scene.aCreatures[i * 6], scene.aCreatures[nTarget], pt.x, pt.y, 0, 0);
        }
        nTicks = scene.RunToEnd();
        scene.Settle(state);
    }
    state.counters["chains"] = BENCH_CHAINS;
    state.counters["creatures"] = BENCH_CREATURES;
    state.counters["ticks"] = nTicks;
}
BENCHMARK(BM_ChainLightning)->Unit(benchmark::kMicrosecond);

// The anchor: each chain's four jumps, the nearest creature not yet struck by squared
// distance over plain points.
void BM_BruteForceChainJumps(benchmark::State& state)
{
    std::vector<POINT> aCreatures;
    for (int i = 0; i < BENCH_CREATURES; ++i)
        aCreatures.push_back(BenchCreaturePoint(i));
    for (auto _ : state) {
        int nStruck = 0;
        for (int i = 0; i < BENCH_CHAINS; ++i) {
            std::vector<bool> abStruck(BENCH_CREATURES, false);
            int nAt = (i * 6 + 3) % BENCH_CREATURES;
            abStruck[nAt] = true;
            for (int nJump = 1; nJump < BENCH_CHAIN_STRIKES; ++nJump) {
                int nBest = -1;
                int64_t nBestDistance = INT64_MAX;
                for (int j = 0; j < BENCH_CREATURES; ++j) {
                    if (abStruck[j])
                        continue;
                    const int64_t dx = aCreatures[j].x - aCreatures[nAt].x;
                    const int64_t dy = (int64_t)(aCreatures[j].y - aCreatures[nAt].y) * 4 / 3;
                    if (dx * dx + dy * dy < nBestDistance) {
                        nBestDistance = dx * dx + dy * dy;
                        nBest = j;
                    }
                }
                abStruck[nBest] = true;
                nAt = nBest;
                ++nStruck;
            }
        }
        benchmark::DoNotOptimize(nStruck);
    }
    state.counters["chains"] = BENCH_CHAINS;
    state.counters["creatures"] = BENCH_CREATURES;
}
BENCHMARK(BM_BruteForceChainJumps)->Unit(benchmark::kMicrosecond);

} // namespace
