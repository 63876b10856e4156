// CSearchBitmap.h — an area's walkability grid: the terrain code of each 16 x 12-pixel cell
// from the area's search-map bitmap, and a byte per cell of what stands on it now (the
// dynamic layer). Movers price cells through a 16-byte terrain table of their own; the path
// search prices them from a snapshot of the dynamic layer taken for its request.
#pragma once
#include <vector>

#include "platform/CCriticalSection.h"
#include "platform/WinTypes.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/video/CVidBitmap.h"

class CGameArea;

constexpr int CSEARCHBITMAP_CELLS = 320 * 320;       // every grid fits in this many bytes
constexpr BYTE CSEARCHBITMAP_IMPASSABLE = 255;
constexpr BYTE CSEARCHBITMAP_CODE_OBSTACLE = 0;       // the table entry of an obstacle cell
constexpr BYTE CSEARCHBITMAP_CODE_OCCUPIED = 8;       // occupied, closed or off the grid
// Dynamic byte of a cell.
constexpr BYTE CSEARCHBITMAP_OBSTACLE_FLAG = 0x01;    // asked for by the obstacle's owner
constexpr BYTE CSEARCHBITMAP_KIND_A_MASK = 0x0E;      // occupants marked with the flag set
constexpr BYTE CSEARCHBITMAP_KIND_A_ONE = 0x02;
constexpr BYTE CSEARCHBITMAP_KIND_B_MASK = 0x70;      // occupants marked with the flag clear
constexpr BYTE CSEARCHBITMAP_KIND_B_ONE = 0x10;
constexpr BYTE CSEARCHBITMAP_OBSTACLE = 0x80;         // a closed door or a tiled object
constexpr BYTE CSEARCHBITMAP_OCCUPANTS = CSEARCHBITMAP_KIND_A_MASK | CSEARCHBITMAP_KIND_B_MASK;

// Zeroes nCount 32-bit words at pBuffer; 0.
int SnZeroDwords(void* pBuffer, int nCount);

// Threads: the update thread marks and prices; the search thread takes the snapshot under
// the map lock and prices only from its snapshot. AddObject, RemoveObject, the obstacle
// changes and SnapshotDynamicCost take the map lock; the other queries read single bytes.
class CSearchBitmap : public CVidBitmap {
public:
    static constexpr LONG GRID_ACTUALX = 320;
    static constexpr LONG GRID_ACTUALY = 320;
    static constexpr LONG CELL_WIDTH = 16; // pixels
    static constexpr LONG CELL_HEIGHT = 12;

    CSearchBitmap();
    ~CSearchBitmap();
    CSearchBitmap(const CSearchBitmap&) = delete;
    CSearchBitmap& operator=(const CSearchBitmap&) = delete;

    // Binds and demands the bitmap, reads its cells and clears the dynamic layer. FALSE, with
    // one log line naming the map, when it is missing, is not a 4- or 8-bit bitmap, or is
    // wider or taller than 320 cells (the snapshot and the node map hold no more); the map is
    // then empty and every cell prices as off the grid.
    BOOL Init(CGameArea* pArea, const CResRef& resRef);
    void Uninit();
    BOOL IsLoaded() const { return !m_aTerrain.empty(); }
    SIZE GetGridSize() const { return m_gridSize; }
    CGameArea* GetArea() const { return m_pArea; }
    // The bitmap's terrain code of a cell on the grid (0-15); 0 off the grid.
    BYTE GetTerrainCode(LONG x, LONG y) const;

    // The table's price of one cell without personal space: off the grid, an occupied or a
    // closed cell entry 8, an obstacle entry 0 (entry 8 with bFlag). *pnCode gets the code.
    BYTE GetCost(const POINT& cell, const BYTE* terrainTable, BYTE* pnCode, BOOL bFlag);
    // The price for a mover of that personal space standing on the cell; 255 impassable.
    BYTE GetCellCost(const POINT& cell, const BYTE* terrainTable, BYTE nPersonalSpace, BYTE* pnCode, BOOL bFlag);
    // 0 when the mover's square is free of obstacles and occupants, else the blocking price.
    BYTE GetSquareCost(const POINT& cell, const BYTE* terrainTable, BYTE nPersonalSpace, BOOL bFlag);
    // The path search's price of a cell from the snapshot (search thread, after
    // SnapshotDynamicCost): 255 impassable, else at most 254. With bCrowd, occupants of the
    // flag-set kind make a cell dear instead of closing it.
    BYTE GetPathCost(LONG x, LONG y, BOOL bCrowd) const;

