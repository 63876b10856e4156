// The terrain codes are read out of the bitmap once, at Init, into a byte per cell: the path
// search asks for a code for every neighbour of every node it expands. The bitmap stays
// demanded while the map is in use, as the area's other maps do.
// Counts of occupants are three-bit fields that saturate at 7: a count wrapping to 0 would
// make a crowded cell read as empty.
#include "Tarsen/areas/CSearchBitmap.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "Include/TarsenGlobals.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"

namespace {

constexpr BYTE CSEARCHBITMAP_COUNT_MAX = 7;
constexpr int CSEARCHBITMAP_VIS_TILE = 32; // pixels of a visibility tile

// Without a game object the option counts as off and costs stay plain.
BOOL TerrainHuggingOn()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    return pGame != nullptr && pGame->m_cOptions.m_bTerrainHugging != 0;
}

// Codes are four bits (Init keeps only a nibble), so a row's codes are looked up sixteen at
// a time in a table of which codes are open: 0xFF open, 0 impassable.
struct COpenCodes {
    // The alignment is required by the aligned load in FirstOpenInRowWide.
    alignas(16) BYTE aOpen[16];
};

// Turns the caller's cost table into a byte mask that a shuffle can look up. Rebuilt for each
// ring, since the table belongs to the caller and differs between callers.
COpenCodes OpenCodesOf(const BYTE* terrainTable)
{
    COpenCodes codes;
    for (int c = 0; c < 16; ++c)
        codes.aOpen[c] = terrainTable[c] != CSEARCHBITMAP_IMPASSABLE ? 0xFF : 0;
    return codes;
}

// Built for AVX2 whatever the rest of the program targets, so it may run only after the processor
// check in FirstOpenInRow.
__attribute__((target("avx2"))) LONG FirstOpenInRowWide(const BYTE* pRow, LONG x, LONG xEnd, const COpenCodes& codes)
{
    // The shuffle looks up within each 128-bit half separately, so both halves need their own copy
    // of the table.
    const __m256i open = _mm256_broadcastsi128_si256(_mm_load_si128((const __m128i*)codes.aOpen));
    for (; x + 32 <= xEnd; x += 32) {
        const __m256i v = _mm256_loadu_si256((const __m256i*)(pRow + x));
        // Each code picks its 0xFF or 0 from the table, and movemask gathers the top bits, bit k
        // for cell x + k. If cells 5 and 9 of the block are open, the mask is 0x220 and the lowest
        // set bit gives x + 5.
        const unsigned nMask = (unsigned)_mm256_movemask_epi8(_mm256_shuffle_epi8(open, v));
        if (nMask != 0)
            return x + __builtin_ctz(nMask);
    }
    // The last cells, fewer than 32, go one by one so that no load reads beyond xEnd.
    for (; x < xEnd; ++x)
        if (codes.aOpen[pRow[x]] != 0)
            return x;
    return xEnd;
}

// The first x in [x, xEnd) whose code is open, or xEnd.
LONG FirstOpenInRow(const BYTE* pRow, LONG x, LONG xEnd, const COpenCodes& codes)
{
    // Asked once and kept, as the answer cannot change while the program runs.
    static const bool s_bAvx2 = __builtin_cpu_supports("avx2");
    if (s_bAvx2)
        return FirstOpenInRowWide(pRow, x, xEnd, codes);
    for (; x < xEnd; ++x)
        if (codes.aOpen[pRow[x]] != 0)
            return x;
    return xEnd;
}

// The field starts at bit 1, above the lowest bit, so a count of 3 is stored as 6 and comes back
// as 3.
BYTE KindACount(BYTE nByte)
{
    return (BYTE)((nByte & CSEARCHBITMAP_KIND_A_MASK) >> 1);
}

} // namespace

// The count is in units of four bytes: 3 clears 12 bytes. A null buffer or a count of 0 or less
// does nothing, and the result is 0 in every case.
int SnZeroDwords(void* pBuffer, int nCount)
{
    if (pBuffer != nullptr && nCount > 0)
        memset(pBuffer, 0, (size_t)nCount * 4);
    return 0;
}

