// Teleports: the creature to the target point, its stored place, and the swap with its source with
// the footprints lifted and marked again.
#include "Tarsen/effects/CGameEffectTeleport.h"

#include <gtest/gtest.h>

#include <memory>

#include "fixtures/MapWriter.h"
#include "support/EffectWorld.h"

namespace {

// Moves creatures with opcode 124 and compares where they stand by search-map cell, not by exact
// point, as a jump may set them down elsewhere within the cell. The first test tries each mode on
// its own, the second follows the swap's footprints and messages, and the third casts a spell and
// lets the area's updates bring the move about. Each needs a search map on the area before
// anything moves.
std::pair<LONG, LONG> TeleportCellOf(const CGameSprite* pSprite)
{
    const POINT cell = CGameSprite::CellOfPoint(pSprite->m_pos);
    return {cell.x, cell.y};
}

// Gives the expected side of the comparison. Both helpers return pairs because POINT has no
// operator== for EXPECT_EQ to use.
std::pair<LONG, LONG> TeleportCell(const POINT& pt)
{
    const POINT cell = CGameSprite::CellOfPoint(pt);
    return {cell.x, cell.y};
}

} // namespace

TEST(CGameEffectTeleport, ModesMoveTheCreatureOrItsSource)
{
    struct Case {
        const char* pszName;
        DWORD nMode;
        POINT ptTarget; // where the target stands afterwards
        POINT ptSource; // and the source
    };
    // The source starts at 100,100 and the creature at 140,100, as the last row shows. In mode 1
    // both end at the same place; in mode 3 each takes the other's.
    const Case aCases[] = {
        {"0: the effect's target point", 0, {400, 300}, {100, 100}},
        {"1: the source comes to the creature", 1, {140, 100}, {140, 100}},
        {"2: the stored position", 2, {640, 480}, {100, 100}},
        {"3: the two swap places", 3, {100, 100}, {140, 100}},
        {"another mode moves nothing", 4, {140, 100}, {100, 100}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        ASSERT_TRUE(w.world.AddSearchMap(w.pArea, fixtures::OpenFieldGrid(125, 125)));
        // A stored place unlike both starts and the effect's target point, so that mode 2 cannot
        // pass by accident.
        w.pTarget->m_baseStats.SetU16(CCreatureFileBaseStats::START_X, 640);
        w.pTarget->m_baseStats.SetU16(CCreatureFileBaseStats::START_Y, 480);
        w.pTarget->m_baseStats.SetU8(CCreatureFileBaseStats::START_FACING, 5);
        ITEM_EFFECT record;
        // Clearing comes first, since the mode is then written into the flags of the cleared
        // record.
        CGameEffect::ClearItemEffect(&record, 124);
        record.dwFlags = c.nMode;
        record.durationType = 1;
        std::unique_ptr<CGameEffect> pEffect(
            CGameEffect::CreateFromItemEffect(&record, POINT{100, 100}, w.nSource, POINT{400, 300}));
        EXPECT_EQ(pEffect->ApplyEffect(w.pTarget), 1);
        EXPECT_TRUE(pEffect->m_done);
        // Put down on the search map: the cell is what a jump promises.
        EXPECT_EQ(TeleportCellOf(w.pTarget), TeleportCell(c.ptTarget));
        EXPECT_EQ(TeleportCellOf(w.pSource), TeleportCell(c.ptSource));
        if (c.nMode == 2) {
            // The stored facing is taken up by turning, so a turn step runs before the direction
            // is read.
            w.pTarget->UpdateTurn();
            EXPECT_EQ(w.pTarget->m_nNewDirection, 5);
        }
        w.world.ExpectNoHolds();
    }
}

TEST(CGameEffectTeleport, SwapMarksBothFootprintsAndTellsThePeers)
{
    CEffectWorld w;
    ASSERT_TRUE(w.world.AddSearchMap(w.pArea, fixtures::OpenFieldGrid(125, 125)));
    // As host the game tells its peers of each change to the search map; the messages counted
    // below depend on it.
    w.world.SetMode(CTestWorld::Mode::Host);
    for (CGameSprite* p : {w.pSource, w.pTarget}) {
        // Resets the flag and marks anew, so both creatures enter the swap with their footprints
        // on the map.
        p->m_bFootprintMarked = 0;
        p->MarkSearchMap(TRUE);
    }
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, 124);
    record.dwFlags = 3;
    std::unique_ptr<CGameEffect> pEffect(
        CGameEffect::CreateFromItemEffect(&record, POINT{100, 100}, w.nSource, POINT{140, 100}));
    pEffect->ApplyEffect(w.pTarget);
    EXPECT_EQ(TeleportCellOf(w.pTarget), TeleportCell(POINT{100, 100}));
    EXPECT_EQ(TeleportCellOf(w.pSource), TeleportCell(POINT{140, 100}));
    for (CGameSprite* p : {w.pSource, w.pTarget}) {
        EXPECT_EQ(p->m_bFootprintMarked, 1);
        EXPECT_EQ(p->m_bFootprintRemoved, 0);
        const POINT cell = CGameSprite::CellOfPoint(p->m_pos);
        EXPECT_NE(w.pArea->m_search.GetDynamicByte(cell.x, cell.y), 0) << "marked at its new place";
    }
    // Lift source, lift creature, mark source, mark creature: 1 lifts, 0 marks.
    const std::vector<std::string> asMarks = w.Sent("CMessageMarkSearchMap");
    // Both lifts come before both marks because each creature's new place is the other's old one:
    // a mark made too early would lie where the other footprint is still to be lifted. The marks
    // from the setup are not among the four.
    ASSERT_EQ(asMarks.size(), 4u);
    EXPECT_NE(asMarks[0].find("mode 1"), std::string::npos);
    EXPECT_NE(asMarks[1].find("mode 1"), std::string::npos);
    EXPECT_NE(asMarks[2].find("mode 0"), std::string::npos);
    EXPECT_NE(asMarks[3].find("mode 0"), std::string::npos);
    w.world.ExpectNoHolds();
}

