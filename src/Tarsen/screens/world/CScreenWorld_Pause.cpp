// The pause of the world screen: the single place the pause changes, the host's refusals and
// rate limits, the line that tells who paused, and the synchronised pause of a session's save.
// Only the host decides in a session: a client asks (QR), the host announces (QA) and every
// machine then runs the same change. Times are the application's millisecond tick count,
// compared as unsigned differences because it wraps.
#include "Tarsen/screens/world/CScreenWorld.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "sarnic/network/CNetwork.h"
#include "sarnic/network/CNetworkWindow.h"
#include "platform/Log.h"

namespace {

constexpr DWORD PAUSE_STATE_OTHER_DIALOG = 0x182;
constexpr DWORD PAUSE_STATE_OWN_DIALOG = 0x502;
constexpr DWORD PAUSE_TEXT_PAUSED = 16321;
constexpr DWORD PAUSE_TEXT_UNPAUSED = 16322;
constexpr DWORD PAUSE_TEXT_NO_PERMISSION = 20701;
constexpr DWORD PAUSE_TEXT_SAVE_WAIT = 19716;

// Whether less than nLimit ms have passed since nThen. A time not set, or one that does not
// lie before now (a difference past half the range), holds nothing back.
BOOL PauseWithin(DWORD nNow, DWORD nThen, DWORD nLimit)
{
    if (nThen == CSCREENWORLD_NO_TIME)
        return FALSE;
    const DWORD nPassed = nNow - nThen;
    return nPassed < 0x80000000u && nPassed < nLimit;
}

DWORD PauseLocalPlayerId()
{
    return g_pTarsenSarnic->cNetwork.m_nLocalPlayerId.load();
}

} // namespace

BOOL CScreenWorld::IsPauseHeldByPanel() const
{
    return m_dwBottomPanelId == CSCREENWORLD_PANEL_END_GAME || m_dwBottomPanelId == GetDialogPanelId();
}

DWORD CScreenWorld::TogglePauseGame(BYTE bRequest, BYTE bSend, DWORD nPlayerId)
{
    if (g_pTarsenSarnic == nullptr)
        return CSCREENWORLD_PAUSE_REFUSED;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    const BOOL bSession = network.GetSessionOpen();
    const BOOL bHost = bSession && network.GetSessionHosting();
    const BOOL bMultiplayer = IsMultiplayerGame();

    if (bSession && !bHost && bSend) {
        if (pGame == nullptr || pGame->m_cPermissions.GetPermission(CSCREENWORLD_PAUSE_PERMISSION) == 0) {
            DisplayText(CString(), FetchString(PAUSE_TEXT_NO_PERMISSION), CSCREENWORLD_PAUSE_COLOR,
                        CSCREENWORLD_PAUSE_COLOR, -1, FALSE);
            return CSCREENWORLD_PAUSE_NO_PERMISSION;
        }
        g_pTarsenSarnic->m_cTarsenMessage.SendPauseRequest(bRequest, m_bPaused ? 0 : 1);
        return CSCREENWORLD_PAUSE_SENT;
    }

    const DWORD dwState = pGame != nullptr ? pGame->m_nInteractionMode : 0;
    if (bHost && (dwState == PAUSE_STATE_OTHER_DIALOG || dwState == PAUSE_STATE_OWN_DIALOG ||
                  (pGame != nullptr && pGame->m_bDialogRunning == 1) || (m_bPaused && m_bWaitingForSync) ||
                  (bRequest && m_nAfterDialogCountdown > 0)))
        return CSCREENWORLD_PAUSE_REFUSED;

    const DWORD nNow = g_pTarsenSarnic->WorldTickCount();
    if (bMultiplayer && bRequest) {
        if (m_bPaused && !IsPauseHeldByPanel() &&
            PauseWithin(nNow, m_nLastPauseTime, CSCREENWORLD_PAUSE_AFTER_PAUSE_MS))
            return CSCREENWORLD_PAUSE_REFUSED;
        if (!m_bPaused && PauseWithin(nNow, m_nLastPauseRequestTime, CSCREENWORLD_PAUSE_AFTER_REQUEST_MS))
            return CSCREENWORLD_PAUSE_REFUSED;
    }
    // The end-of-game and dialogue panels keep the game paused. Refused before the host
    // announces it, so no machine unpauses while the host stays paused, and without a line.
    if (m_bPaused && IsPauseHeldByPanel())
        return CSCREENWORLD_PAUSE_REFUSED;

    const DWORD nOnBehalf = nPlayerId != 0 ? nPlayerId : PauseLocalPlayerId();
    if (bHost && bSend)
        g_pTarsenSarnic->m_cTarsenMessage.SendPauseAnnouncement(m_bWaitingForSync ? 1 : 0, m_bPaused ? 0 : 1,
                                                               nOnBehalf);

    CString sText;
    if (!m_bPaused) {
        if (pGame != nullptr)
            pGame->m_worldTime.StopTime();
        m_bPaused = 1;
        if (bRequest)
            m_bPausedByRequest = TRUE;
        if (pGame != nullptr)
            pGame->m_bPausedDisplay = 1;
        sText = FetchString(PAUSE_TEXT_PAUSED);
        if (bSession)
            m_nLastPauseTime = nNow;
    } else {
        ClosePopupPanel();
        if (pGame != nullptr)
            pGame->m_worldTime.StartTime();
        m_bPaused = 0;
        if (pGame != nullptr)
            pGame->m_bPausedDisplay = 0;
        m_bPausedByRequest = FALSE;
        sText = FetchString(PAUSE_TEXT_UNPAUSED);
    }

    CString sLabel;
    if (bMultiplayer) {
        const DWORD nNamed = bHost && nPlayerId == 0 ? PauseLocalPlayerId() : nPlayerId;
        const int nSlot = network.FindPlayerLocationByID(nNamed, FALSE);
        if (nSlot >= 0)
            network.GetPlayerName(nSlot, sLabel);
        else if (bHost && nPlayerId == 0)
            network.GetLocalPlayerName(sLabel);
    }
    DisplayText(sLabel, sText, CSCREENWORLD_PAUSE_COLOR, CSCREENWORLD_PAUSE_COLOR, -1, FALSE);
    LogPrintf("World screen: %s by \"%.32s\" at world time %u\n", m_bPaused ? "paused" : "unpaused",
              sLabel.GetString(), pGame != nullptr ? (unsigned)pGame->m_worldTime.m_gameTime : 0u);
    return CSCREENWORLD_PAUSE_CHANGED;
}