CSearchBitmap::CSearchBitmap()
{
    m_nBitCount = CVIDBITMAP_8BIT;
}

CSearchBitmap::~CSearchBitmap()
{
    Uninit();
}

// Replaces whatever map was loaded. On failure no terrain and no dynamic map are left, and a
// demand already made is released here, because Uninit releases only when terrain was filled.
BOOL CSearchBitmap::Init(CGameArea* pArea, const CResRef& resRef)
{
    Uninit();
    m_pArea = pArea;
    CString sName = resRef.FormatResRef();
    if (m_cResBitmap.GetRes() == nullptr || !(resRef == m_cResBitmap.GetResRef()))
        SetResRef(resRef, FALSE);
    CResBitmap* pRes = m_cResBitmap.GetRes();
    if (pRes == nullptr || m_cResBitmap.Demand() == nullptr) {
        LogPrintf("Search map %s (bitmap): missing or not a bitmap\n", (LPCSTR)sName);
        return FALSE;
    }
    int nWidth = 0, nHeight = 0;
    pRes->GetImageSize(nWidth, nHeight, FALSE);
    const int nBits = pRes->GetBitCount();
    const char* pszFault = nullptr;
    if (nBits != 4 && nBits != 8)
        pszFault = "not a 4- or 8-bit bitmap";
    else if (nWidth <= 0 || nHeight <= 0)
        pszFault = "empty";
    else if (nWidth > GRID_ACTUALX || nHeight > GRID_ACTUALY)
        pszFault = "larger than 320 x 320 cells";
    if (pszFault != nullptr) {
        LogPrintf("Search map %s (bitmap): %s\n", (LPCSTR)sName, pszFault);
        m_cResBitmap.Release();
        return FALSE;
    }
    // Nothing of the map's state is filled before the checks pass. From here on a non-empty
    // m_aTerrain tells Uninit that the bitmap is still demanded.
    m_gridSize = SIZE{nWidth, nHeight};
    m_bHuggingMap = nBits == 8;
    m_nBitCount = (SHORT)nBits;
    m_aTerrain.resize((size_t)nWidth * nHeight);
    m_aWeight.assign((size_t)nWidth * nHeight, 0);
    for (LONG y = 0; y < nHeight; ++y)
        for (LONG x = 0; x < nWidth; ++x) {
            const BYTE nPixel = pRes->GetPixelIndex(x, y, FALSE);
            // An 8-bit pixel carries two values: 0x3A gives code 3 from the high nibble and weight
            // 10 from the low one. A 4-bit pixel is the code alone and its weight stays 0.
            m_aTerrain[At(x, y)] = nBits == 8 ? (BYTE)(nPixel >> 4) : (BYTE)(nPixel & 0x0F);
            if (nBits == 8)
                m_aWeight[At(x, y)] = (BYTE)(nPixel & 0x0F);
        }
    // The parentheses zero the array, so the map starts with no obstacle and no occupant. The
    // other methods read a null pointer here as no map in use.
    m_pDynamicCost = new BYTE[(size_t)nWidth * nHeight]();
    return TRUE;
}

void CSearchBitmap::Uninit()
{
    {
        // Occupants, obstacles and the snapshot copy work on this array under the same lock, so it
        // cannot be freed in the middle of one of them.
        CCriticalSectionGuard guard(m_critSect);
        delete[] m_pDynamicCost;
        m_pDynamicCost = nullptr;
    }
    // Must be tested before the clear below, since the terrain's presence is the record of the
    // demand. This also makes a second Uninit harmless to the resource's count.
    if (!m_aTerrain.empty())
        m_cResBitmap.Release();
    m_aTerrain.clear();
    m_aWeight.clear();
    m_gridSize = SIZE{0, 0};
}

// Off the grid, or with no map loaded, the answer is code 0, which GetBlockingLevel ranks as 1.
BYTE CSearchBitmap::GetTerrainCode(LONG x, LONG y) const
{
    return OnGrid(x, y) && !m_aTerrain.empty() ? m_aTerrain[At(x, y)] : 0;
}

