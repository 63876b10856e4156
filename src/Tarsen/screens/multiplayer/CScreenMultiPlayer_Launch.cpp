// The way out of the multiplayer screen into the world, for every machine of the session at
// once, and the way back. The host saves the game as "default" and serves its files; each
// client empties its own copy of that save, fetches the host's and loads it; then all wait for
// each other at the signals 'C' 0x40, 'S' 0x41 and 'C' 0x42. Every wait ends at the client
// time-out at the latest, so a silent peer costs a failed launch, never a hung machine. A
// client that fails closes its session and lands on the connection screen with no game.
// Update thread, with no interface lock held.
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"

#include <cstdlib>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMultiplayerSettings.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/CGameLaunch.h"
#include "Tarsen/screens/CLoadingScreen.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/start/CScreenStart.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Timing.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/network/CNetwork.h"
#include "Tarsen/TarsenScreens.h"

namespace {

constexpr DWORD LAUNCH_PROGRESS_CLIENT = 13000000; // the download, then the load of the save
constexpr DWORD LAUNCH_PROGRESS_HOST = 21000000;   // the start area, the save, the reload
constexpr DWORD LAUNCH_CAPTION_STRREF = 9887;
constexpr LONG LAUNCH_SERVING_STRREF = 16617;
constexpr LONG LAUNCH_FETCHING_STRREF = 16618;
constexpr int LAUNCH_LOADING_PICTURES = 5;
constexpr LPCSTR LAUNCH_OVERRIDE_PATTERN = "default.*";
constexpr LPCSTR LAUNCH_OVERRIDE_INDEX = "temp/default.toh";
constexpr LPCSTR LAUNCH_OVERRIDE_TEXT = "temp/default.tot";
constexpr LPCSTR LAUNCH_GAME_FILE = "VELKARA2";
constexpr LPCSTR LAUNCH_WORLD_MAP = "WORLDMAP";
constexpr LPCSTR LAUNCH_EXPANSION_MAP = "EXPMAP";

constexpr BYTE MESSAGE_CALLBACK_REFUSED = 0;
constexpr BYTE MESSAGE_CALLBACK_CONFIRM = 2;
constexpr BYTE MESSAGE_LEAVE_CONFIRM = 4;
constexpr DWORD MESSAGE_PANEL_ONE_BUTTON = 5;
constexpr DWORD MESSAGE_PANEL_TWO_BUTTONS = 7;
constexpr DWORD STRREF_CALLBACK_REFUSED = 10133;
constexpr DWORD STRREF_CALLBACK_CONFIRM = 10317;
constexpr DWORD STRREF_CALLBACK_YES = 10316;
constexpr DWORD STRREF_LEAVE_CONFIRM = 11329;
constexpr DWORD STRREF_LEAVE_YES = 13906;
constexpr DWORD STRREF_CANCEL = 13727;
constexpr DWORD STRREF_DONE = 11973;

BOOL IsLocalHost()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionHosting();
}

void RequestFrame(CTarsenSarnic& app)
{
    app.RequestDraw();
    SleepEx(CTarsenMessage::WAIT_PASS_MS, FALSE);
}

void ServeProgressRecords(CTarsenMessage& message)
{
    while (message.ServeSpecificMessage(CTarsenMessage::TYPE_PROGRESS, CTarsenMessage::SUBTYPE_PROGRESS_STATUS))
        ;
}

void BroadcastProgress(CTarsenSarnic& app)
{
    CProgressBar& bar = app.m_cProgressBar;
    app.m_cTarsenMessage.SendProgressBarStatus(bar.m_nActionDone, bar.m_nActionTarget, bar.m_bScreenShown,
                                               bar.m_nTitleStrRef, bar.m_bStillWaiting,
                                               app.m_cTarsenMessage.m_nClientTimeout);
}

// The loading screen's text while this machine fetches or serves, over the caption; 0 puts
// the caption back.
void ShowProgressText(CTarsenSarnic& app, LONG nStrRef)
{
    app.m_cProgressBar.m_nTitleStrRef = nStrRef != 0 ? nStrRef : (LONG)LAUNCH_CAPTION_STRREF;
    app.RequestDraw();
}

void ResetLoadingScreen(CTarsenSarnic& app)
{
    if (app.m_pLoadingScreen != nullptr)
        app.m_pLoadingScreen->Reset();
}

