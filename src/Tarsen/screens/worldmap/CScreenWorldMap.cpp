// The world map screen's life: set-up, activation, the return, the keys and the per-tick hover.
// The screen holds every state of the map control; the control only forwards. The area
// rectangles are read by the main thread's drawing and emptied by CloseMap on the update
// thread, both under m_critSect, so a map closed during a draw is drawn as empty.
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CWorldMap.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CPartyGroup.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/network/CNetwork.h"
#include "sarnic/res/C2daTable.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR WORLDMAP_PANEL_FILE = "GUIWMAP";
constexpr LPCSTR WORLDMAP_MARKER = "WMDAG";
constexpr LPCSTR WORLDMAP_NAME_FONT = "INFOFONT";
constexpr LPCSTR WORLDMAP_VISIBILITY_TABLE = "WorldE";
// Compared with what KeymapEntryOf gives for a pressed key in OnKey; a match puts the keyboard
// into the chat edit.
constexpr int WORLDMAP_KEYMAP_CHAT = 24;
// Joined with CGAMESPRITE_STATE_DEAD in SetupMap: a character with one or more of these bits set
// is passed over when the party's current area is looked for.
constexpr DWORD WORLDMAP_INACTIVE_STATES = 0x800 | 0xC0;
constexpr int WORLDMAP_CURSOR_NORMAL = 4;

// The keys of the area map screen: letters, digits, keypad, function keys, the arrows and
// the editing keys, so that the chat edit and the key map see them all.
std::vector<BYTE> WorldMapKeys()
{
    // The list must come to exactly CSCREENWORLDMAP_NUM_KEYS entries: 26 letters, 10 digits, 10
    // keypad digits, 12 function keys and the 32 of the last loop make 90. Adding or dropping a
    // key means changing the constant too, because the constructor copies that many entries and
    // the base screen is given the same number.
    std::vector<BYTE> aKeys;
    for (BYTE c = 'A'; c <= 'Z'; ++c)
        aKeys.push_back(c);
    for (BYTE c = '0'; c <= '9'; ++c)
        aKeys.push_back(c);
    for (BYTE c = 0; c < 10; ++c)
        aKeys.push_back((BYTE)(VK_NUMPAD0 + c));
    for (BYTE c = 0; c < 12; ++c)
        aKeys.push_back((BYTE)(VK_F1 + c));
    for (BYTE c : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_TAB, VK_RETURN, VK_ESCAPE, VK_SNAPSHOT, VK_SPACE, VK_BACK,
                   VK_DELETE, VK_INSERT, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_OEM_1, VK_OEM_PLUS, VK_OEM_COMMA,
                   VK_OEM_MINUS, VK_OEM_PERIOD, (BYTE)0xBF, (BYTE)0xC0, (BYTE)0xDB, (BYTE)0xDC, (BYTE)0xDD, (BYTE)0xDE,
                   VK_MULTIPLY, (BYTE)0x6B, (BYTE)0x6D, (BYTE)0x6E, (BYTE)0x6F})
        aKeys.push_back(c);
    return aKeys;
}

// The name fields of a map are fixed arrays that may be filled to the last byte without a closing
// zero. The copy stops at the first zero or at the end of the field, and the zeroed buffer is one
// byte longer, so the string handed to CResRef is ended in both cases.
CResRef WorldMapNameField(const BYTE (&aName)[CWORLDMAP_NAME_BYTES])
{
    char szName[CWORLDMAP_NAME_BYTES + 1] = {};
    for (int i = 0; i < CWORLDMAP_NAME_BYTES && aName[i] != 0; ++i)
        szName[i] = (char)aName[i];
    return CResRef(szName);
}

BOOL WorldMapInSession()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

BOOL WorldMapIsHost()
{
    return WorldMapInSession() && g_pTarsenSarnic->cNetwork.GetSessionHosting();
}

// Not the plain opposite of WorldMapIsHost: without an open session both give FALSE, so single
// play has to be tested for by itself, as CloseMap and OpenForTravel do.
BOOL WorldMapIsClient()
{
    return WorldMapInSession() && !g_pTarsenSarnic->cNetwork.GetSessionHosting();
}

