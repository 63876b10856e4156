// CGameArea.h — one loaded area of the world: the header copied from its area file, its
// entrances, variables and object names, the ids of the objects standing in it in three
// drawing lists (with their queued additions and removals), the list lock, and the reading
// and writing of the area file. The game object owns up to twelve areas; the object table
// owns the objects, which the area knows only by id.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/CCriticalSection.h"
#include "platform/CPtrList.h"
#include "platform/WinTypes.h"
#include "sarnic/res/CMemINI.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/sound/CSound.h"
#include "sarnic/video/CVidBitmap.h"
#include "Tarsen/areas/COrvanith.h"
#include "Tarsen/areas/CSearchBitmap.h"
#include "Tarsen/areas/CVisibility.h"
#include "Tarsen/game/CGameObjectNameTable.h"
#include "Tarsen/game/CGameVariableArray.h"

constexpr int CGAMEAREA_VARIABLES = 512; // slots of its variables, buckets of its names
constexpr int CGAMEAREA_SEARCH_CELLS = 320;   // the search map is 320 x 320 cells
constexpr int CGAMEAREA_CELL_WIDTH = 16;      // pixels
constexpr int CGAMEAREA_CELL_HEIGHT = 12;
constexpr BYTE CGAMEAREA_OCCUPIED = 16;       // an occupancy byte from this on: a creature stands there
constexpr COLORREF CGAMEAREA_NO_TINT = 0xFFFFFF;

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
class CGameAreaNotes;
class CGameEffect;
class CGameObject;
class CByteReader;
class CByteWriter;
class COrvGame;
class CResWED;
class CTiledObject;
class CSpawnFile;
class CVidMode;

constexpr int CGAMEAREA_HEADER_BYTES = 92;        // the file's bytes 0x08 to 0x63
constexpr int CGAMEAREA_SONG_SLOTS = 10;
constexpr int CGAMEAREA_SONG_BYTES = 144;
constexpr int CGAMEAREA_REST_BYTES = 228;
constexpr int CGAMEAREA_NOTE_BYTES = 52;
constexpr int CGAMEAREA_ENTRANCE_BYTES = 104;
constexpr int CGAMEAREA_ENTRANCE_NAME = 32;
constexpr int CGAMEAREA_ENTRANCE_KEPT = 66;
constexpr BYTE CGAMEAREA_SETTLE_TICKS = 8;
constexpr BYTE CGAMEAREA_NO_PARTY = 255;
constexpr DWORD CGAMEAREA_NO_THREAD = 0;

// The header block an area copies from its file (bytes 0x08 to 0x63), field by field. Bytes
// the area has no use for are kept as they came.
struct CAreaFileHeader {
    BYTE m_areaWED[8] = {};          // 0x08 replaced by the area's own name
    DWORD m_lastSaved = 0;           // 0x10 game seconds of the last save; 0 never saved
    DWORD m_dwFlags = 0;             // 0x14 0x1 no saving here, 0x4 the music stays
    BYTE m_edges[4][12] = {};        // 0x18 north, east, south, west: name (8), travel flags (4)
    WORD m_areaType = 0;             // 0x48 CGAMEAREA_TYPE_*
    WORD m_rainProbability = 0;      // 0x4A percent
    WORD m_snowProbability = 0;      // 0x4C
    WORD m_fogProbability = 0;       // 0x4E
    WORD m_lightningProbability = 0; // 0x50
    WORD m_nKept = 0;                // 0x52
    BYTE m_nDifficultyLevel2 = 0;    // 0x54 party level from which difficulty 2 applies
    BYTE m_nDifficultyLevel3 = 0;    // 0x55
    BYTE m_nPartyLevel = 0;          // 0x56 written by each load
    BYTE m_aKept[13] = {};           // 0x57

    void Read(CByteReader& reader);
    void Write(CByteWriter& writer) const;
};

// The song block: ten song slots, the day and night ambients with their volumes, a reverb.
struct CAreaSongBlock {
    LONG m_songs[CGAMEAREA_SONG_SLOTS] = {};
    BYTE m_dayAmbient1[8] = {};
    BYTE m_dayAmbient2[8] = {};
    DWORD m_dayAmbientVolume = 0; // percent, at most 100 once read
    BYTE m_nightAmbient1[8] = {};
    BYTE m_nightAmbient2[8] = {};
    DWORD m_nightAmbientVolume = 0;
    DWORD m_reverb = 0;
    BYTE m_aUnused[60] = {};

