#include "Tarsen/messages/CMessageDoorStatus.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameDoor.h"

CMessageDoorStatus::CMessageDoorStatus(const CGameDoor& door, LONG nTargetId, LONG nSourceId)
    : CMessage(nTargetId, nSourceId), m_nOpen((BYTE)(door.m_dwFlags & CGameDoor::FLAG_OPEN)), m_dwFlags(door.m_dwFlags),
      m_nTrapped(door.m_nTrapped), m_nTrapDetected(door.m_nTrapDetected)
{
}

BOOL CMessageDoorStatus::MayRunFrom(DWORD nSenderId) const
{
    LONG nController = 0;
    LONG nRemoteId = -1;
    if (g_pTarsenSarnic != nullptr && nSenderId == g_pTarsenSarnic->cNetwork.m_nHostPlayerId)
        return TRUE;
    return GetRemotePair(m_targetId, nController, nRemoteId) && (DWORD)nController == nSenderId;
}

void CMessageDoorStatus::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_DOOR)
        if (CGameDoor* pDoor = dynamic_cast<CGameDoor*>(pObject))
            pDoor->SetDoorState(m_nOpen, m_dwFlags, m_nTrapped, m_nTrapDetected);
    ReleaseTarget();
}

CString CMessageDoorStatus::Describe() const
{
    CString sFields;
    sFields.Format("open %d flags 0x%x trapped %u detected %u", (int)m_nOpen, (unsigned)m_dwFlags, (unsigned)m_nTrapped, (unsigned)m_nTrapDetected);
    return DescribeAs("CMessageDoorStatus", sFields);
}
