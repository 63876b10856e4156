/*
 * Dispatches a start-menu click in two steps: the start screen's menu mode picks a handler, then
 * the control id picks the action within it. The same buttons therefore serve three menus; id 1,
 * for instance, opens the multiplayer menu, the load screen or StartMultiplayer, depending on the
 * mode. Handlers that stay on the screen change the mode and refresh the panel, while those that
 * leave release the mouse capture first.
 */
#include "Tarsen/ui/CUIControlButtonStartMenu.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenConnection.h"
#include "Tarsen/screens/CScreenCreateChar.h"
#include "Tarsen/screens/CScreenLoad.h"
#include "Tarsen/screens/CScreenMovies.h"
#include "Tarsen/screens/CScreenStart.h"
#include "sarnic/core/SnUtil.h"

namespace {

void StartMenuMain(CScreenStart& start, CTarsenSarnic& app, DWORD nId)
{
    switch (nId) {
    case 0:
        // The mode is stored before UpdateMainPanel, which takes no argument telling it which menu
        // to show.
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
        // The capture is released while this screen is still active, so the pressed button does
        // not keep the mouse after the switch.
        start.m_cUIManager.ReleaseCapture();
        app.m_pScreenMovies->StartMovies(0);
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
    case 0:
        start.m_cUIManager.ReleaseCapture();
        // Until character creation has its screen, a new game goes straight to the party
        // screen through the connection screen's game without a network.
        SN_ASSERT(app.m_pScreenConnection != nullptr, "pConnection != NULL");
        app.m_pScreenConnection->HostSessionForNewGame();
        // Back to the main menu for the next visit; the panel is not refreshed here because the
        // start screen is being left.
        start.m_nMenuMode = CSCREENSTART_MENU_MAIN;
        break;
    case 1:
    // Ids 1 and 2 both lead to the load screen.
    case 2:
        SN_ASSERT(app.m_pScreenLoad != nullptr, "pLoad != NULL");
        start.m_cUIManager.ReleaseCapture();
        // The load screen is told where it was opened from before it becomes active.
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
        // The mode stays at multiplayer on this path, whereas the single-player actions that leave
        // the screen reset it to main.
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
    // Covers a missing application as well as a missing start screen, since pStart is null in both
    // cases; the handlers then take plain references.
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
    // A mode without a handler is a programming error, as is an unknown id inside the handlers.
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}
