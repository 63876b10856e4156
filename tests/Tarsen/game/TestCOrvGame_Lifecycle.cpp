// The game object's life: what construction does to the working folders, the teardown of a
// game with its loading bar, and the yield of the visible area's lock to the main thread.
// Every game object here is built inside the test's own folder (construction empties its
// temp folders).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/System.h"
#include "support/FrameTaker.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

fs::path Folder(CTestWorld& world)
{
    return world.Resources().Application().Folder().Path();
}

void WriteStale(const fs::path& folder)
{
    fs::create_directories(folder);
    std::ofstream(folder / "stale.tmp") << "left by an earlier run";
}

bool IsEmptyFolder(const fs::path& folder)
{
    return fs::is_directory(folder) && fs::is_empty(folder);
}

// A file the game cannot delete: the backslash in its name makes the game's path to it
// another path.
void WriteStuck(const fs::path& folder)
{
    fs::create_directories(folder);
    std::ofstream(folder / "stuck\\file.tmp") << "cannot be deleted by its game path";
}

size_t CountThreads()
{
    return (size_t)std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator());
}

// The world screen with its six portraits on panel 1, all lit.
struct CLitPortraits {
    explicit CLitPortraits(CTestWorld& world) : m_world(world)
    {
        world.App().m_pScreenWorld = &m_screen;
        m_screen.m_cUIManager.m_bLoaded = TRUE;
        UI_PANEL_INFO panel{};
        panel.nId = CSCREENBASE_PORTRAIT_PANEL;
        panel.nWidth = panel.nHeight = 100;
        m_pPanel = m_screen.m_cUIManager.AddPanel(&panel);
        for (DWORD i = 0; i < CORVGAME_MAXCHARACTERS; ++i)
            m_pPanel->AddControl(new CUIControlBase(m_pPanel, i));
        LightAll();
    }
    ~CLitPortraits() { m_world.App().m_pScreenWorld = nullptr; }
    void LightAll()
    {
        for (DWORD i = 0; i < CORVGAME_MAXCHARACTERS; ++i)
            m_pPanel->GetControl(i)->SetActive(TRUE);
    }
    int CountLit()
    {
        int nLit = 0;
        for (DWORD i = 0; i < CORVGAME_MAXCHARACTERS; ++i)
            nLit += m_pPanel->GetControl(i)->m_bActive ? 1 : 0;
        return nLit;
    }

    CTestWorld& m_world;
    CScreenWorld m_screen;
    CUIPanel* m_pPanel = nullptr;
};


} // namespace

TEST(COrvGame, ConstructionCleansTheTempFoldersAndMakesThem)
{
    CTestWorld world;
    WriteStale(Folder(world) / "temp");
    WriteStale(Folder(world) / "tempsave");
    fs::create_directories(Folder(world) / "temp" / "kept");
    delete world.App().m_pObjectGame;
    world.App().m_pObjectGame = nullptr;
    COrvGame* pGame = new COrvGame;
    world.App().m_pObjectGame = pGame;
    EXPECT_FALSE(fs::exists(Folder(world) / "temp" / "stale.tmp"));
    EXPECT_TRUE(fs::is_directory(Folder(world) / "temp" / "kept")) << "folders stay";
    EXPECT_TRUE(IsEmptyFolder(Folder(world) / "tempsave"));
    // The world's folder holds no "sounds": start-up would end with this message.
    EXPECT_STREQ(pGame->GetStartupFailure().GetString(), "Problem loading the sounds.ini file!");
}

