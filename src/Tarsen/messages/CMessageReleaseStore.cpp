/*
 * Hands the store and the sender's id to the game, or does nothing without one.
 */
#include "Tarsen/messages/CMessageReleaseStore.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"

void CMessageReleaseStore::Run()
{
    if (COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr)
        pGame->OnStoreRelease(m_store, m_nSenderId);
}
