// The search map: prices of cells with and without movers, the occupant marks and their
// guards, the snapshot prices of the path search, and the nearest open square.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CSearchBitmap.h"
#include "fixtures/MapWriter.h"
#include "support/TestWorld.h"

namespace {

// Entry 0 prices an obstacle, entry 8 an occupied cell: both distinct from any terrain.
const BYTE s_aTable[16] = {200, 1, 2, 3, 4, 5, 6, 7, 100, 9, 255, 11, 12, 255, 14, 15};

// An area of the grid's size (cells of 16 x 12 pixels) with the grid as its search map; FALSE
// in *pbLoaded when the map refused it.
CGameArea* MapArea(CTestWorld& world, const char* pszName, const fixtures::MapGrid& grid, int nBitCount = 4,
                   bool* pbLoaded = nullptr)
{
    // The area is sized in pixels from the grid, so a grid of 10 x 8 cells gives 160 x 96 pixels.
    CGameArea* pArea = world.AddArea(pszName, (LONG)grid[0].size() * 16, (LONG)grid.size() * 12);
    const bool bLoaded = world.AddSearchMap(pArea, grid, nBitCount);
    // A caller that passes pbLoaded expects a refusal and judges it itself; for the others a
    // refused map fails the test here.
    if (pbLoaded != nullptr)
        *pbLoaded = bLoaded;
    else
        EXPECT_TRUE(bLoaded);
    return pArea;
}

} // namespace

