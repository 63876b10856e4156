// Movies, the end of the game and resting on the world screen. Where a movie plays is decided
// here: single player plays it at once, a client asks the host, the host pauses every machine
// and announces it. The movie's synchronisation shares the save's wait (kept joining and pause
// states, the time-out that kicks the silent players), so both end in FinishMultiplayerSave.
#include "Tarsen/screens/world/CScreenWorld.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/screens/CTarsenProjector.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/network/CNetwork.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr DWORD MOVIE_TEXT_PAUSED_FOR_ALL = 17557;
constexpr DWORD END_STATE_PANEL = 0x1000;
constexpr DWORD END_STATE_NORMAL = 0xFFFFFFFF;
constexpr DWORD END_REASON_CREATURE = 1;
constexpr DWORD END_REASON_SCRIPT = 3;
constexpr DWORD END_TEXT_CREATURE = 32848;
constexpr DWORD END_TEXT_HOST = 19377;
constexpr DWORD END_TEXT_CLIENT = 11331;
constexpr DWORD END_TEXT_SINGLE = 16498;
constexpr DWORD END_QUIT_MULTIPLAYER = 13906;
constexpr DWORD END_QUIT_SINGLE = 15417;
constexpr DWORD END_LABEL = 0x0FFFFFFF;
constexpr DWORD END_LOAD_BUTTON = 1;
constexpr DWORD END_QUIT_BUTTON = 2;
constexpr COLORREF REST_REFUSAL_COLOR = 0x0CFF3F;
constexpr LPCSTR REST_HEAL_KEY = "Heal Party on Rest";

COrvGame* MovieGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// These names must agree with those that ProjectMovie tests, since each of them sets a flag there
// besides being played.
BOOL IsDayNightOrDeath(const CResRef& movie)
{
    return movie == "TSSUNRIS" || movie == "TSSUNSET" || movie == "DEATH1";
}

} // namespace

// The result is 1 only when this call projects the movie itself. It is 0 for an empty name, for a
// client that asks the host or stays silent, and for a host, although PlayMovieForAll has played
// the movie by then.
BYTE CScreenWorld::PlayMovie(const CResRef& movie, BYTE bFromNetwork)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr || movie.IsEmpty())
        return 0;
    const CNetwork& network = pApp->cNetwork;
    const BOOL bSession = network.GetSessionOpen();
    // A client may play only what came over the network. Without the bFromNetwork test, an
    // announced movie would be sent back to the host as a new request.
    if (bSession && !network.GetSessionHosting()) {
        if (!bFromNetwork) {
            // Only the host plays the day, night and death movies for everyone.
            if (!IsDayNightOrDeath(movie))
                pApp->m_cTarsenMessage.SendMovieRequest(movie);
            return 0;
        }
    } else if (bSession) {
        PlayMovieForAll(movie);
        return 0;
    }
    ProjectMovie(movie, bFromNetwork);
    return 1;
}

void CScreenWorld::PlayMovieForAll(const CResRef& movie)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = MovieGame();
    if (pApp == nullptr || pGame == nullptr || movie.IsEmpty())
        return;
    // Joining is closed and the game paused before the announcement goes out, and the host's own
    // showing comes last because it would delay both.
    HoldForPresentation(MOVIE_TEXT_PAUSED_FOR_ALL);
    pApp->m_cTarsenMessage.SendMovieAnnouncement(movie);
    // Played here as a client plays the announcement: day, night and death handled alike.
    ProjectMovie(movie, TRUE);
}

void CScreenWorld::ProjectMovie(const CResRef& movie, BOOL bShared)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    // The name is held in this field only while the movie runs and is emptied again at the end of
    // the method.
    m_movieResource = movie;
    if (bShared) {
        // Only flags are set for these movies, and they are set before the showing, so they stand
        // even when there is no projector to play anything.
        if (movie == "TSSUNRIS") {
            m_bDayLightPending = 1;
        } else if (movie == "TSSUNSET") {
            m_bNightLightPending = 1;
        } else if (movie == "DEATH1") {
            // The active engine is told to select this screen before the end screen is asked for,
            // because that screen is one of this screen's panels.
            if (CEngine* pActive = pApp->GetActiveEngine())
                pActive->SelectEngine(this);
            m_bShowEndScreen = TRUE;
        }
    }
    if (pApp->m_pProjector != nullptr)
        pApp->m_pProjector->PlayMovie(movie);
    m_movieResource = CResRef();
}

