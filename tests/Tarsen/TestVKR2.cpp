// Runs the program itself, headless, in generated game-data folders.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <regex>
#include <string>
#include <thread>
#include <set>
#include <vector>
#include <algorithm>

#include "fixtures/KeyFileWriter.h"
#include "fixtures/MovieFileWriter.h"
#include "fixtures/PanelWriter.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/CDerivedStats.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "fixtures/TlkWriter.h"
#include "sarnic/res/CResHelper.h"
#include "sarnic/sound/CResWave.h"
#include "sarnic/sound/CSound.h"
#include "support/TestPaths.h"
#include "support/OtherUser.h"
#include "support/NewGameRun.h"
#include "support/ProgramRun.h"
#include "support/SampleData.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "support/XServer.h"
#include "support/ConsoleWorld.h"
#include "support/LoopbackListener.h"
#include "support/SessionCopies.h"
#include "support/FakeMasterServer.h"
#include "platform/Profile.h"

namespace fs = std::filesystem;

namespace {

const std::string s_sProgram = RunProgramPath();

// A game-data folder with a key file of 3 archives and 50 resources and an override
// folder with 2 loose files, the frame sounds and the connection screen's panels.
void MakeGameFolder(const fs::path& folder, fixtures::KeyFault fault = fixtures::KeyFault::None)
{
    fixtures::KeyManifest manifest;
    for (int i = 0; i < 3; ++i)
        manifest.aArchives.push_back({"data\\ARCH" + std::to_string(i) + ".BIF", 0, 0x0001});
    for (int i = 0; i < 50; ++i)
        manifest.aResources.push_back({"RES" + std::to_string(i), 1000, fixtures::ArchiveLocator(i % 3, i)});
    ASSERT_TRUE(fixtures::WriteFile((folder / "Sarnic.key").string(), fixtures::WriteKeyFile(manifest, fault)));
    fs::create_directories(folder / "override");
    std::ofstream(folder / "override" / "LOOSE1.2DA") << "2DA V1.0\n*\n";
    std::ofstream(folder / "override" / "loose2.ids") << "IDS V1.0\n";
    // The creatures' frame sounds, without which the game does not start.
    std::ofstream(folder / "override" / "SOUNDS.INI") << "; no animation has frame sounds\n";
    // The connection screen's panel file, one bare panel: without it the start ends with a box.
    fixtures::PanelFile panels;
    ASSERT_TRUE(fixtures::ParsePanelDescription("panel 0 0 0 800 600\n", panels));
    ASSERT_TRUE(fixtures::WriteFile((folder / "override" / "GUICONN.SNU").string(), fixtures::WritePanelFile(panels)));
}

std::string Command(const fs::path& folder, int nFrames, const std::string& sTag,
                    const std::string& sProgram = s_sProgram)
{
    std::string sDir = folder.string();
    return "cd '" + sDir + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VKR2_LOCK_DIR='" + sDir +
           "' VKR2_EXIT_AFTER_FRAMES=" + std::to_string(nFrames) + " '" + sProgram + "' >'" + sTag + ".out' 2>'" +
           sTag + ".err'";
}

// The program in the folder with exactly the environment given (display and driver
// variables are cleared first; sound goes to the null device, since ALSA leaks what a
// failed open allocates); its exit code, or -1 when it did not exit (a signal).
int RunWithEnvironment(const fs::path& folder, const std::string& sEnvironment, const std::string& sTag)
{
    std::string sDir = folder.string();
    std::string sCommand = "cd '" + sDir + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER VKR2_LOCK_DIR='" +
                           sDir + "' SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null " + RunLeakSuppressions() + " " +
                           sEnvironment + " '" + s_sProgram + "' >'" + sTag + ".out' 2>'" + sTag + ".err'";
    int nStatus = std::system(sCommand.c_str());
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

int RunProgram(const fs::path& folder, int nFrames, const std::string& sTag, const std::string& sProgram = s_sProgram)
{
    int nStatus = std::system(Command(folder, nFrames, sTag, sProgram).c_str());
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

// The world screen of a new game takes input once the area's start save is written: the save's
// loading screen forgets what was pressed while it showed, and the save comes when the area's
// script first runs, which may be frames after the world screen opens.
bool WaitForTheWorld(const fs::path& log, int nSeconds)
{
    return WaitForRunText(log, "Auto-Save - Saving the game\": written", nSeconds);
}

// A key pressed once, in the state it needs; true when the log shows sText within nSeconds.
bool PressOnce(const fs::path& folder, const fs::path& log, int nKey, const std::string& sText, int nSeconds)
{
    std::ofstream(folder / "replay.txt", std::ios::app) << "+30 key " << nKey << " down\n+32 key " << nKey << " up\n";
    return WaitForRunText(log, sText, nSeconds);
}

} // namespace

TEST(VKR2, RunsItsWholeLifeHeadless)
{
    CTempFolder folder;
    MakeGameFolder(folder.Path());
    EXPECT_EQ(RunProgram(folder.Path(), 5, "run"), 0);

    std::string sLog = ReadFileBytes(folder.Path() / "run.err");
    EXPECT_NE(sLog.find("BEGIN LOGGING SESSION"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("3 archives, 54 resources"), std::string::npos) << sLog;
    // Settings without [Alias]: the installation folder is the one the game started in.
    EXPECT_NE(sLog.find("Talk table " + folder.Path().string() + "\\dialog.tlk cannot be opened"), std::string::npos)
        << sLog;

    std::string sIni = ReadFileBytes(folder.Path() / "Velkara2.ini");
    EXPECT_NE(sIni.find("First Run=0"), std::string::npos) << sIni;
    EXPECT_NE(sIni.find("Strref On=0"), std::string::npos) << sIni;
    EXPECT_NE(sIni.find("Resolution=800"), std::string::npos) << sIni;
    // The game's path search read its node setting at start and the program wrote it back.
    EXPECT_NE(sIni.find("Path Search Nodes=32000"), std::string::npos) << sIni;
}

TEST(VKR2, RunsInTheOpenGLModeHeadless)
{
    for (const char* pszFullScreen : {"0", "1"}) {
        SCOPED_TRACE(std::string("Full Screen=") + pszFullScreen);
        CTempFolder folder;
        MakeGameFolder(folder.Path());
        std::ofstream(folder.Path() / "Velkara2.ini")
            << "[Program Options]\n3D Acceleration=1\nFull Screen=" << pszFullScreen << "\n";
        EXPECT_EQ(RunProgram(folder.Path(), 5, "run"), 0);
        // Every failure of the OpenGL start (library, context, pixel format) names OpenGL or
        // its calls; a start that fails also ends with 0, so the log tells.
        std::string sLog = ReadFileBytes(folder.Path() / "run.err") + ReadFileBytes(folder.Path() / "run.out");
        EXPECT_EQ(sLog.find("OpenGL"), std::string::npos) << sLog;
        EXPECT_EQ(sLog.find("PixelFormat failed"), std::string::npos) << sLog;
        std::string sIni = ReadFileBytes(folder.Path() / "Velkara2.ini");
        EXPECT_NE(sIni.find("3D Acceleration=1"), std::string::npos) << sIni;
    }
}

TEST(VKR2, OpensTheTalkTablesOfItsDataFolder)
{
    struct Case {
        const char* pszName;
        bool bFemale;
        fixtures::TlkFault maleFault;
        bool bMaleOpens;
    };
    const Case aCases[] = {
        {"male only", false, fixtures::TlkFault::None, true},
        {"male and female", true, fixtures::TlkFault::None, true},
        {"damaged male table", true, fixtures::TlkFault::BadSignature, false},
    };
    std::vector<fixtures::TlkEntry> aEntries(1);
    aEntries[0].sText = "Welcome";
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTempFolder folder;
        MakeGameFolder(folder.Path());
        std::ofstream(folder.Path() / "Velkara2.ini") << "[Alias]\nHD0:=.\\\n";
        ASSERT_TRUE(fixtures::WriteFile((folder.Path() / "dialog.tlk").string(), fixtures::WriteTlkFile(aEntries, c.maleFault)));
        if (c.bFemale) {
            ASSERT_TRUE(fixtures::WriteFile((folder.Path() / "dialogf.tlk").string(), fixtures::WriteTlkFile(aEntries)));
        }
        EXPECT_EQ(RunProgram(folder.Path(), 5, "run"), 0);
        std::string sLog = ReadFileBytes(folder.Path() / "run.err");
        EXPECT_EQ(sLog.find("cannot be opened") == std::string::npos, c.bMaleOpens) << sLog;
    }
}

TEST(VKR2, StopsOnABadKeyFile)
{
    CTempFolder folder;
    MakeGameFolder(folder.Path(), fixtures::KeyFault::BadSignature);
    EXPECT_NE(RunProgram(folder.Path(), 5, "run"), 0);
    std::string sLog = ReadFileBytes(folder.Path() / "run.err");
    EXPECT_NE(sLog.find("Error initializing key table, bad key file"), std::string::npos) << sLog;
}

TEST(VKR2, SecondCopyExitsAtOnce)
{
    CTempFolder folder;
    MakeGameFolder(folder.Path());
    std::string sFirst = "(" + Command(folder.Path(), 150, "first") + "; echo $? > first.rc) &";
    ASSERT_EQ(std::system(sFirst.c_str()), 0);
    ASSERT_TRUE(WaitForRunText(folder.Path() / "first.err", "Key table", 30));

    // It did not start, and its box (headless: its text) says why and how two copies run.
    EXPECT_EQ(RunProgram(folder.Path(), 5, "second"), 1);
    std::string sSecond = ReadFileBytes(folder.Path() / "second.err");
    EXPECT_NE(sSecond.find("BEGIN LOGGING SESSION"), std::string::npos);
    EXPECT_NE(sSecond.find("MessageBox [Velkara Reach II]: Another copy of the game is running"), std::string::npos)
        << sSecond;
    EXPECT_NE(sSecond.find("VKR2_LOCK_DIR"), std::string::npos) << sSecond;
    EXPECT_NE(sSecond.find((folder.Path() / "Global_Velkara2.lock").string()), std::string::npos) << sSecond;
    EXPECT_EQ(sSecond.find("Key table"), std::string::npos) << sSecond;

    ASSERT_TRUE(WaitForRunText(folder.Path() / "first.rc", "\n", 60));
    EXPECT_EQ(ReadFileBytes(folder.Path() / "first.rc"), "0\n");
}

TEST(VKR2, EndsEveryStartThatCannotGoOnWithACodeAndAMessage)
{
    enum class Data { Nothing, NoKeyFile, BadKeyFile, TruncatedKeyFile, Game, NoSounds, NoPanels, StuckTemp, StuckTempSave };
    enum class Display { None, Xvfb, XvfbWithoutGlx };
    struct Case {
        const char* pszName;
        Data data;
        const char* pszSettings;
        Display display;
        const char* pszEnvironment;
        int nExit;
        std::vector<std::string> aTexts; // in the log; "%s" stands for the folder
        std::vector<std::string> aAbsent = {}; // not in the log
        std::vector<std::string> aIni = {};    // in the settings file afterwards
        bool bOnce = false;               // each text of aTexts is in the log once
    };
    const std::string sKeyText = "Error initializing key table, bad key file";
    const std::string sWhere = "VKR2 starts inside the game-data folder";
    const Case aCases[] = {
        {"empty folder", Data::Nothing, "", Display::None, "SDL_VIDEODRIVER=dummy", 1,
         {sKeyText, "Sarnic.key in %s is missing", sWhere}},
        {"no key file", Data::NoKeyFile, "", Display::None, "SDL_VIDEODRIVER=dummy", 1,
         {sKeyText, "Sarnic.key in %s is missing", sWhere}},
        {"bad key file", Data::BadKeyFile, "", Display::None, "SDL_VIDEODRIVER=dummy", 1,
         {sKeyText, "Sarnic.key in %s cannot be read as a key file: its signature or version"}, {sWhere}},
        // The user is in the right folder: the message names the cause, not the folder.
        {"truncated key file", Data::TruncatedKeyFile, "", Display::None, "SDL_VIDEODRIVER=dummy", 1,
         {sKeyText, "Sarnic.key in %s cannot be read as a key file: counts or offsets lie outside the file"}, {sWhere}},
        {"no display", Data::Game, "", Display::None, "", 1, {"there is no display", "SDL_VIDEODRIVER=dummy"}},
        {"no frame sounds", Data::NoSounds, "", Display::None, "SDL_VIDEODRIVER=dummy", 1,
         {"Problem loading the sounds.ini file!"}},
        // Without its panels the first screen would wait, black, for input it cannot take.
        {"no panels", Data::NoPanels, "", Display::None, "SDL_VIDEODRIVER=dummy", 1,
         {"The game's screens cannot be shown: their panel file GUICONN is in none",
          "\"HD0:\" of [Alias]\nin Velkara2.ini: now ", "Without that key it is the folder the game starts in."}},
        // A file the game cannot delete by its path (a backslash in its name) in a working folder.
        {"temp cannot be emptied", Data::StuckTemp, "", Display::None, "SDL_VIDEODRIVER=dummy", 1,
         {"Problems removing files from Temp directory, delete the directory and try again"}},
        {"tempsave cannot be emptied", Data::StuckTempSave, "", Display::None, "SDL_VIDEODRIVER=dummy", 1,
         {"Problems removing files from TempSave directory, delete the directory and try again"}},
        {"x11 without a display", Data::Game, "", Display::None, "SDL_VIDEODRIVER=x11", 1,
         {"the video driver cannot start", "set DISPLAY"}},
        {"OpenGL on a display without GLX", Data::Game, "[Program Options]\n3D Acceleration=1\nFull Screen=0\n",
         Display::XvfbWithoutGlx, "VKR2_MESSAGEBOX_ANSWER=1", 1,
         {"OpenGL cannot start: the display has no OpenGL", "\"3D Acceleration=0\" in [Program Options]"}},
        {"full screen on a 1024x768 display", Data::Game, "", Display::Xvfb,
         "VKR2_MESSAGEBOX_ANSWER=1 VKR2_EXIT_AFTER_FRAMES=5", 0, {"Connection screen"}},
        // The key file's three archives are not in the folder.
        {"missing archives", Data::Game, "", Display::None, "SDL_VIDEODRIVER=dummy VKR2_EXIT_AFTER_FRAMES=5", 0,
         {"Archive data\\ARCH0.BIF is missing", "Archive data\\ARCH1.BIF is missing",
          "Archive data\\ARCH2.BIF is missing", "Sound device open: 22050 Hz"}},
        // One line of ours, none of the sound libraries'.
        {"no sound device", Data::Game, "", Display::None,
         "SDL_VIDEODRIVER=dummy VKR2_EXIT_AFTER_FRAMES=5 ALSOFT_DRIVERS=nosuchbackend", 0,
         {"no sound device: sound is off"}, {"ALSA lib", "[ALSOFT]", "Sound device open"}, {}, true},
        {"bad settings", Data::Game,
         "[Program Options]\nResolution=7\nMaximum Frame Rate=abc\nBitsPerPixel=-1\nFull Screen=0\nVolume Music=300\n",
         Display::None, "SDL_VIDEODRIVER=dummy VKR2_EXIT_AFTER_FRAMES=5", 0,
         {"Resolution=7 in [Program Options] is out of range: 800 is used",
          "Maximum Frame Rate=abc in [Program Options] is out of range: 30 is used",
          "BitsPerPixel=-1 in [Program Options] is out of range: 16 is used",
          "Volume Music=300 in [Program Options] is out of range: 100 is used"},
         {},
         {"Resolution=800", "Maximum Frame Rate=30", "BitsPerPixel=16", "Volume Music=100"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTempFolder folder;
        const bool bFound = c.data == Data::Game || c.data == Data::NoSounds || c.data == Data::NoPanels ||
                            c.data == Data::StuckTemp || c.data == Data::StuckTempSave;
        if (bFound)
            MakeGameFolder(folder.Path());
        for (auto [data, pszFolder] : {std::pair{Data::StuckTemp, "temp"}, std::pair{Data::StuckTempSave, "tempsave"}})
            if (c.data == data) {
                fs::create_directories(folder.Path() / pszFolder);
                std::ofstream(folder.Path() / pszFolder / "stuck\\file.tmp") << "left by an earlier run";
            }
        if (c.data == Data::BadKeyFile)
            MakeGameFolder(folder.Path(), fixtures::KeyFault::BadSignature);
        if (c.data == Data::TruncatedKeyFile)
            MakeGameFolder(folder.Path(), fixtures::KeyFault::ResourceCountPastEnd);
        if (c.data == Data::NoSounds)
            fs::remove(folder.Path() / "override" / "SOUNDS.INI");
        if (c.data == Data::NoPanels)
            fs::remove(folder.Path() / "override" / "GUICONN.SNU");
        if (c.data == Data::NoKeyFile)
            fs::create_directories(folder.Path() / "override");
        if (*c.pszSettings)
            std::ofstream(folder.Path() / "Velkara2.ini") << c.pszSettings;
        std::string sEnvironment = c.pszEnvironment;
        std::unique_ptr<CXServer> pServer;
        if (c.display != Display::None) {
            pServer = std::make_unique<CXServer>(std::string("-screen 0 1024x768x24") +
                                                 (c.display == Display::XvfbWithoutGlx ? " -extension GLX" : ""));
            ASSERT_FALSE(pServer->Display().empty()) << "Xvfb does not start";
            sEnvironment += " DISPLAY=" + pServer->Display();
        }
        EXPECT_EQ(RunWithEnvironment(folder.Path(), sEnvironment, "run"), c.nExit);
        std::string sLog = ReadFileBytes(folder.Path() / "run.err");
        for (std::string sText : c.aTexts) {
            if (size_t n = sText.find("%s"); n != std::string::npos)
                sText.replace(n, 2, folder.Path().string());
            EXPECT_NE(sLog.find(sText), std::string::npos) << sText << "\n" << sLog;
        }
        for (const std::string& sText : c.aAbsent)
            EXPECT_EQ(sLog.find(sText), std::string::npos) << sText << "\n" << sLog;
        for (const std::string& sText : c.aTexts)
            if (c.bOnce) {
                EXPECT_EQ(sLog.find(sText), sLog.rfind(sText)) << sText << "\n" << sLog;
            }
        // Nothing is written into a folder without game data; with it, the log files hold what
        // standard error showed, every box's text included, and the error file the box.
        EXPECT_EQ(fs::exists(folder.Path() / "Velkara2.ini"), bFound || *c.pszSettings);
        EXPECT_EQ(fs::exists(folder.Path() / "Velkara2.log"), bFound);
        EXPECT_EQ(fs::exists(folder.Path() / "Velkara2.err"), bFound);
        std::string sIni = ReadFileBytes(folder.Path() / "Velkara2.ini");
        for (const std::string& sText : c.aIni)
            EXPECT_NE(sIni.find(sText), std::string::npos) << sText << "\n" << sIni;
        if (bFound) {
            std::string sFile = ReadFileBytes(folder.Path() / "Velkara2.log");
            EXPECT_NE(sFile.find("BEGIN LOGGING SESSION"), std::string::npos) << sFile;
            EXPECT_NE(sFile.find("Key table"), std::string::npos) << sFile;
            std::string sErrors = ReadFileBytes(folder.Path() / "Velkara2.err");
            for (const std::string& sText : c.aTexts) {
                EXPECT_NE(sFile.find(sText), std::string::npos) << sText << "\n" << sFile;
                if (c.nExit != 0) {
                    EXPECT_NE(sErrors.find(sText), std::string::npos) << sText << "\n" << sErrors;
                }
            }
        }
        EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
        // One box for a failure, none for a start that goes on.
        size_t nBox = sLog.find("MessageBox [");
        EXPECT_EQ(nBox != std::string::npos, c.nExit != 0) << sLog;
        if (nBox != std::string::npos) {
            EXPECT_EQ(sLog.find("MessageBox [", nBox + 1), std::string::npos) << sLog;
        }
    }
}

TEST(VKR2, ShowsABlackWindowOnAWhiteDesktopAndSavesItsSettingsOnSIGTERM)
{
    for (const char* pszFullScreen : {"0", "1"}) {
        SCOPED_TRACE(std::string("Full Screen=") + pszFullScreen);
        CXServer server("-screen 0 1024x768x24 -wr");
        ASSERT_FALSE(server.Display().empty()) << "Xvfb does not start";
        CTempFolder folder;
        MakeGameFolder(folder.Path());
        std::ofstream(folder.Path() / "Velkara2.ini") << "[Program Options]\nFull Screen=" << pszFullScreen << "\n";
        pid_t nPid = StartProgramRun(folder.Path(), server.Display());
        ASSERT_GT(nPid, 0);

        // The game draws nothing yet: its window shows its black background, the 800x600
        // window centred, the full screen all over.
        auto black = [](const std::vector<unsigned char>& a, int nWidth, int x, int y) {
            size_t i = ((size_t)y * nWidth + x) * 3;
            return a[i] == 0 && a[i + 1] == 0 && a[i + 2] == 0;
        };
        bool bFullScreen = *pszFullScreen == '1';
        const int aInside[][2] = {{130, 110}, {894, 110}, {130, 650}, {894, 650}, {512, 384}};
        const int aOutside[][2] = {{4, 4}, {1019, 4}, {4, 763}, {1019, 763}};
        int nWidth = 0, nHeight = 0;
        std::vector<unsigned char> aRoot;
        auto shown = [&] {
            if (aRoot.empty() || nWidth != 1024 || nHeight != 768)
                return false;
            for (const auto& point : aInside)
                if (!black(aRoot, nWidth, point[0], point[1]))
                    return false;
            for (const auto& point : aOutside)
                if (bFullScreen && !black(aRoot, nWidth, point[0], point[1]))
                    return false;
            return ReadFileBytes(folder.Path() / "run.err").find("Connection screen") != std::string::npos;
        };
        // The window goes full screen after it appears: the photograph is taken once it has.
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            aRoot = server.Photograph(nWidth, nHeight);
        } while (std::chrono::steady_clock::now() < tEnd && !shown());
        ASSERT_EQ(nWidth, 1024);
        ASSERT_EQ(nHeight, 768);
        for (const auto& point : aInside)
            EXPECT_TRUE(black(aRoot, nWidth, point[0], point[1])) << point[0] << "," << point[1];
        for (const auto& point : aOutside)
            EXPECT_EQ(black(aRoot, nWidth, point[0], point[1]), bFullScreen) << point[0] << "," << point[1];

        // SIGTERM closes as a confirmed close does: a clean exit that writes the settings back.
        ASSERT_EQ(kill(nPid, SIGTERM), 0);
        ASSERT_TRUE(WaitForRunText(folder.Path() / "run.rc", "\n", 60));
        EXPECT_EQ(ReadFileBytes(folder.Path() / "run.rc"), "0\n") << ReadFileBytes(folder.Path() / "run.err");
        std::string sIni = ReadFileBytes(folder.Path() / "Velkara2.ini");
        EXPECT_NE(sIni.find("Resolution=800"), std::string::npos) << sIni;
        EXPECT_NE(sIni.find("First Run=0"), std::string::npos) << sIni;
    }
}

TEST(VKR2, StartsWhereAnotherUsersRunLeftItsLock)
{
    CTempFolder folder;
    MakeGameFolder(folder.Path());
    // The earlier run, of this user, leaves its lock file behind, writable only by its owner
    // as files made under the usual umask are.
    ASSERT_EQ(RunProgram(folder.Path(), 5, "earlier"), 0);
    const fs::path lock = folder.Path() / "Global_Velkara2.lock";
    ASSERT_TRUE(fs::exists(lock));
    fs::permissions(lock, fs::perms(0644));
    // The second user's copy runs in the same folder, which is theirs for the run.
    fs::permissions(folder.Path(), fs::perms(0777));
    // That user may not reach the build (a build folder under a home folder): then the program
    // runs from a copy in the shared folder.
    auto reaches = [](const std::string& sPath) {
        return RunAsOtherUser([&] { return access(sPath.c_str(), X_OK) == 0 ? 0 : 1; }) == 0;
    };
    std::string sProgram = s_sProgram;
    // A build of shared libraries loads the game from the build's own folders, which a copy of
    // the program does not bring along.
    const fs::path sharedGame = fs::path(s_sProgram).parent_path() / "libTarsen.so";
    if (fs::exists(sharedGame) && !reaches(sharedGame.string()))
        GTEST_SKIP() << "the second user (id " << OTHERUSER_ID << ") cannot reach the game's library "
                     << sharedGame << ": run the suite from a folder every user can enter";
    if (!reaches(sProgram)) {
        const fs::path copy = folder.Path() / "VKR2";
        std::error_code error;
        fs::copy_file(s_sProgram, copy, error);
        fs::permissions(copy, fs::perms(0755), error);
        sProgram = copy.string();
        if (!reaches(sProgram))
            GTEST_SKIP() << "the second user (id " << OTHERUSER_ID << ") can reach neither " << s_sProgram
                         << " nor a copy in " << folder.Path() << ": run the suite from a folder every user can enter";
    }
    if (geteuid() == 0) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.Path())) {
            if (entry.path() != lock) {
                ASSERT_EQ(chown(entry.path().c_str(), OTHERUSER_ID, OTHERUSER_ID), 0) << entry.path();
            }
        }
    }
    int nExit = RunAsOtherUser([&] { return RunProgram(folder.Path(), 5, "other", sProgram); });
    EXPECT_EQ(nExit, 0);
    std::string sLog = ReadFileBytes(folder.Path() / "other.err");
    EXPECT_NE(sLog.find("Key table"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("Another copy"), std::string::npos) << sLog;
}

TEST(VKR2, RunsOnTheSampleDataHeadless)
{
    CTempFolder folder;
    ASSERT_TRUE(MakeSampleDataIn(folder.Path()));
    // Files an earlier run left in the working folders go at start.
    for (const char* pszFolder : {"temp", "tempsave"}) {
        fs::create_directories(folder.Path() / pszFolder);
        std::ofstream(folder.Path() / pszFolder / "STALE.STO") << "left by an earlier run";
    }
    EXPECT_EQ(RunProgram(folder.Path(), 30, "run"), 0);
    std::string sLog = ReadFileBytes(folder.Path() / "run.err");
    EXPECT_EQ(sLog.find("cannot be opened"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("gave up waiting"), std::string::npos) << "the search thread ended at once\n" << sLog;
    // The stale files are gone; temp holds only the talk table's override pair, which the
    // connection screen opens there.
    for (const char* pszFolder : {"temp", "tempsave"}) {
        EXPECT_TRUE(fs::is_directory(folder.Path() / pszFolder)) << pszFolder;
        for (const auto& entry : fs::directory_iterator(folder.Path() / pszFolder))
            EXPECT_TRUE(std::string(pszFolder) == "temp" && (entry.path().filename() == "default.toh" ||
                                                             entry.path().filename() == "default.tot"))
                << entry.path();
    }
    // The master engine hands over at once; the sample has every picture the pointer needs.
    EXPECT_NE(sLog.find("Connection screen"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("cannot be had"), std::string::npos) << sLog;
    // A report names its source file and line: the sample is whole, so a normal run has none.
    EXPECT_EQ(sLog.find(".cpp("), std::string::npos) << sLog;
}

// The sample's introduction plays at start, from the connection screen's first tick: the run
// ends normally and the movie counts as seen.
TEST(VKR2, PlaysTheSampleIntroductionAtStart)
{
    CTempFolder folder;
    ASSERT_TRUE(MakeSampleDataIn(folder.Path()));
    EXPECT_EQ(RunProgram(folder.Path(), 60, "intro"), 0) << ReadFileBytes(folder.Path() / "intro.err");
    EXPECT_NE(ReadFileBytes(folder.Path() / "Velkara2.ini").find("INTRO=1"), std::string::npos)
        << ReadFileBytes(folder.Path() / "intro.err");
}

// The sample under Xvfb: the introduction covers the window from the start, its first frame
// first, then the connection screen takes over with the pointer the movie had hidden. The
// introduction is the sample's own size and sound at one frame a second, so that a photograph
// of the display, which takes a good part of a 30th of a second, finds its first frame.
TEST(VKR2, ShowsTheIntroductionsFirstFrameThenTheConnectionScreen)
{
    CXServer server("-screen 0 1024x768x24");
    ASSERT_FALSE(server.Display().empty()) << "Xvfb does not start";
    CTempFolder folder;
    ASSERT_TRUE(MakeSampleDataIn(folder.Path()));
    std::string sError;
    ASSERT_TRUE(fixtures::WriteMovieFile("size 640 480\nframes 3\nrate 1\ntone 440 22050\n",
                                         (folder.Path() / "override" / "INTRO.mve").string(), &sError))
        << sError;
    // The pointer goes to the window's middle while the movie hides it.
    std::ofstream(folder.Path() / "replay.txt") << "3 move 400 300\n";
    const pid_t nPid = StartProgramRun(folder.Path(), server.Display(), "VKR2_INPUT_REPLAY=replay.txt");
    ASSERT_GT(nPid, 0);
    // The 800 x 600 window is centred on the display: its (400, 300) is the display's (512, 384);
    // the 640 x 480 picture covers the display's 192..831 x 144..623.
    int nWidth = 0, nHeight = 0;
    std::vector<unsigned char> aRoot;
    auto colourAt = [&](int x, int y) -> uint32_t {
        const size_t i = ((size_t)y * nWidth + x) * 3;
        return ((uint32_t)aRoot[i] << 16) | ((uint32_t)aRoot[i + 1] << 8) | aRoot[i + 2];
    };
    auto frameShown = [&](int nFrame) {
        const uint32_t c = fixtures::MovieFrameColour(nFrame);
        return colourAt(200, 150) == c && colourAt(820, 610) == c && colourAt(512, 384) == c;
    };
    // tools/sample/images/CURSOR.pgm: its top-left pixel is grey level 1 (0x555555).
    auto connectionShown = [&] { return colourAt(512, 384) == 0x555555; };
    int nFirstFrame = -1;
    bool bMovieSeen = false, bConnection = false;
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < tEnd && !bConnection) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        aRoot = server.Photograph(nWidth, nHeight);
        if (aRoot.empty() || nWidth != 1024 || nHeight != 768)
            continue;
        for (int k = 0; k < 3 && nFirstFrame < 0; ++k)
            nFirstFrame = frameShown(k) ? k : -1;
        bMovieSeen = bMovieSeen || nFirstFrame >= 0;
        bConnection = bMovieSeen && connectionShown();
    }
    EXPECT_EQ(nFirstFrame, 0) << ReadFileBytes(folder.Path() / "run.err");
    EXPECT_TRUE(bConnection) << ReadFileBytes(folder.Path() / "run.err");
    if (bConnection) {
        for (int k = 0; k < 3; ++k)
            EXPECT_NE(colourAt(200, 150), fixtures::MovieFrameColour(k));
    }
    ASSERT_EQ(kill(nPid, SIGTERM), 0);
    ASSERT_TRUE(WaitForRunText(folder.Path() / "run.rc", "\n", 60));
    EXPECT_EQ(ReadFileBytes(folder.Path() / "run.rc"), "0\n") << ReadFileBytes(folder.Path() / "run.err");
    EXPECT_NE(ReadFileBytes(folder.Path() / "Velkara2.ini").find("INTRO=1"), std::string::npos);
    const std::string sLog = ReadFileBytes(folder.Path() / "run.err");
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("Movie "), std::string::npos) << sLog; // no movie refused
}

