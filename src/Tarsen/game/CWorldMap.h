// CWorldMap.h — the travel map: its maps, the areas on each and the links that join them,
// read from a world-map resource ("WMAPV1.0", type 1015), changed while the game runs and
// written back into the save folder.
#pragma once
#include <memory>
#include <vector>

#include "sarnic/res/CResRef.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class C2daTable;

constexpr DWORD CWORLDMAP_HEADER_BYTES = 16;
constexpr DWORD CWORLDMAPDATA_BYTES = 184;
constexpr DWORD CWORLDMAPAREA_BYTES = 240;
constexpr DWORD CWORLDMAPLINKS_BYTES = 216;
constexpr int CWORLDMAP_NAME_BYTES = 8;
constexpr int CWORLDMAP_TEXT_BYTES = 32;
constexpr int CWORLDMAP_LINK_GROUPS = 4;
constexpr int CWORLDMAP_ENCOUNTERS = 5;
constexpr DWORD CWORLDMAP_NO_INDEX = 0xFFFFFFFF;

constexpr DWORD CWORLDMAPAREA_FLAGS_VISIBLE = 0x1;   // shown; both ends of a route have it
constexpr DWORD CWORLDMAPAREA_FLAGS_REVEALED = 0x2;  // set with VISIBLE, cleared alone
constexpr DWORD CWORLDMAPAREA_FLAGS_REACHABLE = 0x4; // the route search may enter it

// The header's two values after the signature and version.
struct CWorldMapHeader {
    DWORD m_nMapCount = 0;
    DWORD m_nMapOffset = 0;
};

// One map: 184 bytes. Bytes the game does not interpret are kept to be written back.
struct CWorldMapData {
    BYTE m_mosaic[CWORLDMAP_NAME_BYTES] = {};    // 0x00 background
    DWORD m_nWidth = 0;                          // 0x08
    DWORD m_nHeight = 0;                         // 0x0C
    BYTE m_aKept10[16] = {};                     // 0x10
    DWORD m_nAreas = 0;                          // 0x20
    DWORD m_nAreasOffset = 0;                    // 0x24
    DWORD m_nLinksOffset = 0;                    // 0x28
    DWORD m_nLinks = 0;                          // 0x2C
    BYTE m_iconCell[CWORLDMAP_NAME_BYTES] = {};  // 0x30 the area icons' cell animation
    BYTE m_aKept38[128] = {};                    // 0x38
};

// One area on a map: 240 bytes. Link group g is m_anLinkCount[g] links from m_anFirstLink[g].
struct CWorldMapArea {
    BYTE m_area[CWORLDMAP_NAME_BYTES] = {};      // 0x00 the name FindArea compares
    BYTE m_aKept08[8] = {};                      // 0x08
    char m_szTitle[CWORLDMAP_TEXT_BYTES] = {};   // 0x10 NUL-terminated within the field
    DWORD m_dwFlags = 0;                         // 0x30
    WORD m_nIconSequence = 0;                    // 0x34
    WORD m_nKept36 = 0;                          // 0x36
    DWORD m_x = 0;                               // 0x38
    DWORD m_y = 0;                               // 0x3C
    DWORD m_nCaption = 0xFFFFFFFF;               // 0x40 string reference, -1 none
    BYTE m_aKept44[12] = {};                     // 0x44
    DWORD m_anFirstLink[CWORLDMAP_LINK_GROUPS] = {}; // 0x50 + 8g
    DWORD m_anLinkCount[CWORLDMAP_LINK_GROUPS] = {}; // 0x54 + 8g
    BYTE m_aKept70[128] = {};                    // 0x70
};

// One link: 216 bytes.
struct CWorldMapLinks {
    DWORD m_nDestArea = 0;                       // 0x00 an area of the same map
    char m_szEntrance[CWORLDMAP_TEXT_BYTES] = {}; // 0x04
    DWORD m_nTravel = 0;                         // 0x24 the route search's cost
    DWORD m_dwArrivalFlags = 0;                  // 0x28
    BYTE m_aEncounters[CWORLDMAP_ENCOUNTERS][CWORLDMAP_NAME_BYTES] = {}; // 0x2C
    DWORD m_nEncounterChance = 0;                // 0x54 percent
    BYTE m_aKept58[128] = {};                    // 0x58
};

class CWorldMap {
public:
    CWorldMap() = default;
    CWorldMap(const CWorldMap&) = delete;
    CWorldMap& operator=(const CWorldMap&) = delete;

