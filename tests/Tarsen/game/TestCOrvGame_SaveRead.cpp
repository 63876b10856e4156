// Reading a save folder back: a game saved, torn down and loaded is the game saved, a load
// over a running game replaces it, and a hostile folder or name is refused before the running
// game or temp changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/projectiles/VelkaraCProjectileFireWall.h"
#include "Tarsen/projectiles/VelkaraCProjectileMoonWall.h"
#include "fixtures/WorldMapWriter.h"
#include "fixtures/AreaWriter.h"
#include "fixtures/ByteAppend.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/GameImageWriter.h"
#include "fixtures/MapWriter.h"
#include "fixtures/SaveArchiveWriter.h"
#include "fixtures/SaveFolderWriter.h"
#include "support/AreaFiles.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

std::string ReadLoadedFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> FolderContents(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        files[entry.path().filename().string()] = ReadLoadedFile(entry.path());
    return files;
}

BOOL PlentyOfSpace(LPCSTR, uint64_t& nFreeSectors, uint64_t& nSectorBytes, uint64_t& nFreeBytes)
{
    nFreeSectors = 0;
    nSectorBytes = 0;
    nFreeBytes = CORVGAME_SAVE_MIN_FREE_BYTES;
    return TRUE;
}

fixtures::GameImageCharacter PartyMember(const std::string& sName)
{
    fixtures::GameImageCharacter character;
    character.creature.aFields = {{"name", 0xFFFFFFFF}, {"allegiance", 2}, {"hp", 20}, {"maxHp", 20}, {"level1", 1}};
    character.record.aTexts = {{"name", sName}, {"area", "NO_AREA"}};
    character.record.aFields = {{"flags", 0x8000}};
    return character;
}

// Three party members, a journal and variables, read into a game that then runs.
struct CSaveReadWorld {
    CSaveReadWorld()
    {
        COrvGame::s_nLoadYieldMs = 0;
        COrvGame::s_pfnSaveSpace = PlentyOfSpace;
        // The world map the game keeps, also a resource: the save writes it back as one.
        const fixtures::Bytes worldMap = AddTwoAreaWorldMap(world);
        AddOpenAreaFiles(world);
        // The starting game of a new game after the loaded one: no party.
        EXPECT_TRUE(world.Resources().Add("VELKARA2.GAM", fixtures::WriteSaveGameFile(fixtures::SaveFolderDescription{})));
        world.UseRules(world.Rules());
        fixtures::GameImageDescription game;
        game.nSeconds = 4321;
        game.nGold = 55;
        for (const char* pszName : {"Aria", "Brand", "Corwin"})
            game.aParty.push_back(PartyMember(pszName));
        for (int n = 0; n < 10; ++n)
            game.aVariables.emplace_back("VAR" + std::to_string(n), n * 5);
        game.aJournal = {{100, 15, 0, 0, 0xFF}, {101, 30, 2, 1, 0x03}};
        const fixtures::Bytes image = fixtures::WriteGameImage(game);
        Game().InitGame();
        EXPECT_TRUE(Game().Unmarshal(image.data(), (DWORD)image.size(), FALSE));
        Game().m_sSaveGame = "000000007-Trip";
        EXPECT_TRUE(Game().m_aWorldMaps[0].Unmarshal(worldMap.data(), (DWORD)worldMap.size(), CResRef("WORLDMAP")));
    }
    ~CSaveReadWorld()
    {
        COrvGame::s_nLoadYieldMs = 60;
        COrvGame::s_pfnSaveSpace = m_pfnSaved;
    }
    COrvGame& Game() { return world.Game(); }
    fs::path Root() { return world.Resources().Application().Folder().Path(); }
    fs::path Folder() { return Root() / "mpsave" / "000000007-Trip"; }
    std::string Marshal()
    {
        BYTE* pImage = nullptr;
        DWORD nImage = 0;
        EXPECT_TRUE(Game().Marshal(&pImage, &nImage, FALSE));
        std::string sImage((const char*)pImage, nImage);
        delete[] pImage;
        return sImage;
    }
    CTestWorld world;
    COrvGame::SaveSpaceSource m_pfnSaved = COrvGame::s_pfnSaveSpace;
};

} // namespace