// The sample's rule set, read by the game object the application builds at start.
TEST(VKR2, TheSampleDataRulesLoadWithTheGame)
{
    CTestApplication test;
    ASSERT_TRUE(MakeSampleDataIn(test.Folder().Path()));
    CTarsenSarnic& app = static_cast<CTarsenSarnic&>(test.App());
    app.Init(nullptr);
    ASSERT_NE(app.GetObjectGame(), nullptr);
    const CRuleTables& rules = app.GetObjectGame()->m_cRuleTables;
    CResRef area;
    POINT pt{0, 0};
    rules.GetStartArea(area, pt);
    EXPECT_EQ(area, CResRef("AR0100"));
    EXPECT_EQ(pt.x, 320);
    EXPECT_EQ(pt.y, 240);
    CDerivedStats stats;
    stats.SetClassLevel(5, 1);
    stats.m_nXP = 3500;
    EXPECT_EQ(rules.GetSavingThrow(CAIObjectType(0, 0, 4), stats, 0, CRuleTables::FORTITUDE), 4);
    rules.UpdateLevelFromXP(5, stats, nullptr);
    EXPECT_EQ(stats.GetClassLevel(5), 3);
    EXPECT_EQ(rules.GetExperienceForLevel(5), 10000);
    EXPECT_GE(rules.GetLoadingHintCount(), 0);
}

// The sample's sounds, from the compressed sound archive: plain and compressed waves, mono
// and stereo, decode to the length their tone was written with and play on the null device.
TEST(VKR2, TheSampleDataSoundsDecodeAndPlay)
{
    setenv("ALSOFT_DRIVERS", "null", 0); // headless, unless the run names another device
    CTestApplication test;
    ASSERT_TRUE(MakeSampleDataIn(test.Folder().Path()));
    CTarsenSarnic& app = static_cast<CTarsenSarnic&>(test.App());
    app.Init(nullptr);
    ASSERT_TRUE(app.cSoundMixer.Init(nullptr, 16, app.GetMaxSoundChannel()));
    struct Case {
        const char* pszName;
        BOOL bCompressed;
        WORD nChannels;
        DWORD nMilliseconds;
    };
    const Case aCases[] = {
        {"GAM_01", FALSE, 1, 120}, {"GAM_02", FALSE, 2, 150}, {"GAM_03", TRUE, 1, 200},
        {"GAM_04", TRUE, 2, 200},  {"GAM_09", FALSE, 1, 40},  {"AMBWIND", FALSE, 1, 2000},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CResHelper<CResWave, 4> wave;
        wave.SetResRef(CResRef(c.pszName), FALSE, TRUE);
        ASSERT_NE(wave.GetRes(), nullptr);
        ASSERT_NE(wave.GetRes()->Demand(), nullptr);
        const WAVEFORMATEX* pFormat = wave.GetRes()->GetWaveFormat();
        ASSERT_NE(pFormat, nullptr);
        EXPECT_EQ(wave.GetRes()->IsCompressed(), c.bCompressed);
        EXPECT_EQ(pFormat->nChannels, c.nChannels);
        EXPECT_EQ(wave.GetRes()->GetDataLength(), 22050u * c.nMilliseconds / 1000 * 2 * c.nChannels);
        std::vector<BYTE> aSamples(wave.GetRes()->GetDataLength());
        DWORD nRead = wave.GetRes()->ReadData(aSamples.data());
        EXPECT_EQ(nRead, c.bCompressed ? aSamples.size() : 0u);
        EXPECT_NE(std::count(aSamples.begin(), aSamples.end(), 0), (long)aSamples.size()); // not silence
        wave.GetRes()->Release();
        CSound sound{CResRef(c.pszName)};
        sound.SetChannel(5, 0);
        EXPECT_TRUE(sound.Play(FALSE));
    }
    app.cSoundMixer.CleanUp();
}

// The sample data under Xvfb: the program hands over from its master engine to the connection
// screen, and input replayed into its event queue drives it: the pointer, drawn from the
// sample's cursor art, follows the replayed mouse to the middle of the centred window.
TEST(VKR2, ReachesTheConnectionScreenAndFollowsReplayedInput)
{
    CXServer server("-screen 0 1024x768x24");
    ASSERT_FALSE(server.Display().empty()) << "Xvfb does not start";
    CTempFolder folder;
    ASSERT_TRUE(MakeSampleDataIn(folder.Path()));
    // Without the start-up movie, which would cover the screen the test looks at.
    fs::remove(folder.Path() / "override" / "INTRO.mve");
    std::ofstream(folder.Path() / "replay.txt") << "# the pointer to the window's middle, then a click\n"
                                                   "3 move 400 300\n6 left down 400 300\n8 left up 400 300\n";
    pid_t nPid = StartProgramRun(folder.Path(), server.Display(), "VKR2_INPUT_REPLAY=replay.txt");
    ASSERT_GT(nPid, 0);
    // tools/sample/images/CURSOR.pgm: its top-left pixel is grey level 1 (0x555555), and the
    // window's (400, 300) is the display's (512, 384).
    int nWidth = 0, nHeight = 0;
    std::vector<unsigned char> aRoot;
    auto pointerShown = [&] {
        if (aRoot.empty() || nWidth != 1024 || nHeight != 768)
            return false;
        size_t i = ((size_t)384 * nWidth + 512) * 3;
        return aRoot[i] == 0x55 && aRoot[i + 1] == 0x55 && aRoot[i + 2] == 0x55;
    };
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        aRoot = server.Photograph(nWidth, nHeight);
    } while (std::chrono::steady_clock::now() < tEnd && !pointerShown());
    EXPECT_TRUE(pointerShown());
    // The sample's 2D mode shows its frames without starting an OpenGL driver: an idle screen
    // costs only the copy of its picture.
    int nGLThreads = 0;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(nPid) + "/task"))
        nGLThreads += ReadFileBytes(task.path() / "comm").rfind("llvmpipe", 0) == 0 ? 1 : 0;
    EXPECT_EQ(nGLThreads, 0);
    ASSERT_EQ(kill(nPid, SIGTERM), 0);
    ASSERT_TRUE(WaitForRunText(folder.Path() / "run.rc", "\n", 60));
    EXPECT_EQ(ReadFileBytes(folder.Path() / "run.rc"), "0\n");
    std::string sLog = ReadFileBytes(folder.Path() / "run.err");
    EXPECT_NE(sLog.find("Connection screen"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("Input replay"), std::string::npos) << sLog; // every line was read
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
}