    void Read(CByteReader& reader);
    void Write(CByteWriter& writer) const;
};

// One entrance: a named point of the area where travel and scripts place objects.
struct CAreaEntrance {
    char m_name[CGAMEAREA_ENTRANCE_NAME] = {}; // not always terminated
    WORD m_x = 0;
    WORD m_y = 0;
    WORD m_facing = 0;
    BYTE m_aKept[CGAMEAREA_ENTRANCE_KEPT] = {};

    void Read(CByteReader& reader);
    void Write(CByteWriter& writer) const;
};

// Locks, in the order they are taken: the world screen's critical section, the list lock
// (re-entrant for its owner, with a nesting count), then the render lock.
class CGameArea {
public:
    static constexpr BYTE LIST_COUNT = 3; // CGameObject::LIST_FRONT, LIST_BACK, LIST_TOP

    // A new area in slot nAreaIndex of the game's table: not loaded, every id -1.
    explicit CGameArea(BYTE nAreaIndex = 0);
    // Unloads it when loaded, under the world screen's critical section.
    ~CGameArea();
    CGameArea(const CGameArea&) = delete;
    CGameArea& operator=(const CGameArea&) = delete;

    // The list lock's owner and count. A thread id takes one level (a second thread while
    // the count is above 0 is our own error); 0 drops one level and frees the owner at 0. The
    // count after the call. COrvGame takes and releases the lock around it.
    LONG SetListManipulationThread(DWORD nThreadId);
    CCriticalSection& GetListLock() { return m_listLock; }
    CCriticalSection& GetRenderLock() { return m_renderLock; }
    LONG GetListManipulationCount() const { return m_nListManipulationCount; }
    DWORD GetListManipulationThreadId() const { return m_ListManipulationThreadId; }

    // Queues the id for the drawing list of that type and returns its place in the queue; it
    // enters the list at the next SortVertLists. Takes no lock. Any list type but 0, 1 and 2
    // is our own error.
    POSITION AddToVertList(LONG nObjectId, BYTE nListType);
    // Takes the id out of the add queue when it still waits there; otherwise queues its
    // place in the drawing list for removal (once). Under the world screen's critical section.
    void RemoveFromVertList(POSITION pos, BYTE nListType, LONG nObjectId);
    // An object that left and came back under the same id before the next sort keeps its old
    // place: its removal and its addition are both dropped. The old place, or null when it
    // had none in the list (the addition then stays queued).
    POSITION KeepVertListPlace(POSITION posOld, BYTE nListType, LONG nObjectId);
    // Applies the queued additions and removals: back and top additions go before the last
    // element; the front list is kept in ascending y, rebuilt on additions and on every fifth
    // tick of the visible area once it has settled. Objects learn their new places.
    void SortVertLists();
    // The drawing list of that type; walked from last to first by its users.
    CPtrList& GetVertList(BYTE nListType);
    // Empties the lists (objects leave, projectiles are deleted) and frees the maps and
    // entrances. Nothing to do on an area that is not loaded.
    void Unload();
    // With bEcho the area's description, line by line, to the world screen's message log.
    void DebugDump(const CString& sMessage, BOOL bEcho);
    // Queues a copy of the effect to every creature standing in the area (its front list):
    // with bPartyOnly only party members, with bMatchAllegiance only those of allegiance
    // nAllegiance, never pExcept. The effect stays the caller's.
    void AddEffectToCreatures(const CGameEffect* pEffect, BOOL bPartyOnly, BOOL bMatchAllegiance, BYTE nAllegiance,
                              CGameObject* pExcept);
    // The first entrance of that name (32 characters, without regard to case): its point and
    // facing. FALSE when none.
    BOOL GetEntrance(const CString& sName, POINT& pt, SHORT& nFacing);
    // Spawning (CGameArea_Spawn.cpp): the spawn INI's periodic, exit and enter events; the
    // creatures made, 0 without spawn data.
    LONG CheckSpawn();
    LONG CheckExitSpawn();
    LONG CheckEnterSpawn();
    // Builds the spawn settings anew from m_spawnIni.
    void LoadSpawnFile();
    // Whether the point's visibility cell is seen now; FALSE off the visibility map.
    BOOL IsPointVisible(const POINT& pt) const;
    // Rest (CGameArea_Rest.cpp): TRUE when the rest block's encounter interrupts the party's
    // rest, its creatures placed just out of the party's sight. Host or single player.
    BOOL RestInterruption();
    // The rest block's encounter chances in percent, by day and by night.
    SHORT GetRestEncounterChance(BOOL bNight) const;
    void SetRestEncounterChance(SHORT nDay, SHORT nNight);
    // Each key of the spawn INI's section "locals" sets the GLOBAL variable of that name,
    // when it exists, to its decimal value. Nothing is created.
    void ApplyIniLocals();
    // The demanded tile definitions; the viewport hands over its night or day variant here,
    // and every overlay binds again in it.
    void SetWED(CResWED* pWED);

