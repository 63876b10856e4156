// Rays walk search-map cells (16 x 12 pixels) and mark visibility cells (32 x 32): three
// visibility rows cover eight search rows. A ray stops behind the first opaque run, unless
// a higher wall follows (a level-2 wall seen over a level-1 one); rays cast upward light the
// faces of walls above the wall cell as well.
// The map is written a byte at a time without the lock while the main thread reads it: the
// bytes are relaxed atomics, so a frame sees each cell either before or after a change.
// A viewer may stand outside the map (creatures stand up to 100 pixels out): cells off the
// map are skipped rather than written.
#include "Tarsen/areas/CVisibility.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CSearchBitmap.h"
#include "Tarsen/game/COrvGame.h"

namespace {

// Search row of the first search cell of visibility row cy, and back.
constexpr LONG CVISIBILITY_SEARCH_ROW[3] = {0, 2, 5};
// Both grids meet every 96 pixels, after 8 search rows of 12 and 3 visibility rows of 32. Search
// rows 0 and 1 fall to the first visibility row, 2 to 4 to the second, 5 to 7 to the third.
constexpr LONG CVISIBILITY_VIS_ROW[8] = {0, 0, 1, 1, 1, 2, 2, 2};
constexpr int CVISIBILITY_BLIT_TRIES = 8;

LONG SearchRowOf(LONG cy)
{
    // Row 4 gives 2 + 8 = 10, and VisRowOf(10) gives 1 + 3 = 4 again. Both functions need a row of
    // 0 or more, as a negative remainder would index before the table.
    return CVISIBILITY_SEARCH_ROW[cy % 3] + 8 * (cy / 3);
}

LONG VisRowOf(LONG sy)
{
    return CVISIBILITY_VIS_ROW[sy % 8] + 3 * (sy / 8);
}

// Pixel corners of a tile's four 32 x 32 quadrants, in the order in which GetTileCodes fills its
// codes.
const POINT s_aQuadrants[4] = {{0, 0}, {32, 0}, {0, 32}, {32, 32}};

} // namespace

CVisibility::CVisibility()
{
    BuildSightTables();
}

CVisibility::~CVisibility() = default;

BOOL CVisibility::InitMap(CGameArea* pArea)
{
    // A map still held must go through FreeMap before another area is set up.
    SN_ASSERT(m_pMap == NULL, nullptr);
    // The extra cell covers a partial one at the edge and gives the last tiles a far corner to
    // read: 640 pixels make 20 + 1 = 21 columns.
    const LONG nWidth = pArea->m_nWidth / CVISIBILITY_CELL + 1;
    const LONG nHeight = pArea->m_nHeight / CVISIBILITY_CELL + 1;
    // Checked before the sides are narrowed to SHORT and multiplied.
    if (pArea->m_nWidth < 0 || pArea->m_nHeight < 0 || nWidth > CVISIBILITY_MAX_SIDE ||
        nHeight > CVISIBILITY_MAX_SIDE) {
        LogPrintf("Area %s: %d x %d pixels is too large for its visibility map\n",
                  (LPCSTR)pArea->m_resRef.FormatResRef(), (int)pArea->m_nWidth, (int)pArea->m_nHeight);
        return FALSE;
    }
    m_nWidth = (SHORT)nWidth;
    m_nHeight = (SHORT)nHeight;
    m_nMapSize = nWidth * nHeight;
    m_pMap.reset(new std::atomic<BYTE>[(size_t)m_nMapSize]);
    // Each cell is set explicitly rather than relying on what new leaves in the atomics; 0 means
    // neither seen nor explored.
    for (LONG i = 0; i < m_nMapSize; ++i)
        m_pMap[i].store(0, std::memory_order_relaxed);
    for (LONG& nId : m_aViewerIds)
        nId = -1;
    m_pSearchBitmap = &pArea->m_search;
    m_pArea = pArea;
    m_bOutdoor = (pArea->GetAreaType() & CGAMEAREA_TYPE_OUTDOOR) ? 1 : 0;
    return TRUE;
}

void CVisibility::FreeMap()
{
    // GetTileCodes takes the same lock, so the map cannot be released while it reads the corners.
    CCriticalSectionGuard guard(m_critSect);
    m_pMap.reset();
    m_nWidth = m_nHeight = 0;
    // A size of 0 makes the index tests fail and the loops over all cells end at once.
    m_nMapSize = 0;
    for (LONG& nId : m_aViewerIds)
        nId = -1;
}

