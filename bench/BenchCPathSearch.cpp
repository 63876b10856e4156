// The path search corner to corner, (0, 0) to (319, 319), on a 320 x 320 grid with 20 % of
// its cells walls (fixed seed), beside a plain A* on the same snapshot prices and neighbour
// rule: 8-connected, straight steps cost 5 and diagonal ones 7 times the cell's price, the
// octile heuristic, a binary heap (std::push_heap / std::pop_heap) with lazy deletion. Also
// an open field and the maze, and the search map's snapshot beside a memcpy of 102,400 bytes.
// Counters: nodes expanded and the path's cost, per search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "Tarsen/areas/CPathSearch.h"
#include "Tarsen/areas/CSearchBitmap.h"
#include "fixtures/MapWriter.h"

namespace {

// Each snapshot in the file is taken with this one table, so both searches and the snapshot
// benchmark work from the same sixteen entries: 255 at 0, 10 and 13, and 1 at the rest.
const BYTE s_aWalk[16] = {255, 1, 1, 1, 1, 1, 1, 1, 1, 1, 255, 1, 1, 255, 1, 1};

// A search map over the grid, snapshotted with exploration ignored.
class CBenchMap {
public:
    // The grid is written out as map file bytes and handed to the search map through a resource
    // filled in by hand, so neither a key table nor an archive is needed.
    explicit CBenchMap(const fixtures::MapGrid& grid)
    {
        fixtures::MapLayout layout;
        layout.grid = grid;
        const fixtures::Bytes data = fixtures::WriteMap(layout);
        // The bytes are copied because data dies with the constructor, while the resource keeps
        // its pointer and frees it.
        m_res.m_pData = new BYTE[data.size()];
        memcpy(m_res.m_pData, data.data(), data.size());
        m_res.m_nResSize = (DWORD)data.size();
        // Marks the resource as loaded although nothing was read from disk; this has to be set
        // before the map is given the resource.
        m_res.m_dwFlags = CRES_LOADED;
        m_map.SetRes(&m_res);
        m_map.Init(nullptr, CResRef());
        m_aSnapshot.assign(CSEARCHBITMAP_CELLS, 0);
        m_map.SnapshotDynamicCost(s_aWalk, m_aSnapshot.data(), 16, 1);
    }
    // The map lets go of the resource while all members still exist; after this body they are
    // destroyed in reverse order, the snapshot buffer first and the resource last.
    ~CBenchMap()
    {
        m_map.Uninit();
        m_map.SetRes(nullptr);
    }
    const CSearchBitmap& Map() const { return m_map; }
    CSearchBitmap& Live() { return m_map; }
    SIZE Size() const { return m_map.GetGridSize(); }

private:
    CResBitmap m_res; // free-standing: it frees the copy
    CSearchBitmap m_map;
    std::vector<BYTE> m_aSnapshot;
};

// The cost of a path walked cell by cell.
int64_t PathCost(const CSearchBitmap& map, const std::vector<POINT>& aPath)
{
    // Each step pays the price of the cell it enters, so the start cell costs nothing and a path
    // of no cells or one cell costs 0. At price 1, (0,0), (1,1), (2,1) costs 7 + 5 = 12. Entries
    // must be neighbours, as a longer jump would be charged as a single step.
    int64_t nCost = 0;
    for (size_t i = 1; i < aPath.size(); ++i) {
        const bool bDiagonal = aPath[i].x != aPath[i - 1].x && aPath[i].y != aPath[i - 1].y;
        nCost += (int64_t)map.GetPathCost(aPath[i].x, aPath[i].y, FALSE) * (bDiagonal ? 7 : 5);
    }
    return nCost;
}

// The reference: textbook A* with an admissible heuristic.
struct CReferenceResult {
    // Runs from start to goal with both ends included; empty means that the goal was not reached.
    std::vector<POINT> aPath;
    // Counts the cells closed, the goal among them; outdated heap entries that are dropped do not
    // count.
    LONG nExpanded = 0;
};

// A cell whose cost improves is pushed again rather than changed inside the heap, so it may be
// there several times, and the outdated entries are dropped when they come out. Both points must
// lie inside the grid, since they index the arrays directly.
CReferenceResult ReferenceAStar(const CSearchBitmap& map, POINT start, POINT goal)
{
    const SIZE size = map.GetGridSize();
    const LONG nCells = size.cx * size.cy;
    // INT_MAX stands for a cell not reached yet, so the first way found to it is always accepted.
    std::vector<LONG> aG((size_t)nCells, INT_MAX);
    // The start keeps -1, which ends the walk back from the goal.
    std::vector<LONG> aFrom((size_t)nCells, -1);
    std::vector<BYTE> aClosed((size_t)nCells, 0);
    struct CEntry {
        LONG f, g, nCell;
        // The order is reversed because the standard heap yields its greatest element: the lowest
        // f must compare as greatest. On equal f the larger g wins, so (f 40, g 30) comes out
        // before (f 40, g 10) and the search presses on towards the goal.
        bool operator<(const CEntry& o) const { return f > o.f || (f == o.f && g < o.g); }
    };
    std::vector<CEntry> heap;
    auto h = [&](LONG x, LONG y) {
        const LONG dx = std::abs(x - goal.x), dy = std::abs(y - goal.y);
        // Diagonal steps cover the shorter distance and straight ones the rest: dx 10 and dy 4
        // give 7 * 4 + 5 * 6 = 58. While no cell is priced below 1 this never exceeds the real
        // cost, so a closed cell need not be opened again.
        return 7 * std::min(dx, dy) + 5 * std::abs(dx - dy);
    };
    const LONG nStart = start.y * size.cx + start.x, nGoal = goal.y * size.cx + goal.x;
    aG[(size_t)nStart] = 0;
    heap.push_back({h(start.x, start.y), 0, nStart});
    CReferenceResult result;
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end());
        const CEntry e = heap.back();
        heap.pop_back();
        // An entry is outdated if its cell is closed or has since been reached at a lower g than
        // the entry was pushed with.
        if (aClosed[(size_t)e.nCell] || e.g != aG[(size_t)e.nCell])
            continue;
        aClosed[(size_t)e.nCell] = 1;
        ++result.nExpanded;
        // The search ends when the goal leaves the heap, not when it is first pushed, because a
        // cheaper way to it could still be waiting.
        if (e.nCell == nGoal)
            break;
        const LONG x = e.nCell % size.cx, y = e.nCell / size.cx;
        for (LONG dy = -1; dy <= 1; ++dy)
            for (LONG dx = -1; dx <= 1; ++dx) {
                const LONG nx = x + dx, ny = y + dy;
                // The bounds are tested before the price is asked for, so the map is not queried
                // outside the grid.
                if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= size.cx || ny >= size.cy)
                    continue;
                // Only the cell entered is tested, so a diagonal step may pass between two walls
                // that touch at a corner.
                const BYTE nCost = map.GetPathCost(nx, ny, FALSE);
                if (nCost == CSEARCHBITMAP_IMPASSABLE)
                    continue;
                const LONG g = e.g + nCost * (dx != 0 && dy != 0 ? 7 : 5);
                const LONG n = ny * size.cx + nx;
                // An equal cost is refused too, which keeps the first predecessor and spares the
                // heap a duplicate.
                if (g >= aG[(size_t)n])
                    continue;
                aG[(size_t)n] = g;
                aFrom[(size_t)n] = e.nCell;
                heap.push_back({g + h(nx, ny), g, n});
                std::push_heap(heap.begin(), heap.end());
            }
    }
    // Without the INT_MAX test an unreached goal would give a path of one cell, the goal itself,
    // and the callers' check for an empty path would miss it.
    for (LONG n = nGoal; n != -1 && aG[(size_t)nGoal] != INT_MAX; n = aFrom[(size_t)n])
        result.aPath.insert(result.aPath.begin(), POINT{n % size.cx, n / size.cx});
    return result;
}