// The sample data headless, driven by replayed input: new game on the connection screen opens
// the party screen on its pre-made parties, whose Esc asks the quit question; answered with
// Enter, it leads to the title screen; there
// single player, Esc back to the main menu, quit and its question answered with Enter. The
// program ends by itself, with its settings written.
TEST(VKR2, QuitsFromTheTitleMenuAfterItsQuestion)
{
    CTempFolder folder;
    ASSERT_TRUE(MakeSampleDataIn(folder.Path()));
    // Without the start-up movie, whose length under a loaded machine would move the replay.
    fs::remove(folder.Path() / "override" / "INTRO.mve");
    // The window is 800 x 600 (tools/sample/archives): the connection screen's new game at
    // (630, 230), the title menu's buttons 200 x 40 at x 300, from y 220 down by 50.
    std::ofstream(folder.Path() / "replay.txt") << "# new game, once the start-up is over\n"
                                                   "60 move 630 230\n62 left down 630 230\n64 left up 630 230\n"
                                                   "# Esc on the pre-made parties asks the quit question; yes\n"
                                                   "80 key 27 down\n82 key 27 up\n"
                                                   "90 key 13 down\n92 key 13 up\n"
                                                   "# single player, then back to the main menu\n"
                                                   "110 move 400 240\n111 left down 400 240\n113 left up 400 240\n"
                                                   "120 key 27 down\n122 key 27 up\n"
                                                   "# quit, and yes\n"
                                                   "130 move 400 390\n131 left down 400 390\n133 left up 400 390\n"
                                                   "140 key 13 down\n142 key 13 up\n";
    const int nExit = RunWithEnvironment(
        folder.Path(), "SDL_VIDEODRIVER=dummy VKR2_INPUT_REPLAY=replay.txt VKR2_EXIT_AFTER_FRAMES=3000", "quit");
    EXPECT_EQ(nExit, 0);
    const std::string sLog = ReadFileBytes(folder.Path() / "quit.err");
    const size_t nConnection = sLog.find("Connection screen"), nTitle = sLog.find("Title screen\n");
    EXPECT_NE(nConnection, std::string::npos) << sLog;
    EXPECT_NE(nTitle, std::string::npos) << sLog;
    EXPECT_LT(nConnection, nTitle) << sLog;
    EXPECT_NE(sLog.find("Title screen: quit"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("Input replay"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("cannot be shown"), std::string::npos) << sLog;
    EXPECT_NE(ReadFileBytes(folder.Path() / "Velkara2.ini").find("Screen Position X"), std::string::npos);
}

// The sample data headless, driven by replayed input, from the title screen to the creation
// screen: new game on the connection screen, Esc and Enter on the party screen lead to the
// title screen; there either multiplayer and its create-character button start a character for
// a file only, or single player and its new game start a new game's first character. Its main
// panel at step 0 shows the introduction; real clicks on the gender step and on the done of the
// gender and portrait pop-ups advance it to step 1, whose summary names the template's gender;
// on through the steps to the skills and feats, whose points spent finish step 5.
TEST(VKR2, CreatesACharacterFromTheTitleScreen)
{
    // The window is 800 x 600: the title menu's buttons 200 x 40 at x 300 from y 220 down by
    // 50; the creation screen's steps at (20, 40 + 50 n) 160 x 40, the pop-ups' done at
    // (410, 450) 100 x 30 and their first two choices at (170, 120) and (295, 120) 120 x 30
    // (tools/sample/archives/GUICG.panels): male, human and its second subrace, a paladin and
    // its second order or a wizard and its first school, lawful good, then a reroll of the
    // abilities and done: step 5. There every skill row's raise twice and the first feat; the
    // wizard then has its spells chosen for it and memorises the first it knows: step 6.
    struct Case {
        const char* pszName;
        const char* pszMenu;   // the two clicks on the title menu
        const char* pszClass;  // the class and its order or school
        const char* pszSpells; // after the feats' done
    };
    const Case aCases[] = {
        {"multiplayer, create character, paladin",
         "110 move 400 290\n111 left down 400 290\n113 left up 400 290\n"
         "120 move 400 240\n121 left down 400 240\n123 left up 400 240\n",
         "320 move 230 237\n322 left down 230 237\n324 left up 230 237\n"
         "335 move 355 135\n337 left down 355 135\n339 left up 355 135\n",
         ""},
        // The second click on the same button waits past the double-click time.
        {"single player, new game, wizard",
         "110 move 400 240\n111 left down 400 240\n113 left up 400 240\n"
         "135 move 402 242\n136 left down 402 242\n138 left up 402 242\n",
         "320 move 230 305\n322 left down 230 305\n324 left up 230 305\n"
         "335 move 230 135\n337 left down 230 135\n339 left up 230 135\n",
         "610 move 230 465\n612 left down 230 465\n614 left up 230 465\n"
         "625 move 460 465\n627 left down 460 465\n629 left up 460 465\n"
         "640 move 195 142\n642 left down 195 142\n644 left up 195 142\n"
         "652 move 255 142\n654 left down 255 142\n656 left up 255 142\n"
         "670 move 460 465\n672 left down 460 465\n674 left up 460 465\n"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTempFolder folder;
        ASSERT_TRUE(MakeSampleRunIn(folder.Path()));
        std::ofstream(folder.Path() / "replay.txt")
            << "60 move 630 230\n62 left down 630 230\n64 left up 630 230\n"
               "80 key 27 down\n82 key 27 up\n"
               "90 key 13 down\n92 key 13 up\n"
            << c.pszMenu
            << "150 move 100 60\n155 left down 100 60\n160 left up 100 60\n"
               "165 move 230 135\n167 left down 230 135\n169 left up 230 135\n"
               "180 move 460 465\n185 left down 460 465\n190 left up 460 465\n"
               "210 move 460 465\n215 left down 460 465\n220 left up 460 465\n"
               "240 move 100 110\n245 left down 100 110\n250 left up 100 110\n"
               "260 move 230 135\n262 left down 230 135\n264 left up 230 135\n"
               "275 move 355 135\n277 left down 355 135\n279 left up 355 135\n"
               "290 move 460 465\n292 left down 460 465\n294 left up 460 465\n"
               "305 move 100 160\n307 left down 100 160\n309 left up 100 160\n"
            << c.pszClass
            << "350 move 460 465\n352 left down 460 465\n354 left up 460 465\n"
               "365 move 100 210\n367 left down 100 210\n369 left up 100 210\n"
               "380 move 230 135\n382 left down 230 135\n384 left up 230 135\n"
               "395 move 460 465\n397 left down 460 465\n399 left up 460 465\n"
               "410 move 100 260\n412 left down 100 260\n414 left up 100 260\n"
               "425 move 220 465\n427 left down 220 465\n429 left up 220 465\n"
               "445 move 460 465\n447 left down 460 465\n449 left up 460 465\n"
               // Step 5: every skill row's raise twice, done; the first feat, done.
               "460 move 100 310\n462 left down 100 310\n464 left up 100 310\n"
               "476 move 312 131\n477 left down 312 131\n478 left up 312 131\n"
               "480 move 312 131\n481 left down 312 131\n482 left up 312 131\n"
               "484 move 312 157\n485 left down 312 157\n486 left up 312 157\n"
               "488 move 312 157\n489 left down 312 157\n490 left up 312 157\n"
               "492 move 312 183\n493 left down 312 183\n494 left up 312 183\n"
               "496 move 312 183\n497 left down 312 183\n498 left up 312 183\n"
               "500 move 312 209\n501 left down 312 209\n502 left up 312 209\n"
               "504 move 312 209\n505 left down 312 209\n506 left up 312 209\n"
               "508 move 312 235\n509 left down 312 235\n510 left up 312 235\n"
               "512 move 312 235\n513 left down 312 235\n514 left up 312 235\n"
               "516 move 312 261\n517 left down 312 261\n518 left up 312 261\n"
               "520 move 312 261\n521 left down 312 261\n522 left up 312 261\n"
               "524 move 312 287\n525 left down 312 287\n526 left up 312 287\n"
               "528 move 312 287\n529 left down 312 287\n530 left up 312 287\n"
               "532 move 312 313\n533 left down 312 313\n534 left up 312 313\n"
               "536 move 312 313\n537 left down 312 313\n538 left up 312 313\n"
               "540 move 312 339\n541 left down 312 339\n542 left up 312 339\n"
               "544 move 312 339\n545 left down 312 339\n546 left up 312 339\n"
               "548 move 312 365\n549 left down 312 365\n550 left up 312 365\n"
               "552 move 312 365\n553 left down 312 365\n554 left up 312 365\n"
               "562 move 460 465\n564 left down 460 465\n566 left up 460 465\n"
               "578 move 312 131\n580 left down 312 131\n582 left up 312 131\n"
               "590 move 460 465\n592 left down 460 465\n594 left up 460 465\n"
            << c.pszSpells;
        const int nExit = RunWithEnvironment(
            folder.Path(), "SDL_VIDEODRIVER=dummy VKR2_INPUT_REPLAY=replay.txt VKR2_EXIT_AFTER_FRAMES=900", "create");
        EXPECT_EQ(nExit, 0);
        const std::string sLog = ReadFileBytes(folder.Path() / "create.err");
        const size_t nTitle = sLog.find("Title screen\n"), nStep0 = sLog.find("Creation screen: step 0"),
                     nStep1 = sLog.find("Creation screen: step 1"), nStep2 = sLog.find("Creation screen: step 2"),
                     nStep5 = sLog.find("Creation screen: step 5"), nStep6 = sLog.find("Creation screen: step 6");
        EXPECT_NE(nTitle, std::string::npos) << sLog;
        ASSERT_NE(nStep0, std::string::npos) << sLog;
        ASSERT_NE(nStep1, std::string::npos) << sLog;
        EXPECT_LT(nTitle, nStep0) << sLog;
        EXPECT_LT(nStep0, nStep1) << sLog;
        ASSERT_NE(nStep2, std::string::npos) << sLog;
        EXPECT_LT(nStep1, nStep2) << sLog;
        ASSERT_NE(nStep5, std::string::npos) << sLog;
        EXPECT_LT(nStep2, nStep5) << sLog;
        ASSERT_NE(nStep6, std::string::npos) << sLog;
        EXPECT_LT(nStep5, nStep6) << sLog;
        EXPECT_EQ(sLog.find("Input replay"), std::string::npos) << sLog;
        EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
    }
}

// The sample's connection screen in the day picture (the time zone puts the local hour at
// noon), then a real click on its new-game button: a single-player session is hosted and the
// settings file keeps no password.
TEST(VKR2, OpensOnTheConnectionScreenAndStartsASinglePlayerGame)
{
    CXServer server("-screen 0 1024x768x24");
    ASSERT_FALSE(server.Display().empty()) << "Xvfb does not start";
    CTempFolder folder;
    ASSERT_TRUE(MakeSampleDataIn(folder.Path()));
    // Without the start-up movie, which would cover the screen the test looks at.
    fs::remove(folder.Path() / "override" / "INTRO.mve");
    // A password an older copy left in the sample's own [Multiplayer] section.
    WritePrivateProfileStringA("Multiplayer", "Session Password", "plain", (folder.Path() / "Velkara2.ini").c_str());
    // The new-game button (tools/sample/archives/GUICONN.panels) at window (630, 230).
    std::ofstream(folder.Path() / "replay.txt") << "# a click on new game once the start-up is over\n"
                                                   "60 move 630 230\n62 left down 630 230\n64 left up 630 230\n";
    const time_t nNow = time(nullptr);
    struct tm utc {};
    gmtime_r(&nNow, &utc);
    const int nOffset = 12 - utc.tm_hour; // local = UTC + offset; POSIX writes it with the sign turned
    const std::string sZone = "VKR" + std::string(nOffset > 0 ? "-" : "+") + std::to_string(std::abs(nOffset));
    pid_t nPid = StartProgramRun(folder.Path(), server.Display(), "TZ=" + sZone + " VKR2_INPUT_REPLAY=replay.txt");
    ASSERT_GT(nPid, 0);
    // The window's (0, 0) is the display's (112, 84). The day picture (tools/sample/art.txt):
    // its ground at (60, 300), its top band at (60, 40), its button column's backing at
    // (510, 520); the night picture has none of these colours.
    int nWidth = 0, nHeight = 0;
    std::vector<unsigned char> aRoot;
    auto pixel = [&](int x, int y) {
        size_t i = ((size_t)(84 + y) * nWidth + (112 + x)) * 3;
        return (unsigned)aRoot[i] << 16 | (unsigned)aRoot[i + 1] << 8 | aRoot[i + 2];
    };
    auto mainPanelShown = [&] {
        return !aRoot.empty() && nWidth == 1024 && nHeight == 768 && pixel(60, 300) == 0x466E96 &&
               pixel(60, 40) == 0xC8AA5A && pixel(510, 520) == 0x283C5A;
    };
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        aRoot = server.Photograph(nWidth, nHeight);
    } while (std::chrono::steady_clock::now() < tEnd && !mainPanelShown());
    EXPECT_TRUE(mainPanelShown());
    EXPECT_TRUE(WaitForRunText(folder.Path() / "run.err", "hosted", 60)) << ReadFileBytes(folder.Path() / "run.err");
    ASSERT_EQ(kill(nPid, SIGTERM), 0);
    ASSERT_TRUE(WaitForRunText(folder.Path() / "run.rc", "\n", 60));
    EXPECT_EQ(ReadFileBytes(folder.Path() / "run.rc"), "0\n");
    std::string sLog = ReadFileBytes(folder.Path() / "run.err");
    EXPECT_NE(sLog.find("Connection screen"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("Session \"Session\" hosted by \"Player\""), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
    const std::string sIni = ReadFileBytes(folder.Path() / "Velkara2.ini");
    EXPECT_EQ(sIni.find("Session Password"), std::string::npos) << sIni;
    EXPECT_EQ(sIni.find("plain"), std::string::npos) << sIni;
}

// The sample data headless, driven by replayed input, from the connection screen's new game to
// the first area: the party screen opens on the pre-made parties. Enter there imports party 0
// (Enter acts like modify the first time) and Enter again starts the game; or party 1's or
// party 2's row, modify and the party screen's done. Either way the whole party stands in
// AR0100, the loading bar ends full and the program ends by itself. After the first way in,
// with the sample's "Cheats" on, Ctrl+Tab opens the world screen's text line, a click at
// (100, 543) (panel 6 of tools/sample/archives/GUIW08.panels) starts editing it, and the
// console's 500-gold line typed key by key runs on Return.
TEST(VKR2, StartsANewGameFromAPreMadeParty)
{
    // The window is 800 x 600: the connection screen's new game at (630, 230); the parties'
    // pop-up (tools/sample/archives/GUISP.panels) at (100, 80), its rows 1 and 2 at (245, 170)
    // and (245, 220), modify at (610, 480); the party screen's done at (710, 550).
    struct Case {
        const char* pszName;
        std::string sReplay;
        const char* pszImported;
        int nMembers;
        bool bConsole;
    };
    // Virtual keys: 162 the left Ctrl, 09 Tab, 160 the left Shift, 186 ";" (":" shifted), 57
    // and 48 "9" and "0" ("(" and ")" shifted), 13 Return.
    std::string sConsole = "300 key 162 down\n301 key 09 down\n302 key 09 up\n303 key 162 up\n"
                           "310 move 100 543\n311 left down 100 543\n313 left up 100 543\n";
    int nFrame = 320;
    auto type = [&](const std::string& sKey, bool bShift) {
        if (bShift)
            sConsole += std::to_string(nFrame++) + " key 160 down\n";
        // Read once an update: a letter typed twice goes down again two frames after it went up.
        sConsole += std::to_string(nFrame) + " key " + sKey + " down\n" + std::to_string(nFrame + 2) + " key " + sKey +
                    " up\n";
        nFrame += 4;
        if (bShift)
            sConsole += std::to_string(nFrame++) + " key 160 up\n";
    };
    const std::string sGoldWord = ConsoleWord(CCONSOLECOMMAND_ADD_FIXED_GOLD);
    for (char ch : ConsoleWord(-1))
        type(std::string(1, ch), false);
    type("186", true);
    for (char ch : sGoldWord)
        type(std::string(1, ch), false);
    type("57", true);
    type("48", true);
    type("13", false);
    const Case aCases[] = {
        {"enter twice",
         "60 move 630 230\n62 left down 630 230\n64 left up 630 230\n"
         "90 key 13 down\n92 key 13 up\n"
         "110 key 13 down\n112 key 13 up\n" +
             sConsole,
         "Party 0: 2 characters imported", 2, true},
        {"party 1 with modify, then done",
         "60 move 630 230\n62 left down 630 230\n64 left up 630 230\n"
         "90 move 245 170\n91 left down 245 170\n93 left up 245 170\n"
         "100 move 610 480\n101 left down 610 480\n103 left up 610 480\n"
         "120 move 710 550\n121 left down 710 550\n123 left up 710 550\n",
         "Party 1: 1 characters imported", 1, false},
        {"party 2's three with modify, then done",
         "60 move 630 230\n62 left down 630 230\n64 left up 630 230\n"
         "90 move 245 220\n91 left down 245 220\n93 left up 245 220\n"
         "100 move 610 480\n101 left down 610 480\n103 left up 610 480\n"
         "120 move 710 550\n121 left down 710 550\n123 left up 710 550\n",
         "Party 2: 3 characters imported", 3, false},
    };
    // The three runs go at once, each in a folder of its own: they wait on their frames.
    std::vector<std::unique_ptr<CTempFolder>> aFolders;
    std::vector<std::future<int>> aExits;
    for (const Case& c : aCases) {
        aFolders.push_back(std::make_unique<CTempFolder>());
        const fs::path folder = aFolders.back()->Path();
        ASSERT_TRUE(MakeSampleDataIn(folder));
        // Without the start-up movie, whose length under a slow build would move the replay.
        fs::remove(folder / "override" / "INTRO.mve");
        // The text line starts empty: the sample's history would hold its newest line.
        WritePrivateProfileStringA("Lua Edit", nullptr, nullptr, (folder / "Velkara2.ini").string().c_str());
        std::ofstream(folder / "replay.txt") << c.sReplay;
    }
    for (const std::unique_ptr<CTempFolder>& pFolder : aFolders)
        aExits.push_back(std::async(std::launch::async, [path = pFolder->Path()] {
            return RunWithEnvironment(path, "SDL_VIDEODRIVER=dummy VKR2_INPUT_REPLAY=replay.txt VKR2_EXIT_AFTER_FRAMES=400",
                                      "party");
        }));
    for (size_t nCase = 0; nCase < std::size(aCases); ++nCase) {
        const Case& c = aCases[nCase];
        SCOPED_TRACE(c.pszName);
        CTempFolder& folder = *aFolders[nCase];
        EXPECT_EQ(aExits[nCase].get(), 0);
        const std::string sLog = ReadFileBytes(folder.Path() / "party.err");
        EXPECT_NE(sLog.find(c.pszImported), std::string::npos) << sLog;
        EXPECT_NE(sLog.find("Character files: 3 in .\\characters\\: ARIA BRAND CORWIN"), std::string::npos) << sLog;
        EXPECT_NE(sLog.find("Game file (GAM): read, 0 party and 0 other characters, 3 variables, 4 journal entries"),
                  std::string::npos)
            << sLog;
        for (int nSlot = 0; nSlot < c.nMembers; ++nSlot)
            EXPECT_NE(sLog.find("EnterStartArea: slot " + std::to_string(nSlot) + " at"), std::string::npos) << sLog;
        // The bar ends full; its total grows with the reload of the saved game.
        EXPECT_TRUE(std::regex_search(sLog, std::regex("New game: ([0-9]+) of \\1 loaded"))) << sLog;
        EXPECT_EQ(sLog.find("Load \"default\""), std::string::npos) << sLog;
        // The new game's own save, and the starting area's automatic one.
        EXPECT_TRUE(fs::exists(folder.Path() / "mpsave" / "default" / "VELKARA2.GAM"));
        bool bAutoSaved = false;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path() / "mpsave", error))
            bAutoSaved |= entry.path().filename().string().rfind("000000000-Auto-Save", 0) == 0 &&
                          fs::exists(entry.path() / "VELKARA2.SAV") && fs::exists(entry.path() / "WORLDMAP.WMP");
        EXPECT_TRUE(bAutoSaved) << sLog;
        // Each member's quick bar keeps the sample's sword (weapon slot 43) and potions (quick-item
        // slot 15): the saved party's 832-byte entries start where the game file's word at 0x20
        // says, with the quick weapon slots at 0x8c and the quick item slots at 0xfe.
        const std::string sGame = ReadFileBytes(folder.Path() / "mpsave" / "default" / "VELKARA2.GAM");
        auto word = [&](size_t n, int nBytes) {
            unsigned nValue = 0;
            for (int i = nBytes - 1; i >= 0; --i)
                nValue = nValue << 8 | (n + (size_t)i < sGame.size() ? (uint8_t)sGame[n + (size_t)i] : 0u);
            return nValue;
        };
        const size_t nParty = word(0x20, 4);
        for (int nSlot = 0; nSlot < c.nMembers; ++nSlot) {
            SCOPED_TRACE("member " + std::to_string(nSlot));
            EXPECT_EQ(word(nParty + (size_t)nSlot * 832 + 0x8c, 2), 43u);
            EXPECT_EQ(word(nParty + (size_t)nSlot * 832 + 0xfe, 2), 15u);
            // The wizard, the last member of parties 1 and 2, keeps its first spell on the first
            // quick spell (0xac, eight characters); the wardens have none.
            const bool bWizard = c.nMembers != 2 && nSlot == c.nMembers - 1;
            const size_t nQuickSpell = nParty + (size_t)nSlot * 832 + 0xac;
            EXPECT_EQ(nQuickSpell + 8 <= sGame.size() ? sGame.substr(nQuickSpell, 7) : std::string(),
                      bWizard ? std::string("SPWI101") : std::string(7, '\0'));
        }
        EXPECT_NE(sLog.find("New game: " + std::to_string(c.nMembers) + " party members in AR0100"),
                  std::string::npos)
            << sLog;
        EXPECT_EQ(sLog.find("Console: " + sGoldWord + " with 0 numbers and 0 strings") != std::string::npos,
                  c.bConsole)
            << sLog;
        EXPECT_EQ(sLog.find("Console: 500 gold for the party") != std::string::npos, c.bConsole) << sLog;
        EXPECT_EQ(sLog.find("Input replay"), std::string::npos) << sLog;
        EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
        // The area's innkeeper and merchant are stored in the older layouts; its script writes
        // the arrival and the quest into the game's chapter, the first after the prologue.
        EXPECT_NE(sLog.find("Creature data \"CRE V2.0\""), std::string::npos) << sLog;
        EXPECT_NE(sLog.find("Creature data \"CRE V9.2\""), std::string::npos) << sLog;
        EXPECT_NE(sLog.find("Journal: entry 41030 added to chapter 1"), std::string::npos) << sLog;
        EXPECT_NE(sLog.find("Journal: entry 41031 added to chapter 1"), std::string::npos) << sLog;
    }
}

// The sample data under Xvfb, keys injected into the running program's event queue: party
// 1's modify on the pre-made parties leads to the party screen, a click on its chat line
// starts editing, and the keys K, E, Y, Shift+1 typed through the window's event path show
// in the line with the caret after them; Ctrl+V then pastes the text another program holds
// on the display's clipboard (a hidden Tk window, the desktop's clipboard owner) at the caret,
// which stays before it, and Return sends the line and empties it.
TEST(VKR2, KeysTypedIntoTheWindowLandInAnEditWithItsCaret)
{
    CXServer server("-screen 0 1024x768x24");
    ASSERT_FALSE(server.Display().empty()) << "Xvfb does not start";
    CTempFolder folder;
    ASSERT_TRUE(MakeSampleRunIn(folder.Path()));
    // The 800 x 600 window: new game at (630, 230), the parties' row 1 at (245, 170) and modify
    // at (610, 480); the party screen's chat line at (400, 430), 370 x 24
    // (tools/sample/archives/GUISP.panels). Virtual key 160 is the left Shift.
    std::ofstream(folder.Path() / "replay.txt") << "60 move 630 230\n62 left down 630 230\n64 left up 630 230\n"
                                                   "90 move 245 170\n91 left down 245 170\n93 left up 245 170\n"
                                                   "100 move 610 480\n101 left down 610 480\n103 left up 610 480\n"
                                                   "130 move 700 442\n131 left down 700 442\n133 left up 700 442\n"
                                                   "140 move 600 300\n"
                                                   "150 key K down\n152 key K up\n154 key E down\n156 key E up\n"
                                                   "158 key Y down\n160 key Y up\n162 key 160 down\n164 key 1 down\n"
                                                   "166 key 1 up\n168 key 160 up\n"
                                                   "# well after the typed line was photographed; 162 is the left Ctrl\n"
                                                   "400 key 162 down\n402 key V down\n404 key V up\n406 key 162 up\n"
                                                   "# SDL waits a moment only for the owner's answer: on a busy machine\n"
                                                   "# a paste may find no text, so it is asked twice more\n"
                                                   "450 key 162 down\n452 key V down\n454 key V up\n456 key 162 up\n"
                                                   "500 key 162 down\n502 key V down\n504 key V up\n506 key 162 up\n"
                                                   "# well after the pasted line was photographed\n"
                                                   "600 key 13 down\n602 key 13 up\n";
    std::string sDir = folder.Path().string();
    // The clipboard's owner answers the program's request for its text while it runs.
    const std::string sOwner =
        "cd '" + sDir + "' && (env DISPLAY=" + server.Display() +
        " python3 -c \"import tkinter; r = tkinter.Tk(); r.withdraw(); r.clipboard_clear(); "
        "r.clipboard_append('pasted from the desktop'); r.update(); open('owner.ready', 'w').write('ready\\n'); "
        "r.mainloop()\" >owner.out 2>&1 & echo $! >owner.pid) &";
    ASSERT_EQ(std::system(sOwner.c_str()), 0);
    ASSERT_TRUE(WaitForRunText(folder.Path() / "owner.pid", "\n", 10));
    const pid_t nOwner = (pid_t)std::stol(ReadFileBytes(folder.Path() / "owner.pid"));
    struct COwnerStop {
        pid_t nPid;
        ~COwnerStop() { kill(nPid, SIGTERM); }
    } ownerStop{nOwner};
    ASSERT_TRUE(WaitForRunText(folder.Path() / "owner.ready", "\n", 60))
        << "python3's tkinter does not hold the clipboard: " << ReadFileBytes(folder.Path() / "owner.out");
    pid_t nPid = StartProgramRun(folder.Path(), server.Display(), "VKR2_INPUT_REPLAY=replay.txt");
    ASSERT_GT(nPid, 0);
    // Inside the line's frame (the window's origin is the display's (112, 84)): the pixels
    // that are neither the frame's colour (GUICHAT, 16 20 40) nor the caret's (GUICARET,
    // 250 250 120) are text; the rightmost text pixel and the caret's column.
    struct CLine {
        int nText = 0, nCaret = 0, nTextRight = -1, nCaretLeft = 800;
    };
    auto photograph = [&] {
        CLine line;
        int nWidth = 0, nHeight = 0;
        const std::vector<unsigned char> aRoot = server.Photograph(nWidth, nHeight);
        if (aRoot.empty() || nWidth != 1024 || nHeight != 768)
            return line;
        for (int wy = 432; wy < 452; ++wy)
            for (int wx = 402; wx < 768; ++wx) {
                const unsigned char* p = &aRoot[((size_t)(wy + 84) * nWidth + wx + 112) * 3];
                if (p[0] == 250 && p[1] == 250 && p[2] == 120) {
                    ++line.nCaret;
                    line.nCaretLeft = std::min(line.nCaretLeft, wx);
                } else if (!(p[0] == 16 && p[1] == 20 && p[2] == 40)) {
                    ++line.nText;
                    line.nTextRight = std::max(line.nTextRight, wx);
                }
            }
        return line;
    };
    ASSERT_TRUE(WaitForRunText(folder.Path() / "run.err", "Party 1: 1 characters imported", 120))
        << ReadFileBytes(folder.Path() / "run.err");
    // The pointer, still resting on the line after the click, counts as text, and the caret
    // shows before any key: the typed line is the one whose caret follows its text.
    CLine line;
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < tEnd &&
           !(line.nText > 40 && line.nCaret > 10 && line.nCaretLeft >= line.nTextRight - 2)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        line = photograph();
    }
    EXPECT_GT(line.nText, 40) << "no text in the chat line";
    EXPECT_GT(line.nCaret, 10) << "no caret in the chat line";
    EXPECT_GE(line.nCaretLeft, line.nTextRight - 2) << "the caret is not after the text";
    // "pasted from the desktop" is well over 100 pixels wide, and the caret stays before it.
    const int nTypedCaret = line.nCaretLeft;
    tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(150);
    while (std::chrono::steady_clock::now() < tEnd &&
           !(line.nCaret > 10 && line.nTextRight > line.nCaretLeft + 100)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        line = photograph();
    }
    EXPECT_GT(line.nCaret, 10) << "no caret after the paste";
    EXPECT_GT(line.nTextRight, line.nCaretLeft + 100) << "the clipboard's text was not pasted after the caret";
    EXPECT_GE(line.nCaretLeft, nTypedCaret) << "the paste moved the caret back";
    tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(150);
    while (std::chrono::steady_clock::now() < tEnd && line.nText > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        line = photograph();
    }
    EXPECT_EQ(line.nText, 0) << "Return left the line's text";
    ExpectRunEndsCleanly(nPid, folder.Path());
}

// The sample's hostile mage in the town's south-west corner sees the party come within its
// reach (here the new game sets the party down seven cells north-east of it) and casts its colour spray
// at the nearest member: the cone reaches both members, who stand in it and in its sight; then
// its fireball bursts among them, its chain lightning follows, and last a volley of magic
// missiles.
TEST(VKR2, TheSampleMageSpraysThePartyInItsCone)
{
    CTempFolder folder;
    ASSERT_TRUE(MakeSampleRunIn(folder.Path()));
    std::ofstream(folder.Path() / "override" / "STARTPOS.2DA")
        << "2DA V1.0\n0\n             1     2     3     4     5     6\n"
           "START_XPOS   160   190   130   160   190   130\nSTART_YPOS   370   370   370   390   390   390\n"
           "START_ROT    0     0     0     0     0     0\n";
    // The connection screen's new game at (630, 230), Enter twice on the party screen.
    std::ofstream(folder.Path() / "replay.txt") << PROGRAMRUN_NEW_GAME_REPLAY;
    const int nExit = RunWithEnvironment(
        folder.Path(), "SDL_VIDEODRIVER=dummy VKR2_INPUT_REPLAY=replay.txt VKR2_EXIT_AFTER_FRAMES=700", "mage");
    EXPECT_EQ(nExit, 0);
    const std::string sLog = ReadFileBytes(folder.Path() / "mage.err");
    ASSERT_NE(sLog.find("New game: 2 party members in AR0100"), std::string::npos) << sLog;
    const size_t nAt = sLog.find("Cone spray 97 from (");
    ASSERT_NE(nAt, std::string::npos) << sLog;
    const std::string sLine = sLog.substr(nAt, sLog.find('\n', nAt) - nAt);
    // Both members at least; the innkeeper beside them may stand in the cone too.
    const size_t nCount = sLine.find("): ");
    ASSERT_NE(nCount, std::string::npos) << sLine;
    EXPECT_GE(std::atoi(sLine.c_str() + nCount + 3), 2) << sLine;
    // Then its fireball: everything it hits stands in its circle (both members at least),
    // the skeleton far to the east is spared, and the ring keeps to its limit of 20 images.
    int nHits = 0;
    for (size_t nHit = sLog.find("Area projectile 38 at ("); nHit != std::string::npos;
         nHit = sLog.find("Area projectile 38 at (", nHit + 1)) {
        int cx = 0, cy = 0, r = 0, nId = 0, x = 0, y = 0;
        ASSERT_EQ(std::sscanf(sLog.c_str() + nHit, "Area projectile 38 at (%d, %d) radius %d hits object %d at (%d, %d)",
                              &cx, &cy, &r, &nId, &x, &y),
                  6);
        const long long dx = x - cx, dy = (long long)(y - cy) * 4 / 3;
        EXPECT_LE(dx * dx + dy * dy, (long long)r * r) << "a hit outside the circle at " << x << "," << y;
        ++nHits;
    }
    EXPECT_GE(nHits, 2) << sLog;
    const size_t nFireball = sLog.find("Fireball at (");
    ASSERT_NE(nFireball, std::string::npos) << sLog;
    int nRing = 0, nLimit = 0;
    ASSERT_EQ(std::sscanf(sLog.c_str() + sLog.find("): ", nFireball), "): %d ring images of at most %d", &nRing, &nLimit), 2);
    EXPECT_EQ(nLimit, 20);
    EXPECT_LE(nRing, nLimit);
    EXPECT_GT(nRing, 0);
    // Then its chain lightning: no creature struck twice, and at most the mage's level (5,
    // the jump limit its damage carries).
    std::vector<std::string> asStruck;
    const std::string sStrike = "Chain lightning 210 strikes ";
    for (size_t n = sLog.find(sStrike); n != std::string::npos; n = sLog.find(sStrike, n + 1))
        asStruck.push_back(sLog.substr(n + sStrike.size(), sLog.find(' ', n + sStrike.size()) - n - sStrike.size()));
    ASSERT_FALSE(asStruck.empty()) << sLog;
    EXPECT_LE(asStruck.size(), 5u) << sLog;
    EXPECT_EQ(std::set<std::string>(asStruck.begin(), asStruck.end()).size(), asStruck.size()) << sLog;
    // Last its magic missiles: a volley of three from the mage.
    const size_t nVolley = sLog.find("Magic missiles 70: ");
    ASSERT_NE(nVolley, std::string::npos) << sLog;
    EXPECT_EQ(std::atoi(sLog.c_str() + nVolley + 19), 3) << sLog.substr(nVolley, 80);
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
}

// The sample's hostile conjurer stands at the north end of the North Road's walled corridor
// (AR0200, whose start tables the test's copy sets the new game in, ten cells down the
// corridor, as near as the conjurer waits for). Headless: it sees the party and casts down the
// corridor its lightning bolt, which
// turns off the south wall and the north one in turn, five times at most; its scorcher
// burns its target; its wall of moonlight and its wall of fire stand at once, one of each;
// last its whirlwind wanders, striking at most eight times.
TEST(VKR2, TheNorthRoadConjurerCastsItsBoltDownTheCorridor)
{
    CTempFolder folder;
    ASSERT_TRUE(MakeSampleRunIn(folder.Path()));
    std::ofstream(folder.Path() / "override" / "STARTARE.2DA")
        << "2DA V1.0\n0\n             VALUE\nSTART_AREA   AR0200\nSTART_XPOS   320\nSTART_YPOS   290\n";
    std::ofstream(folder.Path() / "override" / "STARTPOS.2DA")
        << "2DA V1.0\n0\n             1     2     3     4     5     6\n"
           "START_XPOS   320   350   290   320   350   290\nSTART_YPOS   290   290   290   300   300   300\n"
           "START_ROT    0     0     0     0     0     0\n";
    std::ofstream(folder.Path() / "replay.txt") << PROGRAMRUN_NEW_GAME_REPLAY;
    const pid_t nPid = StartProgramRun(folder.Path(), "", "VKR2_INPUT_REPLAY=replay.txt", "road");
    ASSERT_GT(nPid, 0);
    const fs::path log = folder.Path() / "road.err";
    const bool bStarted = WaitForRunText(log, "New game: 2 party members in AR0200", 300);
    // The whirlwind comes last; it wanders onto the party a little later, as a loaded machine
    // allows.
    const bool bWind = bStarted && WaitForRunText(log, "Whirlwind 305 from (", 180);
    const bool bBuffeted = bWind && WaitForRunText(log, "Projectile 305 strikes ", 120);
    kill(nPid, SIGTERM);
    EXPECT_TRUE(WaitForRunText(folder.Path() / "road.rc", "\n", 120));
    const std::string sLog = ReadFileBytes(log);
    ASSERT_TRUE(bStarted) << sLog;
    ASSERT_TRUE(bWind) << sLog;
    EXPECT_TRUE(bBuffeted) << sLog;
    EXPECT_EQ(ReadFileBytes(folder.Path() / "road.rc"), "0\n") << sLog;
    // The bolt leaves the conjurer southward and turns off the ends of the corridor in turn:
    // the south one's three rows (y 468-503), then the north one's (y 96-131).
    ASSERT_NE(sLog.find("Bouncing bolt 207 from (320, "), std::string::npos) << sLog;
    std::vector<int> aTurns;
    const std::string sTurn = "Bouncing bolt 207 reflects at (";
    for (size_t n = sLog.find(sTurn); n != std::string::npos; n = sLog.find(sTurn, n + 1)) {
        int x = 0, y = 0;
        ASSERT_EQ(std::sscanf(sLog.c_str() + n + sTurn.size(), "%d, %d", &x, &y), 2);
        aTurns.push_back(y);
    }
    ASSERT_GE(aTurns.size(), 2u) << sLog;
    EXPECT_LE(aTurns.size(), 5u) << "the sixth wall ends the bolt";
    for (size_t i = 0; i < aTurns.size(); ++i) {
        SCOPED_TRACE(i);
        if (i % 2 == 0)
            EXPECT_GE(aTurns[i], 468);
        else
            EXPECT_LE(aTurns[i], 131);
    }
    EXPECT_NE(sLog.find("Projectile 207 strikes "), std::string::npos) << sLog;
    const size_t nBurn = sLog.find("Scorcher 109 burns ");
    ASSERT_NE(nBurn, std::string::npos) << sLog;
    EXPECT_NE(sLog.substr(nBurn, sLog.find('\n', nBurn) - nBurn).find("(its target)"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("Wall 304 stands at ("), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("Wall 370 stands at ("), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("Wall 304 refused"), std::string::npos) << sLog;
    int nWindHits = 0;
    for (size_t n = sLog.find("Projectile 305 strikes "); n != std::string::npos;
         n = sLog.find("Projectile 305 strikes ", n + 1))
        ++nWindHits;
    EXPECT_LE(nWindHits, 8) << sLog;
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
}

// The sample data under Xvfb, driven by replayed input: the new game of the first pre-made
// party, then a click on the area up and to the left of the party. The party's selection
// circles, photographed from the display, show where its members stand: first at the
// starting place, then on the way to the click; the first photograph also shows the action
// panel's art over the area.
TEST(VKR2, APartyWalksWhereTheAreaIsClicked)
{
    CXServer server("-screen 0 1024x768x24");
    CTempFolder folder;
    // The connection screen's new game at (630, 230), Enter twice on the party screen (import
    // party 0, start); the click at (300, 200) of the 800 x 600 window is appended once the
    // party is seen standing at (320, 240) and (350, 240) of AR0100: a loaded machine draws
    // the loading screen for many frames.
    pid_t nPid = StartNewGameRun(server, folder.Path(), ENewGameMage::Scripted);
    ASSERT_GT(nPid, 0);
    // The centre of the circles' pixels (green 250, CMarker's) in the area's part of the
    // window (the window's origin is the display's (112, 84)); the pond and the hit-point bars
    // are a greener green.
    auto circles = [&](double& x, double& y) {
        int nWidth = 0, nHeight = 0;
        const std::vector<unsigned char> aRoot = server.Photograph(nWidth, nHeight);
        double sx = 0, sy = 0;
        int n = 0;
        for (int py = 0; py < nHeight && !aRoot.empty(); ++py)
            for (int px = 0; px < nWidth; ++px) {
                const unsigned char* p = &aRoot[((size_t)py * nWidth + px) * 3];
                const int wx = px - 112, wy = py - 84;
                if (wx >= 0 && wx < 800 && wy >= 0 && wy < 433 && p[0] == 0 && p[1] == 250 && p[2] == 0) {
                    sx += px - 112;
                    sy += py - 84;
                    ++n;
                }
            }
        if (n < 20)
            return false;
        x = sx / n;
        y = sy / n;
        return true;
    };
    // The gold edge (200, 170, 90) along the top of the action panel's art (tools/sample/art.txt
    // GUIWACT), the window's rows 433 to 435, drawn over the area's frame.
    auto panelEdge = [&]() {
        int nWidth = 0, nHeight = 0;
        const std::vector<unsigned char> aRoot = server.Photograph(nWidth, nHeight);
        int n = 0;
        for (int py = 84 + 433; py < 84 + 436 && py < nHeight && !aRoot.empty(); ++py)
            for (int px = 112; px < 112 + 800 && px < nWidth; ++px) {
                const unsigned char* p = &aRoot[((size_t)py * nWidth + px) * 3];
                n += p[0] == 200 && p[1] == 170 && p[2] == 90 ? 1 : 0;
            }
        return n;
    };
    ASSERT_TRUE(WaitForRunText(folder.Path() / "run.err", "New game: 2 party members in AR0100", 120))
        << ReadFileBytes(folder.Path() / "run.err");
    double x0 = 0, y0 = 0, x = 0, y = 0;
    bool bStart = false, bWalked = false;
    int nEdge = 0;
    // A loaded machine (a sanitizer build beside other suites) draws few frames a second: the
    // wait goes on while the party is still on its way, and ends when it stands still for long.
    auto tNow = std::chrono::steady_clock::now();
    auto tEnd = tNow + std::chrono::seconds(120);
    const auto tLast = tNow + std::chrono::seconds(360);
    double xSeen = 0, ySeen = 0;
    while (std::chrono::steady_clock::now() < tEnd && !bWalked) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (!circles(x, y))
            continue;
        if (!bStart) {
            bStart = true;
            x0 = xSeen = x;
            y0 = ySeen = y;
            nEdge = panelEdge();
            std::ofstream(folder.Path() / "replay.txt", std::ios::app)
                << "+1 move 300 200\n+3 left down 300 200\n+5 left up 300 200\n";
        }
        if (std::abs(x - xSeen) + std::abs(y - ySeen) >= 2) {
            xSeen = x;
            ySeen = y;
            tEnd = std::min(tLast, std::max(tEnd, std::chrono::steady_clock::now() + std::chrono::seconds(45)));
        }
        bWalked = x < x0 - 40 && y < y0 - 30;
    }
    EXPECT_TRUE(bStart) << "no selection circles";
    EXPECT_TRUE(bWalked) << "from (" << x0 << ", " << y0 << ") to (" << x << ", " << y << ")\n"
                         << ReadFileBytes(folder.Path() / "run.err");
    // Most of the edge shows: the panel's art lies over the area, under nothing else.
    EXPECT_GT(nEdge, 3 * 800 / 2) << "the action panel's edge above the area";
    // The first circles stand where the party starts, about the middle of the area's part of
    // the window (above the command panel at 433), where the new game centres the view.
    EXPECT_NEAR(x0, 400, 60);
    EXPECT_NEAR(y0, 216, 60);
    ASSERT_EQ(kill(nPid, SIGTERM), 0);
    ASSERT_TRUE(WaitForRunText(folder.Path() / "run.rc", "\n", 60));
    EXPECT_EQ(ReadFileBytes(folder.Path() / "run.rc"), "0\n");
    const std::string sLog = ReadFileBytes(folder.Path() / "run.err");
    EXPECT_NE(sLog.find("New game: 2 party members in AR0100"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
}

// The world map on the sample data, under Xvfb with the real threads, driven by replayed
// input: after a new game of party 0 the click at AR0100's east edge (the travel cells of rows
// 36-39, at the window's (704, 419) with the start's view) walks the party there and opens the
// world map (its picture's green, tools/sample/art.txt WMBACK); the click on the North Road's
// icon (the window's (342, 52) once the view is centred on the town) travels four hours to
// AR0200, whose dusty ground then fills the area's part of the window.
TEST(VKR2, TravelsOverTheWorldMapFromTheTownsEastEdge)
{
    CXServer server("-screen 0 1024x768x24");
    CTempFolder folder;
    // The mage's spells may stop the party on its way to the edge: here it has no script.
    pid_t nPid = StartNewGameRun(server, folder.Path(), ENewGameMage::Still);
    ASSERT_GT(nPid, 0);
    // Pixels of one colour in the area's part of the window (its origin at the display's (112, 84)).
    auto count = [&](unsigned char r, unsigned char g, unsigned char b) {
        int nWidth = 0, nHeight = 0;
        const std::vector<unsigned char> aRoot = server.Photograph(nWidth, nHeight);
        int n = 0;
        for (int py = 84; py < 84 + 433 && py < nHeight && !aRoot.empty(); ++py)
            for (int px = 112; px < 112 + 800 && px < nWidth; ++px) {
                const unsigned char* p = &aRoot[((size_t)py * nWidth + px) * 3];
                n += p[0] == r && p[1] == g && p[2] == b ? 1 : 0;
            }
        return n;
    };
    auto waitFor = [&](auto fnSeen, int nSeconds) {
        const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
        while (std::chrono::steady_clock::now() < tEnd) {
            if (fnSeen())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return false;
    };
    ASSERT_TRUE(WaitForRunText(folder.Path() / "run.err", "New game: 2 party members in AR0100", 120))
        << ReadFileBytes(folder.Path() / "run.err");
    // The selection circles (CMarker's green) once the area is drawn.
    ASSERT_TRUE(waitFor([&] { return count(0, 250, 0) >= 20; }, 120)) << "no selection circles";
    // The east edge, clicked once the area takes clicks: the start save's loading screen, which
    // forgets what is pressed while it shows, has gone once the circles are drawn again.
    ASSERT_TRUE(WaitForTheWorld(folder.Path() / "run.err", 240)) << ReadFileBytes(folder.Path() / "run.err");
    ASSERT_TRUE(waitFor([&] { return count(0, 250, 0) >= 20; }, 120)) << "the world screen back after the save";
    // The pointer rests on the region half a second before the press, as a person's does.
    const bool bMap = SendRunOnce(folder.Path(), folder.Path() / "run.err",
                                  "+1 move 704 419\n+15 left down 704 419\n+21 left up 704 419\n",
                                  "World map: opened in mode 1 from AR0100", 180);
    ASSERT_TRUE(bMap) << ReadFileBytes(folder.Path() / "run.err");
    EXPECT_TRUE(waitFor([&] { return count(70, 100, 55) > 20000; }, 60)) << "the map's picture";
    std::ofstream(folder.Path() / "replay.txt", std::ios::app) << "+1 move 342 52\n+20 left down 342 52\n+24 left up 342 52\n";
    ASSERT_TRUE(WaitForRunText(folder.Path() / "run.err", "World map: the party arrived in AR0200 after 18000 ticks", 180))
        << ReadFileBytes(folder.Path() / "run.err");
    const std::string sLog = ReadFileBytes(folder.Path() / "run.err");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(sLog, match, std::regex("arrived in AR0200 after 18000 ticks; the clock went from ([0-9]+) to ([0-9]+)")));
    // Four hours on; the new area's clock stop takes back its one tick when the world runs
    // (it runs on after the start save of a single-player game, which pauses nothing).
    EXPECT_NEAR((double)(std::stoul(match[2]) - std::stoul(match[1])), 18000.0, 1.0) << "four hours on";
    // The road's ground (tools/sample/archives/AR0200.tiles, 170 150 100, as the tile palette
    // holds it a step darker) where the town's was.
    EXPECT_TRUE(waitFor([&] { return count(169, 149, 99) > 20000; }, 60)) << "the road's ground";
    ASSERT_EQ(kill(nPid, SIGTERM), 0);
    ASSERT_TRUE(WaitForRunText(folder.Path() / "run.rc", "\n", 60));
    EXPECT_EQ(ReadFileBytes(folder.Path() / "run.rc"), "0\n");
    EXPECT_EQ(ReadFileBytes(folder.Path() / "run.err").find("Assertion"), std::string::npos);
}

// The world screen's side bar and portraits on the sample data, driven through the event
// queue by replayed input: after a new game of party 0 (two members), portrait 0 is dragged
// onto portrait 1, which swaps the two party slots; then the side bar's inventory button
// opens the inventory screen. The window is 800 x 600 (tools/sample/archives/GUIW08.panels):
// portraits 0 and 1 at (25, 462) and (69, 462), the inventory button at (691, 510).
TEST(VKR2, ReordersThePartyByItsPortraitsAndOpensTheInventoryFromTheSideBar)
{
    CTempFolder folder;
    ASSERT_TRUE(MakeSampleRunIn(folder.Path()));
    std::ofstream(folder.Path() / "replay.txt") << PROGRAMRUN_NEW_GAME_REPLAY
                                                   << "250 move 25 462\n252 left down 25 462\n"
                                                   "254 move 40 462\n256 move 60 462\n258 move 69 462\n"
                                                   "260 left up 69 462\n"
                                                   "300 move 691 510\n302 left down 691 510\n304 left up 691 510\n";
    const int nExit = RunWithEnvironment(
        folder.Path(), "SDL_VIDEODRIVER=dummy VKR2_INPUT_REPLAY=replay.txt VKR2_EXIT_AFTER_FRAMES=400", "sidebar");
    EXPECT_EQ(nExit, 0);
    const std::string sLog = ReadFileBytes(folder.Path() / "sidebar.err");
    EXPECT_NE(sLog.find("New game: 2 party members in AR0100"), std::string::npos) << sLog;
    const size_t nSwap = sLog.find("Portraits: party slots 0 and 1 swapped");
    EXPECT_NE(nSwap, std::string::npos) << sLog;
    EXPECT_NE(sLog.find("Inventory screen", nSwap == std::string::npos ? 0 : nSwap), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
}

// The spellbook and the journal on the sample data under Xvfb, driven by replayed input: a new
// game of party 1 (Corwin, the sample's wizard) as above; S opens the spellbook, whose first
// known spell's icon (panel 2 at (60, 0), the icon at (20, 330) of it: (95, 345) of the window,
// tools/sample/archives/GUISPL08.panels) is clicked; its flash runs into the first slot, (80,
// 140) to (120, 180) of the window, where the photographs then show the spell's orange icon
// (SPWI101C, tools/sample/art.txt). Esc returns to the world, K readies Corwin's memorised
// stinking cloud, J opens the journal on chapter one (the game's script starts it) and Ctrl+S (162 the left Ctrl) writes it into the folder
// of the current save, here the new game's automatic one. A click into the note field below
// the entries (panel 2's control 6 at (40, 460) of it, tools/sample/archives/GUIJRNL.panels),
// "note" typed and Return add a note, and Ctrl+S writes the chapter again with it. Each step's
// input goes in once, when the log shows the state it needs. The window's origin is the
// display's (112, 84).
TEST(VKR2, MemorisesASpellAndExportsTheJournalOfTheSampleGame)
{
    CXServer server("-screen 0 1024x768x24");
    ASSERT_FALSE(server.Display().empty()) << "Xvfb does not start";
    CTempFolder folder;
    ASSERT_TRUE(MakeSampleRunIn(folder.Path()));
    std::ofstream(folder.Path() / "replay.txt") << "60 move 630 230\n62 left down 630 230\n64 left up 630 230\n"
                                                   "90 move 245 170\n91 left down 245 170\n93 left up 245 170\n"
                                                   "100 move 610 480\n101 left down 610 480\n103 left up 610 480\n"
                                                   "120 move 710 550\n121 left down 710 550\n123 left up 710 550\n";
    const pid_t nPid = StartProgramRun(folder.Path(), server.Display(), "VKR2_INPUT_REPLAY=replay.txt", "spellbook");
    ASSERT_GT(nPid, 0);
    // Orange pixels (the sample's fire missile icons) of a rectangle of the window, photographed
    // every half second until there are more than nAtLeast; the last count.
    auto orange = [&](int x0, int y0, int x1, int y1, int nAtLeast) {
        int nCount = 0;
        for (int nTry = 0; nTry < 120 && nCount <= nAtLeast; ++nTry) {
            if (nTry > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            int nWidth = 0, nHeight = 0;
            const std::vector<unsigned char> aPixels = server.Photograph(nWidth, nHeight);
            if (nWidth != 1024 || nHeight != 768)
                continue;
            nCount = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const unsigned char* p = &aPixels[((size_t)(y + 84) * nWidth + x + 112) * 3];
                    nCount += p[0] > 200 && p[1] > 60 && p[1] < 120 && p[2] < 70;
                }
        }
        return nCount;
    };
    const fs::path log = folder.Path() / "spellbook.err";
    const std::string sCtrlS = "+30 key 162 down\n+32 key 83 down\n+34 key 83 up\n+36 key 162 up\n";
    auto chapter = [&] {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path() / "mpsave", error))
            if (fs::exists(entry.path() / "Chapter 1.txt"))
                return ReadFileBytes(entry.path() / "Chapter 1.txt");
        return std::string();
    };
    // The world screen's keys wait for the start's automatic save, whose loading screen forgets
    // the keys pressed while it shows; each later input waits for what the one before did.
    auto send = [&](const std::string& sLines) { std::ofstream(folder.Path() / "replay.txt", std::ios::app) << sLines; };
    bool bSteps = WaitForRunText(log, "New game: 1 party members in AR0100", 300) &&
                  WaitForTheWorld(log, 240);
    if (bSteps)
        send("+30 key 83 down\n+32 key 83 up\n");
    bSteps = bSteps && WaitForRunText(log, "Spellbook screen: party slot 0", 120);
    // The known spell's icon drawn first: the screen is up, and its slot still empty.
    const int nKnown = bSteps ? orange(80, 330, 110, 360, 150) : 0;
    const int nSlotBefore = bSteps ? orange(80, 140, 120, 180, -1) : 0;
    if (bSteps)
        send("+30 move 95 345\n+32 left down 95 345\n+34 left up 95 345\n");
    bSteps = bSteps && WaitForRunText(log, "Spellbook screen: SPWI101 memorised at level 1", 120) &&
             WaitForRunText(log, "Spellbook screen: slot 0 shows SPWI101 (0/1)", 60);
    const int nSlotAfter = bSteps ? orange(80, 140, 120, 180, 200) : 0;
    // Esc back to the world, K (Corwin's memorised stinking cloud in the sample's key map)
    // readies it on the action bar, and J opens the journal.
    if (bSteps)
        send("+30 key 27 down\n+32 key 27 up\n+60 key 75 down\n+62 key 75 up\n");
    bSteps = bSteps && WaitForRunText(log, "Spell key: Corwin readies SPWI213", 120);
    if (bSteps)
        send("+30 key 74 down\n+32 key 74 up\n");
    bSteps = bSteps && WaitForRunText(log, "Journal screen: chapter 1", 120);
    if (bSteps)
        send(sCtrlS);
    bSteps = bSteps && WaitForRunText(log, "Journal: chapter 1 written to", 120);
    const std::string sChapter = chapter();
    // The note's keys a frame apart: several go down between two updates, each taken once.
    if (bSteps)
        send("+30 move 300 490\n+31 left down 300 490\n+33 left up 300 490\n"
             "+40 key 78 down\n+41 key 78 up\n+42 key 79 down\n+43 key 79 up\n"
             "+44 key 84 down\n+45 key 84 up\n+46 key 69 down\n+47 key 69 up\n"
             "+50 key 13 down\n+52 key 13 up\n");
    bSteps = bSteps && WaitForRunText(log, "Journal screen: a note added to chapter 1", 120);
    const size_t nWritten = ReadFileBytes(log).rfind("Journal: chapter 1 written to");
    if (bSteps)
        send(sCtrlS);
    for (int nWaited = 0; bSteps && nWaited < 1200 && ReadFileBytes(log).rfind("Journal: chapter 1 written to") == nWritten;
         ++nWaited)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string sWithNote = chapter();
    kill(nPid, SIGTERM);
    EXPECT_TRUE(WaitForRunText(folder.Path() / "spellbook.rc", "\n", 120));
    const std::string sLog = ReadFileBytes(log);
    EXPECT_EQ(ReadFileBytes(folder.Path() / "spellbook.rc"), "0\n") << sLog;
    EXPECT_TRUE(bSteps) << sLog;
    EXPECT_GT(nKnown, 150) << "the known spell's icon";
    EXPECT_LT(nSlotBefore, 20) << "the slot before the spell";
    EXPECT_GT(nSlotAfter, 200) << "the spell's icon in its slot after the flash";
    EXPECT_EQ(sChapter.rfind("Chapter One:\n\n", 0), 0u) << sChapter;
    EXPECT_NE(sChapter.find("The north gate is open again"), std::string::npos) << sChapter;
    EXPECT_EQ(sChapter.find("We set out from the valley at dawn"), std::string::npos) << sChapter;
    EXPECT_NE(sWithNote.find(" : note\n\n"), std::string::npos) << sWithNote;
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
}

// Saving from the options screen on the sample data, driven by replayed input: after a new
// game of party 0, the side bar's options button (757, 535) opens the options screen, whose
// save button (400, 130) opens the save screen (tools/sample/archives/GUIOPT.panels). The
// sample's saves are taken away first, so the save folder holds only the automatic save of the
// new game's start: the new-save row is row 1, its button at (700, 145). "Alpha" typed with
// Shift (160) and Return save it as the first numbered save. Back in the world, the options
// screen opens again: its gameplay button (400, 280) opens the gameplay panel, whose darkvision
// box (322, 212) changes the game at once; Done (430, 560) and Return (400, 380) leave, and the
// game's options are written on the way out.
TEST(VKR2, SavesANewGameFromTheOptionsScreen)
{
    CTempFolder folder;
    ASSERT_TRUE(MakeSampleRunIn(folder.Path()));
    fs::remove_all(folder.Path() / "mpsave");
    // A game cannot be saved while an enemy hunts the party: here the mage has no script.
    fs::remove(folder.Path() / "override" / "MAGE.BCS");
    std::ofstream(folder.Path() / "replay.txt") << PROGRAMRUN_NEW_GAME_REPLAY
                                                   << "250 move 757 535\n252 left down 757 535\n254 left up 757 535\n"
                                                   "290 move 400 130\n292 left down 400 130\n294 left up 400 130\n"
                                                   "330 move 700 145\n332 left down 700 145\n334 left up 700 145\n"
                                                   "380 key 160 down\n382 key 65 down\n384 key 65 up\n"
                                                   "386 key 160 up\n388 key 76 down\n390 key 76 up\n"
                                                   "392 key 80 down\n394 key 80 up\n396 key 72 down\n"
                                                   "398 key 72 up\n400 key 65 down\n402 key 65 up\n"
                                                   "420 key 13 down\n422 key 13 up\n"
                                                   "460 move 757 535\n462 left down 757 535\n464 left up 757 535\n"
                                                   "490 move 400 280\n492 left down 400 280\n494 left up 400 280\n"
                                                   "520 move 322 212\n522 left down 322 212\n524 left up 322 212\n"
                                                   "550 move 430 560\n552 left down 430 560\n554 left up 430 560\n"
                                                   "580 move 400 380\n582 left down 400 380\n584 left up 400 380\n";
    const int nExit = RunWithEnvironment(
        folder.Path(), "SDL_VIDEODRIVER=dummy VKR2_INPUT_REPLAY=replay.txt VKR2_EXIT_AFTER_FRAMES=640", "save");
    EXPECT_EQ(nExit, 0);
    const std::string sLog = ReadFileBytes(folder.Path() / "save.err");
    EXPECT_NE(sLog.find("New game: 2 party members in AR0100"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("Save screen: saved \"000000004-Alpha\""), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("Save screen: text 1682 shown in the world"), std::string::npos) << sLog;
    EXPECT_TRUE(fs::exists(folder.Path() / "mpsave" / "000000004-Alpha" / "VELKARA2.GAM"));
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("missing from the talk table"), std::string::npos) << sLog;
    const std::string sSettings = ReadFileBytes(folder.Path() / "Velkara2.ini");
    EXPECT_NE(sSettings.find("Darkvision=1"), std::string::npos) << sSettings;
}

// The sample's innkeeper stands in AR0100 at (250, 200), which the new game's view shows at
// (330, 176) of the window: a click there sends the party to talk, and the innkeeper's
// conversation opens on the world screen. Its fifth reply, typed once the conversation shows,
// begins chapter two: the chapter screen shows its rising text, and Enter takes the party back
// to the world screen. Talked to again, its sixth reply ends the journey: the end movie and the
// credits play and the game gives way to the connection screen. A window close ends the run.
TEST(VKR2, TheSampleInnkeeperTalksWhenClicked)
{
    CTempFolder folder;
    ASSERT_TRUE(MakeSampleRunIn(folder.Path()));
    // The mage's area spells fall on the innkeeper and the party while they talk and may end
    // the conversation: here the mage stands without a script.
    fs::remove(folder.Path() / "override" / "MAGE.BCS");
    std::ofstream(folder.Path() / "replay.txt") << PROGRAMRUN_NEW_GAME_REPLAY
                                                   << "300 move 330 176\n302 left down 330 176\n304 left up 330 176\n";
    const pid_t nPid = StartProgramRun(folder.Path(), "", "VKR2_INPUT_REPLAY=replay.txt", "talk");
    ASSERT_GT(nPid, 0);
    // The reply key once the innkeeper's first words and their replies are shown.
    const bool bTalks = WaitForRunText(folder.Path() / "talk.err", "Dialogue: Innkeeper speaks INNKEEP", 300) &&
                        WaitForRunText(folder.Path() / "talk.err", "Dialogue: Innkeeper says \"", 120);
    const bool bChapter =
        bTalks && PressOnce(folder.Path(), folder.Path() / "talk.err", 53, "Chapter screen: chapter 2 of CHAPTERS", 240);
    // Enter is the host's Done: single player hosts its own game.
    if (bChapter)
        std::ofstream(folder.Path() / "replay.txt", std::ios::app) << "+30 key 13 down\n+32 key 13 up\n";
    const bool bDone =
        bChapter && WaitForRunText(folder.Path() / "talk.err", "Chapter screen: done, the world screen goes on", 120);
    // The second conversation's first words, after the chapter's.
    const size_t nBeforeAgain = ReadFileBytes(folder.Path() / "talk.err").size();
    if (bDone)
        std::ofstream(folder.Path() / "replay.txt", std::ios::app)
            << "+30 move 330 176\n+32 left down 330 176\n+34 left up 330 176\n";
    bool bTalksAgain = false;
    for (int nTry = 0; bDone && !bTalksAgain && nTry < 240 * 20; ++nTry) {
        bTalksAgain = ReadFileBytes(folder.Path() / "talk.err").find("Dialogue: Innkeeper says \"Welcome", nBeforeAgain) !=
                      std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const bool bEnded =
        bTalksAgain && PressOnce(folder.Path(), folder.Path() / "talk.err", 54, "Projector: END\n", 120) &&
        WaitForRunText(folder.Path() / "talk.err", "Projector: CREDITS\n", 120);
    kill(nPid, SIGTERM);
    EXPECT_TRUE(WaitForRunText(folder.Path() / "talk.rc", "\n", 120));
    const std::string sLog = ReadFileBytes(folder.Path() / "talk.err");
    EXPECT_EQ(ReadFileBytes(folder.Path() / "talk.rc"), "0\n") << sLog;
    EXPECT_NE(sLog.find("New game: 2 party members in AR0100"), std::string::npos) << sLog;
    EXPECT_TRUE(bTalks) << sLog;
    EXPECT_TRUE(bChapter) << sLog;
    EXPECT_TRUE(bDone) << sLog;
    EXPECT_TRUE(bTalksAgain) << sLog;
    EXPECT_TRUE(bEnded) << sLog;
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
}


// The innkeeper's conversation under Xvfb with the real threads: a click on the innkeeper at
// (330, 176) of the window starts it, and panel 7 (tools/sample/archives/GUIW08.panels, the
// art GUIWDLG of colour (30, 24, 18) from the window's row 316) takes the bottom of the window
// with the speaker's line in its text display (560 x 264 at (10, 326)). The display's lines are
// found as bands of rows holding text pixels: the first is the speaker's line, the second the
// first reply, "What news of the road?", whose click gives the next state's text.
TEST(VKR2, TheSampleInnkeeperSpeaksInTheDialoguePanelAndTakesAClickedReply)
{
    CXServer server("-screen 0 1024x768x24");
    CTempFolder folder;
    const pid_t nPid = StartNewGameRun(server, folder.Path(), ENewGameMage::Still, "", "talk");
    ASSERT_GT(nPid, 0);
    const fs::path log = folder.Path() / "talk.err";
    // The window's origin is the display's (112, 84). Per row of the dialogue's text display,
    // whether it holds a pixel other than the panel's art; and the art's share of the panel.
    auto photograph = [&](std::vector<bool>& abTextRows, int& nArt) {
        int nWidth = 0, nHeight = 0;
        const std::vector<unsigned char> aRoot = server.Photograph(nWidth, nHeight);
        abTextRows.assign(264, false);
        nArt = 0;
        if (aRoot.empty() || nWidth < 912 || nHeight < 684)
            return;
        for (int wy = 316; wy < 600; ++wy)
            for (int wx = 0; wx < 800; ++wx) {
                const unsigned char* p = &aRoot[((size_t)(wy + 84) * nWidth + wx + 112) * 3];
                const bool bArt = p[0] == 30 && p[1] == 24 && p[2] == 18;
                nArt += bArt ? 1 : 0;
                if (!bArt && wx >= 10 && wx < 570 && wy >= 326 && wy < 590)
                    abTextRows[(size_t)(wy - 326)] = true;
            }
    };
    // The bands of text rows, as (first row, last row) of the display.
    auto bands = [](const std::vector<bool>& abTextRows) {
        std::vector<std::pair<int, int>> aBands;
        for (int y = 0; y < (int)abTextRows.size(); ++y) {
            if (!abTextRows[(size_t)y])
                continue;
            if (!aBands.empty() && aBands.back().second >= y - 1)
                aBands.back().second = y;
            else
                aBands.push_back({y, y});
        }
        return aBands;
    };
    const bool bStarted = WaitForRunText(log, "New game: 2 party members in AR0100", 180) && WaitForTheWorld(log, 240);
    const bool bTalks =
        bStarted && SendRunOnce(folder.Path(), log, "+1 move 330 176\n+3 left down 330 176\n+5 left up 330 176\n",
                             "Dialogue: Innkeeper says \"Welcome to the Crossed Keys.\"", 180);
    // The panel is drawn in the frames after the line: the photographs wait for two bands.
    std::vector<std::pair<int, int>> aBands;
    int nArt = 0;
    for (int nTry = 0; bTalks && nTry < 240 && aBands.size() < 2; ++nTry) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        std::vector<bool> abTextRows;
        photograph(abTextRows, nArt);
        aBands = bands(abTextRows);
    }
    bool bReplied = false;
    if (aBands.size() >= 2) {
        const int y = 326 + (aBands[1].first + aBands[1].second) / 2;
        const std::string sClick = "+1 move 60 " + std::to_string(y) + "\n+3 left down 60 " + std::to_string(y) +
                                   "\n+5 left up 60 " + std::to_string(y) + "\n";
        bReplied = SendRunOnce(folder.Path(), log, sClick,
                            "Dialogue: Innkeeper says \"The road north is closed since the rains.\"", 120);
    }
    kill(nPid, SIGTERM);
    EXPECT_TRUE(WaitForRunText(folder.Path() / "talk.rc", "\n", 120));
    const std::string sLog = ReadFileBytes(log);
    EXPECT_EQ(ReadFileBytes(folder.Path() / "talk.rc"), "0\n") << sLog;
    EXPECT_TRUE(bStarted) << sLog;
    EXPECT_TRUE(bTalks) << sLog;
    // The panel's art fills most of its 800 x 284 beside the text, portrait and buttons.
    EXPECT_GT(nArt, 800 * 284 / 2);
    ASSERT_GE(aBands.size(), 2u) << "the speaker's line and a reply in the dialogue panel";
    EXPECT_TRUE(bReplied) << sLog;
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
}

// The sample's merchant stands in AR0100 at (400, 200), shown at (480, 176) of the window: a
// click sends the party to talk, and its first reply opens the shop MERCH01 on the store
// screen (tools/sample/archives/GUISTORE.panels). A click on the first stock row (45, 85),
// the quiver of 40 arrows, and on Buy (70, 435) puts them into the backpack in two stacks
// and takes their price from the party's gold: the gold label of the buy and sell panel
// (100 x 20 at (580, 30)) shows another number in the next frames.
TEST(VKR2, TheSampleMerchantOpensItsShopAndSellsArrows)
{
    CXServer server("-screen 0 1024x768x24");
    CTempFolder folder;
    // The mage's spells fall on the merchant and the party while they talk and may end the
    // conversation: here the mage stands without a script.
    const pid_t nPid = StartNewGameRun(server, folder.Path(), ENewGameMage::Still,
                                       "300 move 480 176\n302 left down 480 176\n304 left up 480 176\n", "shop");
    ASSERT_GT(nPid, 0);
    // The gold label's pixels, the window's origin being the display's (112, 84); and whether
    // they hold more than one colour, so a number is drawn there.
    auto goldLabel = [&] {
        int nWidth = 0, nHeight = 0;
        const std::vector<unsigned char> aRoot = server.Photograph(nWidth, nHeight);
        std::vector<unsigned char> aLabel;
        for (int y = 84 + 30; y < 84 + 50; ++y)
            for (int x = 112 + 580; x < 112 + 680; ++x) {
                const size_t n = ((size_t)y * nWidth + x) * 3;
                for (size_t c = 0; c < 3; ++c)
                    aLabel.push_back(n + c < aRoot.size() ? aRoot[n + c] : 0);
            }
        return aLabel;
    };
    auto drawn = [](const std::vector<unsigned char>& aLabel) {
        return std::any_of(aLabel.begin(), aLabel.end(), [&](unsigned char c) { return c != aLabel[0]; });
    };
    const bool bTalks = WaitForRunText(folder.Path() / "shop.err", "Dialogue: Merchant speaks MERCHANT", 300) &&
                        WaitForRunText(folder.Path() / "shop.err", "Dialogue: Merchant says \"", 120);
    const bool bOpened =
        bTalks && PressOnce(folder.Path(), folder.Path() / "shop.err", 49, "Store screen: MERCH01 opened", 240);
    std::vector<unsigned char> aBefore;
    for (int i = 0; bOpened && i < 30 && !drawn(aBefore); ++i) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        aBefore = goldLabel();
    }
    const bool bShown = drawn(aBefore);
    if (bShown)
        std::ofstream(folder.Path() / "replay.txt", std::ios::app)
            << "+20 move 45 85\n+22 left down 45 85\n+24 left up 45 85\n"
               "+40 move 70 435\n+42 left down 70 435\n+44 left up 70 435\n";
    const bool bBought =
        bShown && WaitForRunText(folder.Path() / "shop.err", "Store screen: 2 portions from MERCH01 into the backpack", 120);
    bool bLowered = false;
    for (int i = 0; bBought && i < 30 && !bLowered; ++i) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const std::vector<unsigned char> aAfter = goldLabel();
        bLowered = drawn(aAfter) && aAfter != aBefore;
    }
    kill(nPid, SIGTERM);
    EXPECT_TRUE(WaitForRunText(folder.Path() / "shop.rc", "\n", 120));
    const std::string sLog = ReadFileBytes(folder.Path() / "shop.err");
    EXPECT_EQ(ReadFileBytes(folder.Path() / "shop.rc"), "0\n") << sLog;
    EXPECT_TRUE(bTalks) << sLog;
    EXPECT_TRUE(bOpened) << sLog;
    EXPECT_TRUE(bShown) << sLog;
    EXPECT_TRUE(bBought) << sLog;
    EXPECT_TRUE(bLowered) << sLog;
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
}