    // One tick of the area (update thread, CGameArea_Render.cpp): list changes, the pointer's
    // hover, every due object's update, the viewport's update and the area's script.
    void AIUpdate();
    // One frame of the area (main thread): the tile layers through the viewport, then the
    // objects of the three lists in their fixed order, the selection outline and the clock's
    // start after a load. Nothing while the area is not loaded.
    void Render(CVidMode* pMode, DWORD nSurface);
    // A random object of the front list reacts to a lightning strike when it is a creature.
    void PlayRandomCreatureSound();
    CResWED* GetWED() const { return m_pWED; }

    // Builds the area from an area file: FALSE, with one log line naming the area and the
    // fault and everything built so far torn down, for a file that does not hold together
    // (a section, count or range outside the buffer, a missing tile definition or creature
    // file, an object that is not built). Update thread; the game object names the area first.
    BOOL Unmarshal(const BYTE* pArea, DWORD nAreaSize, const CResRef& areaName, BOOL bProgressBar);
    // Writes the area and its objects into a new buffer of exactly *pnArea bytes (delete[]).
    // FALSE with a null buffer on a session's client, which writes nothing, and when a count
    // does not fit its header field (logged). Update thread.
    BOOL Marshal(BYTE** ppArea, DWORD* pnArea, BOOL bProgressBar);
    // Advances the loading progress; lets the loading screen draw at most every 250 ms and
    // tells the peers at most every 1000 ms.
    void UpdateProgress(DWORD nAmount, BOOL bStart);

    // The area type bits (CGAMEAREA_TYPE_*).
    WORD GetAreaType() const { return m_header.m_areaType; }
    // Music and ambients (CGameArea_Music.cpp), update thread. Song types: -1 none, 0 day,
    // 1 night, 2-4 special (3 battle, which lasts 150 ticks), 256 the day's or the night's by
    // the clock. The song number of a type: 255 for none.
    BYTE GetSong(int nType) const;
    // Slots 0-9 only; FALSE for another.
    BOOL SetSongSlot(int nSlot, LONG nSong);
    // Plays the song of the type (only the visible area reaches the mixer); an area without a
    // battle song ignores types 2-4.
    void SetSong(SHORT nType, int nTransition);
    void StoreMusicPosition();
    // One tick's music management: the dead party's song, the silences between songs, battle
    // music and its end, and the change of song between day and night.
    void UpdateMusic();
    // The clock's changes of the time of day: ambients faded through dawn and dusk, the
    // songs at step 128, and the light of a day-and-night area.
    void SetTimeOfDay(DWORD nTime, BOOL bFlag);
    void SetDay();
    void SetNight();
    void SetDawnStep(BYTE nStep, BOOL bFlag);
    void SetDuskStep(BYTE nStep, BOOL bFlag);
    // Both ambients scaled by the weather's percentage.
    void SetAmbientPercent(BYTE nPercent);
    // The area's reverb environment (0-25) to the listener; other values leave it.
    void SetReverb();
    // The listener at the view's centre when explored ground lies there (or along its row or
    // column); else nowhere.
    void SetListenerToView();
    // The area becomes, or stops being, the visible one.
    void OnActivate();
    void OnDeactivate();
    // Makes this loaded area the visible one: the old one forgets its press and drag and is
    // deactivated, the weather restarts over this one, and this one is activated. Nothing
    // when it is visible already or has no game.
    void BecomeVisible();
    // 450 ticks before dawn and dusk; nothing happens then.
    void OnTimeOfDayHook() {}

