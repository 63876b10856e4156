// The 15-bit generator: game arithmetic scales its draws by 32768, so both the sequence
// and the range must be those of the classic run-time generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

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

TEST(Random, KeepsOneSequencePerThread)
{
    CrtSrand(12345);
    const int nMainFirst = CrtRand();
    int aOther[2] = {};
    // Another thread starts at seed 1 whatever this one did, and its draws leave ours alone.
    std::thread other([&aOther] {
        aOther[0] = CrtRand();
        aOther[1] = CrtRand();
    });
    other.join();
    EXPECT_EQ(aOther[0], 41);
    EXPECT_EQ(aOther[1], 18467);
    CrtSrand(12345);
    EXPECT_EQ(CrtRand(), nMainFirst);
    CrtSrand(1);
}
