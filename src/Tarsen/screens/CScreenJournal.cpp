/*
 * Keeps the world updating behind the journal, skipping the tick while the application, world
 * screen or game is absent.
 */
#include "Tarsen/screens/CScreenJournal.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenWorld.h"

CScreenJournal::CScreenJournal()
{
    SelectVideoMode(0);
}

void CScreenJournal::OnAsyncTick()
{
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pScreenWorld != nullptr && Game() != nullptr)
        g_pTarsenSarnic->m_pScreenWorld->AsynchronousUpdate(FALSE);
}