// Off the grid, or with no map, the byte is 0, the same as a cell with no marks.
BYTE CSearchBitmap::GetDynamicByte(LONG x, LONG y) const
{
    return OnGrid(x, y) && m_pDynamicCost != nullptr ? m_pDynamicCost[At(x, y)] : 0;
}

// Scales a cost by (weight + 2) / 2: weight 0 leaves it as it is, and cost 5 with weight 3 gives
// 25 / 2 = 12. The cap of 254 keeps a dear cell from turning into an impassable one.
BYTE CSearchBitmap::HuggedCost(BYTE nCost, BYTE nWeight) const
{
    if (nCost == CSEARCHBITMAP_IMPASSABLE)
        return nCost;
    return (BYTE)std::min<int>(254, ((nWeight + 2) * nCost) / 2);
}

// Bounds are inclusive. Cell (1, 1) with half 2 gives 0 to 3 on each axis of a large map. A
// negative half or a cell far outside gives a first bound above the last, and the callers' loops
// then do nothing.
void CSearchBitmap::ClipSquare(const POINT& cell, int nHalf, LONG& x0, LONG& y0, LONG& x1, LONG& y1) const
{
    x0 = std::max<LONG>(cell.x - nHalf, 0);
    y0 = std::max<LONG>(cell.y - nHalf, 0);
    x1 = std::min<LONG>(cell.x + nHalf, m_gridSize.cx - 1);
    y1 = std::min<LONG>(cell.y + nHalf, m_gridSize.cy - 1);
}

// Prices a cell on the live map for a creature of the given size. Impassable ground under any cell
// of its square wins, then an obstacle or occupant in the square, and last the terrain cost of the
// centre cell. Off the grid it is priced as occupied, so the table decides whether that blocks.
BYTE CSearchBitmap::GetCellCost(const POINT& cell, const BYTE* terrainTable, BYTE nPersonalSpace, BYTE* pnCode,
                                BOOL bFlag)
{
    SN_ASSERT(terrainTable != NULL, nullptr);
    if (!OnGrid(cell.x, cell.y) || m_pDynamicCost == nullptr) {
        if (pnCode != nullptr)
            *pnCode = CSEARCHBITMAP_CODE_OCCUPIED;
        return terrainTable[CSEARCHBITMAP_CODE_OCCUPIED];
    }
    const BYTE nCode = m_aTerrain[At(cell.x, cell.y)];
    if (pnCode != nullptr)
        *pnCode = nCode;
    BYTE nCost = terrainTable[nCode];
    if (m_bHuggingMap && TerrainHuggingOn())
        nCost = HuggedCost(nCost, m_aWeight[At(cell.x, cell.y)]);
    if (nCost == CSEARCHBITMAP_IMPASSABLE)
        return nCost;
    LONG x0, y0, x1, y1;
    // The square tested is smaller than the one AddObject marks for odd sizes from 3 up: space 5
    // gives half (5 - 2) / 2 = 1 here but (5 - 1) / 2 = 2 there.
    ClipSquare(cell, ((int)nPersonalSpace - 2) / 2, x0, y0, x1, y1);
    for (LONG x = x0; x <= x1; ++x)
        for (LONG y = y0; y <= y1; ++y)
            if (terrainTable[m_aTerrain[At(x, y)]] == CSEARCHBITMAP_IMPASSABLE)
                return CSEARCHBITMAP_IMPASSABLE;
    const BYTE nSquare = GetSquareCost(cell, terrainTable, nPersonalSpace, bFlag);
    // 0 means the square holds nothing that counts, so the centre's own cost stands.
    return nSquare != 0 ? nSquare : nCost;
}