// A client in the world looks at the area of the first character it controls.
void ShowOwnCharactersArea(CTarsenSarnic& app, COrvGame& game)
{
    CNetwork& network = app.cNetwork;
    const int nLocalSlot = network.FindPlayerLocationByID(network.m_nLocalPlayerId.load(), FALSE);
    CMultiplayerSettings& settings = game.m_cMultiplayerSettings;
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nId = game.GetCharacterId(nSlot);
        if (nLocalSlot < 0 || settings.GetCharacterControlledByPlayer(nSlot) != nLocalSlot ||
            settings.GetCharacterStatus(nSlot) != CMultiplayerSettings::STATUS_PRESENT || nId == -1)
            continue;
        CGameObject* pObject = nullptr;
        if (game.GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
            continue;
        CGameArea* pArea = pObject->GetArea();
        game.GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (pArea != nullptr) {
            game.m_pVisibleArea = pArea;
            return;
        }
    }
}

// Each member where this machine put it: every machine of the session names the same ones in
// the same areas.
void LogPartyMembers(COrvGame& game)
{
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nId = game.GetCharacterId(nSlot);
        CGameObject* pObject = nullptr;
        if (nId == -1 || game.GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
                             CGameObjectArray::SUCCESS)
            continue;
        auto* pSprite = dynamic_cast<CGameSprite*>(pObject);
        const CString sName = pSprite != nullptr ? pSprite->GetName() : CString();
        CGameArea* pArea = pObject->GetArea();
        const CString sArea = pArea != nullptr ? pArea->m_resRef.FormatResRef() : CString("no area");
        game.GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        LogPrintf("Launch: slot %d \"%.32s\" in %s\n", nSlot, sName.GetString(), sArea.GetString());
    }
}

} // namespace

BOOL CScreenMultiPlayer::IsDoneButtonClickable()
{
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    if (m_nScreenMode == CSCREENMULTIPLAYER_MODE_VIEW)
        return TRUE;
    if (m_nScreenMode != CSCREENMULTIPLAYER_MODE_ARBITRATION) {
        SN_ASSERT(FALSE, "FALSE");
        return FALSE;
    }
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    if (settings.m_bLaunchPending)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (network.GetSessionOpen())
        for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
            if (network.GetPlayerID(nSlot) != 0 && !settings.GetPlayerReady(nSlot))
                return FALSE;
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        if (settings.GetCharacterStatus(nSlot) == CMultiplayerSettings::STATUS_CREATING)
            return FALSE;
        if (pGame->GetCharacterId(nSlot) != -1 && !settings.GetCharacterReady(nSlot))
            return FALSE;
    }
    if (!network.GetSessionHosting() && settings.GetArbitrationLockStatus() == 1)
        return FALSE;
    return pGame->GetCharacterId(0) != -1;
}

BOOL CScreenMultiPlayer::IsClientStartDue()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr || Game() == nullptr || m_bLaunching)
        return FALSE;
    CNetwork& network = pApp->cNetwork;
    return network.GetSessionOpen() && !network.GetSessionHosting() && m_nScreenMode == CSCREENMULTIPLAYER_MODE_ARBITRATION &&
           IsDoneButtonClickable();
}

void CScreenMultiPlayer::RunLaunchStep()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    if (pApp == nullptr || pGame == nullptr || m_bLaunching)
        return;
    const BOOL bStart = IsClientStartDue();
    CNetwork& network = pApp->cNetwork;
    if (network.GetSessionOpen() && m_nScreenMode == CSCREENMULTIPLAYER_MODE_VIEW &&
        pGame->m_cMultiplayerSettings.GetArbitrationLockStatus() == 1) {
        if (network.GetSessionHosting())
            pGame->UpdateSettingsArea();
        m_nScreenMode = CSCREENMULTIPLAYER_MODE_ARBITRATION;
        PrintSettingsStatus(1);
    }
    if (bStart)
        LaunchGame();
}

