// Whether a save may be made, the save-name and disk-space rules, the quick-save rotation and
// the folder operations on hostile save folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// Creates the missing parent folders first, since an ofstream cannot, and replaces an older file
// of the same name. Binary mode keeps the bytes as given, and the temporary stream closes at the
// end of its statement, so the file is complete on return.
void WriteSaveDirFile(const fs::path& path, const std::string& sBytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << sBytes;
}

// A missing file reads as an empty string, so a comparison with the expected text fails instead of
// throwing.
std::string ReadSaveDirFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The volume HasSaveSpace sees.
uint64_t s_nFreeSectors = 0;
uint64_t s_nSectorBytes = 0;
uint64_t s_nFreeBytes = 0;

// Stands in for the volume query. It ignores the path and reports the three statics as they are at
// the time of the call, so a test sets them before it asks. It reports success for whatever they
// hold, zeros included.
BOOL FakeSpace(LPCSTR, uint64_t& nFreeSectors, uint64_t& nSectorBytes, uint64_t& nFreeBytes)
{
    nFreeSectors = s_nFreeSectors;
    nSectorBytes = s_nSectorBytes;
    nFreeBytes = s_nFreeBytes;
    return TRUE;
}

// Swaps the space source for its own lifetime. The destructor puts the old one back even when a
// test returns early, so later tests do not see the fake volume.
struct CSpaceOverride {
    CSpaceOverride() { COrvGame::s_pfnSaveSpace = FakeSpace; }
    ~CSpaceOverride() { COrvGame::s_pfnSaveSpace = m_pfnSaved; }
    // This initializer runs before the constructor's body although it stands below it, so it holds
    // the source from before the swap.
    COrvGame::SaveSpaceSource m_pfnSaved = COrvGame::s_pfnSaveSpace;
};

struct CSaveDirWorld {
    fs::path Root() { return world.Resources().Application().Folder().Path(); }
    fs::path SaveDir() { return Root() / "mpsave"; }
    // Writes the least that the save list accepts: a folder whose game file begins with GAMEV2.2.
    // What follows those eight bytes is free text, which lets a test tell one save's contents from
    // another's.
    void WriteSave(const std::string& sName, const std::string& sGame = "GAMEV2.2 rest")
    {
        WriteSaveDirFile(SaveDir() / sName / "VELKARA2.GAM", sGame);
    }
    CTestWorld world;
};

} // namespace

