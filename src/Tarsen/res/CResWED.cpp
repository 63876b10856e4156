// Every table is checked against the file when it is parsed, so the accessors only check
// indices. The tile-index tables, the door tile cells and the secondary table have no
// length of their own here: their offsets are checked, and the accessors hand out the
// bytes left so that their readers stay inside the file.
#include "Tarsen/res/CResWED.h"

#include "sarnic/core/CByteReader.h"
#include "platform/CString.h"

CResWED::CResWED() = default;

CResWED::~CResWED() = default;

BOOL CResWED::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    if (!HasHeader(pData, nSize, "WED V1.3")) {
        sReason = "header is not WED V1.3";
        return FALSE;
    }
    CByteReader rd(pData, nSize);
    rd.Seek(8);
    DWORD nOverlays = rd.ReadU32();     // 0x08
    DWORD nDoors = rd.ReadU32();        // 0x0C
    DWORD nOverlayTable = rd.ReadU32(); // 0x10
    DWORD nSecondary = rd.ReadU32();    // 0x14
    DWORD nDoorTable = rd.ReadU32();    // 0x18
    DWORD nDoorTileCells = rd.ReadU32(); // 0x1C
    // One test covers all six header reads above; their values must not be used before it.
    if (rd.Failed()) {
        sReason = "header cut short";
        return FALSE;
    }
    // The product is taken in 64 bits: in 32 bits, 178956971 overlays * 24 would wrap to 8 and
    // pass.
    if (!rd.Holds(nOverlayTable, (uint64_t)nOverlays * CRESWED_OVERLAY_BYTES)) {
        sReason.Format("%u overlays at %u pass the end", nOverlays, nOverlayTable);
        return FALSE;
    }
    if (!rd.Holds(nDoorTable, (uint64_t)nDoors * CRESWED_DOOR_BYTES)) {
        sReason.Format("%u doors at %u pass the end", nDoors, nDoorTable);
        return FALSE;
    }
    // The door tile cells have only a start to check. An offset equal to the file size passes and
    // leaves zero bytes to read.
    if (!rd.Holds(nSecondary, CRESWED_SECONDARY_HEADER_BYTES) || nDoorTileCells > nSize) {
        sReason = "secondary header or door tile cells outside the file";
        return FALSE;
    }
    // The table is known to fit by now, so a corrupt count cannot ask for more entries than the
    // file has room for.
    std::vector<COverlay> aOverlays(nOverlays);
    for (DWORD n = 0; n < nOverlays; ++n) {
        COverlay& overlay = aOverlays[n];
        rd.Seek((uint64_t)nOverlayTable + (uint64_t)n * CRESWED_OVERLAY_BYTES);
        overlay.nWidth = rd.ReadU16();  // 0
        overlay.nHeight = rd.ReadU16(); // 2
        rd.Skip(12);
        overlay.nTilemap = rd.ReadU32();   // 16
        overlay.nTileIndex = rd.ReadU32(); // 20
        // An overlay of 80 by 60 cells needs 4800 entries, 48000 bytes. A zero width or height
        // needs none.
        uint64_t nCells = (uint64_t)overlay.nWidth * overlay.nHeight;
        if (!rd.Holds(overlay.nTilemap, nCells * CRESWED_TILEMAP_ENTRY_BYTES) || overlay.nTileIndex > nSize) {
            sReason.Format("overlay %u tables pass the end", n);
            return FALSE;
        }
    }
    // Skips the polygon count at 0, which is read at the end. The three offsets that follow are
    // used as polygons, vertices and wall groups, in that order.
    rd.Seek(nSecondary + 4);
    DWORD aSecondary[3];
    for (DWORD& nOffset : aSecondary)
        nOffset = rd.ReadU32(); // 4, 8, 12
    DWORD nSecondaryTable = rd.ReadU32(); // 16
    // Only the starts are checked here, so the polygon, vertex and wall group accessors test the
    // end of what they return on each call.
    if (rd.Failed() || aSecondary[0] > nSize || aSecondary[1] > nSize || aSecondary[2] > nSize ||
        nSecondaryTable > nSize) {
        sReason = "secondary tables outside the file";
        return FALSE;
    }
    // No member is changed before this point, so a refused file leaves the object as it was.
    m_pFile = pData;
    m_nSize = nSize;
    m_nOverlays = nOverlays;
    m_nDoors = nDoors;
    m_nOverlayTable = nOverlayTable;
    m_nDoorTable = nDoorTable;
    m_nDoorTileCells = nDoorTileCells;
    for (int n = 0; n < 3; ++n)
        m_aSecondary[n] = aSecondary[n];
    m_nSecondaryTable = nSecondaryTable;
    m_nSecondaryHeader = nSecondary;
    // The count is kept as the file states it; GetPolygon still tests each record against the file
    // size.
    m_nPolygons = CByteReader::U32At(pData + nSecondary);
    m_aOverlays = std::move(aOverlays);
    return TRUE;
}

