#include "Tarsen/screens/start/CUIControlButtonStartMenu.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/screens/movies/CScreenMovies.h"
#include "Tarsen/screens/start/CScreenStart.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The character slot's status while its character is being made.
constexpr BYTE STARTMENU_SLOT_CREATING = 8;

void StartMenuMain(CScreenStart& start, CTarsenSarnic& app, DWORD nId)
{
    switch (nId) {
    case 0:
        start.m_nMenuMode = CSCREENSTART_MENU_SINGLE_PLAYER;
        start.UpdateMainPanel();
        app.ResetMultiplayerScreens();
        break;
    case 1:
        start.m_nMenuMode = CSCREENSTART_MENU_MULTIPLAYER;
        start.UpdateMainPanel();
        break;
    case 2:
        SN_ASSERT(app.m_pScreenMovies != nullptr, "pMovies != NULL");
        start.m_cUIManager.ReleaseCapture();
        app.m_pScreenMovies->StartMovies(CSCREENMOVIES_FROM_START);
        start.SwitchTo(app.m_pScreenMovies);
        break;
    case 3:
        start.ShowQuitPrompt();
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}

void StartMenuSinglePlayer(CScreenStart& start, CTarsenSarnic& app, DWORD nId)
{
    switch (nId) {
    case 0: {
        start.m_cUIManager.ReleaseCapture();
        SN_ASSERT(app.m_pScreenConnection != nullptr, "pConnection != NULL");
        SN_ASSERT(app.m_pScreenCreateChar != nullptr, "pCreateChar != NULL");
        COrvGame* pGame = app.GetObjectGame();
        // The first character of a new game is made on the creation screen, whose accept
        // starts the game; a refused new game stays on this menu.
        if (pGame == nullptr || !app.m_pScreenConnection->HostSinglePlayerSession()) {
            LogPrintf("Start: no single-player session for the new game\n");
            break;
        }
        if (!pGame->NewGame(1, 0)) {
            LogPrintf("Start: the new game cannot start\n");
            app.cNetwork.CloseSession(TRUE);
            break;
        }
        pGame->m_cMultiplayerSettings.SignalCharacterStatus(0, STARTMENU_SLOT_CREATING, TRUE, TRUE);
        app.m_pScreenCreateChar->StartCreation(0, CSCREENCREATECHAR_MODE_NEW_GAME);
        start.SwitchTo(app.m_pScreenCreateChar);
        start.m_nMenuMode = CSCREENSTART_MENU_MAIN;
        break;
    }
    case 1:
    case 2:
        SN_ASSERT(app.m_pScreenLoad != nullptr, "pLoad != NULL");
        start.m_cUIManager.ReleaseCapture();
        app.m_pScreenLoad->StartLoad(CSCREENLOAD_FROM_START);
        start.SwitchTo(app.m_pScreenLoad);
        start.m_nMenuMode = CSCREENSTART_MENU_MAIN;
        break;
    case 3:
        start.m_nMenuMode = CSCREENSTART_MENU_MAIN;
        start.UpdateMainPanel();
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}

void StartMenuMultiplayer(CScreenStart& start, CTarsenSarnic& app, DWORD nId)
{
    switch (nId) {
    case 0:
        SN_ASSERT(app.m_pScreenCreateChar != nullptr, "pCreateChar != NULL");
        start.m_cUIManager.ReleaseCapture();
        app.m_pScreenCreateChar->StartCreation(-1, 4);
        start.SwitchTo(app.m_pScreenCreateChar);
        break;
    case 1:
        start.StartMultiplayer();
        break;
    case 2:
        start.m_nMenuMode = CSCREENSTART_MENU_MAIN;
        start.UpdateMainPanel();
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}

} // namespace

void CUIControlButtonStartMenu::OnLButtonClick(LONG x, LONG y)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CScreenStart* pStart = pApp != nullptr ? pApp->m_pScreenStart : nullptr;
    SN_ASSERT(pStart != nullptr, "pStart != NULL");
    switch (pStart->m_nMenuMode) {
    case CSCREENSTART_MENU_MAIN:
        StartMenuMain(*pStart, *pApp, m_nID);
        break;
    case CSCREENSTART_MENU_SINGLE_PLAYER:
        StartMenuSinglePlayer(*pStart, *pApp, m_nID);
        break;
    case CSCREENSTART_MENU_MULTIPLAYER:
        StartMenuMultiplayer(*pStart, *pApp, m_nID);
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}
