/*
 * Carries start-up over to the connection screen and ties a hosted game's pause to the window's
 * focus. Activation and deactivation both begin with the pause check; activation then prepares the
 * connection screen and switches to it, while a tick merely paints a caption.
 */
#include "Tarsen/screens/CMasterEngine.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Log.h"
#include "sarnic/video/CVidMode.h"

CMasterEngine::CMasterEngine()
{
    SelectVideoMode(0);
}

void CMasterEngine::CheckHostPause()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    // With the window in front this returns here, so an ordinary screen change does not toggle the
    // pause.
    if (pApp == nullptr || pApp->m_bAppActive || pWorld == nullptr)
        return;
    const CNetwork& network = pApp->cNetwork;
    if (network.GetSessionOpen() && network.GetSessionHosting() && network.GetServiceProviderSelected())
        pWorld->TogglePauseGame(0, 1, 0);
}

void CMasterEngine::OnActivate()
{
    CheckHostPause();
    CScreenConnection* pConnection = ScreenOf<CScreenConnection>();
    if (pConnection == nullptr)
        return;
    // Preparation comes first because SwitchTo makes the screen active; the other order would
    // activate it unprepared.
    pConnection->PrepareEntry();
    SwitchTo(pConnection);
}

void CMasterEngine::OnDeactivate()
{
    CheckHostPause();
}

void CMasterEngine::OnInitialize()
{
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pCursor != nullptr)
        g_pTarsenSarnic->m_pCursor->LoadArt();
}

void CMasterEngine::OnSyncTick()
{
    if (!m_bLogged) {
        m_bLogged = true;
        LogPrintf("Master Engine\n");
    }
    if (pVidMode == nullptr)
        return;
    pVidMode->FillSurface(CVIDORV_SURFACE_BACK, 0);
    pVidMode->DrawText(CVIDORV_SURFACE_BACK, "Master Engine", 30, 30, 0xFFFFFF);
    pVidMode->Flip(TRUE);
}
