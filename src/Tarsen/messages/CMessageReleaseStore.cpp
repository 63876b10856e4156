#include "Tarsen/messages/CMessageReleaseStore.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"

CMessageReleaseStore* CMessageReleaseStore::FromPayload(const BYTE* pData, DWORD nSize)
{
    CResRef store;
    DWORD nPlayerId = 0;
    return ReadPayload(pData, nSize, store, nPlayerId) ? new CMessageReleaseStore(store, nPlayerId) : nullptr;
}

void CMessageReleaseStore::Run()
{
    if (COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr)
        pGame->OnStoreRelease(m_store, m_nPlayerId);
}
