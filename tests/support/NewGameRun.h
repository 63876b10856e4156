// NewGameRun.h — the program run most played tests begin with: the sample's new game of party 0
// (PROGRAMRUN_NEW_GAME_REPLAY) started in a folder of its own on a private display; and the
// clean end such a run must come to.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/FileBytes.h"
#include "support/ProgramRun.h"
#include "support/XServer.h"

// Only the suites know the build folder the program is in.
#if defined(VKR2_TEST_BINARY_PATH)

// Whether the sample's mage keeps its script: its spells fall on whatever stands near it, which
// many runs cannot have.
enum class ENewGameMage { Scripted, Still };

// The sample (less its introduction movie) made in the folder, replay.txt holding the new game's
// lines and then sMoreReplay, and the program started on the server's display with it, its files
// named after sTag. Its process id; or -1, with the test's failure added, when the display, the
// sample or the program does not start.
inline pid_t StartNewGameRun(const CXServer& server, const std::filesystem::path& folder, ENewGameMage mage,
                             const std::string& sMoreReplay = "", const std::string& sTag = "run")
{
    if (server.Display().empty()) {
        ADD_FAILURE() << "Xvfb does not start";
        return -1;
    }
    if (!MakeSampleRunIn(folder)) {
        ADD_FAILURE() << "the sample is not made in " << folder;
        return -1;
    }
    if (mage == ENewGameMage::Still)
        std::filesystem::remove(folder / "override" / "MAGE.BCS");
    std::ofstream(folder / "replay.txt") << PROGRAMRUN_NEW_GAME_REPLAY << sMoreReplay;
    return StartProgramRun(folder, server.Display(), "VKR2_INPUT_REPLAY=replay.txt", sTag);
}

// The run asked to end (SIGTERM) ends with code 0, its log free of replay faults and assertions.
inline void ExpectRunEndsCleanly(pid_t nPid, const std::filesystem::path& folder, const std::string& sTag = "run")
{
    ASSERT_EQ(kill(nPid, SIGTERM), 0);
    ASSERT_TRUE(WaitForRunText(folder / (sTag + ".rc"), "\n", 60));
    EXPECT_EQ(ReadFileBytes(folder / (sTag + ".rc")), "0\n");
    const std::string sLog = ReadFileBytes(folder / (sTag + ".err"));
    EXPECT_EQ(sLog.find("Input replay"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
}

#endif // VKR2_TEST_BINARY_PATH