    // Empties the map: no name, no maps.
    void Clear();

    // Discards the contents and reads the world-map resource of that name. A damaged file
    // (no data, fewer than 16 bytes, no maps, a record or link group outside its table) is
    // refused with one log line: FALSE, and the map stays empty. Update thread.
    BOOL Unmarshal(const CResRef& resRef);
    // The same over bytes held by the caller; the name is kept for Marshal.
    BOOL Unmarshal(const BYTE* pData, DWORD nData, const CResRef& resRef);
    // The file image of the current contents; the offsets in the map entries are recomputed
    // (areas of all maps first, then links) and stored in memory too.
    std::vector<BYTE> Marshal();
    // Writes the image as m_cResRef into the folder (named after the resource, WORLDMAP.WMP);
    // FALSE when it cannot be written. With pWritten, the image is left there.
    BOOL Marshal(const CString& sDirectory, std::vector<BYTE>* pWritten = nullptr);

    // Accessors for our own callers: an index out of range is fatal. Indices from a peer are
    // checked with IsArea first.
    DWORD GetMapCount() const { return m_cHeader.m_nMapCount; }
    const CResRef& GetResRef() const { return m_cResRef; }
    CWorldMapData& GetMap(DWORD nMap);
    DWORD GetAreaCount(DWORD nMap);
    CWorldMapArea& GetArea(DWORD nMap, DWORD nArea);
    CWorldMapLinks& GetLink(DWORD nMap, DWORD nLink);
    BOOL IsArea(DWORD nMap, DWORD nArea) const
    {
        return nMap < m_cHeader.m_nMapCount && nArea < m_aData[nMap].m_nAreas;
    }
    // Doubled in double-size mode.
    void GetMapSize(DWORD nMap, LONG& nWidth, LONG& nHeight);
    static void GetAreaPosition(const CWorldMapArea& area, LONG& x, LONG& y);

    // The index of the area that AREALOAD's row for the name (column 1) names; FALSE when the
    // table lacks the name or no area carries the name it gives.
    BOOL FindArea(DWORD nMap, const CResRef& area, DWORD& nArea);
    // The same with the table given.
    BOOL FindArea(DWORD nMap, const CResRef& area, DWORD& nArea, const C2daTable& areaLoad);
    // The area's links: group 1, 3, 2, 4, each ascending. Links whose destination is not an
    // area of the map are left out (the reader logged them).
    std::vector<DWORD> GetAreaLinks(DWORD nMap, DWORD nArea);
    // The first link of the area's list that leads to nDstArea; CWORLDMAP_NO_INDEX when none.
    DWORD FindLinkToArea(DWORD nMap, DWORD nArea, DWORD nDstArea);
    // The lowest area whose list holds the link; CWORLDMAP_NO_INDEX when none.
    DWORD FindAreaOfLink(DWORD nMap, DWORD nLink);
    // The links to travel from source to destination, the first leaving the source; empty
    // for the source itself, null when the destination cannot be reached over REACHABLE
    // areas. Both ends must be VISIBLE (fatal otherwise).
    std::unique_ptr<std::vector<DWORD>> FindRoute(DWORD nMap, DWORD nSrcArea, DWORD nDstArea);

    // On sets REVEALED and VISIBLE, off clears REVEALED; nothing for an unknown name.
    void SetAreaVisible(DWORD nMap, const CResRef& area, BOOL bOn);
    // On sets VISIBLE and REACHABLE, off clears REACHABLE.
    void SetAreaReachable(DWORD nMap, const CResRef& area, BOOL bOn);
    // 0, 1 or 2 by the area's number (characters from the third): up to 3999, up to 5999,
    // above; 0 for a name shorter than four characters.
    static DWORD GetMapForArea(const CResRef& area);
    // That of the game's visible area.
    static DWORD GetMapForCurrentArea();

private:
    BOOL Refuse(LPCSTR pszReason);
    BOOL ReadMap(const BYTE* pData, DWORD nData, DWORD nMap);
    void LogBadDestinations(DWORD nMap);

    CResRef m_cResRef;
    CWorldMapHeader m_cHeader;
    std::vector<CWorldMapData> m_aData;
    // One array per map, empty when the map has none.
    std::vector<std::vector<CWorldMapArea>> m_aAreas;
    std::vector<std::vector<CWorldMapLinks>> m_aLinks;
};