TEST(CSearchBitmap, PricesCellsByTerrainObstaclesAndOccupants)
{
    fixtures::MapGrid grid = fixtures::OpenFieldGrid(10, 8);
    grid[1][1] = '2';
    grid[1][7] = '7';
    CTestWorld world;
    CSearchBitmap& map = MapArea(world, "AR0100", grid)->m_search;
    const POINT openDoor{3, 3}, closedDoor{4, 3};
    // The last argument tells the doors apart: without it a cell prices entry 0 (200), with it
    // entry 8 (100), as a cell held by a mover does.
    map.AddObstacle(&openDoor, 1, FALSE);
    map.AddObstacle(&closedDoor, 1, TRUE);
    BYTE bMarked[8] = {};
    map.AddObject(POINT{6, 5}, 1, TRUE, &bMarked[0]);  // kind A on (6, 5)
    map.AddObject(POINT{2, 6}, 1, FALSE, &bMarked[1]); // kind B on (2, 6)

    struct Case { const char* pszName; POINT cell; BYTE nPersonalSpace; BOOL bFlag; BYTE nCost; BYTE nCellCost; };
    // nCost is the answer of GetCost, which looks at terrain and obstacles but not at movers.
    // nCellCost is that of GetCellCost, which adds the movers in the square around the cell. At
    // (2, 5) a personal space of 5 tests rows 4 to 6 and meets the mover on (2, 6), so it costs
    // 100; a space of 3 tests (2, 5) alone and costs 1.
    const Case aCases[] = {
        {"terrain", {1, 1}, 1, FALSE, 2, 2},
        {"another code", {7, 1}, 1, TRUE, 7, 7},
        {"past the last cell", {0, 8}, 1, FALSE, 100, 100},
        {"x past the width, index inside", {10, 0}, 1, FALSE, 100, 100},
        {"negative x", {-1, 2}, 1, FALSE, 100, 100},
        {"negative y", {2, -1}, 1, FALSE, 100, 100},
        {"open door", {3, 3}, 1, FALSE, 200, 200},
        {"open door, flag set", {3, 3}, 1, TRUE, 100, 200},
        {"closed door", {4, 3}, 1, FALSE, 100, 100},
        {"kind A: only GetCellCost with the flag", {6, 5}, 1, TRUE, 1, 100},
        {"kind A, flag clear", {6, 5}, 1, FALSE, 1, 1},
        {"kind B", {2, 6}, 1, FALSE, 1, 100},
        {"personal space 3 tests the centre only", {2, 5}, 3, FALSE, 1, 1},
        {"personal space 5 tests 3 x 3", {2, 5}, 5, FALSE, 1, 100},
        {"personal space 0 tests nothing", {2, 6}, 0, TRUE, 1, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        BYTE nCode = 0xEE;
        EXPECT_EQ(map.GetCost(c.cell, s_aTable, &nCode, c.bFlag), c.nCost);
        EXPECT_EQ(map.GetCellCost(c.cell, s_aTable, c.nPersonalSpace, &nCode, c.bFlag), c.nCellCost);
    }
    // An impassable code anywhere in the tested square closes the centre.
    grid[4][8] = 'A';
    // The letter A is code 10, priced 255. It stands at (8, 4), so the 3 x 3 square around (7, 4)
    // touches it with personal space 5, while space 3 reads only the centre and still gets 1.
    CSearchBitmap& walled = MapArea(world, "AR0200", grid)->m_search;
    BYTE nCode = 0;
    EXPECT_EQ(walled.GetCellCost(POINT{7, 4}, s_aTable, 5, &nCode, FALSE), 255);
    EXPECT_EQ(walled.GetCellCost(POINT{7, 4}, s_aTable, 3, &nCode, FALSE), 1);
}

TEST(CSearchBitmap, MarksSquaresOnceAndSaturatesCounts)
{
    CTestWorld world;
    CSearchBitmap& map = MapArea(world, "AR0100", fixtures::OpenFieldGrid(12, 12))->m_search;

    BYTE bMarked = 0;
    map.AddObject(POINT{5, 5}, 3, FALSE, &bMarked);
    EXPECT_EQ(bMarked, 1);
    // The loop runs one cell beyond the 3 x 3 square on each side, so a mark that spilled over its
    // edge would show.
    for (LONG y = 3; y <= 7; ++y)
        for (LONG x = 3; x <= 7; ++x) {
            const bool bInside = x >= 4 && x <= 6 && y >= 4 && y <= 6;
            EXPECT_EQ(map.GetDynamicByte(x, y), bInside ? CSEARCHBITMAP_KIND_B_ONE : 0) << x << "," << y;
        }
    // The marked byte guards both ways.
    map.AddObject(POINT{5, 5}, 3, FALSE, &bMarked);
    // The byte is already 1, so the second call adds nothing. Without that guard the count would
    // be 2 and one removal would leave the cell occupied for good.
    EXPECT_EQ(map.GetDynamicByte(5, 5), CSEARCHBITMAP_KIND_B_ONE);
    map.RemoveObject(POINT{5, 5}, 3, FALSE, &bMarked);
    EXPECT_EQ(bMarked, 0);
    EXPECT_EQ(map.GetDynamicByte(5, 5), 0);
    // With the byte at 0 the removal does nothing, so the count cannot run below zero or take away
    // another mover's mark.
    map.RemoveObject(POINT{5, 5}, 3, FALSE, &bMarked);
    EXPECT_EQ(map.GetDynamicByte(5, 5), 0);

    // Personal space 5 marks 5 x 5, clipped at the edge.
    BYTE bCorner = 0;
    // Around (0, 0) the square spans -2 to 2 and is cut to 0 to 2: (2, 2) is its last marked
    // corner and (3, 0) lies just outside.
    map.AddObject(POINT{0, 0}, 5, TRUE, &bCorner);
    EXPECT_EQ(map.GetDynamicByte(2, 2), CSEARCHBITMAP_KIND_A_ONE);
    EXPECT_EQ(map.GetDynamicByte(3, 0), 0);

    // Eight movers of one kind on a cell: the count stops at 7, the other kind untouched; a
    // count that wrapped to 0 would let the cell read as free.
    BYTE aMarks[8] = {};
    BYTE bOther = 0;
    map.AddObject(POINT{9, 9}, 1, FALSE, &bOther);
    for (BYTE& bMark : aMarks)
        map.AddObject(POINT{9, 9}, 1, TRUE, &bMark);
    EXPECT_EQ(map.GetDynamicByte(9, 9), CSEARCHBITMAP_KIND_A_MASK | CSEARCHBITMAP_KIND_B_ONE);
    const POINT cell{9, 9};
    EXPECT_FALSE(map.AreCellsFree(&cell, 1));
    map.RemoveObject(cell, 1, FALSE, &bOther);
    // With kind B gone, the kind A count alone still prices the cell as occupied, because the flag
    // is set.
    EXPECT_EQ(map.GetSquareCost(cell, s_aTable, 1, TRUE), 100);
    // An empty list of cells counts as free, and the null pointer is allowed with a count of 0.
    EXPECT_TRUE(map.AreCellsFree(nullptr, 0));

    // Obstacle cells off the grid (area data) are skipped; marks outside 0..319 are ignored
    // or reported, never written.
    const POINT aDoor[3] = {{-1, 0}, {11, 11}, {400, 2}};
    map.AddObstacle(aDoor, 3, TRUE);
    EXPECT_EQ(map.GetDynamicByte(11, 11), CSEARCHBITMAP_OBSTACLE | CSEARCHBITMAP_OBSTACLE_FLAG);
    map.RemoveObstacle(aDoor, 3);
    EXPECT_EQ(map.GetDynamicByte(11, 11), 0);
    BYTE bOff = 0;
    // The whole square, x from -4 to -2, is off the grid. Nothing is marked, so the byte stays 0
    // and a later removal has nothing to undo.
    map.AddObject(POINT{-3, 2}, 3, TRUE, &bOff);
    EXPECT_EQ(bOff, 0);
    bOff = 1;
    // A removal off the grid leaves the byte at 1 for the same reason: the byte changes only
    // together with marks.
    map.RemoveObject(POINT{500, 2}, 3, TRUE, &bOff);
    EXPECT_EQ(bOff, 1);

    const POINT aPoints[2] = {{20, 20}, {6, 4}};
    // One covered point is enough: the square spans 4 to 6 both ways, so (6, 4) is inside although
    // (20, 20) is not.
    EXPECT_TRUE(map.SquareCoversPoint(POINT{5, 5}, 3, aPoints, 2));
    EXPECT_FALSE(map.SquareCoversPoint(POINT{5, 5}, 1, aPoints, 2));
    EXPECT_FALSE(map.SquareCoversPoint(POINT{-1, 5}, 9, aPoints, 2));
}

TEST(CSearchBitmap, PricesThePathSearchFromItsSnapshot)
{
    fixtures::MapGrid grid = fixtures::OpenFieldGrid(12, 12);
    grid[2][2] = '2';
    grid[8][8] = '7';
    CTestWorld world;
    CGameArea* pArea = MapArea(world, "AR0100", grid);
    CSearchBitmap& map = pArea->m_search;
    std::vector<BYTE> aSnapshot(CSEARCHBITMAP_CELLS);
    BYTE aMarks[10] = {};
    // Two flag-set movers beside the cost-2 cell, inside a personal space 5 test square.
    map.AddObject(POINT{3, 2}, 1, TRUE, &aMarks[0]);
    map.AddObject(POINT{3, 2}, 1, TRUE, &aMarks[1]);
    // Seven movers stand next to the cost-7 cell at (8, 8). A flat 20 for each would make only 7 +
    // 140 = 147, so the cap is reached only because the surcharge also grows with the cell's own
    // cost.
    for (int i = 2; i < 9; ++i)
        map.AddObject(POINT{8, 9}, 1, TRUE, &aMarks[i]);
    map.AddObject(POINT{5, 10}, 1, FALSE, &aMarks[9]);
    const POINT door{10, 2};
    map.AddObstacle(&door, 1, FALSE);
    // The prices, the mode and the personal space are fixed here, which is why GetPathCost takes
    // only a cell and the crowd flag. Space 5 again tests 3 x 3 cells, so the door on (10, 2) also
    // prices (10, 3).
    map.SnapshotDynamicCost(s_aTable, aSnapshot.data(), 16, 5);
    // The live layer moves on; the snapshot does not.
    BYTE bLate = 0;
    map.AddObject(POINT{2, 5}, 1, FALSE, &bLate);

    struct Case { const char* pszName; POINT cell; BOOL bCrowd; BYTE nCost; };
    // With bCrowd set, kind A movers make a cell dearer instead of closing it; the cap of 254
    // keeps it below 255, which means impassable. Off the grid the path search gets 255, where
    // GetCost answers 100.
    const Case aCases[] = {
        {"crowd: two movers on a cost-2 cell add 40", {2, 2}, TRUE, 2 + 40},
        {"no crowd: movers close it", {2, 2}, FALSE, 100},
        {"crowd capped at 254", {8, 8}, TRUE, 254},
        {"the other kind always closes", {5, 10}, TRUE, 100},
        {"an obstacle prices entry 0", {10, 3}, TRUE, 200},
        {"a later mark is not seen", {2, 5}, FALSE, 1},
        {"off the grid", {12, 3}, TRUE, 255},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(map.GetPathCost(c.cell.x, c.cell.y, c.bCrowd), c.nCost);
    }
    // This takes a mover out of the snapshot, so that its own mark does not close the cell it
    // stands on; the price falls from 100 back to the terrain's 1.
    map.RemoveFromSnapshot(POINT{5, 10}, 1, FALSE);
    EXPECT_EQ(map.GetPathCost(5, 10, FALSE), 1);
    // Personal space 3 around (5, 5) has its corners at 4 and 6, so (4, 4) and (6, 6) close, while
    // the distant (2, 8) keeps its price.
    map.AddSnapshotCorners(POINT{5, 5}, 3, FALSE);
    EXPECT_EQ(map.GetPathCost(4, 4, FALSE), 100);
    EXPECT_EQ(map.GetPathCost(6, 6, FALSE), 100);
    EXPECT_EQ(map.GetPathCost(2, 8, FALSE), 1);

    // With the mode at 15 or below an unexplored tile is impassable.
    map.SnapshotDynamicCost(s_aTable, aSnapshot.data(), 2, 1);
    EXPECT_EQ(map.GetPathCost(1, 1, FALSE), 255);
    // Exploration is read when a cell is priced, not when the snapshot is taken: the same snapshot
    // now answers 1 instead of 255.
    pArea->m_visibility.SetAllTilesExplored();
    EXPECT_EQ(map.GetPathCost(1, 1, FALSE), 1);
}

TEST(CSearchBitmap, FindsTheNearestOpenSquareRingByRing)
{
    struct Case {
        const char* pszName;
        std::vector<POINT> aWalls;
        SHORT nDirection;
        POINT want;
    };
    // Around (3, 3) of a 7 x 7 field: ring 1 is the top row left to right, the side columns,
    // then the bottom row.
    const std::vector<POINT> aTop = {{3, 3}, {2, 2}, {3, 2}, {4, 2}};
    // Columns 0 to 3 are all wall, the start's own column included, so a search to the west finds
    // nothing in any ring and has to begin again without a direction.
    std::vector<POINT> aLeftHalf;
    for (LONG y = 0; y < 7; ++y)
        for (LONG x = 0; x <= 3; ++x)
            aLeftHalf.push_back({x, y});
    // A direction cuts each ring to one side, and the start's own row or column stays in. East
    // keeps columns 3 and up, so the top row of ring 1 begins at (3, 2), not (2, 2). South keeps
    // rows 3 and down, so its first row is the start's own and (2, 3) comes first.
    const Case aCases[] = {
        {"open: the cell itself", {}, -1, {3, 3}},
        {"top row first", {{3, 3}}, -1, {2, 2}},
        {"then along the top row", {{3, 3}, {2, 2}}, -1, {3, 2}},
        {"then the left column", aTop, -1, {2, 3}},
        {"then the right column", {{3, 3}, {2, 2}, {3, 2}, {4, 2}, {2, 3}}, -1, {4, 3}},
        {"east preferred", {{3, 3}}, 12, {3, 2}},
        {"west preferred, nothing there: everywhere", aLeftHalf, 4, {4, 2}},
        {"south preferred: rows from the cell down", {{3, 3}}, 0, {2, 3}},
    };
    CTestWorld world;
    int nArea = 0;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::MapGrid grid = fixtures::OpenFieldGrid(7, 7);
        for (const POINT& wall : c.aWalls)
            grid[(size_t)wall.y][(size_t)wall.x] = 'A';
        const std::string sName = "AR010" + std::to_string(nArea++);
        CSearchBitmap& map = MapArea(world, sName.c_str(), grid)->m_search;
        const POINT found = map.GetNearestOpenSquare(POINT{3, 3}, s_aTable, 1, c.nDirection);
        EXPECT_EQ(found.x, c.want.x);
        EXPECT_EQ(found.y, c.want.y);
    }
    CSearchBitmap& sealed = MapArea(world, "AR0200", fixtures::MapGrid(5, std::string(5, 'A')))->m_search;
    const POINT none = sealed.GetNearestOpenSquare(POINT{2, 1}, s_aTable, 1, 8);
    // When nothing is open the search returns the cell it was given, the same answer as for an
    // open start, so the result alone does not tell the two apart.
    EXPECT_EQ(none.x, 2);
    EXPECT_EQ(none.y, 1);
}

