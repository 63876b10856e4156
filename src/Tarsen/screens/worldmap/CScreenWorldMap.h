// CScreenWorldMap.h — the world map screen: the region's picture with the areas the party
// knows, opened for viewing from the area map screen (mode 0) or for travelling when the party
// reaches an area's edge (mode 1). In mode 1 the choosing player picks a reachable area and the
// party travels there: the route, its time and the encounter rolls (CScreenWorldMap_Travel.cpp),
// the arrival in formation (CScreenWorldMap_Arrival.cpp). The map control (control 4 of the main
// panel) only forwards its mouse and drawing here (CScreenWorldMap_Map.cpp).
#pragma once
#include <atomic>
#include <memory>
#include <vector>

#include "Tarsen/screens/CScreenBase.h"
#include "platform/CCriticalSection.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidFont.h"
#include "sarnic/video/CVidMosaic.h"

struct CGameControlTable;
class CUIControlTextDisplay;
class CUIPanel;
class CGameArea;
class CGameObject;
class CWorldMap;

constexpr int CSCREENWORLDMAP_NUM_KEYS = 90;
constexpr DWORD CSCREENWORLDMAP_PANEL_LEFT = 0;
constexpr DWORD CSCREENWORLDMAP_PANEL_RIGHT = 1;
constexpr DWORD CSCREENWORLDMAP_PANEL_SINGLE = 2;
constexpr DWORD CSCREENWORLDMAP_PANEL_MULTI = 3;
constexpr DWORD CSCREENWORLDMAP_DONE = 0;
constexpr DWORD CSCREENWORLDMAP_SCROLL_UP = 1;
constexpr DWORD CSCREENWORLDMAP_SCROLL_DOWN = 2;
constexpr DWORD CSCREENWORLDMAP_MAP = 4;
constexpr DWORD CSCREENWORLDMAP_CHAT = 5;
constexpr DWORD CSCREENWORLDMAP_CHAT_SCROLL = 6;
constexpr DWORD CSCREENWORLDMAP_CHAT_EDIT = 7;
constexpr DWORD CSCREENWORLDMAP_CLOCK = 10;
constexpr LONG CSCREENWORLDMAP_MODE_VIEW = 0;
constexpr LONG CSCREENWORLDMAP_MODE_TRAVEL = 1;
constexpr LONG CSCREENWORLDMAP_SCROLL_STEP = 20; // pixels per arrow key or scroll button
constexpr DWORD CSCREENWORLDMAP_NAME_COLOR = 0x0FB4E0;
constexpr DWORD CSCREENWORLDMAP_STRREF_TRAVEL_TIME = 23084;
constexpr DWORD CSCREENWORLDMAP_STRREF_ENCOUNTER = 16493;
constexpr DWORD CSCREENWORLDMAP_STRREF_DONE = 11973;
constexpr int CSCREENWORLDMAP_CURSOR_MAP = 44;
constexpr DWORD CSCREENWORLDMAP_LINK_TICKS = 18000; // one unit of a link's time: 4 hours
constexpr DWORD CSCREENWORLDMAP_HOUR_TICKS = 4500;
constexpr DWORD CSCREENWORLDMAP_DAY_TICKS = 108000;
constexpr WORD CSCREENWORLDMAP_FACING_ENCOUNTER = 10;
constexpr LONG CSCREENWORLDMAP_PROGRESS_TOTAL = 6000000;
constexpr int CSCREENWORLDMAP_AREA_NAME_BYTES = 8;
constexpr int CSCREENWORLDMAP_ENTRANCE_BYTES = 32;

// The five values a travel hands from the choice to the arrival, and over the network, with
// the party's link afterwards (-1 in an area).
struct CWorldMapTravel {
    CResRef area;        // the chosen area, or the encounter area
    CString sEntrance;   // empty for an encounter
    WORD nFacing = 0;    // 0, 4, 8 or 12 from the link's entry side; 10 for an encounter
    BYTE bEncounter = 0;
    DWORD nTime = 0;     // ticks
    LONG nCurrentLink = -1;
};

