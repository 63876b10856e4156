// Hosting from the connection screen: the common start (names, connection, session set-up),
// the host's player, the new-game and saved-game steps and the quick load; the protocol
// restored at start-up and chosen by the command line. A single-player game is a session with
// the protocol none, hosted in one click.
#include "Tarsen/screens/connection/CScreenConnection.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "sarnic/core/CWipeOnExit.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CResCache.h"

namespace {

// Takes a click on the connection screen to a hosted session and on to the party, load or world
// screen. StartHosting reads the create pop-up and sets up the network object; for modem and
// TCP/IP it then queues a deferred operation, otherwise it creates the session and the player at
// once. RunDeferredStep carries the queued work through two stages and ends in FinishHosting,
// which the direct path calls too. The same two stages also serve the search for sessions at an
// address. Pop-ups and messages are changed under the interface lock.
constexpr LPCSTR CONNECTION_DEFAULT_PLAYER = "Player";
constexpr LPCSTR CONNECTION_DEFAULT_SESSION = "Session";
// Compared with the result of GetSelectedProviderType: these two types make StartHosting defer the
// session instead of creating it within the click.
constexpr int CONNECTION_TYPE_MODEM = 4;
constexpr int CONNECTION_TYPE_TCPIP = 8;
// The kind travels through StartDeferredOperation to RunDeferredStep. The order counts there: once
// the address kind is dealt with, anything above CONNECTION_KIND_NEW is dropped, so a further
// hosting kind needs that test changed.
constexpr BYTE CONNECTION_KIND_LOAD = 0;
constexpr BYTE CONNECTION_KIND_NEW = 1;
constexpr BYTE CONNECTION_KIND_ADDRESS = 2;
constexpr BYTE CONNECTION_STATUS_CHARACTER = 11;
constexpr BYTE CONNECTION_STATUS_EMPTY = 12;

// The fallback starts with ".\" because Windows looks for a settings file named without a path in
// its own directory, not in the current one.
LPCSTR ConnectionIniFile()
{
    return g_pSarnic != nullptr ? g_pSarnic->GetIniFileName() : ".\\Velkara2.ini";
}

} // namespace

// TRUE means that play may go on. Without a provider the size does not matter; with one, a missing
// cache counts as 0 bytes and is refused like one that is too small, with the message pop-up
// already raised when FALSE comes back.
BOOL CScreenConnection::CheckCacheForNetwork()
{
    if (g_pSarnic == nullptr || g_pSarnic->cNetwork.GetServiceProvider() <= 0)
        return TRUE;
    CResCache* pCache = g_pSarnic->cDimm.m_pResCache;
    const uint64_t nCache = pCache != nullptr ? pCache->GetLimit() : 0;
    if (nCache >= CSCREENCONNECTION_NETWORK_CACHE_BYTES)
        return TRUE;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    SetMessage(CSCREENCONNECTION_MESSAGE_PLAYER_FAILED, CSCREENCONNECTION_STRREF_CACHE_TOO_SMALL,
               CSCREENCONNECTION_STRREF_DONE);
    SummonPopup(CSCREENCONNECTION_MESSAGE_POPUP);
    return FALSE;
}

void CScreenConnection::SetCreateButtonText(DWORD nStrref)
{
    CUIPanel* pPanel = GetPanel(CSCREENCONNECTION_CREATE_POPUP);
    if (auto* pButton =
            pPanel != nullptr ? dynamic_cast<CUIControlButton*>(pPanel->GetControl(CSCREENCONNECTION_CREATE_BUTTON))
                              : nullptr)
        pButton->SetText(FetchString(nStrref));
}

// A missing panel, or a control that is not an edit field, reads as empty text. The wiper is
// declared after the string it points to, so it runs first at the end of scope, when the returned
// text is already built and the string still exists.
CString CScreenConnection::ReadCreateEdit(DWORD nControlId)
{
    CUIPanel* pPanel = GetPanel(CSCREENCONNECTION_CREATE_POPUP);
    auto* pEdit = pPanel != nullptr ? dynamic_cast<CUIControlEdit*>(pPanel->GetControl(nControlId)) : nullptr;
    CString sText = pEdit != nullptr ? pEdit->GetText() : CString();
    CWipeOnExit wipe{&sText}; // the copy of what may be the password
    return CleanSetting(sText);
}

