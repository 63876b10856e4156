// The tile definition is changed where it is held in memory: a cell's state word (bit 1: the
// secondary tile shows) is what the viewport reads, and a wall's flag bit 1 takes it out of
// the wall tests. Every offset the door entry gives is checked against the file first.
#include "Tarsen/areas/CTiledObject.h"

#include <algorithm>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/COrvanith.h"
#include "Tarsen/res/CResWED.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Byte offsets within a door entry. The cell fields and polygon counts are read as 16-bit values,
// the polygon offsets as 32-bit ones.
constexpr DWORD DOOR_FIRST_CELL = 10;
constexpr DWORD DOOR_CELL_COUNT = 12;
constexpr DWORD DOOR_POLYGON_COUNTS = 14; // first list, then the second
constexpr DWORD DOOR_POLYGON_OFFSETS = 18;
constexpr WORD DOOR_NO_POLYGONS = 0xFFFF;
constexpr DWORD POLYGON_FLAGS = 8;
constexpr DWORD CELL_STATE = 8;

// The cell's primary tile (the first of its tile-index range), -1 when the table lacks it.
LONG PrimaryTile(CResWED& wed, const BYTE* pCell)
{
    DWORD nBytes = 0;
    const BYTE* pTable = wed.GetTileIndexTable(0, &nBytes);
    // The cell's first word indexes a table of 16-bit entries. Index 5 lies at bytes 10 and 11, so
    // the table must hold at least 12 bytes.
    const uint64_t nAt = (uint64_t)CByteReader::U16At(pCell) * 2;
    if (pTable == nullptr || nAt + 2 > nBytes)
        return -1;
    return CByteReader::U16At(pTable + nAt);
}

} // namespace

CTiledObject::~CTiledObject()
{
    // The area's list holds plain pointers, so an overlay has to take itself out before it is
    // gone.
    Detach();
}

void CTiledObject::Init(CGameArea* pArea, const CResRef& name, WORD nRequestedState)
{
    // Leaving the former list first keeps a second Init from entering the same object twice.
    Detach();
    m_pArea = pArea;
    if (pArea != nullptr)
        pArea->m_tiledObjects.push_back(this);
    m_name = name;
    m_pResWed = pArea != nullptr ? pArea->GetWED() : nullptr;
    m_nRequestedState = nRequestedState;
    // Bind arranges only the walls. A requested secondary state waits for the next SetState, which
    // sees that the two states differ.
    m_nCurrentState = STATE_PRIMARY;
    Bind();
}

void CTiledObject::Reattach(CResWED* pWED)
{
    m_pResWed = pWED;
    // Reset so that a secondary state still requested counts as a change again and SetState
    // applies it to the new definition.
    m_nCurrentState = STATE_PRIMARY;
    Bind();
}

void CTiledObject::Detach()
{
    if (m_pArea == nullptr)
        return;
    std::vector<CTiledObject*>& aList = m_pArea->m_tiledObjects;
    aList.erase(std::remove(aList.begin(), aList.end(), this), aList.end());
    m_pArea = nullptr;
}

void CTiledObject::Bind()
{
    m_nDoorEntry = -1;
    if (m_pResWed == nullptr)
        return;
    const DWORD nDoors = m_pResWed->GetDoorCount();
    // The first entry with the name wins when there are duplicates.
    for (DWORD n = 0; n < nDoors && n <= 0xFFFF; ++n) {
        const BYTE* pDoor = m_pResWed->GetDoor(n);
        if (pDoor != nullptr && CResRef(pDoor) == m_name) {
            m_nDoorEntry = (LONG)n;
            break;
        }
    }
    if (m_nDoorEntry == -1) {
        // Area data may name an entry the tile definition lacks: the object stays without
        // a picture of its own.
        SnReport(__LINE__, __FILE__, "Tiled object resref not found");
        return;
    }
    SetPolygonList(0, FALSE);
    SetPolygonList(1, TRUE);
}

