// The area's ground maps and its tests along lines of search-map cells. The maps stay
// demanded from the load to the unload, so every query reads them without a demand of its
// own. Creatures may stand up to 100 pixels outside the area: reads clamp their cell into
// the map, marks off the map are dropped.
// Lines are walked in 1/1024 of a cell: the longer axis a cell a step, the other by the
// slope, both from the centres of the cells.
#include "Tarsen/areas/CGameArea.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "platform/Log.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"
#include "Tarsen/objects/CGameObject.h"

namespace {

// One cell is 1024 units, so WalkLine gets the cell back with a shift by 10. The half unit starts
// a line in the middle of its cell: cell 3 starts at 3584, and 3584 >> 10 is 3.
constexpr LONG CGAMEAREA_FIXED_ONE = 1024;
constexpr LONG CGAMEAREA_FIXED_HALF = 512;

// Heights are 8 less the pixel, so pixel 0 would give 8 and an 8-bit pixel could go far below -7;
// both ends are cut here.
LONG ClampHeight(LONG h)
{
    return std::clamp<LONG>(h, -7, 7);
}

// The colour of a light-map pixel, red in the low byte; FALSE off the map.
BOOL LightAt(CVidBitmap& map, LONG x, LONG y, COLORREF& rgb)
{
    // On FALSE rgb is left as it was, so callers set it beforehand.
    RGBQUAD q{};
    if (!map.GetPixelColor(q, x, y, TRUE))
        return FALSE;
    rgb = RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    return TRUE;
}

BYTE Channel(COLORREF rgb, int nShift)
{
    return (BYTE)(rgb >> nShift);
}

} // namespace

// Only a refused search map fails the load. A light or height map that can't be used has its name
// cleared instead, and the queries then answer with no tint or height 0 when GetRes() is null.
BOOL CGameArea::LoadGroundMaps(CString& sReason)
{
    CResRef light = m_resRef, height = m_resRef, search = m_resRef;
    light += "LM";
    height += "HT";
    search += "SR";
    m_lightMap.SetResRef(light, FALSE);
    if (m_lightMap.m_cResBitmap.Demand() == nullptr)
        m_lightMap.SetResRef(CResRef(), FALSE);
    m_heightMap.SetResRef(height, FALSE);
    if (m_heightMap.m_cResBitmap.Demand() != nullptr) {
        const int nBits = m_heightMap.GetRes()->GetBitCount();
        if (nBits != 4 && nBits != 8) {
            LogPrintf("Height map %s (bitmap): not a 4- or 8-bit bitmap\n", (LPCSTR)height.FormatResRef());
            // The demand above succeeded, so it has to be given back before the name is cleared.
            m_heightMap.m_cResBitmap.Release();
            m_heightMap.SetResRef(CResRef(), FALSE);
        } else {
            m_heightMap.m_nBitCount = (SHORT)nBits;
        }
    } else {
        m_heightMap.SetResRef(CResRef(), FALSE);
    }
    // A search map that is there but refused fails the load: every search and snapshot
    // relies on its size. One that is missing leaves every cell off the grid.
    if (!m_search.Init(this, search) && m_search.GetRes() != nullptr) {
        // The light and height maps keep their demands on this return; UnloadGroundMaps is what
        // releases them.
        sReason = "search map " + search.FormatResRef() + " is not usable";
        return FALSE;
    }
    return TRUE;
}

void CGameArea::UnloadGroundMaps()
{
    // Only a map that still has its resource holds a demand. The release comes before the name is
    // cleared, while the map still refers to that resource.
    if (m_lightMap.GetRes() != nullptr)
        m_lightMap.m_cResBitmap.Release();
    m_lightMap.SetResRef(CResRef(), FALSE);
    if (m_heightMap.GetRes() != nullptr)
        m_heightMap.m_cResBitmap.Release();
    m_heightMap.SetResRef(CResRef(), FALSE);
    // The night map is the area's own: whoever sets it hands it over.
    delete m_pNightLightMap;
    // GetTintColor tests this pointer, and a second unload would delete it again if it were not
    // null.
    m_pNightLightMap = nullptr;
    m_search.Uninit();
    m_visibility.FreeMap();
}

