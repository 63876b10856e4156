// Nodes come from one pool shared by every instance, handed out by number: every node that
// is created or improved takes the next slot, so the budget counts work, not cells. The node
// map finds a cell's node at once; it is cleared for each search.
// The open list is an array heap whose element k has children 2k and 2k + 1: the same tree
// as a pointer tree numbered from the root. Sifting up favours, among equal f, the node that
// came further (larger g); sifting down goes by f alone and favours the first child. A node
// already open that gets cheaper keeps its place.
// Costs are 32-bit, f saturates: budgets reach 102,400 nodes and the heuristic of a search
// without a goal is near the top of the range.
#include "Tarsen/areas/CPathSearch.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "Include/TarsenGlobals.h"
#include "platform/Profile.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/core/SnUtil.h"
#include "Tarsen/areas/CSearchBitmap.h"
#include "Tarsen/areas/CSearchRequest.h"

CPathSearchNode* CPathSearch::s_pPool = nullptr;
LONG CPathSearch::s_nPoolSize = 0;
LONG CPathSearch::s_nSetting = CPATHSEARCH_DEFAULT_NODES;
int CPathSearch::s_nInstances = 0;

namespace {

// Keeps a path cost added to the no-goal estimate from wrapping to a negative f, which would put
// that node at the front of the open list.
LONG SaturatingAdd(LONG a, LONG b)
{
    const int64_t n = (int64_t)a + b;
    return n > INT_MAX ? INT_MAX : (LONG)n;
}

// Returns null instead of throwing when memory runs out, so callers must test it and set the pool
// size to 0 to match.
CPathSearchNode* NewPool(LONG nNodes)
{
    CPathSearchNode* pPool = new (std::nothrow) CPathSearchNode[(size_t)nNodes];
    if (pPool != nullptr)
        memset((void*)pPool, 0, sizeof(CPathSearchNode) * (size_t)nNodes);
    return pPool;
}

} // namespace

// The first instance reads the setting and creates the pool for all that follow. pListGrid stays
// the caller's: it is used here but not freed, and must outlive the searches.
CPathSearch::CPathSearch(CPathSearchNode** pListGrid) : m_pListGrid(pListGrid)
{
    SN_ASSERT(pListGrid != NULL, nullptr);
    if (s_nInstances++ == 0) {
        LONG nSetting = CPATHSEARCH_DEFAULT_NODES;
        if (g_pSarnic != nullptr)
            nSetting = (LONG)GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_PATH_SEARCH_NODES,
                                                   CPATHSEARCH_DEFAULT_NODES, g_pSarnic->GetIniFileName());
        // A setting outside the range is replaced by the default, not cut to the nearest limit.
        if (nSetting < CPATHSEARCH_MIN_NODES || nSetting > CPATHSEARCH_MAX_SETTING)
            nSetting = CPATHSEARCH_DEFAULT_NODES;
        s_nSetting = nSetting;
        g_nPathSearchNodes = nSetting;
        // The pool starts with half as many nodes as the setting; GetPath enlarges it when a
        // search asks for more.
        s_nPoolSize = std::min(nSetting / 2, CPATHSEARCH_MAX_NODES);
        s_pPool = NewPool(s_nPoolSize);
        if (s_pPool == nullptr)
            s_nPoolSize = 0;
    }
}

CPathSearch::~CPathSearch()
{
    FreePath();
    // The pool goes with the last instance. The next first instance reads the setting again.
    if (--s_nInstances == 0) {
        delete[] s_pPool;
        s_pPool = nullptr;
        s_nPoolSize = 0;
    }
}

void CPathSearch::FreePath()
{
    delete[] m_pPath;
    m_pPath = nullptr;
    m_nPathLength = 0;
}

// The estimate is the distance to the nearest goal over open ground, with 7 for a diagonal step
// and 5 for a straight one. A goal 3 across and 1 down gives 7 * 1 + 5 * 2 = 17, times 5 is 85,
// which is exactly what GetPath charges where the cell cost is 5. It is 0 on a goal cell, and
// GetPath relies on that to recognise arrival.
LONG CPathSearch::GetHeuristic(LONG nCell) const
{
    const POINT pt = CellPoint(nCell);
    LONG nBest = INT_MAX;
    for (LONG nGoal : m_aGoalCells) {
        if (nGoal < 0)
            continue;
        const POINT goal = CellPoint(nGoal);
        const LONG dx = std::abs(pt.x - goal.x), dy = std::abs(pt.y - goal.y);
        nBest = std::min(nBest, 7 * std::min(dx, dy) + 5 * std::abs(dx - dy));
    }
    return nBest == INT_MAX ? CPATHSEARCH_NO_GOAL : 5 * nBest;
}

