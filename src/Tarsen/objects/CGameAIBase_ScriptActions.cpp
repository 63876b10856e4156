// The script, trigger and order actions of every scripted object: a new script at one of its
// levels, triggers raised in other objects, a scene script's responses handed to the actors
// it names, and other objects' queues emptied. Other objects change only through queued
// messages, so every machine applies them in the same order; 120 and 123 hold each object
// shared only for the moment of their check.
#include "Include/TarsenGlobals.h"
#include "Tarsen/objects/CGameAIBase.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageQueueResponse.h"
#include "Tarsen/messages/CMessageClearActions.h"
#include "Tarsen/messages/CMessageSetScriptsSuspended.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/scripts/CScript.h"
#include "platform/CCriticalSectionGuard.h"

namespace {

constexpr LONG SHOUT_TO_AREA_RANGE = 32767;

// The object forgets its queue and gets the no-action (id 0, empty selectors, zero
// parameters) at its head.
void SendIdle(LONG nTargetId, LONG nSourceId)
{
    QueueMessageOrDrop(new CMessageClearActions(nTargetId, nSourceId));
    QueueMessageOrDrop(new CMessageAddAction(CScriptAction(), nTargetId, nSourceId));
}

} // namespace

void CGameAIBase::SendTrigger(SHORT nTriggerId, LONG nValue, LONG nTargetId)
{
    QueueMessageOrDrop(new CMessageAddTrigger(CScriptTrigger(nTriggerId, GetAIType(), nValue), nTargetId, m_id));
}

SHORT CGameAIBase::SetScriptAction()
{
    const LONG nLevel = m_curAction.m_nParam1;
    // A level outside 0-6 (252 with no response running gives -1) builds nothing: the
    // setter would not take the script, and it would be lost.
    if (nLevel < 0 || nLevel >= CGAMEAIBASE_SCRIPT_LEVELS)
        return ACTION_STATUS_COMPLETED;
    SetScript((SHORT)nLevel, new CScript(CResRef(m_curAction.m_sParam1)));
    if (GetObjectType() == TYPE_CONTAINER) {
        CGameContainer* pContainer = static_cast<CGameContainer*>(this);
        memset(pContainer->m_scriptResRef, 0, sizeof(pContainer->m_scriptResRef));
        memcpy(pContainer->m_scriptResRef, m_curAction.m_sParam1.GetString(),
               std::min<size_t>(sizeof(pContainer->m_scriptResRef), (size_t)m_curAction.m_sParam1.GetLength()));
    }
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::SendNumberTriggerAction(CGameObject* pTarget)
{
    if (pTarget == nullptr)
        return ACTION_STATUS_FAILED;
    SendTrigger(TRIGGER_NUMBER, m_curAction.m_nParam1, pTarget->GetId());
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::ShoutAction()
{
    if (m_pArea == nullptr)
        return ACTION_STATUS_COMPLETED;
    const LONG nRange = m_curAction.m_nActionId == ACTION_SHOUT_TO_AREA ? SHOUT_TO_AREA_RANGE : GetShoutRange();
    std::vector<LONG> aIds;
    m_pArea->GetFrontObjectsInRange(m_pos, CAIObjectType::ANYONE, nRange, GetTerrainTable(), aIds, FALSE, FALSE);
    for (LONG nId : aIds)
        SendTrigger(TRIGGER_SHOUT, m_curAction.m_nParam1, nId);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::RunSceneScriptAction()
{
    if (m_curAction.m_sParam1.IsEmpty())
        return ACTION_STATUS_FAILED;
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return ACTION_STATUS_FAILED;
    CScript script{CResRef(m_curAction.m_sParam1)};
    for (int b = 0; b < script.GetCount(); ++b) {
        CScriptResponseSet& set = script.GetBlock(b)->m_responseSet;
        CScriptResponse* pResponse = set.GetCount() > 0 ? set.GetResponse(0) : nullptr;
        if (pResponse == nullptr || pResponse->GetCount() == 0)
            continue;
        // The first action only names the actor; the rest is what it is handed.
        CScriptAction* pNaming = static_cast<CScriptAction*>(pResponse->m_actionList.RemoveHead());
        pNaming->ResolveObjects(this);
        CGameObject* pActor = pNaming->m_object2.GetShareObjectOfType(this, TYPE_AIBASE, FALSE);
        if (pActor != nullptr) {
            const LONG nActorId = pActor->GetId();
            QueueMessageOrDrop(new CMessageQueueResponse(*pResponse, FALSE, FALSE, FALSE, nActorId, m_id));
            QueueMessageOrDrop(new CMessageSetScriptsSuspended(TRUE, nActorId, m_id));
            pGame->GetObjectArray().FreeShare(nActorId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
        delete pNaming;
    }
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::ClearTargetActionsAction(CGameObject* pTarget)
{
    if (pTarget == nullptr)
        return ACTION_STATUS_FAILED;
    SendIdle(pTarget->GetId(), m_id);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::IdleAreaObjectsAction()
{
    COrvGame* pGame = Game();
    if (m_pArea == nullptr || pGame == nullptr)
        return ACTION_STATUS_COMPLETED;
    // The ids first, under the area's list lock; each object is then held only for its check.
    std::vector<LONG> aIds;
    {
        CCriticalSectionGuard lock(m_pArea->GetListLock());
        for (BYTE nList = 0; nList < CGameArea::LIST_COUNT; ++nList) {
            CPtrList& list = m_pArea->GetVertList(nList);
            for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
                aIds.push_back((LONG)(intptr_t)list.GetPrev(pos));
        }
    }
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (LONG nId : aIds) {
        if (nId == m_id)
            continue;
        CGameObject* pObject = nullptr;
        if (objects.GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) != CGameObjectArray::SUCCESS)
            continue;
        const BYTE nType = pObject->GetObjectType();
        if (nType == TYPE_AIBASE || nType == TYPE_SPRITE)
            SendIdle(nId, m_id);
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    return ACTION_STATUS_COMPLETED;
}