// The sample's landlady stands in AR0100 at (180, 250), shown at (260, 226) of the window, and
// lets the rooms of INN01. The test's sample has a mage whose one spell is a chain lightning
// (2d6 a strike, no save): it hurts the party without killing it, and the hit-point bars under
// the portraits (GUIW08 panel 1 controls 50 and 51, 40 x 4 at (5, 488) and (49, 488), green
// while whole) fall short. The landlady's first reply opens the inn on its rooms panel; Rent
// (70, 435) and the question's first button (310, 365) let room 1, the party rests eight hours
// and wakes healed; Done (590, 530) goes back to the world screen, whose bars are whole again.
TEST(VKR2, RentingTheSampleInnsRoomHealsTheParty)
{
    CXServer server("-screen 0 1024x768x24");
    ASSERT_FALSE(server.Display().empty()) << "Xvfb does not start";
    CTempFolder source, folder;
    fs::copy(VKR2_SOURCE_DIR + std::string("/tools/sample"), source.Path(), fs::copy_options::recursive);
    std::ofstream(source.Path() / "scripts" / "MAGE.script")
        << "block\n"
           "trigger 16500 0 0 0 0 \"\" \"\"\n"
           "object 2 0 0 0 0 0 0 0 0 0 0 0 0\n"
           "trigger 16399 0 0 0 0 \"LOCALSCAST\" \"\"\n"
           "object 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
           "response 100\n"
           "action 30 1 0 0 0 0 \"LOCALSCAST\" \"\"\n"
           "object 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
           "action 113 0 0 0 0 0 \"SPWI502\" \"\"\n"
           "object 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
           "object 2 0 0 0 0 0 0 0 0 0 0 0 0\n";
    const std::string sMake = std::string("'") + VKR2_BINARY_DIR + "/tools/MakeSampleData' '" + source.Path().string() +
                              "' '" + folder.Path().string() + "' >/dev/null";
    ASSERT_EQ(std::system(sMake.c_str()), 0);
    fs::remove(folder.Path() / "override" / "INTRO.mve");
    std::ofstream(folder.Path() / "replay.txt") << PROGRAMRUN_NEW_GAME_REPLAY;
    const pid_t nPid = StartProgramRun(folder.Path(), server.Display(), "VKR2_INPUT_REPLAY=replay.txt", "inn");
    ASSERT_GT(nPid, 0);
    const fs::path log = folder.Path() / "inn.err";
    auto click = [&](int x, int y) {
        std::ofstream(folder.Path() / "replay.txt", std::ios::app)
            << "+1 move " << x << ' ' << y << "\n+3 left down " << x << ' ' << y << "\n+5 left up " << x << ' ' << y
            << "\n";
    };
    // Whether each member's bar reaches its last but one column in the whole bar's green: the
    // window's origin is the display's (112, 84).
    auto barsWhole = [&] {
        int nWidth = 0, nHeight = 0;
        const std::vector<unsigned char> aRoot = server.Photograph(nWidth, nHeight);
        std::vector<bool> aWhole;
        for (int x : {5 + 38, 49 + 38}) {
            const size_t n = ((size_t)(84 + 489) * nWidth + 112 + x) * 3;
            aWhole.push_back(n + 2 < aRoot.size() && aRoot[n] < 100 && aRoot[n + 1] > 150 && aRoot[n + 2] < 100);
        }
        return aWhole;
    };
    const bool bStarted = WaitForRunText(log, "New game: 2 party members in AR0100", 300);
    const bool bStruck = bStarted && WaitForRunText(log, "Chain lightning 210 strikes", 120);
    // The bars follow the hit points within a few frames: the hurt shows in a photograph.
    bool bHurt = false;
    for (int i = 0; bStruck && i < 30 && !bHurt; ++i) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const std::vector<bool> aWhole = barsWhole();
        bHurt = !aWhole[0] || !aWhole[1];
    }
    // Each click once, in the state it needs: the landlady once the world takes clicks, the
    // reply once her words are shown, each store button once the step before it shows.
    const bool bWorld = bHurt && WaitForTheWorld(log, 240);
    if (bWorld)
        click(260, 226);
    const bool bTalks = bWorld && WaitForRunText(log, "Dialogue: Landlady speaks LANDLADY", 120) &&
                        WaitForRunText(log, "Dialogue: Landlady says \"", 120);
    const bool bOpened = bTalks && PressOnce(folder.Path(), log, 49, "Store screen: INN01 opened", 240);
    // No rest for two seconds after a conversation: the inn opens at once, and a person
    // reads its panel before renting.
    if (bOpened)
        std::this_thread::sleep_for(std::chrono::seconds(3));
    if (bOpened)
        click(70, 435);
    const bool bAsked = bOpened && WaitForRunText(log, "Store screen: rest in room 1 of INN01?", 120);
    if (bAsked)
        click(310, 365);
    const bool bRented = bAsked && WaitForRunText(log, "Store screen: room 1 rented at INN01", 120);
    if (bRented)
        click(590, 530);
    const bool bBack = bRented && WaitForRunText(log, "World screen: the visit to INN01 ends", 120);
    bool bHealed = false;
    for (int i = 0; bBack && i < 60 && !bHealed; ++i) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const std::vector<bool> aWhole = barsWhole();
        bHealed = aWhole[0] && aWhole[1];
    }
    kill(nPid, SIGTERM);
    EXPECT_TRUE(WaitForRunText(folder.Path() / "inn.rc", "\n", 120));
    const std::string sLog = ReadFileBytes(log);
    EXPECT_EQ(ReadFileBytes(folder.Path() / "inn.rc"), "0\n") << sLog;
    EXPECT_TRUE(bStruck) << sLog;
    EXPECT_TRUE(bHurt) << sLog;
    EXPECT_TRUE(bTalks) << sLog;
    EXPECT_TRUE(bOpened) << sLog;
    EXPECT_TRUE(bAsked) << sLog;
    EXPECT_TRUE(bRented) << sLog;
    EXPECT_TRUE(bBack) << sLog;
    EXPECT_TRUE(bHealed) << sLog;
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
}


