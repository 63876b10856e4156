/*
 * Serves the tick count and sleeps from the steady clock and runs multimedia timers on threads,
 * with a second mode in which a test moves the clock and ticks the timers itself. timeSetEvent
 * enters a timer in s_mapTimers and either starts RunTimer on a thread or leaves the timer to
 * TimingTickByHand; timeKillEvent takes it out again and ends its thread. s_mutexTimers guards the
 * map, the id counter and s_bHandTicks, while a timer's own mutex guards its bKilled. Callbacks
 * run with neither lock held, so they may set and kill timers themselves.
 */
#include "platform/Timing.h"

#include "platform/TimingTest.h"

#include <time.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {
std::atomic<DWORD> s_dwOffset{0};
// The clock a test moves by hand; read only while s_bHandClock is set.
std::atomic<BOOL> s_bHandClock{FALSE};
std::atomic<DWORD> s_dwHandClock{0};
// A thread whose sleeps move the hand clock instead of waiting (a test's own thread).
thread_local bool s_bSleepsAdvanceHandClock = false;

// One timer: its thread sleeps to each deadline on a condition variable, so a kill wakes it at once.
// A hand timer has no thread: the test's TimingTickByHand calls it.
struct CTimer {
    std::mutex mutex;
    std::condition_variable cond;
    bool bKilled = false;
    std::thread thread;
    bool bByHand = false;
    bool bPeriodic = false;
    UINT uDelay = 0;
    LPTIMECALLBACK pfnCallback = nullptr;
    DWORD_PTR dwUser = 0;

    // A timer still running when the program ends is stopped here, not left to terminate it.
    ~CTimer()
    {
        // Hand timers, joined timers and detached ones have nothing left to stop. Destroying a
        // std::thread that is still joinable would end the program.
        if (!thread.joinable())
            return;
        {
            // The flag changes under the mutex so that it cannot slip in between the waiting
            // thread's check and its wait; the wake-up would then be missed and the thread would
            // sleep on to its deadline.
            std::lock_guard<std::mutex> lock(mutex);
            bKilled = true;
        }
        cond.notify_all();
        thread.join();
    }
};

std::mutex s_mutexTimers;
std::map<UINT, std::shared_ptr<CTimer>> s_mapTimers;
UINT s_nNextTimerId = 1;
bool s_bHandTicks = false;
// A timer killed from its own callback lives on in its thread until that thread ends.
thread_local std::shared_ptr<CTimer> s_pKilledOwnTimer;

void RunTimer(CTimer* pTimer, UINT uId, UINT uDelay, LPTIMECALLBACK pfnCallback, DWORD_PTR dwUser, bool bPeriodic)
{
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::milliseconds(uDelay);
    const auto tStart = Clock::now();
    uint64_t nTick = 1;
    for (;;) {
        // Counted from tStart, not from the previous deadline, so lateness does not add up.
        auto tDeadline = tStart + period * nTick;
        {
            std::unique_lock<std::mutex> lock(pTimer->mutex);
            // True means killed, even when the deadline has passed too; false means the deadline
            // came. The lock is released before the callback, which may call timeKillEvent and
            // take this same mutex.
            if (pTimer->cond.wait_until(lock, tDeadline, [pTimer] { return pTimer->bKilled; }))
                return;
        }
        pfnCallback(uId, 0, dwUser, 0, 0);
        if (!bPeriodic)
            return;
        // With a delay of 10 ms, a first call that returns at 35 ms has 3 periods behind it, so
        // the next tick is 4, at 40 ms; those at 20 and 30 ms are dropped.
        nTick = TimingNextGridTick(nTick, (uint64_t)((Clock::now() - tStart) / period));
    }
}

} // namespace

uint64_t TimingNextGridTick(uint64_t nTick, uint64_t nPeriodsPassed)
{
    // The next deadline stays on the grid of the start; whole periods already past are dropped.
    return nPeriodsPassed >= nTick ? nPeriodsPassed + 1 : nTick + 1;
}

int64_t GetMicrosecondCount()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

