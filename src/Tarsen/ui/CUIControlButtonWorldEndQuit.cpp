/*
 * Leaves a finished game for the connection screen. Without an application, world screen or game
 * the click does nothing; a missing connection screen only skips the switch and its pop-up, and
 * the session and game are still ended.
 */
#include "Tarsen/ui/CUIControlButtonWorldEndQuit.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenConnection.h"
#include "Tarsen/screens/CScreenWorld.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/network/CNetwork.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonWorldEndQuit);

CUIControlButtonWorldEndQuit::CUIControlButtonWorldEndQuit(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    SetText(FetchString(CUICONTROLBUTTONWORLDENDQUIT_TEXT));
}

void CUIControlButtonWorldEndQuit::OnLButtonClick(LONG x, LONG y)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CScreenWorld* pWorld = pApp != nullptr ? pApp->m_pScreenWorld : nullptr;
    COrvGame* pGame = pApp != nullptr ? pApp->GetObjectGame() : nullptr;
    if (pWorld == nullptr || pGame == nullptr)
        return;
    pWorld->CloseEndScreen();
    CScreenConnection* pConnection = pApp->m_pScreenConnection;
    if (pConnection != nullptr)
        pWorld->SwitchTo(pConnection);
    if (pApp->cNetwork.GetSessionOpen()) {
        // The multiplayer question is asked and the pop-up armed while the session is still open
        // and the game still exists; both are ended just below.
        if (CScreenWorld::IsMultiplayerGame() && pConnection != nullptr)
            pConnection->ArmPopup();
        pApp->cNetwork.CloseSession(TRUE);
    }
    pGame->DestroyGame(1, 0);
}
