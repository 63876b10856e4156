#include "Tarsen/screens/CMasterEngine.h"

#include "platform/Log.h"

CMasterEngine::CMasterEngine()
{
    SelectVideoMode(0);
}

void CMasterEngine::OnSyncTick()
{
    if (m_bShown)
        return;
    m_bShown = TRUE;
    LogPrintf("Master Engine\n");
}
