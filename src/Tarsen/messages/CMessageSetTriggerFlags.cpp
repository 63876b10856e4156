#include "Tarsen/messages/CMessageSetTriggerFlags.h"

#include "Tarsen/areas/CGameTrigger.h"

void CMessageSetTriggerFlags::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_TRIGGER)
        if (CGameTrigger* pTrigger = dynamic_cast<CGameTrigger*>(pObject)) {
            pTrigger->m_dwFlags = m_dwFlags;
            pTrigger->m_nTrapped = m_nTrapped;
            pTrigger->m_nTrapDetected = m_nTrapDetected;
        }
    ReleaseTarget();
}

CString CMessageSetTriggerFlags::Describe() const
{
    CString sFields;
    sFields.Format("flags 0x%x trapped %u detected %u", (unsigned)m_dwFlags, (unsigned)m_nTrapped, (unsigned)m_nTrapDetected);
    return DescribeAs("CMessageSetTriggerFlags", sFields);
}
