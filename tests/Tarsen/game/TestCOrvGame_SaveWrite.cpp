// Writing a save folder: what it holds, and that a refused or failed save keeps the old one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/WorldMapWriter.h"
#include "support/TestWorld.h"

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

struct CSaveWriteWorld {
    CSaveWriteWorld()
    {
        COrvGame::s_pfnSaveSpace = WriteSpace;
        // The world map the game keeps, also a resource: the save writes it back as one.
        fixtures::WorldMapDescription worldMapText;
        std::string sError;
        EXPECT_TRUE(fixtures::ParseWorldMap("map WMBACK0 640 480 WMICONS\narea AR0100 0x7 10 20\narea AR0200 0x7 30 40\n"
                                            "link AR0100 AR0200 1\n",
                                            worldMapText, &sError))
            << sError;
        const fixtures::Bytes worldMap = fixtures::WriteWorldMap(worldMapText);
        EXPECT_TRUE(world.Resources().Add("WORLDMAP.WMP", worldMap));
        world.UseRules(world.Rules());
        s_nWriteSpaceReads = 0;
        s_nWriteFreeBytes = s_nWriteBytesAfter = CORVGAME_SAVE_MIN_FREE_BYTES;
        CGameArea* pArea = world.AddArea("AR0100");
        pArea->m_bLoaded = TRUE;
        CGameArea* pClosed = world.AddArea("AR0200");
        pClosed->m_bLoaded = TRUE;
        pClosed->m_header.m_dwFlags |= 0x1; // never saved
        world.Game().m_sSaveGame = "000000005-Mine";
        EXPECT_TRUE(world.Game().m_aWorldMaps[0].Unmarshal(worldMap.data(), (DWORD)worldMap.size(), CResRef("WORLDMAP")));
    }
    ~CSaveWriteWorld() { COrvGame::s_pfnSaveSpace = m_pfnSaved; }
    fs::path Root() { return world.Resources().Application().Folder().Path(); }
    fs::path Folder() { return Root() / "mpsave" / "000000005-Mine"; }
    CTestWorld world;
    COrvGame::SaveSpaceSource m_pfnSaved = COrvGame::s_pfnSaveSpace;
};

} // namespace

TEST(COrvGame_SaveWrite, SaveFolderHoldsTheGameFileWorldMapAndArchive)
{
    CSaveWriteWorld w;
    ASSERT_EQ(w.world.Game().SaveGame(1, 0, 0), 1);
    EXPECT_EQ(FilesOf(w.Folder()), (std::set<std::string>{"VELKARA2.GAM", "VELKARA2.SAV", "WORLDMAP.WMP"}));
    BYTE* pGame = nullptr;
    DWORD nGame = 0;
    ASSERT_TRUE(w.world.Game().Marshal(&pGame, &nGame, 0));
    EXPECT_EQ(ReadSavedFile(w.Folder() / "VELKARA2.GAM"), std::string((const char*)pGame, nGame));
    delete[] pGame;
    // The area that may be saved lies in temp; the one that may not does not.
    const std::set<std::string> asTemp = FilesOf(w.Root() / "temp");
    EXPECT_EQ(asTemp.count("AR0100.ARE"), 1u);
    EXPECT_EQ(asTemp.count("AR0200.ARE"), 0u);
    EXPECT_TRUE(FilesOf(w.Root() / "tempsave").empty());
    EXPECT_TRUE(w.world.Game().IsValidSaveGame("000000005-Mine"));
    EXPECT_EQ(FilesOf(w.Root() / "mpsave"), (std::set<std::string>{"000000005-Mine"})) << "no working folder is left";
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
