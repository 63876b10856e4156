// The tick count is 32 bits and wraps; callers only subtract. Multimedia timers keep their grid.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/Timing.h"
#include "platform/TimingTest.h"

TEST(Timing, DifferencesSurviveTheWrap)
{
    SetTickCountOffset(0);
    DWORD dwRaw = GetTickCount();
    // Two milliseconds before the wrap.
    SetTickCountOffset(0u - dwRaw - 2u);
    DWORD dwStart = GetTickCount();
    EXPECT_GE(dwStart, 0xFFFFFF00u);
    DWORD dwNow = dwStart;
    for (int i = 0; i < 100000 && dwNow >= dwStart; ++i) {
        Sleep(1);
        dwNow = GetTickCount();
    }
    SetTickCountOffset(0);
    ASSERT_LT(dwNow, dwStart) << "the count never wrapped";
    // The unsigned difference is the small time that passed, not four billion.
    DWORD dwElapsed = dwNow - dwStart;
    EXPECT_GT(dwElapsed, 0u);
    EXPECT_LT(dwElapsed, 0x80000000u);
}

namespace {

void CountCall(UINT, UINT, DWORD_PTR dwUser, DWORD_PTR, DWORD_PTR)
{
    ++*reinterpret_cast<std::atomic<int>*>(dwUser);
}

} // namespace

TEST(Timing, PeriodicDeadlinesStayOnTheGridAndMissedOnesAreDropped)
{
    struct Case {
        const char* pszName;
        uint64_t nTick;
        uint64_t nPeriodsPassed;
        uint64_t nNext;
    };
    const Case aCases[] = {
        {"the first call on time", 1, 1, 2},
        {"a call late by less than a period", 7, 7, 8},
        {"a call late by two whole periods", 7, 9, 10},
        {"a call far behind", 3, 1000, 1001},
        {"a clock that reads short of the deadline", 7, 6, 8},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(TimingNextGridTick(c.nTick, c.nPeriodsPassed), c.nNext);
    }
}

namespace {

// Waits until the count reaches nAtLeast, for as long as a slow machine may need.
void WaitForCalls(const std::atomic<int>& nCalls, int nAtLeast)
{
    for (int i = 0; i < 20000 && nCalls < nAtLeast; ++i)
        Sleep(1);
}

} // namespace

TEST(Timing, PeriodicTimerFiresOnItsGridAndStopsWhenKilled)
{
    // Real time only bounds from above: a loaded machine calls late, never early or in bursts.
    std::atomic<int> nCalls{0};
    DWORD dwStart = GetTickCount();
    UINT uId = timeSetEvent(10, 5, CountCall, (DWORD_PTR)&nCalls, TIME_PERIODIC);
    ASSERT_NE(uId, 0u);
    WaitForCalls(nCalls, 5);
    EXPECT_EQ(timeKillEvent(uId), TIMERR_NOERROR);
    DWORD dwElapsed = GetTickCount() - dwStart;
    int nAtKill = nCalls;
    EXPECT_GE(nAtKill, 5);
    EXPECT_LE(nAtKill, (int)(dwElapsed / 10) + 1);
    // The kill waits for the timer's thread: nothing comes after it.
    Sleep(30);
    EXPECT_EQ(nCalls, nAtKill);
    EXPECT_EQ(timeKillEvent(uId), TIMERR_NOCANDO);

    // A delay of 0 counts as 1 ms instead of a timer that never waits.
    std::atomic<int> nFast{0};
    dwStart = GetTickCount();
    uId = timeSetEvent(0, 0, CountCall, (DWORD_PTR)&nFast, TIME_PERIODIC);
    ASSERT_NE(uId, 0u);
    WaitForCalls(nFast, 2);
    timeKillEvent(uId);
    dwElapsed = GetTickCount() - dwStart;
    EXPECT_GE(nFast, 2);
    EXPECT_LE(nFast, (int)dwElapsed + 1);
}

