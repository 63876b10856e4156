#include "Tarsen/areas/CGameTrigger.h"

#include <algorithm>

#include "sarnic/core/CByteReader.h"

namespace {

constexpr DWORD RECORD_KIND = 0x20;
constexpr DWORD RECORD_FLAGS = 0x60;
constexpr DWORD RECORD_TRAPPED = 0x6C;
constexpr DWORD RECORD_TRAP_DETECTED = 0x6E;

} // namespace

void CGameTrigger::ReadState(const BYTE* pRecord)
{
    m_nRegionKind = CByteReader::U16At(pRecord + RECORD_KIND);
    m_dwFlags = CByteReader::U32At(pRecord + RECORD_FLAGS);
    m_nTrapped = CByteReader::U16At(pRecord + RECORD_TRAPPED);
    m_nTrapDetected = CByteReader::U16At(pRecord + RECORD_TRAP_DETECTED);
}

void CGameTrigger::WriteState(CAreaFileRecord& record)
{
    record.SetU32(RECORD_FLAGS, m_dwFlags);
    record.SetU16(RECORD_TRAPPED, m_nTrapped);
    record.SetU16(RECORD_TRAP_DETECTED, m_nTrapDetected);
}


BOOL CGameTrigger::IsOverPolygon(const POINT& pt) const
{
    if (m_aPolygon.size() < 3 || pt.x < m_rBounding.left || pt.x >= m_rBounding.right || pt.y < m_rBounding.top ||
        pt.y >= m_rBounding.bottom)
        return FALSE;
    BOOL bInside = FALSE;
    for (size_t i = 0, j = m_aPolygon.size() - 1; i < m_aPolygon.size(); j = i++) {
        const POINT& a = m_aPolygon[i];
        const POINT& b = m_aPolygon[j];
        if ((a.y > pt.y) == (b.y > pt.y))
            continue;
        // In 64 bits: outlines come from area files and may reach any coordinate.
        const int64_t nCross = ((int64_t)b.x - a.x) * ((int64_t)pt.y - a.y);
        const int64_t nSpan = (int64_t)b.y - a.y;
        const int64_t nOffset = ((int64_t)pt.x - a.x) * nSpan;
        const bool bLeft = nSpan > 0 ? nOffset < nCross : nOffset > nCross;
        if (bLeft)
            bInside = !bInside;
    }
    return bInside;
}

void CGameTrigger::SetPolygon(const std::vector<POINT>& aPoints)
{
    m_aPolygon = aPoints;
    m_rBounding = {0, 0, 0, 0};
    if (aPoints.empty())
        return;
    m_rBounding = {aPoints[0].x, aPoints[0].y, aPoints[0].x + 1, aPoints[0].y + 1};
    for (const POINT& pt : aPoints) {
        m_rBounding.left = std::min(m_rBounding.left, pt.x);
        m_rBounding.top = std::min(m_rBounding.top, pt.y);
        m_rBounding.right = std::max(m_rBounding.right, pt.x + 1);
        m_rBounding.bottom = std::max(m_rBounding.bottom, pt.y + 1);
    }
}
