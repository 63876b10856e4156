// The area's marker list: which of its creatures it draws and how they join and leave it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tarsen/creatures/CGameMarkerList.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "support/DrawingWorld.h"

using Shapes = std::vector<std::string>;

// Checks which creatures a marker list draws and when they join or leave it. The list keeps ids,
// not pointers, and resolves them while rendering, so an entry may be stale or belong to a
// creature that is not shown. It must exist before creatures are added, since they join the area's
// list on entering.
TEST(CGameMarkerList, TheListDrawsItsCreaturesInTheAreaBeingDrawn)
{
    CDrawingWorld w;
    CRecordingVidMode mode;
    w.m_world.Game().m_cOptions.m_nGuiFeedbackLevel = 5;
    ASSERT_NE(CGameMarkerList::CreateFor(w.m_pArea), -1);
    CGameSprite& seen = w.Add(128, {300, 200});
    CGameSprite& unseen = w.Add(128, {340, 200});
    unseen.m_nSeenCounter = 0;
    CGameMarkerList::AddToAreaList(w.m_pArea, seen.GetId());
    CGameMarkerList::AddToAreaList(w.m_pArea, unseen.GetId());
    CGameMarkerList::AddToAreaList(w.m_pArea, 0x7FFF0000); // stale: skipped
    CGameMarkerList* pList = w.m_world.Get<CGameMarkerList>(w.m_pArea->m_nMarkerListId);
    ASSERT_NE(pList, nullptr);
    // Both creatures had already joined on entering, so adding them again makes no second entry.
    // The stale id is counted, as it is passed over only when drawing.
    EXPECT_EQ(pList->GetIds().size(), 3u);
    pList->Render(w.m_pArea, &mode, 0);
    EXPECT_EQ(mode.m_asShapes, (Shapes{"ellipse 300,200 16x12"}));
    // A creature leaving the area leaves the list.
    CGameMarkerList::RemoveFromAreaList(w.m_pArea, seen.GetId());
    EXPECT_EQ(pList->GetIds().size(), 2u);
    DWORD nStrref = 0;
    EXPECT_TRUE(pList->CanSaveGame(nStrref));
}

TEST(CGameMarkerList, CreaturesLeaveItAsTheyDieAndRejoinAsTheyRise)
{
    CDrawingWorld w;
    ASSERT_NE(CGameMarkerList::CreateFor(w.m_pArea), -1);
    CGameMarkerList* pList = w.m_world.Get<CGameMarkerList>(w.m_pArea->m_nMarkerListId);
    ASSERT_NE(pList, nullptr);
    CGameSprite& lying = w.Add(128, {300, 200});
    CGameSprite& standing = w.Add(128, {340, 200});
    // The cast is unchecked, so the creature's animation must really be a CWalkingAnimation.
    static_cast<CWalkingAnimation*>(standing.m_animation.get())->m_bCanLieDown = FALSE;
    // The ids are fetched anew on each call, so the answer reflects the list at that moment.
    auto listed = [&](const CGameSprite& sprite) {
        const std::vector<LONG> aIds = pList->GetIds();
        return std::find(aIds.begin(), aIds.end(), sprite.GetId()) != aIds.end();
    };
    EXPECT_TRUE(listed(lying)) << "a living creature joins as it enters";
    EXPECT_TRUE(listed(standing));

    for (CGameSprite* pSprite : {&lying, &standing}) {
        // The flag changes before the move, here and when raising them below, so the move sees the
        // creature's new state.
        pSprite->m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
        pSprite->MoveToBackList();
    }
    EXPECT_FALSE(listed(lying)) << "the dead leave, lying down";
    EXPECT_FALSE(listed(standing)) << "and standing where they cannot lie down";
    EXPECT_EQ(lying.m_listType, CGameObject::LIST_BACK);
    // A creature that cannot lie down stays in the front list when dead, yet loses its marker all
    // the same.
    EXPECT_EQ(standing.m_listType, CGameObject::LIST_FRONT);

    for (CGameSprite* pSprite : {&lying, &standing}) {
        pSprite->m_derivedStateFlags &= ~CGAMESPRITE_STATE_DEAD;
        pSprite->MoveToFrontList();
    }
    EXPECT_TRUE(listed(lying)) << "raised, they show their markers again";
    EXPECT_TRUE(listed(standing));
    EXPECT_EQ(lying.m_listType, CGameObject::LIST_FRONT);
}
