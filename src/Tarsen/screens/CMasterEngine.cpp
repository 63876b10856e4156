#include "Tarsen/screens/CMasterEngine.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/COrvCursor.h"
#include "platform/Log.h"
#include "sarnic/video/CVidMode.h"

CMasterEngine::CMasterEngine()
{
    SelectVideoMode(0);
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