// Finds the byte that holds a cell's mark, or nullptr when there is no grid or the cell is
// dropped. Callers must test the result even with bClamp set.
BYTE* CGameArea::OccupiedByte(LONG cx, LONG cy, BOOL bClamp)
{
    // Rounded up, so a strip narrower than a cell at the right or lower edge still has cells of
    // its own.
    const LONG nWidth = (m_nWidth + CGAMEAREA_CELL_WIDTH - 1) / CGAMEAREA_CELL_WIDTH;
    const LONG nHeight = (m_nHeight + CGAMEAREA_CELL_HEIGHT - 1) / CGAMEAREA_CELL_HEIGHT;
    if (nWidth <= 0 || nHeight <= 0 || m_aOccupied.empty())
        return nullptr;
    if (bClamp) {
        cx = std::clamp<LONG>(cx, 0, nWidth - 1);
        cy = std::clamp<LONG>(cy, 0, nHeight - 1);
    } else if (cx < 0 || cy < 0 || cx >= nWidth || cy >= nHeight) {
        return nullptr;
    }
    // Two neighbouring cells share a byte, and rows follow each other without padding: in a grid 5
    // wide, cell (4,0) and cell (0,1) both give index 2.
    const size_t nIndex = ((size_t)cy * (size_t)nWidth + (size_t)cx) / 2;
    return nIndex < m_aOccupied.size() ? &m_aOccupied[nIndex] : nullptr;
}

// The mark is a flag added on top of the byte's lower value, not a count. A byte already marked is
// left alone, so one clear undoes repeated marks.
void CGameArea::SetCellOccupied(const POINT& pt)
{
    BYTE* pByte = OccupiedByte(pt.x / CGAMEAREA_CELL_WIDTH, pt.y / CGAMEAREA_CELL_HEIGHT, FALSE);
    // The signs are tested on the point because division truncates toward zero: x = -5 would
    // otherwise count as column 0.
    if (pt.x >= 0 && pt.y >= 0 && pByte != nullptr && *pByte < CGAMEAREA_OCCUPIED)
        *pByte += CGAMEAREA_OCCUPIED;
}

void CGameArea::ClearCellOccupied(const POINT& pt)
{
    BYTE* pByte = OccupiedByte(pt.x / CGAMEAREA_CELL_WIDTH, pt.y / CGAMEAREA_CELL_HEIGHT, FALSE);
    // Subtracting only where the mark is present keeps the byte from wrapping and restores the
    // lower value.
    if (pt.x >= 0 && pt.y >= 0 && pByte != nullptr && *pByte >= CGAMEAREA_OCCUPIED)
        *pByte -= CGAMEAREA_OCCUPIED;
}

LONG CGameArea::GetHeight(const POINT& pt, BYTE nListType)
{
    if (nListType == CGameObject::LIST_TOP || m_heightMap.GetRes() == nullptr)
        return 0;
    SIZE size{0, 0};
    if (!m_heightMap.GetImageDimensions(size, TRUE) || size.cx <= 0 || size.cy <= 0)
        return 0;
    const LONG cx = std::clamp<LONG>(pt.x / CGAMEAREA_CELL_WIDTH, 0, size.cx - 1);
    const LONG cy = std::clamp<LONG>(pt.y / CGAMEAREA_CELL_HEIGHT, 0, size.cy - 1);
    // Pixel 8 is level ground: pixel 3 gives 5 and pixel 15 gives -7.
    LONG h = ClampHeight(8 - (LONG)m_heightMap.GetPixelValue(cx, cy, TRUE));
    // In the front list an occupied cell lowers the height by 7, with -7 as the floor: 2 becomes
    // -5, and -3 becomes -7.
    if (nListType == CGameObject::LIST_FRONT) {
        const BYTE* pByte = OccupiedByte(pt.x / CGAMEAREA_CELL_WIDTH, pt.y / CGAMEAREA_CELL_HEIGHT, TRUE);
        if (pByte != nullptr && *pByte >= CGAMEAREA_OCCUPIED)
            h = std::max<LONG>(h - 7, -7);
    }
    return h;
}