// The switch is asked of the screen that is active now, which need not be pScreen: a travel can
// open the map while another screen is showing. pScreen makes the call only when no active screen
// is found. A missing target, or one that is already active, leaves everything as it is.
void WorldMapSwitchFrom(CScreenBase* pScreen, CScreenBase* pTarget)
{
    if (pTarget == nullptr)
        return;
    CScreenBase* pActive = g_pTarsenSarnic != nullptr ? dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine()) : nullptr;
    if (pActive == pTarget)
        return;
    if (pActive != nullptr)
        pActive->SwitchTo(pTarget);
    else
        pScreen->SwitchTo(pTarget);
}

} // namespace

CScreenWorldMap::CScreenWorldMap()
{
    const std::vector<BYTE> aKeys = WorldMapKeys();
    // The loop below reads CSCREENWORLDMAP_NUM_KEYS entries from the vector without looking at its
    // size, so the two must agree.
    SN_ASSERT(aKeys.size() == CSCREENWORLDMAP_NUM_KEYS, "aKeys.GetCount() == CSCREENWORLDMAP_NUM_KEYS");
    for (int i = 0; i < CSCREENWORLDMAP_NUM_KEYS; ++i)
        m_aKeys[i] = CKeyInfo(aKeys[(size_t)i], 0, 0);
    m_cNameFont.SetColor(m_nFontColor, 0, TRUE);
    SelectVideoMode(0);
}

CScreenWorldMap::~CScreenWorldMap() = default;

// The visible area picks the world map, and the area last recorded by SetupMap stands in when none
// is visible. Without a game nMap is left as the caller set it, so callers start it at 0. A null
// return also covers a world map that holds no maps; callers must test the pointer before they use
// nMap.
CWorldMap* CScreenWorldMap::GetWorldMap(DWORD& nMap)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return nullptr;
    CGameArea* pVisible = pGame->GetVisibleArea();
    CWorldMap& worldMap = pGame->GetWorldMapForArea(pVisible != nullptr ? pVisible->m_resRef : m_cCurrentArea);
    nMap = CWorldMap::GetMapForCurrentArea();
    // An index beyond the loaded maps falls back to the first one: with 2 maps, index 2 becomes 0.
    if (nMap >= worldMap.GetMapCount())
        nMap = 0;
    return worldMap.GetMapCount() > 0 ? &worldMap : nullptr;
}

void CScreenWorldMap::OnInitialize()
{
    OnGameInit();
}

void CScreenWorldMap::OnGameInit()
{
    // The panels are built once; a later game start only resets the state.
    if (!m_cUIManager.m_bLoaded)
        LoadMenuPanels(CResRef(WORLDMAP_PANEL_FILE));
    // Both main panels start disabled; SetupMap later enables the one that suits the kind of game.
    for (DWORD nPanel : {CSCREENWORLDMAP_PANEL_SINGLE, CSCREENWORLDMAP_PANEL_MULTI})
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nPanel))
            pPanel->SetEnabled(FALSE);
    m_ptScroll = POINT{0, 0};
    m_pWheelScrollBar = nullptr;
    m_pWheelUpButton = m_pWheelDownButton = nullptr;
    m_nHighlightArea = m_nPressedArea = -1;
    m_bPressedOver = m_bButtonDown = m_bDragging = 0;
    m_nFontColor = CSCREENWORLDMAP_NAME_COLOR;
    m_cNameFont.SetColor(m_nFontColor, 0, TRUE);
}

// Taken under m_critSect as one step. Setting m_nChosenArea to -1 also drops a choice that the
// update thread has not yet picked up, so a click from the last session cannot start a journey in
// the new one.
void CScreenWorldMap::ResetMultiplayer()
{
    CCriticalSectionGuard guard(m_critSect);
    m_nChooserId = 0;
    m_bCanChoose = 0;
    m_bRequestPending = 0;
    m_nChosenArea = -1;
    m_nChatPosition = 0;
}