// The order matters: the joining and pause states are read before this method changes them, since
// a later reading would give the held state and not the one to return to.
void CScreenWorld::HoldForPresentation(DWORD nPausedText)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = MovieGame();
    if (pApp == nullptr || pGame == nullptr)
        return;
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    // A save's wait already holds the kept states: a movie inside it must not overwrite them.
    if (!m_bSaveSyncWaiting) {
        m_bSaveJoining = settings.GetListenToJoin() ? 1 : 0;
        m_bSavePaused = m_bPaused;
        m_nSaveSyncStart = pApp->WorldTickCount();
    }
    // The join setting has a flag of its own, so a further hold does not replace the first value
    // kept.
    if (!m_bJoinSettingKept) {
        m_nKeptJoinSetting = m_bSaveJoining;
        m_bJoinSettingKept = TRUE;
    }
    settings.SetListenToJoin(FALSE, TRUE);
    m_bWaitingForSync = TRUE;
    m_bSaveSyncWaiting = 1;
    // A game that is already paused gets neither the message nor a toggle, which would set it
    // running again. m_bSavePaused has recorded that state if this call began the wait.
    if (!m_bPaused) {
        pApp->m_cTarsenMessage.DisplayTextRef(0xFFFFFFFF, nPausedText, CSCREENWORLD_PAUSE_COLOR,
                                              CSCREENWORLD_PAUSE_COLOR, -1, -1, -1);
        TogglePauseGame(0, 1, pApp->cNetwork.m_nLocalPlayerId.load());
    }
}

// CloseEndScreen is the counterpart: it starts the clock, clears the pause and the interaction
// mode, and brings back the action and command panels that are put aside here.
void CScreenWorld::StartEndScreen()
{
    COrvGame* pGame = MovieGame();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    pGame->m_nCursorState = CORVGAME_COMMAND_NORMAL;
    if (g_pTarsenSarnic->m_pCursor != nullptr)
        g_pTarsenSarnic->m_pCursor->SetCursor(0, FALSE);
    ClosePopupPanel();
    m_dwBottomPanelId = CSCREENWORLD_PANEL_END_GAME;
    m_cUIManager.KillToolTip();
    pGame->m_worldTime.StopTime();
    m_bPaused = 1;
    m_nHideInterfaceCount = 0;
    pGame->m_nInteractionMode = END_STATE_PANEL;

    if (HasActionAndCommandPanels())
        EnableActionAndCommandPanels(FALSE, TRUE);
    for (DWORD nId : {GetDialogPanelId(), CSCREENWORLD_PANEL_ACTION, GetMultiplayerBarPanelId()})
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nId)) {
            // Only the dialogue panel is disabled in this loop; the inactive rendering is switched
            // off for all three panels.
            if (nId == GetDialogPanelId())
                pPanel->SetEnabled(FALSE);
            pPanel->SetInactiveRender(FALSE);
        }
    const RECT& rEnd = g_rViewportLayout[VIEWPORT_LAYOUT_END];
    SetViewportRect(rEnd.left, rEnd.top, rEnd.right, rEnd.bottom, FALSE);

    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_END_GAME);
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    pPanel->SetEnabled(TRUE);
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    const BOOL bSession = network.GetSessionOpen();
    const BOOL bClient = bSession && !network.GetSessionHosting();
    CUIControlButton* pLoad = dynamic_cast<CUIControlButton*>(pPanel->GetControl(END_LOAD_BUTTON));
    CUIControlButton* pQuit = dynamic_cast<CUIControlButton*>(pPanel->GetControl(END_QUIT_BUTTON));
    // A client cannot load a game for the session, so it gets no load button. While the machines
    // are still being synchronised, both buttons stay disabled.
    if (pLoad != nullptr)
        pLoad->SetEnabled(!m_bWaitingForSync && !bClient);
    if (pQuit != nullptr)
        pQuit->SetEnabled(!m_bWaitingForSync);

    // The role in the session gives the default text, and a creature or script reason then
    // replaces it for host, client and single player alike.
    DWORD nText = bClient ? END_TEXT_CLIENT : bSession ? END_TEXT_HOST : END_TEXT_SINGLE;
    if (m_nEndReason == END_REASON_CREATURE)
        nText = END_TEXT_CREATURE;
    else if (m_nEndReason == END_REASON_SCRIPT)
        nText = m_nEndTextStrref;
    CString sText = FetchString(nText);
    // A script's text that the talk table does not hold must not leave the panel blank.
    if (sText.IsEmpty())
        sText = FetchString(END_TEXT_CREATURE);
    if (CUIControlLabel* pLabel = dynamic_cast<CUIControlLabel*>(pPanel->GetControl(END_LABEL))) {
        CString sLabel;
        // Passing the text through "%s" keeps percent signs in it as plain characters.
        sLabel.Format("%s", sText.GetString());
        pLabel->SetText(sLabel);
    }
    SN_ASSERT(pQuit != nullptr, "pButton != NULL");
    pQuit->SetText(FetchString(IsMultiplayerGame() ? END_QUIT_MULTIPLAYER : END_QUIT_SINGLE));
}