// The first marked cell met, column by column, decides the answer; costs are not added up. Kind A
// occupants count only with bFlag set, kind B ones in either case.
BYTE CSearchBitmap::GetSquareCost(const POINT& cell, const BYTE* terrainTable, BYTE nPersonalSpace, BOOL bFlag)
{
    SN_ASSERT(terrainTable != NULL, nullptr);
    if (m_pDynamicCost == nullptr)
        return 0;
    LONG x0, y0, x1, y1;
    ClipSquare(cell, ((int)nPersonalSpace - 2) / 2, x0, y0, x1, y1);
    for (LONG x = x0; x <= x1; ++x)
        for (LONG y = y0; y <= y1; ++y) {
            const BYTE nByte = m_pDynamicCost[At(x, y)];
            if ((nByte & CSEARCHBITMAP_OBSTACLE) && !(nByte & CSEARCHBITMAP_OBSTACLE_FLAG))
                return terrainTable[CSEARCHBITMAP_CODE_OBSTACLE];
            if (nByte & CSEARCHBITMAP_OBSTACLE_FLAG)
                return terrainTable[CSEARCHBITMAP_CODE_OCCUPIED];
            if (nByte & CSEARCHBITMAP_KIND_B_MASK)
                return terrainTable[CSEARCHBITMAP_CODE_OCCUPIED];
            if ((nByte & CSEARCHBITMAP_KIND_A_MASK) && bFlag)
                return terrainTable[CSEARCHBITMAP_CODE_OCCUPIED];
        }
    return 0;
}

// Works on the snapshot's marks, table, mode and size, so SnapshotDynamicCost must have run
// before. Anything it cannot price, such as a cell off the grid, is impassable.
BYTE CSearchBitmap::GetPathCost(LONG x, LONG y, BOOL bCrowd) const
{
    const BYTE* pTable = m_pSnapshotTerrainTable;
    if (!OnGrid(x, y) || pTable == nullptr || m_pSnapshotDynamicCost == nullptr)
        return CSEARCHBITMAP_IMPASSABLE;
    // In modes up to 15 an unexplored cell is closed to the search. The cell is scaled to pixels
    // and then to visibility tiles, and the tile index is row x map width + column.
    if (m_snapshotSearchMode <= 15 && m_pArea != nullptr) {
        const CVisibility& visibility = m_pArea->m_visibility;
        const LONG nTile = (y * CELL_HEIGHT / CSEARCHBITMAP_VIS_TILE) * visibility.m_nWidth +
                           x * CELL_WIDTH / CSEARCHBITMAP_VIS_TILE;
        if (!visibility.IsTileExplored(nTile))
            return CSEARCHBITMAP_IMPASSABLE;
    }
    const BYTE nCode = m_aTerrain[At(x, y)];
    BYTE nCost = pTable[nCode];
    if (m_bHuggingMap && m_bSnapshotHugging)
        nCost = HuggedCost(nCost, nCode);
    if (nCost == CSEARCHBITMAP_IMPASSABLE)
        return nCost;
    LONG x0, y0, x1, y1;
    ClipSquare(POINT{x, y}, ((int)m_snapshotPersonalSpace - 2) / 2, x0, y0, x1, y1);
    // The sum starts at the centre's cost, and with bCrowd each kind A occupant in the square adds
    // ten times that cost. At cost 5 a cell holding two of them adds 100, giving 105, so the
    // search goes round a crowd if the detour is cheaper.
    int nSum = nCost;
    for (LONG sx = x0; sx <= x1; ++sx)
        for (LONG sy = y0; sy <= y1; ++sy) {
            const size_t n = At(sx, sy);
            if (pTable[m_aTerrain[n]] == CSEARCHBITMAP_IMPASSABLE)
                return CSEARCHBITMAP_IMPASSABLE;
            const BYTE nByte = m_pSnapshotDynamicCost[n];
            if (nByte & CSEARCHBITMAP_OBSTACLE)
                return pTable[CSEARCHBITMAP_CODE_OBSTACLE];
            if (nByte & CSEARCHBITMAP_KIND_B_MASK)
                return pTable[CSEARCHBITMAP_CODE_OCCUPIED];
            if (nByte & CSEARCHBITMAP_KIND_A_MASK) {
                if (!bCrowd)
                    return pTable[CSEARCHBITMAP_CODE_OCCUPIED];
                nSum += KindACount(nByte) * nCost * 10;
            }
        }
    // Held below the impassable value, so a crowd alone never closes a cell.
    return (BYTE)std::min(nSum, 254);
}