void CPathSearch::PushOpen(CPathSearchNode* pNode)
{
    pNode->bOpen = 1;
    LONG k = ++m_nOpen;
    // Element 0 of the list is unused, so the children of k are 2k and 2k + 1.
    if ((size_t)k >= m_openList.size())
        m_openList.resize((size_t)k + 1);
    // Parents are moved down into the gap and the node is written once, when its place is known.
    while (k > 1) {
        CPathSearchNode* pParent = m_openList[(size_t)(k / 2)];
        if (pNode->f < pParent->f || (pNode->f == pParent->f && pNode->g >= pParent->g)) {
            m_openList[(size_t)k] = pParent;
            k /= 2;
        } else {
            break;
        }
    }
    m_openList[(size_t)k] = pNode;
}

// The list must not be empty. The last element refills the root and sinks past smaller children.
// bOpen is left set here; GetPath clears it once the node is expanded.
CPathSearchNode* CPathSearch::PopOpen()
{
    CPathSearchNode* pTop = m_openList[1];
    CPathSearchNode* pLast = m_openList[(size_t)m_nOpen--];
    if (m_nOpen == 0)
        return pTop;
    LONG k = 1;
    for (;;) {
        const LONG nFirst = 2 * k, nSecond = 2 * k + 1;
        LONG nChild = 0;
        if (nFirst <= m_nOpen && m_openList[(size_t)nFirst]->f < pLast->f) {
            nChild = nFirst;
            if (nSecond <= m_nOpen && m_openList[(size_t)nSecond]->f < m_openList[(size_t)nFirst]->f)
                nChild = nSecond;
        } else if (nSecond <= m_nOpen && m_openList[(size_t)nSecond]->f < pLast->f) {
            nChild = nSecond;
        }
        if (nChild == 0)
            break;
        m_openList[(size_t)k] = m_openList[(size_t)nChild];
        k = nChild;
    }
    m_openList[(size_t)k] = pLast;
    return pTop;
}

BYTE CPathSearch::CostOf(LONG nCell) const
{
    const POINT pt = CellPoint(nCell);
    return m_pSearchBitmap->GetPathCost(pt.x, pt.y, m_bCrowd);
}