// Every ring's whole rectangle in the documented order, cells nearer than the ring
// included: what GetNearestOpenSquare must answer wherever an edge or a direction cuts rings.
POINT NearestByEveryRing(CSearchBitmap& map, POINT cell, SHORT nDirection, BYTE nPersonalSpace)
{
    const SIZE grid = map.GetGridSize();
    auto fits = [&](LONG x, LONG y) {
        // Only 255 counts as closed. An occupied cell prices 100 and passes, and so would a cell
        // off the grid, which is why the rings below must be cut to the grid before this is asked.
        return map.GetCellCost(POINT{x, y}, s_aTable, nPersonalSpace, nullptr, TRUE) != 255;
    };
    // The first pass keeps to the wanted direction; the second sets it to -1 and searches whole
    // rings, so a direction is a preference and not a limit.
    for (int nPass = 0; nPass < 2; ++nPass, nDirection = -1)
        for (LONG i = 0; i < grid.cx && i < grid.cy; ++i) {
            LONG left = cell.x - i, right = cell.x + i, top = cell.y - i, bottom = cell.y + i;
            if (nDirection == 0 || nDirection == 2 || nDirection == 14)
                top = cell.y;
            if (nDirection == 6 || nDirection == 8 || nDirection == 10)
                bottom = cell.y;
            if (nDirection == 2 || nDirection == 4 || nDirection == 6)
                right = cell.x;
            if (nDirection == 10 || nDirection == 12 || nDirection == 14)
                left = cell.x;
            left = std::max<LONG>(left, 0), top = std::max<LONG>(top, 0);
            right = std::min<LONG>(right, grid.cx - 1), bottom = std::min<LONG>(bottom, grid.cy - 1);
            // A start off the grid has no cells in its first rings. From (-3, 5), rings 0 to 2 end
            // left of column 0, and ring 3 is the first to reach it, with rows 2 to 8.
            if (left > right || top > bottom)
                continue;
            for (LONG y = top; y <= bottom; ++y)
                for (LONG x = left; x <= right; x += y == top || y == bottom ? 1 : std::max<LONG>(right - left, 1))
                    if (fits(x, y))
                        return POINT{x, y};
        }
    return cell;
}