// Called once the host's player exists. After a failed start it is not reached, so the typed
// password stays in the field for another try.
void CScreenConnection::WipeCreatePassword()
{
    // The session has the password's key and this screen its one copy for the next session.
    CUIPanel* pPanel = GetPanel(CSCREENCONNECTION_CREATE_POPUP);
    if (auto* pEdit = pPanel != nullptr ? dynamic_cast<CUIControlEdit*>(pPanel->GetControl(CSCREENCONNECTION_PASSWORD_EDIT))
                                        : nullptr)
        pEdit->WipeText();
}

// The character buffer and the string made from it each have a wiper, as both hold the plain text.
// An empty or absent key returns early and leaves the password in memory as it was.
void CScreenConnection::TakeStoredPassword()
{
    // A password is never kept in the settings file: one found there (written by an older
    // copy) is taken into memory once and the key removed.
    char szValue[CSCREENCONNECTION_MAX_SETTING_LENGTH + 1] = {};
    CWipeOnExit wipe(szValue, sizeof(szValue));
    GetPrivateProfileStringA(SN_SECTION_MULTIPLAYER, SN_KEY_SESSION_PASSWORD, "", szValue, sizeof(szValue),
                             ConnectionIniFile());
    if (szValue[0] == '\0')
        return;
    CString sStored(szValue);
    CWipeOnExit wipeStored{&sStored};
    m_sSessionPassword.SecureEmpty();
    m_sSessionPassword = CleanSetting(sStored);
    WritePrivateProfileStringA(SN_SECTION_MULTIPLAYER, SN_KEY_SESSION_PASSWORD, nullptr, ConnectionIniFile());
}

// There is room for one request: a second call overwrites the first. The fields are set together
// under the lock, so a thread that takes the same lock never sees a new kind with an old stage.
void CScreenConnection::StartDeferredOperation(BYTE nVideoArgument, BYTE nKind, BYTE nStage)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    m_bVideoStepDone = 0;
    m_nVideoArgument = nVideoArgument;
    m_bDeferredPending = 1;
    m_nDeferredKind = nKind;
    m_nDeferredStage = nStage;
}

