#include "Tarsen/messages/CMessageSetTriggerFlags.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameTrigger.h"

BOOL CMessageSetTriggerFlags::MayRunFrom(DWORD nSenderId) const
{
    LONG nController = 0;
    LONG nRemoteId = -1;
    if (g_pTarsenSarnic != nullptr && nSenderId == g_pTarsenSarnic->cNetwork.m_nHostPlayerId)
        return TRUE;
    return GetRemotePair(m_targetId, nController, nRemoteId) && (DWORD)nController == nSenderId;
}

void CMessageSetTriggerFlags::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_TRIGGER)
        if (CGameTrigger* pTrigger = dynamic_cast<CGameTrigger*>(pObject)) {
            pTrigger->SetTrapState(m_dwFlags, m_nTrapped, m_nTrapDetected);
        }
    ReleaseTarget();
}

CString CMessageSetTriggerFlags::Describe() const
{
    CString sFields;
    sFields.Format("flags 0x%x trapped %u detected %u", (unsigned)m_dwFlags, (unsigned)m_nTrapped, (unsigned)m_nTrapDetected);
    return DescribeAs("CMessageSetTriggerFlags", sFields);
}
