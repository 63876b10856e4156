// A new game's character made to the end in the program itself, headless on the sample data
// with its real threads: single player and new game from the title screen, then every step by
// clicks (tools/sample/archives/GUICG.panels: steps at (20, 40 + 50 n), pop-ups at (150, 100)
// with their done at (260, 350)), the colours with a swatch, the sound set with one sample
// heard, a typed name, and accept: the new game enters its start area with the character in
// slot 0, whose file the accept wrote. Each click is sent again until the log shows it taken.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "sarnic/core/CByteReader.h"
#include "support/SampleData.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

std::string CreateRunReadAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream ss;
    ss << file.rdbuf();
    return ss.str();
}

bool CreateRunWaitFor(const fs::path& path, const std::string& sText, int nSeconds)
{
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
    while (std::chrono::steady_clock::now() < tEnd) {
        if (CreateRunReadAll(path).find(sText) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::string Click(int nFrame, int x, int y)
{
    const std::string sAt = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return "+" + std::to_string(nFrame) + " move" + sAt + "+" + std::to_string(nFrame + 2) + " left down" + sAt + "+" +
           std::to_string(nFrame + 4) + " left up" + sAt;
}

// The last frame the relative replay lines name.
int CreateRunLastFrame(const std::string& sLines)
{
    int nLast = 0;
    std::istringstream lines(sLines);
    std::string sLine;
    while (std::getline(lines, sLine))
        if (sLine.size() > 1 && sLine[0] == '+')
            nLast = std::max(nLast, std::atoi(sLine.c_str() + 1));
    return nLast;
}

// The replay lines sent again until the log shows sText, within nSeconds. A send is sent again
// only once the program has played it all (its closing note is on the log) and a little more
// time has passed: a send still being played when the next begins would go on clicking into
// the steps that follow, however slowly the machine draws its frames.
bool CreateRunSendUntil(const fs::path& folder, const fs::path& log, const std::string& sLines,
                        const std::string& sText, int nSeconds)
{
    static int s_nSends = 0;
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
    while (std::chrono::steady_clock::now() < tEnd) {
        const std::string sNote = "sent " + std::to_string(++s_nSends);
        std::ofstream(folder / "replay.txt", std::ios::app)
            << sLines << "+" << CreateRunLastFrame(sLines) + 5 << " note " << sNote << "\n";
        while (std::chrono::steady_clock::now() < tEnd) {
            const std::string sLog = CreateRunReadAll(log);
            if (sLog.find(sText) != std::string::npos)
                return true;
            if (sLog.find("Input replay: " + sNote + "\n") != std::string::npos)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (CreateRunWaitFor(log, sText, 3))
            return true;
    }
    return false;
}

constexpr int CREATERUN_DONE_X = 460, CREATERUN_DONE_Y = 465;
constexpr int CREATERUN_STEP_X = 100;

int StepY(int nStep)
{
    return 40 + 50 * nStep + 20;
}

} // namespace

TEST(VKR2, MakesANewGamesCharacterToTheEndAndStartsTheGame)
{
    CTempFolder folder;
    ASSERT_TRUE(MakeSampleDataIn(folder.Path()));
    fs::remove(folder.Path() / "override" / "INTRO.mve");
    fs::remove(folder.Path() / "override" / "MAGE.BCS");
    // New game on the connection screen, Esc and Enter on the party screen to the title
    // screen, there single player and its new game.
    std::ofstream(folder.Path() / "replay.txt") << "60 move 630 230\n62 left down 630 230\n64 left up 630 230\n"
                                                   "80 key 27 down\n82 key 27 up\n90 key 13 down\n92 key 13 up\n"
                                                   "110 move 400 240\n111 left down 400 240\n113 left up 400 240\n"
                                                   "135 move 402 242\n136 left down 402 242\n138 left up 402 242\n";
    const std::string sDir = folder.Path().string();
    const std::string sProgram = std::string(VKR2_BINARY_DIR) + "/src/Tarsen/VKR2";
    const std::string sStart = "cd '" + sDir +
                               "' && (env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
                               "ALSOFT_DRIVERS=null VKR2_INPUT_REPLAY=replay.txt VKR2_LOCK_DIR='" +
                               sDir + "' LSAN_OPTIONS=suppressions=" + VKR2_SOURCE_DIR + "/tests/xvfb-lsan.supp '" +
                               sProgram + "' >run.out 2>run.err & echo $! >run.pid; wait $!; echo $? >run.rc) &";
    ASSERT_EQ(std::system(sStart.c_str()), 0);
    ASSERT_TRUE(CreateRunWaitFor(folder.Path() / "run.pid", "\n", 10));
    const pid_t nPid = (pid_t)std::stol(CreateRunReadAll(folder.Path() / "run.pid"));
    const fs::path log = folder.Path() / "run.err";
    // Clicks 25 frames apart: two on one button closer together would be a double click.
    auto clicks = [](std::initializer_list<std::pair<int, int>> aPoints) {
        std::string sLines;
        int nFrame = 1;
        for (const auto& pt : aPoints) {
            sLines += Click(nFrame, pt.first, pt.second);
            nFrame += 25;
        }
        return sLines;
    };
    const std::pair<int, int> done{CREATERUN_DONE_X, CREATERUN_DONE_Y}, first{230, 135}, second{355, 135};
    auto step = [](int nStep) { return std::pair<int, int>{CREATERUN_STEP_X, StepY(nStep)}; };
    auto until = [&](const std::string& sLines, const std::string& sText) {
        return CreateRunSendUntil(folder.Path(), log, sLines, sText, 120);
    };
    // The pop-ups' first two choices at (170, 120) and (295, 120): male, then the done of the
    // gender and portrait pop-ups; human and its second subrace; paladin and its second order;
    // lawful good; abilities rerolled; every skill row's raise twice, done, the first feat and
    // done (step 5 ends only when its points are spent).
    bool bSteps = CreateRunWaitFor(log, "Creation screen: step 0", 120) &&
                  until(clicks({step(0), first, done, done}), "Creation screen: step 1") &&
                  until(clicks({step(1), first, second, done}), "Creation screen: step 2") &&
                  until(clicks({step(2), {230, 237}, second, done}), "Creation screen: step 3") &&
                  until(clicks({step(3), first, done}), "Creation screen: step 4") &&
                  until(clicks({step(4), {220, 465}, done}), "Creation screen: step 5") &&
                  until(clicks({step(5), {312, 131}, {312, 131}, {312, 157}, {312, 157}, {312, 183}, {312, 183},
                                {312, 209}, {312, 209}, {312, 235}, {312, 235}, {312, 261}, {312, 261},
                                {312, 287}, {312, 287}, {312, 313}, {312, 313}, {312, 339}, {312, 339},
                                {312, 365}, {312, 365}, done, {312, 131}, done}),
                        "Creation screen: step 6");
    // Step 6: part 1's button (panel 13 control 5 at (200, 140)), then the first swatch of the
    // choice (panel 14 at (200, 200), swatch 0 at (20, 20)) gives it colour 36; done; the sound
    // set pop-up's play (control 47 at (20, 330)), then its done.
    bSteps = bSteps && until(clicks({step(6), {410, 255}, {238, 238}}), "Creation screen: colour part 1 is 36") &&
             until(clicks({done, {230, 445}}), "Creation screen: sound sample SAILR03 of SAILOR") &&
             until(clicks({done}), "Creation screen: step 7");
    // Step 7: the name typed into the edit, which has the keyboard, and done.
    bSteps = bSteps && until(clicks({step(7)}) + "+30 key 72 down\n+31 key 72 up\n+32 key 69 down\n+33 key 69 up\n"
                                                 "+34 key 82 down\n+35 key 82 up\n+36 key 79 down\n+37 key 79 up\n" +
                                 Click(60, CREATERUN_DONE_X, CREATERUN_DONE_Y),
                             "Creation screen: step 8");
    // Accept (640, 540).
    bSteps = bSteps && until(clicks({{710, 560}}), "EnterStartArea: slot 0 at (320, 240) in AR0100");
    ASSERT_EQ(kill(nPid, SIGTERM), 0);
    ASSERT_TRUE(CreateRunWaitFor(folder.Path() / "run.rc", "\n", 60));
    const std::string sLog = CreateRunReadAll(log);
    EXPECT_TRUE(bSteps) << sLog;
    EXPECT_EQ(CreateRunReadAll(folder.Path() / "run.rc"), "0\n") << sLog;
    // The accept wrote the named character's file: a paladin of the second order (kit 2) at
    // level 1, under the typed name.
    const std::string sFile = CreateRunReadAll(folder.Path() / "characters" / "hero.chr");
    CByteReader file((const BYTE*)sFile.data(), sFile.size());
    char szName[33] = {};
    file.Seek(8);
    file.ReadBytes(szName, 32);              // 0x08, the name
    const DWORD nCreature = file.ReadU32();  // 0x28, the creature's offset
    const DWORD nLength = file.ReadU32();    // 0x2c, and length
    ASSERT_FALSE(file.Failed()) << sLog;
    ASSERT_LE((uint64_t)nCreature + nLength, sFile.size());
    file.Seek(nCreature + 0x387);
    EXPECT_EQ(file.ReadU8(), 7);             // the class
    file.Seek(nCreature + 0x08a + 7);
    EXPECT_EQ(file.ReadU8(), 1);             // its level
    file.Seek(nCreature + 0x270);
    EXPECT_EQ(file.ReadU32(), 2u);           // the kit
    EXPECT_FALSE(file.Failed());
    EXPECT_STREQ(szName, "hero");
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
}
