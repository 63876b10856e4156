/*
 * Leaves a finished game for the load screen. The session state is read once and decides both the
 * kind of load and whether characters are claimed. DestroyGame comes last because the settings and
 * character ids used before it are members of the game.
 */
#include "Tarsen/screens/world/CUIControlButtonWorldEndLoad.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/network/CNetwork.h"

CUIControlButtonWorldEndLoad::CUIControlButtonWorldEndLoad(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonWorldEnd(pPanel, pControlInfo, CUICONTROLBUTTONWORLDENDLOAD_TEXT)
{
}

void CUIControlButtonWorldEndLoad::LeaveGame(CTarsenSarnic& app, CScreenWorld& world, COrvGame& game)
{
    const BOOL bSession = app.cNetwork.GetSessionOpen();
    // Without a load screen the switch is left out, but the steps below still run and the game
    // still ends.
    if (CScreenLoad* pLoad = ScreenOf<CScreenLoad>()) {
        pLoad->StartLoad(bSession ? CSCREENLOAD_FROM_SESSION : CSCREENLOAD_FROM_GAME);
        world.SwitchTo(pLoad);
    }
    CMultiplayerSettings& settings = game.m_cMultiplayerSettings;
    // If the lock status is already set, no claims are sent and the lock stays as it is.
    if (bSession && !settings.GetArbitrationLockStatus()) {
        for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot)
            if (game.m_aCharacterIds[nSlot] != -1)
                app.m_cTarsenMessage.SendObjectControlRequest(game.m_aCharacterIds[nSlot]);
        app.m_cTarsenMessage.SendObjectControl();
        settings.SetArbitrationLockAllowInput(FALSE);
        settings.SetArbitrationLockStatus(1, 1);
    }
    game.DestroyGame(1, 0);
}