// A full field equals seven times its unit and is left alone; one more would carry into the
// neighbouring bits.
void CSearchBitmap::AddOccupant(BYTE& nByte, BOOL bOccupantFlag)
{
    const BYTE nMask = bOccupantFlag ? CSEARCHBITMAP_KIND_A_MASK : CSEARCHBITMAP_KIND_B_MASK;
    const BYTE nOne = bOccupantFlag ? CSEARCHBITMAP_KIND_A_ONE : CSEARCHBITMAP_KIND_B_ONE;
    if ((nByte & nMask) != nOne * CSEARCHBITMAP_COUNT_MAX)
        nByte = (BYTE)(nByte + nOne);
}

// Stops at 0, as a subtraction there would borrow from the neighbouring bits.
void CSearchBitmap::RemoveOccupant(BYTE& nByte, BOOL bOccupantFlag)
{
    const BYTE nMask = bOccupantFlag ? CSEARCHBITMAP_KIND_A_MASK : CSEARCHBITMAP_KIND_B_MASK;
    const BYTE nOne = bOccupantFlag ? CSEARCHBITMAP_KIND_A_ONE : CSEARCHBITMAP_KIND_B_ONE;
    if ((nByte & nMask) != 0)
        nByte = (BYTE)(nByte - nOne);
}

// The caller's mark makes a second add a no-op, so an object is counted once. Later removal must
// use the same cell, size and flag, or other cells lose a count. With no map in use the mark stays
// clear and there is nothing to take back.
void CSearchBitmap::AddObject(const POINT& cell, BYTE nPersonalSpace, BOOL bOccupantFlag, BYTE* pbMarked)
{
    if (*pbMarked == 1 || cell.x < 0 || cell.y < 0 || cell.x >= GRID_ACTUALX || cell.y >= GRID_ACTUALY)
        return;
    CCriticalSectionGuard guard(m_critSect);
    if (m_pDynamicCost == nullptr)
        return;
    LONG x0, y0, x1, y1;
    ClipSquare(cell, ((int)nPersonalSpace - 1) / 2, x0, y0, x1, y1);
    for (LONG x = x0; x <= x1; ++x)
        for (LONG y = y0; y <= y1; ++y)
            AddOccupant(m_pDynamicCost[At(x, y)], bOccupantFlag);
    *pbMarked = 1;
}

// Undoes AddObject and does nothing unless the mark is set. The mark is cleared even if the map
// has gone meanwhile, but a cell outside 320 x 320 is reported and keeps its mark.
void CSearchBitmap::RemoveObject(const POINT& cell, BYTE nPersonalSpace, BOOL bOccupantFlag, BYTE* pbMarked)
{
    if (*pbMarked == 0)
        return;
    if (cell.x < 0 || cell.y < 0 || cell.x >= GRID_ACTUALX || cell.y >= GRID_ACTUALY) {
        CString sMessage;
        sMessage.Format("Tovi says: xy is bad, search map squares not removed at [%d.%d] with personal space of %d",
                        (int)cell.x, (int)cell.y, (int)nPersonalSpace);
        SnReport(__LINE__, __FILE__, sMessage);
        return;
    }
    CCriticalSectionGuard guard(m_critSect);
    if (m_pDynamicCost != nullptr) {
        LONG x0, y0, x1, y1;
        ClipSquare(cell, ((int)nPersonalSpace - 1) / 2, x0, y0, x1, y1);
        for (LONG x = x0; x <= x1; ++x)
            for (LONG y = y0; y <= y1; ++y)
                RemoveOccupant(m_pDynamicCost[At(x, y)], bOccupantFlag);
    }
    *pbMarked = 0;
}