class CScreenWorldMap : public CScreenBase {
public:
    // The control factory's rows of "GUIWMAP", the screen's panel file (CScreenWorldMap_Controls.cpp).
    static CGameControlTable ControlTable();
    CScreenWorldMap();
    ~CScreenWorldMap() override;

    // The map of the visible area readied for showing: mode 0 views, 1 travels; nExitSide is
    // recorded; bCanChoose lets this machine's player pick. Callers switch to the screen next.
    void SetupMap(LONG nMode, LONG nExitSide, BOOL bCanChoose);
    // Ends the map. Without a travel (bTravelled 0) a choosing player tells the others: the
    // host sends "closed", a client cancels.
    void CloseMap(BOOL bTravelled);
    // The return of Done, Enter and Esc: to the area map screen in mode 0, to the world screen
    // in mode 1 only for the choosing player with no request out.
    void OnDone();
    // Opens the map for travelling on this machine and switches to it (the party's walk onto
    // the map, a peer's request on the host): the host tells every peer who chooses.
    void OpenForTravel(LONG nExitSide, BOOL bCanChoose, DWORD nChooserId);

    // Travel (CScreenWorldMap_Travel.cpp). Does nothing unless in mode 1, this player may
    // choose and no request is out.
    void StartTravel(LONG nArea);
    // The ticks to area nArea by the cheapest route, without encounters.
    DWORD GetTravelTime(LONG nArea);
    // The route, time and encounter of a travel to nArea from where the party stands; FALSE
    // when nArea cannot be reached, leaving the travel untouched. bRoll rolls for encounters.
    // bHere is set when nArea is where the party stands (no travel then).
    BOOL PlanTravel(CWorldMap& worldMap, DWORD nMap, LONG nArea, BOOL bRoll, CWorldMapTravel& travel, BOOL& bHere);
    // The host's check of a client's choice: the journey the host's own map gives for the
    // area named, or for an encounter one of the link's encounter areas at the centre within
    // the link's time; FALSE when the map allows neither.
    BOOL CheckTravelQuery(const CWorldMapTravel& asked, CWorldMapTravel& travel);
    // Arrival (CScreenWorldMap_Arrival.cpp): loads the area, places the party in formation,
    // writes the area left and advances the clock. FALSE when the area does not load or no
    // leader could be locked: the party stays where it was.
    BOOL TravelToArea(const CWorldMapTravel& travel);
    // The entry point in area pixels for the facing (0, 4, 8, 12; 10 or an encounter the
    // centre) of an area W x H; an unknown facing gives the centre and a log line.
    static POINT GetEntryPoint(LONG nWidth, LONG nHeight, WORD nFacing, BOOL bEncounter);
    // The last-rest time moved forward so that a journey never adds more than a day without
    // rest: min(max(now + time - rest - day, 0), time), in signed 64 bits.
    static DWORD AdjustLastRest(DWORD nLastRest, DWORD nNow, DWORD nTime);

    // The map control (CScreenWorldMap_Map.cpp). Points of the mouse handlers are in panel
    // coordinates, of GetAreaAt in control coordinates.
    void SetScrollPosition(POINT pt);
    LONG GetAreaAt(POINT ptControl);
    void InvalidateArea(LONG nArea);
    RECT GetAreaRect(CWorldMap& worldMap, DWORD nMap, DWORD nArea);
    POINT GetPartyMarkerPosition();
    DWORD GetPulseColor(DWORD rgb) const;
    static DWORD PulseColor(DWORD rgb, DWORD nUpdateCount);
    // The map drawn into the control's dirty rectangle (control coordinates). FALSE when the
    // map is closed or the back surface cannot be locked.
    BOOL RenderMap(const RECT& rDirty);
    void OnMapMouseMove(POINT pt);
    void OnMapLButtonDown(POINT pt);
    void OnMapLButtonUp(POINT pt);
    // The encounter text in the world screen's message window, its sound once on channel 5.
    void ShowEncounter();
    // The hover and travel-time tooltip, each tick (update thread).
    void UpdateHover();
    // The area-visibility table "WorldE" and the reachability of the current area's
    // neighbours, on activation.
    void ApplyAreaVisibility();
    void UpdateWheelTarget();
    void ResetChatPosition() { m_nChatPosition = 0; }
    // A new session starts with no chooser, no request of the last one and the chat from its start.
    void ResetMultiplayer();

