// Runs the program itself, headless, in generated game-data folders.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "fixtures/KeyFileWriter.h"
#include "support/TempFolder.h"
#include "fixtures/TlkWriter.h"

namespace fs = std::filesystem;

namespace {

const std::string s_sProgram = std::string(VKR2_BINARY_DIR) + "/src/Tarsen/VKR2";

std::string ReadAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream ss;
    ss << file.rdbuf();
    return ss.str();
}

// A game-data folder with a key file of 3 archives and 50 resources and an override
// folder with 2 loose files.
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
}

std::string Command(const fs::path& folder, int nFrames, const std::string& sTag)
{
    std::string sDir = folder.string();
    return "cd '" + sDir + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VKR2_LOCK_DIR='" + sDir +
           "' VKR2_EXIT_AFTER_FRAMES=" + std::to_string(nFrames) + " '" + s_sProgram + "' >'" + sTag + ".out' 2>'" +
           sTag + ".err'";
}

int RunProgram(const fs::path& folder, int nFrames, const std::string& sTag)
{
    int nStatus = std::system(Command(folder, nFrames, sTag).c_str());
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

bool WaitForText(const fs::path& path, const std::string& sText, int nSeconds)
{
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
    while (std::chrono::steady_clock::now() < tEnd) {
        if (ReadAll(path).find(sText) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace

TEST(VKR2, RunsItsWholeLifeHeadless)
{
    CTempFolder folder;
    MakeGameFolder(folder.Path());
    EXPECT_EQ(RunProgram(folder.Path(), 5, "run"), 0);

    std::string sLog = ReadAll(folder.Path() / "run.err");
    EXPECT_NE(sLog.find("BEGIN LOGGING SESSION"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("3 archives, 52 resources"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("Talk table hd0:\\dialog.tlk cannot be opened"), std::string::npos) << sLog;

    std::string sIni = ReadAll(folder.Path() / "Velkara2.ini");
    EXPECT_NE(sIni.find("First Run=0"), std::string::npos) << sIni;
    EXPECT_NE(sIni.find("Strref On=0"), std::string::npos) << sIni;
    EXPECT_NE(sIni.find("Resolution=800"), std::string::npos) << sIni;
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
        std::string sLog = ReadAll(folder.Path() / "run.err") + ReadAll(folder.Path() / "run.out");
        EXPECT_EQ(sLog.find("OpenGL"), std::string::npos) << sLog;
        EXPECT_EQ(sLog.find("PixelFormat failed"), std::string::npos) << sLog;
        std::string sIni = ReadAll(folder.Path() / "Velkara2.ini");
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
        std::string sLog = ReadAll(folder.Path() / "run.err");
        EXPECT_EQ(sLog.find("cannot be opened") == std::string::npos, c.bMaleOpens) << sLog;
    }
}

TEST(VKR2, StopsOnABadKeyFile)
{
    CTempFolder folder;
    MakeGameFolder(folder.Path(), fixtures::KeyFault::BadSignature);
    EXPECT_NE(RunProgram(folder.Path(), 5, "run"), 0);
    std::string sLog = ReadAll(folder.Path() / "run.err");
    EXPECT_NE(sLog.find("Error initializing key table, bad key file"), std::string::npos) << sLog;
}

TEST(VKR2, SecondCopyExitsAtOnce)
{
    CTempFolder folder;
    MakeGameFolder(folder.Path());
    std::string sFirst = "(" + Command(folder.Path(), 150, "first") + "; echo $? > first.rc) &";
    ASSERT_EQ(std::system(sFirst.c_str()), 0);
    ASSERT_TRUE(WaitForText(folder.Path() / "first.err", "Key table", 30));

    EXPECT_EQ(RunProgram(folder.Path(), 5, "second"), 0);
    std::string sSecond = ReadAll(folder.Path() / "second.err");
    EXPECT_NE(sSecond.find("BEGIN LOGGING SESSION"), std::string::npos);
    EXPECT_EQ(sSecond.find("Key table"), std::string::npos) << sSecond;

    ASSERT_TRUE(WaitForText(folder.Path() / "first.rc", "\n", 60));
    EXPECT_EQ(ReadAll(folder.Path() / "first.rc"), "0\n");
}
