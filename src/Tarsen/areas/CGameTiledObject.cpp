/*
 * Keeps the picture and the blocked search-map cells of a two-state object in step with bit 0 of
 * its flags. Reading the record fills the flags, the door entry name and both cell lists; entering
 * the area then starts the overlay and blocks one list. Toggle switches both, and saving puts only
 * the flags back.
 */
#include "Tarsen/areas/CGameTiledObject.h"

#include "Tarsen/areas/CGameArea.h"
#include "sarnic/core/CByteReader.h"

namespace {

constexpr DWORD TILED_RECORD_WED_NAME = 0x20;
constexpr DWORD TILED_RECORD_FLAGS = 0x28;
constexpr int LIST_PRIMARY = 0;
constexpr int LIST_SECONDARY = 1;

void Block(CGameArea* pArea, const std::vector<POINT>& aCells)
{
    if (pArea != nullptr)
        pArea->m_search.AddObstacle(aCells.data(), (WORD)aCells.size(), FALSE);
}

void TiledObjectFree(CGameArea* pArea, const std::vector<POINT>& aCells)
{
    if (pArea != nullptr)
        pArea->m_search.RemoveObstacle(aCells.data(), (WORD)aCells.size());
}

} // namespace

void CGameTiledObject::ReadState(const BYTE* pRecord)
{
    m_dwFlags = CByteReader::U32At(pRecord + TILED_RECORD_FLAGS);
    m_wedName = CResRef(pRecord + TILED_RECORD_WED_NAME);
    m_aPrimarySquares = GetRecord().GetPoints(LIST_PRIMARY);
    m_aSecondarySquares = GetRecord().GetPoints(LIST_SECONDARY);
}

void CGameTiledObject::OnAddedToArea()
{
    m_overlay.Init(m_pArea, m_wedName, (m_dwFlags & FLAG_SECONDARY) != 0 ? STATE_SECONDARY : STATE_PRIMARY);
    Block(m_pArea, (m_dwFlags & FLAG_SECONDARY) != 0 ? m_aSecondarySquares : m_aPrimarySquares);
}

void CGameTiledObject::WriteState(CAreaFileRecord& record)
{
    record.SetU32(TILED_RECORD_FLAGS, m_dwFlags);
}

void CGameTiledObject::Toggle()
{
    // The bit flips first and the rest follows from its new value: going from 0 to 1 requests the
    // secondary picture, frees the primary cells and then blocks the secondary ones.
    m_dwFlags ^= FLAG_SECONDARY;
    const BOOL bSecondary = (m_dwFlags & FLAG_SECONDARY) != 0;
    m_overlay.m_nRequestedState = bSecondary ? STATE_SECONDARY : STATE_PRIMARY;
    TiledObjectFree(m_pArea, bSecondary ? m_aPrimarySquares : m_aSecondarySquares);
    Block(m_pArea, bSecondary ? m_aSecondarySquares : m_aPrimarySquares);
}

void CGameTiledObject::RemoveFromArea()
{
    m_overlay.Detach();
    CAreaRecordObject::RemoveFromArea();
}