    void OnActivate() override;
    DWORD MouseForwarded() const override
    {
        return CSCREENBASE_MOUSE_LDOWN | CSCREENBASE_MOUSE_LUP | CSCREENBASE_MOUSE_RDOWN | CSCREENBASE_MOUSE_RUP;
    }
    void OnDeactivate() override;
    void OnGameInit() override;
    void OnInitialize() override;
    BOOL WantsMouseMove() override { return TRUE; }
    void OnMouseMove(LONG x, LONG y) override;
    SHORT GetNumCapturedKeys() override { return CSCREENWORLDMAP_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;
    // One key of OnKeyDown's loop.
    void OnKey(BYTE nKey);
    void OnAsyncTick() override;
    void OnSyncTick() override;
    void GetChatHandOver(CString& sText, BOOL& bFocus) override;
    void SetChatHandOver(const CString& sText, BOOL bFocus) override;

    // The map of the visible area, and its index; null without a game.
    CWorldMap* GetWorldMap(DWORD& nMap);

    LONG m_nMode = CSCREENWORLDMAP_MODE_VIEW;
    BYTE m_bCanChoose = 0;
    BYTE m_bRequestPending = 0;
    LONG m_nExitSide = 0;
    LONG m_nCurrentLink = -1;
    CResRef m_cCurrentArea;
    POINT m_ptScroll{0, 0};
    CUIPanel* m_pMainPanel = nullptr;
    CUIControlBase* m_pMapControl = nullptr;
    CUIControlTextDisplay* m_pChatDisplay = nullptr;
    LONG m_nHighlightArea = -1;
    LONG m_nPressedArea = -1;
    BYTE m_bPressedOver = 0;
    POINT m_ptPress{0, 0};
    POINT m_ptScrollAtPress{0, 0};
    BYTE m_bButtonDown = 0;
    BYTE m_bDragging = 0;
    std::vector<RECT> m_aAreaRects;
    std::unique_ptr<std::vector<DWORD>> m_pRoute;
    LONG m_nLeaderId = -1;
    CGameObject* m_pLeader = nullptr; // held exclusively from LockLeader to the end of the placement
    LONG m_nHoverTicks = 0;
    LONG m_nChatPosition = 0;
    DWORD m_nFontColor = CSCREENWORLDMAP_NAME_COLOR;
    CString m_sToolTipText; // the travel time last shown, in hours
    int m_nCursorNumber = 0; // the pointer the hover chose: 44 over a map nothing can be chosen on
    CVidMosaic m_cMosaic;
    CVidCell m_cIcons;
    CVidCell m_cMarker;
    CVidFont m_cNameFont;
    CVidFont m_cKorvasFont;
    CVidFont m_cToolFont;
    CCriticalSection m_critSect;
    CKeyInfo m_aKeys[CSCREENWORLDMAP_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENWORLDMAP_NUM_KEYS] = {};
    // The chooser named by the host's last "ms" (0 when the map is closed): the only player
    // whose travel query the host takes.
    DWORD m_nChooserId = 0;
    // The area the main thread's release chose, travelled to by the update thread's next tick.
    std::atomic<LONG> m_nChosenArea{-1};

private:
    // The chat display, when there is one, takes the chat lines it has not shown.
    void UpdateChatDisplay();
    // Arrival steps.
    BOOL LockLeader(BOOL bSession);
    void PlaceMembers(CGameArea& destination, const CWorldMapTravel& travel, const POINT& entryCell);
    void SynchroniseArrival(const CResRef& destination);
    void AdvanceTravelTime(DWORD nTime, DWORD nNow);
};
