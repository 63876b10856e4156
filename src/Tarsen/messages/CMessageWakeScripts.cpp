/*
 * Sets the wake byte of a scripted object on the machine that controls it, holding the object for
 * the write.
 */
#include "Tarsen/messages/CMessageWakeScripts.h"

#include "Tarsen/objects/CGameAIBase.h"

void CMessageWakeScripts::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // A bit test, so each type that contains the scripted base passes.
    if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0)
        static_cast<CGameAIBase*>(pObject)->m_forceEvaluation2 = m_nWake;
    ReleaseTarget();
}

CString CMessageWakeScripts::Describe() const
{
    CString sFields;
    sFields.Format("wake %d", (int)m_nWake);
    return DescribeAs("CMessageWakeScripts", sFields);
}