// The order matters here. The panel and control pointers come first, then the graphics and the
// area rectangles, then the party's current area, and last the scroll position, which needs the
// control's size and the marker. It does not switch screens. Without a game it returns before
// changing a field.
void CScreenWorldMap::SetupMap(LONG nMode, LONG nExitSide, BOOL bCanChoose)
{
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    if (pGame == nullptr)
        return;
    m_nMode = nMode;
    // The panel with the chat needs both an open session and a selected service provider; a
    // session without a provider gets the single-player panel and a null m_pChatDisplay.
    const BOOL bMultiplayerPanel = WorldMapInSession() && g_pTarsenSarnic->cNetwork.GetServiceProviderSelected();
    const DWORD nMain = bMultiplayerPanel ? CSCREENWORLDMAP_PANEL_MULTI : CSCREENWORLDMAP_PANEL_SINGLE;
    const DWORD nOther = bMultiplayerPanel ? CSCREENWORLDMAP_PANEL_SINGLE : CSCREENWORLDMAP_PANEL_MULTI;
    {
        // The panel lock is held while the panels change places and the cached pointers are
        // replaced, and it is let go before m_critSect is taken further down.
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        if (CUIPanel* pOther = m_cUIManager.GetPanel(nOther))
            pOther->SetEnabled(FALSE);
        m_pMainPanel = m_cUIManager.GetPanel(nMain);
        m_pMapControl = m_pMainPanel != nullptr ? m_pMainPanel->GetControl(CSCREENWORLDMAP_MAP) : nullptr;
        m_pChatDisplay = m_pMainPanel != nullptr && bMultiplayerPanel
                             ? dynamic_cast<CUIControlTextDisplay*>(m_pMainPanel->GetControl(CSCREENWORLDMAP_CHAT))
                             : nullptr;
        if (m_pMainPanel != nullptr)
            m_pMainPanel->SetEnabled(TRUE);
        if (CUIPanel* pLeft = m_cUIManager.GetPanel(CSCREENWORLDMAP_PANEL_LEFT))
            if (CUIControlBase* pClock = pLeft->GetControl(CSCREENWORLDMAP_CLOCK))
                pClock->SetActive(TRUE);
    }
    // Game data without the panel still travels: only the drawing and the mouse need it.
    if (m_pMainPanel == nullptr || m_pMapControl == nullptr)
        SnReport(__LINE__, __FILE__, "the world map screen has no main panel with a map control");

    DWORD nMap = 0;
    CWorldMap* pWorldMap = GetWorldMap(nMap);
    const BOOL bDouble = g_pTarsenSarnic->m_bDoubleSize1;
    if (pWorldMap != nullptr) {
        CWorldMapData& map = pWorldMap->GetMap(nMap);
        m_cMosaic.SetResRef(WorldMapNameField(map.m_mosaic), bDouble);
        m_cIcons.SetResRefDoubleSize(WorldMapNameField(map.m_iconCell), bDouble);
    }
    m_cMarker.SetResRefDoubleSize(CResRef(WORLDMAP_MARKER), bDouble);
    m_cNameFont.SetResRef(CResRef(WORLDMAP_NAME_FONT), bDouble, TRUE);

    {
        // The rectangles are rebuilt in the order of the areas, so position n in m_aAreaRects
        // belongs to area n of the map. Without a world map the list stays empty, which the
        // drawing treats as a closed map.
        CCriticalSectionGuard guard(m_critSect);
        m_aAreaRects.clear();
        const DWORD nAreas = pWorldMap != nullptr ? pWorldMap->GetAreaCount(nMap) : 0;
        for (DWORD nArea = 0; nArea < nAreas; ++nArea)
            m_aAreaRects.push_back(GetAreaRect(*pWorldMap, nMap, nArea));
    }
    // Marks of an earlier press, drag or highlight refer to the old list of areas and are dropped
    // with it.
    m_nPressedArea = m_nHighlightArea = -1;
    m_bPressedOver = m_bButtonDown = m_bDragging = 0;
    m_nExitSide = nExitSide;
    m_nCurrentLink = pGame->m_nWorldMapTravelEntry;

    CGameObjectArray& objects = pGame->GetObjectArray();
    // The first character in party order that stands in an area and has none of the excluded
    // states decides where the party is. Characters that cannot be locked are skipped, and if none
    // qualifies m_cCurrentArea keeps its earlier value.
    for (int i = 0; i < CORVGAME_MAXCHARACTERS; ++i) {
        const LONG nId = pGame->GetCharacterId(i);
        if (nId == -1)
            continue;
        CGameObject* pObject = nullptr;
        if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        const CGameSprite* pSprite = dynamic_cast<const CGameSprite*>(pObject);
        const BOOL bActive = pSprite != nullptr && pSprite->GetArea() != nullptr &&
                             (pSprite->m_baseStats.GetStateFlags() & (CGAMESPRITE_STATE_DEAD | WORLDMAP_INACTIVE_STATES)) == 0;
        // The area's name is copied while the share lock is still held; after FreeShare the sprite
        // and its area must not be read any more.
        const CResRef area = bActive ? pSprite->GetArea()->m_resRef : CResRef();
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (bActive) {
            m_cCurrentArea = area;
            break;
        }
    }
    m_bCanChoose = bCanChoose ? 1 : 0;
    m_bRequestPending = 0;
    LogPrintf("World map: opened in mode %d from %s (%d areas)%s\n", (int)nMode, m_cCurrentArea.FormatResRef().GetString(),
              (int)m_aAreaRects.size(), m_bCanChoose ? ", this player chooses" : "");
    // The exit side matters for a travel that starts inside an area, where there is no current
    // link; a value outside the four sides is logged and the set-up goes on.
    if (m_nMode == CSCREENWORLDMAP_MODE_TRAVEL && m_nCurrentLink == -1 && nExitSide != 0 && nExitSide != 4 &&
        nExitSide != 8 && nExitSide != 12)
        LogPrintf("World map: exit side %d is none of 0, 4, 8, 12\n", (int)nExitSide);

    const POINT ptMarker = GetPartyMarkerPosition();
    const LONG nWidth = m_pMapControl != nullptr ? m_pMapControl->m_nWidth : 0;
    const LONG nHeight = m_pMapControl != nullptr ? m_pMapControl->m_nHeight : 0;
    m_ptScroll = POINT{-1, -1}; // the clamped centre always differs: the control is redrawn
    // Centres the view on the party's marker. With a control 640 wide and the marker at x 500, the
    // left edge asked for is 500 - 320 = 180; an odd width of 641 takes off 321. Near a border the
    // request can be negative or too large and relies on SetScrollPosition to clamp it.
    SetScrollPosition(POINT{ptMarker.x - (nWidth + 1) / 2, ptMarker.y - (nHeight + 1) / 2});
}

