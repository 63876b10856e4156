// The area object: its drawing lists with their queues and the list lock.
#include "Tarsen/areas/CGameArea.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "platform/System.h"
#include "support/TestWorld.h"

namespace {

std::vector<LONG> Ids(CGameArea* pArea, BYTE nList)
{
    std::vector<LONG> aIds;
    CPtrList& list = pArea->GetVertList(nList);
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        aIds.push_back((LONG)(intptr_t)list.GetNext(pos));
    return aIds;
}

// An object entered in the table and queued for the area, not sorted in yet.
LONG Queue(CTestWorld& world, CGameArea* pArea, POINT pos, BYTE nList)
{
    CGameObject* pObject = new CGameObject;
    EXPECT_EQ(world.Objects().Add(&pObject->m_id, pObject, -1), CGameObjectArray::SUCCESS);
    pObject->AddToArea(pArea, pos, 0, nList);
    return pObject->GetId();
}

} // namespace

TEST(CGameArea, SortsQueuedObjectsIntoTheirLists)
{
    struct Case {
        const char* pszName;
        BYTE nList;
    };
    const Case aCases[] = {{"back", CGameObject::LIST_BACK}, {"top", CGameObject::LIST_TOP}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        CGameArea* pArea = world.AddArea("AR0100");
        // The first stays last; each later one goes before the last.
        const LONG nFirst = world.AddObject(pArea, {0, 0}, CAIObjectType::INACTIVE, c.nList);
        const LONG nSecond = world.AddObject(pArea, {0, 0}, CAIObjectType::INACTIVE, c.nList);
        const LONG nThird = world.AddObject(pArea, {0, 0}, CAIObjectType::INACTIVE, c.nList);
        EXPECT_EQ(Ids(pArea, c.nList), (std::vector<LONG>{nSecond, nThird, nFirst}));
        EXPECT_EQ(world.Get(nThird)->GetVertListPos(), pArea->GetVertList(c.nList).Find((void*)(intptr_t)nThird));
        world.ExpectNoHolds();
    }
}

TEST(CGameArea, KeepsTheFrontListInAscendingY)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
    const LONG nLow = Queue(world, pArea, {0, 300}, CGameObject::LIST_FRONT);
    const LONG nHigh = Queue(world, pArea, {0, 100}, CGameObject::LIST_FRONT);
    EXPECT_TRUE(Ids(pArea, CGameObject::LIST_FRONT).empty()); // queued until the sort
    pArea->SortVertLists();
    EXPECT_EQ(Ids(pArea, CGameObject::LIST_FRONT), (std::vector<LONG>{nHigh, nLow}));
    // A new object of the same y goes before the one there.
    const LONG nSame = Queue(world, pArea, {0, 300}, CGameObject::LIST_FRONT);
    // A deleted object's id in the queue is dropped and does not count.
    const LONG nGone = Queue(world, pArea, {0, 50}, CGameObject::LIST_FRONT);
    CGameObject* pGone = nullptr;
    ASSERT_EQ(world.Objects().Delete(nGone, CGameObjectArray::THREAD_ASYNCH, &pGone, -1), CGameObjectArray::SUCCESS);
    pGone->m_pArea = nullptr; // it leaves without telling the area
    delete pGone;
    pArea->SortVertLists();
    EXPECT_EQ(Ids(pArea, CGameObject::LIST_FRONT), (std::vector<LONG>{nHigh, nSame, nLow}));

    // Without additions the order stays, but on every fifth tick of the visible area once it
    // has settled.
    world.Get(nHigh)->m_pos.y = 400;
    world.SetClock(11);
    pArea->SortVertLists();
    EXPECT_EQ(Ids(pArea, CGameObject::LIST_FRONT), (std::vector<LONG>{nHigh, nSame, nLow}));
    pArea->m_nSettleTicks = 1;
    world.SetClock(10);
    pArea->SortVertLists();
    EXPECT_EQ(Ids(pArea, CGameObject::LIST_FRONT), (std::vector<LONG>{nHigh, nSame, nLow}));
    pArea->m_nSettleTicks = 0;
    pArea->SortVertLists();
    EXPECT_EQ(Ids(pArea, CGameObject::LIST_FRONT), (std::vector<LONG>{nSame, nLow, nHigh}));
    for (LONG nId : Ids(pArea, CGameObject::LIST_FRONT))
        EXPECT_EQ(world.Get(nId)->GetVertListPos(), pArea->GetVertList(CGameObject::LIST_FRONT).Find((void*)(intptr_t)nId));
    world.ExpectNoHolds();
}

