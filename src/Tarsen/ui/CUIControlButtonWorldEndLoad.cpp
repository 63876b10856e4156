/*
 * Leaves a finished game for the load screen. The click closes the end panel, starts the load
 * screen and switches to it, then in an open session asks for control of the characters and sets
 * the arbitration lock, and last destroys the game. Without an application, world screen or game
 * it does nothing.
 */
#include "Tarsen/ui/CUIControlButtonWorldEndLoad.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/screens/CScreenLoad.h"
#include "Tarsen/screens/CScreenWorld.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "sarnic/network/CNetwork.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonWorldEndLoad);

CUIControlButtonWorldEndLoad::CUIControlButtonWorldEndLoad(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo, CUICONTROLBUTTON_LEFT)
{
    SetText(FetchString(CUICONTROLBUTTONWORLDENDLOAD_TEXT));
}

void CUIControlButtonWorldEndLoad::OnLButtonClick(LONG x, LONG y)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CScreenWorld* pWorld = pApp != nullptr ? pApp->m_pScreenWorld : nullptr;
    COrvGame* pGame = pApp != nullptr ? pApp->GetObjectGame() : nullptr;
    if (pWorld == nullptr || pGame == nullptr)
        return;
    pWorld->CloseEndScreen();
    const BOOL bSession = pApp->cNetwork.GetSessionOpen();
    if (pApp->m_pScreenLoad != nullptr) {
        // The load screen is told where it was opened from before the world screen switches to it.
        pApp->m_pScreenLoad->StartLoad(bSession ? CSCREENLOAD_FROM_SESSION : CSCREENLOAD_FROM_GAME);
        pWorld->SwitchTo(pApp->m_pScreenLoad);
    }
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    // A lock that is already set skips the whole exchange. Slots holding -1 have no character and
    // send no request.
    if (bSession && !settings.GetArbitrationLockStatus()) {
        for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot)
            if (pGame->m_aCharacterIds[nSlot] != -1)
                pApp->m_cTarsenMessage.SendObjectControlRequest(pGame->m_aCharacterIds[nSlot]);
        pApp->m_cTarsenMessage.SendObjectControl();
        settings.SetArbitrationLockAllowInput(FALSE);
        settings.SetArbitrationLockStatus(1, 1);
    }
    // This has to come last: settings is a reference into pGame, and the loop above reads its
    // character IDs.
    pGame->DestroyGame(1, 0);
}
