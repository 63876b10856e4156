// The tick count is 32 bits and wraps; callers only subtract. Multimedia timers keep their grid.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/Timing.h"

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

TEST(Timing, PeriodicTimerFiresOnItsGridAndStopsWhenKilled)
{
    std::atomic<int> nCalls{0};
    DWORD dwStart = GetTickCount();
    UINT uId = timeSetEvent(10, 5, CountCall, (DWORD_PTR)&nCalls, TIME_PERIODIC);
    ASSERT_NE(uId, 0u);
    Sleep(200);
    DWORD dwElapsed = GetTickCount() - dwStart;
    EXPECT_EQ(timeKillEvent(uId), TIMERR_NOERROR);
    int nAtKill = nCalls;
    // Deadlines lie at start + n * period: never more calls than periods passed, and a busy
    // machine drops calls rather than bunching them.
    EXPECT_LE(nAtKill, (int)(dwElapsed / 10) + 1);
    EXPECT_GE(nAtKill, 5);
    Sleep(30);
    EXPECT_EQ(nCalls, nAtKill);
    EXPECT_EQ(timeKillEvent(uId), TIMERR_NOCANDO);

    // A delay of 0 counts as 1 ms instead of a timer that never waits.
    std::atomic<int> nFast{0};
    uId = timeSetEvent(0, 0, CountCall, (DWORD_PTR)&nFast, TIME_PERIODIC);
    ASSERT_NE(uId, 0u);
    Sleep(20);
    timeKillEvent(uId);
    EXPECT_GE(nFast, 1);
    EXPECT_LE(nFast, 21);
}
