// Saving and loading in the program itself on the sample data. Headless: a new game's starting
// area saves automatically into "000000000-Auto-Save" with its game file, world map, archive and
// pictures; a second run goes from the title screen to the load screen, whose first row is
// that save, and its load button brings the saved game back into the world screen. Under Xvfb:
// the load screen's rows show the sample's two saves, the second with the default picture; in
// the OpenGL mode the automatic save's picture is the area as the back buffer held it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgramRun.h"
#include "support/SampleData.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/XServer.h"

namespace fs = std::filesystem;

namespace {

std::string Click(int x, int y)
{
    const std::string sAt = std::to_string(x) + " " + std::to_string(y) + "\n";
    return "+2 move " + sAt + "+4 left down " + sAt + "+6 left up " + sAt;
}

// The program started in the folder, headless or on the display, its log in sTag.err; its
// process id.
pid_t StartProgram(const fs::path& folder, const std::string& sTag, const std::string& sDisplay = std::string())
{
    return StartProgramRun(folder, sDisplay, "VKR2_INPUT_REPLAY=replay.txt", sTag);
}

// Ends the program and returns its log; the exit status must be 0.
std::string StopProgram(const fs::path& folder, const std::string& sTag, pid_t nPid)
{
    EXPECT_EQ(kill(nPid, SIGTERM), 0);
    EXPECT_TRUE(WaitForRunText(folder / (sTag + ".rc"), "\n", 60));
    EXPECT_EQ(ReadFileBytes(folder / (sTag + ".rc")), "0\n");
    return ReadFileBytes(folder / (sTag + ".err"));
}

// The automatic save's folder: its name goes on with the chapter's title.
fs::path FindAutoSave(const fs::path& saves)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(saves, error))
        if (entry.path().filename().string().rfind("000000000-Auto-Save", 0) == 0)
            return entry.path();
    return fs::path();
}

// A party member's body as the town shows it: its clothes' red.
bool SavedBody(int r, int g, int b)
{
    return r >= 70 && r > g + 40 && r > b + 40;
}

// The pixels of the window's rectangle (x, y, w, h) on a 1024 x 768 display, whose window
// stands at (112, 84), that pass the test on red, green and blue.
int CountPixels(const CXServer& server, int x, int y, int w, int h, const std::function<bool(int, int, int)>& fnTest)
{
    int nWidth = 0, nHeight = 0;
    const std::vector<unsigned char> aRoot = server.Photograph(nWidth, nHeight);
    int nPassed = 0;
    for (int py = 84 + y; py < 84 + y + h && py < nHeight; ++py)
        for (int px = 112 + x; px < 112 + x + w && px < nWidth; ++px) {
            const unsigned char* p = &aRoot[((size_t)py * nWidth + px) * 3];
            if (fnTest(p[0], p[1], p[2]))
                ++nPassed;
        }
    return nPassed;
}

// The title screen from the connection screen: its new game, then the party screen's Esc and
// the question's yes; single player once its main menu shows, and its load once the single
// player menu shows.
bool OpenTheLoadScreen(const fs::path& folder, const fs::path& log, const std::string& sShown)
{
    std::ofstream(folder / "replay.txt") << "60 move 630 230\n62 left down 630 230\n64 left up 630 230\n"
                                            "80 key 27 down\n82 key 27 up\n90 key 13 down\n92 key 13 up\n";
    if (!WaitForRunText(log, "Title screen: menu 0\n", 240))
        return false;
    // The same place is the new game in the menu single player opens; the load is pressed
    // past the double-click time.
    if (!SendRunOnce(folder, log, Click(400, 240) + "+60 move 0 0\n", "Title screen: menu 1\n", 120))
        return false;
    // The screen may show before the last move is played: the run goes on once it has been, so
    // that a move left pending cannot land on the world screen after a load (at the window's
    // corner it would scroll the view).
    return SendRunOnce(folder, log, "+30 move 0 0\n" + Click(400, 290) + "+60 move 0 0\n+60 note load screen opened\n",
                       sShown, 120) &&
           WaitForRunText(log, "Input replay: load screen opened", 120);
}

// After a load is pressed the pointer rests over the world screen's message area, off the
// screen's edges (where it would scroll the view away from what a run looks for); the note tells
// a run that the rest has been played.
const char* const SAVES_POINTER_AT_REST = "+60 move 300 560\n+60 note pointer at rest\n";

