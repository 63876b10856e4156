/*
 * Logs the multiplayer screen's opening and runs its tick, which ends in the launch step.
 */
#include "Tarsen/screens/CScreenMultiPlayer.h"

#include "Tarsen/CTarsenSarnic.h"
#include "platform/Log.h"

CScreenMultiPlayer::CScreenMultiPlayer()
{
    SelectVideoMode(0);
}

void CScreenMultiPlayer::OnActivate()
{
    LogPrintf("Multiplayer screen\n");
}

void CScreenMultiPlayer::OnAsyncTick()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (pApp == nullptr)
        return;
    // Clients in mode 1 run MakePlayersVisible too; only the host goes on to send settings.
    if (m_nEntryMode == 1 && pApp->cNetwork.MakePlayersVisible() && pApp->cNetwork.GetSessionHosting())
        pApp->m_cTarsenMessage.SendSettings(CString());
    RunLaunchStep();
}