// Also used with bTravelled TRUE to clear an open map before it is set up again, in which case
// nothing is sent. The current link, the current area and the panel pointers stay as they are;
// SetupMap replaces them at the next opening.
void CScreenWorldMap::CloseMap(BOOL bTravelled)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (m_bCanChoose && !bTravelled && pApp != nullptr) {
        if (WorldMapIsClient())
            pApp->m_cTarsenMessage.SendTravelCancel();
        else
            pApp->m_cTarsenMessage.SendTravelStatus(0, 0, 0);
    }
    // The host and a single player forget the chooser at once. A client leaves its value alone
    // here, since it follows what the host announces.
    if (WorldMapIsHost() || !WorldMapInSession())
        m_nChooserId = 0;
    COrvGame* pGame = Game();
    // The walk that brought the party to the edge ends with the map: the selection and the group's
    // actions are cleared. Viewing the map leaves both untouched.
    if (m_nMode == CSCREENWORLDMAP_MODE_TRAVEL && pGame != nullptr) {
        pGame->SelectAll(FALSE);
        pGame->GetGroup()->ClearActions();
    }
    {
        // This lock is released before the panel lock below is taken, so the two guards of this
        // method do not overlap.
        CCriticalSectionGuard guard(m_critSect);
        m_aAreaRects.clear();
    }
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    for (DWORD nPanel : {CSCREENWORLDMAP_PANEL_SINGLE, CSCREENWORLDMAP_PANEL_MULTI})
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nPanel))
            pPanel->SetEnabled(FALSE);
}