COLORREF CGameArea::GetTintColor(const POINT& pt, BYTE nListType)
{
    if (nListType == CGameObject::LIST_TOP || m_lightMap.GetRes() == nullptr)
        return CGAMEAREA_NO_TINT;
    SIZE size{0, 0};
    if (!m_lightMap.GetImageDimensions(size, TRUE) || size.cx <= 0 || size.cy <= 0)
        return CGAMEAREA_NO_TINT;
    // The pixel is clamped rather than the cell, so the offsets fx and fy further down can't be
    // negative when they are cast to DWORD.
    const LONG x = std::clamp<LONG>(pt.x, 0, size.cx * CGAMEAREA_CELL_WIDTH - 1);
    const LONG y = std::clamp<LONG>(pt.y, 0, size.cy * CGAMEAREA_CELL_HEIGHT - 1);
    // Outside extended-night areas the day map alone is read, whatever lighting the viewport
    // requests.
    BOOL bFirst = TRUE, bSecond = FALSE;
    if (GetAreaType() & CGAMEAREA_TYPE_EXTENDED_NIGHT) {
        bFirst = (m_cViewport.m_nRequestedLighting & CORVANITH_LIGHT_DAY) != 0;
        bSecond = (m_cViewport.m_nRequestedLighting & CORVANITH_LIGHT_NIGHT) != 0;
    }
    const BOOL bNight = bSecond && m_pNightLightMap != nullptr && m_pNightLightMap->GetRes() != nullptr;
    // With night alone requested and no night map to read, the video mode's global tint stands in.
    // If day is requested too, the day map is used by itself.
    if (bSecond && !bFirst && !bNight) {
        CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
        return pMode != nullptr ? pMode->GetGlobalTintColor() : CGAMEAREA_NO_TINT;
    }
    const LONG cx = x / CGAMEAREA_CELL_WIDTH, cy = y / CGAMEAREA_CELL_HEIGHT;
    const POINT aCells[4] = {{cx, cy}, {cx + 1, cy}, {cx, cy + 1}, {cx + 1, cy + 1}};
    COLORREF aColours[4] = {};
    for (int i = 0; i < 4; ++i) {
        COLORREF day = 0, night = 0;
        BOOL bDay = bFirst && LightAt(m_lightMap, aCells[i].x, aCells[i].y, day);
        BOOL bHasNight = bNight && LightAt(*m_pNightLightMap, aCells[i].x, aCells[i].y, night);
        // A neighbour past the right or lower edge repeats the first cell's colour; left at black
        // it would darken the border.
        if (i > 0 && !(bDay || bHasNight)) {
            aColours[i] = aColours[0];
            continue;
        }
        if (bDay && bHasNight) {
            // The light level weighs day against night: day 200 and night 100 at level 128 give
            // (25600 + 12700) / 256 = 149.
            const DWORD B = m_cViewport.m_nLightLevel;
            COLORREF blend = 0;
            for (int nShift = 0; nShift <= 16; nShift += 8)
                blend |= (COLORREF)(((DWORD)Channel(day, nShift) * B + (DWORD)Channel(night, nShift) * (255 - B)) / 256)
                         << nShift;
            aColours[i] = blend;
        } else {
            aColours[i] = bHasNight ? night : day;
        }
    }
    // The four colours are blended by the pixel's place in the cell, first across, then down. With
    // fx = 4, 100 and 200 give a top of 125; with a bottom of 65 and fy = 3 the result is (125 * 9
    // + 65 * 3) / 12 = 110.
    const DWORD fx = (DWORD)(x % CGAMEAREA_CELL_WIDTH), fy = (DWORD)(y % CGAMEAREA_CELL_HEIGHT);
    COLORREF rgb = 0;
    for (int nShift = 0; nShift <= 16; nShift += 8) {
        const DWORD c00 = Channel(aColours[0], nShift), c10 = Channel(aColours[1], nShift);
        const DWORD c01 = Channel(aColours[2], nShift), c11 = Channel(aColours[3], nShift);
        const DWORD nTop = (c00 * (16 - fx) + c10 * fx) / 16;
        const DWORD nBottom = (c01 * (16 - fx) + c11 * fx) / 16;
        rgb |= (COLORREF)((nTop * (12 - fy) + nBottom * fy) / 12) << nShift;
    }
    return rgb;
}