// Both search benchmarks take their grid from here by the same number, and the fixed seed gives
// them the same walls.
fixtures::MapGrid Grid(int nKind)
{
    switch (nKind) {
    case 0: return fixtures::ScatteredGrid(320, 320, 20, 1234);
    case 1: return fixtures::OpenFieldGrid(320, 320);
    default: return fixtures::MazeGrid();
    }
}

void SetLabel(benchmark::State& state, int nKind)
{
    // The order must follow the cases in Grid; the index is not checked, so only 0, 1 and 2 may be
    // passed.
    static const char* const s_apszNames[] = {"scattered", "open", "maze"};
    state.SetLabel(s_apszNames[nKind]);
}

// The map, the node table and the search object are made once before timing and used again by each
// iteration.
void BM_GetPath(benchmark::State& state)
{
    const int nKind = (int)state.range(0);
    CBenchMap map(Grid(nKind));
    const SIZE size = map.Size();
    // Declared before the search that works on it, so that it is destroyed after it.
    std::vector<CPathSearchNode*> aNodes(CPATHSEARCH_CELLS);
    CPathSearch search(aNodes.data());
    // PathCost charges every entry as one step to a neighbour, so the path is wanted cell by cell.
    search.m_bSmooth = FALSE;
    const POINT start = nKind == 2 ? POINT{2, 1} : POINT{0, 0};
    const POINT goal = nKind == 2 ? POINT{2, 8} : POINT{size.cx - 1, size.cy - 1};
    // Right and bottom name the last column and row, 319 on a grid of 320, not one past them.
    const RECT grid{0, 0, size.cx - 1, size.cy - 1};
    std::vector<POINT> aPath;
    SHORT nResult = 0;
    for (auto _ : state) {
        nResult = search.GetPath(&start, &goal, 1, CPATHSEARCH_MAX_NODES, &map.Map(), nullptr, FALSE, &grid);
        LONG nSteps = 0;
        // The array now belongs to the loop, which frees it with delete[] in the same iteration.
        LONG* pPath = search.TakePath(&nSteps);
        benchmark::DoNotOptimize(pPath);
        if (state.iterations() == 0 || aPath.empty()) {
            aPath.clear();
            for (LONG i = 0; i < nSteps; ++i)
                aPath.push_back(CPathSearch::CellPoint(pPath[i]));
        }
        delete[] pPath;
    }
    if (nResult != 1)
        state.SkipWithError("the goal was not reached");
    state.counters["expanded"] = search.GetNodesExpanded();
    // Both benchmarks price their paths with PathCost, so the cost counters for one kind of grid
    // compare directly.
    state.counters["cost"] = (double)PathCost(map.Map(), aPath);
    SetLabel(state, nKind);
}
BENCHMARK(BM_GetPath)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_ReferenceAStar(benchmark::State& state)
{
    const int nKind = (int)state.range(0);
    CBenchMap map(Grid(nKind));
    const SIZE size = map.Size();
    const POINT start = nKind == 2 ? POINT{2, 1} : POINT{0, 0};
    const POINT goal = nKind == 2 ? POINT{2, 8} : POINT{size.cx - 1, size.cy - 1};
    CReferenceResult result;
    for (auto _ : state) {
        // The reference allocates its cost, predecessor and closed arrays inside the timed call,
        // whereas BM_GetPath keeps its node table from one search to the next.
        result = ReferenceAStar(map.Map(), start, goal);
        benchmark::DoNotOptimize(result.aPath.data());
    }
    if (result.aPath.empty())
        state.SkipWithError("the goal was not reached");
    state.counters["expanded"] = result.nExpanded;
    state.counters["cost"] = (double)PathCost(map.Map(), result.aPath);
    SetLabel(state, nKind);
}
BENCHMARK(BM_ReferenceAStar)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_SnapshotDynamicCost(benchmark::State& state)
{
    CBenchMap map(Grid(1));
    std::vector<BYTE> aBuffer(CSEARCHBITMAP_CELLS);
    for (auto _ : state) {
        map.Live().SnapshotDynamicCost(s_aWalk, aBuffer.data(), 16, 1);
        benchmark::DoNotOptimize(aBuffer.data());
    }
    // Counted in cells of one byte each, as in the memcpy benchmark, so that the two rates compare
    // directly.
    state.SetBytesProcessed(state.iterations() * CSEARCHBITMAP_CELLS);
}
BENCHMARK(BM_SnapshotDynamicCost);

void BM_Memcpy102400(benchmark::State& state)
{
    // Both vectors are filled on construction, so their memory has been touched before the timing
    // starts.
    std::vector<BYTE> aFrom(CSEARCHBITMAP_CELLS, 1), aTo(CSEARCHBITMAP_CELLS);
    for (auto _ : state) {
        memcpy(aTo.data(), aFrom.data(), aTo.size());
        benchmark::DoNotOptimize(aTo.data());
    }
    state.SetBytesProcessed(state.iterations() * CSEARCHBITMAP_CELLS);
}
BENCHMARK(BM_Memcpy102400);

} // namespace
