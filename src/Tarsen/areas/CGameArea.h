// CGameArea.h — an area of the world: its name, size and sight range, and the three
// drawing lists that hold the ids of its objects. Area loading, the search and visibility
// maps and the viewport come with the areas themselves.
#pragma once
#include <vector>

#include "platform/CCriticalSection.h"
#include "platform/CPtrList.h"
#include "platform/WinTypes.h"
#include "sarnic/res/CResRef.h"
#include "Tarsen/game/CGameObjectNameTable.h"
#include "Tarsen/game/CGameVariableArray.h"

constexpr int CGAMEAREA_VARIABLES = 512; // slots of its variables, buckets of its names
constexpr int CGAMEAREA_SEARCH_CELLS = 320;   // the search map is 320 x 320 cells
constexpr int CGAMEAREA_CELL_WIDTH = 16;      // pixels
constexpr int CGAMEAREA_CELL_HEIGHT = 12;
constexpr BYTE CGAMEAREA_TERRAIN_OPEN = 1;    // what a cell holds until it is set

// Area type bits of the area file's header.
constexpr WORD CGAMEAREA_TYPE_OUTDOOR = 0x1;
constexpr WORD CGAMEAREA_TYPE_DAYNIGHT = 0x2;
constexpr WORD CGAMEAREA_TYPE_WEATHER = 0x4;
constexpr WORD CGAMEAREA_TYPE_CITY = 0x8;
constexpr WORD CGAMEAREA_TYPE_FOREST = 0x10;
constexpr WORD CGAMEAREA_TYPE_DUNGEON = 0x20;
constexpr WORD CGAMEAREA_TYPE_EXTENDED_NIGHT = 0x40;

// The time of day an area shows.
constexpr BYTE CGAMEAREA_TIME_DAY = 0;
constexpr BYTE CGAMEAREA_TIME_NIGHT = 1;
constexpr BYTE CGAMEAREA_TIME_DAWN = 2;
constexpr BYTE CGAMEAREA_TIME_DUSK = 3;

class CAIObjectType;

class CGameArea {
public:
    static constexpr BYTE LIST_COUNT = 3; // CGameObject::LIST_FRONT, LIST_BACK, LIST_TOP

    CGameArea() = default;
    CGameArea(const CGameArea&) = delete;
    CGameArea& operator=(const CGameArea&) = delete;

    // Enters the id into the drawing list of that type and records the list position in
    // the object, which the update thread reaches through the object table. FALSE when the
    // id names no object. Any list type but 0, 1 and 2 is our own error.
    BOOL AddToVertList(LONG nObjectId, BYTE nListType);
    // Removes one entry, under the list lock.
    void RemoveFromVertList(POSITION pos, BYTE nListType, LONG nObjectId);
    // The drawing list of that type; walked from last to first by its users.
    CPtrList& GetVertList(BYTE nListType);
    // The list lock: held by any thread walking a drawing list.
    CCriticalSection& GetListLock() { return m_csVertList; }
    // The area's variables (scope MYAREA or its name) and its objects' script names.
    CGameVariableArray* GetVariables() { return &m_cVariables; }
    CGameObjectNameTable* GetObjectNameTable() { return &m_cObjectNameTable; }

    // Searches of the objects of its front list that match the selector within nRange pixels
    // (y counting 4/3), in line of sight when asked, invisible creatures only with
    // bSeeInvisible, and with bRequire only creatures of derived state 0x10000000. Update
    // thread. The id found, -1 when none (or for an id or point that is no place).
    // Around an object (a selector with an area is searched from the area's centre):
    LONG GetNearestObject(LONG nObjectId, const CAIObjectType& type, LONG nRange, const BYTE* pTerrainTable,
                          BOOL bCheckLOS, BOOL bSeeInvisible, BYTE nSearchMode = 0, BOOL bFarthest = FALSE,
                          BOOL bRequire = FALSE);
    LONG GetNearestObjectToPoint(LONG x, LONG y, const CAIObjectType& type, LONG nRange, const BYTE* pTerrainTable,
                                 BOOL bCheckLOS, BOOL bSeeInvisible, BOOL bFarthest = FALSE, BOOL bRequire = FALSE);
    // The n-th nearest, n from 1; ties go to the object nearer the list's end.
    LONG GetNthNearestObject(LONG nObjectId, const CAIObjectType& type, LONG nRange, const BYTE* pTerrainTable,
                             BOOL bCheckLOS, BOOL bSeeInvisible, BYTE nSearchMode, int nNth, BOOL bRequire = FALSE);
    LONG GetNthNearestObjectToPoint(LONG x, LONG y, const CAIObjectType& type, LONG nRange,
                                    const BYTE* pTerrainTable, BOOL bCheckLOS, BOOL bSeeInvisible, int nNth,
                                    BOOL bRequire = FALSE);
    // Appends the ids of the matching objects of the front list, or of the back list.
    void GetFrontObjectsInRange(const POINT& pt, const CAIObjectType& type, LONG nRange, const BYTE* pTerrainTable,
                                std::vector<LONG>& aIds, BOOL bCheckLOS, BOOL bSeeInvisible);
    void GetBackObjectsInRange(const POINT& pt, const CAIObjectType& type, LONG nRange, const BYTE* pTerrainTable,
                               std::vector<LONG>& aIds, BOOL bCheckLOS, BOOL bSeeInvisible);
    // FALSE beyond the area's sight range, or when a search-map cell on the line between the
    // points has a terrain code that the table blocks (0xFF).
    BOOL CheckLineOfSight(const POINT& ptFrom, const POINT& ptTo, const BYTE* pTerrainTable, BOOL bFlag);
    // The 4-bit terrain code of a search-map cell; cells outside the map read as blocking 0.
    BYTE GetTerrainCode(int nCellX, int nCellY) const;
    void SetTerrainCode(int nCellX, int nCellY, BYTE nCode);

