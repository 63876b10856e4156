// CScreenConnection.h — the connection screen, the first screen a player sees: the master
// engine hands over to it as soon as the program starts. So far it keeps why it was entered,
// arms its first step and draws a cleared frame.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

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

private:
    bool m_bLogged = false;
};