// Free slots hold -1, so FindSlot(-1) finds one. That is why the functions taking a viewer's id
// turn -1 away separately.
int CVisibility::FindSlot(LONG nObjectId) const
{
    for (int i = 0; i < CVISIBILITY_VIEWERS; ++i)
        if (m_aViewerIds[i] == nObjectId)
            return i;
    return -1;
}

// A viewer that already has a slot keeps it, but the cells it lit from an earlier place are not
// cleared here; MoveViewer does that.
BOOL CVisibility::AddViewer(const POINT& ptWorld, LONG nObjectId, const BYTE* sightTable)
{
    // The viewer's own slot first: taking a free one before it would give one viewer two.
    int nSlot = FindSlot(nObjectId);
    if (nSlot < 0)
        nSlot = FindSlot(-1);
    if (nSlot < 0)
        return FALSE;
    m_aViewerIds[nSlot] = nObjectId;
    // Each slot owns one bit of every map byte, slot 3 for example 0x08. Several viewers can light
    // one cell, and removing one leaves the others' bits.
    UpdateViewer(ptWorld, (BYTE)(1 << nSlot), sightTable);
    return TRUE;
}

void CVisibility::RemoveViewer(const POINT& ptWorld, LONG nObjectId)
{
    const int nSlot = FindSlot(nObjectId);
    if (nSlot < 0 || nObjectId == -1)
        return;
    m_aViewerIds[nSlot] = -1;
    // The cells to clear are worked out from ptWorld, not remembered, so it must be the point from
    // which the viewer's sight was last cast.
    ClearEllipse(ptWorld, (BYTE)(1 << nSlot));
}

void CVisibility::MoveViewer(const POINT& ptOld, const POINT& ptNew, LONG nObjectId, const BYTE* sightTable)
{
    const int nSlot = FindSlot(nObjectId);
    if (nSlot < 0 || nObjectId == -1)
        return;
    // Cleared before the new cast: the two ellipses usually overlap, and the other order would
    // wipe out fresh sight.
    ClearEllipse(ptOld, (BYTE)(1 << nSlot));
    UpdateViewer(ptNew, (BYTE)(1 << nSlot), sightTable);
}

BOOL CVisibility::IsViewer(LONG nObjectId) const
{
    return nObjectId != -1 && FindSlot(nObjectId) >= 0;
}

BOOL CVisibility::IsTileVisible(LONG nIndex) const
{
    return nIndex >= 0 && nIndex < m_nMapSize && m_pMap &&
           (m_pMap[nIndex].load(std::memory_order_relaxed) & CVISIBILITY_VISIBLE_MASK) != 0;
}

BOOL CVisibility::IsTileExplored(LONG nIndex) const
{
    return nIndex >= 0 && nIndex < m_nMapSize && m_pMap &&
           (m_pMap[nIndex].load(std::memory_order_relaxed) & CVISIBILITY_EXPLORED) != 0;
}

BYTE CVisibility::GetCell(LONG nIndex) const
{
    return nIndex >= 0 && nIndex < m_nMapSize && m_pMap ? m_pMap[nIndex].load(std::memory_order_relaxed) : 0;
}

void CVisibility::SetAllTilesExplored()
{
    for (LONG i = 0; i < m_nMapSize; ++i)
        m_pMap[i].fetch_or(CVISIBILITY_EXPLORED, std::memory_order_relaxed);
}

void CVisibility::SetAllTilesUnexplored()
{
    for (LONG i = 0; i < m_nMapSize; ++i)
        m_pMap[i].fetch_and((BYTE)~CVISIBILITY_EXPLORED, std::memory_order_relaxed);
}

// Works on the bits of the whole mask, not of one viewer, and leaves the explored bit as it is.
// Any value but 1 clears.
void CVisibility::SetAllVisible(BYTE bFlag)
{
    for (LONG i = 0; i < m_nMapSize; ++i) {
        if (bFlag == 1)
            m_pMap[i].fetch_or(CVISIBILITY_VISIBLE_MASK, std::memory_order_relaxed);
        else
            m_pMap[i].fetch_and((BYTE)~CVISIBILITY_VISIBLE_MASK, std::memory_order_relaxed);
    }
}