// Two copies of the sample folder on 127.0.0.1, headless and driven by replayed input: "+host"
// with the session's names and password in its settings, new game and create; "+connect"
// finds that host, and Enter answers the password and player-name pop-ups, which its
// settings fill. Both reach the multiplayer screen and log each other's player; the password
// stays out of both settings files; stopping the host ends the client's session, and both
// exit 0.
TEST(VKR2, HostsAndJoinsASessionInTwoCopies)
{
    CSessionCopy host;
    CSessionCopy client;
    // The password is left by an older copy: read once to fill the password fields, then removed.
    ASSERT_TRUE(SessionCopiesMake(host, client));
    host.Append(SESSIONCOPY_HOST_REPLAY);
    std::string sReplay;
    for (int nFrame = 100; nFrame < 3000; nFrame += 30)
        sReplay += std::to_string(nFrame) + " key 13 down\n" + std::to_string(nFrame + 2) + " key 13 up\n";
    client.Append(sReplay);
    ASSERT_TRUE(host.Start("+host"));
    EXPECT_TRUE(WaitForRunText(host.Log(), "Session \"Inn of the Keys\" hosted by \"Host\"", 90)) << host.ReadLog();
    ASSERT_TRUE(client.Start("+connect 127.0.0.1"));
    EXPECT_TRUE(WaitForRunText(client.Log(), "Connection: joined \"Inn of the Keys\" as \"Aria\"", 120))
        << client.ReadLog();
    EXPECT_TRUE(WaitForRunText(client.Log(), "Network: player \"Host\" is in slot", 30));
    EXPECT_TRUE(WaitForRunText(host.Log(), "Network: player \"Aria\" is in slot", 30));
    // The host's settings block reached the client whole: the digest the client logs last is
    // one the host logged as sent.
    const std::string sReceivedMark = " received";
    EXPECT_TRUE(WaitForRunText(client.Log(), "Network: settings block ", 30));
    const std::string sClientLog = client.ReadLog();
    const size_t nReceived = sClientLog.rfind(sReceivedMark);
    ASSERT_NE(nReceived, std::string::npos) << sClientLog;
    ASSERT_GE(nReceived, 8u);
    const std::string sDigest = sClientLog.substr(nReceived - 8, 8);
    EXPECT_NE(host.ReadLog().find("Network: settings block " + sDigest + " sent"), std::string::npos) << sDigest;
    for (const CSessionCopy* pCopy : {&host, &client}) {
        EXPECT_NE(pCopy->ReadLog().find("Multiplayer screen"), std::string::npos);
        EXPECT_EQ(ReadFileBytes(pCopy->Ini()).find("pw-Secret7"), std::string::npos);
    }
    EXPECT_EQ(host.Stop(), "0\n") << host.ReadLog();
    EXPECT_TRUE(WaitForRunText(client.Log(), "Network: the session is lost", 60));
    EXPECT_EQ(client.Stop(), "0\n") << client.ReadLog();
    for (const CSessionCopy* pCopy : {&host, &client})
        EXPECT_EQ(pCopy->ReadLog().find("Assertion"), std::string::npos) << pCopy->ReadLog();
}

