// The saved pending area move: a creature written while on its way comes back with the move as an
// effect, asks for it once and arrives when the other area loads.
#include "Tarsen/effects/CGameEffectMoveToArea.h"

#include <gtest/gtest.h>

#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CPendingMoveList.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/AreaWriter.h"
#include "fixtures/GameFileWriter.h"
#include "support/AreaFiles.h"
#include "support/TestWorld.h"

namespace {

// Tells whether the area's front list has the creature. The list keeps object ids in its pointer
// slots, so an entry is cast back to a LONG before the comparison; GetNext also moves the position
// on, which is why the loop header has no step.
bool MoveToAreaHolds(CGameArea* pArea, LONG nId)
{
    pArea->SortVertLists();
    CPtrList& front = pArea->GetVertList(CGameObject::LIST_FRONT);
    for (POSITION pos = front.GetHeadPosition(); pos != nullptr;)
        if ((LONG)(intptr_t)front.GetNext(pos) == nId)
            return true;
    return false;
}

} // namespace

TEST(CGameEffectMoveToArea, ReloadedCreatureArrivesOnceWhenTheAreaLoads)
{
    CTestWorld world;
    COrvGame& game = world.Game();
    // The second area's files are added before the resources are loaded, so that LoadArea can find
    // them near the end of the test.
    AddAreaWithLayout(world, "AR0200", 10, 10);
    ASSERT_TRUE(world.Resources().Load());
    CGameArea* pFirst = world.AddArea("AR0100");
    game.m_pMasterArea = pFirst;
    const LONG nOld = world.AddCreature(pFirst, {200, 200});
    CPendingMove move;
    move.m_nObjectId = nOld;
    move.m_area = "AR0200";
    move.m_x = 300;
    move.m_y = 240;
    move.m_nFacing = 6;
    game.m_waitingMoves.Add(move);

    // The save hands the move to the creature, whose record then carries it.
    game.m_waitingMoves.ConvertToEffects(pFirst);
    CGameSprite* pOld = world.Creature(nOld);
    ASSERT_EQ(pOld->m_aEffects.GetCount(), 1);
    std::vector<BYTE> aData;
    SHORT nFacing = 0;
    pOld->MarshalCopy(aData, TRUE, FALSE);
    nFacing = pOld->m_nDirection;
    // Emptied so that the count of 1 checked after the passes can only come from the reloaded
    // creature's own effect.
    game.m_waitingMoves.Clear();
    CGameObject* pHeld = nullptr;
    // The old creature is taken out of the area under a hold on its id, which has to be given back
    // afterwards; ExpectNoHolds at the end checks this.
    ASSERT_EQ(world.Objects().GetDenyWaiting(nOld, CGameObjectArray::THREAD_ASYNCH, &pHeld), CGameObjectArray::SUCCESS);
    pOld->RemoveFromArea();
    world.Objects().FreeDeny(nOld, CGameObjectArray::THREAD_ASYNCH, -1);

    // The creature comes back with its area.
    BYTE nStatus = 0;
    CGameSprite* pBack =
        CGameSprite::Create(aData.data(), (DWORD)aData.size(), TRUE, 0, -1, 0, 0, 0xFFFFFF, 200, 200, nFacing, nStatus);
    ASSERT_NE(pBack, nullptr);
    // The id is kept because the area lists are searched by id, and the reloaded creature's id
    // need not be the old one.
    const LONG nBack = pBack->GetId();
    pBack->AddToArea(pFirst, POINT{200, 200}, 0, CGameObject::LIST_FRONT);
    ASSERT_EQ(pBack->m_aEffects.GetCount(), 1);
    EXPECT_EQ(pBack->m_aEffects.GetEffectAt(0)->m_opcode, CGAMEEFFECT_OPCODE_MOVE_TO_AREA);
    for (int nPass = 0; nPass < 5; ++nPass) {
        // The flag is raised again before each pass, so that all five have reason to go through
        // the effects.
        pBack->m_bEffectsChanged = TRUE;
        pBack->ApplyEffectPass();
    }
    EXPECT_EQ(game.m_waitingMoves.GetCount(), 1) << "asked once, not once a pass";
    EXPECT_FALSE(MoveToAreaHolds(pFirst, nBack)) << "it left the first area";
    // Between the two areas the creature belongs to neither, and only the waiting list leads it
    // on.
    EXPECT_EQ(pBack->GetArea(), nullptr);

    CGameArea* pSecond = game.LoadArea(CResRef("AR0200"), 0, FALSE, FALSE);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pBack->GetArea(), pSecond);
    EXPECT_EQ(game.m_waitingMoves.GetCount(), 0);
    // Arrival is compared by the cell's column, not by the exact point.
    EXPECT_EQ(CGameSprite::CellOfPoint(pBack->m_pos).x, CGameSprite::CellOfPoint(POINT{300, 240}).x);
    pBack->m_bEffectsChanged = TRUE;
    // The effect outlives the arrival itself; it takes one more pass in the new area to find the
    // move done and drop out of the list.
    pBack->ApplyEffectPass();
    EXPECT_EQ(pBack->m_aEffects.GetCount(), 0) << "arrived: the move is done";
    EXPECT_FALSE(MoveToAreaHolds(pFirst, nBack));
    world.ExpectNoHolds();
}
