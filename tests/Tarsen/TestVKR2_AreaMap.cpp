// The area map screen in the program itself, under Xvfb with its real threads on the sample
// data: from the world screen the key map's "M" opens the map of AR0100, whose explored west
// half shows the picture and whose east half lies under the fog, with the party's markers;
// a double click lower on the map returns to the world screen with the view moved there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/NewGameRun.h"
#include "support/ProgramRun.h"
#include "support/SampleData.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/XServer.h"

namespace fs = std::filesystem;

namespace {

// The window's origin on the 1024 x 768 display, and the map picture's in the window: panel 2
// at (70, 0), its control at (10, 20), 640 x 480, centring the 160 x 120 picture.
constexpr int WINDOW_X = 112;
constexpr int WINDOW_Y = 84;
constexpr int PICTURE_X = 70 + 10 + (640 - 160) / 2;
constexpr int PICTURE_Y = 20 + (480 - 120) / 2;

struct CPicture {
    int nExplored = 0; // pixels of the picture's colours in its explored west part
    int nFog = 0;      // fog pixels in its east part
    int nMarkers = 0;  // marker pixels (green and its brighter shade)
};

CPicture LookAtThePicture(const std::vector<unsigned char>& aRoot, int nWidth, int nHeight)
{
    CPicture picture;
    std::vector<int> aGreenInRow(120, 0), aGreenInColumn(160, 0);
    std::vector<std::pair<int, int>> aGreen;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            const int px = WINDOW_X + PICTURE_X + x, py = WINDOW_Y + PICTURE_Y + y;
            if (px >= nWidth || py >= nHeight || aRoot.empty())
                continue;
            const unsigned char* p = &aRoot[((size_t)py * nWidth + px) * 3];
            // The fog is (3, 1, 3) after the mode's brightness correction: a very dark purple;
            // the grass (70, 130, 60) may move by a step or two through the same correction.
            const bool bFog = p[0] < 16 && p[1] < 12 && p[2] < 16 && p[0] >= p[1];
            const bool bGrass = std::abs(p[0] - 70) <= 3 && std::abs(p[1] - 130) <= 3 && std::abs(p[2] - 60) <= 3;
            if (x < 36 && y < 70 && bGrass)
                ++picture.nExplored;
            if (x >= 44 && bFog)
                ++picture.nFog;
            if (p[1] >= 240 && p[0] < 100 && p[2] < 100) {
                aGreen.push_back({x, y});
                ++aGreenInRow[(size_t)y];
                ++aGreenInColumn[(size_t)x];
            }
        }
    // The markers are the green pixels off the view rectangle's long lines.
    for (const auto& pt : aGreen)
        if (aGreenInRow[(size_t)pt.second] < 20 && aGreenInColumn[(size_t)pt.first] < 20)
            ++picture.nMarkers;
    return picture;
}

} // namespace

TEST(VKR2, TheAreaMapShowsTheExploredHalfAndMovesTheViewByADoubleClick)
{
    CXServer server("-screen 0 1024x768x24");
    CTempFolder folder;
    const pid_t nPid = StartNewGameRun(server, folder.Path(), ENewGameMage::Scripted);
    ASSERT_GT(nPid, 0);
    ASSERT_TRUE(WaitForRunText(folder.Path() / "run.err", "New game: 2 party members in AR0100", 120))
        << ReadFileBytes(folder.Path() / "run.err");
    // The world screen takes keys once the area's start save is written: the save's loading
    // screen forgets what was pressed while it showed. Then the world as the new game shows it,
    // once it has drawn a few frames.
    ASSERT_TRUE(WaitForRunText(folder.Path() / "run.err", "Auto-Save - Saving the game\": written", 240))
        << ReadFileBytes(folder.Path() / "run.err");
    std::this_thread::sleep_for(std::chrono::seconds(3));
    int nWidth = 0, nHeight = 0;
    const std::vector<unsigned char> aWorldBefore = server.Photograph(nWidth, nHeight);
    std::ofstream(folder.Path() / "replay.txt", std::ios::app) << "+1 key 77 down\n+3 key 77 up\n";
    ASSERT_TRUE(WaitForRunText(folder.Path() / "run.err", "Area map screen: AR0100, a map of 160 x 120", 60))
        << ReadFileBytes(folder.Path() / "run.err");
    CPicture picture;
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < tEnd) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        picture = LookAtThePicture(server.Photograph(nWidth, nHeight), nWidth, nHeight);
        if (picture.nExplored > 500 && picture.nFog > 5000 && picture.nMarkers > 4)
            break;
    }
    EXPECT_GT(picture.nExplored, 500) << "the explored west of the picture";
    EXPECT_GT(picture.nFog, 5000) << "the fog over the east";
    EXPECT_GT(picture.nMarkers, 4) << "the party's markers";
    // A double click at the picture's (20, 60), the area's (160, 480): the view's top goes as
    // low as the area lets it (576 - 433).
    // Sent once: the two clicks count as a double click even when both come between two of
    // the program's updates.
    const int x = PICTURE_X + 20, y = PICTURE_Y + 60;
    std::ofstream(folder.Path() / "replay.txt", std::ios::app)
        << "+1 move " << x << " " << y << "\n+3 left down " << x << " " << y << "\n+4 left up " << x << " " << y
        << "\n+5 left down " << x << " " << y << "\n+6 left up " << x << " " << y << "\n";
    const bool bBack =
        WaitForRunText(folder.Path() / "run.err", "Area map: back to the world screen with the view at (0, 143)", 60);
    EXPECT_TRUE(bBack) << ReadFileBytes(folder.Path() / "run.err");
    // The world screen shows another part of the area: its pixels above the command panel
    // differ from those before.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const std::vector<unsigned char> aWorldAfter = server.Photograph(nWidth, nHeight);
    int nChanged = 0;
    for (int py = WINDOW_Y; py < WINDOW_Y + 400 && py < nHeight; ++py)
        for (int px = WINDOW_X; px < WINDOW_X + 800 && px < nWidth; ++px) {
            const size_t n = ((size_t)py * nWidth + px) * 3;
            if (n + 2 < aWorldBefore.size() && n + 2 < aWorldAfter.size() &&
                (aWorldBefore[n] != aWorldAfter[n] || aWorldBefore[n + 1] != aWorldAfter[n + 1]))
                ++nChanged;
        }
    EXPECT_GT(nChanged, 800 * 400 / 4) << "the world view moved";
    ASSERT_EQ(kill(nPid, SIGTERM), 0);
    ASSERT_TRUE(WaitForRunText(folder.Path() / "run.rc", "\n", 60));
    EXPECT_EQ(ReadFileBytes(folder.Path() / "run.rc"), "0\n");
    const std::string sLog = ReadFileBytes(folder.Path() / "run.err");
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
}
