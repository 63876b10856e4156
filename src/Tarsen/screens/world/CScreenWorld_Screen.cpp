// The world screen as a screen: its panel file at game start, activation and deactivation,
// the frame on the main thread, and the mouse on the update thread. The panels of the file
// are optional to this code: a panel the file lacks is passed over, so a damaged file shows
// less but never stops the game.
#include "Tarsen/screens/world/CScreenWorld.h"

#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/CTarsenProjector.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Timing.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/VidDraw3d.h"

namespace {

constexpr int WORLDSCREEN_DEFAULT_VIEWPORT = 2;      // index of the default rectangle in the layout
constexpr LPCSTR WORLDSCREEN_FOG_CELLS = "FOGOWAR";   // the fog masks the area tiles are darkened with
// 0x142, 0x182 and 0x502 below are all even, so this bit is clear in each of them and
// InterfaceAllows keeps presses from the area in those states.
constexpr DWORD WORLDSCREEN_STATE_AREA_CLICKS = 0x1; // interface state bit: clicks reach the area
constexpr DWORD WORLDSCREEN_STATE_END = 0x142;
constexpr DWORD WORLDSCREEN_STATE_OTHER_DIALOG = 0x182;
constexpr DWORD WORLDSCREEN_STATE_OWN_DIALOG = 0x502;
constexpr int WORLDSCREEN_PARTY_SLOTS = 6;
// Added to a party slot to get the companion control's id: slot 3 has its portrait at control 3
// and the companion at 53.
constexpr SHORT WORLDSCREEN_PORTRAIT_COMPANIONS = 50; // the controls drawn beside portraits 0..5
// A paused screen draws at least one frame a second however still it is: what reaches the
// picture without reaching the frame key (a session's messages about creatures) shows by then.
constexpr DWORD WORLDSCREEN_MOST_FRAMES_PASSED_OVER = 30;

// Hidden at game start, in this order.
const DWORD s_aWorldScreenHiddenPanels[] = {19, 21, 7, 6, 8, 9, 17, 22, 0, 4};

// The panels whose shown control takes the mouse wheel, the last shown winning.
struct CWorldScreenWheelPair {
    DWORD nPanel;
    DWORD nControl;
};
const CWorldScreenWheelPair s_aWorldScreenWheelPairs[] = {{7, 2}, {0, 2}, {22, 0}};

COrvGame* WorldScreenGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// Guards activation and deactivation. An application without a game object counts as not running,
// so callers that test this first may use WorldScreenGame() without a null check.
BOOL WorldScreenGameRunning()
{
    COrvGame* pGame = WorldScreenGame();
    return pGame != nullptr && pGame->m_bGameRunning != 0;
}

CGameArea* WorldScreenVisibleArea()
{
    COrvGame* pGame = WorldScreenGame();
    return pGame != nullptr ? pGame->GetVisibleArea() : nullptr;
}

// With no game this gives 0, which InterfaceAllows reads as everything allowed, so the mouse
// handlers still need their own check for a missing area.
DWORD WorldScreenInterfaceState()
{
    COrvGame* pGame = WorldScreenGame();
    return pGame != nullptr ? pGame->m_nInteractionMode : 0;
}

void WorldScreenSetPressed(BOOL bPressed)
{
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pCursor != nullptr)
        g_pTarsenSarnic->m_pCursor->m_bPressed = bPressed;
}

} // namespace

// An open session whose service provider is 0 counts as single player here. TogglePauseGame
// therefore keeps the two questions apart: the open session decides who announces a pause, this
// test decides the rate limits and the name in the line.
BOOL CScreenWorld::IsMultiplayerGame()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen() &&
           g_pTarsenSarnic->cNetwork.m_nServiceProvider != 0;
}

BOOL CScreenWorld::InterfaceAllows(DWORD dwBit)
{
    // This game keeps 0 as its normal interface state where all bits are set.
    const DWORD dwState = WorldScreenInterfaceState();
    // State 0 must be tested by itself, because 0 & dwBit would refuse everything. State 0x182
    // with bit 0x1 gives 0 and is refused.
    return dwState == 0 || (dwState & dwBit) != 0;
}