void CScreenMultiPlayer::EnterForCallBack(BOOL bPlayerJoined)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CEngine* pActive = pApp->GetActiveEngine();
    const BOOL bHeld = pActive == ScreenBaseOf<CScreenLoad>() || pActive == ScreenBaseOf<CScreenCreateChar>() ||
                       (pActive == (CEngine*)this && m_nScreenMode == CSCREENMULTIPLAYER_MODE_ARBITRATION) ||
                       pActive == ScreenBaseOf<CScreenSinglePlayer>() || pActive == ScreenBaseOf<CScreenConnection>();
    if (bHeld)
        return;
    m_nScreenMode = CSCREENMULTIPLAYER_MODE_ARBITRATION;
    PrintSettingsStatus(1);
    if (bPlayerJoined)
        AppendStatusLine(CSCREENMULTIPLAYER_STRREF_HOST_JOIN_HERE);
    if (pActive != (CEngine*)this)
        SwitchTo(this);
}

void CScreenMultiPlayer::LaunchGame()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    SN_ASSERT(pApp != nullptr, "pMessage != NULL");
    const CString sKeptSave = pGame->GetSaveName();
    if (!IsDoneButtonClickable())
        return;
    if (m_nScreenMode == CSCREENMULTIPLAYER_MODE_VIEW) {
        SwitchTo(ScreenOf<CScreenWorld>());
        return;
    }
    SN_ASSERT(m_nScreenMode == CSCREENMULTIPLAYER_MODE_ARBITRATION, "FALSE");
    CNetwork& network = pApp->cNetwork;
    const BOOL bHost = network.GetSessionHosting();
    pGame->m_sSaveGame = CORVGAME_DEFAULT_SAVE;
    pApp->m_sCurrentSaveName = network.GetServiceProviderSelected() ? CString(CORVGAME_DEFAULT_SAVE) : sKeptSave;
    pGame->m_nLoadingPicture = (BYTE)(CrtRand() % LAUNCH_LOADING_PICTURES);
    pGame->YieldAreaLock(1);
    m_bLaunching = 1;
    m_nLaunchSleptMs = 0;
    LogPrintf("Launch: %s starts\n", bHost ? "the host" : "a client");
    pApp->LoadingProgress(TRUE, LAUNCH_CAPTION_STRREF, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 0);
    pApp->m_cProgressBar.m_nActionDone = 0;
    pApp->m_cProgressBar.m_nActionTarget = bHost ? LAUNCH_PROGRESS_HOST : LAUNCH_PROGRESS_CLIENT;
    if (bHost) {
        // A game that could not be built is given up whole: no half-built world is entered.
        if (!CGameLaunch::RunHost(*this, m_nLaunchSleptMs, LAUNCH_SERVING_STRREF))
            network.CloseSession(TRUE);
    } else {
        if (!RunClientLaunch())
            network.CloseSession(TRUE);
        // The tail of the loading screen, which the host's shared routine ends by itself.
        if (network.GetSessionOpen()) {
            ServeProgressRecords(pApp->m_cTarsenMessage);
            pApp->RequestDraw();
            SleepEx(CGAMELAUNCH_DRAIN_MS, FALSE);
        }
        pGame->YieldAreaLock(1);
        pApp->m_cProgressBar.m_bStillWaiting = 0;
        pApp->LoadingProgress(FALSE, 0, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 0);
    }
    EndLaunch();
}

void CScreenMultiPlayer::EndLaunch()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    CNetwork& network = pApp->cNetwork;
    m_bLaunching = 0;
    if (network.GetSessionOpen()) {
        SwitchTo(ScreenOf<CScreenWorld>());
        pGame->SelectAll(FALSE);
        pGame->UpdateActionBar();
        if (!network.GetSessionHosting() && network.GetServiceProviderSelected())
            ShowOwnCharactersArea(*pApp, *pGame);
        LogPrintf("Launch: %d party members\n", (int)pGame->m_nCharacters);
        LogPartyMembers(*pGame);
        return;
    }
    LogPrintf("Launch: the session ended, back to the connection screen\n");
    if (CScreenStart* pStart = ScreenOf<CScreenStart>())
        pStart->m_nMenuMode = CSCREENSTART_MENU_MAIN;
    if (CScreenConnection* pConnection = ScreenOf<CScreenConnection>()) {
        SwitchTo(pConnection);
        if (network.GetServiceProviderSelected())
            pConnection->ArmPopup();
    }
    if (pGame->m_bGameRunning)
        pGame->DestroyGame(1, 0);
}

