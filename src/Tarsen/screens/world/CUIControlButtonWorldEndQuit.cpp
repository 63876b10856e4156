/*
 * Leaves a finished game for the connection screen, closing an open session on the way. A missing
 * connection screen skips the switch and the popup, while the session and the game still end.
 */
#include "Tarsen/screens/world/CUIControlButtonWorldEndQuit.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/network/CNetwork.h"

CUIControlButtonWorldEndQuit::CUIControlButtonWorldEndQuit(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonWorldEnd(pPanel, pControlInfo, CUICONTROLBUTTONWORLDENDQUIT_TEXT)
{
}

void CUIControlButtonWorldEndQuit::LeaveGame(CTarsenSarnic& app, CScreenWorld& world, COrvGame& game)
{
    CScreenConnection* pConnection = ScreenOf<CScreenConnection>();
    if (pConnection != nullptr)
        world.SwitchTo(pConnection);
    if (app.cNetwork.GetSessionOpen()) {
        // The multiplayer test and the popup come before CloseSession, so the question is asked
        // while the session is still open.
        if (CScreenWorld::IsMultiplayerGame() && pConnection != nullptr)
            pConnection->ArmPopup();
        app.cNetwork.CloseSession(TRUE);
    }
    game.DestroyGame(1, 0);
}
