// The 15-bit generator: game arithmetic scales its draws by 32768, so both the sequence
// and the range must be those of the classic run-time generator.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Random.h"

TEST(Random, GivesTheClassicSequence)
{
    CrtSrand(1);
    const int aFirst[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int nExpected : aFirst)
        EXPECT_EQ(CrtRand(), nExpected);
    // The same seed repeats the sequence.
    CrtSrand(1);
    EXPECT_EQ(CrtRand(), 41);
}

TEST(Random, StaysWithinFifteenBits)
{
    CrtSrand(12345);
    int nMin = CRT_RAND_MAX, nMax = 0;
    for (int i = 0; i < 100000; ++i) {
        int n = CrtRand();
        ASSERT_GE(n, 0);
        ASSERT_LE(n, CRT_RAND_MAX);
        nMin = std::min(nMin, n);
        nMax = std::max(nMax, n);
    }
    EXPECT_EQ(CRT_RAND_MAX, 32767);
    EXPECT_LT(nMin, 16);
    EXPECT_GT(nMax, CRT_RAND_MAX - 16);
    CrtSrand(1);
}