BOOL CScreenMultiPlayer::EmptyMultiplayerSaveFolder()
{
    COrvGame* pGame = Game();
    // The folder is named by the save name, which a peer's settings can reach: only a plain
    // folder name is ever emptied.
    if (!COrvGame::IsSaveNameAllowed(pGame->m_sSaveGame, FALSE)) {
        LogPrintf("Launch: the save name \"%.32s\" names no folder\n", pGame->m_sSaveGame.GetString());
        return FALSE;
    }
    if (!g_pSarnic->cDimm.DeleteDirectoryFiles(pGame->GetMultiplayerSaveDir())) {
        LogPrintf("Launch: %s cannot be emptied\n", pGame->GetMultiplayerSaveDir().GetString());
        return FALSE;
    }
    return TRUE;
}

BOOL CScreenMultiPlayer::FetchLaunchFiles()
{
    CTarsenMessage& message = g_pTarsenSarnic->m_cTarsenMessage;
    // The files go into this machine's copy of the save, which the load then reads; a reply
    // without data (the host has no such file) fails its demand and writes nothing.
    if (!message.SendResourceDemand(LAUNCH_GAME_FILE, TARSEN_RESTYPE_GAM, TRUE, TRUE, FALSE)) {
        LogPrintf("Launch: the host's %s did not come\n", LAUNCH_GAME_FILE);
        return FALSE;
    }
    if (!message.SendResourceDemand(LAUNCH_WORLD_MAP, TARSEN_RESTYPE_WMP, TRUE, TRUE, FALSE)) {
        LogPrintf("Launch: the host's %s did not come\n", LAUNCH_WORLD_MAP);
        return FALSE;
    }
    // A game without the expansion's map is still whole.
    message.SendResourceDemand(LAUNCH_EXPANSION_MAP, TARSEN_RESTYPE_WMP, TRUE, TRUE, FALSE);
    return TRUE;
}

BOOL CScreenMultiPlayer::RunClientLaunch()
{
    CTarsenSarnic& app = *g_pTarsenSarnic;
    COrvGame* pGame = Game();
    CDimm& dimm = app.cDimm;
    CNetwork& network = app.cNetwork;
    CTarsenMessage& message = app.m_cTarsenMessage;
    CProgressBar& bar = app.m_cProgressBar;
    const CString sTemp = pGame->m_sTemporaryDirectory;
    m_cUIManager.ReleaseCapture();

    // The texts this machine's talk-table override holds survive the host's save in a side folder.
    app.m_tlkTable.SaveOverride();
    app.m_tlkTable.CloseOverride();
    CString sResolved;
    if (!dimm.CreateDirectoryPath(m_sSideFolder + "foo.bar", sResolved))
        LogPrintf("Launch: %s cannot be made\n", m_sSideFolder.GetString());
    dimm.CopyDirectoryFiles(sTemp, LAUNCH_OVERRIDE_PATTERN, m_sSideFolder);
    if (pGame->m_bGameRunning)
        pGame->DestroyGame(0, 1);
    BOOL bOk = EmptyMultiplayerSaveFolder();
    dimm.m_csLoad.Lock();
    dimm.ReloadKeyTable();
    dimm.m_csLoad.Unlock();
    if (network.GetServiceProviderSelected())
        ShowProgressText(app, LAUNCH_FETCHING_STRREF);

    const DWORD nLimitMs = (DWORD)message.m_nClientTimeout * 1000;
    bOk = bOk && message.WaitForSyncSignals(CTarsenMessage::SYNC_LETTER_HOST, CGAMELAUNCH_CODE_START, nLimitMs);
    bOk = bOk && FetchLaunchFiles();
    ShowProgressText(app, 0);
    ResetLoadingScreen(app);
    if (!bOk) {
        dimm.RemoveFromDirectoryList(pGame->GetMultiplayerSaveDir(), TRUE);
        dimm.DeleteDirectoryFiles(m_sSideFolder);
        return FALSE;
    }

    const BOOL bLoaded = pGame->LoadGame(0, 1) && pGame->m_bGameRunning;
    // The load opened the save's own pair; this machine's texts go back in its place.
    app.m_tlkTable.CloseOverride();
    dimm.CopyDirectoryFiles(m_sSideFolder, LAUNCH_OVERRIDE_PATTERN, sTemp);
    app.m_tlkTable.OpenOverride(LAUNCH_OVERRIDE_INDEX, LAUNCH_OVERRIDE_TEXT);
    dimm.DeleteDirectoryFiles(m_sSideFolder);
    dimm.RemoveFromDirectoryList(pGame->GetMultiplayerSaveDir(), TRUE);
    if (!bLoaded || !pGame->EnterStartArea(FALSE)) {
        LogPrintf("Launch: the host's save does not load\n");
        return FALSE;
    }
    bar.m_nActionDone = bar.m_nActionTarget - 1;
    app.RequestDraw();
    pGame->YieldAreaLock(1);
    BroadcastProgress(app);
    message.SendSyncSignal(CTarsenMessage::SYNC_LETTER_CLIENT, CGAMELAUNCH_CODE_LOADED);
    bar.m_nActionDone = bar.m_nActionTarget.load();
    LogPrintf("Launch: loaded, waiting for the host\n");

    // The host enters once every client has loaded, or has removed those that did not.
    const DWORD nStart = GetTickCount();
    while (message.CheckSyncSignals(CTarsenMessage::SYNC_LETTER_HOST, CGAMELAUNCH_CODE_ENTER) == 0) {
        ServeProgressRecords(message);
        if (!network.GetSessionOpen())
            return FALSE;
        if (GetTickCount() - nStart >= nLimitMs) {
            LogPrintf("Launch: the host never said go\n");
            return FALSE;
        }
        if (message.m_fnWaitPass)
            message.m_fnWaitPass();
        RequestFrame(app);
    }
    return network.GetSessionOpen();
}