DWORD GetTickCount()
{
    // The acquire pairs with the release store in TimingUseHandClock: a thread that sees the flag
    // also sees the start value stored before it. The hand clock ignores s_dwOffset.
    if (s_bHandClock.load(std::memory_order_acquire))
        return s_dwHandClock.load(std::memory_order_acquire);
    auto t = std::chrono::steady_clock::now().time_since_epoch();
    uint64_t nMs = (uint64_t)std::chrono::duration_cast<std::chrono::milliseconds>(t).count();
    // Both the cast and the sum wrap at 32 bits: a count of 1000 with an offset of 0xFFFFFFFF
    // gives 999.
    return (DWORD)nMs + s_dwOffset.load(std::memory_order_relaxed);
}

void Sleep(DWORD dwMilliseconds)
{
    if (s_bSleepsAdvanceHandClock && s_bHandClock.load(std::memory_order_acquire)) {
        s_dwHandClock.fetch_add(dwMilliseconds, std::memory_order_acq_rel);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

DWORD SleepEx(DWORD dwMilliseconds, BOOL bAlertable)
{
    Sleep(dwMilliseconds);
    return 0;
}

void TimingUseHandClock(BOOL bByHand, DWORD dwStart)
{
    s_dwHandClock.store(dwStart, std::memory_order_release);
    s_bHandClock.store(bByHand, std::memory_order_release);
}

void TimingSleepsAdvanceHandClock(BOOL bAdvance)
{
    s_bSleepsAdvanceHandClock = bAdvance != FALSE;
}

// Moves only what GetTickCount answers. Timers do not follow: RunTimer waits on the steady clock,
// and hand timers wait for TimingTickByHand.
void TimingAdvanceHandClock(DWORD dwMilliseconds)
{
    s_dwHandClock.fetch_add(dwMilliseconds, std::memory_order_acq_rel);
}

void SetTickCountOffset(DWORD dwOffset)
{
    s_dwOffset.store(dwOffset, std::memory_order_relaxed);
}

UINT timeGetDevCaps(TIMECAPS* pCaps, UINT nSize)
{
    // The size is checked before anything is written, so a smaller buffer is left untouched.
    if (pCaps == nullptr || nSize < sizeof(TIMECAPS))
        return TIMERR_NOCANDO;
    pCaps->wPeriodMin = 1;
    pCaps->wPeriodMax = 1000000;
    return TIMERR_NOERROR;
}

UINT timeBeginPeriod(UINT uPeriod)
{
    return uPeriod == 0 ? TIMERR_NOCANDO : TIMERR_NOERROR;
}

UINT timeEndPeriod(UINT uPeriod)
{
    return uPeriod == 0 ? TIMERR_NOCANDO : TIMERR_NOERROR;
}

UINT timeSetEvent(UINT uDelay, UINT /*uResolution*/, LPTIMECALLBACK pfnCallback, DWORD_PTR dwUser, UINT fuEvent)
{
    if (pfnCallback == nullptr)
        return 0;
    // RunTimer divides by the period, so it must not be zero.
    if (uDelay == 0)
        uDelay = 1;
    auto pTimer = std::make_shared<CTimer>();
    pTimer->bPeriodic = (fuEvent & TIME_PERIODIC) != 0;
    pTimer->uDelay = uDelay;
    pTimer->pfnCallback = pfnCallback;
    pTimer->dwUser = dwUser;
    // Held until the timer is in the map. A callback that fires at once and kills its own timer
    // waits here for the entry instead of finding no such id.
    std::lock_guard<std::mutex> lock(s_mutexTimers);
    UINT uId = s_nNextTimerId++;
    // 0 is the failure result, so the counter skips it when it wraps.
    if (s_nNextTimerId == 0)
        s_nNextTimerId = 1;
    if (s_bHandTicks) {
        pTimer->bByHand = true;
        s_mapTimers[uId] = pTimer;
        return uId;
    }
    try {
        // The thread gets a bare pointer; the map's reference keeps the timer alive until
        // timeKillEvent has joined the thread or handed the timer to s_pKilledOwnTimer.
        pTimer->thread = std::thread(RunTimer, pTimer.get(), uId, uDelay, pfnCallback, dwUser,
                                     (fuEvent & TIME_PERIODIC) != 0);
    } catch (const std::system_error&) {
        return 0;
    }
    s_mapTimers[uId] = pTimer;
    return uId;
}

UINT timeKillEvent(UINT uTimerId)
{
    std::shared_ptr<CTimer> pTimer;
    {
        std::lock_guard<std::mutex> lock(s_mutexTimers);
        auto it = s_mapTimers.find(uTimerId);
        if (it == s_mapTimers.end())
            return TIMERR_NOCANDO;
        pTimer = it->second;
        // Once the entry is gone, a second kill of the same id gets TIMERR_NOCANDO, so one caller
        // alone joins the thread. The map lock ends here because a callback in progress may need
        // it, and joining under it would deadlock.
        s_mapTimers.erase(it);
    }
    {
        std::lock_guard<std::mutex> lock(pTimer->mutex);
        pTimer->bKilled = true;
    }
    pTimer->cond.notify_all();
    if (pTimer->bByHand)
        return TIMERR_NOERROR;
    // A kill from the timer's own callback: the thread ends when the callback returns.
    if (pTimer->thread.get_id() == std::this_thread::get_id()) {
        pTimer->thread.detach();
        s_pKilledOwnTimer = pTimer;
    } else
        pTimer->thread.join();
    return TIMERR_NOERROR;
}

void TimingUseHandTicks(BOOL bByHand)
{
    std::lock_guard<std::mutex> lock(s_mutexTimers);
    s_bHandTicks = bByHand != FALSE;
}

int TimingTickByHand()
{
    // Works on a copy, since callbacks may change the map. Timers set during the round wait for
    // the next one.
    std::vector<std::pair<UINT, std::shared_ptr<CTimer>>> aTimers;
    {
        std::lock_guard<std::mutex> lock(s_mutexTimers);
        for (auto& entry : s_mapTimers)
            if (entry.second->bByHand)
                aTimers.push_back(entry);
    }
    int nCalls = 0;
    for (auto& entry : aTimers) {
        {
            std::lock_guard<std::mutex> lock(s_mutexTimers);
            if (s_mapTimers.find(entry.first) == s_mapTimers.end())
                continue;
            // A one-shot leaves the map before its call, so a kill from its own callback gets
            // TIMERR_NOCANDO.
            if (!entry.second->bPeriodic)
                s_mapTimers.erase(entry.first);
        }
        // The reference in aTimers keeps the timer alive even if the callback kills it.
        entry.second->pfnCallback(entry.first, 0, entry.second->dwUser, 0, 0);
        ++nCalls;
    }
    return nCalls;
}

UINT TimingTimerDelay(UINT uTimerId)
{
    std::lock_guard<std::mutex> lock(s_mutexTimers);
    auto it = s_mapTimers.find(uTimerId);
    return it != s_mapTimers.end() ? it->second->uDelay : 0;
}

int TimingHandTimers()
{
    std::lock_guard<std::mutex> lock(s_mutexTimers);
    int nTimers = 0;
    for (auto& entry : s_mapTimers)
        nTimers += entry.second->bByHand ? 1 : 0;
    return nTimers;
}

BOOL SecondsToLocalTime(int64_t nSeconds, SYSTEMTIME* pTime)
{
    if (pTime == nullptr)
        return FALSE;
    time_t nTime = (time_t)nSeconds;
    struct tm local;
    // localtime_r need not read TZ by itself, so it is read here on each call.
    tzset();
    // The year must fit the unsigned 16-bit wYear. On failure pTime is left unchanged.
    if (localtime_r(&nTime, &local) == nullptr || local.tm_year + 1900 < 0 || local.tm_year + 1900 > 0xFFFF)
        return FALSE;
    // tm counts years from 1900 and months from 0: 70 and 0 become 1970 and 1.
    pTime->wYear = (WORD)(local.tm_year + 1900);
    pTime->wMonth = (WORD)(local.tm_mon + 1);
    pTime->wDayOfWeek = (WORD)local.tm_wday;
    pTime->wDay = (WORD)local.tm_mday;
    pTime->wHour = (WORD)local.tm_hour;
    pTime->wMinute = (WORD)local.tm_min;
    pTime->wSecond = (WORD)local.tm_sec;
    pTime->wMilliseconds = 0;
    return TRUE;
}