namespace {

struct CHandTimerLog {
    int nCalls = 0;
    UINT uKillOnCall = 0; // the timer kills itself on this call
    UINT uId = 0;
};

void LogHandTick(UINT, UINT, DWORD_PTR dwUser, DWORD_PTR, DWORD_PTR)
{
    auto* pLog = reinterpret_cast<CHandTimerLog*>(dwUser);
    if (++pLog->nCalls == (int)pLog->uKillOnCall) {
        EXPECT_EQ(timeKillEvent(pLog->uId), TIMERR_NOERROR);
    }
}

} // namespace

TEST(Timing, HandTimersTickOnlyWhenTold)
{
    TimingUseHandTicks(TRUE);
    CHandTimerLog periodic, once, selfKilling;
    selfKilling.uKillOnCall = 2;
    periodic.uId = timeSetEvent(40, 10, LogHandTick, (DWORD_PTR)&periodic, TIME_PERIODIC);
    once.uId = timeSetEvent(40, 10, LogHandTick, (DWORD_PTR)&once, TIME_ONESHOT);
    selfKilling.uId = timeSetEvent(40, 10, LogHandTick, (DWORD_PTR)&selfKilling, TIME_PERIODIC);
    TimingUseHandTicks(FALSE);
    Sleep(100);
    EXPECT_EQ(periodic.nCalls, 0);
    EXPECT_EQ(TimingHandTimers(), 3);
    EXPECT_EQ(TimingTickByHand(), 3);
    EXPECT_EQ(TimingTickByHand(), 2); // the one-shot has ended
    EXPECT_EQ(TimingTickByHand(), 1); // the self-killer went on its second call
    EXPECT_EQ(periodic.nCalls, 3);
    EXPECT_EQ(once.nCalls, 1);
    EXPECT_EQ(selfKilling.nCalls, 2);
    EXPECT_EQ(timeKillEvent(periodic.uId), TIMERR_NOERROR);
    EXPECT_EQ(TimingHandTimers(), 0);
    EXPECT_EQ(timeKillEvent(once.uId), TIMERR_NOCANDO);
}

namespace {

struct CSelfKill {
    std::atomic<UINT> uId{0};
    std::atomic<int> nCalls{0};
};

void KillOwnTimer(UINT, UINT, DWORD_PTR dwUser, DWORD_PTR, DWORD_PTR)
{
    auto* pKill = reinterpret_cast<CSelfKill*>(dwUser);
    ++pKill->nCalls;
    while (pKill->uId == 0)
        Sleep(1);
    timeKillEvent(pKill->uId);
}

} // namespace

TEST(Timing, ATimerKillsItselfFromItsCallback)
{
    CSelfKill kill;
    kill.uId = timeSetEvent(5, 1, KillOwnTimer, (DWORD_PTR)&kill, TIME_PERIODIC);
    ASSERT_NE(kill.uId, 0u);
    WaitForCalls(kill.nCalls, 1);
    Sleep(50);
    EXPECT_EQ(kill.nCalls, 1);
    EXPECT_EQ(timeKillEvent(kill.uId), TIMERR_NOCANDO);
}

TEST(Timing, AlertableSleepWaitsItsTimeAndAnswersZero)
{
    SetTickCountOffset(0);
    const DWORD dwStart = GetTickCount();
    EXPECT_EQ(SleepEx(10, TRUE), 0u);
    EXPECT_GE(GetTickCount() - dwStart, 10u);
    EXPECT_EQ(SleepEx(0, FALSE), 0u);
}

TEST(Timing, SleepsOfTheChosenThreadMoveTheHandClock)
{
    TimingUseHandClock(TRUE, 1000);
    TimingSleepsAdvanceHandClock(TRUE);
    EXPECT_EQ(SleepEx(60, FALSE), 0u);
    Sleep(200);
    EXPECT_EQ(GetTickCount(), 1260u);
    // Another thread's sleep waits for real and leaves the clock alone.
    std::thread other([] { Sleep(1); });
    other.join();
    EXPECT_EQ(GetTickCount(), 1260u);
    TimingSleepsAdvanceHandClock(FALSE);
    TimingUseHandClock(FALSE);
}
