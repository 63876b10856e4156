// The game's worker threads, headless: update rate at the configured frame rate, the one
// shutdown path, an assertion on a worker, and the music and movie lists.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "Tarsen/CTarsenSarnic.h"
#include "sarnic/app/CEngine.h"
#include "sarnic/sound/CSoundChannel.h"
#include "platform/CPtrList.h"
#include "platform/DirectDrawTest.h"
#include "fixtures/KeyFileWriter.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "sarnic/core/SnUtil.h"
#include "platform/Sync.h"
#include "support/GameApp.h"
#include "support/QuitMessage.h"
#include "support/TestApplication.h"
#include "platform/Timing.h"
#include "platform/TimingTest.h"
#include "platform/Window.h"

namespace fs = std::filesystem;

namespace {

class CCountingEngine : public CEngine {
public:
    explicit CCountingEngine(std::string* pDestroyed = nullptr, const char* pszName = "") :
        m_pDestroyed(pDestroyed), m_pszName(pszName)
    {
    }
    void OnAsyncTick() override { ++m_nUpdates; }
    void OnSyncTick() override
    {
        if (++m_nFrames == m_nCloseAfterFrames)
            PostMessageA(pSarnic->GetMainWnd()->GetSafeHwnd(), WM_CLOSE, 0, 0);
    }
    void OnDestroy() override
    {
        if (m_pDestroyed != nullptr)
            *m_pDestroyed += m_pszName;
    }
    std::atomic<int> m_nUpdates{0};
    int m_nFrames = 0;
    int m_nCloseAfterFrames = -1;

private:
    std::string* m_pDestroyed;
    const char* m_pszName;
};

} // namespace

TEST(CTarsenSarnicThreads, UpdatesRunAtTheMaximumFrameRate)
{
    // The rate is the update timer's period, read exactly; real time only bounds the updates
    // from above (the timer's grid drops late ticks, never makes them up), and a loaded machine
    // gets as long as it needs for its first updates.
    for (const int nRate : {30, 60}) {
        SCOPED_TRACE(nRate);
        CTestApplication app;
        CTarsenSarnic& sarnic = static_cast<CTarsenSarnic&>(app.App());
        WritePrivateProfileStringA("Program Options", "Maximum Frame Rate", std::to_string(nRate).c_str(),
                                   sarnic.GetIniFileName());
        CCountingEngine engine;
        sarnic.m_lEngines.AddTail(&engine);
        sarnic.m_pStartEngine = &engine;
        const DWORD dwStart = GetTickCount();
        ASSERT_TRUE(sarnic.StartThreads());
        EXPECT_EQ(g_nMaxFrameRate, (DWORD)nRate);
        EXPECT_EQ(TimingTimerDelay(sarnic.m_nFrameTimerId), (UINT)(1000 / nRate));
        // The test thread plays the main thread: one frame per request.
        DWORD dwElapsed = 0;
        for (; dwElapsed < 20000 && (dwElapsed < 1000 || engine.m_nUpdates < 5); dwElapsed = GetTickCount() - dwStart) {
            if (sarnic.m_bDrawRequested.exchange(0)) {
                sarnic.m_bInDraw = 1;
                sarnic.RenderFrame();
                sarnic.m_bInDraw = 0;
            } else {
                WaitForSingleObject(sarnic.m_hDrawWake, 5);
            }
        }
        const int nUpdates = engine.m_nUpdates;
        EXPECT_GE(nUpdates, 5) << "in " << dwElapsed << " ms";
        // One update at the start (the timer's event starts signalled), then one per period at most.
        EXPECT_LE(nUpdates, (int)(dwElapsed / (DWORD)(1000 / nRate)) + 3) << "in " << dwElapsed << " ms";
        sarnic.LogAssertion(-1, nullptr, nullptr);
        TakeQuitMessage();
        EXPECT_EQ(sarnic.m_hAIThread, nullptr);
        EXPECT_GT(sarnic.cSoundMixer.m_nServiceCount.load(), 0u);
    }
    g_nMaxFrameRate = 30;
}