TEST(CSearchBitmap, NearestOpenSquareAtEdgesAndCornersIsTheFirstCellOfTheRingOrder)
{
    // 45 x 41, wider than a row the search reads at once; two wall codes, movers, and
    // personal spaces whose square closes cells the centre's code leaves open.
    std::mt19937 random(20261231);
    fixtures::MapGrid grid = fixtures::OpenFieldGrid(45, 41);
    // About 92 of 100 cells are walls, so open cells are rare and the search has to go through
    // several rings, where the cuts at edges and directions matter.
    for (std::string& row : grid)
        for (char& ch : row)
            ch = random() % 100 < 92 ? (random() % 2 != 0 ? 'A' : 'D') : '1';
    CTestWorld world;
    CSearchBitmap& map = MapArea(world, "AR0300", grid)->m_search;
    BYTE aMarked[60] = {};
    for (BYTE& bMarked : aMarked)
        map.AddObject(POINT{(LONG)(random() % 45), (LONG)(random() % 41)}, 1, TRUE, &bMarked);
    // The starts cover the corners, the middle of each edge, the centre, one cell near a corner,
    // and two points off the grid.
    const POINT aStarts[] = {{0, 0}, {44, 0}, {0, 40}, {44, 40}, {22, 0}, {0, 20}, {44, 20}, {22, 40},
                             {22, 20}, {3, 37}, {-3, 5}, {50, 45}};
    // Direction 3 belongs to none of the groups that cut a ring, so it must search exactly as -1
    // does.
    const SHORT aDirections[] = {-1, 0, 2, 4, 6, 8, 10, 12, 14, 3};
    for (const POINT& start : aStarts)
        for (SHORT nDirection : aDirections)
            for (BYTE nPersonalSpace : {1, 3, 5}) {
                SCOPED_TRACE(testing::Message() << start.x << "," << start.y << " direction " << nDirection
                                                << " space " << (int)nPersonalSpace);
                const POINT want = NearestByEveryRing(map, start, nDirection, nPersonalSpace);
                const POINT found = map.GetNearestOpenSquare(start, s_aTable, nPersonalSpace, nDirection);
                EXPECT_EQ(found.x, want.x);
                EXPECT_EQ(found.y, want.y);
            }
}

