// The multiplayer screen's start condition, its launch and the call-back from a running game.
// FIXME: a client's side of the launch (the save's download and the wait for the host's
// signals); until then only the host starts, through the shared host launch.
#include "Tarsen/screens/CScreenMultiPlayer.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CGameLaunch.h"
#include "Tarsen/screens/CScreenConnection.h"
#include "Tarsen/screens/CScreenStart.h"
#include "Tarsen/screens/CScreenWorld.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD MULTILAUNCH_STRREF_STARTING = 9887;
constexpr DWORD MULTILAUNCH_PROGRESS_HOST = 21000000;
// Used as a modulus, so the picture index runs from 0 to 4.
constexpr int MULTILAUNCH_LOADING_PICTURES = 5;

} // namespace

// View mode passes at once, while arbitration mode must clear every test below. LaunchGame asks
// the same question again, so calling it directly does not get past a condition that would disable
// the button.
BOOL CScreenMultiPlayer::IsDoneButtonClickable()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || g_pTarsenSarnic == nullptr)
        return FALSE;
    if (m_nScreenMode == CSCREENMULTIPLAYER_MODE_VIEW)
        return TRUE;
    if (m_nScreenMode != CSCREENMULTIPLAYER_MODE_ARBITRATION) {
        SN_ASSERT(FALSE, "FALSE");
        return FALSE;
    }
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (settings.m_bJoinedClient)
        return FALSE;
    // Readiness of players counts only in an open session, and a slot with player id 0 is empty
    // and skipped. With players in slots 0 and 2, an unready slot 2 blocks the start while slot 1
    // is ignored.
    if (network.GetSessionOpen())
        for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
            if (network.GetPlayerID(nSlot) != 0 && !settings.GetPlayerReady(nSlot))
                return FALSE;
    // A character still being created blocks the start whether or not its slot has an id yet. An
    // id of -1 marks an empty slot, which needs no ready flag.
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        if (settings.GetCharacterStatus(nSlot) == CMultiplayerSettings::STATUS_CREATING)
            return FALSE;
        if (pGame->GetCharacterId(nSlot) != -1 && !settings.GetCharacterReady(nSlot))
            return FALSE;
    }
    if (!network.GetSessionHosting() && settings.GetArbitrationLockStatus() == 1)
        return FALSE;
    // The first slot must be filled: a party with characters only in slots 1 and 2 cannot start.
    return pGame->GetCharacterId(0) != -1;
}

