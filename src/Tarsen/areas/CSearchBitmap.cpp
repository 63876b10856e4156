#include "Tarsen/areas/CSearchBitmap.h"

#include "platform/CCriticalSectionGuard.h"

namespace {

constexpr BYTE CSEARCHBITMAP_SHIFT_A = 1; // occupants marked with the occupant flag set
constexpr BYTE CSEARCHBITMAP_SHIFT_B = 4; // the others

BOOL OnGrid(const POINT& pt)
{
    return pt.x >= 0 && pt.y >= 0 && pt.x < CSEARCHBITMAP_GRID && pt.y < CSEARCHBITMAP_GRID;
}

} // namespace

CSearchBitmap::CSearchBitmap() : m_aDynamicCost((size_t)CSEARCHBITMAP_GRID * CSEARCHBITMAP_GRID, 0) {}

void CSearchBitmap::AddObject(const POINT& ptCell, BYTE nPersonalSpace, BYTE bOccupant, BYTE& bMarked)
{
    if (bMarked == 1 || !OnGrid(ptCell))
        return;
    Mark(ptCell, nPersonalSpace, bOccupant, TRUE);
    bMarked = 1;
}

void CSearchBitmap::RemoveObject(const POINT& ptCell, BYTE nPersonalSpace, BYTE bOccupant, BYTE& bMarked)
{
    if (bMarked == 0 || !OnGrid(ptCell))
        return;
    Mark(ptCell, nPersonalSpace, bOccupant, FALSE);
    bMarked = 0;
}

BOOL CSearchBitmap::AreCellsFree(const POINT* pCells, WORD nCount) const
{
    constexpr BYTE CSEARCHBITMAP_OCCUPANTS = (CSEARCHBITMAP_COUNT_MAX << CSEARCHBITMAP_SHIFT_A) |
                                            (CSEARCHBITMAP_COUNT_MAX << CSEARCHBITMAP_SHIFT_B);
    for (WORD i = 0; i < nCount; ++i)
        if (OnGrid(pCells[i]) &&
            (m_aDynamicCost[(size_t)pCells[i].y * CSEARCHBITMAP_GRID + (size_t)pCells[i].x] & CSEARCHBITMAP_OCCUPANTS) != 0)
            return FALSE;
    return TRUE;
}

void CSearchBitmap::Mark(const POINT& ptCell, BYTE nPersonalSpace, BYTE bOccupant, BOOL bAdd)
{
    const LONG r = nPersonalSpace > 0 ? (nPersonalSpace - 1) / 2 : 0;
    const BYTE nShift = bOccupant != 0 ? CSEARCHBITMAP_SHIFT_A : CSEARCHBITMAP_SHIFT_B;
    CCriticalSectionGuard lock(m_lock);
    for (LONG y = ptCell.y - r; y <= ptCell.y + r; ++y)
        for (LONG x = ptCell.x - r; x <= ptCell.x + r; ++x) {
            if (!OnGrid({x, y}))
                continue;
            BYTE& nByte = m_aDynamicCost[(size_t)y * CSEARCHBITMAP_GRID + (size_t)x];
            BYTE nCount = (BYTE)((nByte >> nShift) & CSEARCHBITMAP_COUNT_MAX);
            if (bAdd && nCount < CSEARCHBITMAP_COUNT_MAX)
                ++nCount;
            else if (!bAdd && nCount > 0)
                --nCount;
            nByte = (BYTE)((nByte & ~(CSEARCHBITMAP_COUNT_MAX << nShift)) | (nCount << nShift));
        }
}