// The queue owns both its entries and their triggers. The trigger goes first, since its pointer is
// held in the entry. An entry without a trigger is fine, as delete accepts null.
void CScreenWorld::EmptyChatterQueue()
{
    while (!m_lChatter.IsEmpty()) {
        CScreenWorldChatter* pEntry = static_cast<CScreenWorldChatter*>(m_lChatter.RemoveHead());
        delete pEntry->pTrigger;
        delete pEntry;
    }
}

void CScreenWorld::OnGameInit()
{
    // The suffix picks the layout file: "10" gives GUIW10.
    const CString sPanels = CString("GUIW") + g_sPanelSuffix;
    // The "10" layout is drawn for 1024 x 768 and is not centred like the 800 x 600 one.
    if (g_sPanelSuffix == "10")
        m_cUIManager.Load(this, CResRef(sPanels), g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1);
    else
        LoadMenuPanels(CResRef(sPanels));

    // The wheel targets point into panels of a loaded file, so none may carry over from an earlier
    // game. OnSyncTick and OnMouseMove pick the scroll bar again once a fitting panel is shown.
    m_pWheelScrollBar = nullptr;
    m_pWheelUpButton = m_pWheelDownButton = nullptr;
    m_nPartyIdleTicks = 0;
    m_bPartyIdle = FALSE;
    ResetKeyState();
    m_bQuitRequested = FALSE;
    // The pause is cleared directly, not through TogglePauseGame, so a new game starts without an
    // announcement, a line in the message window or a change to the world clock.
    m_bPaused = 0;
    m_bPausedByRequest = FALSE;
    m_pMessageDisplay = nullptr;
    m_pActiveChatDisplay = nullptr;
    // A one-pixel placeholder. With the countdown at 0 below, the first OnActivate of a running
    // game replaces it with the area's viewport or the default one.
    m_rViewport = RECT{0, 0, 1, 1};
    m_bViewportForce = FALSE;
    m_nViewportCountdown = 0;
    m_nFollowedObjectId = -1;
    m_dwBottomPanelId = CSCREENWORLD_NO_PANEL;
    m_nEndReason = 0;
    m_nEndTextStrref = 0xFFFFFFFF;
    m_nAutoPauseSpeakerId = -1;
    m_nAutoPauseStrref = 0xFFFFFFFF;
    m_nChatLineCount = 0;
    m_movieResource = CResRef();
    m_nClockAdvance = 0;
    // Light changes asked for while no area can take them wait in these two flags, and OnActivate
    // applies and clears them.
    m_bDayLightPending = m_bNightLightPending = 0;
    m_bChapterPending = m_bMoviePending = m_bTravelPending = m_bRestPending = FALSE;
    m_bReturnAllPending = m_bTransitionPending = FALSE;
    m_nPendingChapter = 255;
    m_pendingChapterText = CResRef();
    m_bLeaveToConnection = 0;
    m_bFirstFrame = 0;
    m_nLastPauseTime = m_nLastPauseRequestTime = 0xFFFFFFFF;
    m_nFadeWatchdog = 0;
    m_nLastWorldTimeSent = 0xFFFFFFFF;

    for (DWORD nId : s_aWorldScreenHiddenPanels)
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nId))
            pPanel->SetEnabled(FALSE);
    // Comes after the hiding loop, so the bar ends up shown even if its id is among the hidden
    // ones.
    if (CUIPanel* pCommand = m_cUIManager.GetPanel(GetMultiplayerBarPanelId())) {
        pCommand->SetEnabled(TRUE);
        // The cast gives null when control 1 is missing or of another type. The message window is
        // then simply absent, and OnActivate skips the chat refresh unless another chat display is
        // active.
        m_pMessageDisplay = dynamic_cast<CUIControlTextDisplay*>(pCommand->GetControl(1));
    }

    m_nHideInterfaceCount = 0;
    m_nHideInterfaceSecond = 0;
    m_bEndAfterDialog = 0;
    // A reference into the shared layout table, not a copy. The table outlives a game, so a height
    // changed while a bar was hidden would carry over into the next one.
    RECT& rDefault = g_rViewportLayout[WORLDSCREEN_DEFAULT_VIEWPORT];
    // The saved bottom is read only when a bar was left hidden. Both branches restore the same
    // value, so it does not matter whether one or both of them run.
    if (!m_bPortraitBarShown) {
        rDefault.bottom = m_nSavedViewportBottom;
        m_bPortraitBarShown = TRUE;
    }
    if (!m_bCommandBarShown) {
        rDefault.bottom = m_nSavedViewportBottom;
        m_bCommandBarShown = TRUE;
    }
    EmptyChatterQueue();
}

