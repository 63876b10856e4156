// The cost of one shared hold and its release, on the update thread (never counted) and on
// the main thread (counted under the table's lock), alone, against a deny that refuses it,
// and while another thread keeps taking and releasing denies; beside a std::mutex pair and
// an atomic increment on the same machine.
#include <benchmark/benchmark.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"

namespace {

constexpr BYTE T0 = CGameObjectArray::THREAD_ASYNCH;
constexpr BYTE T1 = CGameObjectArray::THREAD_SYNCH;

struct CTable {
    CGameObjectArray objects{100, 10};
    LONG nId = -1;
    CTable()
    {
        for (int i = 0; i < 50; ++i) {
            CGameObject* pObject = new CGameObject;
            objects.Add(&pObject->m_id, pObject, -1);
            nId = pObject->GetId();
        }
    }
};

void BM_ShareUpdateThread(benchmark::State& state)
{
    CTable table;
    for (auto _ : state) {
        CGameObject* pObject = nullptr;
        benchmark::DoNotOptimize(table.objects.GetShare(table.nId, T0, &pObject, -1));
        table.objects.FreeShare(table.nId, T0, -1);
    }
}
BENCHMARK(BM_ShareUpdateThread);

void BM_ShareMainThread(benchmark::State& state)
{
    CTable table;
    for (auto _ : state) {
        CGameObject* pObject = nullptr;
        benchmark::DoNotOptimize(table.objects.GetShare(table.nId, T1, &pObject, -1));
        table.objects.FreeShare(table.nId, T1, -1);
    }
}
BENCHMARK(BM_ShareMainThread);

void BM_ShareMainThreadRefusedByDeny(benchmark::State& state)
{
    CTable table;
    CGameObject* pHeld = nullptr;
    table.objects.GetDeny(table.nId, T0, &pHeld, -1);
    for (auto _ : state) {
        CGameObject* pObject = nullptr;
        benchmark::DoNotOptimize(table.objects.GetShare(table.nId, T1, &pObject, -1));
    }
    table.objects.FreeDeny(table.nId, T0, -1);
}
BENCHMARK(BM_ShareMainThreadRefusedByDeny);

void BM_ShareMainThreadAgainstDenies(benchmark::State& state)
{
    CTable table;
    std::atomic<bool> bStop{false};
    // The update thread's side: deny, release, again, on an object the other thread also wants.
    std::thread update([&] {
        while (!bStop.load(std::memory_order_relaxed)) {
            CGameObject* pObject = nullptr;
            if (table.objects.GetDeny(table.nId, T0, &pObject, -1) == CGameObjectArray::SUCCESS)
                table.objects.FreeDeny(table.nId, T0, -1);
        }
    });
    for (auto _ : state) {
        CGameObject* pObject = nullptr;
        if (table.objects.GetShareWaiting(table.nId, T1, &pObject) == CGameObjectArray::SUCCESS)
            table.objects.FreeShare(table.nId, T1, -1);
    }
    bStop = true;
    update.join();
}
BENCHMARK(BM_ShareMainThreadAgainstDenies)->UseRealTime();

void BM_MutexPair(benchmark::State& state)
{
    std::mutex mutex;
    for (auto _ : state) {
        mutex.lock();
        mutex.unlock();
    }
}
BENCHMARK(BM_MutexPair);

void BM_AtomicIncrement(benchmark::State& state)
{
    std::atomic<int> nCount{0};
    for (auto _ : state)
        benchmark::DoNotOptimize(nCount.fetch_add(1));
}
BENCHMARK(BM_AtomicIncrement);

} // namespace