// The sample's SPWI203 cast at a point of the area sets its caster down there.
TEST(CGameEffectTeleport, TheSampleDimensionDoorMovesItsCasterToThePoint)
{
    CTestWorld world;
    ASSERT_TRUE(world.UseSampleData());
    CGameArea* pArea = world.AddArea("AR0100");
    ASSERT_TRUE(world.AddSearchMap(pArea, fixtures::OpenFieldGrid(125, 125)));
    pArea->m_pGame = &world.Game();
    pArea->m_bLoaded = TRUE;
    world.SetClock(1000);
    const LONG nCaster = world.AddCreature(pArea, {300, 300});
    CGameSprite* pCaster = world.Creature(nCaster);
    // The cast reports completion at once, but the caster has not arrived yet; the steps below
    // bring it there.
    EXPECT_EQ(pCaster->CastSpellNowAtPoint(CResRef("SPWI203"), POINT{800, 600}), CGameAIBase::ACTION_STATUS_COMPLETED);
    // Each step moves the clock by one tick, updates the area, delivers messages and runs a pass.
    // The loop ends on arrival and gives up after 40 steps, in which case the check after it
    // fails.
    for (int nStep = 0; nStep < 40 && TeleportCell(pCaster->m_pos) != TeleportCell(POINT{800, 600}); ++nStep) {
        world.SetClock(1001 + (DWORD)nStep);
        pArea->AIUpdate();
        world.Pump();
        pCaster->ApplyEffectPass();
    }
    EXPECT_EQ(TeleportCell(pCaster->m_pos), TeleportCell(POINT{800, 600}));
    EXPECT_EQ(pCaster->GetArea(), pArea);
}
