/*
 * Closes the world screen's store after pinging the host and making that screen the active one;
 * without a world screen nothing happens.
 */
#include "Tarsen/messages/CMessageEndStore.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"

void CMessageEndStore::Run()
{
    if (ScreenOf<CScreenWorld>() == nullptr)
        return;
    g_pTarsenSarnic->m_cTarsenMessage.SendHostPing();
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    pWorld->SwitchTo(pWorld);
    pWorld->EndStore();
}