void CScreenWorld::OnGameUninit()
{
    // The loading screen writes its hint into the message window as it goes, after the
    // game's teardown: a pointer into the unloaded panels would be written through.
    m_pMessageDisplay = nullptr;
    m_pActiveChatDisplay = nullptr;
    m_pWheelScrollBar = nullptr;
    m_pWheelUpButton = m_pWheelDownButton = nullptr;
    // Unloading comes last, once no member points into the panels any more.
    m_cUIManager.Unload();
}

void CScreenWorld::OnActivate()
{
    // Only a pause this screen made when the application was left is undone on the way back.
    if (m_bAutoPaused && IsMultiplayerGame() && g_pTarsenSarnic->cNetwork.GetSessionHosting()) {
        // TogglePauseGame flips whatever state it finds and takes no target state, which is why
        // m_bAutoPaused must be checked first. Player id 0 makes the host act in the name of its
        // own local player.
        TogglePauseGame(1, 1, 0);
        m_bAutoPaused = FALSE;
    }
    if (!m_cUIManager.m_bLoaded)
        return;
    if (WorldScreenGameRunning()) {
        COrvGame* pGame = WorldScreenGame();
        // Without its masks the fog covers every explored tile out of sight in black, and a
        // machine that sees through none of the party would show no ground at all.
        if (pVidMode != nullptr)
            pVidMode->LoadFogSurfaces(CString(WORLDSCREEN_FOG_CELLS));
        pGame->OnWorldScreenActivate();
        CGameArea* pArea = pGame->GetVisibleArea();
        // Both flags force a complete picture: the first makes OnSyncTick invalidate every panel,
        // the second stops PassOverFrame from matching a key from before the screen was left,
        // which a paused game could otherwise do.
        m_bFirstFrame = 1;
        m_bFrameKeyKept = FALSE;
        if (g_pTarsenSarnic->m_pCursor != nullptr)
            g_pTarsenSarnic->m_pCursor->SetCursor(0, TRUE);
        m_cUIManager.InvalidateRect(nullptr);

        // Only a countdown of 0 takes the rectangle from the area. While it is still running,
        // m_rViewport holds a change that has not finished and must not be overwritten.
        if (m_nViewportCountdown == 0)
            m_rViewport = pArea != nullptr ? pArea->m_cViewport.GetViewportRect()
                                           : g_rViewportLayout[WORLDSCREEN_DEFAULT_VIEWPORT];
        // A visible area that has no viewport yet takes the default one.
        if (m_rViewport.right <= m_rViewport.left || m_rViewport.bottom <= m_rViewport.top)
            m_rViewport = g_rViewportLayout[WORLDSCREEN_DEFAULT_VIEWPORT];
        m_nViewportCountdown = 2;
        m_bViewportForce = TRUE;

        if (pArea != nullptr && m_bNightLightPending)
            pArea->m_cViewport.SetNightLight();
        if (pArea != nullptr && m_bDayLightPending)
            pArea->m_cViewport.SetDayLight();
        // Day light is applied after night light, so it wins if both were pending. The flags are
        // dropped even without a visible area, so an old request does not reach a later area.
        m_bNightLightPending = m_bDayLightPending = 0;

        const DWORD dwState = WorldScreenInterfaceState();
        // A counted request to hide the interface is carried out on return, one per activation. It
        // waits while a synchronisation is running or either dialogue state is on, and the count
        // is kept for a later activation.
        if (!m_bWaitingForSync && m_nHideInterfaceCount > 0 && dwState != WORLDSCREEN_STATE_OTHER_DIALOG &&
            dwState != WORLDSCREEN_STATE_OWN_DIALOG) {
            ClosePopupPanel();
            --m_nHideInterfaceCount;
            HideInterface();
        }
    }
    // The active chat display takes precedence over the message window. Both may be null when the
    // panel file lacks them.
    CUIControlTextDisplay* pDisplay = m_pActiveChatDisplay != nullptr ? m_pActiveChatDisplay : m_pMessageDisplay;
    if (pDisplay != nullptr) {
        // The count goes in as the lines already shown and comes back updated, so it must be
        // stored for the next refresh.
        m_nChatLineCount = RefreshChatDisplay(pDisplay, m_nChatLineCount);
        pDisplay->ScrollToBottom();
    }
}

