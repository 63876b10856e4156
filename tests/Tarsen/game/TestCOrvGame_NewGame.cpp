// A new game: its share of the loading bar in each progress mode, the options it sets, the
// chapter variable, and the refusals of a world map or starting game that cannot be used.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/SaveFolderWriter.h"
#include "fixtures/WorldMapWriter.h"
#include "support/TestWorld.h"

namespace {

fixtures::Bytes WorldMap(const std::string& sFault = "")
{
    fixtures::WorldMapDescription map;
    EXPECT_TRUE(fixtures::ParseWorldMap("map WMBACK 640 480 WMICONS\narea AR0100 0x7 10 10 Town\n", map, nullptr));
    map.sFault = sFault;
    return fixtures::WriteWorldMap(map);
}

// A starting game with nParty party entries counted in its header.
fixtures::Bytes StartingGame(uint32_t nParty = 0)
{
    fixtures::Bytes data = fixtures::WriteSaveGameFile(fixtures::SaveFolderDescription{});
    fixtures::PutU32(data, 36, nParty);
    return data;
}

// The files are listed as the game reads its rules; an empty one is left out.
struct CNewGameWorld {
    CNewGameWorld(const fixtures::Bytes& worldMap, const fixtures::Bytes& game, const std::string& sIni = "")
    {
        std::ofstream(world.Resources().Application().Folder().Path() / "Velkara2.ini") << sIni;
        if (!worldMap.empty())
            EXPECT_TRUE(world.Resources().Add("WORLDMAP.WMP", worldMap));
        if (!game.empty())
            EXPECT_TRUE(world.Resources().Add("VELKARA2.GAM", game));
        world.UseRules(world.Rules());
    }
    CProgressBar& Bar() { return world.App().m_cProgressBar; }
    CTestWorld world;
};

} // namespace

TEST(COrvGame, NewGameTakesItsShareOfTheBar)
{
    struct Case {
        const char* pszName;
        BYTE nMode, bNested;
        DWORD nTarget, nDone; // after, from a bar of 0 of 1,000,000
    };
    const Case aCases[] = {
        {"own screen: shown, filled and hidden, which resets the bar", 1, 0, 0, 0},
        // The starting game without characters reads in four section steps of 1,250,000.
        {"a caller's screen", 2, 0, 1625000, 3 * 156250 + 4 * 1250000},
        {"nested", 0, 1, 1625000, 3 * 156250 + 4 * 1250000},
        {"no progress", 0, 0, 1000000, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CNewGameWorld w(WorldMap(), StartingGame());
        w.Bar().m_nActionTarget = 1000000;
        w.Bar().m_nActionDone = 0;
        w.Bar().m_bScreenShown = 0;
        EXPECT_TRUE(w.world.Game().NewGame(c.nMode, c.bNested));
        EXPECT_EQ(w.Bar().m_nActionTarget, c.nTarget);
        EXPECT_EQ(w.Bar().m_nActionDone, c.nDone);
        if (c.nMode == 0 && c.bNested == 0)
            EXPECT_EQ(w.Bar().m_bScreenShown, 0) << "the loading screen is not touched";
    }
}

TEST(COrvGame, NewGameLeavesAFreshGame)
{
    CNewGameWorld w(WorldMap(), StartingGame());
    COrvGame& game = w.world.Game();
    game.m_sSaveGame = "Mine";
    ASSERT_TRUE(game.NewGame(0, 0));
    EXPECT_EQ(game.GetChapter(), -1);
    EXPECT_EQ(game.m_sSaveGame, CString("default"));
    EXPECT_EQ(game.m_bNewGame, 1);
    EXPECT_EQ(game.m_bInLoadingGame, 0);
    EXPECT_EQ(game.m_nReputation, -10);
    EXPECT_EQ(game.m_nCharacters, 0);
    EXPECT_EQ(game.m_aWorldMaps[0].GetMapCount(), 1u);
    EXPECT_FALSE(game.m_bMusicPriorityRaised) << "Volume Music 0 leaves the music thread be";
}

TEST(COrvGame, NewGameTakesTheHardestModesDifficulty)
{
    struct Case {
        const char* pszIni;
        int nDifficulty;
    };
    const Case aCases[] = {
        {"[Game Options]\nNightmare Mode=1\nDifficulty Level=3\n", 5},
        {"[Game Options]\nNightmare Mode=0\nDifficulty Level=3\n", 3},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszIni);
        CNewGameWorld w(WorldMap(), StartingGame(), c.pszIni);
        ASSERT_TRUE(w.world.Game().NewGame(0, 0));
        EXPECT_EQ(w.world.Game().m_cOptions.m_nDifficultyLevel, c.nDifficulty);
    }
}

// Each refusal tells the player in a box which file of the game's data is at fault.
TEST(COrvGame, NewGameRefusesDataItCannotUse)
{
    struct Case {
        const char* pszName;
        fixtures::Bytes worldMap;
        fixtures::Bytes game;
        const char* pszFile;
    };
    const Case aCases[] = {
        {"no world map", {}, StartingGame(), "the world map WORLDMAP (WMP)"},
        {"a world map without maps", WorldMap("zero-maps"), StartingGame(), "the world map WORLDMAP (WMP)"},
        {"no starting game", WorldMap(), {}, "the starting game VELKARA2 (GAM)"},
        {"a starting game with a party", WorldMap(), StartingGame(2), "the starting game VELKARA2 (GAM)"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CNewGameWorld w(c.worldMap, c.game);
        COrvGame& game = w.world.Game();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(game.NewGame(0, 0));
        const std::string sLog = testing::internal::GetCapturedStderr();
        EXPECT_NE(sLog.find(std::string("MessageBox [VKR2]: The new game cannot start:\n") + c.pszFile), std::string::npos)
            << sLog;
        EXPECT_EQ(game.m_bInLoadingGame, 0);
        EXPECT_EQ(game.m_nCharacters, 0);
        EXPECT_EQ(game.m_aWorldMaps[0].GetMapCount(), 0u);
    }
}