void CScreenWorldMap::OnDone()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return;
    if (m_nMode == CSCREENWORLDMAP_MODE_VIEW) {
        CloseMap(FALSE);
        WorldMapSwitchFrom(this, ScreenBaseOf<CScreenMap>());
    } else if (m_nMode == CSCREENWORLDMAP_MODE_TRAVEL) {
        // While a request is out the host's answer decides what happens, and a player who is not
        // choosing has to wait for the one who is.
        if (!m_bCanChoose || m_bRequestPending)
            return;
        // FALSE makes CloseMap tell the others that the choice was given up; it has to run before
        // the switch, while the mode and m_bCanChoose still describe this map.
        CloseMap(FALSE);
        WorldMapSwitchFrom(this, ScreenOf<CScreenWorld>());
    } else {
        SnReport(__LINE__, __FILE__, "FALSE");
    }
}

void CScreenWorldMap::OpenForTravel(LONG nExitSide, BOOL bCanChoose, DWORD nChooserId)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return;
    // Closing an open map forgets its chooser: the new one is named after it.
    if (pApp->GetActiveEngine() == this)
        CloseMap(TRUE);
    if (WorldMapIsHost()) {
        m_nChooserId = nChooserId;
        // Peers are told who chooses before the host's own map is set up. A client reaching this
        // method neither sends nor records a chooser.
        pApp->m_cTarsenMessage.SendTravelStatus(1, nChooserId, nExitSide);
    } else if (!WorldMapInSession()) {
        m_nChooserId = nChooserId;
    }
    SetupMap(CSCREENWORLDMAP_MODE_TRAVEL, nExitSide, bCanChoose);
    // When the map was already the active screen this does nothing, and the fresh set-up above is
    // simply shown in place.
    WorldMapSwitchFrom(this, this);
}

// The wheel scrolls the chat, so it has a target only while the multiplayer panel is the main one;
// otherwise the pointer is null.
void CScreenWorldMap::UpdateWheelTarget()
{
    m_pWheelScrollBar = m_pMainPanel != nullptr && m_pMainPanel->m_nID == CSCREENWORLDMAP_PANEL_MULTI
                            ? dynamic_cast<CUIControlScrollBar*>(m_pMainPanel->GetControl(CSCREENWORLDMAP_CHAT_SCROLL))
                            : nullptr;
}

// Expects SetupMap to have run, since it works with the main panel and chat display chosen there.
// It returns early when the panels were not loaded.
void CScreenWorldMap::OnActivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return;
    if (!m_cUIManager.m_bLoaded)
        return;
    // Each Load3d here is matched by an Unload3d in OnDeactivate; a font added to one belongs in
    // the other as well.
    m_cKorvasFont.SetResRef(CResRef("KORVAS"), pApp->m_bDoubleSize1, TRUE);
    m_cKorvasFont.Load3d();
    m_cToolFont.SetResRef(CResRef("TOOLFONT"), pApp->m_bDoubleSize1, TRUE);
    m_cToolFont.Load3d();
    for (DWORD nPanel : {CSCREENWORLDMAP_PANEL_LEFT, CSCREENWORLDMAP_PANEL_RIGHT})
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nPanel))
            pPanel->SetActive(FALSE);
    EnablePortraits(CSCREENBASE_PORTRAIT_PANEL);
    UpdateWheelTarget();
    UpdateCursorShape(0);
    if (pApp->m_pCursor != nullptr)
        pApp->m_pCursor->SetCursor(0, TRUE);
    m_nHoverTicks = 0;
    m_cUIManager.InvalidateRect(nullptr);
    if (m_pChatDisplay != nullptr) {
        // Emptying the display and setting the position back to 0 go together: the whole chat
        // buffer is then written again. Doing just one of them would show lines twice or lose the
        // earlier ones.
        m_nChatPosition = 0;
        m_pChatDisplay->RemoveAll();
        UpdateChatDisplay();
    }
    // Runs on every activation, so changes to the game's variables since the last visit reach the
    // map.
    ApplyAreaVisibility();
}

void CScreenWorldMap::OnDeactivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return;
    m_cKorvasFont.Unload3d();
    m_cToolFont.Unload3d();
    m_pWheelScrollBar = nullptr;
    m_pWheelUpButton = m_pWheelDownButton = nullptr;
    // Only a keyboard capture is given up, so that the chat edit does not go on taking keys after
    // the screen is left.
    if (m_cUIManager.m_pCapture != nullptr && m_cUIManager.m_nCaptureKind == CUIManager::KEYBOARD)
        m_cUIManager.ReleaseCapture();
    // A button still held when the screen changes must not count as a press or a drag on the next
    // visit.
    m_bPressedOver = m_bButtonDown = m_bDragging = 0;
    m_nHighlightArea = m_nPressedArea = -1;
    if (COrvGame* pGame = Game())
        pGame->m_nCursorState = WORLDMAP_CURSOR_NORMAL;
}

