// The tick count is 32 bits and wraps; callers only subtract.
#include <gtest/gtest.h>

#include "Timing.h"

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