// The sample set for a run that starts a new game and saves automatically: no introduction,
// and a mage without a script (a game cannot be saved while an enemy hunts the party).
bool MakeSavingSample(const fs::path& folder)
{
    if (!MakeSampleRunIn(folder))
        return false;
    fs::remove(folder / "override" / "MAGE.BCS");
    // The connection screen's new game at (630, 230) and the first pre-made party.
    std::ofstream(folder / "replay.txt") << PROGRAMRUN_NEW_GAME_REPLAY;
    return true;
}

// The automatic save's folder once its pictures are in, empty when the log never says it was
// written.
fs::path WaitForAutoSave(const fs::path& folder, const fs::path& log)
{
    if (!WaitForRunText(log, "Save \"000000000-Auto-Save", 240) || !WaitForRunText(log, "\": written", 60))
        return fs::path();
    // The pictures follow the save at the next frame of the world screen.
    fs::path autoSave;
    for (int i = 0; i < 600 && !(fs::exists(autoSave / "PORTRT0.BMP") && fs::exists(autoSave / "VELKARA2.BMP")); ++i) {
        autoSave = FindAutoSave(folder / "mpsave");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The last file may still be being written: the next frame has it whole.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return autoSave;
}

// A 24-bit bottom-up BMP's pixels as red, green, blue from the top row; empty when the file is
// not one.
std::vector<unsigned char> ReadBmp24(const fs::path& path, int& nWidth, int& nHeight)
{
    const std::string s = ReadFileBytes(path);
    std::vector<unsigned char> aPixels;
    auto u32 = [&s](size_t n) {
        return (uint32_t)(unsigned char)s[n] | (uint32_t)(unsigned char)s[n + 1] << 8 |
               (uint32_t)(unsigned char)s[n + 2] << 16 | (uint32_t)(unsigned char)s[n + 3] << 24;
    };
    if (s.size() < 54 || s.compare(0, 2, "BM") != 0 || (unsigned char)s[0x1C] != 24)
        return aPixels;
    nWidth = (int)u32(0x12);
    nHeight = (int)u32(0x16);
    const size_t nRow = ((size_t)nWidth * 3 + 3) & ~(size_t)3;
    const size_t nStart = u32(0x0A);
    if (nWidth <= 0 || nHeight <= 0 || nWidth > 4096 || nHeight > 4096 || nStart + nRow * nHeight > s.size())
        return aPixels;
    for (int y = nHeight - 1; y >= 0; --y)
        for (int x = 0; x < nWidth; ++x) {
            const size_t n = nStart + nRow * y + (size_t)x * 3;
            aPixels.insert(aPixels.end(), {(unsigned char)s[n + 2], (unsigned char)s[n + 1], (unsigned char)s[n]});
        }
    return aPixels;
}

} // namespace

