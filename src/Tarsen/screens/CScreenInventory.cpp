/*
 * Logs when the inventory opens and keeps the world updating behind it, but only once the
 * application, its world screen and a game all exist.
 */
#include "Tarsen/screens/CScreenInventory.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenWorld.h"
#include "platform/Log.h"

CScreenInventory::CScreenInventory()
{
    SelectVideoMode(0);
}

void CScreenInventory::OnAsyncTick()
{
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pScreenWorld != nullptr && Game() != nullptr)
        g_pTarsenSarnic->m_pScreenWorld->AsynchronousUpdate(FALSE);
}

void CScreenInventory::OnActivate()
{
    CScreenBase::OnActivate();
    LogPrintf("Inventory screen\n");
}
