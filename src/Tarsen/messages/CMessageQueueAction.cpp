#include "Tarsen/messages/CMessageQueueAction.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/objects/CGameObjectArray.h"

void CMessageQueueAction::Run()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    CGameObject* pObject = nullptr;
    CGameObjectArray& objects = pGame->GetObjectArray();
    if (objects.GetDenyWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return;
    if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0)
        static_cast<CGameAIBase*>(pObject)->AddAction(m_action);
    objects.FreeDeny(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
}

CString CMessageQueueAction::Describe() const
{
    CString sFields;
    sFields.Format("action %d flags %u", m_action.m_nActionId, m_action.m_dwFlags);
    return DescribeAs("CMessageQueueAction", sFields);
}