TEST(VKR2, TheStartingAreasAutomaticSaveLoadsFromTheLoadScreen)
{
    CTempFolder folder;
    ASSERT_TRUE(MakeSampleRunIn(folder.Path()));
    // A game cannot be saved while an enemy hunts the party: here the mage has no script.
    fs::remove(folder.Path() / "override" / "MAGE.BCS");
    const fs::path saves = folder.Path() / "mpsave";

    // First run: the connection screen's new game at (630, 230) and the first pre-made party.
    std::ofstream(folder.Path() / "replay.txt") << PROGRAMRUN_NEW_GAME_REPLAY;
    const pid_t nFirst = StartProgram(folder.Path(), "first");
    ASSERT_GT(nFirst, 0);
    const fs::path firstLog = folder.Path() / "first.err";
    const bool bSaved = WaitForRunText(firstLog, "Save \"000000000-Auto-Save", 240) &&
                        WaitForRunText(firstLog, "\": written", 60);
    // The pictures follow the save at the next frame of the world screen.
    fs::path autoSave;
    for (int i = 0; bSaved && i < 600 && !fs::exists(autoSave / "PORTRT0.BMP"); ++i) {
        autoSave = FindAutoSave(saves);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const std::string sFirst = StopProgram(folder.Path(), "first", nFirst);
    ASSERT_TRUE(bSaved) << sFirst;
    ASSERT_FALSE(autoSave.empty()) << sFirst;
    for (const char* pszFile :
         {"VELKARA2.GAM", "VELKARA2.SAV", "WORLDMAP.WMP", "VELKARA2.BMP", "PORTRT0.BMP", "PORTRT1.BMP"})
        EXPECT_TRUE(fs::exists(autoSave / pszFile)) << pszFile;
    EXPECT_FALSE(fs::exists(autoSave / "PORTRT2.BMP")) << "two characters, two portraits";
    EXPECT_FALSE(fs::exists(saves / "default" / "PORTRT0.BMP")) << "the staged pictures moved";
    EXPECT_EQ(sFirst.find("Assertion"), std::string::npos) << sFirst;
    const std::string sSavedGame = ReadFileBytes(autoSave / "VELKARA2.GAM");

    // Second run: the automatic save is the load screen's first row, whose load button stands
    // at (650, 20), 100 x 40 (tools/sample/archives/GUILOAD.panels).
    const pid_t nSecond = StartProgram(folder.Path(), "second");
    ASSERT_GT(nSecond, 0);
    const fs::path secondLog = folder.Path() / "second.err";
    const bool bLoadScreen = OpenTheLoadScreen(folder.Path(), secondLog, "Load screen: mode 0, 3 saves");
    const bool bLoaded = bLoadScreen && SendRunOnce(folder.Path(), secondLog, Click(700, 40) + SAVES_POINTER_AT_REST,
                                                         "Load screen: \"" + autoSave.filename().string() +
                                                             "\" loaded, on to the world",
                                                         120);
    const std::string sSecond = StopProgram(folder.Path(), "second", nSecond);
    EXPECT_TRUE(bLoadScreen) << sSecond;
    EXPECT_TRUE(bLoaded) << sSecond;
    EXPECT_NE(sSecond.find("Game loaded from \"" + autoSave.filename().string() + "\""), std::string::npos) << sSecond;
    // The saved game's two characters, read after the load screen opened.
    const size_t nScreen = sSecond.find("Load screen: mode 0");
    EXPECT_NE(sSecond.find("Game file (GAM): read, 2 party", nScreen == std::string::npos ? 0 : nScreen),
              std::string::npos)
        << sSecond;
    EXPECT_EQ(sSecond.find("Load \"" + autoSave.filename().string() + "\": refused"), std::string::npos) << sSecond;
    EXPECT_EQ(sSecond.find("Assertion"), std::string::npos) << sSecond;
    // Loading reads the save and writes nothing back into it.
    EXPECT_EQ(ReadFileBytes(autoSave / "VELKARA2.GAM"), sSavedGame);
    // The loaded game's image is as long as the saved one. Its bytes differ only in the four at
    // 0x390 of each member's creature data: the object id, which the load hands out anew.
    char szImage[64];
    std::snprintf(szImage, sizeof(szImage), "\": image of %u bytes, digest ", (unsigned)sSavedGame.size());
    EXPECT_NE(sSecond.find("Game loaded from \"" + autoSave.filename().string() + szImage), std::string::npos)
        << sSecond;
}

// The load screen lists the sample's two saves with their pictures, and its first row's Load
// goes on to the world with the quick save's party.
TEST(VKR2, TheLoadScreenShowsTheSavesWithTheirPictures)
{
    CXServer server("-screen 0 1024x768x24");
    ASSERT_FALSE(server.Display().empty()) << "Xvfb does not start";
    CTempFolder folder;
    ASSERT_TRUE(MakeSampleRunIn(folder.Path()));
    // A box a refused load would show is answered as its OK would be: the run goes on to fail.
    const pid_t nPid = StartProgramRun(folder.Path(), server.Display(),
                                       "VKR2_INPUT_REPLAY=replay.txt VKR2_MESSAGEBOX_ANSWER=1", "rows");
    ASSERT_GT(nPid, 0);
    const fs::path log = folder.Path() / "rows.err";
    const bool bShown = OpenTheLoadScreen(folder.Path(), log, "Load screen: mode 0, 2 saves");
    // The rows' screenshot buttons, 120 x 90 at (20, 20 + 105 n): the quick save's own 16 x 12
    // picture (red 40 and up, blue 215), Riverside's default one, 24 x 18 (green 60 and up,
    // blue 120: tools/sample/images/VELKARA2.ppm), and an empty third row. A step of the
    // display's correction is allowed.
    auto quick = [](int r, int g, int b) { return r < 64 && std::abs(b - 215) <= 8; };
    auto fallback = [](int r, int g, int b) { return g >= 52 && g <= 170 && std::abs(b - 120) <= 8; };
    // Each row's name, 240 x 20 at (400, 20 + 105 n), in the text's light ink.
    auto ink = [](int r, int g, int b) { return r > 180 && g > 180 && b > 180; };
    int nQuick = 0, nDefault = 0, nEmpty = 0, nNames = 0;
    for (int i = 0; bShown && i < 120 && (nQuick < 150 || nDefault < 350 || nNames < 2); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        nQuick = CountPixels(server, 20, 20, 16, 12, quick);
        nDefault = CountPixels(server, 20, 125, 24, 18, fallback);
        nEmpty = CountPixels(server, 20, 230, 24, 18, quick) + CountPixels(server, 20, 230, 24, 18, fallback);
        nNames = (CountPixels(server, 400, 20, 240, 20, ink) > 20) + (CountPixels(server, 400, 125, 240, 20, ink) > 20);
    }
    // The quick save's row loaded: the game goes on to the world with the save's two wardens
    // standing at the town's start (area points (320, 240) and (350, 240), shown at the window's
    // (399, 215) and (429, 215)), their bodies red.
    // They are looked for once the pointer rests, so that a view the pointer moved fails.
    const bool bLoaded = bShown && SendRunOnce(folder.Path(), log, Click(700, 40) + SAVES_POINTER_AT_REST,
                                               "Load screen: \"000000002-Quick-Save\" loaded, on to the world", 120);
    const bool bRested = bLoaded && WaitForRunText(log, "Input replay: pointer at rest", 120);
    int nBodies = 0;
    for (int i = 0; bRested && i < 60 && nBodies < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        nBodies = 0;
        for (int nX : {399, 429})
            nBodies += CountPixels(server, nX - 6, 215 - 14, 12, 28, SavedBody) >= 20 ? 1 : 0;
    }
    const std::string sLog = StopProgram(folder.Path(), "rows", nPid);
    EXPECT_TRUE(bShown) << sLog;
    EXPECT_TRUE(bLoaded) << sLog;
    EXPECT_TRUE(bRested) << sLog;
    const size_t nLoad = sLog.find("Load screen: mode 0");
    EXPECT_NE(sLog.find("Game file (GAM): read, 2 party", nLoad == std::string::npos ? 0 : nLoad), std::string::npos)
        << sLog;
    EXPECT_EQ(sLog.find("\": refused"), std::string::npos) << sLog;
    EXPECT_EQ(nBodies, 2) << "the wardens in the town";
    EXPECT_GE(nQuick, 150) << "the quick save's picture";
    EXPECT_GE(nDefault, 350) << "the default picture";
    EXPECT_EQ(nEmpty, 0) << "no third row";
    EXPECT_EQ(nNames, 2) << "the rows' names";
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("missing from the talk table"), std::string::npos) << sLog;
}