// Leaving the application makes the host of a session pause for everyone; merely changing to
// another screen does not. In single player only the world clock is stopped: m_bPaused stays 0 and
// no pause line is shown.
void CScreenWorld::OnDeactivate()
{
    if (g_pTarsenSarnic != nullptr && !g_pTarsenSarnic->m_bAppActive && !m_bPaused && IsMultiplayerGame() &&
        g_pTarsenSarnic->cNetwork.GetSessionHosting()) {
        // Set only when the game was not paused before, so a pause a player made earlier is still
        // standing after OnActivate.
        m_bAutoPaused = TRUE;
        TogglePauseGame(1, 1, 0);
    }
    // A control that kept the mouse captured would go on holding it while another screen is shown.
    if (m_cUIManager.m_pCapture != nullptr)
        m_cUIManager.ReleaseCapture();
    m_bFrameKeyKept = FALSE;
    if (!WorldScreenGameRunning())
        return;
    COrvGame* pGame = WorldScreenGame();
    // In single player the world does not advance while another screen is shown.
    if (!m_bPaused && !IsMultiplayerGame())
        pGame->m_worldTime.StopTime();
    pGame->OnWorldScreenDeactivate();
}

// Without the application object the count is returned unchanged, so the caller can store the
// result without losing its place.
DWORD CScreenWorld::RefreshChatDisplay(CUIControlTextDisplay* pDisplay, DWORD nShown)
{
    if (g_pTarsenSarnic == nullptr)
        return nShown;
    return g_pTarsenSarnic->m_cTarsenMessage.m_chatBuffer.UpdateTextDisplay(pDisplay, nShown);
}

// Draws one frame: wheel target, pending invalidation, save screenshot, then the checks that may
// drop the frame, and last the panels, the area and the flip. Work that must happen even when
// nothing is drawn belongs before those checks.
void CScreenWorld::OnSyncTick()
{
    // With panels 7 and 22 both shown, control 2 of panel 7 is taken first and then replaced by
    // control 0 of panel 22. With none shown the earlier target stays.
    for (const CWorldScreenWheelPair& pair : s_aWorldScreenWheelPairs) {
        CUIPanel* pPanel = m_cUIManager.GetPanel(pair.nPanel);
        if (pPanel == nullptr || !pPanel->IsShown())
            continue;
        if (CUIControlScrollBar* pBar = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(pair.nControl)))
            m_pWheelScrollBar = pBar;
    }
    if (m_bFirstFrame) {
        // The frame after activation repaints every panel over whatever the last screen left.
        m_cUIManager.InvalidateRect(nullptr);
        m_bFirstFrame = 0;
    }
    COrvGame* pGame = WorldScreenGame();
    if (pGame != nullptr) {
        // Read before the call below, which may clear the request; afterwards there would be no
        // telling whether a capture took place.
        const BOOL bCapture = pGame->m_bSaveScreenshotWanted != 0;
        pGame->SaveScreenshotAndPortraits();
        // The portraits the capture drew stay as drawn until their next regular update.
        for (SHORT nSlot = 0; bCapture && nSlot < WORLDSCREEN_PARTY_SLOTS; ++nSlot) {
            pGame->RefreshPortraitOnPanel(nSlot, CSCREENBASE_PORTRAIT_PANEL);
            pGame->RefreshPortraitOnPanel((SHORT)(nSlot + WORLDSCREEN_PORTRAIT_COMPANIONS), CSCREENBASE_PORTRAIT_PANEL);
        }
    }
    // No frame is drawn while a loaded area's settle count is above 1. This return must stay ahead
    // of PassOverFrame: a key stored for a frame that was never drawn could make the next, equal
    // one be passed over too.
    CGameArea* pArea = WorldScreenVisibleArea();
    if (pArea != nullptr && pArea->m_bLoaded && pArea->m_nSettleTicks > 1)
        return;
    if (PassOverFrame(pArea))
        return;
    // Timing starts after the checks, so frames passed over do not enter the recorded times.
    const int64_t nFrameStart = GetMicrosecondCount();
    if (m_dwBottomPanelId == CSCREENWORLD_PANEL_CHAT_ENTRY && pGame != nullptr)
        for (SHORT nSlot = 0; nSlot < WORLDSCREEN_PARTY_SLOTS; ++nSlot)
            pGame->RefreshPortrait(nSlot, TRUE);
    // The panels are drawn before the area. This also runs without a video mode, as PassOverFrame
    // answers FALSE then, hence the null check that follows.
    m_cUIManager.Render();
    if (pVidMode == nullptr)
        return;
    if (pArea != nullptr && pArea->m_bLoaded) {
        const BOOL b3d = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cVideo.Is3dAccelerated();
        if (b3d) {
            // The scissor confines 3D drawing to the view rectangle, so the area cannot paint over
            // the panels just drawn. It is lifted again before the flip.
            SetScissorRect3d(pArea->m_cViewport.GetViewportRect());
            EnableScissor3d();
        }
        pArea->Render(pVidMode, CVIDORV_SURFACE_BACK);
        if (b3d)
            DisableScissor3d();
    }
    pVidMode->Flip(TRUE);
    const int64_t nFrameEnd = GetMicrosecondCount();
    RecordFrameTime(nFrameEnd - nFrameStart, nFrameEnd);
}

