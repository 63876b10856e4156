// Effects handed to every creature of an area at once (spells whose effects reach the
// area's creatures by allegiance, the party, or everyone but the caster).
#include "Tarsen/areas/CGameArea.h"

#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/objects/CGameObjectArray.h"

void CGameArea::AddEffectToCreatures(const CGameEffect* pEffect, BOOL bPartyOnly, BOOL bMatchAllegiance,
                                     BYTE nAllegiance, CGameObject* pExcept)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr || pEffect == nullptr)
        return;
    // The ids are gathered first: the messages run later, outside every hold.
    std::vector<LONG> aTargets;
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (POSITION pos = m_sortedFront.GetHeadPosition(); pos != nullptr;) {
        const LONG nId = (LONG)(intptr_t)m_sortedFront.GetNext(pos);
        if (pExcept != nullptr && nId == pExcept->GetId())
            continue;
        if (bPartyOnly && pGame->GetPartySlot(nId) < 0)
            continue;
        CGameObject* pObject = nullptr;
        if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE &&
            (!bMatchAllegiance || pObject->GetAIType().m_nEnemyAlly == nAllegiance))
            aTargets.push_back(nId);
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    const LONG nSourceId = pEffect->m_sourceId;
    for (LONG nId : aTargets)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageAddEffect(pEffect->Copy(), nId, nSourceId), FALSE);
}
