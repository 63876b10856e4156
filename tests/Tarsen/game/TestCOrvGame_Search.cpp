// The search thread and the requester protocol: wake-ups, cancels, goals in walls, the first
// goal only, the goal object's own square, and the stop, which leaves no request waiting or
// in progress. Run under ThreadSanitizer by the test command as well.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CPathSearch.h"
#include "Tarsen/areas/CSearchRequest.h"
#include "fixtures/MapWriter.h"
#include "platform/Timing.h"
#include "support/TestWorld.h"

namespace {

// Walls (0, 10, 13) and occupied cells (entry 8) block; ground costs 1.
const BYTE s_aSearchWalk[16] = {255, 1, 1, 1, 1, 1, 1, 1, 255, 1, 255, 1, 1, 255, 1, 1};

POINT SearchCentre(LONG cx, LONG cy)
{
    return POINT{cx * 16 + 8, cy * 12 + 6};
}

// A world with one area on the grid, explored, a requester standing at (2, 2) and marking its
// square, and the game's search thread running.
class CThreadWorld {
public:
    explicit CThreadWorld(const fixtures::MapGrid& grid)
    {
        m_pArea = m_world.AddArea("AR0100", (LONG)grid[0].size() * 16, (LONG)grid.size() * 12);
        EXPECT_TRUE(m_world.AddSearchMap(m_pArea, grid));
        m_pArea->m_visibility.SetAllTilesExplored();
        m_nRequester = AddMarkedCreature({2, 2});
        m_world.Game().StartSearchThread();
    }
    ~CThreadWorld() { m_world.Game().StopSearchThread(); }

    COrvGame& Game() { return m_world.Game(); }
    CGameArea* Area() { return m_pArea; }
    LONG Requester() const { return m_nRequester; }
    // A creature on the cell that marks its 3 x 3 square as kind B.
    LONG AddMarkedCreature(POINT cell)
    {
        // The creature marks its square itself as it enters.
        const LONG nId = m_world.AddCreature(m_pArea, SearchCentre(cell.x, cell.y));
        EXPECT_EQ(m_pArea->m_search.GetDynamicByte(cell.x, cell.y), CSEARCHBITMAP_KIND_B_ONE);
        return nId;
    }
    // A request of the requester to the goal points (cells).
    CSearchRequest* NewRequest(const std::vector<POINT>& aGoalCells)
    {
        CSearchRequest* pRequest = new CSearchRequest;
        pRequest->m_pSearchBitmap = &m_pArea->m_search;
        memcpy(pRequest->m_terrainTable, s_aSearchWalk, sizeof(s_aSearchWalk));
        pRequest->m_requesterId = m_nRequester;
        std::vector<POINT> aPoints;
        for (const POINT& cell : aGoalCells)
            aPoints.push_back(cell.x < 0 ? cell : SearchCentre(cell.x, cell.y));
        pRequest->SetGoalPoints(aPoints.data(), (BYTE)aPoints.size());
        return pRequest;
    }
    // Waits (at most ten seconds) until the thread has finished with the request.
    static BYTE WaitServed(const CSearchRequest* pRequest)
    {
        for (int i = 0; i < 10000; ++i) {
            const BYTE nState = pRequest->GetState();
            if (nState != CSearchRequest::STATE_WAITING && nState != CSearchRequest::STATE_PROCESSING)
                return nState;
            Sleep(1);
        }
        return pRequest->GetState();
    }
    static POINT LastCell(const CSearchRequest* pRequest)
    {
        return pRequest->m_nSteps > 0 ? CPathSearch::CellPoint(pRequest->m_pPath[pRequest->m_nSteps - 1])
                                      : POINT{-1, -1};
    }

private:
    CTestWorld m_world;
    CGameArea* m_pArea = nullptr;
    LONG m_nRequester = -1;
};

} // namespace