// Returns TRUE when the picture on screen is still right and the frame can be skipped. It gathers
// what the picture depends on into a key and compares it with the key of the last drawn frame.
// Anything new that changes the picture while paused must enter the key, raise an invalidation or
// wait for the forced frame.
BOOL CScreenWorld::PassOverFrame(CGameArea* pArea)
{
    COrvGame* pGame = WorldScreenGame();
    if (g_pTarsenSarnic == nullptr || pVidMode == nullptr || pGame == nullptr) {
        m_bFrameKeyKept = FALSE;
        return FALSE;
    }
    CFrameKey key;
    // The keys are compared byte by byte, padding included. Zeroing also gives the pointer and
    // area fields a fixed value when there is no pointer or area.
    std::memset(&key, 0, sizeof(key));
    key.nScreenEvents = g_pTarsenSarnic->m_nScreenEvents.load();
    key.nGameTime = pGame->m_worldTime.m_gameTime;
    key.nInteractionMode = pGame->m_nInteractionMode;
    key.nBottomPanelId = m_dwBottomPanelId;
    key.pVidMode = pVidMode;
    // Held so that the cell, its sequence, frame and tint belong together. After the unlock the
    // stored address serves only for comparison.
    pVidMode->m_csPointer.Lock();
    CVidCell* pPointer = pVidMode->GetPointer();
    key.pPointer = pPointer;
    key.nPointerNumber = pVidMode->m_nPointerNumber;
    if (pPointer != nullptr) {
        key.nPointerSequence = pPointer->m_nCurrentSequence;
        key.nPointerFrame = pPointer->m_nCurrentFrame;
        key.rgbPointerTint = pPointer->GetTintColor();
    }
    pVidMode->m_csPointer.Unlock();
    key.nCursor = g_pTarsenSarnic->m_pCursor != nullptr ? g_pTarsenSarnic->m_pCursor->m_nCursor.load() : -1;
    // Two flags packed into one number: 1 for enabled, 2 for set, 3 for both.
    key.anModes[0] = (pVidMode->m_bPointerEnabled.load() ? 1 : 0) | (pVidMode->m_bPointerSet ? 2 : 0);
    key.anModes[1] = pGame->m_nCursorState;
    key.anModes[2] = pGame->m_nPointerMode;
    key.anModes[3] = m_bCtrlKeyDown;
    key.anModes[4] = m_bShiftKeyDown;
    key.anModes[5] = m_bAltKeyDown;
    key.pArea = pArea;
    if (pArea != nullptr) {
        // List lock first, then render lock, released in reverse. Code that takes both in the
        // opposite order could deadlock with this.
        pArea->GetListLock().Lock();
        pArea->GetRenderLock().Lock();
        const COrvanith& view = pArea->m_cViewport;
        const RECT& rView = view.GetViewportRect();
        const LONG anView[] = {view.m_nViewX.load(), view.m_nViewY.load(), view.m_nRenderX, view.m_nRenderY,
                               rView.left, rView.top, rView.right, rView.bottom, pArea->m_nScrollState,
                               pArea->m_nPendingScrollState, view.m_bShaking, view.m_bViewMoved.load()};
        const LONG anHover[] = {pArea->m_nHoveredObjectId, pArea->m_nHoveredTargetId, pArea->m_ptDragStart.x,
                                pArea->m_ptDragStart.y, pArea->m_ptDragEnd.x, pArea->m_ptDragEnd.y,
                                pArea->m_nPressedObjectId, pArea->m_bLoaded};
        // The two weather stages share one entry: rain 2 and snow 1 give 2 | 65536 = 65538. They
        // stay distinct as long as the rain stage fits in the low 16 bits.
        const LONG anTiles[] = {view.m_bTilesReady, view.m_bRefresh, view.m_bPictureMode, view.m_nCurrentLighting,
                                view.m_nLightLevel, (LONG)view.m_rgbFlash, view.m_bBoltActive,
                                view.m_nRainStage | (view.m_nSnowStage << 16)};
        // The copy size comes from the local arrays (12, 8 and 8 values), so the arrays in
        // CFrameKey must be at least as long. Adding a value above means checking the length
        // there.
        std::memcpy(key.anView, anView, sizeof(anView));
        std::memcpy(key.anHover, anHover, sizeof(anHover));
        std::memcpy(key.anTiles, anTiles, sizeof(anTiles));
        pArea->GetRenderLock().Unlock();
        pArea->GetListLock().Unlock();
    }
    // The user interface asks for its own drawing; a running world changes every frame; the
    // loading screen drew over the window.
    const BOOL bSame = m_bPaused && m_bFrameKeyKept && !g_pTarsenSarnic->cVideo.Is3dAccelerated() &&
                       std::memcmp(&key, &m_lastFrameKey, sizeof(key)) == 0 && !m_cUIManager.NeedsRender() &&
                       !g_bAreaRepaint && m_nFramesPassedOver < WORLDSCREEN_MOST_FRAMES_PASSED_OVER;
    // After 30 frames passed over in a row the limit makes bSame false, so the 31st is drawn and
    // the count starts again at 0.
    if (bSame) {
        ++m_nFramesPassedOver;
        return TRUE;
    }
    // The key was gathered before the drawing, so a change that arrives while the frame is being
    // drawn shows up as a difference at the next one.
    m_lastFrameKey = key;
    m_bFrameKeyKept = TRUE;
    m_nFramesPassedOver = 0;
    return FALSE;
}

