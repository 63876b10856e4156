// The object base: placing and leaving an area, the update throttle, a time jump and the
// floating text over an object.
#include <gtest/gtest.h>

#include "Tarsen/areas/CGameText.h"
#include "Tarsen/objects/CGameObject.h"
#include "support/TestWorld.h"

TEST(CGameObject, AddToAreaOnceOnly)
{
    CTestWorld world;
    CGameArea* pFirst = world.AddArea("AR0100");
    CGameArea* pSecond = world.AddArea("AR0200");
    const LONG nId = world.AddObject(pFirst, {40, 50}, CAIObjectType::INACTIVE, CGameObject::LIST_BACK);
    CGameObject* pObject = world.Get(nId);
    ASSERT_NE(pObject, nullptr);
    pObject->AddToArea(pSecond, {70, 80}, 5, CGameObject::LIST_FRONT);
    EXPECT_EQ(pObject->GetArea(), pFirst);
    EXPECT_EQ(pObject->m_pos.x, 40);
    EXPECT_EQ(pObject->m_pos.y, 50);
    EXPECT_EQ(pObject->GetVertListType(), CGameObject::LIST_BACK);
    EXPECT_EQ(pFirst->GetVertList(CGameObject::LIST_BACK).GetCount(), 1);
    EXPECT_EQ(pSecond->GetVertList(CGameObject::LIST_FRONT).GetCount(), 0);
    EXPECT_TRUE(pObject->IsInArea());

    pObject->RemoveFromArea();
    pFirst->SortVertLists(); // lists change at the area's sort
    EXPECT_EQ(pFirst->GetVertList(CGameObject::LIST_BACK).GetCount(), 0);
    EXPECT_EQ(pObject->GetArea(), nullptr);
    EXPECT_EQ(pObject->m_pos.x, -1);
    EXPECT_FALSE(pObject->IsInArea());
    // Out of the area it can be placed again.
    pObject->AddToArea(pSecond, {70, 80}, 5, CGameObject::LIST_TOP);
    pSecond->SortVertLists();
    EXPECT_EQ(pSecond->GetVertList(CGameObject::LIST_TOP).GetCount(), 1);
    EXPECT_EQ(pObject->m_posZ, 5);
    world.ExpectNoHolds();
}

TEST(CGameObject, ShouldUpdateFollowsTheMask)
{
    struct Case { const char* pszName; BYTE nMask; LONG nId; std::vector<DWORD> aUpdated; };
    const Case aCases[] = {
        {"mask 0, every tick", 0, 65537, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"mask 1, odd id on odd ticks", 1, 65537, {1, 3, 5, 7, 9, 11, 13, 15}},
        {"mask 1, even id on even ticks", 1, 2, {0, 2, 4, 6, 8, 10, 12, 14}},
        {"mask 7, once in 8", 7, (3 << 16) | 5, {5, 13}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameObject object;
        object.m_AIUpdateMask = c.nMask;
        object.m_id = c.nId;
        std::vector<DWORD> aUpdated;
        for (DWORD nTick = 0; nTick < 16; ++nTick) {
            if (object.ShouldUpdate(TRUE, nTick))
                aUpdated.push_back(nTick);
            EXPECT_FALSE(object.ShouldUpdate(FALSE, nTick));
        }
        EXPECT_EQ(aUpdated, c.aUpdated);
    }
}

TEST(CGameObject, TimeJumpRemovesPlainObjects)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nId = world.AddObject(pArea, {1, 2});
    CGameObject* pObject = world.Get(nId);
    ASSERT_NE(pObject, nullptr);
    EXPECT_FALSE(pObject->CompressTime(901));
    EXPECT_EQ(pObject->GetArea(), nullptr);
    pArea->SortVertLists();
    EXPECT_EQ(pArea->GetVertList(CGameObject::LIST_FRONT).GetCount(), 0);
    DWORD nStrref = 0;
    EXPECT_FALSE(pObject->CanSaveGame(nStrref));
    EXPECT_EQ(nStrref, CGameObject::STRREF_CANNOT_SAVE);
}

TEST(CGameObject, FloatingTextZeroRemovesTheShownText)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
    const LONG nId = world.AddObject(pArea, {100, 100});
    CGameObject* pObject = world.Get(nId);
    CGameText* pText = new CGameText(pArea, {100, 100}, 1, 2, "Hello");
    ASSERT_NE(pText->GetId(), -1);
    pObject->m_nFloatingTextId = pText->GetId();
    const LONG nTextId = pText->GetId();
    pArea->SortVertLists();
    EXPECT_EQ(pArea->GetVertList(CGameObject::LIST_TOP).GetCount(), 1);

    pObject->DisplayFloatingText(0, 1, 2);
    EXPECT_EQ(pObject->m_nFloatingTextId, 0);
    EXPECT_EQ(world.Get(nTextId), nullptr); // the text left the table and is gone
    pArea->SortVertLists();
    EXPECT_EQ(pArea->GetVertList(CGameObject::LIST_TOP).GetCount(), 0);
    // A client does not wait, and an object without a position shows nothing.
    world.SetMode(CTestWorld::Mode::Client);
    pObject->DisplayFloatingText(0, 1, 2);
    EXPECT_EQ(pObject->m_nFloatingTextId, 0);
    world.ExpectNoHolds();
}