void CSearchBitmap::AddObstacle(const POINT* pCells, WORD nCells, BOOL bFlag)
{
    // The cells come from the area file: a door may name cells off the grid. The lock keeps
    // the change whole against a snapshot being taken.
    CCriticalSectionGuard guard(m_critSect);
    if (m_pDynamicCost == nullptr || pCells == nullptr)
        return;
    // The bits are only ever added here: a cell already carrying the flag keeps it when added
    // again without one.
    const BYTE nSet = (BYTE)(CSEARCHBITMAP_OBSTACLE | (bFlag ? CSEARCHBITMAP_OBSTACLE_FLAG : 0));
    for (WORD i = 0; i < nCells; ++i)
        if (OnGrid(pCells[i].x, pCells[i].y))
            m_pDynamicCost[At(pCells[i].x, pCells[i].y)] |= nSet;
}

void CSearchBitmap::RemoveObstacle(const POINT* pCells, WORD nCells)
{
    CCriticalSectionGuard guard(m_critSect);
    if (m_pDynamicCost == nullptr || pCells == nullptr)
        return;
    for (WORD i = 0; i < nCells; ++i)
        if (OnGrid(pCells[i].x, pCells[i].y))
            m_pDynamicCost[At(pCells[i].x, pCells[i].y)] &= 0x7E;
}

// Looks at occupants only; obstacle bits do not matter. Cells off the grid, and a map not in use,
// count as free.
BOOL CSearchBitmap::AreCellsFree(const POINT* pCells, WORD nCells) const
{
    if (m_pDynamicCost == nullptr || pCells == nullptr)
        return TRUE;
    for (WORD i = 0; i < nCells; ++i)
        if (OnGrid(pCells[i].x, pCells[i].y) && (m_pDynamicCost[At(pCells[i].x, pCells[i].y)] & CSEARCHBITMAP_OCCUPANTS))
            return FALSE;
    return TRUE;
}

BOOL CSearchBitmap::SquareCoversPoint(const POINT& cell, BYTE nPersonalSpace, const POINT* pPoints,
                                      WORD nPoints) const
{
    if (cell.x < 0 || cell.y < 0 || cell.x >= GRID_ACTUALX || cell.y >= GRID_ACTUALY || pPoints == nullptr)
        return FALSE;
    // The same half as AddObject uses, so this answers whether an object there would mark one of
    // the points. With space 5 a point 2 cells away on both axes is covered and one 3 away on
    // either is not. The map itself is not read.
    const LONG r = ((int)nPersonalSpace - 1) / 2;
    for (WORD i = 0; i < nPoints; ++i)
        if (std::abs(pPoints[i].x - cell.x) <= r && std::abs(pPoints[i].y - cell.y) <= r)
            return TRUE;
    return FALSE;
}