// View mode merely goes back to the world. In arbitration mode the host names the save, puts up
// the progress display, runs the shared host launch and then enters the world or falls back to the
// connection screen.
void CScreenMultiPlayer::LaunchGame()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    SN_ASSERT(pApp != nullptr, "pMessage != NULL");
    if (pApp == nullptr || pGame == nullptr || !IsDoneButtonClickable())
        return;
    if (m_nScreenMode == CSCREENMULTIPLAYER_MODE_VIEW) {
        if (pApp->m_pScreenWorld != nullptr)
            SwitchTo(pApp->m_pScreenWorld);
        return;
    }
    if (!pApp->cNetwork.GetSessionHosting()) {
        LogPrintf("Multiplayer: a client's start waits for the host's launch\n");
        return;
    }
    // Copied before the next line overwrites it, because without a selected service provider the
    // application keeps the earlier name. If that was "Alpha", m_sCurrentSaveName becomes "Alpha"
    // while the game's own m_sSaveGame is "default".
    const CString sPreviousSave = pGame->GetSaveName();
    pGame->m_sSaveGame = "default";
    pApp->m_sCurrentSaveName = pApp->cNetwork.GetServiceProviderSelected() ? CString("default") : sPreviousSave;
    pGame->m_nLoadingPicture = (BYTE)(CrtRand() % MULTILAUNCH_LOADING_PICTURES);
    pGame->YieldAreaLock(1);
    // Raised before the progress display and lowered as soon as RunHost returns, whether it
    // succeeded or not, so the screen switches below run with it cleared.
    m_bLaunching = 1;
    pApp->LoadingProgress(TRUE, MULTILAUNCH_STRREF_STARTING, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 0);
    pApp->m_cProgressBar.m_nActionDone = 0;
    pApp->m_cProgressBar.m_nActionTarget = MULTILAUNCH_PROGRESS_HOST;
    DWORD nSleptMs = 0;
    const BOOL bLaunched = CGameLaunch::RunHost(*this, nSleptMs);
    m_bLaunching = 0;
    // A game that could not be built is given up whole: no half-built world is entered.
    if (!bLaunched)
        pApp->cNetwork.CloseSession(TRUE);
    // The session's state, not bLaunched, picks the ending, so a session that is no longer open
    // after a successful build also takes the fallback below.
    if (pApp->cNetwork.GetSessionOpen()) {
        if (pApp->m_pScreenWorld != nullptr)
            SwitchTo(pApp->m_pScreenWorld);
        pGame->SelectAll(FALSE);
        pGame->UpdateActionBar();
        LogPrintf("Multiplayer game: %d party members in %s\n", (int)pGame->m_nCharacters,
                  pGame->m_currentArea.FormatResRef().GetString());
        return;
    }
    if (pApp->m_pScreenStart != nullptr)
        pApp->m_pScreenStart->m_nMenuMode = CSCREENSTART_MENU_MAIN;
    if (pApp->m_pScreenConnection != nullptr) {
        SwitchTo(pApp->m_pScreenConnection);
        pApp->m_pScreenConnection->ArmPopup();
    }
    // Comes last, after the switch to the connection screen has been requested, and is skipped
    // when no game is running.
    if (pGame->m_bGameRunning)
        pGame->DestroyGame(1, 0);
}

// Needs view mode, an unlocked input state, a leader or host who is not a joined client, and a
// game that can be saved now. The reason CanSaveGame may give is dropped here.
BOOL CScreenMultiPlayer::IsArbitrationButtonClickable()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || g_pTarsenSarnic == nullptr)
        return FALSE;
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    if (settings.m_bJoinedClient || m_nScreenMode != CSCREENMULTIPLAYER_MODE_VIEW ||
        !settings.GetArbitrationLockAllowInput() || !IsLeaderOrHost())
        return FALSE;
    DWORD nReason = 0xFFFFFFFF;
    return pGame->CanSaveGame(nReason, 0, 0) != 0;
}

void CScreenMultiPlayer::OnArbitrationButtonClick()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || !IsArbitrationButtonClickable())
        return;
    DWORD nReason = 0xFFFFFFFF;
    if (pGame->CanSaveGame(nReason, 0, 0))
        ShowMessage(CSCREENMULTIPLAYER_MESSAGE_ARBITRATION, CSCREENMULTIPLAYER_STRREF_ARBITRATION_QUESTION,
                    CSCREENMULTIPLAYER_STRREF_ARBITRATION, CSCREENMULTIPLAYER_STRREF_CANCEL,
                    CSCREENMULTIPLAYER_TWO_BUTTON_PANEL);
    else
        ShowMessage(CSCREENMULTIPLAYER_MESSAGE_REFUSED, CSCREENMULTIPLAYER_STRREF_REFUSED,
                    CSCREENMULTIPLAYER_STRREF_DONE, 0, CSCREENMULTIPLAYER_ONE_BUTTON_PANEL);
}

// Only raises the question; the leaving itself is not done here.
void CScreenMultiPlayer::ConfirmLeaveGame()
{
    ShowMessage(CSCREENMULTIPLAYER_MESSAGE_LEAVE, CSCREENMULTIPLAYER_STRREF_LEAVE_QUESTION,
                CSCREENMULTIPLAYER_STRREF_LEAVE, CSCREENMULTIPLAYER_STRREF_CANCEL, CSCREENMULTIPLAYER_TWO_BUTTON_PANEL);
}