void CResWED::Clear()
{
    m_pFile = nullptr;
    m_nSize = 0;
    m_nOverlays = 0;
    m_nDoors = 0;
    m_nOverlayTable = 0;
    m_nDoorTable = 0;
    m_nDoorTileCells = 0;
    for (DWORD& nOffset : m_aSecondary)
        nOffset = 0;
    m_nSecondaryTable = 0;
    m_nPolygons = 0;
    m_nSecondaryHeader = 0;
    m_aOverlays.clear();
}

// The callers pass offsets that Parse found no greater than the file size, so the subtraction
// cannot wrap. An offset at the very end gives a non-null pointer with 0 bytes, so readers must
// heed the count.
const BYTE* CResWED::At(DWORD nOffset, DWORD* pnBytes) const
{
    if (pnBytes != nullptr)
        *pnBytes = m_bParsed ? m_nSize - nOffset : 0;
    return m_bParsed ? m_pFile + nOffset : nullptr;
}

const BYTE* CResWED::GetOverlay(DWORD nOverlay) const
{
    if (!m_bParsed || nOverlay >= m_nOverlays)
        return nullptr;
    return m_pFile + m_nOverlayTable + (uint64_t)nOverlay * CRESWED_OVERLAY_BYTES;
}

const BYTE* CResWED::GetTilemapEntry(DWORD nOverlay, int x, int y) const
{
    if (!m_bParsed || nOverlay >= m_nOverlays)
        return nullptr;
    const COverlay& overlay = m_aOverlays[nOverlay];
    // Both coordinates are tested, since an x equal to the width would otherwise land on the first
    // cell of the next row.
    if (x < 0 || y < 0 || x >= overlay.nWidth || y >= overlay.nHeight)
        return nullptr;
    // Cells are stored row by row: in an overlay 80 wide, cell (3, 2) is entry 2 * 80 + 3 = 163.
    return GetTilemapEntryByIndex(nOverlay, (DWORD)y * overlay.nWidth + (DWORD)x);
}

const BYTE* CResWED::GetTilemapEntryByIndex(DWORD nOverlay, DWORD nEntry) const
{
    if (!m_bParsed || nOverlay >= m_nOverlays)
        return nullptr;
    const COverlay& overlay = m_aOverlays[nOverlay];
    if ((uint64_t)nEntry >= (uint64_t)overlay.nWidth * overlay.nHeight)
        return nullptr;
    return m_pFile + overlay.nTilemap + (uint64_t)nEntry * CRESWED_TILEMAP_ENTRY_BYTES;
}

const BYTE* CResWED::GetTileIndexTable(DWORD nOverlay, DWORD* pnBytes) const
{
    if (!m_bParsed || nOverlay >= m_nOverlays) {
        if (pnBytes != nullptr)
            *pnBytes = 0;
        return nullptr;
    }
    return At(m_aOverlays[nOverlay].nTileIndex, pnBytes);
}

DWORD CResWED::GetDoorCount() const
{
    return m_bParsed ? m_nDoors : 0;
}

// A parsed file without doors still gives a pointer, so GetDoorCount must bound the reading.
const BYTE* CResWED::GetDoors() const
{
    return m_bParsed ? m_pFile + m_nDoorTable : nullptr;
}

const BYTE* CResWED::GetDoor(DWORD nDoor) const
{
    // The upper half is dropped before the range test: 65537 asks for door 1.
    WORD nIndex = (WORD)nDoor;
    if (!m_bParsed || nIndex >= m_nDoors)
        return nullptr;
    return m_pFile + m_nDoorTable + (uint64_t)nIndex * CRESWED_DOOR_BYTES;
}

const BYTE* CResWED::GetDoorTileCells(DWORD* pnBytes) const
{
    return At(m_nDoorTileCells, pnBytes);
}

