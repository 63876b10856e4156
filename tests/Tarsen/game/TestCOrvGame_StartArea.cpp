// The starting area: a new game's characters on the rules' start points of their own slots
// with their facings, a joining client's character on the open cell nearest the stored
// position, the first character's alignment giving an unset reputation, and an area that does
// not load refusing the start.
#include <gtest/gtest.h>

#include <string>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/AreaWriter.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/MapWriter.h"
#include "support/TestWorld.h"

namespace {

// Start points: slot n at (100 + 40 n, 200 + 10 n) facing n + 2; L_G starts at 12, C_E at 3.
struct CStartWorld {
    explicit CStartWorld(const char* pszArea = "AR0100")
    {
        fixtures::WedFile wed;
        wed.aOverlays.push_back({40, 30});
        fixtures::MapLayout map;
        map.grid = fixtures::OpenFieldGrid(160, 160);
        map.grid[25][25] = '0'; // the stored position's own cell is closed
        map.nBitCount = 4;
        EXPECT_TRUE(world.Resources().Add("AR0100.ARE", fixtures::WriteAreaFile(fixtures::AreaFile())));
        EXPECT_TRUE(world.Resources().Add("AR0100.WED", fixtures::WriteWedFile(wed)));
        EXPECT_TRUE(world.Resources().Add("AR0100SR.BMP", fixtures::WriteMap(map)));
        CRuleTableSet rules = world.Rules();
        rules.Set("STARTARE", "VALUE", "START_AREA", pszArea)
            .Set("STARTARE", "VALUE", "START_XPOS", "320")
            .Set("STARTARE", "VALUE", "START_YPOS", "240");
        for (int n = 0; n < 6; ++n) {
            const std::string sColumn = std::to_string(n + 1);
            rules.Set("STARTPOS", sColumn, "START_XPOS", std::to_string(100 + 40 * n))
                .Set("STARTPOS", sColumn, "START_YPOS", std::to_string(200 + 10 * n))
                .Set("STARTPOS", sColumn, "START_ROT", std::to_string(n + 2));
        }
        rules.Set("REPSTART", "VALUE", "L_G", "12").Set("REPSTART", "VALUE", "C_E", "3");
        world.UseRules(rules); // reads the folder with the area in it
    }
    // A character outside any area in a character slot.
    LONG Character(int nSlot, BYTE nAlignment = 0x11)
    {
        CAIObjectType typeAI(2, 2, 1);
        typeAI.m_nAlignment = nAlignment;
        const LONG nId = world.AddCreature(nullptr, {0, 0}, typeAI);
        world.Creature(nId)->m_baseTypeAI = typeAI;
        world.Game().m_aCharacterSlots[nSlot] = nId;
        return nId;
    }
    CTestWorld world;
};

} // namespace

TEST(COrvGame_StartArea, ANewGamePutsEachSlotOnItsOwnStartPoint)
{
    CStartWorld w;
    COrvGame& game = w.world.Game();
    const LONG aIds[3] = {w.Character(0), w.Character(1), w.Character(3)};
    const LONG nPlaced = w.Character(4);
    w.world.Creature(nPlaced)->m_pos = POINT{700, 700}; // one that stands somewhere keeps it
    game.m_bNewGame = 1;
    game.m_nReputation = -10;
    ASSERT_TRUE(game.EnterStartArea(TRUE));
    CGameArea* pArea = game.GetArea(CResRef("AR0100"));
    ASSERT_NE(pArea, nullptr);
    EXPECT_EQ(game.GetVisibleArea(), pArea);
    EXPECT_EQ(game.m_currentArea, CResRef("AR0100"));
    const int aSlots[3] = {0, 1, 3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(aSlots[i]);
        CGameSprite* pSprite = w.world.Creature(aIds[i]);
        EXPECT_EQ(pSprite->GetArea(), pArea);
        EXPECT_EQ(pSprite->m_pos.x, 100 + 40 * aSlots[i]);
        EXPECT_EQ(pSprite->m_pos.y, 200 + 10 * aSlots[i]);
        EXPECT_EQ(pSprite->m_nDirection, aSlots[i] + 2);
    }
    EXPECT_EQ(w.world.Creature(nPlaced)->GetArea(), nullptr);
    EXPECT_EQ(game.m_nReputation, 120); // the first character's alignment, times 10
    EXPECT_EQ(game.m_bAddingToArea, 0);
    w.world.ExpectNoHolds();
}

TEST(COrvGame_StartArea, AReputationAlreadySetIsKept)
{
    const struct {
        SHORT nBefore;
        BYTE nAlignment;
        SHORT nAfter;
    } aCases[] = {{0, 0x11, 0}, {150, 0x11, 150}, {-1, 0x11, 120}, {-10, 0x33, 30}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.nBefore);
        CStartWorld w;
        w.Character(0, c.nAlignment);
        w.world.Game().m_bNewGame = 1;
        w.world.Game().m_nReputation = c.nBefore;
        ASSERT_TRUE(w.world.Game().EnterStartArea(FALSE));
        EXPECT_EQ(w.world.Game().m_nReputation, c.nAfter);
    }
}

TEST(COrvGame_StartArea, AJoiningClientTakesTheOpenCellNearestTheStoredPosition)
{
    CStartWorld w;
    w.world.SetMode(CTestWorld::Mode::Client);
    COrvGame& game = w.world.Game();
    const LONG nId = w.Character(1);
    game.m_bNewGame = 0;
    game.m_cMultiplayerSettings.SetNamedResRef("AR0100", POINT{400, 300});
    ASSERT_TRUE(game.EnterStartArea(FALSE));
    CGameSprite* pSprite = w.world.Creature(nId);
    ASSERT_NE(pSprite->GetArea(), nullptr);
    const POINT pt = pSprite->m_pos;
    EXPECT_EQ(pt.x % 16, 0);
    EXPECT_EQ(pt.y % 12, 0);
    EXPECT_FALSE(pt.x == 400 && pt.y == 300); // that cell is closed
    EXPECT_LE(std::abs(pt.x / 16 - 25), 1);
    EXPECT_LE(std::abs(pt.y / 12 - 25), 1);
}

TEST(COrvGame_StartArea, AnAreaThatDoesNotLoadRefusesTheStart)
{
    CStartWorld w("NOAREA");
    const LONG nId = w.Character(0);
    w.world.Game().m_bNewGame = 1;
    EXPECT_FALSE(w.world.Game().EnterStartArea(TRUE));
    EXPECT_EQ(w.world.Creature(nId)->GetArea(), nullptr);
    // Without a new game the session names the area; none names nothing that loads.
    w.world.Game().m_bNewGame = 0;
    EXPECT_FALSE(w.world.Game().EnterStartArea(TRUE));
}
