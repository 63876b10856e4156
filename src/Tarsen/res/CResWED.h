// CResWED.h — an area's tile layout (type 1001, WED V1.3): overlays with their tilemaps
// and tile-index tables, doors and their tile cells.
#pragma once
#include <vector>

#include "sarnic/res/CResParsed.h"

constexpr int CRESWED_HEADER_BYTES = 32;
constexpr int CRESWED_OVERLAY_BYTES = 24;
constexpr int CRESWED_TILEMAP_ENTRY_BYTES = 10;
constexpr int CRESWED_DOOR_BYTES = 26;
constexpr int CRESWED_SECONDARY_HEADER_BYTES = 20;
constexpr int CRESWED_POLYGON_BYTES = 18;
constexpr int CRESWED_WALL_GROUP_BYTES = 4;
constexpr int CRESWED_VERTEX_BYTES = 4;
constexpr int CRESWED_WALL_GROUP_WIDTH = 640;  // pixels of the area per wall group
constexpr int CRESWED_WALL_GROUP_HEIGHT = 480;

// Every accessor gives null (or 0) when the kind is not parsed; each table it points into
// has been checked to lie inside the file.
class CResWED : public CResParsed {
public:
    CResWED();
    ~CResWED() override;

    // The 24-byte overlay record i, null past the overlay count.
    const BYTE* GetOverlay(DWORD nOverlay) const;
    // The 10-byte tilemap entry of cell (x, y), null outside the overlay.
    const BYTE* GetTilemapEntry(DWORD nOverlay, int x, int y) const;
    const BYTE* GetTilemapEntryByIndex(DWORD nOverlay, DWORD nEntry) const;
    // The overlay's tile-index table (16-bit entries) and the bytes from it to the end of
    // the file, which bound every index read from it.
    const BYTE* GetTileIndexTable(DWORD nOverlay, DWORD* pnBytes = nullptr) const;
    DWORD GetDoorCount() const;
    const BYTE* GetDoors() const;
    // The 26-byte door record n (taken as 16 bits), null past the door count.
    const BYTE* GetDoor(DWORD nDoor) const;
    const BYTE* GetDoorTileCells(DWORD* pnBytes = nullptr) const;
    const BYTE* GetSecondaryTable(DWORD* pnBytes = nullptr) const;
    // The three table offsets of the secondary header (at 4, 8 and 12), 0 when not parsed.
    DWORD GetSecondaryOffset(int n) const;

    // The walls: groups of 640 x 480 pixels of the area (ceil of overlay 0's size across and
    // down), each a first index and a count into the polygon index table; polygons of 18 bytes
    // (first vertex, vertex count, flags, a byte, bounding box min x, max x, min y, max y) and
    // their vertices (x, y). Each gives null, or FALSE, for what the file does not hold.
    DWORD GetWallGroupsAcross() const;
    DWORD GetWallGroupsDown() const;
    const BYTE* GetWallGroup(DWORD nGroup) const;
    DWORD GetPolygonCount() const;
    const BYTE* GetPolygon(DWORD nPolygon) const;
    // Entry n of the polygon index table.
    BOOL GetPolygonIndex(DWORD n, WORD& nPolygon) const;
    BOOL HasPolygonIndexTable() const { return m_bParsed && m_nSecondaryTable != 0; }
    // The polygon's vertices when all of them lie in the file; null otherwise.
    const BYTE* GetVertices(DWORD nFirst, DWORD nCount) const;

    // Doors and tiled objects switch their pictures in the demanded data: the tilemap entry
    // n of overlay 0, and the 18-byte wall polygon at a byte offset of the file; null when
    // outside the overlay or the file.
    BYTE* GetWritableTilemapEntry(DWORD nEntry);
    BYTE* GetWritablePolygonAt(uint64_t nOffset);

protected:
    BOOL Parse(BYTE* pData, DWORD nSize, CString& sReason) override;
    void Clear() override;

private:
    struct COverlay {
        WORD nWidth;
        WORD nHeight;
        DWORD nTilemap;
        DWORD nTileIndex;
    };
    const BYTE* At(DWORD nOffset, DWORD* pnBytes) const;

    BYTE* m_pFile = nullptr;
    DWORD m_nSize = 0;
    DWORD m_nOverlays = 0;
    DWORD m_nDoors = 0;
    DWORD m_nOverlayTable = 0;
    DWORD m_nDoorTable = 0;
    DWORD m_nDoorTileCells = 0;
    DWORD m_aSecondary[3] = {};
    DWORD m_nSecondaryTable = 0;
    DWORD m_nPolygons = 0;
    DWORD m_nSecondaryHeader = 0;
    std::vector<COverlay> m_aOverlays;
};
