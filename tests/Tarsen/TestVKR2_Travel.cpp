// The party's walk through a travel region in the program itself, headless with its real
// threads on the sample data: a click on AR0100's road region (40..80, 40..80, shown at
// (120..160, 16..56) of the window) sends the whole party there; it arrives at the road's
// south entrance in AR0200 (FromSouth, 320 440), and the rest key (Z) then passes eight hours.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "support/ProgramRun.h"
#include "support/SampleData.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

} // namespace

TEST(VKR2, ThePartyWalksIntoTheRoadRegionArrivesInFormationAndRestsEightHours)
{
    CTempFolder folder;
    ASSERT_TRUE(MakeSampleRunIn(folder.Path()));
    // The town's mage and the road's conjurer stand without their scripts: an enemy that has
    // noticed the party keeps it from leaving and from resting.
    fs::remove(folder.Path() / "override" / "MAGE.BCS");
    fs::remove(folder.Path() / "override" / "CONJURER.BCS");
    const fs::path replay = folder.Path() / "replay.txt";
    std::ofstream(replay) << PROGRAMRUN_NEW_GAME_REPLAY;
    const pid_t nPid = StartProgramRun(folder.Path(), "", "VKR2_INPUT_REPLAY=replay.txt", "road");
    ASSERT_GT(nPid, 0);
    const fs::path log = folder.Path() / "road.err";
    const bool bStarted = WaitForRunText(log, "New game: 2 party members in AR0100", 300);
    // Each input once, in the state it needs: the region once the area takes clicks (after its
    // start save, whose loading screen forgets what was pressed while it showed), the rest once
    // the party stands in the next area.
    const bool bWorld = bStarted && WaitForRunText(log, "Auto-Save - Saving the game\": written", 240);
    if (bWorld)
        std::ofstream(replay, std::ios::app) << "+1 move 140 36\n+3 left down 140 36\n+5 left up 140 36\n";
    const bool bArrived =
        bWorld && WaitForRunText(log, "Travel: 2 of the party arrived in AR0200 at FromSouth (320, 440)", 240);
    if (bArrived)
        std::ofstream(replay, std::ios::app) << "+30 key 90 down\n+32 key 90 up\n";
    const bool bRested = bArrived && WaitForRunText(log, "Rest: 36000 ticks pass", 120);
    kill(nPid, SIGTERM);
    EXPECT_TRUE(WaitForRunText(folder.Path() / "road.rc", "\n", 120));
    const std::string sLog = ReadFileBytes(log);
    EXPECT_EQ(ReadFileBytes(folder.Path() / "road.rc"), "0\n") << sLog;
    EXPECT_TRUE(bStarted) << sLog;
    ASSERT_TRUE(bArrived) << sLog;
    ASSERT_TRUE(bRested) << sLog;
    std::smatch match;
    ASSERT_TRUE(
        std::regex_search(sLog, match, std::regex("Rest: 36000 ticks pass; the clock went from ([0-9]+) to ([0-9]+)")));
    EXPECT_EQ(std::stoul(match[2]) - std::stoul(match[1]), 36000u) << "eight hours on";
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
}
