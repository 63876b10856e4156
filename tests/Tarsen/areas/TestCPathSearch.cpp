// The path search over search-map snapshots: reaching goals through gaps, the partial path
// out of a sealed room, one-cell and straight paths, a stale request, and the node setting.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CPathSearch.h"
#include "Tarsen/areas/CSearchRequest.h"
#include "fixtures/MapWriter.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "support/TestWorld.h"

namespace {

// Codes 0, 10 and 13 are walls; every other code costs 1.
const BYTE s_aWalk[16] = {255, 1, 1, 1, 1, 1, 1, 1, 1, 1, 255, 1, 1, 255, 1, 1};

// A world with one area whose search map is the grid, snapshotted for a mover of personal
// space 1 with exploration ignored, and the game's path search over a node map of its own.
class CSearchWorld {
public:
    explicit CSearchWorld(const fixtures::MapGrid& grid)
    {
        m_pArea = m_world.AddArea("AR0100", (LONG)grid[0].size() * 16, (LONG)grid.size() * 12);
        m_bLoaded = m_world.AddSearchMap(m_pArea, grid);
        m_aNodes.assign(CPATHSEARCH_CELLS, nullptr);
        m_pSearch = std::make_unique<CPathSearch>(m_aNodes.data());
        m_aSnapshot.assign(CSEARCHBITMAP_CELLS, 0);
        Map().SnapshotDynamicCost(s_aWalk, m_aSnapshot.data(), 16, 1);
        m_grid = RECT{0, 0, (LONG)grid[0].size() - 1, (LONG)grid.size() - 1};
    }
    bool Loaded() const { return m_bLoaded; }
    CSearchBitmap& Map() { return m_pArea->m_search; }
    CPathSearch& Search() { return *m_pSearch; }