TEST(COrvGame, ManyGameObjectsLeaveNoThreadBehind)
{
    CTestWorld world;
    COrvGame* pWorldGame = world.App().m_pObjectGame;
    const size_t nThreads = CountThreads();
    for (int i = 0; i < 50; ++i) {
        // Each is the application's while it lives, as the program's one is.
        COrvGame* pGame = new COrvGame;
        world.App().m_pObjectGame = pGame;
        pGame->StartSearchThread();
        pGame->InitGame();
        EXPECT_EQ(pGame->m_bGameRunning, 1);
        EXPECT_GT(CountThreads(), nThreads) << "its search thread";
        delete pGame;
    }
    world.App().m_pObjectGame = pWorldGame;
    // A joined thread may still be leaving the system's list: its end is waited for, not timed.
    for (int i = 0; i < 5000 && CountThreads() > nThreads; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(CountThreads(), nThreads);
}

TEST(COrvGame, FolderThatCannotBeEmptiedStopsOnlyTheStart)
{
    struct Case { const char* pszName; const char* pszFolder; const char* pszStart; const char* pszReset;
                  const char* pszTeardown; };
    const Case aCases[] = {
        {"temp", "temp", "Problems removing files from Temp directory, delete the directory and try again",
         "Could not clean out Temp directory", "Could not remove files from Temp directory"},
        {"tempsave", "tempsave", "Problems removing files from TempSave directory, delete the directory and try again",
         "Could not clean out TempSave directory", "Could not remove files from TempSave directory"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        WriteStuck(Folder(world) / c.pszFolder);
        WriteStale(Folder(world) / c.pszFolder);
        // A game reset and a teardown log the folder and go on to the end.
        COrvGame& game = world.Game();
        testing::internal::CaptureStderr();
        game.InitGame();
        std::string sLog = testing::internal::GetCapturedStderr();
        EXPECT_NE(sLog.find(c.pszReset), std::string::npos) << sLog;
        EXPECT_EQ(game.m_bGameRunning, 1);
        WriteStale(Folder(world) / c.pszFolder);
        game.m_asStringList.push_back("line");
        testing::internal::CaptureStderr();
        game.DestroyGame(0, 0);
        sLog = testing::internal::GetCapturedStderr();
        EXPECT_NE(sLog.find(c.pszTeardown), std::string::npos) << sLog;
        EXPECT_EQ(game.m_bGameRunning, 0);
        EXPECT_EQ(game.m_bInDestroyGame, 0);
        EXPECT_TRUE(game.m_asStringList.empty());
        EXPECT_FALSE(fs::exists(Folder(world) / c.pszFolder / "stale.tmp"));

        // At start the same folder ends the start with its message.
        COrvGame* pWorldGame = world.App().m_pObjectGame;
        world.App().m_pObjectGame = nullptr;
        COrvGame* pGame = new COrvGame;
        world.App().m_pObjectGame = pGame;
        EXPECT_STREQ(pGame->GetStartupFailure().GetString(), c.pszStart);
        delete pGame;
        world.App().m_pObjectGame = pWorldGame;
        fs::remove(Folder(world) / c.pszFolder / "stuck\\file.tmp");
    }
}

TEST(COrvGame, ResetAndTeardownDarkenThePortraitsAndStopTheWeather)
{
    CTestWorld world;
    CLitPortraits portraits(world);
    world.Game().InitGame();
    EXPECT_EQ(portraits.CountLit(), 0);
    portraits.LightAll();
    portraits.m_screen.m_cWeather.SetPacked(CWeather::KIND_RAIN);
    ASSERT_EQ(portraits.m_screen.m_cWeather.GetPacked() & 3, CWeather::KIND_RAIN);
    world.Game().DestroyGame(0, 0);
    EXPECT_EQ(portraits.CountLit(), 0);
    EXPECT_EQ(portraits.m_screen.m_cWeather.GetPacked() & 3, 0);
}

TEST(COrvGame, TeardownEmptiesTheGame)
{
    CTestWorld world;
    COrvGame& game = world.Game();
    game.InitGame();
    CGameArea* pArea = world.AddArea("AR0100", 800, 600, true);
    for (int i = 0; i < 3; ++i)
        world.AddPartyMember(world.AddCreature(pArea, {100 + 30 * i, 100}));
    game.m_aCharacterSlots[0] = game.m_aCharacterIds[0];
    game.m_aNonPartyIds.push_back(game.m_aCharacterIds[1]);
    game.m_aPartySummons.push_back(7);
    game.m_aFamiliars.push_back(8);
    game.m_aRandomCreatures[4].push_back(CResRef("WOLF"));
    game.m_nPointerMode = 2;
    game.m_nChosenCursor = 3;
    game.m_anAnimationViewer[0] = 1;
    game.m_asStringList.push_back("line");
    WriteStale(Folder(world) / "temp");
    WriteStale(Folder(world) / "tempsave");

    game.DestroyGame(0, 0);
    EXPECT_EQ(game.m_nCharacters, 0);
    for (int i = 0; i < CORVGAME_MAXCHARACTERS; ++i) {
        EXPECT_EQ(game.m_aCharacterIds[i], -1);
        EXPECT_EQ(game.m_aCharacterSlots[i], -1);
    }
    for (CGameArea* pSlot : game.m_apArea)
        EXPECT_EQ(pSlot, nullptr);
    EXPECT_EQ(game.GetVisibleArea(), nullptr);
    EXPECT_EQ(game.GetObjectArray().CountHolds(), 0u);
    EXPECT_TRUE(game.m_aNonPartyIds.empty());
    EXPECT_TRUE(game.m_aPartySummons.empty());
    EXPECT_TRUE(game.m_aFamiliars.empty());
    EXPECT_TRUE(game.m_aRandomCreatures[4].empty());
    EXPECT_TRUE(game.m_asStringList.empty());
    EXPECT_EQ(game.m_nPointerMode, 0);
    EXPECT_EQ(game.m_nChosenCursor, 255);
    EXPECT_EQ(game.m_nCursorState, 4);
    EXPECT_EQ(game.m_anAnimationViewer[0], 49);
    EXPECT_EQ(game.m_bGameRunning, 0);
    EXPECT_EQ(game.m_bInDestroyGame, 0);
    EXPECT_TRUE(IsEmptyFolder(Folder(world) / "temp"));
    EXPECT_TRUE(IsEmptyFolder(Folder(world) / "tempsave"));

    // A second teardown, with no game, changes nothing and stops nowhere.
    game.DestroyGame(0, 0);
    EXPECT_EQ(game.m_nCharacters, 0);
}

TEST(COrvGame, TeardownAdvancesTheLoadingBarNineTimes)
{
    struct Case { const char* pszName; BYTE nMode; BYTE bNested; DWORD nDone; };
    const Case aCases[] = {
        {"a caller's bar", 2, 0, 9 * CORVGAME_DESTROY_STEP},
        {"nested", 0, 1, 9 * CORVGAME_DESTROY_STEP},
        {"nested in its own mode", 1, 1, 9 * CORVGAME_DESTROY_STEP},
        {"no bar", 0, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        world.App().m_cProgressBar.m_nActionDone = 0;
        world.App().m_cProgressBar.m_nActionTarget = CORVGAME_DESTROY_TARGET;
        world.Game().DestroyGame(c.nMode, c.bNested);
        EXPECT_EQ(world.App().m_cProgressBar.m_nActionDone, c.nDone);
        EXPECT_EQ(world.App().m_cProgressBar.m_nActionTarget, CORVGAME_DESTROY_TARGET);
    }
}

TEST(COrvGame, TeardownWithItsOwnLoadingScreenFillsTheBar)
{
    CTestWorld world;
    std::vector<DWORD> aFrames;
    {
        CFrameTaker frames(world.App());
        world.Game().DestroyGame(1, 0);
        aFrames = frames.Frames();
    }
    ASSERT_FALSE(aFrames.empty());
    // The last frame shows the bar full; every one before it a whole number of steps or the full bar.
    EXPECT_EQ(aFrames.back(), CORVGAME_DESTROY_TARGET);
    for (size_t i = 0; i + 1 < aFrames.size(); ++i)
        EXPECT_TRUE(aFrames[i] % CORVGAME_DESTROY_STEP == 0 || aFrames[i] == CORVGAME_DESTROY_TARGET) << aFrames[i];
    EXPECT_EQ(world.App().m_cProgressBar.m_bScreenShown, 0);
}

TEST(COrvGame, YieldGivesTheLockUpAsOftenAsItIsHeld)
{
    CTestWorld world;
    COrvGame& game = world.Game();
    CGameArea* pArea = world.AddArea("AR0100", 800, 600, true);
    EXPECT_EQ(game.YieldAreaLock(1), 0) << "not held";
    for (int i = 0; i < 3; ++i)
        COrvGame::LockArea(pArea);
    std::atomic<int> nDrawn{0};
    world.App().m_bDrawRequested = 1;
    // The main thread draws only once the update thread has given every level up.
    std::thread main([&] {
        while (world.App().m_bDrawRequested.load() != 0) {
            if (pArea->GetListLock().TryLock()) {
                ++nDrawn;
                pArea->GetListLock().Unlock();
                world.App().m_bDrawRequested = 0;
            }
            std::this_thread::yield();
        }
    });
    EXPECT_EQ(game.YieldAreaLock(1), 3);
    main.join();
    EXPECT_EQ(nDrawn.load(), 1);
    EXPECT_EQ(pArea->GetListManipulationCount(), 3);
    EXPECT_EQ(pArea->GetListManipulationThreadId(), GetCurrentThreadId());
    for (int i = 3; i > 0; --i)
        EXPECT_EQ(COrvGame::UnlockArea(pArea), i - 1);
    EXPECT_EQ(COrvGame::UnlockArea(nullptr), 0);
    COrvGame::LockArea(nullptr);

    // Another thread that holds nothing only waits, and gives nothing back.
    COrvGame::LockArea(pArea);
    LONG nOther = -1;
    std::thread other([&] { nOther = game.YieldAreaLock(0); });
    other.join();
    EXPECT_EQ(nOther, 0);
    EXPECT_EQ(pArea->GetListManipulationCount(), 1);
    COrvGame::UnlockArea(pArea);
}

TEST(COrvGame, TeardownEndsTheFallenPartysEndState)
{
    // "Load" on the fallen party's panel tears the game down before the save is read: nothing
    // of the end may reach the loaded game, whose members must show their circles, take damage
    // and be able to fall again.
    CTestWorld world;
    COrvGame& game = world.Game();
    game.InitGame();
    game.StartEndGame(2, 0);
    ASSERT_TRUE(game.m_bEndGameStarted);
    ASSERT_GT(game.m_nEndGameCountdown, 0);

    game.DestroyGame(0, 0);
    EXPECT_FALSE(game.m_bEndGameStarted);
    EXPECT_EQ(game.m_bGameModeFlag, 0);
    EXPECT_EQ(game.m_nEndGameCountdown, 0);

    game.InitGame();
    game.StartEndGame(2, 0);
    EXPECT_TRUE(game.m_bEndGameStarted);
    EXPECT_GT(game.m_nEndGameCountdown, 0);
}
