// CPathSearch.h — A* over the 320 x 320 cells of a search map's snapshot, from one start cell
// to the nearest of several goals, with a node budget and a partial result toward the node
// nearest the goals when the budget or the open list runs out. Search thread only.
#pragma once
#include <atomic>
#include <vector>

#include "platform/WinTypes.h"

class CSearchBitmap;
class CSearchRequest;

constexpr LONG CPATHSEARCH_GRID = 320;                       // GRID_ACTUALX, GRID_ACTUALY
constexpr LONG CPATHSEARCH_CELLS = CPATHSEARCH_GRID * CPATHSEARCH_GRID;
constexpr LONG CPATHSEARCH_DEFAULT_NODES = 32000;            // "Path Search Nodes"
constexpr LONG CPATHSEARCH_MIN_NODES = 4000;
constexpr LONG CPATHSEARCH_MAX_SETTING = 400000;
constexpr LONG CPATHSEARCH_MAX_NODES = 102400;               // no budget goes past it
constexpr LONG CPATHSEARCH_FIRST_BUDGET = 40000;             // past it only with the extend flag
constexpr LONG CPATHSEARCH_NO_GOAL = 2147483645;             // the heuristic without a usable goal
constexpr LONG CPATHSEARCH_DROPPED = -1;                     // a path cell smoothing left out

struct CPathSearchNode {
    CPathSearchNode* pCameFrom;
    LONG nCell;  // (319 - y) x 320 + x
    LONG g;      // cost from the start
    LONG f;      // g plus the heuristic, saturating
    BYTE bOpen;  // in the open list, or being expanded
};

class CPathSearch {
public:
    // pListGrid: the node map of CPATHSEARCH_CELLS entries, owned by the caller. The first
    // instance reads "Path Search Nodes" into g_nPathSearchNodes and allocates the pool.
    explicit CPathSearch(CPathSearchNode** pListGrid);
    ~CPathSearch();
    CPathSearch(const CPathSearch&) = delete;
    CPathSearch& operator=(const CPathSearch&) = delete;

    // 1 when a goal was reached, 0 for a path to the node nearest the goals, -1 when memory
    // ran out. Goals of (-1, y) or (x, -1) are empty slots. The search stops when pRequest
    // (may be null) turns stale. gridVirtual bounds the search (inclusive).
    SHORT GetPath(const POINT* pStart, const POINT* pGoals, int nGoals, LONG nMaxNodes,
                  const CSearchBitmap* pSearchBitmap, const CSearchRequest* pRequest, BOOL bCrowd,
                  const RECT* pGridVirtual);
    // The path with its dropped cells squeezed out, start first; the caller frees it
    // (delete[]). Null with 0 steps when none is held.
    LONG* TakePath(LONG* pnSteps);

    static LONG CellIndex(LONG x, LONG y) { return (CPATHSEARCH_GRID - 1 - y) * CPATHSEARCH_GRID + x; }
    static POINT CellPoint(LONG nCell)
    {
        return POINT{nCell % CPATHSEARCH_GRID, CPATHSEARCH_GRID - 1 - nCell / CPATHSEARCH_GRID};
    }
    // The setting's value and what it gives: the pool and the two request budgets.
    static LONG GetNodesSetting() { return s_nSetting; }
    static LONG GetPoolSize() { return s_nPoolSize; }
    static LONG GetFrontBudget() { return s_nSetting; }
    static LONG GetBackBudget() { return s_nSetting / 2; }
    // Nodes spent (pool slots) and nodes expanded by the last search.
    LONG GetNodesUsed() const { return m_nNodesUsed; }
    LONG GetNodesExpanded() const { return m_nExpanded; }

    BOOL m_bSmooth = TRUE;                           // smoothing of the next path
    const std::atomic<BYTE>* m_pExtendFlag = nullptr; // the game's; null counts as set
    const std::atomic<BYTE>* m_pStopFlag = nullptr;   // set: the search ends as on a stale request

private:
    LONG GetHeuristic(LONG nCell) const;
    void PushOpen(CPathSearchNode* pNode);
    CPathSearchNode* PopOpen();
    SHORT BuildPath(CPathSearchNode* pEnd);
    void SmoothPath();
    void SmoothSegment(LONG a, LONG& b, LONG c, BYTE nClass);
    BYTE CostOf(LONG nCell) const;
    void FreePath();

    CPathSearchNode** m_pListGrid;
    std::vector<CPathSearchNode*> m_openList; // element k at index k (from 1), as a tree
    LONG m_nOpen = 0;
    LONG* m_pPath = nullptr;
    LONG m_nPathLength = 0;
    LONG m_nNodesUsed = 0;
    LONG m_nExpanded = 0;
    std::vector<LONG> m_aGoalCells;
    // The cells of m_pListGrid the last search set, which the next one clears; until a first
    // search has cleared the whole grid its contents are the caller's.
    std::vector<LONG> m_aTouchedCells;
    BOOL m_bGridCleared = FALSE;
    std::vector<LONG> m_aCells;               // the path before smoothing
    const CSearchBitmap* m_pSearchBitmap = nullptr;
    BOOL m_bCrowd = FALSE;

    static CPathSearchNode* s_pPool;
    static LONG s_nPoolSize;
    static LONG s_nSetting;
    static int s_nInstances;
};