TEST(CGameArea, RemovesQueuedAndListedObjects)
{
    struct Case {
        const char* pszName;
        CTestWorld::Mode mode;
    };
    const Case aCases[] = {{"single player", CTestWorld::Mode::SinglePlayer}, {"session", CTestWorld::Mode::Host}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        world.SetMode(c.mode);
        CGameArea* pArea = world.AddArea("AR0100");
        CGameArea* pOther = world.AddArea("AR0200");
        const LONG nListed = world.AddObject(pArea, {0, 0}, CAIObjectType::INACTIVE, CGameObject::LIST_BACK);
        const LONG nQueued = Queue(world, pArea, {0, 0}, CGameObject::LIST_BACK);
        // Out of the queue before it entered: it does not turn up in this area's list after
        // it has gone to another.
        world.Get(nQueued)->RemoveFromArea();
        world.Get(nQueued)->AddToArea(pOther, {0, 0}, 0, CGameObject::LIST_BACK);
        world.Get(nListed)->RemoveFromArea();
        world.Get(nListed)->RemoveFromArea(); // a second removal queues nothing more
        pArea->SortVertLists();
        pOther->SortVertLists();
        EXPECT_TRUE(Ids(pArea, CGameObject::LIST_BACK).empty());
        EXPECT_EQ(Ids(pOther, CGameObject::LIST_BACK), (std::vector<LONG>{nQueued}));
        world.ExpectNoHolds();
    }
}

TEST(CGameArea, ListLockNestsForItsOwner)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
    COrvGame& game = world.Game();
    game.LockArea(pArea);
    game.LockArea(pArea);
    EXPECT_EQ(pArea->GetListManipulationCount(), 2);
    EXPECT_EQ(pArea->GetListManipulationThreadId(), GetCurrentThreadId());
    EXPECT_EQ(game.UnlockArea(pArea), 1);
    EXPECT_EQ(pArea->GetListManipulationThreadId(), GetCurrentThreadId());
    EXPECT_EQ(game.UnlockArea(pArea), 0);
    EXPECT_EQ(pArea->GetListManipulationThreadId(), CGAMEAREA_NO_THREAD);
    EXPECT_EQ(pArea->SetListManipulationThread(CGAMEAREA_NO_THREAD), 0); // never below 0
    EXPECT_EQ(pArea->GetListManipulationCount(), 0);
}

// A second thread that waits for the lock gets it while the owner yields, and the owner has
// every level back afterwards. Run under ThreadSanitizer too.
TEST(CGameArea, YieldLetsAWaitingThreadThrough)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
    COrvGame& game = world.Game();
    CTarsenSarnic& app = world.App();
    game.LockArea(pArea);
    game.LockArea(pArea);
    std::atomic<int> nStarted{0};
    std::atomic<LONG> nSeenCount{-1};
    std::atomic<DWORD> nSeenOwner{0};
    DWORD nOtherId = 0;
    app.m_bDrawRequested = 1; // the draw that the yield lets through
    std::thread other([&] {
        nOtherId = GetCurrentThreadId();
        nStarted = 1;
        game.LockArea(pArea);
        nSeenCount = pArea->GetListManipulationCount();
        nSeenOwner = pArea->GetListManipulationThreadId();
        game.UnlockArea(pArea);
        app.m_bDrawRequested = 0;
    });
    while (nStarted.load() == 0)
        std::this_thread::yield();
    game.YieldAreaLock(FALSE);
    EXPECT_EQ(pArea->GetListManipulationCount(), 2);
    EXPECT_EQ(pArea->GetListManipulationThreadId(), GetCurrentThreadId());
    game.UnlockArea(pArea);
    game.UnlockArea(pArea);
    other.join();
    EXPECT_EQ(nSeenCount.load(), 1);
    EXPECT_EQ(nSeenOwner.load(), nOtherId);
}