    // Marks the mover's square once: nothing when *pbMarked is 1 or the cell lies outside
    // 0..319; counts saturate at 7. Sets *pbMarked to 1.
    void AddObject(const POINT& cell, BYTE nPersonalSpace, BOOL bOccupantFlag, BYTE* pbMarked);
    // Removes that mark once: nothing when *pbMarked is 0; a cell outside 0..319 is
    // reported and left. Sets *pbMarked to 0.
    void RemoveObject(const POINT& cell, BYTE nPersonalSpace, BOOL bOccupantFlag, BYTE* pbMarked);
    // Closes or opens the listed cells (doors, tiled objects); cells off the grid are skipped.
    void AddObstacle(const POINT* pCells, WORD nCells, BOOL bFlag);
    void RemoveObstacle(const POINT* pCells, WORD nCells);
    // TRUE when no listed cell on the grid has an occupant; TRUE for an empty list.
    BOOL AreCellsFree(const POINT* pCells, WORD nCells) const;
    // TRUE when a listed point lies in the square marked around the cell.
    BOOL SquareCoversPoint(const POINT& cell, BYTE nPersonalSpace, const POINT* pPoints, WORD nPoints) const;
    // The nearest cell, ring by ring, where the mover fits (flag-set occupants block), first
    // in the preferred direction (0, 2, ... 14; any other value: everywhere), then everywhere;
    // the cell itself when none fits.
    POINT GetNearestOpenSquare(const POINT& cell, const BYTE* terrainTable, BYTE nPersonalSpace, SHORT nDirection);

    // Copies the dynamic layer into pBuffer (CSEARCHBITMAP_CELLS bytes, row by row, the
    // grid's width apart) under the map lock and keeps the request's table, mode and
    // personal space for GetPathCost. Search thread.
    void SnapshotDynamicCost(const BYTE* terrainTable, BYTE* pBuffer, BYTE nSearchMode, BYTE nPersonalSpace);
    // One occupant fewer on the square in the snapshot; nothing for personal space 0 or a
    // cell outside 0..319.
    void RemoveFromSnapshot(const POINT& cell, BYTE nPersonalSpace, BOOL bOccupantFlag);
    // One occupant more on the four corner cells of the square in the snapshot.
    void AddSnapshotCorners(const POINT& cell, BYTE nPersonalSpace, BOOL bOccupantFlag);

    // The sight-blocking level of an impassable code: 0 gives 1, 10 gives 2, 13 gives 3; any
    // other code is reported (area data can hold it) and gives 0.
    static BYTE GetBlockingLevel(BYTE nCode);

    // The dynamic byte of a cell on the grid; 0 off it. For the tests and the debug dump.
    BYTE GetDynamicByte(LONG x, LONG y) const;

private:
    BOOL OnGrid(LONG x, LONG y) const { return x >= 0 && y >= 0 && x < m_gridSize.cx && y < m_gridSize.cy; }
    size_t At(LONG x, LONG y) const { return (size_t)y * (size_t)m_gridSize.cx + (size_t)x; }
    // The passable price of a code, hugging applied; 255 stays 255.
    BYTE HuggedCost(BYTE nCost, BYTE nWeight) const;
    // The square of half-width nHalf around the cell, clipped to the grid.
    void ClipSquare(const POINT& cell, int nHalf, LONG& x0, LONG& y0, LONG& x1, LONG& y1) const;
    static void AddOccupant(BYTE& nByte, BOOL bOccupantFlag);
    static void RemoveOccupant(BYTE& nByte, BOOL bOccupantFlag);
    // The first cell of ring i (limited by the direction) where the mover fits.
    BOOL SearchRing(const POINT& cell, int i, SHORT nDirection, const BYTE* terrainTable, BYTE nPersonalSpace,
                    POINT& found);
    BOOL SearchRings(const POINT& cell, SHORT nDirection, const BYTE* terrainTable, BYTE nPersonalSpace,
                     POINT& found);

public:
    BYTE* m_pDynamicCost = nullptr;
    BYTE* m_pSnapshotDynamicCost = nullptr;  // the search thread's buffer while it serves
    const BYTE* m_pSnapshotTerrainTable = nullptr;
    CCriticalSection m_critSect;             // the map lock
    SIZE m_gridSize{0, 0};                   // cells
    CGameArea* m_pArea = nullptr;
    BYTE m_snapshotSearchMode = 0;
    BYTE m_snapshotPersonalSpace = 0;
    BYTE m_bSnapshotHugging = 0;             // the game's "Terrain Hugging" at the snapshot

private:
    std::vector<BYTE> m_aTerrain;  // the code of each cell, row by row
    std::vector<BYTE> m_aWeight;   // the hugging weight of each cell (8-bit maps)
    BOOL m_bHuggingMap = FALSE;    // 8 bits: the low nibble is a hugging weight
};

// In the header: a line of sight tests a cell a step, hundreds of lines an update.
inline BYTE CSearchBitmap::GetCost(const POINT& cell, const BYTE* terrainTable, BYTE* pnCode, BOOL bFlag)
{
    SN_ASSERT(terrainTable != NULL, nullptr);
    // Each coordinate on its own: a negative x would otherwise land on the row before.
    BYTE nCode = CSEARCHBITMAP_CODE_OCCUPIED;
    if (OnGrid(cell.x, cell.y) && m_pDynamicCost != nullptr) {
        const BYTE nByte = m_pDynamicCost[At(cell.x, cell.y)];
        if (nByte & CSEARCHBITMAP_OBSTACLE_FLAG)
            nCode = CSEARCHBITMAP_CODE_OCCUPIED;
        else if (nByte & CSEARCHBITMAP_OBSTACLE)
            nCode = bFlag ? CSEARCHBITMAP_CODE_OCCUPIED : CSEARCHBITMAP_CODE_OBSTACLE;
        else
            nCode = m_aTerrain[At(cell.x, cell.y)];
    }
    if (pnCode != nullptr)
        *pnCode = nCode;
    return terrainTable[nCode];
}