const BYTE* CResWED::GetSecondaryTable(DWORD* pnBytes) const
{
    return At(m_nSecondaryTable, pnBytes);
}

DWORD CResWED::GetSecondaryOffset(int n) const
{
    // An n outside 0 to 2 also gives 0, the same answer as for an unparsed file.
    return m_bParsed && n >= 0 && n < 3 ? m_aSecondary[n] : 0;
}

DWORD CResWED::GetWallGroupsAcross() const
{
    if (!m_bParsed || m_aOverlays.empty())
        return 0;
    // Rounds up so that a partly covered group counts: 25 cells are 1600 pixels, and (1600 + 639)
    // / 640 gives 3.
    return ((DWORD)m_aOverlays[0].nWidth * 64 + CRESWED_WALL_GROUP_WIDTH - 1) / CRESWED_WALL_GROUP_WIDTH;
}

DWORD CResWED::GetWallGroupsDown() const
{
    if (!m_bParsed || m_aOverlays.empty())
        return 0;
    // Likewise downwards: 20 cells are 1280 pixels, and (1280 + 479) / 480 gives 3.
    return ((DWORD)m_aOverlays[0].nHeight * 64 + CRESWED_WALL_GROUP_HEIGHT - 1) / CRESWED_WALL_GROUP_HEIGHT;
}

const BYTE* CResWED::GetWallGroup(DWORD nGroup) const
{
    // Without overlays both factors are 0, so every group is refused.
    if (!m_bParsed || (uint64_t)nGroup >= (uint64_t)GetWallGroupsAcross() * GetWallGroupsDown())
        return nullptr;
    uint64_t nAt = (uint64_t)m_aSecondary[2] + (uint64_t)nGroup * CRESWED_WALL_GROUP_BYTES;
    return nAt + CRESWED_WALL_GROUP_BYTES <= m_nSize ? m_pFile + nAt : nullptr;
}

DWORD CResWED::GetPolygonCount() const
{
    return m_bParsed ? m_nPolygons : 0;
}

const BYTE* CResWED::GetPolygon(DWORD nPolygon) const
{
    if (!m_bParsed || nPolygon >= m_nPolygons)
        return nullptr;
    uint64_t nAt = (uint64_t)m_aSecondary[0] + (uint64_t)nPolygon * CRESWED_POLYGON_BYTES;
    return nAt + CRESWED_POLYGON_BYTES <= m_nSize ? m_pFile + nAt : nullptr;
}

BOOL CResWED::GetPolygonIndex(DWORD n, WORD& nPolygon) const
{
    // A table offset of 0 counts as no table, even in a parsed file.
    if (!HasPolygonIndexTable())
        return FALSE;
    uint64_t nAt = (uint64_t)m_nSecondaryTable + (uint64_t)n * 2;
    // On failure nPolygon keeps the caller's value.
    if (nAt + 2 > m_nSize)
        return FALSE;
    nPolygon = CByteReader::U16At(m_pFile + nAt);
    return TRUE;
}

const BYTE* CResWED::GetVertices(DWORD nFirst, DWORD nCount) const
{
    if (!m_bParsed)
        return nullptr;
    uint64_t nAt = (uint64_t)m_aSecondary[1] + (uint64_t)nFirst * CRESWED_VERTEX_BYTES;
    // A count of 0 still gives a pointer if the start is not past the end of the file.
    return nAt + (uint64_t)nCount * CRESWED_VERTEX_BYTES <= m_nSize ? m_pFile + nAt : nullptr;
}

BYTE* CResWED::GetWritableTilemapEntry(DWORD nEntry)
{
    // Borrows the bounds check of the reading accessor, so both accept the same entries.
    if (GetTilemapEntryByIndex(0, nEntry) == nullptr)
        return nullptr;
    // These are the bytes the reading accessors return, so a change shows through them at once.
    return m_pFile + m_aOverlays[0].nTilemap + (uint64_t)nEntry * CRESWED_TILEMAP_ENTRY_BYTES;
}

BYTE* CResWED::GetWritablePolygonAt(uint64_t nOffset)
{
    if (!m_bParsed || nOffset + CRESWED_POLYGON_BYTES > m_nSize)
        return nullptr;
    // The offset counts from the start of the file, not from the polygon table; the caller must
    // pass the start of a record.
    return m_pFile + nOffset;
}
