/*
 * Sets the suspend value on a scripted target under an exclusive hold; an object without the
 * scripted type bits passes through unchanged.
 */
#include "Tarsen/messages/CMessageSetScriptsSuspended.h"

#include "Tarsen/objects/CGameAIBase.h"

void CMessageSetScriptsSuspended::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // A mask test rather than equality lets every type that carries these bits through.
    if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0)
        static_cast<CGameAIBase*>(pObject)->m_scriptsSuspended = m_bSuspended;
    ReleaseTarget();
}

CString CMessageSetScriptsSuspended::Describe() const
{
    CString sFields;
    sFields.Format("suspended %d", (int)m_bSuspended);
    return DescribeAs("CMessageSetScriptsSuspended", sFields);
}