void CScreenWorld::OnMouseMove(LONG x, LONG y)
{
    const POINT pt{x, y};
    // With the container panel open, the wheel follows the side the mouse is on. The border is the
    // right edge of the left scroll bar in screen coordinates: panel at 0, bar at 100 and 12 wide
    // puts x = 111 on the left and x = 112 on the right. The height of the mouse plays no part.
    if (m_dwBottomPanelId == CSCREENWORLD_PANEL_CONTAINER)
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_CONTAINER)) {
            CUIControlScrollBar* pLeft = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(52));
            CUIControlScrollBar* pRight = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(53));
            if (pLeft != nullptr && x < pPanel->m_nX + pLeft->m_nX + pLeft->m_nWidth)
                m_pWheelScrollBar = pLeft;
            else if (pRight != nullptr)
                m_pWheelScrollBar = pRight;
        }
    m_cUIManager.OnMouseMove(pt);
    if (InterfaceAllows(WORLDSCREEN_STATE_AREA_CLICKS))
        if (CGameArea* pArea = WorldScreenVisibleArea())
            pArea->OnMouseMove(pt);
}

void CScreenWorld::OnLButtonDblClk(LONG x, LONG y)
{
    const POINT pt{x, y};
    m_cUIManager.OnLButtonDblClk(pt);
    if (!InterfaceAllows(WORLDSCREEN_STATE_AREA_CLICKS))
        return;
    // The area has no double click of its own: a second press.
    if (CGameArea* pArea = WorldScreenVisibleArea())
        pArea->OnLButtonDown(pt);
    WorldScreenSetPressed(TRUE);
}

// The panels see each press first, but their answer is not consulted: the area gets the same press
// whenever the interface state lets clicks through.
void CScreenWorld::OnLButtonDown(LONG x, LONG y)
{
    const POINT pt{x, y};
    m_cUIManager.OnLButtonDown(pt);
    if (!InterfaceAllows(WORLDSCREEN_STATE_AREA_CLICKS))
        return;
    if (CGameArea* pArea = WorldScreenVisibleArea())
        pArea->OnLButtonDown(pt);
    WorldScreenSetPressed(TRUE);
}

