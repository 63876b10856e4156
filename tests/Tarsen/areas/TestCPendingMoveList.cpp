/*
 * Creatures travelling between areas sit in two lists of the game, and these tests follow an entry
 * through both. An entry in m_timedMoves counts down with each update. When it ends, the creature
 * is put into its area if that area is loaded, otherwise the entry passes to m_waitingMoves until
 * LoadArea brings the area in. Saving an area changes neither list but gives each listed creature
 * an effect that carries the move.
 */
#include "Tarsen/areas/CPendingMoveList.h"

#include <gtest/gtest.h>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "fixtures/AreaWriter.h"
#include "fixtures/GameFileWriter.h"
#include "support/AreaFiles.h"
#include "support/TestWorld.h"
#include "support/WorldScreenFixture.h"

namespace {

// A creature in no area, on its way.
LONG Traveller(CTestWorld& world)
{
    // The null area matters: GetArea() stays null until a move delivers the creature, which is
    // what the tests look at.
    return world.Place(new CGameSprite, nullptr, {0, 0}, CAIObjectType(2, 2, 1));
}

CPendingMove Move(LONG nId, const char* pszArea, LONG nCountdown)
{
    CPendingMove move;
    move.m_nObjectId = nId;
    move.m_area = pszArea;
    move.m_x = 300;
    move.m_y = 400;
    move.m_nFacing = 6;
    move.m_nCountdown = nCountdown;
    return move;
}

} // namespace

TEST(CPendingMoveList, DeliversWhenTheCountdownEnds)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    COrvGame& game = world.Game();
    const LONG nId = Traveller(world);
    game.m_timedMoves.Add(Move(nId, "AR0100", 3));
    // The countdown runs with the world screen's tick while the clock runs.
    CWorldScreenFixture worldScreen(world);
    CScreenWorld& screen = worldScreen.m_screen;
    game.m_worldTime.m_active = 1;
    // The area is checked before each tick, so a countdown of 3 must survive two ticks and deliver
    // on the third, neither sooner nor later.
    for (int nUpdate = 1; nUpdate <= 3; ++nUpdate) {
        SCOPED_TRACE(nUpdate);
        EXPECT_EQ(world.Creature(nId)->GetArea(), nullptr);
        screen.OnAsyncTick();
    }
    world.App().m_pScreenWorld = nullptr;
    CGameSprite* pSprite = world.Creature(nId);
    EXPECT_EQ(pSprite->GetArea(), pArea);
    EXPECT_EQ(pSprite->m_pos.x, 300);
    EXPECT_EQ(pSprite->m_nFacing, 6);
    EXPECT_EQ(game.m_timedMoves.GetCount(), 0);
    world.ExpectNoHolds();
}

TEST(CPendingMoveList, WaitsForAnAreaToLoad)
{
    CTestWorld world;
    COrvGame& game = world.Game();
    AddAreaWithLayout(world, "AR0200", 10, 10);
    ASSERT_TRUE(world.Resources().Load());
    const LONG nId = Traveller(world);
    const LONG nGone = Traveller(world);
    game.m_timedMoves.Add(Move(nId, "AR0200", 1));
    game.m_timedMoves.Add(Move(nGone, "AR0200", 1));
    CGameObject* pGone = nullptr;
    // Only the object goes; its entry stays in m_timedMoves. The array hands the object back
    // through pGone, and the caller deletes it.
    ASSERT_EQ(world.Objects().Delete(nGone, CGameObjectArray::THREAD_ASYNCH, &pGone, -1), CGameObjectArray::SUCCESS);
    delete pGone;
    // One update ends both countdowns of 1. AR0200 is not loaded yet, so both entries move over,
    // even the one whose creature no longer exists.
    game.m_timedMoves.Update();
    EXPECT_EQ(game.m_timedMoves.GetCount(), 0);
    ASSERT_EQ(game.m_waitingMoves.GetCount(), 2);
    // Loading the area delivers the waiting moves by itself; no further Update is needed.
    CGameArea* pArea = game.LoadArea(CResRef("AR0200"), 0, FALSE, FALSE);
    ASSERT_NE(pArea, nullptr);
    EXPECT_EQ(world.Creature(nId)->GetArea(), pArea);
    EXPECT_EQ(game.m_waitingMoves.GetCount(), 0); // the creature that is gone was dropped
    world.ExpectNoHolds();
}

TEST(CPendingMoveList, SavingHandsEachCreatureAnAreaMove)
{
    CTestWorld world;
    COrvGame& game = world.Game();
    CGameArea* pArea = world.AddArea("AR0100");
    game.m_pMasterArea = pArea;
    const LONG nTimed = Traveller(world);
    const LONG nWaiting = Traveller(world);
    game.m_timedMoves.Add(Move(nTimed, "AR0300", 40));
    game.m_waitingMoves.Add(Move(nWaiting, "AR0400", 0));
    BYTE* pData = nullptr;
    DWORD nSize = 0;
    ASSERT_TRUE(pArea->Marshal(&pData, &nSize, FALSE));
    delete[] pData;
    for (LONG nId : {nTimed, nWaiting}) {
        CGameSprite* pSprite = world.Creature(nId);
        ASSERT_EQ(pSprite->m_aEffects.GetCount(), 1);
        EXPECT_EQ(pSprite->m_aEffects.GetEffectAt(0)->m_opcode, CGAMEEFFECT_OPCODE_MOVE_TO_AREA);
    }
    // The rest of the countdown becomes the effect's duration, so 40 updates still to go are kept
    // as 40.
    EXPECT_EQ(world.Creature(nTimed)->m_aEffects.GetEffectAt(0)->m_duration, 40u);
    // Timed moves are handed over before waiting ones, and the ids are recorded in that order.
    EXPECT_EQ(pArea->m_aMovedObjects, (std::vector<LONG>{nTimed, nWaiting}));
    EXPECT_EQ(game.m_timedMoves.GetCount(), 1);
    EXPECT_EQ(game.m_waitingMoves.GetCount(), 1);
    world.ExpectNoHolds();
}