namespace {

// Two session copies, the host at "Maximum Frame Rate" 30 with its hosting replay and the
// joining player at 40.
bool SessionCopiesOfTwoFrameRates(CSessionCopy& host, CSessionCopy& client)
{
    if (!SessionCopiesMake(host, client))
        return false;
    WritePrivateProfileStringA("Program Options", "Maximum Frame Rate", "30", host.Ini().c_str());
    WritePrivateProfileStringA("Program Options", "Maximum Frame Rate", "40", client.Ini().c_str());
    host.Append(SESSIONCOPY_HOST_REPLAY);
    return true;
}

} // namespace

// Two copies as above, the host at "Maximum Frame Rate" 30 and the joining player at 40: the
// host's version check refuses the player, which leaves the session and shows both rates on
// its connection screen; both exit 0.
TEST(VKR2, AJoiningPlayerOfAnotherFrameRateIsRefused)
{
    CSessionCopy host;
    CSessionCopy client;
    ASSERT_TRUE(SessionCopiesOfTwoFrameRates(host, client));
    // Enter answers the password and name pop-ups until the player is in (or refused).
    std::string sReplay;
    for (int nFrame = 100; nFrame < 4000; nFrame += 30)
        sReplay += std::to_string(nFrame) + " key 13 down\n" + std::to_string(nFrame + 2) + " key 13 up\n";
    client.Append(sReplay);
    ASSERT_TRUE(host.Start("+host"));
    EXPECT_TRUE(WaitForRunText(host.Log(), "Session \"Inn of the Keys\" hosted by \"Host\"", 90)) << host.ReadLog();
    ASSERT_TRUE(client.Start("+connect 127.0.0.1"));
    EXPECT_TRUE(WaitForRunText(client.Log(), "Network: version mismatch 3: host 30, here 40; the session is left",
                                   120))
        << client.ReadLog();
    EXPECT_TRUE(WaitForRunText(client.Log(),
                                   "Connection screen: refused by the host's version (3): host 30, here 40", 30))
        << client.ReadLog();
    for (CSessionCopy* pCopy : {&host, &client}) {
        EXPECT_EQ(pCopy->Stop(), "0\n") << pCopy->ReadLog();
        EXPECT_EQ(pCopy->ReadLog().find("Assertion"), std::string::npos) << pCopy->ReadLog();
    }
}

