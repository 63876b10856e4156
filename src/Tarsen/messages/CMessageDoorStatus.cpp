/*
 * Carries a door's state from the machine that builds the message to the same door on the others.
 * The constructor takes a snapshot, so later changes to the door are not in the message. Marshal
 * and Unmarshal keep one field order, MayRunFrom decides whether a sender's frame counts, and Run
 * applies the state while it holds the door.
 */
#include "Tarsen/messages/CMessageDoorStatus.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameDoor.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

// The open byte is derived from the flags, not stored apart in the door: flags 0x5 give 1, flags
// 0x4 give 0.
CMessageDoorStatus::CMessageDoorStatus(const CGameDoor& door, LONG nTargetId, LONG nSourceId)
    : CMessage(nTargetId, nSourceId), m_nOpen((BYTE)(door.m_dwFlags & CGameDoor::FLAG_OPEN)), m_dwFlags(door.m_dwFlags),
      m_nTrapped(door.m_nTrapped), m_nTrapDetected(door.m_nTrapDetected)
{
}

void CMessageDoorStatus::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 9;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU8(m_nOpen);    // 11
    writer.WriteU32(m_dwFlags); // 12
    writer.WriteU16(m_nTrapped);
    writer.WriteU16(m_nTrapDetected);
    EndMarshal(writer, *pSize);
}

BOOL CMessageDoorStatus::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nOpen = reader.ReadU8();
    m_dwFlags = reader.ReadU32();
    m_nTrapped = reader.ReadU16();
    m_nTrapDetected = reader.ReadU16();
    return EndUnmarshal(reader);
}

BOOL CMessageDoorStatus::MayRunFrom(DWORD nSenderId) const
{
    LONG nController = 0;
    LONG nRemoteId = -1;
    // The host is accepted before the target is looked up, so its message passes even when the
    // door's pair cannot be had.
    if (g_pTarsenSarnic != nullptr && nSenderId == g_pTarsenSarnic->cNetwork.m_nHostPlayerId)
        return TRUE;
    // The lookup has to come first in the test: nController starts at 0 and means nothing until
    // GetRemotePair succeeds.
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
    // A target that is no door is left unchanged, yet its hold must still be given back.
    ReleaseTarget();
}

CString CMessageDoorStatus::Describe() const
{
    CString sFields;
    sFields.Format("open %d flags 0x%x trapped %u detected %u", (int)m_nOpen, (unsigned)m_dwFlags, (unsigned)m_nTrapped, (unsigned)m_nTrapDetected);
    return DescribeAs("CMessageDoorStatus", sFields);
}
