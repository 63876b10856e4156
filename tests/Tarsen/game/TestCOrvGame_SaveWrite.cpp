// Writing a save folder: what it holds, and that a refused or failed save keeps the old one.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "fixtures/WorldMapWriter.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "support/TestPeers.h"
#include "support/AreaFiles.h"
#include "support/TestWorld.h"
#include "platform/FilesTest.h"

namespace {

namespace fs = std::filesystem;

std::string ReadSavedFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::set<std::string> FilesOf(const fs::path& folder)
{
    std::set<std::string> asNames;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        asNames.insert(entry.path().filename().string());
    return asNames;
}

uint64_t s_nWriteFreeBytes = 0;
int s_nWriteSpaceReads = 0;
uint64_t s_nWriteBytesAfter = 0;

BOOL WriteSpace(LPCSTR, uint64_t& nFreeSectors, uint64_t& nSectorBytes, uint64_t& nFreeBytes)
{
    nFreeSectors = 0;
    nSectorBytes = 0;
    nFreeBytes = s_nWriteSpaceReads++ == 0 ? s_nWriteFreeBytes : s_nWriteBytesAfter;
    return TRUE;
}

// The save's disk-space hook, with room before and after unless a test says otherwise.
struct CWriteSpace {
    CWriteSpace()
    {
        COrvGame::s_pfnSaveSpace = WriteSpace;
        s_nWriteSpaceReads = 0;
        s_nWriteFreeBytes = s_nWriteBytesAfter = CORVGAME_SAVE_MIN_FREE_BYTES;
    }
    ~CWriteSpace() { COrvGame::s_pfnSaveSpace = m_pfnSaved; }
    COrvGame::SaveSpaceSource m_pfnSaved = COrvGame::s_pfnSaveSpace;
};

// What a save writes, in the world: its world map (also a resource, which the save writes back
// as one), an area that is saved and one that never is, and the save's name.
// The game file a save of the game as it is now writes.
std::string MarshalledGame(COrvGame& game)
{
    BYTE* pGame = nullptr;
    DWORD nGame = 0;
    if (!game.Marshal(&pGame, &nGame, 0))
        return std::string();
    const std::string sGame((const char*)pGame, nGame);
    delete[] pGame;
    return sGame;
}

void MakeSaveable(CTestWorld& world)
{
    const fixtures::Bytes worldMap = AddTwoAreaWorldMap(world);
    world.UseRules(world.Rules());
    CGameArea* pArea = world.AddArea("AR0100");
    pArea->m_bLoaded = TRUE;
    CGameArea* pClosed = world.AddArea("AR0200");
    pClosed->m_bLoaded = TRUE;
    pClosed->m_header.m_dwFlags |= 0x1; // never saved
    world.Game().m_sSaveGame = "000000005-Mine";
    EXPECT_TRUE(world.Game().m_aWorldMaps[0].Unmarshal(worldMap.data(), (DWORD)worldMap.size(), CResRef("WORLDMAP")));
}

struct CSaveWriteWorld {
    CSaveWriteWorld() { MakeSaveable(world); }
    fs::path Root() { return world.Resources().Application().Folder().Path(); }
    fs::path Folder() { return Root() / "mpsave" / "000000005-Mine"; }
    CWriteSpace space;
    CTestWorld world;
};

} // namespace

TEST(COrvGame_SaveWrite, SaveFolderHoldsTheGameFileWorldMapAndArchive)
{
    CSaveWriteWorld w;
    ASSERT_EQ(w.world.Game().SaveGame(1, 0, 0), 1);
    EXPECT_EQ(FilesOf(w.Folder()), (std::set<std::string>{"VELKARA2.GAM", "VELKARA2.SAV", "WORLDMAP.WMP"}));
    const std::string sGame = MarshalledGame(w.world.Game());
    ASSERT_FALSE(sGame.empty());
    EXPECT_EQ(ReadSavedFile(w.Folder() / "VELKARA2.GAM"), sGame);
    // The area that may be saved lies in temp; the one that may not does not.
    const std::set<std::string> asTemp = FilesOf(w.Root() / "temp");
    EXPECT_EQ(asTemp.count("AR0100.ARE"), 1u);
    EXPECT_EQ(asTemp.count("AR0200.ARE"), 0u);
    EXPECT_TRUE(FilesOf(w.Root() / "tempsave").empty());
    EXPECT_TRUE(w.world.Game().IsValidSaveGame("000000005-Mine"));
    EXPECT_EQ(FilesOf(w.Root() / "mpsave"), (std::set<std::string>{"000000005-Mine"})) << "no working folder is left";
}

