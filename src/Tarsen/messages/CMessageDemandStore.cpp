#include "Tarsen/messages/CMessageDemandStore.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"

CMessageDemandStore* CMessageDemandStore::FromPayload(const BYTE* pData, DWORD nSize)
{
    CResRef store;
    DWORD nPlayerId = 0;
    return ReadPayload(pData, nSize, store, nPlayerId) ? new CMessageDemandStore(store, nPlayerId) : nullptr;
}

void CMessageDemandStore::Run()
{
    if (COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr)
        pGame->OnStoreDemand(m_store, m_nPlayerId);
}