void CTiledObject::SetPolygonList(int nList, BOOL bInactive)
{
    // Both callers have made sure that m_nDoorEntry is a found entry and not -1.
    const BYTE* pDoor = m_pResWed != nullptr ? m_pResWed->GetDoor((DWORD)m_nDoorEntry) : nullptr;
    if (pDoor == nullptr)
        return;
    // For list 1 the count lies at 14 + 2 = 16 and the offset at 18 + 4 = 22.
    const WORD nCount = CByteReader::U16At(pDoor + DOOR_POLYGON_COUNTS + 2 * nList);
    if (nCount == DOOR_NO_POLYGONS)
        return;
    const DWORD nOffset = CByteReader::U32At(pDoor + DOOR_POLYGON_OFFSETS + 4 * nList);
    for (WORD i = 0; i < nCount; ++i) {
        // The sum is taken in 64 bits so that a large offset from the file cannot wrap to a small
        // one. A null polygon ends the list; those before it stay switched.
        BYTE* pPolygon = m_pResWed->GetWritablePolygonAt((uint64_t)nOffset + (uint64_t)i * CRESWED_POLYGON_BYTES);
        if (pPolygon == nullptr)
            return;
        if (bInactive)
            pPolygon[POLYGON_FLAGS] |= POLYGON_INACTIVE;
        else
            pPolygon[POLYGON_FLAGS] &= (BYTE)~POLYGON_INACTIVE;
    }
}

void CTiledObject::SetState(COrvanith* pViewport)
{
    if (m_nRequestedState == m_nCurrentState || m_nDoorEntry == -1)
        return;
    if (m_pResWed == nullptr)
        return;
    if (m_nRequestedState != STATE_PRIMARY && m_nRequestedState != STATE_SECONDARY) {
        SnReport(__LINE__, __FILE__, "CTiledObject::SetState: bad state");
        return;
    }
    m_nCurrentState = m_nRequestedState;
    const BOOL bPrimary = m_nCurrentState == STATE_PRIMARY;
    const BYTE* pDoor = m_pResWed->GetDoor((DWORD)m_nDoorEntry);
    DWORD nBytes = 0;
    const BYTE* pCells = m_pResWed->GetDoorTileCells(&nBytes);
    if (pDoor != nullptr && pCells != nullptr) {
        const DWORD nFirst = CByteReader::U16At(pDoor + DOOR_FIRST_CELL);
        const DWORD nCount = CByteReader::U16At(pDoor + DOOR_CELL_COUNT);
        // The entry's cells are a run in a table of 16-bit tilemap indices. With nBytes 20 the
        // last index read is 9, since 9 * 2 + 2 = 20.
        for (DWORD i = 0; i < nCount && (uint64_t)(nFirst + i) * 2 + 2 <= nBytes; ++i) {
            BYTE* pCell = m_pResWed->GetWritableTilemapEntry(CByteReader::U16At(pCells + (nFirst + i) * 2));
            if (pCell == nullptr)
                continue;
            // The state word is written low byte first; 1 and 2 both fit the low byte.
            pCell[CELL_STATE] = (BYTE)m_nCurrentState;
            pCell[CELL_STATE + 1] = 0;
            const LONG nPrimary = PrimaryTile(*m_pResWed, pCell);
            // Read as signed, so 0xFFFF becomes -1 and the cell has no secondary tile to swap
            // with.
            const LONG nSecondary = (SHORT)CByteReader::U16At(pCell + 4);
            if (pViewport != nullptr && nPrimary != -1 && nSecondary != -1) {
                if (bPrimary)
                    pViewport->SwapCachedTile(nSecondary, nPrimary);
                else
                    pViewport->SwapCachedTile(nPrimary, nSecondary);
            }
        }
    }
    // The lists are opposites: the one switched off in one state is switched on in the other.
    SetPolygonList(0, !bPrimary);
    SetPolygonList(1, bPrimary);
}