    // The area's variables (scope MYAREA or its name) and its objects' script names.
    CGameVariableArray* GetVariables() { return &m_variables; }
    CGameObjectNameTable* GetObjectNameTable() { return &m_nameTable; }

    // Object queries (CGameArea_Queries.cpp), on the update thread. Distances count each y
    // as y x 4 / 3 (truncated) first; a range r takes what lies at d^2 < r^2 + 1. The terrain
    // table is the sight table; with bCheckLOS a searcher must stand on ground it sees now (a
    // party member) or has explored (anyone else), else -1. bSeeInvisible is the creature's
    // targetable argument, bExcludeState1 passes over creatures of state 0x1 too, bRequire
    // takes only creatures of state 0x10000000. Ties go to the one met first, walking out
    // from the searcher one step toward the head, then one toward the tail.
    // Around an object: a selector with an area is searched around the area's centre, and a
    // searcher outside the front list around its place. bFarthest takes the farthest.
    LONG GetNearestObject(LONG nObjectId, const CAIObjectType& type, LONG nRange, const BYTE* pTerrainTable,
                          BOOL bCheckLOS, BOOL bSeeInvisible, BOOL bExcludeState1 = FALSE, BOOL bFarthest = FALSE,
                          BOOL bRequire = FALSE);
    LONG GetNearestObjectToPoint(LONG x, LONG y, const CAIObjectType& type, LONG nRange, const BYTE* pTerrainTable,
                                 BOOL bCheckLOS, BOOL bSeeInvisible, BOOL bFarthest = FALSE, BOOL bRequire = FALSE);
    // The n-th nearest, n from 0 (at most 11; more counts as 11); when fewer were found, the
    // farthest of those found.
    LONG GetNthNearestObject(LONG nObjectId, const CAIObjectType& type, LONG nRange, const BYTE* pTerrainTable,
                             BOOL bCheckLOS, BOOL bSeeInvisible, BOOL bExcludeState1, int nNth, BOOL bRequire = FALSE);
    LONG GetNthNearestObjectToPoint(LONG x, LONG y, const CAIObjectType& type, LONG nRange,
                                    const BYTE* pTerrainTable, BOOL bCheckLOS, BOOL bSeeInvisible, int nNth,
                                    BOOL bRequire = FALSE);
    // The nearest creature within nRange of the object (front list, then back list) that
    // speaks the dialogue file in either of its two fields; -1 when none.
    LONG GetNearestCreatureWithDialog(LONG nObjectId, const CResRef& dialog, LONG nRange);
    // The nearest travel region (back list) within range of a searcher of the front list.
    LONG GetNearestTrigger(LONG nObjectId, LONG nRange, const BYTE* pTerrainTable, BOOL bCheckLOS);
    // Appends the ids within nRange of the point (d^2 <= r^2) that match the selector (with
    // the flag as Matches' bAllowDefault), in sight of the point when asked; creatures only
    // while standing, active and targetable by their animation. In walking order.
    // From an object's place in the front list (CGameObject::GetVertListPos) outward, that
    // object first; nothing for a null place.
    void GetObjectsInRange(POSITION posStart, const POINT& pt, const CAIObjectType& type, LONG nRange,
                           const BYTE* pTerrainTable, std::vector<LONG>& aIds, BOOL bCheckLOS, BOOL bFilterFlag);
    void GetFrontObjectsInRange(const POINT& pt, const CAIObjectType& type, LONG nRange, const BYTE* pTerrainTable,
                                std::vector<LONG>& aIds, BOOL bCheckLOS, BOOL bFilterFlag);
    // The back list's leaves out dead creatures unless bIncludeDead.
    void GetBackObjectsInRange(const POINT& pt, const CAIObjectType& type, LONG nRange, const BYTE* pTerrainTable,
                               std::vector<LONG>& aIds, BOOL bCheckLOS, BOOL bIncludeDead, BOOL bFilterFlag);
    // How many objects of the front list match within the radius, or in the rectangle (right
    // and bottom edges out).
    LONG CountMatchingInCircle(const POINT& pt, LONG nRadius, const CAIObjectType& type);
    LONG CountMatchingInRect(const RECT& rect, const CAIObjectType& type);
    // Appends the objects in the rectangle and inside the polygon: front list, then with
    // bBackList the back list; creatures only while standing, active and not dead.
    void GetObjectsInPolygon(const RECT& rect, const POINT* pPoints, WORD nPoints, const BYTE* pTerrainTable,
                             std::vector<LONG>& aIds, BOOL bBackList);
    // The first ground pile in the point's search-map cell; -1 when none.
    LONG FindGroundPile(const POINT& pt);
    // The first living creature, walking out from the object's place in the front list,
    // whose personal-space square covers one of the cells; -1 when none.
    LONG FindBlockingCreature(LONG nObjectId, const POINT* pCells, WORD nCells);
    // FALSE with the text that refuses a save here, TRUE with -1 when every object agrees.
    BOOL CanSaveGame(DWORD& nStrref);
    // Every object this machine controls jumps that many ticks ahead.
    void CompressTime(DWORD nDelta);