TEST(COrvGame_SaveFolders, SaveNamesThatCouldNameAnotherPathAreRefused)
{
    struct Case {
        const char* pszName;
        std::string sName;
        bool bPlayer;
        bool bAllowed;
    };
    // bPlayer tells a name typed by a player from one the game chose. It decides the reserved
    // name: the game may use "default", while a player is refused it in any case, as "Default"
    // shows. The length limit is inclusive, so a name of exactly CORVGAME_SAVE_NAME_MAX characters
    // passes and one more fails.
    const Case aCases[] = {
        {"plain", "000000005-Before the Gate", true, true},
        {"auto save", CORVGAME_AUTO_SAVE, true, true},
        {"empty", "", false, false},
        {"dot", ".", false, false},
        {"dot dot", "..", false, false},
        {"leading point", ".hidden", false, false},
        {"backslash", "a\\b", false, false},
        {"slash", "a/b", false, false},
        {"drive", "c:x", false, false},
        {"wildcard", "a*", false, false},
        {"question mark", "a?", false, false},
        {"control character", "a\tb", false, false},
        {"delete character", "a\x7f", false, false},
        {"at the limit", std::string(CORVGAME_SAVE_NAME_MAX, 'x'), true, true},
        {"past the limit", std::string(CORVGAME_SAVE_NAME_MAX + 1, 'x'), true, false},
        {"default, the game's own", "default", false, true},
        {"default, a player's", "Default", true, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(COrvGame::IsSaveNameAllowed(CString(c.sName.c_str()), c.bPlayer) != FALSE, c.bAllowed);
    }
}

TEST(COrvGame_SaveFolders, DiskSpaceRuleCountsSectorsThenBytes)
{
    CTestWorld world;
    CSpaceOverride space;
    struct Case {
        const char* pszName;
        uint64_t nSectors, nSectorBytes, nBytes;
        bool bEnough;
    };
    // Either count can be enough alone. Sectors need at least 1,500 of them and 5,000,000 bytes
    // between them: 1,500 x 4,096 is 6,144,000 and passes, 2,000 x 512 is 1,024,000 and does not.
    // With 1,499 sectors the product, 6,139,904, would do, but the count is too low and the free
    // bytes decide. An unknown sector size makes the product 0.
    const Case aCases[] = {
        {"bytes exactly enough", 0, 0, 5000000, true},
        {"one byte short", 0, 0, 4999999, false},
        {"sectors enough", 1500, 4096, 0, true},
        {"sectors worth too few bytes", 2000, 512, 0, false},
        {"1,499 sectors, bytes enough", 1499, 4096, 5000000, true},
        {"1,499 sectors, bytes short", 1499, 4096, 4999999, false},
        {"sector size unknown", 1000000, 0, 0, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        s_nFreeSectors = c.nSectors;
        s_nSectorBytes = c.nSectorBytes;
        s_nFreeBytes = c.nBytes;
        EXPECT_EQ(world.Game().HasSaveSpace() != FALSE, c.bEnough);
    }
}

TEST(COrvGame_SaveFolders, CanSaveGameAnswersTheFirstRuleThatApplies)
{
    CTestWorld world;
    CScreenWorld screenWorld;
    CScreenStore store;
    // The app holds plain pointers to these two local screens, so they are cleared again at the
    // end of the test, before the screens go out of scope.
    world.App().m_pScreenWorld = &screenWorld;
    world.App().m_pScreenStore = &store;
    COrvGame& game = world.Game();
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nMember = world.AddCreature(pArea, {100, 100});
    world.AddPartyMember(nMember);
    struct Case {
        const char* pszName;
        std::function<void()> fnSet;
        BYTE bRest, bCountdown;
        // The text number of the refusal.
        DWORD nText; // -1: may save
    };
    // Resting lifts the client and store rules, but not those for conversations, cutscenes or the
    // area. The countdown flag lifts only the wait after a conversation. The area's ban holds with
    // both flags set. A barred party member blocks the save in a session but not in a
    // single-player game. The lambdas capture by reference and change nothing until the loop calls
    // them.
    const Case aCases[] = {
        {"nothing in the way", [] {}, 0, 0, (DWORD)-1},
        {"client", [&] { world.SetMode(CTestWorld::Mode::Client); }, 0, 0, 17194},
        {"client resting", [&] { world.SetMode(CTestWorld::Mode::Client); }, 1, 0, (DWORD)-1},
        {"watched conversation", [&] { game.m_nInteractionMode = 386; }, 0, 0, 19253},
        {"own conversation", [&] { game.m_nInteractionMode = 1282; }, 1, 0, 19253},
        {"after a conversation", [&] { screenWorld.m_nAfterDialogCountdown = 30; }, 0, 0, 19253},
        {"after a conversation, ignored", [&] { screenWorld.m_nAfterDialogCountdown = 30; }, 0, 1, (DWORD)-1},
        {"conversation flag", [&] { game.m_bDialogRunning = 1; }, 0, 0, 19254},
        {"waiting for the players",
         [&] {
             screenWorld.m_bWaitingForSync = TRUE;
             screenWorld.m_bSaveSyncWaiting = 1;
         },
         0, 0, 19255},
        {"cutscene", [&] { game.m_bCutscene = TRUE; }, 1, 0, 19255},
        {"store", [&] { world.App().m_pActiveEngine = &store; }, 0, 0, 10841},
        {"store, resting", [&] { world.App().m_pActiveEngine = &store; }, 1, 0, (DWORD)-1},
        {"character screen in a session",
         [&] {
             world.SetMode(CTestWorld::Mode::Host);
             world.App().cNetwork.m_nServiceProvider = 1;
             game.m_cMultiplayerSettings.SetPlayerInCharacterScreen(CTestWorld::CLIENT_PLAYER, TRUE);
         },
         0, 0, 41397},
        {"party member barred in a session",
         [&] {
             world.SetMode(CTestWorld::Mode::Host);
             world.App().cNetwork.m_nServiceProvider = 1;
             world.Get<CGameSprite>(nMember)->m_nActionBlock = 1;
         },
         0, 0, 10841},
        {"party member barred, alone", [&] { world.Get<CGameSprite>(nMember)->m_nActionBlock = 1; }, 0, 0, (DWORD)-1},
        {"area forbids saving", [&] { pArea->m_header.m_dwFlags |= 0x1; }, 1, 1, 16502},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        c.fnSet();
        DWORD nText = 0;
        // The text starts at 0, so a permitted save must itself write -1 and not merely leave the
        // variable alone.
        EXPECT_EQ(game.CanSaveGame(nText, c.bRest, c.bCountdown), c.nText == (DWORD)-1 ? 1 : 0);
        EXPECT_EQ(nText, c.nText);
        // All cases share one world, so what they change is put back here, whichever case ran;
        // otherwise one refusal would answer for the next case. The checks above are EXPECTs, so a
        // failed case still gets this far.
        game.m_cMultiplayerSettings.SetPlayerInCharacterScreen(CTestWorld::CLIENT_PLAYER, FALSE);
        world.SetMode(CTestWorld::Mode::SinglePlayer);
        world.App().m_pActiveEngine = nullptr;
        world.Get<CGameSprite>(nMember)->m_nActionBlock = 0;
        game.m_nInteractionMode = 0;
        game.m_bDialogRunning = 0;
        game.m_bCutscene = FALSE;
        screenWorld.m_nAfterDialogCountdown = 0;
        screenWorld.m_bWaitingForSync = FALSE;
        screenWorld.m_bSaveSyncWaiting = 0;
        // Clears only the bit the last case sets and leaves the area's other flags.
        pArea->m_header.m_dwFlags &= ~0x1u;
    }
    world.App().m_pScreenWorld = nullptr;
    world.App().m_pScreenStore = nullptr;
}

TEST(COrvGame_SaveFolders, SaveListTakesValidFoldersInByteOrder)
{
    CSaveDirWorld w;
    w.WriteSave("b-second");
    w.WriteSave("B-first");
    // Six bytes are too few for the signature, and the next folder's differs in its last digit;
    // both are left out.
    w.WriteSave("c-short", "GAMEV2");
    w.WriteSave("d-foreign", "GAMEV2.1 old");
    // The contents are valid here, so only the leading point keeps this folder out of the list.
    w.WriteSave(".building-e");
    // A plain file in the save folder is no save, whatever its bytes say.
    WriteSaveDirFile(w.SaveDir() / "loose-file", "GAMEV2.2");
    fs::create_directories(w.Root() / "outside");
    WriteSaveDirFile(w.Root() / "outside" / "VELKARA2.GAM", "GAMEV2.2");
    fs::create_directory_symlink(w.Root() / "outside", w.SaveDir() / "linked");
    // A linked folder is listed (reading its first bytes is harmless); loading it is refused.
    const std::vector<CString> asExpected = {"B-first", "b-second", "linked"};
    EXPECT_EQ(w.world.Game().GetSaveGameList(), asExpected);
    // With the backslash as separator this leads to a folder holding a valid game file, so the
    // refusal cannot come from a missing file.
    EXPECT_FALSE(w.world.Game().IsValidSaveGame("..\\outside"));
}

TEST(COrvGame_SaveFolders, DeleteSaveGameRemovesOnlyAFolderOfPlainFiles)
{
    CSaveDirWorld w;
    w.WriteSave("plain");
    w.WriteSave("nested");
    WriteSaveDirFile(w.SaveDir() / "nested" / "inner" / "x", "x");
    w.WriteSave("holds-link");
    WriteSaveDirFile(w.Root() / "kept", "kept");
    // The link's target lies outside the save folder, so a deletion that followed links would show
    // as a change to "kept".
    fs::create_symlink(w.Root() / "kept", w.SaveDir() / "holds-link" / "link");
    COrvGame& game = w.world.Game();
    EXPECT_TRUE(game.DeleteSaveGame("plain"));
    EXPECT_FALSE(fs::exists(w.SaveDir() / "plain"));
    // One subfolder is enough to refuse the whole deletion, and the file inside it survives.
    EXPECT_FALSE(game.DeleteSaveGame("nested"));
    EXPECT_TRUE(fs::exists(w.SaveDir() / "nested" / "inner" / "x"));
    EXPECT_FALSE(game.DeleteSaveGame("holds-link"));
    EXPECT_EQ(ReadSaveDirFile(w.Root() / "kept"), "kept");
    EXPECT_FALSE(game.DeleteSaveGame(".."));
    EXPECT_FALSE(game.DeleteSaveGame("missing"));
}

TEST(COrvGame_SaveFolders, RotateQuickSaveReplacesTheBackupOnlyWithAWholeCopy)
{
    CSaveDirWorld w;
    COrvGame& game = w.world.Game();
    w.WriteSave(CORVGAME_QUICK_SAVE_BACKUP, "GAMEV2.2 old backup");
    // No quick save to copy: the old backup stays.
    EXPECT_FALSE(game.RotateQuickSave());
    EXPECT_EQ(ReadSaveDirFile(w.SaveDir() / CORVGAME_QUICK_SAVE_BACKUP / "VELKARA2.GAM"), "GAMEV2.2 old backup");
    // The current save name becomes the quick save's even when the rotation fails.
    EXPECT_EQ(game.m_sSaveGame, CString(CORVGAME_QUICK_SAVE));

    w.WriteSave(CORVGAME_QUICK_SAVE, "GAMEV2.2 quick");
    WriteSaveDirFile(w.SaveDir() / CORVGAME_QUICK_SAVE / "PORTRT0.BMP", "BM");
    EXPECT_TRUE(game.RotateQuickSave());
    EXPECT_EQ(ReadSaveDirFile(w.SaveDir() / CORVGAME_QUICK_SAVE_BACKUP / "VELKARA2.GAM"), "GAMEV2.2 quick");
    EXPECT_TRUE(fs::exists(w.SaveDir() / CORVGAME_QUICK_SAVE_BACKUP / "PORTRT0.BMP"));
    // The rotation copies and does not move: the quick save is still there afterwards.
    EXPECT_EQ(ReadSaveDirFile(w.SaveDir() / CORVGAME_QUICK_SAVE / "VELKARA2.GAM"), "GAMEV2.2 quick");
    const std::vector<CString> asExpected = {CORVGAME_QUICK_SAVE_BACKUP, CORVGAME_QUICK_SAVE};
    EXPECT_EQ(game.GetSaveGameList(), asExpected) << "no working folder is left";
}

TEST(COrvGame_SaveFolders, FolderListsFollowTheirCaseSortLengthAndDuplicateRules)
{
    CSaveDirWorld w;
    // Both "ai" files come out as AI, cut at the first point, and the script list keeps the
    // duplicate. The 11-letter name and the folder named like a script are left out.
    for (const char* pszFile : {"ai.bak.txt", "ai.bs", "Zeta.bs", "toolongname.bs", ".hidden"})
        WriteSaveDirFile(w.Root() / "scripts" / pszFile, "x");
    fs::create_directories(w.Root() / "scripts" / "folder.bs");
    // Portrait names keep their case, while the extension matches in any case. Two names differing
    // only in case are therefore two entries, which needs a file system that tells them apart.
    // Byte order puts "Mine" and "Other" before "mine".
    for (const char* pszFile : {"mine.bmp", "Mine.BMP", "Other.Bmp", "note.txt", "longer-name.bmp"})
        WriteSaveDirFile(w.Root() / "portraits" / pszFile, "x");
    // Sound folders are listed in capitals and without duplicates, so "Voice" and "VOICE" become
    // one entry. A name of 31 letters is kept, one of 32 is dropped.
    for (const std::string& sFolder : {std::string("Voice"), std::string("VOICE"), std::string("alto"),
                                       std::string(31, 'l'), std::string(32, 'm')})
        fs::create_directories(w.Root() / "sounds" / sFolder);
    WriteSaveDirFile(w.Root() / "sounds" / "loose.wav", "x");
    COrvGame& game = w.world.Game();
    EXPECT_EQ(game.GetScriptFiles(), (std::vector<CString>{"", "AI", "AI", "ZETA"}));
    EXPECT_EQ(game.GetPortraitFiles(), (std::vector<CString>{"Mine", "Other", "mine"}));
    EXPECT_EQ(game.GetSoundSetFolders(), (std::vector<CString>{"ALTO", CString(std::string(31, 'L').c_str()), "VOICE"}));
    fs::remove_all(w.Root() / "sounds");
    // A sounds folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(game.GetSoundSetFolders().empty());
}