    // The result and the path as cells, start first.
    SHORT Find(POINT start, std::vector<POINT> aGoals, std::vector<POINT>& aPath, BOOL bSmooth,
               const CSearchRequest* pRequest = nullptr, LONG nNodes = 32000)
    {
        m_pSearch->m_bSmooth = bSmooth;
        const SHORT nResult = m_pSearch->GetPath(&start, aGoals.data(), (int)aGoals.size(), nNodes, &Map(), pRequest,
                                                 FALSE, &m_grid);
        LONG nSteps = 0;
        LONG* pPath = m_pSearch->TakePath(&nSteps);
        aPath.clear();
        for (LONG i = 0; i < nSteps; ++i)
            aPath.push_back(CPathSearch::CellPoint(pPath[i]));
        delete[] pPath;
        return nResult;
    }

private:
    CTestWorld m_world;
    CGameArea* m_pArea = nullptr;
    bool m_bLoaded = false;
    std::vector<CPathSearchNode*> m_aNodes;
    std::unique_ptr<CPathSearch> m_pSearch;
    std::vector<BYTE> m_aSnapshot;
    RECT m_grid{};
};

bool Same(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

// Each step of an unsmoothed path goes to one of the eight neighbours over open ground.
void ExpectWalkable(const fixtures::MapGrid& grid, const std::vector<POINT>& aPath)
{
    for (size_t i = 0; i < aPath.size(); ++i) {
        EXPECT_EQ(grid[(size_t)aPath[i].y][(size_t)aPath[i].x], '1') << i;
        if (i > 0) {
            EXPECT_LE(std::abs(aPath[i].x - aPath[i - 1].x), 1) << i;
            EXPECT_LE(std::abs(aPath[i].y - aPath[i - 1].y), 1) << i;
        }
    }
}

} // namespace

TEST(CPathSearch, FindsTheWayThroughTheMaze)
{
    const fixtures::MapGrid grid = fixtures::MazeGrid();
    CSearchWorld world(grid);
    ASSERT_TRUE(world.Loaded());
    std::vector<POINT> aPath;
    ASSERT_EQ(world.Find({2, 1}, {{2, 8}}, aPath, FALSE), 1);
    ASSERT_FALSE(aPath.empty());
    EXPECT_TRUE(Same(aPath.front(), {2, 1}));
    EXPECT_TRUE(Same(aPath.back(), {2, 8}));
    ExpectWalkable(grid, aPath);
    bool bFirstGap = false, bSecondGap = false;
    for (const POINT& pt : aPath) {
        bFirstGap |= pt.y == 3 && (pt.x == 13 || pt.x == 14);
        bSecondGap |= pt.y == 6 && (pt.x == 1 || pt.x == 2);
    }
    EXPECT_TRUE(bFirstGap);
    EXPECT_TRUE(bSecondGap);

    // Smoothed, the same way keeps its ends and fewer cells.
    std::vector<POINT> aSmooth;
    ASSERT_EQ(world.Find({2, 1}, {{2, 8}}, aSmooth, TRUE), 1);
    EXPECT_TRUE(Same(aSmooth.front(), {2, 1}));
    EXPECT_TRUE(Same(aSmooth.back(), {2, 8}));
    EXPECT_LT(aSmooth.size(), aPath.size());

    // Empty goal slots count for nothing; the nearest usable goal wins.
    ASSERT_EQ(world.Find({2, 1}, {{-1, 4}, {5, -1}, {12, 1}, {2, 8}}, aPath, FALSE), 1);
    EXPECT_TRUE(Same(aPath.back(), {12, 1}));
}

TEST(CPathSearch, EndsNearestTheGoalOutOfASealedRoom)
{
    CSearchWorld world(fixtures::SealedRoomGrid());
    ASSERT_TRUE(world.Loaded());
    std::vector<POINT> aPath;
    // (3, 3) and (5, 1) are both two cells from the goal; (3, 3) is expanded first.
    EXPECT_EQ(world.Find({1, 1}, {{5, 3}}, aPath, FALSE), 0);
    ASSERT_FALSE(aPath.empty());
    EXPECT_TRUE(Same(aPath.front(), {1, 1}));
    EXPECT_EQ(aPath.back().x, 3);
    EXPECT_EQ(aPath.back().y, 3);
}

TEST(CPathSearch, ShortAndStraightPaths)
{
    CSearchWorld world(fixtures::OpenFieldGrid(12, 8));
    ASSERT_TRUE(world.Loaded());
    struct Case {
        const char* pszName;
        POINT start, goal;
        BOOL bSmooth;
        std::vector<POINT> aWant;
    };
    const Case aCases[] = {
        {"start is the goal", {4, 4}, {4, 4}, TRUE, {{4, 4}}},
        {"five cells in a row keep their ends", {2, 2}, {6, 2}, TRUE, {{2, 2}, {6, 2}}},
        {"a diagonal run too", {1, 1}, {5, 5}, TRUE, {{1, 1}, {5, 5}}},
        {"unsmoothed, every cell", {2, 2}, {6, 2}, FALSE, {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::vector<POINT> aPath;
        EXPECT_EQ(world.Find(c.start, {c.goal}, aPath, c.bSmooth), 1);
        ASSERT_EQ(aPath.size(), c.aWant.size());
        for (size_t i = 0; i < aPath.size(); ++i)
            EXPECT_TRUE(Same(aPath[i], c.aWant[i])) << i << ": " << aPath[i].x << "," << aPath[i].y;
    }
}

TEST(CPathSearch, StaleRequestStopsAtOnce)
{
    CSearchWorld world(fixtures::OpenFieldGrid(40, 40));
    ASSERT_TRUE(world.Loaded());
    CSearchRequest request;
    request.m_serviceState.store(CSearchRequest::STATE_STALE);
    std::vector<POINT> aPath;
    EXPECT_EQ(world.Find({0, 0}, {{39, 39}}, aPath, TRUE, &request), 0);
    ASSERT_EQ(aPath.size(), 1u);
    EXPECT_TRUE(Same(aPath[0], {0, 0}));
    EXPECT_EQ(world.Search().GetNodesUsed(), 0);
}

TEST(CPathSearch, NodeSettingSizesPoolAndBudgets)
{
    struct Case { const char* pszName; const char* pszValue; LONG nSetting; LONG nPool; };
    const Case aCases[] = {
        {"below 4000: the default", "1000", 32000, 16000},
        {"in range", "60000", 60000, 30000},
        {"the pool stops at 102400", "300000", 300000, 102400},
        {"above 400000: the default", "400001", 32000, 16000},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        WritePrivateProfileStringA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_PATH_SEARCH_NODES, c.pszValue,
                                   world.App().GetIniFileName());
        std::vector<CPathSearchNode*> aNodes(CPATHSEARCH_CELLS);
        CPathSearch search(aNodes.data());
        EXPECT_EQ(CPathSearch::GetNodesSetting(), c.nSetting);
        EXPECT_EQ(g_nPathSearchNodes, c.nSetting);
        EXPECT_EQ(CPathSearch::GetPoolSize(), c.nPool);
        EXPECT_EQ(CPathSearch::GetBackBudget(), c.nSetting / 2);
        CSearchRequest request;
        EXPECT_EQ(request.m_maxNodes, c.nSetting);
        EXPECT_EQ(request.m_maxNodesBack, c.nSetting / 2);
        // A budget past 102400 is cut to it: the pool does not grow beyond.
        CGameArea* pArea = world.AddArea("AR0100", 320 * 16, 320 * 12);
        std::vector<BYTE> aSnapshot(CSEARCHBITMAP_CELLS);
        pArea->m_search.SnapshotDynamicCost(s_aWalk, aSnapshot.data(), 16, 1);
        const POINT start{0, 0}, goal{319, 319};
        EXPECT_EQ(search.GetPath(&start, &goal, 1, c.nSetting * 2, &pArea->m_search, nullptr, FALSE, nullptr), 1);
        EXPECT_LE(CPathSearch::GetPoolSize(), CPATHSEARCH_MAX_NODES);
    }
}
