#include "Tarsen/messages/CMessageEndStore.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenWorld.h"

void CMessageEndStore::Run()
{
    if (g_pTarsenSarnic == nullptr || g_pTarsenSarnic->m_pScreenWorld == nullptr)
        return;
    g_pTarsenSarnic->m_cTarsenMessage.SendHostPing();
    CScreenWorld* pWorld = g_pTarsenSarnic->m_pScreenWorld;
    pWorld->SwitchTo(pWorld);
    pWorld->EndStore();
}