// Tries the cells exactly i away from the centre, on all sides or only in the part the direction
// names, and sets found only on TRUE. Top row first, then the sides downward, then the bottom row.
BOOL CSearchBitmap::SearchRing(const POINT& cell, int i, SHORT nDirection, const BYTE* terrainTable,
                               BYTE nPersonalSpace, POINT& found)
{
    // Even directions from 0 to 14 cut the square at the centre: 0 keeps the rows from cell.y up
    // to cell.y + i, 4 the columns left of and at the centre, and 2 the quarter both share. Any
    // other value keeps the whole ring.
    LONG left = cell.x - i, right = cell.x + i, top = cell.y - i, bottom = cell.y + i;
    switch (nDirection) {
    case 0: top = cell.y; break;
    case 2: right = cell.x; top = cell.y; break;
    case 4: right = cell.x; break;
    case 6: right = cell.x; bottom = cell.y; break;
    case 8: bottom = cell.y; break;
    case 10: left = cell.x; bottom = cell.y; break;
    case 12: left = cell.x; break;
    case 14: left = cell.x; top = cell.y; break;
    default: break;
    }
    left = std::max<LONG>(left, 0);
    top = std::max<LONG>(top, 0);
    right = std::min<LONG>(right, m_gridSize.cx - 1);
    bottom = std::min<LONG>(bottom, m_gridSize.cy - 1);
    if (left > right || top > bottom)
        return FALSE;
    // Impassable terrain under the cell itself answers 255 whatever the hugging and the
    // occupants, so it is read straight from the grid; only the rest asks the full price.
    const BYTE* pTerrain = m_pDynamicCost != nullptr ? m_aTerrain.data() : nullptr;
    const size_t nWidth = (size_t)m_gridSize.cx;
    auto fits = [&](LONG x, LONG y) -> BOOL {
        if (GetCellCost(POINT{x, y}, terrainTable, nPersonalSpace, nullptr, TRUE) == CSEARCHBITMAP_IMPASSABLE)
            return FALSE;
        found = POINT{x, y};
        return TRUE;
    };
    auto open = [&](LONG x, LONG y) -> BOOL {
        return pTerrain == nullptr ||
               terrainTable[pTerrain[(size_t)y * nWidth + (size_t)x]] != CSEARCHBITMAP_IMPASSABLE;
    };
    // The rings before this one tried every cell nearer than i and found none fit: where
    // the grid's edge or the direction cut a side, only the cells i away are new.
    const BOOL bLeftNew = left == cell.x - i;
    const BOOL bRightNew = right == cell.x + i && right != left;
    const COpenCodes codes = OpenCodesOf(terrainTable);
    auto row = [&](LONG y) -> BOOL {
        // Only a row truly i away is new over its full length; a clipped or cut row has new cells
        // at its ends alone.
        if ((y == cell.y - i || y == cell.y + i) && pTerrain != nullptr) {
            const BYTE* pRow = pTerrain + (size_t)y * nWidth;
            // The scan skips closed terrain and stops at open cells. One that does not fit for
            // other reasons resumes the scan just after it, and right + 1 as the answer ends the
            // loop.
            for (LONG x = FirstOpenInRow(pRow, left, right + 1, codes); x <= right;
                 x = FirstOpenInRow(pRow, x + 1, right + 1, codes))
                if (fits(x, y))
                    return TRUE;
            return FALSE;
        }
        if (y == cell.y - i || y == cell.y + i) {
            for (LONG x = left; x <= right; ++x)
                if (fits(x, y))
                    return TRUE;
            return FALSE;
        }
        return (bLeftNew && open(left, y) && fits(left, y)) || (bRightNew && open(right, y) && fits(right, y));
    };
    if (row(top))
        return TRUE;
    if (bLeftNew != bRightNew && pTerrain != nullptr) {
        // One new column: a strided walk down it.
        const LONG x = bLeftNew ? left : right;
        // The top row has been tried by now and the bottom row comes last, so the walk covers only
        // what lies between.
        const BYTE* p = pTerrain + (size_t)(top + 1) * nWidth + (size_t)x;
        for (LONG y = top + 1; y < bottom; ++y, p += nWidth)
            if (terrainTable[*p] != CSEARCHBITMAP_IMPASSABLE && fits(x, y))
                return TRUE;
    } else if (bLeftNew || bRightNew) {
        for (LONG y = top + 1; y < bottom; ++y)
            if ((bLeftNew && open(left, y) && fits(left, y)) || (bRightNew && open(right, y) && fits(right, y)))
                return TRUE;
    }
    // A ring flattened to a single row has already been tried as the top one.
    return bottom != top && row(bottom);
}

// Goes outward, so the first hit is among the nearest, with distance taken as the larger of the
// two axis distances. Ring 0 is the cell itself. A 100 x 50 map gives rings 0 to 49.
BOOL CSearchBitmap::SearchRings(const POINT& cell, SHORT nDirection, const BYTE* terrainTable, BYTE nPersonalSpace,
                                POINT& found)
{
    for (int i = 0; i < m_gridSize.cx && i < m_gridSize.cy; ++i)
        if (SearchRing(cell, i, nDirection, terrainTable, nPersonalSpace, found))
            return TRUE;
    return FALSE;
}