void CVisibility::BuildSightTables()
{
    m_nRowSteps =
        CVidMode::GetEllipseSteps(m_nHorizontalRadius, m_nVerticalRadius, m_aRowSteps, CVISIBILITY_MAX_STEPS);
    // The same ellipse with its radii swapped: the first table follows the flat top and bottom,
    // this one the steep sides. WalkOutline needs both to match the radii.
    m_nColumnSteps =
        CVidMode::GetEllipseSteps(m_nVerticalRadius, m_nHorizontalRadius, m_aColumnSteps, CVISIBILITY_MAX_STEPS);
}

// Calls fnTarget for the cells on the outline, some of them more than once. The ellipse is an even
// number of cells wide, centred between columns cx and cx + 1, which is why the right side mirrors
// the left with an extra 1. The last argument is TRUE for targets in the top half and the centre
// row, whose rays light wall faces.
template <class F> void CVisibility::WalkOutline(LONG cx, LONG cy, F fnTarget) const
{
    // Top and bottom of the ellipse, from its rows inward.
    for (int nPass = 0; nPass < 2; ++nPass) {
        const BOOL bTop = nPass == 0;
        LONG row = bTop ? cy - m_nVerticalRadius : cy + m_nVerticalRadius;
        for (int i = 0; i < m_nRowSteps; ++i) {
            fnTarget(cx - i, row, bTop);
            fnTarget(cx + i + 1, row, bTop);
            // At a step the column is visited on both the old and the new row, so the outline has
            // no diagonal gap for rays to miss.
            if (m_aRowSteps[i] == 1) {
                row += bTop ? 1 : -1;
                fnTarget(cx - i, row, bTop);
                fnTarget(cx + i + 1, row, bTop);
            }
        }
    }
    // Left and right sides, from the centre row up, then below it down.
    LONG left = cx - m_nHorizontalRadius + 1, right = cx + m_nHorizontalRadius;
    for (int k = 0; k <= m_nColumnSteps; ++k) {
        const LONG row = cy - k;
        fnTarget(left, row, TRUE);
        fnTarget(right, row, TRUE);
        // The loop runs one past the table to reach the last row, hence the test of k before the
        // entry is read.
        if (k < m_nColumnSteps && m_aColumnSteps[k] == 1) {
            ++left;
            --right;
            fnTarget(left, row, TRUE);
            fnTarget(right, row, TRUE);
        }
    }
    left = cx - m_nHorizontalRadius + 1;
    right = cx + m_nHorizontalRadius;
    // The lower half starts at cy + 1, so the step between the centre row and that one is taken
    // before the loop.
    if (m_nColumnSteps > 0 && m_aColumnSteps[0] == 1) {
        ++left;
        --right;
    }
    for (int k = 0; k < m_nColumnSteps; ++k) {
        const LONG row = cy + 1 + k;
        fnTarget(left, row, FALSE);
        fnTarget(right, row, FALSE);
        if (k + 1 < m_nColumnSteps && m_aColumnSteps[k + 1] == 1) {
            ++left;
            --right;
            fnTarget(left, row, FALSE);
            fnTarget(right, row, FALSE);
        }
    }
}

void CVisibility::UpdateViewer(const POINT& ptWorld, BYTE nSlotBit, const BYTE* sightTable)
{
    // A viewer without a sight table lights nothing, though it keeps its slot.
    if (!m_pMap || m_pSearchBitmap == nullptr || sightTable == nullptr)
        return;
    const POINT viewerCell{ptWorld.x / CVISIBILITY_CELL, ptWorld.y / CVISIBILITY_CELL};
    const POINT viewerSearchCell{ptWorld.x / CSearchBitmap::CELL_WIDTH, ptWorld.y / CSearchBitmap::CELL_HEIGHT};
    // Only the outline is aimed at; the cells inside are lit by the rays on their way.
    // UpdateViewer only adds bits, so old sight must be cleared beforehand.
    WalkOutline(viewerCell.x, viewerCell.y, [&](LONG tx, LONG ty, BOOL bWallFace) {
        CastRay(viewerCell, viewerSearchCell, tx, ty, CRay{nSlotBit, sightTable, bWallFace});
    });
    // The first sight in the visible area gives the sound listener its place, at the view.
    COrvGame* pGame = m_pArea != nullptr ? m_pArea->m_pGame : nullptr;
    if (pGame != nullptr && pGame->GetVisibleArea() == m_pArea && g_pSarnic != nullptr) {
        int x = 0, y = 0, z = 0;
        g_pSarnic->cSoundMixer.GetListenPosition(x, y, z);
        if (x == -1 && y == -1)
            m_pArea->m_cViewport.m_bViewMoved = TRUE;
    }
}