// The same refusal on the first try of a joining player who, as a person does, answers each
// pop-up once it shows and takes more than a minute over the name: the host keeps the unnamed
// join, names it, and its version check reaches the player, who reads why (no bare "The
// connection failed." message, pop-up 20, comes first).
TEST(VKR2, AJoiningPlayerSlowOverTheNameIsStillToldOfTheFrameRate)
{
    CSessionCopy host;
    CSessionCopy client;
    ASSERT_TRUE(SessionCopiesOfTwoFrameRates(host, client));
    ASSERT_TRUE(host.Start("+host"));
    ASSERT_TRUE(WaitForRunText(host.Log(), "Session \"Inn of the Keys\" hosted by \"Host\"", 90)) << host.ReadLog();
    ASSERT_TRUE(client.Start("+connect 127.0.0.1"));
    // The password pop-up, its password from the settings; then the name pop-up after the join.
    ASSERT_TRUE(WaitForRunText(client.Log(), "Connection screen: pop-up 7\n", 120)) << client.ReadLog();
    ASSERT_TRUE(client.SendOnce(SessionCopyKey(13, 10), "Connection screen: pop-up 8\n", 120)) << client.ReadLog();
    std::this_thread::sleep_for(std::chrono::seconds(70));
    EXPECT_TRUE(client.SendOnce(SessionCopyKey(13, 10), "Connection screen: refused by the host's version (3): host 30, here 40",
                                120))
        << SessionCopiesLogs(host, client);
    const std::string sClient = client.ReadLog();
    const size_t nNamed = sClient.find("Connection screen: pop-up 8\n");
    EXPECT_EQ(sClient.find("Connection screen: pop-up 20\n", nNamed), std::string::npos) << sClient;
    EXPECT_EQ(host.ReadLog().find("unfinished joins dropped"), std::string::npos) << host.ReadLog();
    for (CSessionCopy* pCopy : {&host, &client}) {
        EXPECT_EQ(pCopy->Stop(), "0\n") << pCopy->ReadLog();
        EXPECT_EQ(pCopy->ReadLog().find("Assertion"), std::string::npos) << pCopy->ReadLog();
    }
}

// The sample folder hosting "+host" with matchmaking switched on and our master server on
// 127.0.0.1: the master records the heartbeats, and its status query with a challenge gets
// the session name and the party in validated packets; the close sends the state-changed
// heartbeat.
TEST(VKR2, ReportsAHostedSessionToTheMatchmakingMaster)
{
    CTempFolder host;
    CFakeMasterServer master;
    ASSERT_NE(master.Port(), 0);
    const WORD nQueryPort = CFakeMasterServer::UnusedPort();
    ASSERT_TRUE(MakeSampleRunIn(host.Path()));
    const std::string sIni = (host.Path() / "Velkara2.ini").string();
    WritePrivateProfileStringA("Multiplayer", "Port", std::to_string(CLoopbackListener::UnusedPort()).c_str(),
                               sIni.c_str());
    WritePrivateProfileStringA("Multiplayer", "Session Name", "Inn of the Keys", sIni.c_str());
    WritePrivateProfileStringA("Multiplayer", "Player Name", "Host", sIni.c_str());
    WritePrivateProfileStringA("GameSpy", "Enabled", "1", sIni.c_str());
    WritePrivateProfileStringA("GameSpy", "Port", std::to_string(nQueryPort).c_str(), sIni.c_str());
    WritePrivateProfileStringA("GameSpy", "Master Server", master.MasterSetting().c_str(), sIni.c_str());
    WritePrivateProfileStringA("GameSpy", "Secret Key", "tK3yq9", sIni.c_str());
    // The new-game button, then pop-up 6's create button.
    std::ofstream(host.Path() / "replay.txt") << "60 move 630 230\n62 left down 630 230\n64 left up 630 230\n"
                                                 "90 move 560 460\n92 left down 560 460\n94 left up 560 460\n";
    const pid_t nHost = StartProgramRun(host.Path(), "", "VKR2_INPUT_REPLAY=replay.txt", "run", "+host");
    ASSERT_GT(nHost, 0);
    struct CStopCopy {
        pid_t nPid;
        ~CStopCopy()
        {
            if (nPid > 0)
                kill(nPid, SIGKILL);
        }
    } stop{nHost};
    EXPECT_TRUE(WaitForRunText(host.Path() / "run.err", "Matchmaking: reporting on query port " + std::to_string(nQueryPort),
                            90))
        << ReadFileBytes(host.Path() / "run.err");
    const std::string sHeartbeat = "\\heartbeat\\" + std::to_string(nQueryPort) + "\\gamename\\vkr2\\\n";
    bool bHeartbeat = false;
    for (int i = 0; i < 30 && !bHeartbeat; ++i)
        for (const std::string& sPacket : master.Collect(1000))
            bHeartbeat = bHeartbeat || sPacket == sHeartbeat;
    EXPECT_TRUE(bHeartbeat);
    // The query is read at the host's next update; it is sent again until answered.
    std::string sAnswer;
    int nPackets = 0;
    for (int i = 0; i < 30 && sAnswer.find("\\final\\") == std::string::npos; ++i) {
        master.SendQuery("\\status\\", nQueryPort, "ABCDEF");
        for (const std::string& sPacket : master.Collect(500)) {
            if (sPacket.find("\\heartbeat\\") == 0)
                continue;
            sAnswer += sPacket;
            ++nPackets;
        }
    }
    EXPECT_NE(sAnswer.find("\\hostname\\Inn of the Keys\\"), std::string::npos) << sAnswer;
    EXPECT_NE(sAnswer.find("\\player_0\\"), std::string::npos) << sAnswer;
    EXPECT_NE(sAnswer.find("\\validate\\"), std::string::npos) << sAnswer;
    EXPECT_GE(nPackets, 4);
    kill(stop.nPid, SIGTERM);
    EXPECT_TRUE(WaitForRunText(host.Path() / "run.rc", "\n", 60));
    stop.nPid = 0;
    bool bStateChanged = false;
    for (const std::string& sPacket : master.Collect(300))
        bStateChanged = bStateChanged || sPacket.find("\\statechanged\\") != std::string::npos;
    EXPECT_TRUE(bStateChanged);
    EXPECT_EQ(ReadFileBytes(host.Path() / "run.rc"), "0\n");
    EXPECT_EQ(ReadFileBytes(host.Path() / "run.err").find("Assertion"), std::string::npos) << ReadFileBytes(host.Path() / "run.err");
}

namespace {

// A photograph of the 1024 x 768 display (empty when the display has another size), read at
// window points: the window's origin is the display's (112, 84).
struct CRecordShot {
    std::vector<unsigned char> aPixels;
    int nWidth = 0, nHeight = 0;

    static CRecordShot Of(const CXServer& server)
    {
        CRecordShot shot;
        shot.aPixels = server.Photograph(shot.nWidth, shot.nHeight);
        if (shot.nWidth != 1024 || shot.nHeight != 768)
            shot.aPixels.clear();
        return shot;
    }
    // Photographs again every half second, 120 times at the most, while bAgain holds for the
    // last photograph; the last one.
    template <typename TAgain>
    static CRecordShot While(const CXServer& server, TAgain bAgain)
    {
        CRecordShot shot = Of(server);
        for (int i = 0; i < 120 && bAgain(shot); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            shot = Of(server);
        }
        return shot;
    }
    // Pixels of a window rectangle whose red or green differ between two photographs.
    static int Differing(const CRecordShot& a, const CRecordShot& b, int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y < y1 && !a.aPixels.empty() && !b.aPixels.empty(); ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t nAt = ((size_t)(y + 84) * a.nWidth + x + 112) * 3;
                n += a.aPixels[nAt] != b.aPixels[nAt] || a.aPixels[nAt + 1] != b.aPixels[nAt + 1];
            }
        return n;
    }
    // Pixels of a window rectangle that are bright (text) or yellow (headings).
    int Bright(int x0, int y0, int x1, int y1) const
    {
        return Count(x0, y0, x1, y1, [](const unsigned char* p) { return p[0] > 180 && p[1] > 180 && p[2] > 180; });
    }
    // White, or the light grey a disabled button writes its name in.
    int Light(int x0, int y0, int x1, int y1) const
    {
        return Count(x0, y0, x1, y1, [](const unsigned char* p) { return p[0] > 130 && p[1] > 130 && p[2] > 130; });
    }
    // Pixels of GUIBUTT's disabled face (90, 90, 90; tools/sample/art.txt) and of its normal one
    // (150, 40, 40).
    int DisabledFace(int x0, int y0, int x1, int y1) const
    {
        return Count(x0, y0, x1, y1, [](const unsigned char* p) { return p[0] == 90 && p[1] == 90 && p[2] == 90; });
    }
    std::string ColourAt(int x, int y) const
    {
        if (aPixels.empty())
            return "not photographed";
        const unsigned char* p = &aPixels[((size_t)(y + 84) * nWidth + x + 112) * 3];
        return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
    }
    int PopupEdge(int x0, int y0, int x1, int y1) const
    {
        return Count(x0, y0, x1, y1, [](const unsigned char* p) { return p[0] == 200 && p[1] == 200 && p[2] == 230; });
    }
    int NormalFace(int x0, int y0, int x1, int y1) const
    {
        return Count(x0, y0, x1, y1, [](const unsigned char* p) { return p[0] == 150 && p[1] == 40 && p[2] == 40; });
    }
    int Yellow(int x0, int y0, int x1, int y1) const
    {
        return Count(x0, y0, x1, y1, [](const unsigned char* p) { return p[0] > 150 && p[1] > 150 && p[2] < 90; });
    }

private:
    template <typename TTest>
    int Count(int x0, int y0, int x1, int y1, TTest bPasses) const
    {
        int n = 0;
        for (int y = y0; y < y1 && !aPixels.empty(); ++y)
            for (int x = x0; x < x1; ++x)
                n += bPasses(&aPixels[((size_t)(y + 84) * nWidth + x + 112) * 3]);
        return n;
    }
};

// Replay lines of a click at a window point, 20 frames after the replay's last line.
std::string RecordClick(int x, int y)
{
    const std::string sAt = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return "+20 move" + sAt + "+22 left down" + sAt + "+24 left up" + sAt;
}