    // Ground maps (CGameArea_Maps.cpp). Points are world pixels; a point off the maps reads
    // the nearest cell. Update thread, and the draw for the tint.
    // The height of an object of that list type at the point, -7 to 7.
    LONG GetHeight(const POINT& pt, BYTE nListType);
    // The tint of an object of that list type at the point (red in the low byte); white
    // without a light map.
    COLORREF GetTintColor(const POINT& pt, BYTE nListType);
    // A creature takes or leaves the point's cell; cells off the map keep no mark.
    void SetCellOccupied(const POINT& pt);
    void ClearCellOccupied(const POINT& pt);
    // TRUE when no search-map cell from the start up to the end is opaque to the table;
    // FALSE past the sight range or off the search map. With bCheckVisibility the start must
    // be explored, the end visible now and every cell between explored.
    BOOL CheckLineOfSight(const POINT& ptFrom, const POINT& ptTo, const BYTE* pTerrainTable, BOOL bCheckVisibility);
    // As CheckLineOfSight, for a mover of that personal space standing on each cell.
    BOOL CheckWalkLine(const POINT& ptFrom, const POINT& ptTo, const BYTE* pTerrainTable, BYTE nPersonalSpace,
                       BOOL bCheckVisibility);
    // The first cell from cell (in/out) toward the goal cell, within nLimit cells, that is
    // explored and walkable with the area's table; FALSE when it is the goal, or none is.
    BOOL GetFirstExploredPointOnLine(const POINT& goal, POINT& cell, BYTE nPersonalSpace, LONG nLimit);
    // The same by the path search's snapshot prices and without exploration (search thread).
    BOOL GetFirstPassablePointOnLine(const POINT& goal, POINT& cell, BOOL bCrowd, LONG nLimit);
    // Pointer input (CGameArea_Pointer.cpp), from the world screen on the update thread.
    // Points are screen points; the viewport turns them into world points. Presses and
    // releases outside the viewport do nothing but end a drag.
    void OnLButtonDown(const POINT& ptScreen);
    // The id of the first object of the ground lists under a world point, as the hover finds
    // it; -1 for none.
    LONG ObjectUnderPoint(const POINT& ptWorld);
    // A release within 8 pixels of the press in both axes is a click: it asks the pressed
    // object, or orders the selection there (out through the edge on a travel cursor); a
    // longer drag selects the party members inside it (mode 0) or spreads them (mode 3).
    void OnLButtonUp(const POINT& ptScreen);
    // Only in pointer mode 0: during a left drag or on unexplored ground the press is
    // refused and the last press point becomes (-9, -9).
    void OnRButtonDown(const POINT& ptScreen);
    void OnRButtonUp(const POINT& ptScreen);
    // Drags follow the pointer, and the screen's edges scroll the view (scroll state 1-8 by
    // direction, 9 where the world ends). Only while the area is loaded.
    void OnMouseMove(const POINT& ptScreen);
    // In pointer mode 0 the view's centre jumps to the point.
    void CenterViewOnPoint(const POINT& ptScreen);
    // Forgets the press, the drags and the hover; the game's cursor becomes the walk cursor.
    void ClearPress();
    // The selection leaves through the map edge nearest the point: action 91 naming the
    // neighbour, then a walk to the point.
    void TravelThroughEdge(const POINT& pt);
    // One tick's pointer work of the visible area while the world screen is active: the
    // scroll stopping at the world's edge, drags following the view, the cursor.
    void UpdatePointer();
    // The selection group goes to the clicked point, appending with Shift held (otherwise it
    // is stopped first): a group of one alone to the point; with a right drag pending to the
    // press point in the game's formation, facing from the press toward the click; else to
    // the point in the formation. The same point twice does nothing until the group changes.
    // In pointer mode 1 the pending action takes the point instead.
    void MoveGroupToPoint(const POINT& pt);

