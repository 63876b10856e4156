/*
 * Turns a click on a title-menu button into its action: the screen's m_nMenuMode picks one of
 * three helpers, and the button's id picks the case inside it. A case either changes m_nMenuMode
 * and has UpdateMainPanel relabel the same four buttons, or prepares another screen and switches
 * to it. Where this code switches screens itself, it releases the mouse capture and starts the
 * target screen before SwitchTo.
 */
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
#include "Tarsen/TarsenScreens.h"

namespace {

// The character slot's status while its character is being made.
constexpr BYTE STARTMENU_SLOT_CREATING = 8;

// Ids 0 and 1 stay on this screen and change the menu level, so UpdateMainPanel must follow the
// new mode: it reads m_nMenuMode for the labels.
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
    case 2: {
        CScreenMovies* pMovies = OwnScreenOf<CScreenMovies>("pMovies != NULL");
        start.m_cUIManager.ReleaseCapture();
        pMovies->StartMovies(CSCREENMOVIES_FROM_START);
        start.SwitchTo(pMovies);
        break;
    }
    case 3:
        start.ShowQuitPrompt();
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}

// The cases that leave for another screen put the mode back to the main menu without relabelling,
// as the buttons are no longer in use by then; "back" stays here and has to relabel.
void StartMenuSinglePlayer(CScreenStart& start, CTarsenSarnic& app, DWORD nId)
{
    switch (nId) {
    case 0: {
        start.m_cUIManager.ReleaseCapture();
        CScreenConnection* pConnection = OwnScreenOf<CScreenConnection>("pConnection != NULL");
        CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL");
        COrvGame* pGame = app.GetObjectGame();
        // The first character of a new game is made on the creation screen, whose accept
        // starts the game; a refused new game stays on this menu.
        if (pGame == nullptr || !pConnection->HostSinglePlayerSession()) {
            LogPrintf("Start: no single-player session for the new game\n");
            break;
        }
        // The session is already hosted at this point, so a refusal has to close it again or the
        // title menu would be left with a session open.
        if (!pGame->NewGame(1, 0)) {
            LogPrintf("Start: the new game cannot start\n");
            app.cNetwork.CloseSession(TRUE);
            break;
        }
        // Slot 0 is marked as being created before the creation screen starts on that same slot.
        pGame->m_cMultiplayerSettings.SignalCharacterStatus(0, STARTMENU_SLOT_CREATING, TRUE, TRUE);
        pCreateChar->StartCreation(0, CSCREENCREATECHAR_MODE_NEW_GAME);
        start.SwitchTo(pCreateChar);
        start.m_nMenuMode = CSCREENSTART_MENU_MAIN;
        break;
    }
    // Both load buttons lead to the same screen with the same arguments.
    case 1:
    case 2: {
        CScreenLoad* pLoad = OwnScreenOf<CScreenLoad>("pLoad != NULL");
        start.m_cUIManager.ReleaseCapture();
        pLoad->StartLoad(CSCREENLOAD_FROM_START);
        start.SwitchTo(pLoad);
        start.m_nMenuMode = CSCREENSTART_MENU_MAIN;
        break;
    }
    case 3:
        start.m_nMenuMode = CSCREENSTART_MENU_MAIN;
        start.UpdateMainPanel();
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}

// Unlike the single-player cases, creating a character leaves m_nMenuMode at the multiplayer
// level.
void StartMenuMultiplayer(CScreenStart& start, CTarsenSarnic& app, DWORD nId)
{
    switch (nId) {
    case 0: {
        CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL");
        start.m_cUIManager.ReleaseCapture();
        pCreateChar->StartCreation(-1, 4);
        start.SwitchTo(pCreateChar);
        break;
    }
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
    CScreenStart* pStart = ScreenOf<CScreenStart>();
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