    // The area type bits (CGAMEAREA_TYPE_*).
    WORD GetAreaType() const { return m_nAreaType; }
    // The clock's changes of the time of day. Update thread.
    // FIXME: ambients, music and light follow with the area's sound and viewport; until then
    // the area only keeps what it shows.
    void SetDay();
    void SetNight();
    void SetDawnStep(BYTE nStep, BOOL bFlag);
    void SetDuskStep(BYTE nStep, BOOL bFlag);
    // 450 ticks before dawn and dusk; nothing happens then.
    void OnTimeOfDayHook() {}

    CResRef m_resRef;          // the area's resource name
    BYTE m_bLoaded = FALSE;    // from the end of a load until the unload
    WORD m_nAreaType = 0;
    BYTE m_nTimeOfDay = CGAMEAREA_TIME_DAY;
    BYTE m_nTimeOfDayStep = 0; // 0-255 through dawn and dusk
    LONG m_nWidth = 0;         // pixels
    LONG m_nHeight = 0;
    WORD m_nSightRange = 14;   // in units of 32 pixels
    LONG m_nAreaPlayerId = 0;  // the pseudo-player of the objects its load created
    WORD m_nFirstObjectSequence = 0xFFFF; // the first object sequence its load created

private:
    struct CSearchHit {
        int64_t nDistance;
        LONG nId;
    };
    // The matches of one drawing list around a point, the excluded id left out.
    void CollectMatches(BYTE nListType, const POINT& pt, LONG nExcludeId, const CAIObjectType& type, LONG nRange,
                        const BYTE* pTerrainTable, BOOL bCheckLOS, BOOL bSeeInvisible, BOOL bRequire,
                        std::vector<CSearchHit>& aHits);
    // The n-th nearest (or farthest) of the hits; -1 when there are fewer.
    static LONG PickHit(std::vector<CSearchHit>& aHits, int nNth, BOOL bFarthest);
    LONG SearchAroundPoint(LONG x, LONG y, const CAIObjectType& type, LONG nRange, const BYTE* pTerrainTable,
                           BOOL bCheckLOS, BOOL bSeeInvisible, int nNth, BOOL bFarthest, BOOL bRequire);
    LONG SearchAroundObject(LONG nObjectId, const CAIObjectType& type, LONG nRange, const BYTE* pTerrainTable,
                            BOOL bCheckLOS, BOOL bSeeInvisible, int nNth, BOOL bFarthest, BOOL bRequire);
    void GetObjectsOfListInRange(BYTE nListType, const POINT& pt, const CAIObjectType& type, LONG nRange,
                                 const BYTE* pTerrainTable, std::vector<LONG>& aIds, BOOL bCheckLOS,
                                 BOOL bSeeInvisible);
    // The centre of a search around an object: its place, or its selector area's centre.
    BOOL GetSearchCentre(LONG nObjectId, const CAIObjectType& type, POINT& pt, LONG& nRange);

    std::vector<BYTE> m_aTerrainCodes; // empty: every cell open
    CGameVariableArray m_cVariables{CGAMEAREA_VARIABLES};
    CGameObjectNameTable m_cObjectNameTable{CGAMEAREA_VARIABLES};
    CPtrList m_lVertSortFront{10};
    CPtrList m_lVertSortBack{10};
    CPtrList m_lVertSortTop{10};
    CCriticalSection m_csVertList;
};