// Returns 1 with a path to a goal, 0 with a path to the expanded cell of lowest estimate, and -1
// when memory runs out. The result waits in m_pPath for TakePath. Each search starts again at slot
// 0 of the shared pool, so searches of two instances must not overlap.
SHORT CPathSearch::GetPath(const POINT* pStart, const POINT* pGoals, int nGoals, LONG nMaxNodes,
                           const CSearchBitmap* pSearchBitmap, const CSearchRequest* pRequest, BOOL bCrowd,
                           const RECT* pGridVirtual)
{
    SN_ASSERT(pStart != NULL && pGoals != NULL && nGoals > 0, nullptr);
    SN_ASSERT(pStart->x >= 0 && pStart->x < CPATHSEARCH_GRID && pStart->y >= 0 && pStart->y < CPATHSEARCH_GRID,
              nullptr);
    SN_ASSERT(pSearchBitmap != NULL, nullptr);
    const RECT rDefault{0, 0, CPATHSEARCH_GRID - 1, CPATHSEARCH_GRID - 1};
    const RECT& grid = pGridVirtual != nullptr ? *pGridVirtual : rDefault;
    // A map one cell wide or tall is area data, not our mistake: its bounds may be equal.
    SN_ASSERT(grid.left >= 0 && grid.left <= grid.right && grid.right - grid.left < CPATHSEARCH_GRID, nullptr);
    SN_ASSERT(grid.top >= 0 && grid.top <= grid.bottom && grid.bottom - grid.top < CPATHSEARCH_GRID, nullptr);
    nMaxNodes = std::min(nMaxNodes, CPATHSEARCH_MAX_NODES);
    const LONG nFirstBudget = std::min(nMaxNodes, CPATHSEARCH_FIRST_BUDGET);
    SN_ASSERT(nFirstBudget > 1, nullptr);

    m_pSearchBitmap = pSearchBitmap;
    m_bCrowd = bCrowd;
    m_nNodesUsed = 0;
    m_nExpanded = 0;
    m_aGoalCells.clear();
    for (int i = 0; i < nGoals; ++i) {
        const POINT& goal = pGoals[i];
        SN_ASSERT(goal.x >= -1 && goal.x < CPATHSEARCH_GRID && goal.y >= -1 && goal.y < CPATHSEARCH_GRID, nullptr);
        // A goal with -1 in either coordinate is kept as -1 and ignored by the estimate. If all
        // goals are like that, no node counts as arrived and the search spreads until it runs out
        // of budget or cells, or is stopped.
        m_aGoalCells.push_back(goal.x == -1 || goal.y == -1 ? -1 : CellIndex(goal.x, goal.y));
    }
    FreePath();
    // The old nodes needn't be copied, because nothing in the pool is kept between searches: the
    // finished path holds cell numbers, not nodes.
    if (s_nPoolSize < nMaxNodes) {
        delete[] s_pPool;
        s_pPool = NewPool(nMaxNodes);
        s_nPoolSize = s_pPool != nullptr ? nMaxNodes : 0;
        if (s_pPool == nullptr)
            return -1;
    }
    m_nOpen = 0;
    if (m_openList.size() < (size_t)nMaxNodes + 1)
        m_openList.resize((size_t)nMaxNodes + 1);
    // The grid is 800 KB: clearing only what the last search set keeps a short search short.
    if (!m_bGridCleared) {
        memset((void*)m_pListGrid, 0, sizeof(CPathSearchNode*) * CPATHSEARCH_CELLS);
        m_bGridCleared = TRUE;
    } else {
        // This works only because each write to the grid below is also recorded in
        // m_aTouchedCells. A cell left out would keep a node pointer from an earlier search.
        for (LONG nCell : m_aTouchedCells)
            m_pListGrid[nCell] = nullptr;
    }
    m_aTouchedCells.clear();
    m_aTouchedCells.reserve((size_t)nMaxNodes + 1);

    CPathSearchNode* pStartNode = &s_pPool[0];
    pStartNode->nCell = CellIndex(pStart->x, pStart->y);
    pStartNode->g = 0;
    pStartNode->f = GetHeuristic(pStartNode->nCell);
    pStartNode->pCameFrom = nullptr;
    pStartNode->bOpen = 0;
    m_pListGrid[pStartNode->nCell] = pStartNode;
    m_aTouchedCells.push_back(pStartNode->nCell);
    PushOpen(pStartNode);
    // The start is the first candidate for the nearest cell, so a search that gets nowhere still
    // gives a path of one cell.
    CPathSearchNode* pBest = pStartNode;

    LONG nCount = 0;
    auto extend = [this] { return m_pExtendFlag == nullptr || m_pExtendFlag->load(std::memory_order_relaxed) != 0; };
    auto stopped = [&] {
        // A stopped or outdated search isn't an error: it leaves the loop and returns the best
        // path so far.
        return (pRequest != nullptr && pRequest->IsStale()) ||
               (m_pStopFlag != nullptr && m_pStopFlag->load(std::memory_order_relaxed) != 0);
    };
    while (m_nOpen > 0 && !stopped()) {
        // Up to the first budget the search runs freely. Beyond it, it goes on only while the
        // extend flag allows, or is absent, and at most to nMaxNodes.
        if (nCount >= nFirstBudget && (!extend() || nCount >= nMaxNodes))
            break;
        CPathSearchNode* pNode = PopOpen();
        // f equal to g means that the estimate is 0, so this is a goal cell. A start that is
        // already a goal returns here with a path of one cell.
        if (pNode->f == pNode->g) {
            m_nNodesUsed = nCount;
            return BuildPath(pNode);
        }
        ++m_nExpanded;
        const POINT pt = CellPoint(pNode->nCell);
        for (LONG dy = -1; dy <= 1; ++dy) {
            // Neighbours beyond the grid's edges, which are inclusive, are skipped before their
            // cost is read.
            if ((dy == 1 && pt.y == grid.bottom) || (dy == -1 && pt.y == grid.top))
                continue;
            for (LONG dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || (dx == -1 && pt.x == grid.left) || (dx == 1 && pt.x == grid.right))
                    continue;
                const LONG nx = pt.x + dx, ny = pt.y + dy;
                const BYTE nCost = pSearchBitmap->GetPathCost(nx, ny, bCrowd);
                if (nCost == CSEARCHBITMAP_IMPASSABLE)
                    continue;
                // The cost is that of the cell being entered: at a cost of 5 a straight step adds
                // 25 and a diagonal one 35.
                const LONG g = pNode->g + nCost * (dx != 0 && dy != 0 ? 7 : 5);
                const LONG nCell = CellIndex(nx, ny);
                CPathSearchNode* pNext = m_pListGrid[nCell];
                // On equal cost the earlier way is kept, so a node is rewritten only for a real
                // gain.
                if (pNext != nullptr && pNext->g <= g)
                    continue;
                ++nCount;
                // The count has gone up already, so new nodes take slots from 1, with 0 held by
                // the start. The test keeps the slot below nMaxNodes and so inside the pool.
                if (nCount >= nFirstBudget && (!extend() || nCount >= nMaxNodes))
                    continue;
                if (pNext == nullptr) {
                    pNext = &s_pPool[nCount];
                    pNext->bOpen = 0;
                    pNext->nCell = nCell;
                    m_pListGrid[nCell] = pNext;
                    m_aTouchedCells.push_back(nCell);
                }
                pNext->g = g;
                pNext->f = SaturatingAdd(g, GetHeuristic(nCell));
                pNext->pCameFrom = pNode;
                // A node expanded earlier has bOpen at 0 and goes back on the list when a cheaper
                // way to it turns up.
                if (!pNext->bOpen)
                    PushOpen(pNext);
            }
        }
        if (pNode->f - pNode->g < pBest->f - pBest->g)
            pBest = pNode;
        pNode->bOpen = 0;
    }
    m_nNodesUsed = nCount;
    const SHORT nResult = BuildPath(pBest);
    // BuildPath reports 1 for any path it stores; here that becomes 0, because no goal was
    // reached.
    return nResult == -1 ? -1 : 0;
}