// The sample's second listed save, "Riverside", loads Corwin alone into chapter two, standing by
// the town's pond (area point (480, 300), the window's (559, 275)).
TEST(VKR2, TheSamplesRiversideSaveLoadsCorwinByThePond)
{
    CXServer server("-screen 0 1024x768x24");
    ASSERT_FALSE(server.Display().empty()) << "Xvfb does not start";
    CTempFolder folder;
    ASSERT_TRUE(MakeSampleRunIn(folder.Path()));
    const pid_t nPid = StartProgramRun(folder.Path(), server.Display(), "VKR2_INPUT_REPLAY=replay.txt", "river");
    ASSERT_GT(nPid, 0);
    const fs::path log = folder.Path() / "river.err";
    const bool bShown = OpenTheLoadScreen(folder.Path(), log, "Load screen: mode 0, 2 saves");
    // The second row's load button, at (650, 125), 100 x 40. Corwin is looked for once the
    // pointer rests.
    const bool bLoaded = bShown && SendRunOnce(folder.Path(), log, Click(700, 145) + SAVES_POINTER_AT_REST,
                                               "Load screen: \"000000010-Riverside\" loaded, on to the world", 120);
    const bool bRested = bLoaded && WaitForRunText(log, "Input replay: pointer at rest", 120);
    bool bBody = false;
    for (int i = 0; bRested && i < 60 && !bBody; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        bBody = CountPixels(server, 559 - 6, 275 - 14, 12, 28, SavedBody) >= 20;
    }
    const std::string sLog = StopProgram(folder.Path(), "river", nPid);
    EXPECT_TRUE(bLoaded) << sLog;
    EXPECT_TRUE(bRested) << sLog;
    const size_t nLoad = sLog.find("Load screen: mode 0");
    EXPECT_NE(sLog.find("Game file (GAM): read, 1 party", nLoad == std::string::npos ? 0 : nLoad), std::string::npos)
        << sLog;
    EXPECT_TRUE(bBody) << "Corwin by the pond";
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
}

