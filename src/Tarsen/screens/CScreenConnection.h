// CScreenConnection.h — the connection screen, the first screen a player sees: the master
// engine hands over to it as soon as the program starts. So far it keeps why it was entered,
// arms its first step and draws a cleared frame.
#pragma once
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/screens/CScreenSinglePlayer.h"
#include "Tarsen/screens/CScreenStart.h"

class CScreenConnection : public CScreenBase {
public:
    CScreenConnection();
    ~CScreenConnection() override = default;

    // Arms the screen's first step and stamps the time it was armed.
    // FIXME: the steps themselves come with the screen's panels.
    void PrepareStart(int nStart);
    // A cleared back surface and the flip; the first frame also logs that the screen is up,
    // so a run's log shows the game got as far as its first screen.
    void OnSyncTick() override;

    LONG m_nReturnReason = 0;  // why the screen was entered: 0 at start
    BOOL m_bStartArmed = FALSE;
    int m_nStart = 0;
    DWORD m_nStartTime = 0;    // tick count when the start was armed
    // least form: built by "connection screen"
    void PrepareEntry()
    {
        m_nReturnReason = 0;
        PrepareStart(0);
    }
    // The null provider's new game: this machine hosts, the six slots are its player's, and
    // the party screen opens for a new party.
    void HostSessionForNewGame()
    {
        CTarsenSarnic* pApp = g_pTarsenSarnic;
        COrvGame* pGame = pApp != nullptr ? pApp->GetObjectGame() : nullptr;
        if (pGame == nullptr || pApp->m_pScreenSinglePlayer == nullptr)
            return;
        CNetwork& network = pApp->cNetwork;
        network.m_nServiceProvider = 0;
        network.m_nLocalPlayerId = 1;
        network.StartSession(TRUE);
        network.AddPlayer(1, "Player", TRUE, TRUE);
        CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
        for (int nSlot = 0; nSlot < CMULTIPLAYERSETTINGS_CHARACTERS; ++nSlot)
            settings.SetCharacterControlledByPlayer(nSlot, 0);
        pGame->NewGame(1, 0);
        pGame->UpdateSettingsArea();
        pApp->m_pScreenSinglePlayer->m_nScreenMode = 1;
        pApp->m_pScreenSinglePlayer->UpdateStatusText(1);
        SwitchTo(pApp->m_pScreenSinglePlayer);
        settings.SetArbitrationLockStatus(1, 0);
    }
    // Until the screen's own panels: its back button, pressed once the screen has shown.
    void OnAsyncTick() override
    {
        if (!m_bLogged || g_pTarsenSarnic == nullptr || g_pTarsenSarnic->m_pScreenStart == nullptr)
            return;
        g_pTarsenSarnic->m_pScreenStart->m_nMenuMode = 0;
        SwitchTo(g_pTarsenSarnic->m_pScreenStart);
    }

private:
    bool m_bLogged = false;
};
