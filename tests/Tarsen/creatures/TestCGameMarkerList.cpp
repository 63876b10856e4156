// The area's marker list: which of its creatures it draws and how they join and leave it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameMarkerList.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "support/DrawingWorld.h"

using Shapes = std::vector<std::string>;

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
    EXPECT_EQ(pList->GetIds().size(), 3u);
    pList->Render(w.m_pArea, &mode, 0);
    EXPECT_EQ(mode.m_asShapes, (Shapes{"ellipse 300,200 16x12"}));
    // A creature leaving the area leaves the list.
    CGameMarkerList::RemoveFromAreaList(w.m_pArea, seen.GetId());
    EXPECT_EQ(pList->GetIds().size(), 2u);
    DWORD nStrref = 0;
    EXPECT_TRUE(pList->CanSaveGame(nStrref));
}
