// CRefusedFrames: a flood of refusals writes a bounded share of lines, the next line counts
// those not written, and the kick limit is reached once a window.
#include <gtest/gtest.h>

#include <string>

#include "sarnic/network/CRefusedFrames.h"

namespace {

int RefusedFramesLines(const std::string& s, const std::string& sWord)
{
    int n = 0;
    for (size_t i = s.find(sWord); i != std::string::npos; i = s.find(sWord, i + 1))
        ++n;
    return n;
}

} // namespace

TEST(CRefusedFrames, WritesABoundedShareAndReachesTheKickLimitOnceAWindow)
{
    CRefusedFrames refused;
    testing::internal::CaptureStderr();
    int nKicks = 0;
    for (DWORD i = 0; i < CREFUSEDFRAMES_KICK_LIMIT * 2; ++i)
        nKicks += refused.Count(1, 0x51, "flood refused", 1000 + i % 7) ? 1 : 0;
    // Another slot has lines of its own.
    refused.Count(2, 0x52, "other refused", 1000);
    // The next window writes again, with the count of what the last did not.
    refused.Count(1, 0x51, "after refused", 1000 + CREFUSEDFRAMES_WINDOW_MS);
    const std::string sLog = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nKicks, 1);
    EXPECT_EQ(RefusedFramesLines(sLog, "flood refused"), (int)CREFUSEDFRAMES_LINES);
    EXPECT_EQ(RefusedFramesLines(sLog, "other refused"), 1);
    const std::string sMore =
        "after refused (" + std::to_string(CREFUSEDFRAMES_KICK_LIMIT * 2 - CREFUSEDFRAMES_LINES) + " more refused";
    EXPECT_NE(sLog.find(sMore), std::string::npos) << sLog;
    EXPECT_EQ(refused.GetRefused(1), CREFUSEDFRAMES_KICK_LIMIT * 2 + 1);
    // A new player in the slot starts again.
    testing::internal::CaptureStderr();
    refused.Count(1, 0x53, "newcomer refused", 20000);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("newcomer refused"), std::string::npos);
    EXPECT_EQ(refused.GetRefused(1), 1u);
}