// A save over an older one leaves the game file and world map it wrote both in the save and in
// temp: temp's copies are the old save's files written over, so a shorter or a longer image must
// replace one whole.
TEST(COrvGame_SaveWrite, ASaveOverAnOlderOneLeavesItsGameFileInTempAndTheSave)
{
    for (bool bLonger : {true, false}) {
        SCOPED_TRACE(bLonger ? "longer" : "shorter");
        CSaveWriteWorld w;
        CVariable extra;
        extra.SetName("EXTRA");
        extra.m_intValue = 7;
        if (!bLonger)
            w.world.Game().GetVariables()->Add(&extra);
        ASSERT_EQ(w.world.Game().SaveGame(0, 0, 0), 1);
        const std::string sOld = ReadSavedFile(w.Folder() / "VELKARA2.GAM");
        EXPECT_EQ(ReadSavedFile(w.Root() / "temp" / "VELKARA2.GAM"), sOld);
        if (bLonger)
            w.world.Game().GetVariables()->Add(&extra);
        else
            w.world.Game().GetVariables()->Clear();
        ASSERT_EQ(w.world.Game().SaveGame(0, 0, 0), 1);
        const std::string sNew = MarshalledGame(w.world.Game());
        ASSERT_FALSE(sNew.empty());
        EXPECT_EQ(sNew.size() > sOld.size(), bLonger);
        EXPECT_EQ(ReadSavedFile(w.Folder() / "VELKARA2.GAM"), sNew);
        EXPECT_EQ(ReadSavedFile(w.Root() / "temp" / "VELKARA2.GAM"), sNew);
        const std::string sMap = ReadSavedFile(w.Folder() / "WORLDMAP.WMP");
        EXPECT_EQ(sMap.compare(0, 8, "WMAPV1.0"), 0);
        EXPECT_EQ(ReadSavedFile(w.Root() / "temp" / "WORLDMAP.WMP"), sMap) << "the world map went the same way";
        EXPECT_EQ(FilesOf(w.Folder()), (std::set<std::string>{"VELKARA2.GAM", "VELKARA2.SAV", "WORLDMAP.WMP"}));
        EXPECT_EQ(FilesOf(w.Root() / "mpsave"), (std::set<std::string>{"000000005-Mine"}));
    }
}

