/*
 * Adds the carried action to a scripted target's queue and sets its interrupt flag, all between
 * HoldTarget and ReleaseTarget.
 */
#include "Tarsen/messages/CMessageQueueAction.h"

#include "Tarsen/objects/CGameAIBase.h"

void CMessageQueueAction::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // TYPE_AIBASE is tested as a bit mask; the cast below relies on it.
    if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0) {
        CGameAIBase* pScripted = static_cast<CGameAIBase*>(pObject);
        pScripted->AddAction(m_action);
        pScripted->m_interrupt = TRUE;
    }
    ReleaseTarget();
}

CString CMessageQueueAction::Describe() const
{
    CString sFields;
    sFields.Format("action %d flags %u", m_action.m_nActionId, m_action.m_dwFlags);
    return DescribeAs("CMessageQueueAction", sFields);
}
