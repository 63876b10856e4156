/*
 * Selects video mode 0 and hands each tick to the world screen's AsynchronousUpdate when
 * application, world screen and game exist.
 */
#include "Tarsen/screens/CScreenWorldMap.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenWorld.h"

CScreenWorldMap::CScreenWorldMap()
{
    SelectVideoMode(0);
}

void CScreenWorldMap::OnAsyncTick()
{
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pScreenWorld != nullptr && Game() != nullptr)
        g_pTarsenSarnic->m_pScreenWorld->AsynchronousUpdate(FALSE);
}
