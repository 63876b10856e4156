#include "Tarsen/screens/CScreenStore.h"

#include "Tarsen/rules/CStore.h"

CScreenStore::CScreenStore()
{
    SelectVideoMode(0);
}

CScreenStore::~CScreenStore() = default;

void CScreenStore::OpenStore(const CResRef& store)
{
    m_pStore = store.IsEmpty() ? nullptr : std::make_unique<CStore>(store);
}

void CScreenStore::OpenBag(const CResRef& bag)
{
    m_pBag = bag.IsEmpty() ? nullptr : std::make_unique<CStore>(bag);
}