// The same new game saved automatically in the 2D mode (headless) and in the OpenGL mode (under
// Xvfb): the OpenGL save's picture is read back from the back buffer the area was just drawn
// into, so it shows what the 2D one shows, a quarter of the world view's middle, and the
// portraits are the same files.
TEST(VKR2, TheOpenGLModesAutomaticSaveCarriesTheAreasPicture)
{
    CXServer server("-screen 0 1024x768x24");
    ASSERT_FALSE(server.Display().empty()) << "Xvfb does not start";
    CTempFolder soft, gl;
    ASSERT_TRUE(MakeSavingSample(soft.Path()));
    ASSERT_TRUE(MakeSavingSample(gl.Path()));
    {
        std::string sIni = ReadFileBytes(gl.Path() / "Velkara2.ini");
        const std::string sSection = "[Program Options]\n";
        ASSERT_NE(sIni.find(sSection), std::string::npos);
        sIni.insert(sIni.find(sSection) + sSection.size(), "3D Acceleration=1\n");
        std::ofstream(gl.Path() / "Velkara2.ini", std::ios::trunc) << sIni;
    }
    const pid_t nSoft = StartProgram(soft.Path(), "soft");
    const pid_t nGl = StartProgram(gl.Path(), "gl", server.Display());
    ASSERT_GT(nSoft, 0);
    ASSERT_GT(nGl, 0);
    const fs::path softSave = WaitForAutoSave(soft.Path(), soft.Path() / "soft.err");
    const fs::path glSave = WaitForAutoSave(gl.Path(), gl.Path() / "gl.err");
    const std::string sSoft = StopProgram(soft.Path(), "soft", nSoft);
    const std::string sGl = StopProgram(gl.Path(), "gl", nGl);
    ASSERT_FALSE(softSave.empty()) << sSoft;
    ASSERT_FALSE(glSave.empty()) << sGl;
    EXPECT_EQ(sGl.find("OpenGL"), std::string::npos) << sGl;
    EXPECT_EQ(sGl.find("Assertion"), std::string::npos) << sGl;
    for (const char* pszFile : {"PORTRT0.BMP", "PORTRT1.BMP"})
        EXPECT_EQ(ReadFileBytes(glSave / pszFile), ReadFileBytes(softSave / pszFile)) << pszFile;

    int nSoftWidth = 0, nSoftHeight = 0, nGlWidth = 0, nGlHeight = 0;
    const std::vector<unsigned char> aSoft = ReadBmp24(softSave / "VELKARA2.BMP", nSoftWidth, nSoftHeight);
    const std::vector<unsigned char> aGl = ReadBmp24(glSave / "VELKARA2.BMP", nGlWidth, nGlHeight);
    // The world view's screenshot rectangle, 512 x 384, a quarter in each direction.
    ASSERT_EQ(nSoftWidth, 128);
    ASSERT_EQ(nSoftHeight, 96);
    ASSERT_EQ(nGlWidth, 128);
    ASSERT_EQ(nGlHeight, 96);
    // Not a blank read: the area's ground has many colours.
    std::set<uint32_t> aColours;
    for (size_t n = 0; n + 2 < aGl.size(); n += 3)
        aColours.insert((uint32_t)aGl[n] << 16 | (uint32_t)aGl[n + 1] << 8 | aGl[n + 2]);
    EXPECT_GE(aColours.size(), 50u);
    // Pixel by pixel the two agree but for the party's idle movement and the two modes' own
    // rounding of colours.
    int nClose = 0;
    for (size_t n = 0; n + 2 < aGl.size() && n + 2 < aSoft.size(); n += 3)
        if (std::abs(aGl[n] - aSoft[n]) <= 24 && std::abs(aGl[n + 1] - aSoft[n + 1]) <= 24 &&
            std::abs(aGl[n + 2] - aSoft[n + 2]) <= 24)
            ++nClose;
    EXPECT_GE(nClose, 128 * 96 * 85 / 100) << "of " << 128 * 96;
}