// TRUE means that the session and the host's player exist and the caller may finish. FALSE covers
// both failure and work that was only queued, so a caller must not report an error on it; the
// queued case reaches FinishHosting by way of RunDeferredStep.
BOOL CScreenConnection::StartHosting(BYTE nKind)
{
    if (g_pSarnic == nullptr)
        return FALSE;
    CNetwork& network = g_pSarnic->cNetwork;
    CString sSession;
    CString sPassword;
    // Tied to the string's address, so it wipes whatever the string holds on leaving, on each of
    // the return paths below.
    CWipeOnExit wipe{&sPassword};
    CString sPlayer;
    {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        sSession = ReadCreateEdit(CSCREENCONNECTION_SESSION_NAME_EDIT);
        sPassword = ReadCreateEdit(CSCREENCONNECTION_PASSWORD_EDIT);
        if (!sPassword.IsEmpty()) {
            // Wiped first: assigned over, its block would go back to the allocator as it is.
            m_sSessionPassword.SecureEmpty();
            m_sSessionPassword = sPassword;
        }
        sPlayer = ReadCreateEdit(CSCREENCONNECTION_PLAYER_NAME_EDIT);
    }
    if (m_nProtocol != 0) {
        // The password stays in memory: a plain copy in the settings file is dropped.
        WritePrivateProfileStringA(SN_SECTION_MULTIPLAYER, SN_KEY_PLAYER_NAME, sPlayer, ConnectionIniFile());
        WritePrivateProfileStringA(SN_SECTION_MULTIPLAYER, SN_KEY_SESSION_PASSWORD, nullptr, ConnectionIniFile());
        WritePrivateProfileStringA(SN_SECTION_MULTIPLAYER, SN_KEY_SESSION_NAME, sSession, ConnectionIniFile());
    } else {
        if (sPlayer.IsEmpty())
            sPlayer = CONNECTION_DEFAULT_PLAYER;
        if (sSession.IsEmpty())
            sSession = CONNECTION_DEFAULT_SESSION;
    }
    if (!network.GetConnectionInitialized())
        network.InitializeConnection(TRUE);
    if (!network.GetConnectionInitialized()) {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        SetMessage(CSCREENCONNECTION_MESSAGE_CONNECTION_FAILED, CSCREENCONNECTION_STRREF_CONNECTION_FAILED,
                   CSCREENCONNECTION_STRREF_DONE);
        SummonPopup(CSCREENCONNECTION_MESSAGE_POPUP);
        return FALSE;
    }
    network.SetSessionName(sSession);
    // The field decides, not the remembered password: with the field empty the session is open,
    // even if m_sSessionPassword still holds an earlier one.
    if (!sPassword.IsEmpty())
        network.SetSessionPassword(sPassword);
    else
        network.m_bSessionPasswordSet = FALSE;
    network.SetMaxPlayers(CNETWORK_MAX_PLAYERS);
    network.SetSessionKeepAlive(TRUE);
    network.SetPlayerName(sPlayer);
    const int nType = GetSelectedProviderType();
    // Stage 1 creates the session later, so the steps below are for the other providers.
    if (nType == CONNECTION_TYPE_MODEM || nType == CONNECTION_TYPE_TCPIP) {
        StartDeferredOperation(0, nKind, 1);
        return FALSE;
    }
    if (!network.CreateSession()) {
        m_bReleaseRequest = 1;
        return FALSE;
    }
    int nError = 0;
    if (!network.CreatePlayer(nError)) {
        m_bReleaseRequest = 1;
        // A session without its host's player is of no use, so it is closed again before the
        // failure is returned.
        network.CloseSession(TRUE);
        return FALSE;
    }
    WipeCreatePassword();
    LogPrintf("Session \"%s\" hosted by \"%s\"\n", sSession.GetString(), sPlayer.GetString());
    return TRUE;
}

// A provider above 0 leads to the multiplayer screen, anything else to the single-player one. The
// mode is set before SwitchTo, so the screen already has it when the switch is asked for. Hosts
// and joined players both come through here.
void CScreenConnection::EnterPartyScreen()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return;
    if (pApp->cNetwork.GetServiceProvider() > 0) {
        if (CScreenMultiPlayer* pMulti = ScreenOf<CScreenMultiPlayer>()) {
            pMulti->m_nScreenMode = 1;
            pMulti->PrintSettingsStatus(1);
            SwitchTo(pMulti);
        }
    } else if (CScreenSinglePlayer* pSingle = ScreenOf<CScreenSinglePlayer>()) {
        pSingle->m_nScreenMode = CSCREENSINGLEPLAYER_MODE_FORMATION;
        pSingle->UpdateStatusText(CSCREENSINGLEPLAYER_MODE_FORMATION);
        SwitchTo(pSingle);
    }
}