BOOL CScreenMultiPlayer::IsArbitrationButtonClickable()
{
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const int nLocalSlot = network.FindPlayerLocationByID(network.m_nLocalPlayerId.load(), FALSE);
    const BOOL bLeader =
        IsLocalHost() ||
        (nLocalSlot >= 0 && settings.GetPermission(nLocalSlot, CMultiplayerSettings::PERMISSION_LEADER) != 0);
    // Whether the game can be saved now is the click's to tell: a button that stayed off
    // would never show the refusal.
    return !settings.m_bLaunchPending && bLeader && m_nScreenMode == CSCREENMULTIPLAYER_MODE_VIEW &&
           settings.GetArbitrationLockAllowInput();
}

void CScreenMultiPlayer::OnArbitrationButtonClick()
{
    if (!IsArbitrationButtonClickable())
        return;
    // A client never saves: its own state (a conversation, a busy party) is what it can check,
    // and the host holds the request until its game can be saved.
    DWORD nRefusal = 0;
    if (Game()->CanSaveGame(nRefusal, IsLocalHost() ? 0 : 1, 0))
        RaiseMessage(MESSAGE_CALLBACK_CONFIRM, STRREF_CALLBACK_CONFIRM, STRREF_CALLBACK_YES, STRREF_CANCEL,
                     MESSAGE_PANEL_TWO_BUTTONS);
    else
        RaiseMessage(MESSAGE_CALLBACK_REFUSED, STRREF_CALLBACK_REFUSED, STRREF_DONE, 0, MESSAGE_PANEL_ONE_BUTTON);
}

void CScreenMultiPlayer::OnArbitrationConfirmed()
{
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    if (IsLocalHost()) {
        pGame->UpdateSettingsArea();
        pGame->m_cMultiplayerSettings.SetArbitrationLockStatus(1, 0);
    } else {
        g_pTarsenSarnic->m_cTarsenMessage.SendArbitrationLockRequest(1);
    }
}

void CScreenMultiPlayer::ConfirmLeaveGame()
{
    RaiseMessage(MESSAGE_LEAVE_CONFIRM, STRREF_LEAVE_CONFIRM, STRREF_LEAVE_YES, STRREF_CANCEL,
                 MESSAGE_PANEL_TWO_BUTTONS);
}

void CScreenMultiPlayer::RaiseMessage(BYTE nKind, DWORD nTextStrRef, DWORD nButton1StrRef, DWORD nButton2StrRef,
                                      DWORD nPanel)
{
    m_nMessagePanel = nPanel;
    LogPrintf("Multiplayer screen: message %u (%u)\n", (unsigned)nKind, (unsigned)nTextStrRef);
    if (HasPanels()) {
        ShowMessage(nKind, nTextStrRef, nButton1StrRef, nButton2StrRef, nPanel);
    } else {
        // Without its panels the screen keeps what it would show.
        m_nMessageKind = nKind;
        m_nMessageText = nTextStrRef;
        m_aMessageButtonLabels[0] = nButton1StrRef;
        m_aMessageButtonLabels[1] = nButton2StrRef;
    }
}