void CScreenWorld::PrepareMultiplayerSave()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    // A second save (or a movie) inside a wait keeps the states the first one kept: taken
    // again, the pause the wait made would become the kept one and never be lifted.
    if (!m_bSaveSyncWaiting) {
        m_bSaveJoining = settings.GetListenToJoin() ? 1 : 0;
        m_bSavePaused = m_bPaused;
    }
    settings.SetListenToJoin(FALSE, TRUE);
    m_bWaitingForSync = TRUE;
    m_bSaveSyncWaiting = 1;
    m_nSaveSyncStart = g_pTarsenSarnic->WorldTickCount();
    if (!m_bPaused) {
        g_pTarsenSarnic->m_cTarsenMessage.DisplayTextRef(0xFFFFFFFF, PAUSE_TEXT_SAVE_WAIT, CSCREENWORLD_PAUSE_COLOR,
                                                         CSCREENWORLD_PAUSE_COLOR, -1, -1, -1);
        TogglePauseGame(0, 1, PauseLocalPlayerId());
    }
}

void CScreenWorld::FinishMultiplayerSave()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr || !m_bSaveSyncWaiting)
        return;
    CTarsenMessage& message = g_pTarsenSarnic->m_cTarsenMessage;
    if (message.CheckSyncSignals(CTarsenMessage::SYNC_LETTER_CLIENT, CSCREENWORLD_SYNC_SAVE) == 0) {
        // A player that never answers must not hold every other one in the pause: after the
        // session's time-out the silent ones leave.
        const DWORD nWaited = g_pTarsenSarnic->WorldTickCount() - m_nSaveSyncStart;
        if (nWaited < CNETWORKWINDOW_LINK_TIMEOUT)
            return;
        CNetwork& network = g_pTarsenSarnic->cNetwork;
        const int nHostSlot = network.GetHostSlot();
        for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot) {
            const DWORD nId = network.GetPlayerID(nSlot);
            if (nId != 0 && nSlot != nHostSlot &&
                !message.HasSyncSignal(nSlot, CTarsenMessage::SYNC_LETTER_CLIENT, CSCREENWORLD_SYNC_SAVE)) {
                LogPrintf("Save: player %u gave no answer to the save's synchronisation and leaves; the game goes on\n",
                          (unsigned)nId);
                network.KickPlayer(nId, FALSE);
            }
        }
        message.ClearSyncSignals(CTarsenMessage::SYNC_LETTER_CLIENT, CSCREENWORLD_SYNC_SAVE);
    }
    m_bWaitingForSync = FALSE;
    m_bSaveSyncWaiting = 0;
    if (!m_bSavePaused && m_bPaused)
        TogglePauseGame(0, 1, PauseLocalPlayerId());
    pGame->m_cMultiplayerSettings.SetListenToJoin(m_bSaveJoining, TRUE);
}