TEST(CTarsenSarnicThreads, ClosingTheWindowShutsDownOnceAndExitsZero)
{
    CTestApplication app;
    CTarsenSarnic& sarnic = static_cast<CTarsenSarnic&>(app.App());
    std::string sDestroyed;
    CCountingEngine first(&sDestroyed, "first "), second(&sDestroyed, "second ");
    first.m_nCloseAfterFrames = 10;
    sarnic.m_lEngines.AddTail(&first);
    sarnic.m_lEngines.AddTail(&second);
    sarnic.m_pStartEngine = &first;
    // The close question as an OK box: headless, it takes its default answer and the game closes.
    sarnic.m_nQuestionBoxType = MB_OK | MB_ICONERROR;
    EXPECT_EQ(sarnic.Run(nullptr, nullptr, "", 1), 0);
    EXPECT_EQ(sDestroyed, "first second ");
    EXPECT_TRUE(sarnic.m_lEngines.IsEmpty());
    EXPECT_EQ(sarnic.m_hLoaderThread, nullptr);
    EXPECT_EQ(sarnic.m_hNetworkThread, nullptr);
    EXPECT_EQ(sarnic.m_hAIThread, nullptr);
    EXPECT_EQ(sarnic.m_hSoundThread, nullptr);
    EXPECT_GE(first.m_nUpdates, 1);
    // The options were saved on the way out; a second shutdown does nothing.
    EXPECT_EQ((int)GetPrivateProfileIntA("Program Options", "Maximum Frame Rate", -1, sarnic.GetIniFileName()), 30);
    sarnic.LogAssertion(-1, nullptr, nullptr);
    EXPECT_EQ(sDestroyed, "first second ");
}

TEST(CTarsenSarnicThreads, AStartThatFailsSaysSoAndLeavesNothingForTheNextStart)
{
    // The display cannot be opened: the start stops with a non-zero code.
    {
        CTestApplication app;
        DDInjectResult(DDINJECT_CREATE, DDERR_GENERIC, 1);
        EXPECT_NE(app.App().Run(nullptr, nullptr, "", 1), 0);
        DDResetInjections();
        EXPECT_FALSE(IsWindow(app.App().GetMainWnd()->GetSafeHwnd()));
    }
    // Two starts in one process, as a player who starts the game again: both run and close.
    for (int nRun = 0; nRun < 2; ++nRun) {
        SCOPED_TRACE(nRun);
        CTestApplication app;
        CCountingEngine engine;
        engine.m_nCloseAfterFrames = 2;
        app.App().m_lEngines.AddTail(&engine);
        app.App().m_pStartEngine = &engine;
        GameApp(app).m_nQuestionBoxType = MB_OK;
        EXPECT_EQ(app.App().Run(nullptr, nullptr, "", 1), 0);
        EXPECT_GE(engine.m_nFrames, 2);
    }
}

namespace {

// The assertion's text in the output exactly once.
class CShownOnce : public testing::MatcherInterface<const std::string&> {
public:
    bool MatchAndExplain(const std::string& sErr, testing::MatchResultListener*) const override
    {
        const std::string sText = "An Assertion failed in Loader.cpp at line number";
        size_t nFirst = sErr.find(sText);
        return nFirst != std::string::npos && sErr.find(sText, nFirst + 1) == std::string::npos &&
               sErr.find("Programmer says: the loader broke") != std::string::npos;
    }
    void DescribeTo(std::ostream* pStream) const override { *pStream << "shows the assertion once"; }
};

class CBrokenLoader : public CTarsenSarnic {
public:
    void ResourceThread() override
    {
        RegisterThread();
        SnAssert(__LINE__, "C:\\src\\Loader.cpp", "FALSE", "the loader broke");
    }
};

} // namespace

TEST(CTarsenSarnicThreadsDeathTest, AnAssertionOnTheLoaderShowsItsMessageOnceAndAborts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            CTempFolder folder;
            SetProgramFolder(folder.Path().c_str());
            CBrokenLoader app;
            CCountingEngine engine;
            app.m_lEngines.AddTail(&engine);
            app.m_pStartEngine = &engine;
            app.StartThreads();
            Sleep(10000);
        },
        testing::Matcher<const std::string&>(new CShownOnce));
}