void CScreenWorld::CloseEndScreen()
{
    COrvGame* pGame = MovieGame();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    pGame->m_nCursorState = CORVGAME_COMMAND_NORMAL;
    pGame->m_worldTime.StartTime();
    m_bPaused = 0;
    pGame->m_nInteractionMode = END_STATE_NORMAL;
    if (CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_END_GAME))
        pPanel->SetEnabled(FALSE);
    for (DWORD nId : {CSCREENWORLD_PANEL_ACTION, GetMultiplayerBarPanelId()})
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nId)) {
            pPanel->SetEnabled(TRUE);
            pPanel->InvalidateRect(nullptr);
        }
    m_dwBottomPanelId = CSCREENWORLD_NO_PANEL;
    // A control on the panel just disabled may still hold the pointer capture, which would keep
    // input from the panels that are shown again.
    if (m_cUIManager.m_pCapture != nullptr)
        m_cUIManager.ReleaseCapture();
}

void CScreenWorld::RenderScreenshotArea()
{
    COrvGame* pGame = MovieGame();
    CGameArea* pArea = pGame != nullptr ? pGame->GetVisibleArea() : nullptr;
    if (pArea == nullptr)
        return;
    COrvanith& viewport = pArea->m_cViewport;
    LONG xView = 0;
    LONG yView = 0;
    viewport.GetViewPosition(xView, yView);
    // This must be a copy, because the viewport gets the screenshot rectangle on the next line.
    // Rectangle and position are put back even when there was no video mode to render with.
    const RECT rKept = viewport.GetViewportRect();
    viewport.SetViewportRect(g_rViewportLayout[VIEWPORT_LAYOUT_SCREENSHOT]);
    if (pVidMode != nullptr)
        pArea->Render(pVidMode, CVIDORV_SURFACE_BACK);
    viewport.SetViewportRect(rKept);
    viewport.SetViewPosition(xView, yView, TRUE);
}

void CScreenWorld::RestParty()
{
    COrvGame* pGame = MovieGame();
    if (pGame == nullptr)
        return;
    // The guard holds the interface lock until the method returns, so the rest itself also runs
    // under it.
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    DWORD nStrref = 0xFFFFFFFF;
    if (pGame->CanRest(nStrref, FALSE) == 1) {
        // The setting is read anew for each rest, and a missing key counts as 0. The global is set
        // only around the call to Rest, so it does not carry over to a rest started elsewhere.
        g_bRestUntilHealed = GetPrivateProfileIntA(SN_SECTION_GAME_OPTIONS, REST_HEAL_KEY, 0,
                                                   g_pTarsenSarnic->GetIniFileName()) != 0;
        pGame->Rest(1, 0);
        g_bRestUntilHealed = FALSE;
        return;
    }
    DisplayText(CString(), FetchString(nStrref), 0, REST_REFUSAL_COLOR, -1, FALSE);
}

// Chapters 0 to 7 are accepted. Any higher number withdraws the pending chapter: 8 clears the flag
// and the text and stores 255 as the number.
void CScreenWorld::SetPendingChapter(BYTE nChapter, const CResRef& text)
{
    if (nChapter > 7) {
        m_bChapterPending = FALSE;
        m_nPendingChapter = 255;
        m_pendingChapterText = CResRef();
        return;
    }
    m_bChapterPending = TRUE;
    m_nPendingChapter = nChapter;
    m_pendingChapterText = text;
}