void CScreenWorld::OnLButtonUp(LONG x, LONG y)
{
    // In the end state a release reaches neither panels nor area; only the mouse capture is let
    // go.
    if (WorldScreenInterfaceState() == WORLDSCREEN_STATE_END) {
        if (m_cUIManager.m_pCapture != nullptr)
            m_cUIManager.ReleaseCapture();
        return;
    }
    // Unlike the press, the left release is not held back by InterfaceAllows. If a dialogue begins
    // between press and release, the area still learns that the button went up and can end what
    // the press started.
    const POINT pt{x, y};
    m_cUIManager.OnLButtonUp(pt);
    if (CGameArea* pArea = WorldScreenVisibleArea())
        pArea->OnLButtonUp(pt);
    WorldScreenSetPressed(FALSE);
}

// Passed on to neither the panels nor the area; only the cursor shows as pressed.
void CScreenWorld::OnRButtonDblClk(LONG, LONG)
{
    if (InterfaceAllows(WORLDSCREEN_STATE_AREA_CLICKS))
        WorldScreenSetPressed(TRUE);
}

void CScreenWorld::OnRButtonDown(LONG x, LONG y)
{
    const POINT pt{x, y};
    m_cUIManager.OnRButtonDown(pt);
    if (!InterfaceAllows(WORLDSCREEN_STATE_AREA_CLICKS))
        return;
    if (CGameArea* pArea = WorldScreenVisibleArea())
        pArea->OnRButtonDown(pt);
    WorldScreenSetPressed(TRUE);
}

// Here the release is subject to the same state check as the press, so in a dialogue state it
// stops at the panels.
void CScreenWorld::OnRButtonUp(LONG x, LONG y)
{
    const POINT pt{x, y};
    m_cUIManager.OnRButtonUp(pt);
    if (!InterfaceAllows(WORLDSCREEN_STATE_AREA_CLICKS))
        return;
    if (CGameArea* pArea = WorldScreenVisibleArea())
        pArea->OnRButtonUp(pt);
    WorldScreenSetPressed(FALSE);
}

// Returns a party slot and also keeps it in m_nSelectedCharacter. The group's leader comes first;
// otherwise the first slot whose sprite this machine controls. With no leader, slot 0 empty, slot
// 1 controlled elsewhere and slot 2 ours, the result is 2. Slot 0 is also the answer when nobody
// fits, so it does not prove that a character is there.
LONG CScreenWorld::GetSelectedCharacter()
{
    COrvGame* pGame = WorldScreenGame();
    LONG nSelected = 0;
    if (pGame != nullptr) {
        const LONG nLeader = pGame->GetGroup()->GetLeader();
        // A leader outside the party gives a negative slot and falls through to the search, just
        // like no leader at all.
        const SHORT nLeaderSlot = nLeader != -1 ? pGame->GetPartySlot(nLeader) : -1;
        if (nLeaderSlot >= 0) {
            nSelected = nLeaderSlot;
        } else {
            CGameObjectArray& objects = pGame->GetObjectArray();
            const BOOL bMultiplayer = IsMultiplayerGame();
            for (LONG nSlot = 0; nSlot < WORLDSCREEN_PARTY_SLOTS; ++nSlot) {
                const LONG nId = pGame->m_aCharacterIds[nSlot];
                CGameObject* pObject = nullptr;
                if (nId == -1 || objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
                                     CGameObjectArray::SUCCESS)
                    continue;
                // The object is only borrowed: whatever is needed from the sprite is read into
                // bOurs before FreeShare, and the pointer must not be used after it.
                CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject);
                const BOOL bOurs = pSprite != nullptr && (!bMultiplayer || !pSprite->IsControlledElsewhere());
                // Stands before the break so that each share obtained is given back exactly once,
                // on the slot that matches as well.
                objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
                if (bOurs) {
                    nSelected = nSlot;
                    break;
                }
            }
        }
    }
    m_nSelectedCharacter = nSelected;
    return nSelected;
}