// Hands fnCell each cell from the start to the end, both included, until it returns FALSE. A
// negative nLimit means no limit; otherwise at most nLimit cells are visited, and running out of
// them still returns TRUE.
template <class F> BOOL CGameArea::WalkLine(POINT from, POINT to, LONG nLimit, F fnCell)
{
    const LONG dx = to.x - from.x, dy = to.y - from.y;
    const LONG nSteps = std::max(std::abs(dx), std::abs(dy));
    LONG fx = from.x * CGAMEAREA_FIXED_ONE + CGAMEAREA_FIXED_HALF;
    LONG fy = from.y * CGAMEAREA_FIXED_ONE + CGAMEAREA_FIXED_HALF;
    LONG stepX, stepY;
    if (std::abs(dx) >= std::abs(dy)) {
        stepX = dx >= 0 ? CGAMEAREA_FIXED_ONE : -CGAMEAREA_FIXED_ONE;
        // Equal ends come through this branch with nSteps 0, hence the guard; the other branch has
        // a dy larger than dx and needs none. From (0,0) to (4,2) the slope is 512, and the rows
        // visited are 0, 1, 1, 2, 2.
        stepY = nSteps != 0 ? dy * CGAMEAREA_FIXED_ONE / nSteps : 0;
    } else {
        stepY = dy >= 0 ? CGAMEAREA_FIXED_ONE : -CGAMEAREA_FIXED_ONE;
        stepX = dx * CGAMEAREA_FIXED_ONE / nSteps;
    }
    for (LONG i = 0; i <= nSteps && (nLimit < 0 || i < nLimit); ++i) {
        const BOOL bEnd = i == nSteps;
        // The last step lands on the end cell itself, whatever the slope's rounding left.
        const POINT cell = bEnd ? to : POINT{fx >> 10, fy >> 10};
        if (!fnCell(cell, bEnd))
            return FALSE;
        fx += stepX;
        fy += stepY;
    }
    return TRUE;
}

// Returns -1 left of or above the area, tested before the division, which would round small
// negatives to tile 0.
LONG CGameArea::VisibilityTileOf(LONG x, LONG y) const
{
    if (x < 0 || y < 0)
        return -1;
    return (y / CVISIBILITY_CELL) * m_visibility.m_nWidth + x / CVISIBILITY_CELL;
}

// The shared body of the sight and walk tests. The cheap refusals come first and the walk last;
// identical points pass before range or grid is looked at.
template <class F>
BOOL CGameArea::CheckLine(const POINT& ptFrom, const POINT& ptTo, BOOL bCheckVisibility, F fnBlocked)
{
    if (ptFrom.x == ptTo.x && ptFrom.y == ptTo.y)
        return TRUE;
    // 64-bit, because the squares of pixel distances can overflow a LONG.
    const int64_t dx = (int64_t)ptTo.x - ptFrom.x, dy = (int64_t)ptTo.y - ptFrom.y;
    const int64_t nRange = (int64_t)CVISIBILITY_CELL * m_visibility.m_nHorizontalRadius;
    // The range is an ellipse: vertical distance counts 4/3, so 90 pixels down weigh as much as
    // 120 across.
    if (dx * dx + (16 * dy * dy) / 9 > nRange * nRange)
        return FALSE;
    const POINT from{ptFrom.x / CGAMEAREA_CELL_WIDTH, ptFrom.y / CGAMEAREA_CELL_HEIGHT};
    const POINT to{ptTo.x / CGAMEAREA_CELL_WIDTH, ptTo.y / CGAMEAREA_CELL_HEIGHT};
    const SIZE grid = m_search.GetGridSize();
    auto inside = [&](const POINT& pt, const POINT& cell) {
        return pt.x >= 0 && pt.y >= 0 && cell.x < grid.cx && cell.y < grid.cy;
    };
    if (!inside(ptFrom, from) || !inside(ptTo, to))
        return FALSE;
    if (from.x == to.x && from.y == to.y)
        return TRUE;
    // The start needs only an explored tile, while the target's tile must be visible now.
    if (bCheckVisibility && (!m_visibility.IsTileExplored(VisibilityTileOf(ptFrom.x, ptFrom.y)) ||
                             !m_visibility.IsTileVisible(VisibilityTileOf(ptTo.x, ptTo.y))))
        return FALSE;
    return WalkLine(from, to, -1, [&](const POINT& cell, BOOL bEnd) -> BOOL {
        // The end cell is not tested, so something standing on a blocked cell can still be
        // reached. The start cell is tested like those between.
        if (bEnd)
            return TRUE;
        if (fnBlocked(cell))
            return FALSE;
        return !bCheckVisibility || m_visibility.IsTileExplored(VisibilityTileOf(cell.x * CGAMEAREA_CELL_WIDTH,
                                                                                 cell.y * CGAMEAREA_CELL_HEIGHT));
    });
}

