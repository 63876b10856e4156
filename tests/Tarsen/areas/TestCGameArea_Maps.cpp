// An area's ground maps as its load binds them (light, height and search maps named after the
// area), the heights, tints and occupancy marks read from them, and the line tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/objects/CGameObject.h"
#include "fixtures/AreaWriter.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/MapWriter.h"
#include "support/TestWorld.h"

namespace {

// Code 0 blocks sight and walking; every other code costs 1.
const BYTE s_aSight[16] = {255, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// 40 x 21 cells: a wall at x 10 from row 0 to 9, and a corridor along row 19 from x 20 on.
fixtures::MapGrid LineGrid()
{
    // The rows come first, so a cell is grid[y][x]. A cell covers 16 x 12 pixels, which puts the
    // wall at pixels x 160-175, y 0-119: a line along y 60 (row 5) meets it and one along y 200
    // (row 16) passes below.
    fixtures::MapGrid grid = fixtures::OpenFieldGrid(40, 21);
    for (size_t y = 0; y < 10; ++y)
        grid[y][10] = '0';
    // Blocking rows 18 and 20 leaves row 19, pixels y 228-239, as a passage one cell high: enough
    // for a personal space of 1 but not for 5.
    for (size_t x = 20; x < 40; ++x)
        grid[18][x] = grid[20][x] = '0';
    return grid;
}

// Loads AR0100 (10 x 4 tiles: 640 x 256 pixels) with the maps given (empty: none).
class CMapsWorld {
public:
    // The files are added first, then the resources are loaded, then the area. The checks are
    // EXPECTs because the ASSERT macros return from the function and cannot be used in a
    // constructor; each test therefore checks Area() itself before using it.
    CMapsWorld(const fixtures::MapGrid& search, const fixtures::MapGrid& height, const fixtures::MapLayout* pLight)
    {
        fixtures::AreaFile area;
        EXPECT_TRUE(fixtures::ParseAreaText("header wed=AR0100\n", area));
        fixtures::WedFile wed;
        wed.aOverlays.push_back({10, 4});
        EXPECT_TRUE(m_world.Resources().Add("AR0100.ARE", fixtures::WriteAreaFile(area)));
        EXPECT_TRUE(m_world.Resources().Add("AR0100.WED", fixtures::WriteWedFile(wed)));
        auto add = [&](const char* pszName, const fixtures::MapLayout& layout) {
            EXPECT_TRUE(m_world.Resources().Add(pszName, fixtures::WriteMap(layout)));
        };
        // Each character of a grid is one hexadecimal digit, 0 to F, so a pixel of 4 bits holds
        // any terrain code or height index.
        auto fourBit = [](const fixtures::MapGrid& grid) {
            fixtures::MapLayout layout;
            layout.grid = grid;
            layout.nBitCount = 4;
            return layout;
        };
        // An empty grid adds no file at all, which is how a test gets an area without that map, as
        // opposed to one with a blank map.
        if (!search.empty())
            add("AR0100SR.BMP", fourBit(search));
        if (!height.empty())
            add("AR0100HT.BMP", fourBit(height));
        // The light map comes as a whole layout because it brings its own bit depth and colours,
        // which the 4-bit helper would not carry.
        if (pLight != nullptr)
            add("AR0100LM.BMP", *pLight);
        EXPECT_TRUE(m_world.Resources().Load());
        // A refused load leaves a null pointer here, and the oversized map test relies on that.
        m_pArea = m_world.Game().LoadArea(CResRef("AR0100"), 0, FALSE, FALSE);
    }
    CGameArea* Area() { return m_pArea; }

private:
    CTestWorld m_world;
    CGameArea* m_pArea = nullptr;
};

} // namespace

TEST(CGameAreaMaps, HeightFromTheMapAndTheOccupancyMarks)
{
    // Palette index v gives height 8 - v.
    const fixtures::MapGrid height = {"08F597", "888888"};
    // Row 0 reads as heights 7, 0, -7, 3, -1 and 1 for cells 0 to 5, and row 1 as 0 throughout.
    // Index 0 gives 7, not 8, since heights stay within -7 to 7. The map is much smaller than the
    // area, so points beyond it take the nearest edge cell.
    CMapsWorld w(LineGrid(), height, nullptr);
    CGameArea* pArea = w.Area();
    ASSERT_NE(pArea, nullptr);
    ASSERT_TRUE(pArea->m_search.IsLoaded());
    struct Case { const char* pszName; POINT pt; BYTE nList; LONG nHeight; };
    // The cell is the pixel divided by 16 and 12: x 40 is cell 2, index 15, height -7, and x 60 is
    // cell 3, index 5, height 3. The same point at x 40 gives 0 for the top list, which takes no
    // height from the map.
    const Case aCases[] = {
        {"index 0: 7", {5, 5}, CGameObject::LIST_BACK, 7},
        {"index 8: 0", {20, 5}, CGameObject::LIST_BACK, 0},
        {"index 15: -7", {40, 5}, CGameObject::LIST_BACK, -7},
        {"the top list: 0", {40, 5}, CGameObject::LIST_TOP, 0},
        {"front, free cell", {60, 5}, CGameObject::LIST_FRONT, 3},
        {"left of the map: its first column", {-80, 5}, CGameObject::LIST_BACK, 7},
        {"below the map: its last row", {5, 900}, CGameObject::LIST_BACK, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(pArea->GetHeight(c.pt, c.nList), c.nHeight);
    }
    // An occupied cell lowers front-list objects by 7, never below -7; one mark covers the
    // even cell and the odd one beside it.
    pArea->SetCellOccupied(POINT{64 + 5, 5}); // cell (4, 0), sharing its byte with (5, 0)
    // The cell's own height is -1, and -1 - 7 would be -8, so the lower bound shows here.
    EXPECT_EQ(pArea->GetHeight(POINT{64 + 5, 5}, CGameObject::LIST_FRONT), -7);
    // Cell 5 was never marked itself; it drops from 1 to -6 because it shares the mark of cell 4.
    EXPECT_EQ(pArea->GetHeight(POINT{80 + 5, 5}, CGameObject::LIST_FRONT), 1 - 7);
    // The back list ignores occupancy and still reads the plain map height.
    EXPECT_EQ(pArea->GetHeight(POINT{80 + 5, 5}, CGameObject::LIST_BACK), 1);
    // Cell 3 belongs to the pair of cells 2 and 3, so the mark on cell 4 does not reach it.
    EXPECT_EQ(pArea->GetHeight(POINT{48 + 5, 5}, CGameObject::LIST_FRONT), 3);
    // Marks are not counted. If they were, the single clear below would leave one behind and both
    // cells would still read 7 lower.
    pArea->SetCellOccupied(POINT{80 + 5, 5}); // the same byte: no second mark
    pArea->ClearCellOccupied(POINT{80 + 5, 5});
    EXPECT_EQ(pArea->GetHeight(POINT{64 + 5, 5}, CGameObject::LIST_FRONT), -1);
    EXPECT_EQ(pArea->GetHeight(POINT{80 + 5, 5}, CGameObject::LIST_FRONT), 1);
    // Marks off the map are dropped.
    pArea->SetCellOccupied(POINT{-50, 5});
    pArea->SetCellOccupied(POINT{5000, 5});
    // Heights off the map are read from the edge, but marks must not be moved there: a mark
    // carried from x -50 to column 0 would turn this 7 into 0.
    EXPECT_EQ(pArea->GetHeight(POINT{5, 5}, CGameObject::LIST_FRONT), 7);
}

TEST(CGameAreaMaps, TintBlendsTheFourNearestCells)
{
    fixtures::MapLayout light;
    light.nBitCount = 24;
    light.grid = {"ab", "cd"};
    // These colours are written with red in the high byte, while the tint has red in the low byte,
    // so cell a, 0x102030, is expected as 0x302010.
    light.mapColours = {{'a', 0x102030}, {'b', 0x506070}, {'c', 0x90A0B0}, {'d', 0xD0E0F0}};
    CMapsWorld w(LineGrid(), {}, &light);
    CGameArea* pArea = w.Area();
    ASSERT_NE(pArea, nullptr);
    // Red in the low byte of the result.
    auto rgb = [](DWORD r, DWORD g, DWORD b) { return (COLORREF)(r | g << 8 | b << 16); };
    // The four colours weighed by the point's place in its cell, a byte at a time.
    auto blend = [](DWORD fx, DWORD fy) {
        const DWORD a[3] = {0x10, 0x20, 0x30}, b[3] = {0x50, 0x60, 0x70};
        const DWORD c[3] = {0x90, 0xA0, 0xB0}, d[3] = {0xD0, 0xE0, 0xF0};
        COLORREF out = 0;
        for (int i = 0; i < 3; ++i) {
            // Blends across the 16 pixels of a cell first, then down its 12, in whole numbers that
            // round down. For blend(4, 8) the red is 32 on top and 160 at the bottom, then (32 * 4
            // + 160 * 8) / 12 = 117.
            const DWORD top = (a[i] * (16 - fx) + b[i] * fx) / 16, bottom = (c[i] * (16 - fx) + d[i] * fx) / 16;
            out |= ((top * (12 - fy) + bottom * fy) / 12) << (8 * i);
        }
        return out;
    };
    struct Case { const char* pszName; POINT pt; BYTE nList; COLORREF want; };
    // The point {24, 18} lies in the last cell, (1, 1), which has no neighbour to the right or
    // below. The cell stands in for them, so all four colours are d and the blend is d itself.
    const Case aCases[] = {
        {"a cell's corner: its own colour", {0, 0}, CGameObject::LIST_FRONT, rgb(0x10, 0x20, 0x30)},
        {"half way across and down", {8, 6}, CGameObject::LIST_BACK, blend(8, 6)},
        {"a quarter across, two thirds down", {4, 8}, CGameObject::LIST_BACK, blend(4, 8)},
        {"the last column and row repeat the cell", {16 + 8, 12 + 6}, CGameObject::LIST_BACK, rgb(0xD0, 0xE0, 0xF0)},
        {"the top list: white", {8, 6}, CGameObject::LIST_TOP, 0xFFFFFF},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(pArea->GetTintColor(c.pt, c.nList), c.want);
    }
    // An extended-night area asked for its night map, which it has none of: the global tint.
    pArea->m_header.m_areaType |= CGAMEAREA_TYPE_EXTENDED_NIGHT;
    pArea->m_cViewport.m_nRequestedLighting = 0x2;
    EXPECT_EQ(pArea->GetTintColor(POINT{8, 6}, CGameObject::LIST_BACK), 0xFFFFFFu);
    // The area is still marked extended night, but this request is met by the light map it does
    // have.
    pArea->m_cViewport.m_nRequestedLighting = 0x3;
    EXPECT_EQ(pArea->GetTintColor(POINT{0, 0}, CGameObject::LIST_BACK), rgb(0x10, 0x20, 0x30));

    // With no light map at all, the tint falls back to white as well.
    CMapsWorld dark(LineGrid(), {}, nullptr);
    ASSERT_NE(dark.Area(), nullptr);
    EXPECT_EQ(dark.Area()->GetTintColor(POINT{8, 6}, CGameObject::LIST_BACK), 0xFFFFFFu);
}

TEST(CGameAreaMaps, LineTestsOverTheSearchMap)
{
    CMapsWorld w(LineGrid(), {}, nullptr);
    CGameArea* pArea = w.Area();
    ASSERT_NE(pArea, nullptr);
    // Explored and visible are two separate states, and a line with the visibility check needs
    // both. Setting them everywhere leaves the search map as the only thing that can block the
    // cases below.
    pArea->m_visibility.SetAllTilesExplored();
    pArea->m_visibility.SetAllVisible(1);
    struct Case {
        const char* pszName;
        POINT from, to;
        BYTE nPersonalSpace;
        BOOL bCheckVisibility;
        BOOL bSight, bWalk;
    };
    // Points are pixels, and {165, 30} is wall cell (10, 2). A line that stays within one cell
    // passes even there. For the range, 448 pixels across still passes and 460 does not.
    const Case aCases[] = {
        {"the same point", {165, 30}, {165, 30}, 1, FALSE, TRUE, TRUE},
        {"the same cell, inside a wall", {162, 26}, {170, 33}, 1, FALSE, TRUE, TRUE},
        {"across the wall", {40, 60}, {300, 60}, 1, FALSE, FALSE, FALSE},
        {"below the wall", {40, 200}, {300, 200}, 1, FALSE, TRUE, TRUE},
        {"the end cell's own cost is not asked", {40, 30}, {165, 30}, 1, FALSE, TRUE, TRUE},
        {"a start inside the wall is", {165, 30}, {300, 30}, 1, FALSE, FALSE, FALSE},
        {"at the sight range", {10, 200}, {458, 200}, 1, FALSE, TRUE, TRUE},
        {"past the sight range", {10, 200}, {470, 200}, 1, FALSE, FALSE, FALSE},
        {"off the map", {40, -5}, {60, 40}, 1, FALSE, FALSE, FALSE},
        {"past the map's last row", {40, 250}, {40, 260}, 1, FALSE, FALSE, FALSE},
        {"along the corridor", {330, 234}, {600, 234}, 1, FALSE, TRUE, TRUE},
        {"along the corridor, too wide to walk", {330, 234}, {600, 234}, 5, FALSE, TRUE, FALSE},
        {"explored and seen", {40, 200}, {300, 200}, 1, TRUE, TRUE, TRUE},
    };
    // Both tests get the same line, so they may differ only through the personal space, which the
    // sight test does not take; the wide walker in the corridor is the one case where they do.
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(pArea->CheckLineOfSight(c.from, c.to, s_aSight, c.bCheckVisibility), c.bSight);
        EXPECT_EQ(pArea->CheckWalkLine(c.from, c.to, s_aSight, c.nPersonalSpace, c.bCheckVisibility), c.bWalk);
    }
    // Takes away one state at a time: explored but not visible fails, then visible but not
    // explored fails. The last call shows that without the check neither matters.
    pArea->m_visibility.SetAllVisible(0);
    EXPECT_FALSE(pArea->CheckLineOfSight(POINT{40, 200}, POINT{300, 200}, s_aSight, TRUE));
    pArea->m_visibility.SetAllVisible(1);
    pArea->m_visibility.SetAllTilesUnexplored();
    EXPECT_FALSE(pArea->CheckLineOfSight(POINT{40, 200}, POINT{300, 200}, s_aSight, TRUE));
    EXPECT_TRUE(pArea->CheckLineOfSight(POINT{40, 200}, POINT{300, 200}, s_aSight, FALSE));
}

TEST(CGameAreaMaps, FirstSuitableCellOnALine)
{
    CMapsWorld w(LineGrid(), {}, nullptr);
    CGameArea* pArea = w.Area();
    ASSERT_NE(pArea, nullptr);
    // The area's walking table blocks code 0 as the grid's wall.
    memcpy(pArea->m_terrainTable, s_aSight, sizeof(s_aSight));
    std::vector<BYTE> aSnapshot(CSEARCHBITMAP_CELLS);
    pArea->m_search.SnapshotDynamicCost(s_aSight, aSnapshot.data(), 16, 1);
    pArea->m_visibility.SetAllTilesExplored();
    struct Case {
        const char* pszName;
        POINT start, goal;
        LONG nLimit;
        BOOL bFound;
        POINT want;
    };
    // These points are cells, not pixels. The search goes from the start toward the goal and takes
    // the first cell that suits, but never the goal: from wall cell (10, 2) it finds (11, 2),
    // unless (11, 2) is itself the goal. A failed search leaves the start in place.
    const Case aCases[] = {
        {"the start itself qualifies", {2, 16}, {18, 16}, 5, TRUE, {2, 16}},
        {"out of the wall toward the goal", {10, 2}, {18, 2}, 5, TRUE, {11, 2}},
        {"the first cell out is the goal", {10, 2}, {11, 2}, 5, FALSE, {10, 2}},
        {"start and goal the same", {4, 4}, {4, 4}, 5, FALSE, {4, 4}},
        {"no step allowed", {10, 2}, {18, 2}, 0, FALSE, {10, 2}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        for (int nKind = 0; nKind < 2; ++nKind) {
            // The call reads the start from this variable and writes its find back to it, so each
            // kind needs a fresh copy.
            POINT cell = c.start;
            const BOOL bFound = nKind == 0 ? pArea->GetFirstExploredPointOnLine(c.goal, cell, 1, c.nLimit)
                                           : pArea->GetFirstPassablePointOnLine(c.goal, cell, FALSE, c.nLimit);
            EXPECT_EQ(bFound, c.bFound) << nKind;
            EXPECT_EQ(cell.x, c.want.x) << nKind;
            EXPECT_EQ(cell.y, c.want.y) << nKind;
        }
    }
    // Unexplored ground does not count for the explored walk.
    pArea->m_visibility.SetAllTilesUnexplored();
    POINT cell{2, 16};
    // The same start qualified at once while the ground was explored.
    EXPECT_FALSE(pArea->GetFirstExploredPointOnLine(POINT{18, 16}, cell, 1, 5));
}

TEST(CGameAreaMaps, AnOversizedSearchMapFailsTheLoad)
{
    // A search map that is too wide, here 321 cells, fails the whole load, while a missing one
    // below still gives an area, only without a loaded map.
    CMapsWorld w(fixtures::OpenFieldGrid(321, 4), {}, nullptr);
    EXPECT_EQ(w.Area(), nullptr);
    CMapsWorld missing({}, {}, nullptr);
    ASSERT_NE(missing.Area(), nullptr);
    EXPECT_FALSE(missing.Area()->m_search.IsLoaded());
    // Both points lie inside the area, yet without a search map the line test answers no rather
    // than treating the ground as open.
    EXPECT_FALSE(missing.Area()->CheckLineOfSight(POINT{10, 10}, POINT{60, 10}, s_aSight, FALSE));
}

TEST(CGameAreaMaps, TheSampleAreaHasItsMaps)
{
    CTestWorld world;
    ASSERT_TRUE(world.UseSampleData());
    CGameArea* pArea = world.Game().LoadArea(CResRef("AR0100"), 0, FALSE, FALSE);
    ASSERT_NE(pArea, nullptr);
    const CSearchBitmap& map = pArea->m_search;
    ASSERT_TRUE(map.IsLoaded());
    EXPECT_EQ(map.GetGridSize().cx, 40);
    EXPECT_EQ(map.GetGridSize().cy, 48);
    EXPECT_EQ(map.GetTerrainCode(38, 24), 5);  // the east door
    EXPECT_EQ(map.GetTerrainCode(11, 11), 0);  // the pillar
    EXPECT_EQ(map.GetTerrainCode(38, 10), 13); // the east wall
    EXPECT_EQ(map.GetTerrainCode(20, 1), 1);   // the way in from the north
    // The pixel is the top left corner of cell (11, 11), the pillar, so it stands 4 high while the
    // open floor reads 0.
    EXPECT_EQ(pArea->GetHeight(POINT{11 * 16, 11 * 12}, CGameObject::LIST_BACK), 4);
    EXPECT_EQ(pArea->GetHeight(POINT{320, 288}, CGameObject::LIST_BACK), 0);
    EXPECT_EQ(pArea->GetTintColor(POINT{480, 400}, CGameObject::LIST_BACK), RGB(0x80, 0x90, 0xB0));
    EXPECT_EQ(pArea->GetTintColor(POINT{100, 100}, CGameObject::LIST_BACK), 0xFFFFFFu);
    // The two entrances stand where a mover fits.
    EXPECT_TRUE(pArea->CheckWalkLine(POINT{320, 288}, POINT{320, 140}, s_aSight, 3, FALSE));
}