// Runs on every unpause and before the interface is hidden on activation. Only the chat entry and
// the container are closed; the other known panels stay open. A new bottom panel needs a case
// here, or the assertion fires.
void CScreenWorld::ClosePopupPanel()
{
    switch (m_dwBottomPanelId) {
    case CSCREENWORLD_PANEL_CHAT_ENTRY:
        CloseChatEntryPanel();
        m_dwBottomPanelId = CSCREENWORLD_NO_PANEL;
        break;
    case CSCREENWORLD_PANEL_CONTAINER:
        CloseContainerPanel();
        m_dwBottomPanelId = CSCREENWORLD_NO_PANEL;
        break;
    case CSCREENWORLD_PANEL_COMMAND:
    case CSCREENWORLD_PANEL_DIALOG:
    case CSCREENWORLD_PANEL_END_GAME:
    case CSCREENWORLD_PANEL_MP_CHAT:
    case CSCREENWORLD_PANEL_MP_MAIN:
    case CSCREENWORLD_PANEL_MP_COMMAND:
    case CSCREENWORLD_NO_PANEL:
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}

void CScreenWorld::CloseChatEntryPanel()
{
    if (m_cUIManager.m_pCapture != nullptr)
        m_cUIManager.ReleaseCapture();
    if (CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_CHAT_ENTRY))
        pPanel->SetEnabled(FALSE);
    if (CUIPanel* pAction = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_ACTION)) {
        // Gives the twelve buttons 6 to 17 of the action panel back to the player; ids the panel
        // lacks are skipped.
        for (DWORD nId = 6; nId <= 17; ++nId)
            if (CUIControlBase* pButton = pAction->GetControl(nId))
                pButton->SetActive(TRUE);
        if (m_bPortraitBarShown)
            pAction->InvalidateRect(nullptr);
    }
    // The command bar comes back only if it is not hidden by choice of the interface, which
    // m_bCommandBarShown records.
    if (m_bCommandBarShown)
        if (CUIPanel* pCommand = m_cUIManager.GetPanel(GetMultiplayerBarPanelId())) {
            pCommand->SetEnabled(TRUE);
            pCommand->InvalidateRect(nullptr);
        }
    m_dwBottomPanelId = CSCREENWORLD_NO_PANEL;
    // However the line closes (Enter, Esc, a conversation, another screen), the next Ctrl+Tab
    // opens it again: a toggle left on would only switch itself off there.
    m_bChatEntryToggle = 0;
}

// Differs from ClosePopupPanel in that the end-of-game panel is closed as well, and that an
// unlisted panel is left alone without an assertion.
void CScreenWorld::OnLeave()
{
    switch (m_dwBottomPanelId) {
    case CSCREENWORLD_PANEL_CHAT_ENTRY:
        CloseChatEntryPanel();
        break;
    case CSCREENWORLD_PANEL_CONTAINER:
        CloseContainerPanel();
        break;
    case CSCREENWORLD_PANEL_END_GAME:
        CloseEndScreen();
        break;
    default:
        return; // 0, 7, 19, 21, 22 and none stay as they are
    }
    m_dwBottomPanelId = CSCREENWORLD_NO_PANEL;
}

// A bar whose shown flag is off is left untouched, so showing the panels again after an
// interruption does not bring back a bar that was hidden separately.
void CScreenWorld::EnableActionAndCommandPanels(BOOL bShow, BOOL bRedraw)
{
    CUIPanel* pAction = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_ACTION);
    CUIPanel* pCommand = m_cUIManager.GetPanel(GetMultiplayerBarPanelId());
    // These two panels are required here, unlike elsewhere in the screen: both are used without a
    // null check below.
    SN_ASSERT(pAction != nullptr, "pActionPanel != NULL");
    SN_ASSERT(pCommand != nullptr, "pCommandPanel != NULL");
    if (m_bPortraitBarShown) {
        pAction->SetEnabled(bShow);
        if (bRedraw)
            pAction->InvalidateRect(nullptr);
    }
    if (m_bCommandBarShown) {
        pCommand->SetEnabled(bShow);
        if (bRedraw)
            pCommand->InvalidateRect(nullptr);
    }
}

// Changes whether the panels are active, not whether they are shown, and so applies to both
// regardless of the two shown flags.
void CScreenWorld::SetActionAndCommandPanelsActive(BOOL bActive)
{
    CUIPanel* pAction = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_ACTION);
    CUIPanel* pCommand = m_cUIManager.GetPanel(GetMultiplayerBarPanelId());
    SN_ASSERT(pAction != nullptr, "pActionPanel != NULL");
    SN_ASSERT(pCommand != nullptr, "pCommandPanel != NULL");
    pAction->SetActive(bActive);
    pCommand->SetActive(bActive);
}