SHORT CPathSearch::BuildPath(CPathSearchNode* pEnd)
{
    LONG nLength = 0;
    for (CPathSearchNode* p = pEnd; p != nullptr; p = p->pCameFrom)
        ++nLength;
    // The chain leads from the end back to the start, so it is counted first and then filled in
    // from the back, which puts the start at index 0.
    m_pPath = new (std::nothrow) LONG[(size_t)nLength];
    if (m_pPath == nullptr) {
        m_nPathLength = 0;
        return -1;
    }
    m_nPathLength = nLength;
    LONG i = nLength - 1;
    for (CPathSearchNode* p = pEnd; p != nullptr; p = p->pCameFrom)
        m_pPath[i--] = p->nCell;
    if (m_bSmooth && nLength > 1)
        SmoothPath();
    return 1;
}

void CPathSearch::SmoothPath()
{
    const LONG nLast = m_nPathLength - 1;
    // The comparisons need the whole path, while m_pPath is overwritten with dropped marks, so
    // they read this copy.
    m_aCells.assign(m_pPath, m_pPath + m_nPathLength);
    const std::vector<LONG>& aCells = m_aCells;
    std::vector<BYTE> aClass((size_t)m_nPathLength);
    for (LONG i = 0; i <= nLast; ++i)
        aClass[(size_t)i] = CostOf(aCells[(size_t)i]);
    // Inside a straight run of one cost class the mover needs no cell but the run's ends.
    for (LONG i = 1; i < nLast; ++i)
        if (aCells[(size_t)i + 1] - aCells[(size_t)i] == aCells[(size_t)i] - aCells[(size_t)i - 1] &&
            aClass[(size_t)i - 1] == aClass[(size_t)i] && aClass[(size_t)i + 1] == aClass[(size_t)i])
            m_pPath[i] = CPATHSEARCH_DROPPED;
    // A bend of one cost class whose cells can be walked as one line becomes that line: the
    // pivots are the turning points, newest last.
    LONG a = -1, b = -1, c = nLast;
    LONG nDirection = nLast > 0 ? aCells[(size_t)nLast - 1] - aCells[(size_t)nLast] : 0;
    BYTE nClass = aClass[(size_t)nLast];
    // Walks from the end of the path to its start, so a, b and c hold falling indices and c is the
    // newest turning point. a and b stay -1 until enough turns have been seen, and SmoothSegment
    // does nothing while a is negative.
    for (LONG i = nLast - 1; i >= 0; --i) {
        const LONG nStep = aCells[(size_t)i] - aCells[(size_t)i + 1];
        if (nStep != nDirection) {
            nDirection = nStep;
            a = b;
            b = c;
            c = i + 1;
            SmoothSegment(a, b, c, nClass);
            c = i;
        }
        if (aClass[(size_t)i] != nClass) {
            a = b;
            b = c;
            c = i + 1;
            SmoothSegment(a, b, c, nClass);
            // Forgetting b makes a -1 at the next turn, so no straightened line reaches across a
            // change of cost class.
            b = -1;
            c = i;
            nClass = aClass[(size_t)i];
        }
    }
    a = b;
    b = c;
    c = 0;
    SmoothSegment(a, b, c, nClass);
}

