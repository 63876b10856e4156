/*
 * Forwards the store and the sender's id to the game object; without one the demand is dropped.
 */
#include "Tarsen/messages/CMessageDemandStore.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"

void CMessageDemandStore::Run()
{
    if (COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr)
        pGame->OnStoreDemand(m_store, m_nSenderId);
}