// Works in two passes whose order matters. The table first sets which areas are visible and takes
// reachability from each area it lists; then the current area and the areas its links lead to get
// theirs back. The second pass reads the visible flags written by the first, so swapping them
// would use old flags.
void CScreenWorldMap::ApplyAreaVisibility()
{
    DWORD nMap = 0;
    CWorldMap* pWorldMap = GetWorldMap(nMap);
    COrvGame* pGame = Game();
    if (pWorldMap == nullptr || pGame == nullptr)
        return;
    C2daTable table;
    table.Load(CResRef(WORLDMAP_VISIBILITY_TABLE));
    if (table.Demand()) {
        // Column 0 names a game variable and column 1 an area. A table narrower than two columns
        // gives no rows, and when two rows name the same area the later one has the last word.
        for (int nRow = 0; table.GetWidth() >= 2 && nRow < table.GetHeight(); ++nRow) {
            const CString& sArea = table.GetAt(1, nRow);
            if (sArea.IsEmpty())
                continue;
            const CResRef area(sArea);
            pWorldMap->SetAreaReachable(nMap, area, FALSE);
            const CVariable* pVariable = pGame->m_cVariables.Find(table.GetAt(0, nRow));
            // Without the variable the area keeps its visible flag as it was; only its
            // reachability has been taken away. A variable worth 3 shows the area, one worth 0
            // hides it.
            if (pVariable == nullptr || pVariable->IsEmpty())
                continue;
            if (pVariable->m_intValue != 0) {
                pWorldMap->SetAreaVisible(nMap, area, TRUE);
                // In a session each area shown is also sent to the peers; hiding one stays local.
                if (WorldMapInSession())
                    g_pTarsenSarnic->m_cTarsenMessage.SendWorldMapArea(area.FormatResRef());
            } else {
                pWorldMap->SetAreaVisible(nMap, area, FALSE);
            }
        }
        // sArea refers to text inside the table, so the table is released after the last row, and
        // only if Demand succeeded.
        table.Release();
    }
    pWorldMap->SetAreaReachable(nMap, m_cCurrentArea, TRUE);
    DWORD nCurrent = 0;
    if (!pWorldMap->FindArea(nMap, m_cCurrentArea, nCurrent))
        return;
    // A neighbour is reachable exactly when it is visible, so a hidden one loses the flag even if
    // it had it before. An area with several links from here gets the same result each time.
    for (DWORD nLink : pWorldMap->GetAreaLinks(nMap, nCurrent)) {
        CWorldMapArea& destination = pWorldMap->GetArea(nMap, pWorldMap->GetLink(nMap, nLink).m_nDestArea);
        if (destination.m_dwFlags & CWORLDMAPAREA_FLAGS_VISIBLE)
            destination.m_dwFlags |= CWORLDMAPAREA_FLAGS_REACHABLE;
        else
            destination.m_dwFlags &= ~CWORLDMAPAREA_FLAGS_REACHABLE;
    }
}

void CScreenWorldMap::OnMouseMove(LONG x, LONG y)
{
    m_cUIManager.OnMouseMove(POINT{x, y});
    // Movement restarts the tooltip delay, which UpdateHover counts in ticks.
    m_nHoverTicks = 0;
}

void CScreenWorldMap::OnKeyDown(SHORT nKeys)
{
    for (SHORT i = 0; i < nKeys && i < CSCREENWORLDMAP_NUM_KEYS; ++i)
        OnKey(m_aPressedKeys[i]);
}