    CAreaFileHeader m_header;
    CAreaSongBlock m_songBlock;
    BYTE m_restBlock[CGAMEAREA_REST_BYTES] = {};
    CPtrList m_entrances{10};           // CAreaEntrance*, owned
    BYTE m_areaIndex = 0;               // the slot in the game's table of loaded areas
    BYTE m_nPartyMembers = 0;           // this machine's party members here; 255 counts as none
    // Counted by its creatures' ticks: those in the darkvision colours (drawing reads it) and
    // the enemies a party member sees.
    BYTE m_nDarkvisionCount = 0;
    SHORT m_nSeenEnemies = 0;
    BYTE m_bLoaded = FALSE;             // from the end of a load until the unload
    CResRef m_resRef;                   // the area's resource name
    COrvGame* m_pGame = nullptr;        // set by the load
    BYTE m_nSettleTicks = 0;            // 8 after a load or an activation
    BYTE m_terrainTable[16];            // walking: pointer passability and party moves
    BYTE m_sightTerrainTable[16];       // line of sight of objects and projectiles
    LONG m_scriptObjectId = -1;         // the area's own script object
    std::atomic<LONG> m_bSearching{0};  // the path search works in the area; Unload waits
    // Set by Unload before it waits: the search thread, having raised m_bSearching, backs out.
    std::atomic<LONG> m_bUnloading{0};
    LONG m_netAreaId = -1;
    BYTE m_nSpawnedCreatures = 0;       // creatures of spawn points standing here
    std::vector<BYTE> m_aOccupied;      // a byte per search-map cell; cell (x, y) marks byte (y x width + x) / 2
    std::vector<BYTE> m_aExplored;      // the explored bits, kept as the file holds them
    std::unique_ptr<CGameAreaNotes> m_pNotes; // the map notes, from construction to destruction
    CResRef m_scriptResRef;             // the area script's name (the file's 0xA4)
    BYTE m_nAmbientPercent = 100;
    LONG m_nMusicStarted = 0;
    LONG m_nMusicDelay = 10;            // updates of silence before the next song
    POINT m_lastViewPos{-1, -1};
    BYTE m_bStayLoaded = 1; // the unload mark: cleared while a session asks its players about the area
    SHORT m_nCurrentSong = -1;          // -1 none, 0 day, 1 night
    LONG m_nBattleSongCountdown = 0;
    LONG m_nMusicRestartCountdown = 0;  // ticks until the area's song starts after a stop
    CSound m_ambientDay;
    CSound m_ambientNight;
    LONG m_nDayVolume = 0;              // percent, before the weather's share
    LONG m_nNightVolume = 0;
    // The music is halved while the game's window is inactive: the volume it had.
    static BOOL s_bMusicHalved;
    static int s_nMusicVolumeBeforeHalving;
    CMemINI m_spawnIni;                 // the INI of the area's name
    std::unique_ptr<CSpawnFile> m_pSpawnFile; // built from it at load; null without spawn data
    BOOL m_bSaveRefused = FALSE;
    // The game time of the last mark of its saved image (0xFFFFFFFF none) and whether it
    // changed since: an unload within 45 ticks of a mark skips writing a clean image again.
    DWORD m_nUnloadMarkTime = 0xFFFFFFFF;
    BOOL m_bChangedSinceMark = TRUE;
    // The creatures handed an area-move effect by the last save, by id.
    std::vector<LONG> m_aMovedObjects;
    DWORD m_nLastProgressDraw = 0;      // tick stamps of the loading progress
    DWORD m_nLastProgressReport = 0;

