// The area lock on the update thread: a LockArea and UnlockArea pair, and a YieldAreaLock
// with no frame asked for (the lock held once, given up and taken back), beside an
// uncontended std::recursive_mutex lock and unlock on the same machine.
#include <benchmark/benchmark.h>

#include <mutex>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

// The game object of an application with one visible area.
struct CLockWorld {
    CTestApplication application;
    CGameArea* pArea = new CGameArea;
    CLockWorld()
    {
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(application.App());
        app.m_pObjectGame = new COrvGame;
        app.m_pObjectGame->AddArea(pArea);
        app.m_pObjectGame->m_pVisibleArea = pArea;
    }
    COrvGame& Game() { return *static_cast<CTarsenSarnic&>(application.App()).m_pObjectGame; }
};

void BM_LockAndUnlockArea(benchmark::State& state)
{
    CLockWorld world;
    for (auto _ : state) {
        COrvGame::LockArea(world.pArea);
        benchmark::DoNotOptimize(COrvGame::UnlockArea(world.pArea));
    }
}
BENCHMARK(BM_LockAndUnlockArea);

void BM_YieldAreaLockNoFrameWanted(benchmark::State& state)
{
    CLockWorld world;
    COrvGame::LockArea(world.pArea);
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Game().YieldAreaLock(0));
    COrvGame::UnlockArea(world.pArea);
}
BENCHMARK(BM_YieldAreaLockNoFrameWanted);

// The anchor: what a lock of the same kind costs when nobody else wants it.
void BM_RecursiveMutexAnchor(benchmark::State& state)
{
    std::recursive_mutex mutex;
    for (auto _ : state) {
        mutex.lock();
        mutex.unlock();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecursiveMutexAnchor);

} // namespace