void CScreenWorldMap::OnKey(BYTE nKey)
{
    // The controls get the key first, so a key they use, such as one typed into the chat edit,
    // does not also close or scroll the map.
    if (m_cUIManager.OnKeyDown(nKey))
        return;
    switch (nKey) {
    case VK_TAB:
        m_cUIManager.ForceToolTip();
        // With the count already at the delay, the next hover tick goes past it and shows the
        // travel time at once.
        m_nHoverTicks = m_cUIManager.GetToolTipDelay();
        return;
    case VK_RETURN:
    case VK_ESCAPE:
        OnDone();
        return;
    case VK_UP:
    case VK_DOWN:
        // A drag sets the scroll position from the point of the press, so the arrow keys are
        // ignored until it ends. Up takes 20 pixels off y and Down adds 20.
        if (!m_bDragging)
            SetScrollPosition(POINT{m_ptScroll.x,
                                    m_ptScroll.y + (nKey == VK_UP ? -CSCREENWORLDMAP_SCROLL_STEP : CSCREENWORLDMAP_SCROLL_STEP)});
        return;
    case VK_SNAPSHOT:
        if (pVidMode != nullptr)
            pVidMode->RequestScreenShot();
        return;
    default:
        break;
    }
    // Focus moves to the chat edit only in a session, on the multiplayer panel, and while no other
    // control holds the capture.
    if (KeymapEntryOf(nKey) == WORLDMAP_KEYMAP_CHAT && WorldMapInSession() && m_cUIManager.m_pCapture == nullptr &&
        m_pMainPanel != nullptr && m_pMainPanel->m_nID == CSCREENWORLDMAP_PANEL_MULTI)
        if (CUIControlBase* pEdit = m_pMainPanel->GetControl(CSCREENWORLDMAP_CHAT_EDIT))
            m_cUIManager.SetCapture(pEdit, CUIManager::KEYBOARD);
}

void CScreenWorldMap::UpdateChatDisplay()
{
    // The buffer returns the position after the lines it has just handed over; keeping it is what
    // stops the next tick from adding them again.
    if (m_pChatDisplay != nullptr)
        m_nChatPosition =
            (LONG)g_pTarsenSarnic->m_cTarsenMessage.m_chatBuffer.UpdateTextDisplay(m_pChatDisplay, (DWORD)m_nChatPosition);
}

void CScreenWorldMap::OnAsyncTick()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr || Game() == nullptr)
        return;
    UpdateChatDisplay();
    // Reading and clearing are one atomic step, so a choice is acted on once, and one made just
    // after it waits for the next tick. Separate steps could wipe out a choice stored between
    // them.
    const LONG nChosen = m_nChosenArea.exchange(-1);
    if (nChosen != -1)
        StartTravel(nChosen);
    // In mode 1 the game stands still while the destination is chosen.
    if (m_nMode == CSCREENWORLDMAP_MODE_VIEW && ScreenOf<CScreenWorld>() != nullptr)
        ScreenOf<CScreenWorld>()->AsynchronousUpdate(FALSE);
    // The hover picks m_nCursorNumber first, and the next line shows that pointer in the same
    // tick.
    UpdateHover();
    UpdateCursorShape(m_nCursorNumber);
    m_cUIManager.UpdateHover();
}