void CVisibility::SetTileVisible(LONG vx, LONG vy, BYTE nSlotBit, LONG& nLastMarked)
{
    if (!OnMap(vx, vy))
        return;
    const LONG nIndex = vy * m_nWidth + vx;
    // Neighbouring search cells often share a visibility cell, two columns by two or three rows;
    // remembering the last one saves repeated atomic writes.
    if (nIndex == nLastMarked)
        return;
    // The explored bit is set along with the viewer's own and stays when ClearEllipse takes the
    // sight away.
    m_pMap[nIndex].fetch_or((BYTE)(nSlotBit | CVISIBILITY_EXPLORED), std::memory_order_relaxed);
    nLastMarked = nIndex;
}

// A wall of level 3 hit in row 10 lights rows 10, 9 and 8. Stopping at nTargetRow keeps the marks
// within the rows that ClearEllipse later goes through.
void CVisibility::MarkWallFace(LONG vx, LONG vy, BYTE nLevel, LONG nTargetRow, BYTE nSlotBit, LONG& nLastMarked)
{
    SetTileVisible(vx, vy, nSlotBit, nLastMarked);
    for (LONG nUp = 1; nUp < nLevel; ++nUp)
        if (vy - nUp >= nTargetRow)
            SetTileVisible(vx, vy - nUp, nSlotBit, nLastMarked);
}

void CVisibility::CastRay(const POINT& viewerCell, const POINT& viewerSearchCell, LONG tx, LONG ty,
                          const CRay& ray)
{
    int x1 = viewerCell.x, y1 = viewerCell.y, x2 = tx, y2 = ty;
    const RECT rMap{0, 0, m_nWidth - 1, m_nHeight - 1};
    // Only the clipped end is used afterwards. The walk starts from the viewer's own search cell,
    // which may lie outside the map, so the cells on the way are still checked.
    if (!ClipLine(x1, y1, x2, y2, rMap))
        return;
    const BOOL bLastColumn = x2 == m_nWidth - 1;
    const BOOL bLastRow = y2 == m_nHeight - 1;
    LONG sx = viewerSearchCell.x, sy = viewerSearchCell.y;
    // Two search columns make one visibility column; the ray aims at the first search cell of its
    // target.
    const LONG ex = 2 * x2, ey = SearchRowOf(y2);
    // The set-up of Bresenham's line with dy kept negative, so that one error term serves both
    // axes.
    const LONG dx = std::abs(ex - sx), dy = -std::abs(ey - sy);
    const LONG stepX = sx < ex ? 1 : -1, stepY = sy < ey ? 1 : -1;
    LONG nError = dx + dy;
    BOOL bBlocked = FALSE;
    BYTE nLastLevel = 0;
    LONG nLastMarked = -1;
    for (;;) {
        const BOOL bEnd = sx == ex && sy == ey;
        // A ray that ends in the last column or row marks that edge level with its current cell,
        // without asking the search map.
        if (bLastColumn && !bBlocked) {
            SetTileVisible(m_nWidth - 1, VisRowOf(std::max<LONG>(sy, 0)), ray.nSlotBit, nLastMarked);
        } else if (bLastRow && !bBlocked) {
            SetTileVisible(std::max<LONG>(sx, 0) / 2, m_nHeight - 1, ray.nSlotBit, nLastMarked);
        } else {
            BYTE nCode = 0;
            const BYTE nCost = m_pSearchBitmap->GetCost(POINT{sx, sy}, ray.sightTable, &nCode, m_bOutdoor);
            if (nCost == CSEARCHBITMAP_IMPASSABLE) {
                bBlocked = TRUE;
                const BYTE nLevel = CSearchBitmap::GetBlockingLevel(nCode);
                // A lower wall behind a higher one is hidden and ends the ray. Level 1 followed by
                // level 2 goes on, as does a run of equal levels.
                if (nLevel < nLastLevel)
                    return;
                nLastLevel = nLevel;
                if (ray.bWallFace) {
                    // Only rays to the upper half get here, as they meet the side of the wall that
                    // faces the viewer.
                    if (sx >= 0 && sy >= 0)
                        MarkWallFace(sx / 2, VisRowOf(sy), nLevel, y2, ray.nSlotBit, nLastMarked);
                    if (bEnd)
                        return;
                }
            } else if (bBlocked) {
                // The first open cell behind a wall ends the ray and is not lit.
                return;
            }
        }
        // Negative cells are left out before the conversion: -1 / 2 is 0 and would light column 0,
        // and VisRowOf takes no negative row.
        if (sx >= 0 && sy >= 0)
            SetTileVisible(sx / 2, VisRowOf(sy), ray.nSlotBit, nLastMarked);
        if (bEnd)
            return;
        // Both tests use the error from before the step, so one pass can move diagonally. With dx
        // 4 and dy -2 the path from (0,0) is (1,1), (2,1), (3,2), (4,2).
        const LONG e2 = 2 * nError;
        if (e2 >= dy) {
            nError += dy;
            sx += stepX;
        }
        if (e2 <= dx) {
            nError += dx;
            sy += stepY;
        }
    }
}

