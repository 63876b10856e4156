/*
 * Checks the load screen's list, scrolling, loading and deleting against real save folders on
 * disk, without any panel file. The CGameSlot tests call static functions directly; the screen
 * tests build a CLoadWorld, write folders from a text description and then call StartLoad, which
 * fills the slot list. The list is a snapshot: folders changed afterwards show only after
 * RefreshGameSlots or another StartLoad, so Write has to come first. LoadGameSlot takes an index
 * into that list, and its outcome is read from the game's recorded load steps, the active engine,
 * the network session and the text sent to stderr.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/screens/start/CScreenStart.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "fixtures/SaveFolderWriter.h"
#include "platform/VirtualKeys.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

namespace fs = std::filesystem;

// The game's application with a game object and the screens a load reaches, and a save
// folder written from a description.
struct CLoadWorld {
    // Registers the member screens with the application by address, so the pointers hold only
    // while this object lives; the destructor clears them again.
    CLoadWorld()
    {
        AddGameAndCursor(App());
        App().m_pScreenLoad = &load;
        App().m_pScreenWorld = &world;
        App().m_pScreenStart = &start;
        App().m_pScreenSinglePlayer = &single;
        App().m_pScreenMultiPlayer = &multi;
        App().m_pScreenConnection = &connection;
        // The providers as the connection screen's start-up leaves them at program start.
        EXPECT_TRUE(App().cNetwork.EnumerateServiceProviders());
        // EXPECT and not ASSERT, because gtest's fatal assertions return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(App().cNetwork.SelectServiceProvider(0));
    }
    ~CLoadWorld()
    {
        // A load from the title may leave a hosted session open. It is closed first, while the
        // screens and the game are still registered.
        App().cNetwork.CloseSession(TRUE);
        App().m_pScreenConnection = nullptr;
        App().m_pScreenLoad = nullptr;
        App().m_pScreenWorld = nullptr;
        App().m_pScreenStart = nullptr;
        App().m_pScreenSinglePlayer = nullptr;
        App().m_pScreenMultiPlayer = nullptr;
    }
    CTarsenSarnic& App() { return GameApp(app); }
    COrvGame& Game() { return *App().m_pObjectGame; }
    std::string SaveDir() const { return app.Folder().Directory() + "mpsave/"; }
    std::string OutsideDir() const { return app.Folder().Directory() + "outside/"; }
    // Writes the described folders under mpsave, with the targets of link faults under the outside
    // folder. A failed ASSERT leaves only this function, so the calling test goes on and reports
    // its own failures too.
    void Write(const std::string& sText)
    {
        std::vector<fixtures::SaveFolderDescription> aFolders;
        std::string sError;
        ASSERT_TRUE(fixtures::ParseSaveFolders(sText, aFolders, &sError)) << sError;
        fs::create_directories(SaveDir());
        for (const fixtures::SaveFolderDescription& save : aFolders)
            ASSERT_TRUE(fixtures::WriteSaveFolder(SaveDir(), OutsideDir(), save, &sError)) << sError;
    }
    // The display names in list order, so one comparison checks which folders were taken, their
    // order and their shortened names.
    std::vector<std::string> Names()
    {
        std::vector<std::string> asNames;
        for (int i = 0; i < load.GetNumGameSlots(); ++i)
            asNames.push_back(load.GetGameSlot(i)->m_sName.Str());
        return asNames;
    }

    // Declared first and therefore destroyed last: the application outlives the screens below.
    CTestApplication app;
    CScreenLoad load;
    CScreenWorld world;
    CScreenStart start;
    CScreenSinglePlayer single;
    CScreenMultiPlayer multi;
    CScreenConnection connection;
};

// Seven saves are two more than the screen's five rows, which makes 7 - 5 = 2 the highest top row.
// The names run from 000000000-Save0 to 000000006-Save6.
std::string SevenSaves()
{
    std::string sText;
    for (int i = 0; i < 7; ++i)
        sText += "folder 00000000" + std::to_string(i) + "-Save" + std::to_string(i) + "\n";
    return sText;
}

} // namespace

// A run of leading digits is cut only together with a hyphen right after it, and only the first
// hyphen goes: "000000002-Quick-Save" keeps its second one. "12abc" and "007" have no such hyphen
// and stay whole, while "-Lead" shows that the run may be empty.
TEST(CGameSlot, DisplayNames)
{
    const struct {
        const char* pszFolder;
        const char* pszName;
    } aCases[] = {
        {"000000002-Quick-Save", "Quick-Save"}, {"12abc", "12abc"}, {"Plain", "Plain"},
        {"-Lead", "Lead"},                      {"007", "007"},     {"", ""},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(CGameSlot::GetDisplayName(c.pszFolder), c.pszName) << c.pszFolder;
}

// The first three faults make the read fail and leave the chapter and time at 0. The last two are
// still readable: an unterminated name does not hide chapter 2, and a huge chapter number is held
// at the last chapter.
TEST(CGameSlot, GameFileFaultsGiveNoData)
{
    const struct {
        const char* pszFault;
        bool bRead;
        LONG nChapter;
    } aCases[] = {
        {"table-past-end", false, 0}, {"count-overflow", false, 0}, {"short-header", false, 0},
        {"name-unterminated", true, 2}, {"chapter-int-max", true, CGAMESLOT_LAST_CHAPTER},
    };
    for (const auto& c : aCases) {
        fixtures::SaveFolderDescription save;
        save.nGameTime = 0xFFFFFFFF; // x 15 passes 32 bits
        save.aVariables.emplace_back("CHAPTER", 2);
        save.sFault = c.pszFault;
        const fixtures::Bytes data = fixtures::WriteSaveGameFile(save);
        CGameSlotFileInfo info;
        EXPECT_EQ(CGameSlot::ReadGameFile(data.data(), (DWORD)data.size(), info) != FALSE, c.bRead) << c.pszFault;
        EXPECT_EQ(info.nChapter, c.nChapter) << c.pszFault;
        // The stored time is multiplied by 15 and held at the largest LONG. Cut to 32 bits,
        // 0xFFFFFFFF x 15 would be 0xFFFFFFF1, which is -15 as a LONG.
        EXPECT_EQ(info.nGameTime, c.bRead ? 0x7FFFFFFF : 0) << c.pszFault;
    }
}

TEST(CGameSlot, DateInEnglishWhateverTheLocale)
{
    // The value is copied because setenv may invalidate the pointer getenv returned. The pointer
    // itself is later only compared with null, to tell an unset TZ from an empty one.
    const char* pszOldTz = getenv("TZ");
    const std::string sOldTz = pszOldTz != nullptr ? pszOldTz : "";
    setenv("TZ", "UTC", 1);
    // Takes the time locale from the environment, so the English day and month names below must
    // not depend on it.
    setlocale(LC_TIME, "");
    // 2023-11-14 22:13:20 UTC, a Tuesday.
    EXPECT_EQ(CGameSlot::FormatDate(1700000000), "Tue, Nov 14, 2023 - 10:13 PM");
    // Midnight on the twelve-hour clock is 12 AM, not 00, and the day keeps its leading zero.
    EXPECT_EQ(CGameSlot::FormatDate(0), "Thu, Jan 01, 1970 - 12:00 AM");
    if (pszOldTz != nullptr)
        setenv("TZ", sOldTz.c_str(), 1);
    else
        unsetenv("TZ");
    // Makes the C library read the restored TZ again for the tests that follow.
    tzset();
}

// The expected order agrees with sorting by folder name, so the numbered saves precede "12abc" and
// "Plain". "default" and the folder without a game file get no slot, but a damaged file and a
// negative chapter do not cost a save its place.
TEST(CScreenLoad, ScanOrdersNamesAndReadsEachFolder)
{
    CLoadWorld w;
    w.Write("folder default\ntime 5\n"
            "folder 000000002-Quick-Save\ntime 100\nchapter 1\nscreenshot\nportraits 2\n"
            "folder 12abc\n"
            "folder Plain\ntime 7\n"
            "folder 000000005-Broken\ntime 9\nfault short-header\n"
            "folder 000000006-Minus\nchapter -3\n"
            "folder 000000007-Twice\nchapter 1\nvariable PARTYMET 1\nchapter 4\n");
    // A folder without a game file, or with another header, is no save.
    fs::create_directories(w.SaveDir() + "000000001-Empty");
    w.load.StartLoad(CSCREENLOAD_FROM_START);
    EXPECT_EQ(w.Names(), (std::vector<std::string>{"Quick-Save", "Broken", "Minus", "Twice", "12abc", "Plain"}));
    const CGameSlot& quick = *w.load.GetGameSlot(0);
    EXPECT_EQ(quick.m_sFileName, "000000002-Quick-Save");
    // Game time is the file's time x 15: 100 gives 1500 here, and 7 gives 105 for "Plain" below.
    EXPECT_EQ(quick.m_nGameTime, 1500);
    EXPECT_FALSE(quick.m_sDate.IsEmpty());
    // The screenshot and the two portraits fill the picture indexes up to 2, so 3 is the first one
    // absent. The casts are there because HasPicture is not const.
    EXPECT_TRUE(const_cast<CGameSlot&>(quick).HasPicture(0));
    EXPECT_TRUE(const_cast<CGameSlot&>(quick).HasPicture(2));
    EXPECT_FALSE(const_cast<CGameSlot&>(quick).HasPicture(3));
    // The truncated file keeps its slot with empty texts.
    const CGameSlot& broken = *w.load.GetGameSlot(1);
    EXPECT_EQ(broken.m_nGameTime, 0);
    EXPECT_TRUE(broken.m_sDate.IsEmpty());
    EXPECT_TRUE(broken.m_sChapter.IsEmpty());
    EXPECT_EQ(w.load.GetGameSlot(5)->m_nGameTime, 105);
    // Six slots on five rows: the list opens scrolled to its end, at 6 - 5 = 1.
    EXPECT_EQ(w.load.GetTopRow(), 1);
}

TEST(CScreenLoad, ScrollingKeysAndTheirLimits)
{
    CLoadWorld w;
    w.Write(SevenSaves());
    w.load.StartLoad(CSCREENLOAD_FROM_START);
    ASSERT_EQ(w.load.GetNumGameSlots(), 7);
    EXPECT_EQ(w.load.GetTopRow(), 2);
    // The steps are chained: each starts from the top row the one before left, so their order
    // matters. Page keys stop at the ends 0 and 2, and a second Down at 2 or Up at 0 changes
    // nothing. The keypad digits act as the keys printed on them, 7 as Home and 3 as Page Down,
    // while 5 does nothing.
    const struct {
        BYTE nKey;
        LONG nTop;
    } aSteps[] = {
        {VK_HOME, 0},           {VK_END, 2},           {VK_PRIOR, 0},         {VK_NEXT, 2},
        {VK_NUMPAD0 + 7, 0},    {VK_NUMPAD0 + 2, 1},   {VK_DOWN, 2},          {VK_DOWN, 2},
        {VK_NUMPAD0 + 8, 1},    {VK_UP, 0},            {VK_UP, 0},            {VK_NUMPAD0 + 3, 2},
        {VK_NUMPAD0 + 9, 0},    {VK_NUMPAD0 + 1, 2},   {VK_NUMPAD0 + 5, 2},
    };
    for (const auto& step : aSteps) {
        // The key goes into the first captured entry, and OnKeyDown(1) then acts on that one
        // entry.
        BYTE* pKeys = w.load.GetCapturedKeyFlags();
        pKeys[0] = step.nKey;
        w.load.OnKeyDown(1);
        EXPECT_EQ(w.load.GetTopRow(), step.nTop) << "key " << (int)step.nKey;
    }
    // A drag on a track without length leaves the row.
    w.load.ThumbDrag(10, 0);
    EXPECT_EQ(w.load.GetTopRow(), 2);
    // The row follows the thumb's share of the track: 0 of 50 is the first row, 50 of 50 the last
    // top row, 2.
    w.load.ThumbDrag(0, 50);
    EXPECT_EQ(w.load.GetTopRow(), 0);
    w.load.ThumbDrag(50, 50);
    EXPECT_EQ(w.load.GetTopRow(), 2);
}

// The title's load plays the game it loads as its new game would: in a single-player session
// this machine hosts, whose slots are its own (the load's step names controller 0). A saved
// game read whole whose party cannot be entered (here a game file without a party: the area
// named for the session would be an earlier game's) is refused after its load, with the load's
// message: the list comes back, no world without an area follows, and the session opened for
// it is closed. A save that enters the world from this screen is played by
// VKR2.TheStartingAreasAutomaticSaveLoadsFromTheLoadScreen, and its chapter screen by
// VKR2.AGameLoadedFromTheTitleLeavesItsChapterScreenByDone.
TEST(CScreenLoad, QuickLoadFromTheStartScreen)
{
    CLoadWorld w;
    w.Write("folder 000000010-Riverside\n");
    w.Game().m_aCharacterSlots[0] = 7;
    w.Game().m_cMultiplayerSettings.SetArbitrationLockStatus(1, 0);
    w.load.StartLoad(CSCREENLOAD_FROM_START);
    w.App().SelectEngine(&w.load);
    // No session is open beforehand, so the one named in the log is the load's own, and finding
    // none open afterwards means the load closed it.
    ASSERT_FALSE(w.App().cNetwork.GetSessionOpen());
    // The session line and the message box text both go to stderr, so the capture has to start
    // before the load.
    testing::internal::CaptureStderr();
    w.load.LoadGameSlot(0);
    const std::string sLog = testing::internal::GetCapturedStderr();
    // Exactly one step, and without the word "loading" that the full loads of the next test carry.
    EXPECT_EQ(w.Game().m_asLoadSteps, (std::vector<CString>{"LoadGame 000000010-Riverside controller 0"}));
    EXPECT_NE(sLog.find("Session \"Session\" hosted by \"Player\""), std::string::npos) << sLog;
    EXPECT_FALSE(w.App().cNetwork.GetSessionOpen());
    EXPECT_EQ(w.App().m_sCurrentSaveName, "000000010-Riverside");
    EXPECT_NE(sLog.find("MessageBox [VKR2]: The saved game \"Riverside\" (folder \"000000010-Riverside\") cannot be "
                        "loaded:\nit holds no party.\n"),
              std::string::npos)
        << sLog;
    EXPECT_FALSE(w.Game().m_bGameRunning);
    EXPECT_EQ(w.App().GetActiveEngine(), &w.load);
    EXPECT_EQ(w.Names(), (std::vector<std::string>{"Riverside"}));
}

TEST(CScreenLoad, FullLoadPathsByMode)
{
    // The controller in the load step is the one during the load, nController the one after it.
    // From a session, slot 0 is controlled by player 0 while loading and is back at -1 afterwards;
    // from the title it stays 0. From the connection screen the full load is taken without Shift.
    const struct {
        LONG nMode;
        BOOL bShift;
        int nProvider; // 0 none
        BOOL bHost;
        const char* pszLoad;
        const char* pszScreen;
        int nController; // slot 0's after the load
    } aCases[] = {
        // The title's load hosts its single-player session, whose slots are this player's.
        {CSCREENLOAD_FROM_START, TRUE, 0, FALSE, "LoadGame 000000010-Riverside loading controller 0", "world", 0},
        {CSCREENLOAD_FROM_SESSION, TRUE, 0, TRUE, "LoadGame 000000010-Riverside loading controller 0", "single", -1},
        {CSCREENLOAD_FROM_CONNECTION, FALSE, 8, TRUE, "LoadGame 000000010-Riverside loading controller -1", "multi", -1},
    };
    for (const auto& c : aCases) {
        // A new world for each case, so no load step, controller or session carries over from the
        // case before.
        CLoadWorld w;
        w.Write("folder 000000010-Riverside\n");
        CNetwork& network = w.App().cNetwork;
        // The network's state is set directly, with no session opened, and before StartLoad.
        network.m_nServiceProvider = c.nProvider;
        network.m_bSessionHosting = c.bHost;
        network.m_nLocalPlayerId = 42;
        w.load.StartLoad(c.nMode);
        w.load.SetShiftKeyState(c.bShift);
        w.load.LoadGameSlot(0);
        ASSERT_FALSE(w.Game().m_asLoadSteps.empty()) << c.nMode;
        EXPECT_EQ(w.Game().m_asLoadSteps[0], c.pszLoad) << c.nMode;
        EXPECT_FALSE(w.load.IsLoading());
        EXPECT_EQ(w.Game().m_cMultiplayerSettings.GetCharacterControlledByPlayer(0), c.nController) << "controllers restored";
        const std::string sScreen = c.pszScreen;
        // The casts give the three branches one common type, which the conditional operator needs.
        CEngine* pExpected = sScreen == "world" ? (CEngine*)&w.world : sScreen == "single" ? (CEngine*)&w.single
                                                                                           : (CEngine*)&w.multi;
        EXPECT_EQ(w.App().GetActiveEngine(), pExpected) << c.nMode;
        if (sScreen != "world") {
            EXPECT_EQ(w.Game().m_bLoadedFromSave, 1);
        }
    }
}

// The list still holds slot 0 after its folder is gone, so LoadGameSlot has to notice this before
// its first load step. Index 3 lies past a list of one. Neither call reads the list again, hence
// the count stays 1.
TEST(CScreenLoad, LoadOfAVanishedSaveDoesNothing)
{
    CLoadWorld w;
    w.Write("folder 000000010-Riverside\n");
    w.load.StartLoad(CSCREENLOAD_FROM_START);
    fs::remove_all(w.SaveDir() + "000000010-Riverside");
    w.load.LoadGameSlot(0);
    w.load.LoadGameSlot(3); // past the list
    EXPECT_TRUE(w.Game().m_asLoadSteps.empty());
    EXPECT_EQ(w.load.GetNumGameSlots(), 1);
}

// Deleting through a link would remove files outside mpsave, so both linked saves are refused and
// their targets must survive. The plain folder shows that an ordinary delete does work.
TEST(CScreenLoad, DeleteFollowsNoLink)
{
    CLoadWorld w;
    w.Write("folder 000000001-Linked\nfault folder-is-link\n"
            "folder 000000002-Holder\nfault file-is-link\n"
            "folder 000000003-Plain\n");
    w.load.StartLoad(CSCREENLOAD_FROM_START);
    ASSERT_EQ(w.load.GetNumGameSlots(), 3);
    EXPECT_FALSE(w.Game().DeleteSaveGame("000000001-Linked"));
    EXPECT_FALSE(w.Game().DeleteSaveGame("000000002-Holder")); // the link stays, and so does the folder
    EXPECT_TRUE(w.Game().DeleteSaveGame("000000003-Plain"));
    EXPECT_TRUE(fs::exists(w.OutsideDir() + "000000001-Linked/VELKARA2.GAM"));
    EXPECT_TRUE(fs::exists(w.OutsideDir() + "000000002-Holder-outside.txt"));
    EXPECT_FALSE(fs::exists(w.SaveDir() + "000000003-Plain"));
    // Names that are not a plain folder name are refused. The expectation holds only if all three
    // calls return FALSE, since || stops at the first TRUE.
    EXPECT_FALSE(w.Game().DeleteSaveGame("..") || w.Game().DeleteSaveGame("a\\b") || w.Game().DeleteSaveGame(""));
}

TEST(CScreenLoad, DeleteAtTheEndClampsTheTopRow)
{
    // The "default" folder is on disk but not counted: the top row is 7 - 5 = 2, not 3. With Save6
    // gone, a top row of 2 would put index 6 on the fifth row, past the last slot 5, so the
    // refresh moves it to 6 - 5 = 1.
    CLoadWorld w;
    w.Write(SevenSaves() + "folder default\n");
    w.load.StartLoad(CSCREENLOAD_FROM_START);
    ASSERT_EQ(w.load.GetTopRow(), 2);
    fs::remove_all(w.SaveDir() + "000000006-Save6");
    w.load.RefreshGameSlots();
    EXPECT_EQ(w.load.GetNumGameSlots(), 6);
    EXPECT_EQ(w.load.GetTopRow(), 1) << "no empty last row";
}

// A listed save whose game image is damaged: the box names the save as the list shows it and
// its folder, and says what is wrong; the load screen stays, its list read again.
TEST(CScreenLoad, ADamagedSaveSaysWhichAndWhyAndTheListStays)
{
    // "Broken" sorts before "Whole" and so is slot 0. It is listed although its file cannot be
    // read, which means the fault is reported only when the player loads it.
    CLoadWorld w;
    w.Write("folder 000000005-Broken\nfault short-header\nfolder 000000006-Whole\n");
    w.load.StartLoad(CSCREENLOAD_FROM_START);
    w.App().SelectEngine(&w.load);
    testing::internal::CaptureStderr();
    w.load.LoadGameSlot(0);
    const std::string sLog = testing::internal::GetCapturedStderr();
    EXPECT_NE(sLog.find("MessageBox [VKR2]: The saved game \"Broken\" (folder \"000000005-Broken\") cannot be loaded:\n"
                        "its game file VELKARA2.GAM is damaged (shorter than its header).\nChoose another saved game."),
              std::string::npos)
        << sLog;
    // The general decompression message must not appear beside the specific one.
    EXPECT_EQ(sLog.find("Couldn't uncompress"), std::string::npos) << sLog;
    EXPECT_EQ(w.App().GetActiveEngine(), &w.load);
    EXPECT_EQ(w.Names(), (std::vector<std::string>{"Broken", "Whole"}));
}
