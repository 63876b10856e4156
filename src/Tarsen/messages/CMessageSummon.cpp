/*
 * Gives the summon-table messages their sender check, their object hold and the test for a
 * creature controlled elsewhere. A Run takes the hold first, tests and changes the creature under
 * it, and then gives it back.
 */
#include "Tarsen/messages/CMessageSummon.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"

BOOL CMessageSummon::MayRunFrom(DWORD nSenderId) const
{
    // The player half of the creature's remote pair names its controller. When no pair can be had,
    // as for id -1, the sender is refused.
    LONG nController = 0;
    LONG nRemoteId = -1;
    return GetRemotePair(m_nSummonId, nController, nRemoteId) && (DWORD)nController == nSenderId;
}

CGameObject* CMessageSummon::HoldObject(LONG nObjectId)
{
    COrvGame* pGame = Game();
    CGameObject* pObject = nullptr;
    if (pGame == nullptr || nObjectId == -1 ||
        pGame->GetObjectArray().GetDenyWaiting(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
        return nullptr;
    return pObject;
}

void CMessageSummon::ReleaseObject(LONG nObjectId)
{
    Game()->GetObjectArray().FreeDeny(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
}

BOOL CMessageSummon::IsCreatureElsewhere(CGameObject* pObject)
{
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    // With no service provider selected there is no other machine, so the player ids are not
    // compared.
    return pObject->GetObjectType() == CGameObject::TYPE_SPRITE && network.GetServiceProviderSelected() &&
           (DWORD)pObject->m_remotePlayerId != network.m_nLocalPlayerId.load();
}
