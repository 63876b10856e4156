#include "Tarsen/messages/CMessageAddTrigger.h"

#include "Tarsen/objects/CGameAIBase.h"

void CMessageAddTrigger::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0)
        static_cast<CGameAIBase*>(pObject)->AddTrigger(m_trigger);
    ReleaseTarget();
}

CString CMessageAddTrigger::Describe() const
{
    CString sFields;
    sFields.Format("trigger 0x%04x param1 %d", (unsigned)(WORD)m_trigger.m_nTriggerId, m_trigger.m_nParam1);
    return DescribeAs("CMessageAddTrigger", sFields);
}
