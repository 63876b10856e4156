/*
 * Owns the store and bag on show, replacing or dropping each by name, and passes ticks on to the
 * world screen.
 */
#include "Tarsen/screens/CScreenStore.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenWorld.h"

#include "Tarsen/rules/CStore.h"

CScreenStore::CScreenStore()
{
    SelectVideoMode(0);
}

// Defaulted here because unique_ptr needs the complete CStore to delete it, and the header only
// declares that class.
CScreenStore::~CScreenStore() = default;

void CScreenStore::OpenStore(const CResRef& store)
{
    m_pStore = store.IsEmpty() ? nullptr : std::make_unique<CStore>(store);
}

void CScreenStore::OpenBag(const CResRef& bag)
{
    m_pBag = bag.IsEmpty() ? nullptr : std::make_unique<CStore>(bag);
}

void CScreenStore::OnAsyncTick()
{
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pScreenWorld != nullptr && Game() != nullptr)
        g_pTarsenSarnic->m_pScreenWorld->AsynchronousUpdate(FALSE);
}