    LONG m_nWidth = 0;         // pixels
    LONG m_nHeight = 0;
    WORD m_nSightRange = 14;   // in units of 32 pixels
    LONG m_nAreaPlayerId = 0;  // the pseudo-player of the objects its load created
    WORD m_nFirstObjectSequence = 0xFFFF; // the first object sequence its load created
    BYTE m_nTimeOfDay = CGAMEAREA_TIME_DAY;
    BYTE m_nTimeOfDayStep = 0; // 0-255 through dawn and dusk
    BOOL m_bRightDragPending = FALSE; // a right drag waits for its release
    POINT m_ptLastPress{-1, -1};      // where the last press happened, world pixels

    // The viewport, and what the pointer's logic and the frame share with it.
    COrvanith m_cViewport;
    BYTE m_nScrollState = 0;            // a scroll direction 0-9 of the pointer or the keys
    BYTE m_bKeyboardScroll = 0;         // the keys, not the pointer, scroll the view now
    BYTE m_nPendingScrollState = 0;     // taken once by the next frame
    LONG m_nPressedObjectTimer = 0;
    LONG m_nPressedObjectId = -1;
    LONG m_nHoveredObjectId = -1;
    LONG m_nHoveredTargetId = -1;
    LONG m_nMarkerListId = -1;  // the object drawing its creatures' markers, -1 none
    BOOL m_bHoverFound = FALSE;         // the world screen clears it at each of its ticks
    LONG m_nHoverTicks = 0;
    POINT m_ptPointer{-1, -1};          // screen pixels: set by each move and by activation
    POINT m_ptHoverLooked{-1, -1};      // the screen point the last update's hover looked under
    POINT m_ptDragStart{-1, -1};        // the left drag's start and end, world pixels
    POINT m_ptDragEnd{-1, -1};
    BOOL m_bTravelCursor = FALSE;       // the pointer shows the travel cursor this tick

    CSearchBitmap m_search;             // the "SR" map
    // The pictures of the doors and tiled objects standing here, applied before each frame;
    // their owners keep them and take them out.
    std::vector<CTiledObject*> m_tiledObjects;
    CVisibility m_visibility;
    CVidBitmap m_heightMap;             // "HT": palette index v gives height 8 - v
    CVidBitmap m_lightMap;              // "LM": the day's tint
    // The night's tint, owned, dropped with the ground maps. The area's data supplies none, so
    // it stays null unless set; the tint rules pick and blend it when it is there.
    CVidBitmap* m_pNightLightMap = nullptr;
    // What status triggers read of the area: a countdown its update decrements to 0 and a
    // byte of state flags (bit 1 tested).
    LONG m_nCountdown = 0;
    BYTE m_nStateFlags = 0;

private:
    // The pointer's helpers (CGameArea_Pointer.cpp).
    POINT ClampedPointerToWorld(const POINT& ptScreen) const;
    BOOL IsPointExplored(const POINT& pt) const;
    BOOL IsPointImpassable(const POINT& pt, BYTE* pnCode = nullptr) const;
    void GetMaxViewPosition(LONG& nMaxX, LONG& nMaxY) const;
    // The selection's destinations at the point, facing away from ptToward with bFacing.
    void ShowDestinations(const POINT& pt, BOOL bFacing, const POINT& ptToward);
    // Holds the object exclusively and hands it over when it stands in this area; FALSE when
    // it is gone or elsewhere.
    BOOL WithObjectHeld(LONG nObjectId, const std::function<void(CGameObject&)>& fnUse);
    void UpdateEdgeScroll(const POINT& ptScreen);
    void FollowViewMove(const POINT& ptView);
    void ChooseCursor();
    BOOL LetObjectChooseCursor();
    void SpreadAroundPress();
    void SelectInRect(const RECT& rDrag);
    void UnselectAll(LONG nHeldId);
    BOOL IsPartyDead(COrvGame* pGame);
    // Starts the looping ambient of the time of day, or only sets its volume while it plays.
    void PlayAmbient(CSound& sound, const BYTE* pFirst, const BYTE* pSecond, LONG nVolume, BOOL bOnlyAudible);
    void SetTwilightVolumes(BYTE nStep);
    // The query walks (CGameArea_Queries.cpp).
    struct CQuery;
    LONG NearestFromObject(LONG nObjectId, CQuery& query);
    LONG NearestFromPoint(const POINT& pt, CQuery& query);
    BOOL PassesSightGate(LONG nObjectId, const POINT& pt);
    template <class F> void WalkOutward(POSITION posStart, F fnVisit);
    void CollectInRange(const CPtrList& list, POSITION posStart, const POINT& pt, const CAIObjectType& type,
                        LONG nRange, const BYTE* pTerrainTable, std::vector<LONG>& aIds, BOOL bCheckLOS,
                        BOOL bIncludeDead, BOOL bFilterFlag, int nWalk);