// Needs an open session with its player. A load goes on to the load screen and returns early; a
// new game is created first, then gets its start area and position, and then shows the party
// screen.
void CScreenConnection::FinishHosting(BYTE nKind)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    if (pApp == nullptr || pGame == nullptr)
        return;
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        // With the protocol none no pop-up is dismissed here, since the game was started without
        // the create pop-up.
        if (m_nProtocol != 0 && GetTopPopup() != nullptr)
            DismissPopup();
    }
    GiveSlotsToTheHost(*pGame);
    if (nKind == CONNECTION_KIND_LOAD) {
        if (CScreenLoad* pLoad = ScreenOf<CScreenLoad>()) {
            pLoad->StartLoad(CSCREENLOAD_FROM_CONNECTION);
            SwitchTo(pLoad);
        }
        pGame->LoadMultiplayerPermissions();
        settings.SetArbitrationLockAllowInput(FALSE);
        settings.SetArbitrationLockStatus(1, 0);
        return;
    }
    if (!pGame->NewGame(1, 0)) {
        // The game's own data refused a new game: the session the click opened goes with it.
        LogPrintf("Connection: the new game cannot start, back to the start screen\n");
        pApp->cNetwork.CloseSession(TRUE);
        SwitchTo(ScreenBaseOf<CScreenStart>());
        return;
    }
    CResRef area;
    POINT pt{0, 0};
    pGame->m_cRuleTables.GetStartArea(area, pt);
    pGame->m_cRuleTables.GetStartPosition(pt, 0);
    settings.SetNamedResRef(area.FormatResRef(), pt);
    pGame->LoadMultiplayerPermissions();
    EnterPartyScreen();
    settings.SetArbitrationLockStatus(1, 0);
}

// Uses g_pSarnic without a test, so callers must come here only when it exists. All character
// slots go to player 0, then the local player is marked ready.
void CScreenConnection::GiveSlotsToTheHost(COrvGame& game)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CMultiplayerSettings& settings = game.m_cMultiplayerSettings;
    settings.InitializeSettings();
    for (int nSlot = 0; nSlot < CMULTIPLAYERSETTINGS_CHARACTERS; ++nSlot)
        settings.SetCharacterControlledByPlayer(nSlot, 0);
    settings.SetPlayerReady(g_pSarnic->cNetwork.m_nLocalPlayerId.load(), TRUE, TRUE);
}

// A session that is already open is kept and only its slots are handed out again, so a repeated
// call does not host twice.
BOOL CScreenConnection::HostSinglePlayerSession()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || g_pSarnic == nullptr)
        return FALSE;
    if (!g_pSarnic->cNetwork.GetSessionOpen() && !StartHosting(CONNECTION_KIND_NEW))
        return FALSE;
    GiveSlotsToTheHost(*pGame);
    return TRUE;
}

void CScreenConnection::HostSessionForNewGame()
{
    if (StartHosting(CONNECTION_KIND_NEW))
        FinishHosting(CONNECTION_KIND_NEW);
}

// The normal load leaves the choice of the game to the load screen. The quick one loads at once
// and switches to the world screen, and closes the session again if that fails.
void CScreenConnection::HostSessionForLoad(BOOL bQuick)
{
    if (!StartHosting(CONNECTION_KIND_LOAD))
        return;
    if (!bQuick) {
        FinishHosting(CONNECTION_KIND_LOAD);
        return;
    }
    {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        if (m_nProtocol != 0 && GetTopPopup() != nullptr)
            DismissPopup();
    }
    if (COrvGame* pGame = Game()) {
        CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
        settings.InitializeSettings();
        for (int nSlot = 0; nSlot < CMULTIPLAYERSETTINGS_CHARACTERS; ++nSlot)
            settings.SetCharacterControlledByPlayer(nSlot, 0);
        settings.SetPlayerReady(g_pSarnic->cNetwork.m_nLocalPlayerId.load(), TRUE, TRUE);
    }
    if (!QuickLoad()) {
        // Nothing was loaded: the session the click opened must not outlive it.
        g_pSarnic->cNetwork.CloseSession(TRUE);
        m_bReleaseRequest = 1;
        return;
    }
    m_cUIManager.ReleaseCapture();
    SwitchTo(ScreenBaseOf<CScreenWorld>());
}