POINT CSearchBitmap::GetNearestOpenSquare(const POINT& cell, const BYTE* terrainTable, BYTE nPersonalSpace,
                                          SHORT nDirection)
{
    SN_ASSERT(terrainTable != NULL, nullptr);
    // The result starts as the asked cell and is returned unchanged when nothing fits, so getting
    // it back does not prove that it is open.
    POINT found = cell;
    if (SearchRings(cell, nDirection, terrainTable, nPersonalSpace, found))
        return found;
    // Only these directions cut the rings. For any other value the first pass already searched all
    // round, and a second would repeat it.
    const bool bPreferred = nDirection >= 0 && nDirection <= 14 && nDirection % 2 == 0;
    if (bPreferred && SearchRings(cell, -1, terrainTable, nPersonalSpace, found))
        return found;
    return cell;
}

// Fixes what GetPathCost will see. The buffer must hold a byte for each cell of the map, and both
// it and the table are kept by pointer, so they must outlive the search.
void CSearchBitmap::SnapshotDynamicCost(const BYTE* terrainTable, BYTE* pBuffer, BYTE nSearchMode,
                                        BYTE nPersonalSpace)
{
    {
        // The lock covers just the copy, so an object being added or removed appears in it whole
        // or not at all.
        CCriticalSectionGuard guard(m_critSect);
        const size_t nCells = (size_t)m_gridSize.cx * (size_t)m_gridSize.cy;
        if (m_pDynamicCost != nullptr)
            memcpy(pBuffer, m_pDynamicCost, nCells);
    }
    m_pSnapshotDynamicCost = pBuffer;
    m_pSnapshotTerrainTable = terrainTable;
    m_snapshotSearchMode = nSearchMode;
    m_snapshotPersonalSpace = nPersonalSpace;
    // Read once here, so that a change of the option cannot mix two price scales within one
    // search.
    m_bSnapshotHugging = TerrainHuggingOn();
}

// Takes back on the copy what AddObject put on the live map for the same cell, size and flag, so
// those marks no longer hinder the search. The live map keeps them.
void CSearchBitmap::RemoveFromSnapshot(const POINT& cell, BYTE nPersonalSpace, BOOL bOccupantFlag)
{
    if (nPersonalSpace == 0 || m_pSnapshotDynamicCost == nullptr || cell.x < 0 || cell.y < 0 ||
        cell.x >= GRID_ACTUALX || cell.y >= GRID_ACTUALY)
        return;
    LONG x0, y0, x1, y1;
    ClipSquare(cell, ((int)nPersonalSpace - 1) / 2, x0, y0, x1, y1);
    for (LONG x = x0; x <= x1; ++x)
        for (LONG y = y0; y <= y1; ++y)
            RemoveOccupant(m_pSnapshotDynamicCost[At(x, y)], bOccupantFlag);
}

// Marks just the four corners of the square AddObject would fill: space 3 around (10, 10) marks
// (9, 9), (9, 11), (11, 9) and (11, 11). Corners off the grid are skipped.
void CSearchBitmap::AddSnapshotCorners(const POINT& cell, BYTE nPersonalSpace, BOOL bOccupantFlag)
{
    if (m_pSnapshotDynamicCost == nullptr)
        return;
    const LONG r = ((int)nPersonalSpace - 1) / 2;
    const POINT aCorners[4] = {{cell.x - r, cell.y - r}, {cell.x - r, cell.y + r}, {cell.x + r, cell.y - r},
                               {cell.x + r, cell.y + r}};
    for (const POINT& corner : aCorners)
        if (OnGrid(corner.x, corner.y))
            AddOccupant(m_pSnapshotDynamicCost[At(corner.x, corner.y)], bOccupantFlag);
}

// Ranks the three terrain codes it knows from 1 to 3; 0 stands for a code it does not.
BYTE CSearchBitmap::GetBlockingLevel(BYTE nCode)
{
    switch (nCode) {
    case 0: return 1;
    case 10: return 2;
    case 13: return 3;
    default:
        // The code comes from the area's map and the caller's table: reported, not fatal.
        SnReport(__LINE__, __FILE__, "FALSE");
        return 0;
    }
}