// Clears the viewer's bit over the filled ellipse instead of casting the rays again, so walls or a
// sight table that changed since do not matter to it.
void CVisibility::ClearEllipse(const POINT& ptWorld, BYTE nSlotBit)
{
    if (!m_pMap)
        return;
    const LONG cx = ptWorld.x / CVISIBILITY_CELL, cy = ptWorld.y / CVISIBILITY_CELL;
    const LONG nTop = cy - m_nVerticalRadius - 1;
    // One spare row above and below the outline: a vertical radius of 10 gives 23 rows, from cy -
    // 11 to cy + 11.
    const LONG nRows = 2 * (LONG)m_nVerticalRadius + 3;
    // The starting values are the wrong way round, so a row the outline never touches has its left
    // beyond its right and is skipped below.
    std::vector<LONG> aLeft((size_t)nRows, INT_MAX), aRight((size_t)nRows, INT_MIN);
    WalkOutline(cx, cy, [&](LONG tx, LONG ty, BOOL) {
        const LONG r = ty - nTop;
        if (r < 0 || r >= nRows)
            return;
        aLeft[(size_t)r] = std::min(aLeft[(size_t)r], tx);
        aRight[(size_t)r] = std::max(aRight[(size_t)r], tx);
    });
    const BYTE nKeep = (BYTE)~nSlotBit;
    for (LONG r = 0; r < nRows; ++r) {
        const LONG y = nTop + r;
        if (y < 0 || y >= m_nHeight || aLeft[(size_t)r] > aRight[(size_t)r])
            continue;
        const LONG x0 = std::max<LONG>(aLeft[(size_t)r], 0);
        const LONG x1 = std::min<LONG>(aRight[(size_t)r], m_nWidth - 1);
        // Only this slot's bit goes; explored cells and other viewers' sight stay.
        for (LONG x = x0; x <= x1; ++x)
            m_pMap[y * m_nWidth + x].fetch_and(nKeep, std::memory_order_relaxed);
    }
}

BYTE CVisibility::GetCornerCode(LONG nCell) const
{
    // Corner order: the cell itself, below it, below right, right. The high four bits tell which
    // corners are out of sight, the low four which are unexplored. Both left corners explored but
    // out of sight give 0x30.
    const LONG aCorners[4] = {nCell, nCell + m_nWidth, nCell + m_nWidth + 1, nCell + 1};
    BYTE nCode = 0;
    for (int i = 0; i < 4; ++i) {
        const LONG n = aCorners[i];
        // An index off the map reads as 0, so it counts as unseen and unexplored.
        const BYTE nByte = n >= 0 && n < m_nMapSize && m_pMap ? m_pMap[n].load(std::memory_order_relaxed) : 0;
        if ((nByte & CVISIBILITY_VISIBLE_MASK) == 0)
            nCode |= (BYTE)(0x10 << i);
        if ((nByte & CVISIBILITY_EXPLORED) == 0)
            nCode |= (BYTE)(1 << i);
    }
    return nCode;
}

void CVisibility::GetTileCodes(SHORT nTileIndex, BYTE aCodes[4])
{
    CCriticalSectionGuard guard(m_critSect);
    const LONG nAcross = m_nWidth / 2;
    if (nAcross <= 0 || nTileIndex < 0) {
        // Without a map all corners count as unexplored, and the tile is drawn black.
        aCodes[0] = aCodes[1] = aCodes[2] = aCodes[3] = 0xFF;
        return;
    }
    const LONG nColumn = nTileIndex % nAcross, nRow = nTileIndex / nAcross;
    // A tile covers two cells each way. On a map 21 cells wide tile 13 is column 3 of row 1, so n
    // = 2 * (3 + 21) = 48, which is cell 6 of map row 2.
    const LONG n = 2 * (nColumn + m_nWidth * nRow);
    aCodes[0] = GetCornerCode(n);
    aCodes[1] = GetCornerCode(n + 1);
    if (n + m_nWidth < m_nMapSize) {
        aCodes[2] = GetCornerCode(n + m_nWidth);
        aCodes[3] = GetCornerCode(n + m_nWidth + 1);
    }
}