// A save over an older one builds in tempsave and trades places with the old folder when it
// can; whatever tempsave holds (a load's files, a folder, a link) and however the old folder
// is spelled, the save holds this save's files alone, named as the save names it, and is a
// folder of its own.
TEST(COrvGame_SaveWrite, ASaveOverAnOlderOneHoldsItsOwnFilesWhateverTempsaveHolds)
{
    enum class Stage { EMPTY, LOADED_FILE, FOLDER, LINK, OLD_SPELLED_OTHERWISE };
    struct Case {
        const char* pszName;
        Stage stage;
    };
    const Case aCases[] = {
        {"empty", Stage::EMPTY},
        {"a file a load left", Stage::LOADED_FILE},
        {"a folder", Stage::FOLDER},
        {"a link to a folder", Stage::LINK},
        {"the old save spelled otherwise", Stage::OLD_SPELLED_OTHERWISE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSaveWriteWorld w;
        ASSERT_EQ(w.world.Game().SaveGame(0, 0, 0), 1);
        const fs::path stage = w.Root() / "tempsave";
        const fs::path elsewhere = w.Root() / "elsewhere";
        ASSERT_TRUE(fs::is_directory(stage));
        switch (c.stage) {
        case Stage::EMPTY:
            break;
        case Stage::LOADED_FILE:
            std::ofstream(stage / "AR0900.ARE") << "AREAV9.1";
            break;
        case Stage::FOLDER:
            fs::create_directory(stage / "kept");
            break;
        case Stage::LINK:
            fs::remove(stage);
            fs::create_directory(elsewhere);
            fs::create_directory_symlink(elsewhere, stage);
            break;
        case Stage::OLD_SPELLED_OTHERWISE:
            fs::rename(w.Folder(), w.Root() / "mpsave" / "000000005-MINE");
            break;
        }
        w.world.Game().m_worldTime.m_gameTime += 1000; // the next image differs
        ASSERT_EQ(w.world.Game().SaveGame(0, 0, 0), 1);
        const std::string sNew = MarshalledGame(w.world.Game());
        ASSERT_FALSE(sNew.empty());
        EXPECT_EQ(FilesOf(w.Root() / "mpsave"), (std::set<std::string>{"000000005-Mine"}));
        EXPECT_FALSE(fs::is_symlink(w.Folder()));
        EXPECT_EQ(FilesOf(w.Folder()), (std::set<std::string>{"VELKARA2.GAM", "VELKARA2.SAV", "WORLDMAP.WMP"}));
        EXPECT_EQ(ReadSavedFile(w.Folder() / "VELKARA2.GAM"), sNew);
        EXPECT_EQ(ReadSavedFile(w.Root() / "temp" / "VELKARA2.GAM"), sNew);
        EXPECT_TRUE(w.world.Game().IsValidSaveGame("000000005-Mine"));
        EXPECT_EQ(FilesOf(stage), c.stage == Stage::FOLDER ? std::set<std::string>{"kept"} : std::set<std::string>{});
        if (c.stage == Stage::LINK) {
            EXPECT_TRUE(fs::is_symlink(stage)) << "the link is left where it was";
            EXPECT_TRUE(FilesOf(elsewhere).empty());
        }
        // And once more: the old save traded away is this save.
        w.world.Game().m_worldTime.m_gameTime += 1000;
        ASSERT_EQ(w.world.Game().SaveGame(0, 0, 0), 1);
        EXPECT_EQ(FilesOf(w.Folder()), (std::set<std::string>{"VELKARA2.GAM", "VELKARA2.SAV", "WORLDMAP.WMP"}));
        EXPECT_NE(ReadSavedFile(w.Folder() / "VELKARA2.GAM"), sNew);
        EXPECT_EQ(FilesOf(w.Root() / "mpsave"), (std::set<std::string>{"000000005-Mine"}));
    }
}

TEST(COrvGame_SaveWrite, RefusedOrFailedSaveKeepsTheOldSaveAndTheGame)
{
    struct Case {
        const char* pszName;
        uint64_t nBefore, nAfter;
        bool bBlocked; // a file stands where the new folder is built
        BOOL nResult;
        bool bNewSave;
    };
    const Case aCases[] = {
        {"space for it", CORVGAME_SAVE_MIN_FREE_BYTES, CORVGAME_SAVE_MIN_FREE_BYTES, false, 1, true},
        {"no space before", CORVGAME_SAVE_MIN_FREE_BYTES - 1, CORVGAME_SAVE_MIN_FREE_BYTES, false, 0, false},
        {"low space after", CORVGAME_SAVE_MIN_FREE_BYTES, 0, false, 0, true},
        {"new folder cannot be built", CORVGAME_SAVE_MIN_FREE_BYTES, CORVGAME_SAVE_MIN_FREE_BYTES, true, 0, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSaveWriteWorld w;
        ASSERT_EQ(w.world.Game().SaveGame(0, 0, 0), 1);
        const std::string sOld = ReadSavedFile(w.Folder() / "VELKARA2.GAM");
        w.world.Game().m_worldTime.m_gameTime += 1000; // the next image differs
        s_nWriteSpaceReads = 0;
        s_nWriteFreeBytes = c.nBefore;
        s_nWriteBytesAfter = c.nAfter;
        const fs::path blocker = w.Root() / "mpsave" / ".building-000000005-Mine";
        if (c.bBlocked)
            std::ofstream(blocker) << "x";
        EXPECT_EQ(w.world.Game().SaveGame(0, 0, 0), c.nResult);
        fs::remove(blocker);
        EXPECT_EQ(ReadSavedFile(w.Folder() / "VELKARA2.GAM") != sOld, c.bNewSave);
        EXPECT_TRUE(w.world.Game().IsValidSaveGame("000000005-Mine"));
        EXPECT_EQ(FilesOf(w.Root() / "mpsave"), (std::set<std::string>{"000000005-Mine"}));
        EXPECT_EQ(w.world.Game().m_apArea[0] != nullptr, true) << "the game runs on";
    }
}

// Wherever a save fails, a box says why: the disc that fills while the save is written, a
// save folder that refuses every write, too little space before the save. The old save stays
// whole and nothing the failed save began is left in the save folder.
TEST(COrvGame_SaveWrite, AFailedSaveSaysWhyInABox)
{
    struct Case {
        const char* pszName;
        int nError;          // injected into every write from the save on, 0: none
        bool bRefuseCreate;  // folders and files cannot be made either
        uint64_t nBefore;    // free bytes before the save
        std::vector<std::string> aBox;
    };
    const Case aCases[] = {
        {"the disc fills", ENOSPC, false, CORVGAME_SAVE_MIN_FREE_BYTES,
         {"The game could not be saved.", "cannot be written into", "No space left on device."}},
        {"the save folder refuses writes", EROFS, true, CORVGAME_SAVE_MIN_FREE_BYTES,
         {"The game could not be saved.", "Read-only file system."}},
        {"too little space before", 0, false, CORVGAME_SAVE_MIN_FREE_BYTES - 1,
         {"There is not enough free disk space", "The saved games lie in "}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSaveWriteWorld w;
        ASSERT_EQ(w.world.Game().SaveGame(0, 0, 0), 1);
        const std::string sOld = ReadSavedFile(w.Folder() / "VELKARA2.SAV");
        w.world.Game().m_worldTime.m_gameTime += 1000;
        s_nWriteSpaceReads = 0;
        s_nWriteFreeBytes = c.nBefore;
        testing::internal::CaptureStderr();
        FilesInjectWriteFailures(c.nError, 0, c.bRefuseCreate);
        const BOOL bSaved = w.world.Game().SaveGame(0, 0, 0);
        FilesInjectWriteFailures(0, 0, false);
        const std::string sLog = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(bSaved);
        const size_t nBox = sLog.find("MessageBox [VKR2]: ");
        ASSERT_NE(nBox, std::string::npos) << sLog;
        EXPECT_EQ(sLog.find("MessageBox [", nBox + 1), std::string::npos) << "one box\n" << sLog;
        for (const std::string& sText : c.aBox)
            EXPECT_NE(sLog.find(sText, nBox), std::string::npos) << sText << "\n" << sLog;
        EXPECT_EQ(ReadSavedFile(w.Folder() / "VELKARA2.SAV"), sOld);
        EXPECT_EQ(FilesOf(w.Root() / "mpsave"), (std::set<std::string>{"000000005-Mine"}));
        // The next save, with room, is whole again.
        s_nWriteFreeBytes = s_nWriteBytesAfter = CORVGAME_SAVE_MIN_FREE_BYTES;
        EXPECT_EQ(w.world.Game().SaveGame(0, 0, 0), 1);
        EXPECT_NE(ReadSavedFile(w.Folder() / "VELKARA2.SAV"), sOld);
    }
}

TEST(COrvGame_SaveWrite, EmptyOrPathNamesWriteNothing)
{
    for (const char* pszName : {"", "..", "a\\..\\..\\b", ".building-x"}) {
        SCOPED_TRACE(pszName);
        CSaveWriteWorld w;
        w.world.Game().m_sSaveGame = pszName;
        EXPECT_EQ(w.world.Game().SaveGame(1, 0, 0), 0);
        EXPECT_TRUE(FilesOf(w.Root() / "mpsave").empty());
    }
}

// A host's save pauses every player with one notice and holds the pause until each has
// answered the save's synchronisation, which the host's tick then sees; joining is off
// meanwhile. A second save inside that wait keeps what the first one kept, so the game
// still resumes and joining comes back.
TEST(COrvGame_SaveWrite, AHostsSaveHoldsEveryPlayerInOnePause)
{
    for (int nSaves : {1, 2}) {
        SCOPED_TRACE(nSaves);
        CWriteSpace space;
        CTestPeers peers;
        CTestWorld& host = peers.Host();
        CTestWorld& client = peers.Client();
        CScreenWorld screens[2];
        DWORD nNow = 100000;
        for (CTestWorld* pWorld : peers.Worlds()) {
            pWorld->App().m_pScreenWorld = &screens[pWorld == &host ? 0 : 1];
            pWorld->App().m_fnWorldTickCount = [&nNow] { return nNow; };
        }
        peers.On(host);
        MakeSaveable(host);
        // The rules start the host's game afresh: its players are admitted again, or the
        // settings block the save sends would take the client's admission away.
        for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
            host.Game().m_cMultiplayerSettings.SetPlayerID(nSlot, host.Network().GetRawPlayerID(nSlot));
        host.Game().m_cMultiplayerSettings.SetListenToJoin(TRUE, FALSE);
        for (int i = 0; i < nSaves; ++i)
            ASSERT_EQ(host.Game().SaveGame(0, 0, 0), 1);
        EXPECT_EQ(screens[0].m_bPaused, 1);
        EXPECT_FALSE(host.Game().m_cMultiplayerSettings.GetListenToJoin());
        EXPECT_EQ(host.App().m_cTarsenMessage.m_nLastSyncRequest, CSCREENWORLD_SYNC_SAVE);
        // The host's tick before any answer: the wait goes on.
        screens[0].FinishMultiplayerSave();
        EXPECT_TRUE(screens[0].m_bWaitingForSync);
        // The client pauses on the announcement and answers the request.
        peers.Pump(client);
        EXPECT_EQ(screens[1].m_bPaused, 1);
        peers.Pump(host);
        peers.On(host);
        screens[0].FinishMultiplayerSave();
        EXPECT_FALSE(screens[0].m_bWaitingForSync);
        EXPECT_EQ(screens[0].m_bPaused, 0);
        EXPECT_TRUE(host.Game().m_cMultiplayerSettings.GetListenToJoin());
        for (CTestWorld* pWorld : peers.Worlds()) {
            pWorld->App().m_pScreenWorld = nullptr;
            pWorld->App().m_fnWorldTickCount = nullptr;
        }
    }
}

// A single-player game runs in a session of its own, hosted with no provider: its save has
// nobody to wait for, so it neither pauses the game nor says it waits for other players.
TEST(COrvGame_SaveWrite, ASinglePlayersSaveWaitsForNobody)
{
    CSaveWriteWorld w;
    CScreenWorld screen;
    w.world.App().m_pScreenWorld = &screen;
    w.world.Network().m_nServiceProvider = 0;
    w.world.Network().StartSession(TRUE);
    ASSERT_EQ(w.world.Game().SaveGame(0, 0, 0), 1);
    EXPECT_EQ(screen.m_bPaused, 0);
    EXPECT_FALSE(screen.m_bWaitingForSync);
    EXPECT_EQ(w.world.App().m_cTarsenMessage.m_nLastSyncRequest, 0u);
    w.world.Network().CloseSessionImmediate();
    w.world.App().m_pScreenWorld = nullptr;
}

// The effects of a creature a client runs are the client's: the host's save takes them from
// there first, so the saved copy carries what the creature really has.
TEST(COrvGame_SaveWrite, AHostsSaveCarriesTheEffectsItsClientsRun)
{
    CWriteSpace space;
    CTestPeers peers;
    CTestWorld& host = peers.On(peers.Host());
    MakeSaveable(host);
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
        host.Game().m_cMultiplayerSettings.SetPlayerID(nSlot, host.Network().GetRawPlayerID(nSlot));
    const std::vector<LONG> aIds = peers.AddSharedCreature(peers.Client());
    CGameSprite* pOwn = peers.On(peers.Client()).Creature(aIds[1]);
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, 20);
    pOwn->m_aEffects.AddTail(CGameEffect::CreateFromItemEffect(&record, pOwn->m_pos, -1, POINT{-1, -1}));
    CGameSprite* pCopy = peers.On(host).Creature(aIds[0]);
    ASSERT_TRUE(pCopy->m_aEffects.IsEmpty());
    ASSERT_EQ(host.Game().SaveGame(0, 0, 0), 1);
    ASSERT_EQ(pCopy->m_aEffects.GetCount(), 1);
    EXPECT_EQ(pCopy->m_aEffects.GetEffectAt(0)->m_opcode, 20u);
    host.ExpectNoHolds();
}

// A creature on its way to another area stands in none: the save hands it its move as an
// effect before the master area's file is written, whose writer asks the lists again. Each
// move is one effect, however many saves and area writes follow.
TEST(COrvGame_SaveWrite, ASaveHandsEachDeferredMoveOverOnce)
{
    CSaveWriteWorld w;
    COrvGame& game = w.world.Game();
    game.m_pMasterArea = game.m_apArea[0];
    CPendingMove move;
    move.m_area = "AR0300";
    move.m_x = 300;
    move.m_y = 400;
    const LONG nTimed = w.world.Place(new CGameSprite, nullptr, {0, 0}, CAIObjectType(2, 2, 1));
    const LONG nWaiting = w.world.Place(new CGameSprite, nullptr, {0, 0}, CAIObjectType(2, 2, 1));
    move.m_nObjectId = nTimed;
    move.m_nCountdown = 40;
    game.m_timedMoves.Add(move);
    move.m_nObjectId = nWaiting;
    move.m_nCountdown = 0;
    game.m_waitingMoves.Add(move);
    for (int nSave = 0; nSave < 2; ++nSave) {
        SCOPED_TRACE(nSave);
        ASSERT_EQ(game.SaveGame(0, 0, 0), 1);
        for (LONG nId : {nTimed, nWaiting}) {
            CGameSprite* pSprite = w.world.Creature(nId);
            ASSERT_EQ(pSprite->m_aEffects.GetCount(), 1);
            EXPECT_EQ(pSprite->m_aEffects.GetEffectAt(0)->m_opcode, CGAMEEFFECT_OPCODE_MOVE_TO_AREA);
        }
        EXPECT_EQ(game.m_apArea[0]->m_aMovedObjects, (std::vector<LONG>{nTimed, nWaiting}));
        EXPECT_EQ(game.m_timedMoves.GetCount(), 1) << "the moves stay until they are carried out";
        EXPECT_EQ(game.m_waitingMoves.GetCount(), 1);
    }
    w.world.ExpectNoHolds();
}