TEST(CTarsenSarnicLists, MusicListFromTheTablesAndMoviesFromSettingsAndFiles)
{
    CTestApplication app;
    CTarsenSarnic& sarnic = static_cast<CTarsenSarnic&>(app.App());
    fs::path folder = app.Folder().Path();
    fs::create_directories(folder / "override");
    fs::create_directories(folder / "music");
    fs::create_directories(folder / "data");
    std::ofstream(folder / "override" / "MUSIC.2DA") << "2DA V1.0\n*\nRESREF\n0 *\n1 MX0001\n2 MX0002\n3 *\n4 MX0004\n";
    std::string sChannels = "2DA V1.0\n50\nVOLUME\n";
    for (int i = 0; i < 20; ++i) // channel 20 has no row: the default 50
        sChannels += std::to_string(i) + " " + std::to_string(i == 3 ? 150 : i * 5) + "\n";
    std::ofstream(folder / "override" / "SNDCHANN.2DA") << sChannels;
    std::ofstream(folder / "override" / "intro.mve") << "x";
    std::ofstream(folder / "override" / "credits.mve") << "x";
    std::ofstream(folder / "data" / "middle.mve") << "x";
    std::ofstream(folder / "Velkara2.ini") << "[Alias]\nHD0:=" << folder.string() << "/\n"
                                           << "[Movies]\nintro=1\noutro=1\ncredits=0\nmiddle=2\n..\\intro=1\n";
    // A key file without archive resources: the tables come from the override folder.
    fixtures::KeyManifest manifest;
    manifest.aArchives.push_back({"data\\NONE.BIF", 0, 0x0001});
    ASSERT_TRUE(fixtures::WriteFile((folder / "Sarnic.key").string(), fixtures::WriteKeyFile(manifest)));
    sarnic.LoadAliases();
    ASSERT_TRUE(sarnic.cDimm.AddToDirectoryList(g_sOverrideDir, TRUE));
    ASSERT_TRUE(sarnic.cDimm.LoadKeyTable((folder / "Sarnic.key").string().c_str()));

    sarnic.LoadMusicList();
    const CSoundMixer& mixer = sarnic.cSoundMixer;
    ASSERT_EQ(mixer.m_aSongs.size(), 3u); // row 0 counts, the list ends at the next "*"
    EXPECT_STREQ(mixer.m_aSongs[0], "");
    EXPECT_STREQ(mixer.m_aSongs[1], "MX0001");
    EXPECT_STREQ(mixer.m_aSongs[2], "MX0002");
    EXPECT_NE(CString(mixer.m_sMusicPath).Find("music"), -1);
    EXPECT_EQ(mixer.GetPanRange(), 1024);
    EXPECT_EQ(mixer.GetChannel(0)->m_nMode, 3);
    EXPECT_EQ(mixer.GetChannel(5)->m_nMode, 0);
    EXPECT_EQ(mixer.GetChannel(6)->m_nMode, 3);
    EXPECT_EQ(mixer.GetChannel(12)->m_nMode, 3);
    EXPECT_EQ(mixer.GetChannel(13)->m_nMode, 0);
    EXPECT_EQ(mixer.GetChannel(2)->m_nMaxVolume, 10);
    EXPECT_EQ(mixer.GetChannel(3)->m_nMaxVolume, 100); // 150 is refused
    EXPECT_EQ(mixer.GetChannel(20)->m_nMaxVolume, 50);

    CPtrList* pMovies = sarnic.GetMovieList();
    ASSERT_NE(pMovies, nullptr);
    std::string sListed;
    while (!pMovies->IsEmpty()) {
        auto* pName = (CString*)pMovies->RemoveHead();
        sListed += std::string(pName->GetString()) + " ";
        delete pName;
    }
    delete pMovies;
    EXPECT_EQ(sListed, "intro middle ");
    sarnic.MarkMovieSeen(CResRef("OUTRO"));
    EXPECT_EQ((int)GetPrivateProfileIntA("Movies", "OUTRO", 0, sarnic.GetIniFileName()), 1);
}