    // The queues of the type: additions (ids) and removals (positions in the drawing list).
    CPtrList& GetAddList(BYTE nListType);
    CPtrList& GetRemoveList(BYTE nListType);
    // Removes every queued position of the type from its drawing list.
    void ApplyRemovals(BYTE nListType);
    // Back and top: each addition before the current last element.
    void ApplyAdditionsBeforeLast(BYTE nListType);
    // Front: additions in ascending y, merged with the old entries bubble-sorted by y.
    void RebuildFront();
    BOOL ShouldRebuildFront();
    // Unmarshal's body: FALSE with the fault in sReason.
    BOOL Load(const BYTE* pArea, DWORD nAreaSize, const CResRef& areaName, BOOL bProgressBar, CString& sReason);
    BOOL LoadActors(const BYTE* pArea, DWORD nAreaSize, DWORD nActorsAt, DWORD nActors, BYTE nDifficultyMask,
                    DWORD nElapsedTime, CString& sReason);
    // Every object of the lists and queues leaves the area; with bDeleteCreatures whatever
    // stays in the object table goes too (a failed load made it).
    void TearDownObjects(BOOL bDeleteCreatures);
    void UpdateAreaVariables();

    // Loads the light, height and search maps; FALSE with the fault in sReason for a search
    // map that is present but not usable.
    BOOL LoadGroundMaps(CString& sReason);
    // The viewport over the tile definitions, with the game's tile cache, in the world
    // screen's rectangle.
    void AttachViewport();
    void UnloadGroundMaps();
    // The occupancy byte of a cell, clamped into the map; null without one.
    BYTE* OccupiedByte(LONG cx, LONG cy, BOOL bClamp);
    // Walks the line cells from one cell toward another, at most nLimit (all when -1), calling
    // fnCell(x, y, bEnd) until it answers FALSE; FALSE then.
    template <class F> static BOOL WalkLine(POINT from, POINT to, LONG nLimit, F fnCell);
    // The shared body of the two line tests.
    template <class F> BOOL CheckLine(const POINT& ptFrom, const POINT& ptTo, BOOL bCheckVisibility, F fnBlocked);
    LONG VisibilityTileOf(LONG x, LONG y) const;
    // The shared body of the two first-cell walks: the first cell that qualifies, unless it
    // is the goal.
    template <class F> BOOL FirstOnLine(const POINT& goal, POINT& cell, LONG nLimit, F fnQualifies);
    CGameVariableArray m_variables{CGAMEAREA_VARIABLES};
    CGameObjectNameTable m_nameTable{CGAMEAREA_VARIABLES};
    CPtrList m_sortedFront{10};
    CPtrList m_sortedBack{10};
    CPtrList m_sortedTop{10};
    CPtrList m_addFront{10};
    CPtrList m_addBack{10};
    CPtrList m_addTop{10};
    CPtrList m_removeFront{10};
    CPtrList m_removeBack{10};
    CPtrList m_removeTop{10};
    CCriticalSection m_renderLock;
    CCriticalSection m_listLock;
    // Read by a thread waiting to take the lock while its owner nests or yields.
    std::atomic<LONG> m_nListManipulationCount{0};
    std::atomic<DWORD> m_ListManipulationThreadId{CGAMEAREA_NO_THREAD};
    CResWED* m_pWED = nullptr;          // demanded from the load to the unload
    BOOL m_bDestroyed = FALSE;          // set under the world screen's lock as the area goes
};