TEST(COrvGameSearch, ServesRequestsByTheirGoals)
{
    // Open ground, with a block of wall cells 20 deep from x 20 on.
    fixtures::MapGrid grid = fixtures::OpenFieldGrid(48, 16);
    for (size_t y = 0; y < grid.size(); ++y)
        for (size_t x = 20; x < 40; ++x)
            grid[y][x] = 'A';
    CThreadWorld world(grid);
    struct Case {
        const char* pszName;
        std::vector<POINT> aGoals;
        DWORD bFirstGoalOnly;
        BYTE nState;
        POINT end;
    };
    const Case aCases[] = {
        {"a goal on open ground", {{10, 2}}, 0, CSearchRequest::STATE_DONE, {10, 2}},
        {"the requester's own cell", {{2, 2}}, 0, CSearchRequest::STATE_NO_PATH, {-1, -1}},
        {"in a wall: moved out toward the requester", {{25, 2}}, 0, CSearchRequest::STATE_DONE, {19, 2}},
        {"deep in a wall: dropped", {{35, 2}}, 0, CSearchRequest::STATE_NO_PATH, {-1, -1}},
        {"empty slots only", {{-1, -1}}, 0, CSearchRequest::STATE_NO_PATH, {-1, -1}},
        {"the nearest of three", {{35, 2}, {15, 10}, {6, 2}}, 0, CSearchRequest::STATE_DONE, {6, 2}},
        {"first usable goal only", {{35, 2}, {15, 10}, {6, 2}}, 1, CSearchRequest::STATE_DONE, {15, 10}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSearchRequest* pRequest = world.NewRequest(c.aGoals);
        pRequest->m_firstGoalOnly = c.bFirstGoalOnly;
        pRequest->Submit(world.Game(), 0, 0);
        EXPECT_EQ(CThreadWorld::WaitServed(pRequest), c.nState);
        const POINT end = CThreadWorld::LastCell(pRequest);
        EXPECT_EQ(end.x, c.end.x);
        EXPECT_EQ(end.y, c.end.y);
        if (c.nState == CSearchRequest::STATE_DONE) {
            EXPECT_EQ(pRequest->m_result, 1);
            EXPECT_EQ(CPathSearch::CellPoint(pRequest->m_pPath[0]).x, 2);
        }
        CSearchRequest::Cancel(world.Game(), pRequest); // finished: deleted at once
    }
    EXPECT_EQ(world.Area()->m_bSearching.load(), 0);
}

TEST(COrvGameSearch, TwoSubmissionsInOneTickAreBothServed)
{
    CThreadWorld world(fixtures::OpenFieldGrid(30, 20));
    CSearchRequest* pFront = world.NewRequest({{20, 15}});
    CSearchRequest* pBack = world.NewRequest({{25, 3}});
    pBack->m_startPoint = POINT{5, 5};
    {
        // One wake-up for both: the thread finds them together.
        world.Game().m_searchLock.Lock();
        pFront->Submit(world.Game(), 0, 0);
        pBack->Submit(world.Game(), 0, 1);
        EXPECT_EQ(world.Game().m_bSearchExtend.load(), 0);
        world.Game().m_searchLock.Unlock();
    }
    EXPECT_EQ(CThreadWorld::WaitServed(pFront), CSearchRequest::STATE_DONE);
    EXPECT_EQ(CThreadWorld::WaitServed(pBack), CSearchRequest::STATE_DONE);
    EXPECT_EQ(world.Game().m_bSearchExtend.load(), 1);
    // A back-queue request starts at its own start point.
    ASSERT_GT(pBack->m_nSteps, 0);
    EXPECT_EQ(CPathSearch::CellPoint(pBack->m_pPath[0]).x, 5);
    EXPECT_EQ(CPathSearch::CellPoint(pBack->m_pPath[0]).y, 5);
    CSearchRequest::Cancel(world.Game(), pFront);
    CSearchRequest::Cancel(world.Game(), pBack);
}

TEST(COrvGameSearch, CancelledRequestsAreLeftToTheThread)
{
    fixtures::MapGrid grid = fixtures::ScatteredGrid(320, 320, 20, 7);
    for (const POINT& cell : {POINT{2, 2}, POINT{12, 9}, POINT{300, 300}, POINT{319, 319}})
        grid[(size_t)cell.y][(size_t)cell.x] = '1';
    CThreadWorld world(grid);
    // Queued, then cancelled before the thread looks: it deletes it without a search.
    world.Game().m_searchLock.Lock();
    CSearchRequest* pQueued = world.NewRequest({{300, 300}});
    pQueued->Submit(world.Game(), 0, 0);
    CSearchRequest::Cancel(world.Game(), pQueued);
    world.Game().m_searchLock.Unlock();
    // Cancelled while it is searched: deleted with its path when the search ends.
    CSearchRequest* pRunning = world.NewRequest({{319, 319}});
    pRunning->m_maxNodes = CPATHSEARCH_MAX_NODES;
    pRunning->Submit(world.Game(), 0, 0);
    while (pRunning->GetState() == CSearchRequest::STATE_WAITING)
        Sleep(0);
    CSearchRequest::Cancel(world.Game(), pRunning);
    // A later request is served as ever.
    CSearchRequest* pAfter = world.NewRequest({{12, 9}});
    pAfter->Submit(world.Game(), 0, 0);
    EXPECT_EQ(CThreadWorld::WaitServed(pAfter), CSearchRequest::STATE_DONE);
    CSearchRequest::Cancel(world.Game(), pAfter);
    // A request that is not queued yet is deleted by the cancel itself.
    CSearchRequest* pDelayed = world.NewRequest({{12, 9}});
    pDelayed->m_delay = 5;
    CSearchRequest::Cancel(world.Game(), pDelayed);
}

TEST(COrvGameSearch, GoalObjectDoesNotBlockItsOwnSquare)
{
    CThreadWorld world(fixtures::OpenFieldGrid(30, 20));
    const LONG nGoal = world.AddMarkedCreature({15, 10});
    const LONG nBystander = world.AddMarkedCreature({20, 10});
    struct Case { const char* pszName; LONG nGoalId; BYTE nState; SHORT nResult; POINT end; };
    const Case aCases[] = {
        {"the goal object's square is lifted", nGoal, CSearchRequest::STATE_DONE, 1, {15, 10}},
        {"another goal object too", nBystander, CSearchRequest::STATE_DONE, 1, {20, 10}},
        {"a gone object is no goal", 0x7FFF0001, CSearchRequest::STATE_NO_PATH, 0, {-1, -1}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSearchRequest* pRequest = world.NewRequest({});
        pRequest->SetGoalIds(&c.nGoalId, 1);
        pRequest->Submit(world.Game(), 0, 0);
        EXPECT_EQ(CThreadWorld::WaitServed(pRequest), c.nState);
        EXPECT_EQ(pRequest->m_result, c.nResult);
        const POINT end = CThreadWorld::LastCell(pRequest);
        EXPECT_EQ(end.x, c.end.x);
        EXPECT_EQ(end.y, c.end.y);
        CSearchRequest::Cancel(world.Game(), pRequest);
    }
    // A point on a creature that is no goal object: its square blocks, the goal moves out of it.
    CSearchRequest* pPoint = world.NewRequest({{20, 10}});
    pPoint->Submit(world.Game(), 0, 0);
    EXPECT_EQ(CThreadWorld::WaitServed(pPoint), CSearchRequest::STATE_DONE);
    const POINT end = CThreadWorld::LastCell(pPoint);
    EXPECT_LT(end.x, 19);
    CSearchRequest::Cancel(world.Game(), pPoint);
    // A requester in another area fails.
    CSearchRequest* pElsewhere = world.NewRequest({{10, 2}});
    CGameArea other;
    pElsewhere->m_pSearchBitmap = &other.m_search;
    pElsewhere->Submit(world.Game(), 0, 0);
    EXPECT_EQ(CThreadWorld::WaitServed(pElsewhere), CSearchRequest::STATE_FAILED);
    CSearchRequest::Cancel(world.Game(), pElsewhere);
}

TEST(COrvGameSearch, StopFailsWhatIsQueuedAndEndsTheThread)
{
    CThreadWorld world(fixtures::OpenFieldGrid(30, 20));
    COrvGame& game = world.Game();
    std::vector<CSearchRequest*> aRequests;
    game.m_searchLock.Lock();
    for (int i = 0; i < 3; ++i) {
        aRequests.push_back(world.NewRequest({{10 + i, 5}}));
        aRequests.back()->Submit(game, 0, i == 2 ? 1 : 0);
    }
    game.m_bSearchStop.store(1);
    game.m_searchLock.Unlock();
    for (CSearchRequest* pRequest : aRequests)
        EXPECT_EQ(CThreadWorld::WaitServed(pRequest), CSearchRequest::STATE_FAILED);
    game.StopSearchThread();
    EXPECT_EQ(game.m_hSearchSemaphore.load(), nullptr);
    // Queued after the thread is gone: the stop fails it too.
    CSearchRequest* pLate = world.NewRequest({{10, 5}});
    pLate->Submit(game, 0, 0);
    game.StopSearchThread();
    EXPECT_EQ(pLate->GetState(), CSearchRequest::STATE_FAILED);
    aRequests.push_back(pLate);
    for (CSearchRequest* pRequest : aRequests)
        CSearchRequest::Cancel(game, pRequest);

    // The stop with nothing queued ends the thread at its wake-up; a teardown fails what runs.
    game.StartSearchThread();
    CSearchRequest* pTorn = world.NewRequest({{25, 15}});
    game.m_bSearchTeardown.store(1);
    pTorn->Submit(game, 0, 0);
    game.StopSearchThread();
    EXPECT_EQ(pTorn->GetState(), CSearchRequest::STATE_FAILED);
    CSearchRequest::Cancel(game, pTorn);
    game.m_bSearchTeardown.store(0);
}