BOOL CGameArea::CheckLineOfSight(const POINT& ptFrom, const POINT& ptTo, const BYTE* pTerrainTable,
                                 BOOL bCheckVisibility)
{
    SN_ASSERT(pTerrainTable != NULL, nullptr);
    return CheckLine(ptFrom, ptTo, bCheckVisibility, [&](const POINT& cell) {
        // Only the impassable cost blocks; a cell that is merely costly lets the line through.
        return m_search.GetCost(cell, pTerrainTable, nullptr, FALSE) == CSEARCHBITMAP_IMPASSABLE;
    });
}

// Differs from CheckLineOfSight in asking for the cell's cost with the walker's personal space.
// The code that GetCellCost hands back is not used.
BOOL CGameArea::CheckWalkLine(const POINT& ptFrom, const POINT& ptTo, const BYTE* pTerrainTable,
                              BYTE nPersonalSpace, BOOL bCheckVisibility)
{
    SN_ASSERT(pTerrainTable != NULL, nullptr);
    return CheckLine(ptFrom, ptTo, bCheckVisibility, [&](const POINT& cell) {
        BYTE nCode = 0;
        return m_search.GetCellCost(cell, pTerrainTable, nPersonalSpace, &nCode, TRUE) == CSEARCHBITMAP_IMPASSABLE;
    });
}

// On entry cell is the start of the line, on success the first qualifying cell, which may be the
// start itself. On FALSE it is unchanged.
template <class F> BOOL CGameArea::FirstOnLine(const POINT& goal, POINT& cell, LONG nLimit, F fnQualifies)
{
    if (goal.x == cell.x && goal.y == cell.y)
        return FALSE;
    BOOL bFound = FALSE;
    POINT found{};
    // WalkLine takes a negative limit as none, so it is raised to 0 here, which visits no cell and
    // finds nothing.
    WalkLine(cell, goal, std::max<LONG>(nLimit, 0), [&](const POINT& step, BOOL) -> BOOL {
        if (!fnQualifies(step))
            return TRUE;
        // Reaching the goal before any other cell qualifies counts as not found.
        bFound = !(step.x == goal.x && step.y == goal.y);
        found = step;
        return FALSE;
    });
    if (bFound)
        cell = found;
    return bFound;
}

BOOL CGameArea::GetFirstExploredPointOnLine(const POINT& goal, POINT& cell, BYTE nPersonalSpace, LONG nLimit)
{
    return FirstOnLine(goal, cell, nLimit, [&](const POINT& step) {
        // The tile is taken at the cell's centre, where CheckLine uses the cell's upper left
        // corner.
        const LONG nTile = VisibilityTileOf(step.x * CGAMEAREA_CELL_WIDTH + CGAMEAREA_CELL_WIDTH / 2,
                                            step.y * CGAMEAREA_CELL_HEIGHT + CGAMEAREA_CELL_HEIGHT / 2);
        BYTE nCode = 0;
        return m_visibility.IsTileExplored(nTile) &&
               m_search.GetCellCost(step, m_terrainTable, nPersonalSpace, &nCode, FALSE) != CSEARCHBITMAP_IMPASSABLE;
    });
}

// Exploration plays no part here, unlike in GetFirstExploredPointOnLine: the path cost alone
// decides.
BOOL CGameArea::GetFirstPassablePointOnLine(const POINT& goal, POINT& cell, BOOL bCrowd, LONG nLimit)
{
    return FirstOnLine(goal, cell, nLimit, [&](const POINT& step) {
        return m_search.GetPathCost(step.x, step.y, bCrowd) != CSEARCHBITMAP_IMPASSABLE;
    });
}
