#include "Tarsen/messages/CMessageAddAction.h"

#include "Tarsen/objects/CGameAIBase.h"

void CMessageAddAction::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0)
        static_cast<CGameAIBase*>(pObject)->InsertAction(m_action);
    ReleaseTarget();
}

CString CMessageAddAction::Describe() const
{
    CString sFields;
    sFields.Format("action %d param1 %d point %d,%d", m_action.m_nActionId, m_action.m_nParam1,
                   m_action.m_ptTarget.x, m_action.m_ptTarget.y);
    return DescribeAs("CMessageAddAction", sFields);
}