void CVisibility::BlitMask(CVidMode* pMode, IDirectDrawSurface* pSurface, int nQuadrant, DWORD nSurface,
                           DWORD nQuarter, DWORD dwMirror)
{
    IDirectDrawSurface* pMask = pMode != nullptr ? pMode->GetSurface(nSurface) : nullptr;
    if (pMask == nullptr)
        return;
    RECT rSource;
    CVidMode::GetQuadrantRect(nQuarter, rSource);
    const POINT at = s_aQuadrants[nQuadrant];
    // A surface lost for good must not hold the draw for ever: the tries are counted.
    for (int nTry = 0; nTry < CVISIBILITY_BLIT_TRIES; ++nTry) {
        HRESULT hr;
        // BltFast cannot mirror, so a turned mask needs the slower Blt with its effects structure,
        // whose dwSize DirectDraw requires.
        if (dwMirror == 0) {
            hr = g_pSarnic->cVideo.cSoftBlt.BltFast(pSurface, (DWORD)at.x, (DWORD)at.y, pMask, &rSource,
                                                    DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
        } else {
            RECT rDest{at.x, at.y, at.x + 32, at.y + 32};
            DDBLTFX fx{};
            fx.dwSize = sizeof(fx);
            fx.dwDDFX = dwMirror;
            hr = g_pSarnic->cVideo.cSoftBlt.Blt(pSurface, &rDest, pMask, &rSource,
                                                DDBLT_KEYSRC | DDBLT_DDFX | DDBLT_WAIT, &fx);
        }
        if (pMode->CheckResults(hr))
            return;
    }
}

void CVisibility::FillQuadrant(CVidMode* pMode, IDirectDrawSurface* pSurface, int nQuadrant)
{
    if (pMode == nullptr)
        return;
    const POINT at = s_aQuadrants[nQuadrant];
    RECT rDest{at.x, at.y, at.x + 32, at.y + 32};
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    // Black goes through the same brightness and contrast as other colours, so the fill follows
    // the display settings.
    fx.dwFillColor = pMode->ColorToPixel(pMode->ApplyBrightnessContrast(RGB(0, 0, 0)));
    for (int nTry = 0; nTry < CVISIBILITY_BLIT_TRIES; ++nTry)
        if (pMode->CheckResults(g_pSarnic->cVideo.cSoftBlt.Blt(pSurface, &rDest, nullptr, nullptr,
                                                                DDBLT_COLORFILL | DDBLT_WAIT, &fx)))
            return;
}

void CVisibility::DimTile(CVidMode* pMode, IDirectDrawSurface* pSurface, const BYTE aCodes[4])
{
    // BOTH joins DirectDraw's left-right mirror (2) and up-down mirror (4), which turns a mask by
    // half a circle.
    constexpr DWORD FOG1 = CVIDORV_SURFACE_FOG1, FOG2 = CVIDORV_SURFACE_FOG2, BOTH = 6;
    for (int q = 0; q < 4; ++q) {
        const BYTE c = aCodes[q];
        const BYTE h = (BYTE)(c >> 4), u = (BYTE)(c & 0x0F);
        // Below 48 the high four bits are under 3, at most one hidden corner in the first two, and
        // no mask is drawn. When the same corners are also unexplored, DarkenTile's black mask
        // takes that shape instead.
        if (c < 48 || u == h)
            continue;
        switch (h) {
        // Opposite shapes share a mask: 3 is the left edge, and 12, the right edge, is the same
        // quarter turned by half a circle.
        case 3: BlitMask(pMode, pSurface, q, FOG2, 5, 0); break;
        case 6: BlitMask(pMode, pSurface, q, FOG2, 4, BOTH); break;
        case 7: BlitMask(pMode, pSurface, q, FOG2, 7, BOTH); break;
        case 9: BlitMask(pMode, pSurface, q, FOG2, 4, 0); break;
        case 11: BlitMask(pMode, pSurface, q, FOG2, 6, 0); break;
        case 12: BlitMask(pMode, pSurface, q, FOG2, 5, BOTH); break;
        case 13: BlitMask(pMode, pSurface, q, FOG2, 7, 0); break;
        case 14: BlitMask(pMode, pSurface, q, FOG2, 6, BOTH); break;
        case 15: BlitMask(pMode, pSurface, q, FOG1, 3, 0); break;
        default: break;
        }
    }
}

void CVisibility::DarkenTile(CVidMode* pMode, IDirectDrawSurface* pSurface, const BYTE aCodes[4])
{
    if (pSurface == nullptr)
        return;
    // The half-dark masks go first, so that the black of unexplored ground lies over them.
    DimTile(pMode, pSurface, aCodes);
    constexpr DWORD FOG1 = CVIDORV_SURFACE_FOG1, BOTH = 6;
    for (int q = 0; q < 4; ++q) {
        switch (aCodes[q] & 0x0F) {
        case 3: BlitMask(pMode, pSurface, q, FOG1, 1, 0); break;
        case 6: BlitMask(pMode, pSurface, q, FOG1, 0, BOTH); break;
        // Three dark corners use one quarter in four positions: as it stands only the bottom right
        // is clear (11), and mirroring moves that clear corner to the top right (7), bottom left
        // (13) or top left (14).
        case 7: BlitMask(pMode, pSurface, q, FOG1, 2, DDBLTFX_MIRRORUPDOWN); break;
        case 9: BlitMask(pMode, pSurface, q, FOG1, 0, 0); break;
        case 11: BlitMask(pMode, pSurface, q, FOG1, 2, 0); break;
        case 12: BlitMask(pMode, pSurface, q, FOG1, 1, BOTH); break;
        case 13: BlitMask(pMode, pSurface, q, FOG1, 2, DDBLTFX_MIRRORLEFTRIGHT); break;
        case 14: BlitMask(pMode, pSurface, q, FOG1, 2, BOTH); break;
        // All four corners unexplored need no soft edge, so the quadrant is filled outright.
        case 15: FillQuadrant(pMode, pSurface, q); break;
        default: break;
        }
    }
}

// Packs the explored bits eight cells to a byte, lowest bit first; current sight is not stored. On
// TRUE the caller owns the array and releases it with delete[]. On a FALSE return the outputs are
// null and 0.
BOOL CVisibility::MarshalExplored(BYTE** ppData, DWORD* pnData) const
{
    SN_ASSERT(ppData != NULL && pnData != NULL, nullptr);
    *ppData = nullptr;
    *pnData = 0;
    if (!m_pMap)
        return FALSE;
    // Rounded up: 357 cells take 45 bytes, with three bits to spare in the last.
    const DWORD nBytes = (DWORD)((m_nMapSize + 7) / 8);
    // The trailing parentheses zero the array, which the loop relies on since it only sets bits.
    BYTE* pData = new (std::nothrow) BYTE[nBytes]();
    if (pData == nullptr)
        return FALSE;
    for (LONG i = 0; i < m_nMapSize; ++i)
        if (m_pMap[i].load(std::memory_order_relaxed) & CVISIBILITY_EXPLORED)
            pData[i / 8] |= (BYTE)(1 << (i % 8));
    *ppData = pData;
    *pnData = nBytes;
    return TRUE;
}

// Reads the layout MarshalExplored writes. Bits are only added, so cells already explored stay so
// even where the data have a 0.
BOOL CVisibility::UnmarshalExplored(const BYTE* pData, DWORD nData)
{
    // The bytes come from a saved area: a short one explores what it covers, a long one no
    // more than the map.
    if (pData == nullptr || nData == 0 || !m_pMap)
        return FALSE;
    const DWORD nBytes = std::min<DWORD>(nData, (DWORD)((m_nMapSize + 7) / 8));
    for (DWORD k = 0; k < nBytes; ++k)
        for (int j = 0; j < 8; ++j) {
            const LONG nCell = (LONG)(k * 8 + (DWORD)j);
            // The spare bits of the last byte can point past the map, so each cell is checked as
            // well as the byte count.
            if ((pData[k] & (1 << j)) && nCell < m_nMapSize)
                m_pMap[nCell].fetch_or(CVISIBILITY_EXPLORED, std::memory_order_relaxed);
        }
    return TRUE;
}