void CScreenWorldMap::UpdateHover()
{
    COrvGame* pGame = Game();
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pGame == nullptr || pApp == nullptr || m_pMainPanel == nullptr || m_pMapControl == nullptr)
        return;
    POINT ptMouse{pApp->m_nMouseX, pApp->m_nMouseY};
    // From screen to control coordinates: mouse x 300 with the panel at 40 and the control at 20
    // inside it gives 240. The right and bottom borders lie outside, so a control 240 wide does
    // not count x 240.
    const POINT ptControl{ptMouse.x - m_pMainPanel->m_nX - m_pMapControl->m_nX,
                          ptMouse.y - m_pMainPanel->m_nY - m_pMapControl->m_nY};
    const BOOL bInside = ptControl.x >= 0 && ptControl.y >= 0 && ptControl.x < m_pMapControl->m_nWidth &&
                         ptControl.y < m_pMapControl->m_nHeight;
    if (!bInside) {
        // A drag that leaves the control keeps the map pointer.
        m_nCursorNumber = m_bDragging ? CSCREENWORLDMAP_CURSOR_MAP : 0;
        return;
    }
    const BOOL bChoosing = m_nMode == CSCREENWORLDMAP_MODE_TRAVEL && m_bCanChoose && !m_bRequestPending;
    LONG nUnder = -1;
    if (bChoosing) {
        nUnder = GetAreaAt(ptControl);
        // The pressed area is redrawn only when the pointer enters or leaves it, not on each tick.
        if (m_nPressedArea != -1 && (nUnder == m_nPressedArea) != (m_bPressedOver != 0)) {
            m_bPressedOver = nUnder == m_nPressedArea ? 1 : 0;
            InvalidateArea(m_nPressedArea);
        }
        // The highlighted area is repainted on every tick while choosing, even if the highlight
        // does not change.
        InvalidateArea(m_nHighlightArea);
        // Held to the end of this block, so CloseMap cannot empty the rectangles while the
        // highlight is being changed.
        CCriticalSectionGuard guard(m_critSect);
        DWORD nMap = 0;
        CWorldMap* pWorldMap = GetWorldMap(nMap);
        const BOOL bShown = nUnder != -1 && pWorldMap != nullptr && pWorldMap->IsArea(nMap, (DWORD)nUnder) &&
                            (pWorldMap->GetArea(nMap, (DWORD)nUnder).m_dwFlags & CWORLDMAPAREA_FLAGS_VISIBLE) != 0;
        const LONG nHighlight = bShown ? nUnder : -1;
        if (nHighlight != m_nHighlightArea) {
            m_nHighlightArea = nHighlight;
            InvalidateArea(m_nHighlightArea);
        }
        // A hidden area counts as empty map from here on: no highlight, no tooltip and the map
        // pointer.
        if (!bShown)
            nUnder = -1;
    }
    if (!(bChoosing && !m_bDragging && (m_nPressedArea != -1 || nUnder != -1))) {
        m_nCursorNumber = CSCREENWORLDMAP_CURSOR_MAP;
        return;
    }
    ++m_nHoverTicks;
    // Until the delay is reached the normal pointer shows and there is no tooltip. Ticks count
    // only over an area that can be chosen or while one is pressed.
    if (m_nHoverTicks < m_cUIManager.GetToolTipDelay()) {
        m_nCursorNumber = 0;
        return;
    }
    if (m_nHighlightArea != -1) {
        // Ticks to whole hours, with the remainder dropped: 18000 / 4500 gives 4, and 20000 also
        // gives 4.
        m_sToolTipText.Format("%d", (int)(GetTravelTime(m_nHighlightArea) / CSCREENWORLDMAP_HOUR_TICKS));
        if (pApp->m_pCursor != nullptr)
            pApp->m_pCursor->SetToolTip(CSCREENWORLDMAP_STRREF_TRAVEL_TIME, m_pMapControl, m_sToolTipText);
    }
}

void CScreenWorldMap::OnSyncTick()
{
    RenderMenuFrame();
}

void CScreenWorldMap::GetChatHandOver(CString& sText, BOOL& bFocus)
{
    // The outputs are cleared first, so a caller gets empty text and no focus when the chat edit
    // is not on show.
    sText.Empty();
    bFocus = FALSE;
    if (m_pMainPanel == nullptr || m_pMainPanel->m_nID != CSCREENWORLDMAP_PANEL_MULTI)
        return;
    CUIControlEdit* pEdit = dynamic_cast<CUIControlEdit*>(m_pMainPanel->GetControl(CSCREENWORLDMAP_CHAT_EDIT));
    SN_ASSERT(pEdit != nullptr, "pEdit != NULL");
    if (pEdit == nullptr)
        return;
    sText = pEdit->GetText();
    bFocus = m_cUIManager.m_pCapture == pEdit;
}

void CScreenWorldMap::SetChatHandOver(const CString& sText, BOOL bFocus)
{
    if (m_pMainPanel == nullptr || m_pMainPanel->m_nID != CSCREENWORLDMAP_PANEL_MULTI)
        return;
    CUIControlEdit* pEdit = dynamic_cast<CUIControlEdit*>(m_pMainPanel->GetControl(CSCREENWORLDMAP_CHAT_EDIT));
    SN_ASSERT(pEdit != nullptr, "pEdit != NULL");
    if (pEdit == nullptr)
        return;
    pEdit->SetText(sText);
    // bFocus can only give the edit the keyboard; FALSE leaves an existing capture alone.
    if (bFocus)
        m_cUIManager.SetCapture(pEdit, CUIManager::KEYBOARD);
}
