// The host's launch: each step runs in the order the other players' launch expects it, since
// they wait on its signals ('C' 0x40 before their download, 'C' 0x42 before their entry) and
// it waits on theirs ('S' 0x41). A player that never signals is removed at the client time-out,
// so no wait is endless.
#include "Tarsen/screens/CGameLaunch.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/screens/CLoadingScreen.h"
#include "Tarsen/screens/CScreenBase.h"
#include "platform/Log.h"
#include "platform/Timing.h"
#include "sarnic/core/SnUtil.h"

namespace {

void LaunchSleep(DWORD nMs, DWORD& nSleptMs)
{
    SleepEx(nMs, FALSE);
    nSleptMs += nMs;
}

// A redraw request, then one step of sleep: the main thread keeps drawing the loading screen.
void LaunchWaitStep(CTarsenSarnic& app, DWORD& nSleptMs)
{
    app.RequestDraw();
    LaunchSleep(CGAMELAUNCH_WAIT_STEP_MS, nSleptMs);
}

// The other players' downloads of the save: two demands each (the game and its world maps).
int CountVisiblePlayers(CTarsenSarnic& app)
{
    int nPlayers = 0;
    for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
        nPlayers += app.cNetwork.GetPlayerID(nSlot) != 0 ? 1 : 0;
    return nPlayers;
}

void ServeDownloads(CTarsenSarnic& app, DWORD& nSleptMs, LONG nServiceTextStrRef)
{
    CTarsenMessage& message = app.m_cTarsenMessage;
    CProgressBar& bar = app.m_cProgressBar;
    int nPlayers = CountVisiblePlayers(app);
    const LONG nCaption = bar.m_nTitleStrRef;
    if (nServiceTextStrRef != 0 && app.cNetwork.GetServiceProviderSelected())
        bar.m_nTitleStrRef = nServiceTextStrRef;
    int nServed = 0, nPasses = 0;
    // A player who leaves meanwhile fetches nothing more: the count follows the session.
    for (; nServed < 2 * nPlayers - 2 && nPasses < CGAMELAUNCH_SERVICE_PASSES; ++nPasses) {
        if (message.ServeSpecificMessage(CTarsenMessage::TYPE_RESOURCE, CTarsenMessage::SUBTYPE_RESOURCE_DEMAND))
            ++nServed;
        LaunchWaitStep(app, nSleptMs);
        nPlayers = CountVisiblePlayers(app);
    }
    LogPrintf("Launch: %d downloads served in %d rounds\n", nServed, nPasses);
    // A late client still fetches within the passes the host gives every launch.
    if (nPlayers > 1)
        for (; nPasses < CGAMELAUNCH_SERVICE_PASSES; ++nPasses)
            LaunchWaitStep(app, nSleptMs);
    bar.m_nTitleStrRef = nCaption;
}

// Until every other player has loaded, counting the client time-out down on the loading screen.
void WaitForLoadedPlayers(CTarsenSarnic& app)
{
    CProgressBar& bar = app.m_cProgressBar;
    bar.m_nActionDone = bar.m_nActionTarget.load();
    app.m_cTarsenMessage.WaitForClientsUnderTimeout(CGAMELAUNCH_CODE_LOADED, CGAMELAUNCH_CODE_ENTER);
}

} // namespace

BOOL CGameLaunch::RunHost(CScreenBase& screen, DWORD& nSleptMs, LONG nServiceTextStrRef)
{
    nSleptMs = 0;
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = pApp != nullptr ? pApp->GetObjectGame() : nullptr;
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    CTarsenMessage& message = pApp->m_cTarsenMessage;
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    CProgressBar& bar = pApp->m_cProgressBar;

    pGame->CreatePartyFromSlots();
    const BOOL bListenToJoin = settings.GetListenToJoin();
    settings.SetListenToJoin(FALSE, FALSE);
    settings.SetArbitrationLockStatus(0, 0);
    BOOL bBuilt = pGame->EnterStartArea(TRUE);
    if (bBuilt) {
        for (int nArea = 0; nArea < CORVGAME_MAX_AREAS; ++nArea) {
            SN_ASSERT(nArea < CORVGAME_MAX_AREAS, "nArea < CORVGAME_MAX_AREAS");
            if (pGame->m_apArea[nArea] != nullptr)
                pGame->m_apArea[nArea]->SortVertLists();
        }
        bBuilt = pGame->SaveGame(0, 1, 0);
        if (!bBuilt)
            LogPrintf("New game: the save \"%s\" fails\n", pGame->m_sSaveGame.GetString());
    }
    screen.m_cUIManager.ReleaseCapture();
    if (!bBuilt) {
        settings.SetListenToJoin(bListenToJoin, FALSE);
        pApp->LoadingProgress(FALSE, 0, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 0);
        return FALSE;
    }

    message.SendSyncSignal(CTarsenMessage::SYNC_LETTER_HOST, CGAMELAUNCH_CODE_START);
    ServeDownloads(*pApp, nSleptMs, nServiceTextStrRef);

    if (pApp->m_pLoadingScreen != nullptr)
        pApp->m_pLoadingScreen->Reset();
    pGame->DestroyGame(0, 1);
    // The reloaded game has no area yet: the party enters its stored one, as after any load.
    if (!pGame->LoadGame(0, 1) || !pGame->m_bGameRunning || !pGame->EnterStartArea(FALSE)) {
        LogPrintf("New game: the reload of \"%s\" gives no game\n", pGame->m_sSaveGame.GetString());
        settings.SetListenToJoin(bListenToJoin, FALSE);
        pApp->LoadingProgress(FALSE, 0, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 0);
        return FALSE;
    }
    bar.m_nActionDone = bar.m_nActionTarget - 1;
    pApp->RequestDraw();
    pGame->YieldAreaLock(1);

    WaitForLoadedPlayers(*pApp);
    settings.SetListenToJoin(bListenToJoin, FALSE);

    // A peer that keeps sending cannot hold the tail: at most one pass's worth is taken.
    for (int n = 0; n < CGAMELAUNCH_SERVICE_PASSES &&
                    message.ServeSpecificMessage(CTarsenMessage::TYPE_PROGRESS, CTarsenMessage::SUBTYPE_PROGRESS_STATUS);
         ++n) {
    }
    pApp->RequestDraw();
    LaunchSleep(CGAMELAUNCH_DRAIN_MS, nSleptMs);
    pGame->YieldAreaLock(1);
    bar.m_bStillWaiting = 0;
    LogPrintf("New game: %u of %u loaded\n", (unsigned)bar.m_nActionDone, (unsigned)bar.m_nActionTarget);
    pApp->LoadingProgress(FALSE, 0, 0, 0, FALSE, 0, 0, 0, FALSE, FALSE, 0);
    return TRUE;
}