// A missing application, game or quick save gives the same message. The save name is set in both
// the game and the application before LoadGame runs. A failed load returns FALSE without a message
// of its own.
BOOL CScreenConnection::QuickLoad()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    const CString sFolder = FindQuickSave();
    if (pApp == nullptr || pGame == nullptr || sFolder.IsEmpty()) {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        SetMessage(CSCREENCONNECTION_MESSAGE_NO_QUICK_SAVE, CSCREENCONNECTION_STRREF_NO_QUICK_SAVE,
                   CSCREENCONNECTION_STRREF_DONE);
        SummonPopup(CSCREENCONNECTION_MESSAGE_POPUP);
        return FALSE;
    }
    pGame->m_sSaveGame = sFolder;
    pApp->m_sCurrentSaveName = sFolder;
    if (!pGame->LoadGame(1, 0) || !pGame->EnterLoadedGame())
        return FALSE;
    // Each slot is reported after the load, because its character id is known only then: an id of
    // -1 is an empty slot and signals 12, any other signals 11.
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot)
        pGame->m_cMultiplayerSettings.SignalCharacterStatus(
            nSlot, pGame->GetCharacterId(nSlot) != -1 ? CONNECTION_STATUS_CHARACTER : CONNECTION_STATUS_EMPTY, TRUE);
    return TRUE;
}

// For hosting, stage 1 creates the session and stage 2 the player. For an address, stage 1 lists
// the sessions and stage 2 joins the first one, index 0.
void CScreenConnection::RunDeferredStep(BYTE nKind, BYTE nStage)
{
    if (g_pSarnic == nullptr)
        return;
    CNetwork& network = g_pSarnic->cNetwork;
    if (nKind == CONNECTION_KIND_ADDRESS) {
        if (nStage == 1)
            FindAddressSessions();
        else {
            m_nSessionIndex = 0;
            JoinSelectedSession();
        }
        return;
    }
    if (nKind > CONNECTION_KIND_NEW)
        return;
    if (nStage == 1) {
        if (GetSelectedProviderType() == CONNECTION_TYPE_TCPIP && network.GetConnectionInitialized())
            network.EnumerateSessions(FALSE, FALSE);
        if (!network.CreateSession())
            m_bReleaseRequest = 1;
        // Stage 2 is queued even when CreateSession failed; its GetSessionHosting test then ends
        // the sequence.
        StartDeferredOperation(1, nKind, 2);
        return;
    }
    if (!network.GetSessionHosting())
        return;
    int nError = 0;
    if (!network.CreatePlayer(nError)) {
        m_bReleaseRequest = 1;
        network.CloseSession(TRUE);
        return;
    }
    WipeCreatePassword();
    CString sPlayer;
    network.GetLocalPlayerName(sPlayer);
    LogPrintf("Session \"%s\" hosted by \"%s\"\n", network.GetLocalSessionName().GetString(), sPlayer.GetString());
    FinishHosting(nKind);
}

// Reads g_pSarnic untested, as RunDeferredStep has checked it. It queues stage 2 whatever was
// found, and it also serves the phone pop-up, whose provider takes the single listing in the
// second branch.
void CScreenConnection::FindAddressSessions()
{
    CNetwork& network = g_pSarnic->cNetwork;
    if (GetSelectedProviderType() == CONNECTION_TYPE_TCPIP) {
        char szValue[8] = {};
        GetPrivateProfileStringA(SN_SECTION_MULTIPLAYER, SN_KEY_ASYNC_ENUMERATION, "0", szValue, sizeof(szValue),
                                 ConnectionIniFile());
        m_bBackgroundEnumeration = CString(szValue) != "0" ? 1 : 0;
        // The reachability test runs only when the reporter is enabled and an address is set. With
        // an empty address the waits still run, but on the short budget.
        const CString sAddress = network.GetTCPIPAddress();
        // A failed reachability test skips the listing: the join of session 0 then fails.
        if (!g_pSarnic->cServerListReporter.m_bEnabled || sAddress.IsEmpty() || RunReachabilityTest(sAddress))
            RunEnumerationWaits(!sAddress.IsEmpty());
    } else if (network.GetConnectionInitialized()) {
        network.EnumerateSessions(FALSE, FALSE);
    }
    StartDeferredOperation(1, CONNECTION_KIND_ADDRESS, 2);
}