TEST(CSearchBitmap, ReadsBothBitDepthsAndRefusesWhatItCannotHold)
{
    fixtures::MapGrid grid = fixtures::RoomGrid();
    CTestWorld world;
    CSearchBitmap& four = MapArea(world, "AR0104", grid, 4)->m_search;
    CSearchBitmap& eight = MapArea(world, "AR0108", grid, 8)->m_search;
    for (LONG y = 0; y < (LONG)grid.size(); ++y)
        for (LONG x = 0; x < (LONG)grid[0].size(); ++x) {
            const char c = grid[(size_t)y][(size_t)x];
            // Grid characters are hexadecimal digits: 7 gives code 7 and D gives 3 + 10 = 13. Both
            // bit depths must yield the same code for each cell.
            const BYTE nWant = (BYTE)(c >= 'A' ? c - 'A' + 10 : c - '0');
            EXPECT_EQ(four.GetTerrainCode(x, y), nWant);
            EXPECT_EQ(eight.GetTerrainCode(x, y), nWant);
        }
    EXPECT_EQ(four.GetGridSize().cx, 12);

    // Each case breaks one rule only: 321 is one cell over the limit in width or in height, and
    // the last grid is small enough but has a depth that is not read.
    struct Case { const char* pszName; const char* pszArea; fixtures::MapGrid grid; int nBitCount; };
    const Case aCases[] = {
        {"321 cells wide", "AR0301", fixtures::OpenFieldGrid(321, 2), 4},
        {"321 cells tall", "AR0302", fixtures::OpenFieldGrid(2, 321), 8},
        {"24 bits", "AR0303", fixtures::OpenFieldGrid(4, 4), 24},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // It starts as true so that the check fails if MapArea leaves it unwritten.
        bool bLoaded = true;
        CSearchBitmap& map = MapArea(world, c.pszArea, c.grid, c.nBitCount, &bLoaded)->m_search;
        EXPECT_FALSE(bLoaded);
        EXPECT_FALSE(map.IsLoaded());
        BYTE nCode = 0;
        // A refused map has no cells at all, so even (0, 0) is priced like a cell off the grid.
        EXPECT_EQ(map.GetCost(POINT{0, 0}, s_aTable, &nCode, FALSE), 100);
    }
    bool bBiggest = false;
    // 320 x 320 is the largest grid accepted, so the limit itself is still inside.
    MapArea(world, "AR0320", fixtures::OpenFieldGrid(320, 320), 4, &bBiggest);
    EXPECT_TRUE(bBiggest);
}

TEST(CSearchBitmap, BlockingLevelsOfTheWallCodes)
{
    struct Case { BYTE nCode; BYTE nLevel; };
    // Three codes block, each at a level of its own; the others tried here give 0, for no
    // blocking.
    const Case aCases[] = {{0, 1}, {10, 2}, {13, 3}, {8, 0}, {15, 0}};
    for (const Case& c : aCases)
        EXPECT_EQ(CSearchBitmap::GetBlockingLevel(c.nCode), c.nLevel) << (int)c.nCode;
    DWORD aWords[3] = {1, 2, 3};
    // The count is in DWORDs, not bytes: 2 clears the first two words and the third keeps its 3.
    EXPECT_EQ(SnZeroDwords(aWords, 2), 0);
    EXPECT_EQ(aWords[0] | aWords[1], 0u);
    EXPECT_EQ(aWords[2], 3u);
}
