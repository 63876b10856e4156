// Frame-interval jitter of the periodic frame timer over 10 s at 30 and 60 frames a second:
// the median and the 99th percentile of |interval - period|, in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

#include "platform/Timing.h"

namespace {

struct CIntervals {
    std::mutex mutex;
    std::vector<std::chrono::steady_clock::time_point> aTimes;
};

// Runs on the timer's own thread, with the address of the CIntervals passed as dwUser, so the list
// is changed only under the lock.
void Record(UINT, UINT, DWORD_PTR dwUser, DWORD_PTR, DWORD_PTR)
{
    auto* pIntervals = reinterpret_cast<CIntervals*>(dwUser);
    std::lock_guard<std::mutex> lock(pIntervals->mutex);
    pIntervals->aTimes.push_back(std::chrono::steady_clock::now());
}

void BM_FrameTimerJitter(benchmark::State& state)
{
    const UINT nRate = (UINT)state.range(0);
    // Integer division drops the fraction: a rate of 30 gives 33 ms and 60 gives 16 ms, and the
    // deviations are taken from those whole periods.
    const UINT nPeriod = 1000 / nRate;
    std::vector<double> aDeviations;
    for (auto _ : state) {
        CIntervals intervals;
        UINT uId = timeSetEvent(nPeriod, 5, Record, (DWORD_PTR)&intervals, TIME_PERIODIC);
        Sleep(10000);
        timeKillEvent(uId);
        // Starts at 1 because an interval needs two stamps; none or one stamp leaves no deviation
        // and so no counters.
        for (size_t i = 1; i < intervals.aTimes.size(); ++i) {
            double dMicros =
                std::chrono::duration<double, std::micro>(intervals.aTimes[i] - intervals.aTimes[i - 1]).count();
            aDeviations.push_back(dMicros > nPeriod * 1000.0 ? dMicros - nPeriod * 1000.0 : nPeriod * 1000.0 - dMicros);
        }
    }
    std::sort(aDeviations.begin(), aDeviations.end());
    if (!aDeviations.empty()) {
        state.counters["median_us"] = aDeviations[aDeviations.size() / 2];
        // With 300 deviations this picks index 297 of the sorted list; the median picks 150.
        state.counters["p99_us"] = aDeviations[std::min(aDeviations.size() - 1, aDeviations.size() * 99 / 100)];
        state.counters["intervals"] = (double)aDeviations.size();
    }
}

} // namespace

BENCHMARK(BM_FrameTimerJitter)->Arg(30)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);
