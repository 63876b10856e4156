/*
 * Selects video mode 0 and forwards each tick to the world screen's AsynchronousUpdate, once
 * application, world screen and game all exist.
 */
#include "Tarsen/screens/CScreenSpellbook.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenWorld.h"

CScreenSpellbook::CScreenSpellbook()
{
    SelectVideoMode(0);
}

void CScreenSpellbook::OnAsyncTick()
{
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pScreenWorld != nullptr && Game() != nullptr)
        g_pTarsenSarnic->m_pScreenWorld->AsynchronousUpdate(FALSE);
}