// A click at a window point of the run in the folder, once; whether its log shows sText within
// nSeconds.
bool RecordClickOnce(const fs::path& folder, int x, int y, const std::string& sText, int nSeconds)
{
    return SendRunOnce(folder, folder / "run.err", RecordClick(x, y), sText, nSeconds);
}

// The started new game (nPid) on to member 0's record: the new game, its start save, then the
// record key (R, virtual key 82) once the world screen takes it.
::testing::AssertionResult ReachTheRecord(pid_t nPid, const fs::path& folder)
{
    if (nPid <= 0)
        return ::testing::AssertionFailure() << "the program does not start";
    const fs::path log = folder / "run.err";
    if (!WaitForRunText(log, "New game: 2 party members in AR0100", 300) || !WaitForTheWorld(log, 240) ||
        !PressOnce(folder, log, 82, "Character record: member 0", 240))
        return ::testing::AssertionFailure() << ReadFileBytes(log);
    return ::testing::AssertionSuccess();
}

} // namespace

// The record screen on the sample data under Xvfb, through the program's own input: a new game
// of party 0 (Aria and Brand), then the world screen's record key (R) and, on the record screen,
// key 2. The photographs show the member's name, its ability scores and the general page; the
// second member's name and hit points take the first's place. The window's origin is the
// display's (112, 84); the panel's places are those of tools/sample/archives/GUIREC.panels.
TEST(VKR2, TheRecordKeyShowsEachMembersRecord)
{
    CXServer server("-screen 0 1024x768x24");
    CTempFolder folder;
    // A new game of party 0; then (below) virtual key 82, R, and 50, the digit 2.
    const pid_t nPid = StartNewGameRun(server, folder.Path(), ENewGameMage::Still);
    // The keys go in once, when the world screen takes them.
    ASSERT_TRUE(ReachTheRecord(nPid, folder.Path()));
    // Photographed until the page is drawn: a loaded machine draws the first frames late.
    auto drawn = [](const CRecordShot& shot) {
        return shot.Bright(20, 12, 320, 36) > 30 && shot.Yellow(380, 12, 770, 372) > 100;
    };
    const CRecordShot first = CRecordShot::While(server, [&](const CRecordShot& s) { return !drawn(s); });
    ASSERT_FALSE(first.aPixels.empty());
    EXPECT_GT(first.Bright(20, 12, 320, 36), 30) << "no name";
    EXPECT_GT(first.Bright(284, 44, 320, 212), 60) << "no ability scores";
    EXPECT_GT(first.Bright(380, 12, 770, 372), 300) << "no general page";
    EXPECT_GT(first.Yellow(380, 12, 770, 372), 100) << "no headings on the general page";
    ASSERT_TRUE(PressOnce(folder.Path(), folder.Path() / "run.err", 50, "Character record: member 1", 180))
        << ReadFileBytes(folder.Path() / "run.err");
    const CRecordShot second = CRecordShot::While(server, [&](const CRecordShot& s) {
        return CRecordShot::Differing(first, s, 20, 12, 320, 36) <= 20;
    });
    EXPECT_GT(CRecordShot::Differing(first, second, 20, 12, 320, 36), 20) << "the name stayed";
    EXPECT_GT(CRecordShot::Differing(first, second, 284, 220, 360, 244), 10) << "the hit points stayed";
    ExpectRunEndsCleanly(nPid, folder.Path());
}

// The level-up on the sample data under Xvfb, through the program's own input: a new game of
// party 0, the record key (R) and key 2 show Brand, whose experience earns his second level. The
// main panel's level-up button (control 37 at (138, 345)) opens the class step, the barbarian
// (control 2 at (225, 75)) is chosen and done (control 0 at (460, 365)) goes to the skill step,
// where the first row's plus (control 14 at (463, 73)) spends the points and done applies the
// level: the sheet shows the new hit points. Each click goes once, when the log shows the
// step it needs. Places are those of
// tools/sample/archives/GUIREC.panels; the window's origin is the display's (112, 84).
TEST(VKR2, TheRecordScreenRaisesBrandToTheSecondLevelByClicks)
{
    CXServer server("-screen 0 1024x768x24");
    CTempFolder folder;
    const pid_t nPid = StartNewGameRun(server, folder.Path(), ENewGameMage::Still);
    // Aria's record first, then Brand's: his name takes her name's place.
    ASSERT_TRUE(ReachTheRecord(nPid, folder.Path()));
    const fs::path log = folder.Path() / "run.err";
    const CRecordShot aria =
        CRecordShot::While(server, [&](const CRecordShot& s) { return s.Bright(20, 12, 320, 36) < 30; });
    ASSERT_TRUE(PressOnce(folder.Path(), log, 50, "Character record: member 1", 180)) << ReadFileBytes(log);
    const CRecordShot before = CRecordShot::While(server, [&](const CRecordShot& s) {
        return CRecordShot::Differing(aria, s, 20, 12, 320, 36) <= 20;
    });
    ASSERT_GT(CRecordShot::Differing(aria, before, 20, 12, 320, 36), 20) << "Brand's record is not shown";
    ASSERT_GE(before.Bright(284, 220, 320, 244), 10) << "no hit points on the main panel";
    ASSERT_TRUE(RecordClickOnce(folder.Path(), 138, 345, "level-up of member 1 begins", 60)) << ReadFileBytes(log);
    // The class pop-up (panel 54 at (150, 40)) names the eleven classes on its buttons, 110 x 30
    // at (20, 20) and (170, 20), 40 pixels a row; a class he may not take is named on a disabled
    // face.
    auto classesNamed = [](const CRecordShot& s) {
        int nNamed = 0;
        for (int n = 0; n < 11; ++n) {
            const int x = 170 + 150 * (n % 2), y = 60 + 40 * (n / 2);
            nNamed += s.Light(x, y, x + 110, y + 30) > 10;
        }
        return nNamed;
    };
    // The record's own page lights those places too: the pop-up is judged once its top edge
    // (GUICGPOP's band of tools/sample/art.txt, 4 rows of (200, 200, 230)) is drawn.
    auto popupShown = [](const CRecordShot& s) { return s.PopupEdge(150, 40, 650, 44) == 2000; };
    const CRecordShot classes = CRecordShot::While(
        server, [&](const CRecordShot& s) { return !popupShown(s) || classesNamed(s) < 11; });
    ASSERT_TRUE(popupShown(classes)) << "the class pop-up is not drawn";
    EXPECT_EQ(classesNamed(classes), 11) << "the class buttons' names";
    // He is true neutral (tools/sample/characters.txt): the monk (control 7) and the paladin
    // (control 8) ask for a lawful alignment (the sample's ALIGNMNT.2DA), so their faces are
    // disabled and every other class's is not, in every run.
    for (int n = 0; n < 11; ++n) {
        const int x = 170 + 150 * (n % 2), y = 60 + 40 * (n / 2);
        const bool bBarred = n == 5 || n == 6;
        EXPECT_GT(bBarred ? classes.DisabledFace(x, y, x + 110, y + 30) : classes.NormalFace(x, y, x + 110, y + 30), 1000)
            << "class button " << n + 2 << (bBarred ? " is not disabled" : " is disabled") << ": its face is "
            << classes.ColourAt(x + 4, y + 4);
    }
    ASSERT_TRUE(RecordClickOnce(folder.Path(), 225, 75, "Character record: class 1 chosen", 60)) << ReadFileBytes(log);
    ASSERT_TRUE(RecordClickOnce(folder.Path(), 460, 365, "Character record: level-up step 55", 60))
        << ReadFileBytes(log);
    // Three points, one a rank: the plus three times, then done takes the level.
    ASSERT_TRUE(SendRunOnce(folder.Path(), log,
                         "+20 move 463 73\n+22 left down 463 73\n+24 left up 463 73\n"
                         "+40 left down 463 73\n+42 left up 463 73\n+60 left down 463 73\n+62 left up 463 73\n"
                         "+80 move 460 365\n+82 left down 460 365\n+84 left up 460 365\n",
                         "Character record: member 1 raised to level 2", 120))
        << ReadFileBytes(log);
    // Photographed until the pop-up has gone and the main panel is drawn again.
    const CRecordShot after = CRecordShot::While(server, [&](const CRecordShot& s) {
        return CRecordShot::Differing(before, s, 284, 220, 360, 244) <= 10 ||
               CRecordShot::Differing(before, s, 20, 12, 320, 36) > 0;
    });
    EXPECT_GT(CRecordShot::Differing(before, after, 284, 220, 360, 244), 10) << "the hit points stayed";
    EXPECT_EQ(CRecordShot::Differing(before, after, 20, 12, 320, 36), 0) << "the name changed";
    // No pop-up is left over the main panel's sheet.
    EXPECT_GT(after.Bright(380, 12, 770, 372), 300) << "the sheet is hidden";
    ExpectRunEndsCleanly(nPid, folder.Path());
    const std::string sLog = ReadFileBytes(log);
    EXPECT_EQ(sLog.find("missing from the talk table"), std::string::npos) << sLog;
}

// The record sheet's other pages and its text export on the sample data under Xvfb: a new
// game of party 0 and the record key (R) show Aria's general page; a click on the combat tab
// (control 61 at (525, 393)) shows the combat page, whose pixels differ from the general page's
// and whose headings are drawn; a click on the text-export button (control 51 at (298, 345))
// writes her sheet into the save folder's "default" folder. Each click goes once, when the
// state before it shows. Places are those of tools/sample/archives/GUIREC.panels; the window's
// origin is the display's (112, 84).
TEST(VKR2, TheRecordScreenShowsTheCombatPageAndWritesTheSheet)
{
    CXServer server("-screen 0 1024x768x24");
    CTempFolder folder;
    const pid_t nPid = StartNewGameRun(server, folder.Path(), ENewGameMage::Still);
    ASSERT_TRUE(ReachTheRecord(nPid, folder.Path()));
    const fs::path log = folder.Path() / "run.err";
    const CRecordShot general =
        CRecordShot::While(server, [&](const CRecordShot& s) { return s.Yellow(380, 12, 770, 372) < 100; });
    ASSERT_GE(general.Yellow(380, 12, 770, 372), 100) << "no general page";
    ASSERT_TRUE(RecordClickOnce(folder.Path(), 525, 393, "Character record: page 1", 60)) << ReadFileBytes(log);
    const CRecordShot combat = CRecordShot::While(server, [&](const CRecordShot& s) {
        return CRecordShot::Differing(general, s, 380, 12, 770, 372) < 300;
    });
    EXPECT_GE(CRecordShot::Differing(general, combat, 380, 12, 770, 372), 300) << "the sheet still shows the general page";
    EXPECT_GE(combat.Yellow(380, 12, 770, 372), 100) << "no headings on the combat page";
    EXPECT_EQ(CRecordShot::Differing(general, combat, 20, 12, 320, 36), 0) << "the name changed";

    ASSERT_TRUE(RecordClickOnce(folder.Path(), 298, 345, "Character record: sheet written to Aria.txt", 60))
        << ReadFileBytes(log);
    fs::path sheet;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
        if (entry.path().filename() == "Aria.txt" && entry.path().parent_path().filename() == "default")
            sheet = entry.path();
    ASSERT_FALSE(sheet.empty()) << "no sheet in a default folder";
    const std::string sSheet = ReadFileBytes(sheet);
    EXPECT_EQ(sSheet.substr(0, sSheet.find('\n')), "Name" + std::string(25, '.') + " Aria");
    EXPECT_NE(sSheet.find("\nCombat:\n   Main hand" + std::string(17, '.') + " "), std::string::npos) << sSheet;
    EXPECT_EQ(sSheet.find('\r'), std::string::npos);
    ExpectRunEndsCleanly(nPid, folder.Path());
}

// The inventory and the chest on the program's own path, on the sample data under Xvfb with
// the real threads: after a new game of party 0 the side bar's inventory button (691, 510)
// opens the inventory (tools/sample/archives/GUIINV.panels), where the sword is dragged from
// the main hand (control 101 at (208, 398)) to backpack slot 20 (control 32 at (566, 208)) and
// back: the main hand's pixels change and come back. Esc returns to the world, where the chest
// beside the start (AR0100 (362, 300)) is clicked, the members walk to it and the container
// panel opens (panel 8, at the window's row 476); a click on its first item (control 0 at
// (30, 506)) moves it into the opener's first free backpack slot, shown by the opener's
// control 12 at (420, 548).
TEST(VKR2, LootsTheSampleChestAndMovesTheSwordOnTheInventoryScreen)
{
    CXServer server("-screen 0 1024x768x24");
    CTempFolder folder;
    // The mage's spells would fall on the members at the chest: here it has no script.
    const pid_t nPid = StartNewGameRun(server, folder.Path(), ENewGameMage::Still);
    ASSERT_GT(nPid, 0);
    // A rectangle of the window (its origin is the display's (112, 84)), three bytes a pixel.
    auto grab = [&](int x, int y, int w, int h) {
        int nWidth = 0, nHeight = 0;
        const std::vector<unsigned char> aRoot = server.Photograph(nWidth, nHeight);
        std::vector<unsigned char> aRect;
        for (int py = 84 + y; py < 84 + y + h && py < nHeight; ++py)
            for (int px = 112 + x; px < 112 + x + w && px < nWidth; ++px)
                aRect.insert(aRect.end(), &aRoot[((size_t)py * nWidth + px) * 3],
                             &aRoot[((size_t)py * nWidth + px) * 3] + 3);
        return aRect;
    };
    auto waitFor = [&](const std::string& sText, int nSeconds) {
        return WaitForRunText(folder.Path() / "run.err", sText, nSeconds);
    };
    ASSERT_TRUE(waitFor("New game: 2 party members in AR0100", 120)) << ReadFileBytes(folder.Path() / "run.err");
    ASSERT_TRUE(WaitForTheWorld(folder.Path() / "run.err", 240)) << ReadFileBytes(folder.Path() / "run.err");
    // The side bar's inventory button opens the inventory screen, where the sword goes out of
    // the main hand and back, while the party is whole.
    const std::vector<unsigned char> aWorld = grab(192, 382, 32, 32);
    std::ofstream(folder.Path() / "replay.txt", std::ios::app)
        << "+1 move 691 510\n+3 left down 691 510\n+5 left up 691 510\n+7 move 400 300\n";
    EXPECT_TRUE(waitFor("Inventory screen", 60)) << ReadFileBytes(folder.Path() / "run.err");
    // The main hand once the inventory's frames show it: changed from the world's view, and the
    // same in two photographs a second apart.
    std::vector<unsigned char> aHeld = grab(192, 382, 32, 32);
    for (int i = 0; i < 60; ++i) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const std::vector<unsigned char> aNow = grab(192, 382, 32, 32);
        const bool bSettled = aNow == aHeld && aNow != aWorld;
        aHeld = aNow;
        if (bSettled)
            break;
    }
    // Each drag goes once its whole press has been played (its note logged): the hand shows
    // empty as soon as the sword is lifted, while the button is still down, and a second drag
    // sent then would press a button that is down already.
    ASSERT_TRUE(SendRunOnce(folder.Path(), folder.Path() / "run.err",
                            "+1 move 208 398\n+10 left down 208 398\n+20 move 400 300\n+30 move 566 208\n"
                            "+40 left up 566 208\n+50 note the sword dropped in the backpack\n",
                            "Input replay: the sword dropped in the backpack", 120))
        << ReadFileBytes(folder.Path() / "run.err");
    bool bEmptied = false;
    std::vector<unsigned char> aEmpty;
    for (int i = 0; i < 120 && !bEmptied; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        aEmpty = grab(192, 382, 32, 32);
        bEmptied = aEmpty != aHeld;
    }
    EXPECT_TRUE(bEmptied) << "the main hand shows its empty picture\n" << ReadFileBytes(folder.Path() / "run.err");
    ASSERT_TRUE(SendRunOnce(folder.Path(), folder.Path() / "run.err",
                            "+1 move 566 208\n+10 left down 566 208\n+20 move 400 300\n+30 move 208 398\n"
                            "+40 left up 208 398\n+50 move 400 300\n" // the pointer off the slot again
                            "+60 note the sword dropped in the hand\n",
                            "Input replay: the sword dropped in the hand", 120))
        << ReadFileBytes(folder.Path() / "run.err");
    // Back in the main hand the sword shows again: the slot no longer shows its empty picture
    // (the weapon set it rejoins may frame it otherwise than before).
    bool bBack = false;
    std::vector<unsigned char> aLast = aEmpty;
    for (int i = 0; i < 120 && !bBack; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const std::vector<unsigned char> aNow = grab(192, 382, 32, 32);
        bBack = aNow != aEmpty && aNow == aLast; // the same in two photographs: the pointer gone
        aLast = aNow;
    }
    EXPECT_TRUE(bBack) << "the sword back in the main hand";
    // Esc goes back to the world screen, where the chest, where the view centred on the party
    // puts it, is clicked once the world screen is back, 30 frames on, the pointer resting on
    // it half a second first.
    std::ofstream(folder.Path() / "replay.txt", std::ios::app)
        << "+1 key 27 down\n+3 key 27 up\n+33 move 442 276\n+48 left down 442 276\n+54 left up 442 276\n";
    const bool bOpened = waitFor("Container panel:", 120);
    EXPECT_TRUE(bOpened) << ReadFileBytes(folder.Path() / "run.err");
    if (bOpened) {
        // Both members were sent: the second to arrive opens the panel again, for itself.
        auto openings = [&] {
            const std::string sLog = ReadFileBytes(folder.Path() / "run.err");
            int n = 0;
            for (size_t nAt = sLog.find("Container panel:"); nAt != std::string::npos;
                 nAt = sLog.find("Container panel:", nAt + 1))
                ++n;
            return n;
        };
        for (int i = 0; i < 60 && openings() < 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const std::vector<unsigned char> aBefore = grab(402, 530, 36, 36);
        bool bShown = false;
        // The panel's first slot, clicked once the second opening has drawn it.
        // As a person clicks: the pointer rests on the slot half a second, the button held a
        // fifth of a second.
        std::ofstream(folder.Path() / "replay.txt", std::ios::app)
            << "+1 move 30 506\n+15 left down 30 506\n+21 left up 30 506\n";
        for (int i = 0; i < 120 && !bShown; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            bShown = grab(402, 530, 36, 36) != aBefore;
        }
        EXPECT_TRUE(bShown) << "the chest's first item in the opener's slot\n" << ReadFileBytes(folder.Path() / "run.err");
    }
    ASSERT_EQ(kill(nPid, SIGTERM), 0);
    ASSERT_TRUE(WaitForRunText(folder.Path() / "run.rc", "\n", 60));
    EXPECT_EQ(ReadFileBytes(folder.Path() / "run.rc"), "0\n");
    const std::string sLog = ReadFileBytes(folder.Path() / "run.err");
    EXPECT_EQ(sLog.find("Assertion"), std::string::npos) << sLog;
}
