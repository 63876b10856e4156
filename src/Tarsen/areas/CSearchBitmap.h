// CSearchBitmap.h — an area's search map: which cells movers may walk on. For now the least
// the selection group needs: the dynamic byte of every cell with its two occupant counts,
// marked and cleared by movers that keep their own marked byte; terrain stays with the
// area's terrain codes. Costs, obstacles, snapshots and the path search come with the path
// search.
#pragma once
#include <vector>

#include "platform/CCriticalSection.h"
#include "platform/WinTypes.h"

constexpr int CSEARCHBITMAP_GRID = 320;       // cells each way at most
constexpr BYTE CSEARCHBITMAP_COUNT_MAX = 7;   // a three-bit occupant count

class CSearchBitmap {
public:
    CSearchBitmap();
    CSearchBitmap(const CSearchBitmap&) = delete;
    CSearchBitmap& operator=(const CSearchBitmap&) = delete;

    // Marks the mover's square (half-width (personal space - 1) / 2, clipped to the grid)
    // once: nothing when bMarked already reads 1 or the cell lies off the grid. Occupants of
    // bOccupant 1 count in bits 1-3, the others in bits 4-6; a count stays at 7 when full,
    // so a crowded cell never reads as empty. Under the map lock.
    void AddObject(const POINT& ptCell, BYTE nPersonalSpace, BYTE bOccupant, BYTE& bMarked);
    // The mirror of AddObject: nothing when bMarked reads 0 or the cell lies off the grid.
    void RemoveObject(const POINT& ptCell, BYTE nPersonalSpace, BYTE bOccupant, BYTE& bMarked);
    // TRUE when no listed cell has an occupant of either kind (an empty list, and cells off
    // the grid, count as free).
    BOOL AreCellsFree(const POINT* pCells, WORD nCount) const;

private:
    void Mark(const POINT& ptCell, BYTE nPersonalSpace, BYTE bOccupant, BOOL bAdd);

    std::vector<BYTE> m_aDynamicCost; // one byte per cell, row-major
    CCriticalSection m_lock;
};