// Tries to replace the path from a to c by one line. b is set to a on success, so the next call
// starts from the same far end and a line can grow over several bends.
void CPathSearch::SmoothSegment(LONG a, LONG& b, LONG c, BYTE nClass)
{
    // Two legs of three steps or fewer are left alone; one longer leg is enough to try.
    if (a < 0 || c < 0 || (b - c <= 3 && a - b <= 3))
        return;
    const POINT p1 = CellPoint(m_aCells[(size_t)a]), p2 = CellPoint(m_aCells[(size_t)c]);
    const LONG adx = std::abs(p2.x - p1.x), ady = std::abs(p2.y - p1.y);
    // Ends on one row, column or diagonal: no cell is dropped here, only the far end is carried on
    // to the next turn.
    if (adx == 0 || ady == 0 || adx == ady) {
        b = a;
        return;
    }
    const LONG n = a - c;
    // The path must advance along the longer axis with each step. If it has more steps than the
    // distance on that axis, it makes a detour and stays as it is.
    const BOOL bAlongX = adx == n;
    if (!bAlongX && ady != n)
        return;
    for (LONG k = 1; k < n; ++k) {
        LONG x, y;
        if (bAlongX) {
            x = p1.x + k * (p2.x > p1.x ? 1 : -1);
            // Integer rounding to the nearest row. From y 20, with 10 columns and 4 rows to cover,
            // k = 1 gives 209 / 10 = 20, k = 2 gives 213 / 10 = 21 and k = 9 gives 241 / 10 = 24.
            y = ((2 * p1.y + 1) * adx / 2 + k * (p2.y - p1.y)) / adx;
        } else {
            y = p1.y + k * (p2.y > p1.y ? 1 : -1);
            x = ((2 * p1.x + 1) * ady / 2 + k * (p2.x - p1.x)) / ady;
        }
        // One cell of another cost class on the line is enough to keep the original bend.
        if (m_pSearchBitmap->GetPathCost(x, y, m_bCrowd) != nClass)
            return;
    }
    for (LONG i = c + 1; i < a; ++i)
        m_pPath[i] = CPATHSEARCH_DROPPED;
    b = a;
}

// Hands the array to the caller, who must free it with delete[]; a second call returns null with 0
// steps. The dropped cells are squeezed out in place, so only the first *pnSteps entries count.
// The first and last cells survive, since smoothing drops only cells between two others.
LONG* CPathSearch::TakePath(LONG* pnSteps)
{
    *pnSteps = 0;
    if (m_pPath == nullptr)
        return nullptr;
    LONG nKept = 0;
    for (LONG i = 0; i < m_nPathLength; ++i)
        if (m_pPath[i] != CPATHSEARCH_DROPPED)
            m_pPath[nKept++] = m_pPath[i];
    LONG* pPath = m_pPath;
    *pnSteps = nKept;
    m_pPath = nullptr;
    m_nPathLength = 0;
    return pPath;
}