TEST(COrvGame_SaveRead, SavedTornDownAndLoadedIsTheGameSaved)
{
    CSaveReadWorld w;
    ASSERT_EQ(w.Game().SaveGame(1, 0, 1), 1);
    const std::string sSaved = ReadLoadedFile(w.Folder() / "VELKARA2.GAM");
    w.Game().DestroyGame(1, 0);
    EXPECT_EQ(w.Game().m_bGameRunning, 0);
    // Walls that stood in the game left behind no longer keep new ones from being cast.
    VelkaraCProjectileMoonWall::s_nLiveWalls = 1;
    VelkaraCProjectileFireWall::s_nLiveWalls = 1;
    ASSERT_TRUE(w.Game().LoadGame(1, 0));
    EXPECT_EQ(w.Game().m_bGameRunning, 1);
    EXPECT_EQ(VelkaraCProjectileMoonWall::s_nLiveWalls, 0);
    EXPECT_EQ(VelkaraCProjectileFireWall::s_nLiveWalls, 0);
    EXPECT_EQ(w.Game().m_nCharacters, 3);
    EXPECT_EQ(w.Marshal(), sSaved);
    for (const auto& file : FolderContents(w.Root() / "temp"))
        EXPECT_NE(fs::path(file.first).extension(), ".BMP") << file.first;
    EXPECT_EQ(FolderContents(w.Root() / "temp").count("VELKARA2.GAM"), 1u);
}

// A load chosen while a game runs (the title reached from the party screen, a quick load)
// leaves nothing of that game: its party does not join the loaded one. The new game after it
// reads the game's own world map, not the loaded one's copy that went with temp.
TEST(COrvGame_SaveRead, ALoadOverARunningGameReplacesItAndANewGameFollows)
{
    CSaveReadWorld w;
    ASSERT_EQ(w.Game().SaveGame(1, 0, 1), 1);
    ASSERT_TRUE(w.Game().LoadGame(1, 0));
    EXPECT_EQ(w.Game().m_nCharacters, 3) << "the running party is not kept beside the loaded one";
    EXPECT_EQ(w.Game().GetCharacterId(3), -1);
    ASSERT_TRUE(w.Game().NewGame(0, 0)) << "with the loaded game still running";
    EXPECT_EQ(w.Game().m_nCharacters, 0);
    EXPECT_EQ(w.Game().m_aWorldMaps[0].GetMapCount(), 1u);
}

TEST(COrvGame_SaveRead, HostileFoldersAndNamesAreRefusedBeforeTheGameChanges)
{
    struct Case {
        const char* pszName;
        std::function<void(CSaveReadWorld&)> fnSpoil;
    };
    const fixtures::Bytes member = {'A', 'R', 'E', 'A'};
    const Case aCases[] = {
        {"symlink-member",
         [](CSaveReadWorld& w) {
             std::ofstream(w.Root() / "outside") << "secret";
             fs::create_symlink(w.Root() / "outside", w.Folder() / "AR0300.ARE");
         }},
        {"subfolder", [](CSaveReadWorld& w) { fs::create_directories(w.Folder() / "inner"); }},
        {"truncated-gam", [](CSaveReadWorld& w) { fs::resize_file(w.Folder() / "VELKARA2.GAM", 40); }},
        {"no-archive", [](CSaveReadWorld& w) { fs::remove(w.Folder() / "VELKARA2.SAV"); }},
        {"archive-dotdot-member",
         [&](CSaveReadWorld& w) {
             fixtures::WriteFile((w.Folder() / "VELKARA2.SAV").string(),
                                 fixtures::WriteSaveArchive({{"AR0100.ARE", member}}, fixtures::SaveFault::NameWithSeparator));
         }},
        {"huge-member",
         [&](CSaveReadWorld& w) {
             fixtures::WriteFile((w.Folder() / "VELKARA2.SAV").string(),
                                 fixtures::WriteSaveArchive({{"AR0100.ARE", member}}, fixtures::SaveFault::DataLengthHuge));
         }},
        {"folder-is-link",
         [](CSaveReadWorld& w) {
             fs::rename(w.Folder(), w.Root() / "elsewhere");
             fs::create_directory_symlink(w.Root() / "elsewhere", w.Folder());
         }},
        {"name with dot dot", [](CSaveReadWorld& w) { w.Game().m_sSaveGame = "..\\mpsave\\000000007-Trip"; }},
        {"empty name", [](CSaveReadWorld& w) { w.Game().m_sSaveGame = ""; }},
        {"missing folder", [](CSaveReadWorld& w) { w.Game().m_sSaveGame = "000000008-None"; }},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSaveReadWorld w;
        ASSERT_EQ(w.Game().SaveGame(0, 0, 0), 1);
        c.fnSpoil(w);
        const std::string sRunning = w.Marshal();
        const auto temp = FolderContents(w.Root() / "temp");
        EXPECT_FALSE(w.Game().LoadGame(0, 0));
        EXPECT_EQ(w.Game().m_bGameRunning, 1);
        EXPECT_EQ(w.Marshal(), sRunning);
        EXPECT_EQ(FolderContents(w.Root() / "temp"), temp);
    }
}
