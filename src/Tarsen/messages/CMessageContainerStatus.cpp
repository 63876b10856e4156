/*
 * Copies three values out of a container, carries them behind the target pair and writes them into
 * the receiver's container. MayRunFrom judges the sender by the target id, so Unmarshal has to map
 * the pair first.
 */
#include "Tarsen/messages/CMessageContainerStatus.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/objects/CGameContainer.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

CMessageContainerStatus::CMessageContainerStatus(const CGameContainer& container, LONG nTargetId, LONG nSourceId)
    : CMessage(nTargetId, nSourceId), m_dwFlags(container.m_dwFlags), m_nTrapDetected(container.m_nTrapDetected),
      m_nTrapped(container.m_nTrapped)
{
}

void CMessageContainerStatus::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 8;
    // The size leaves out the 3-byte header: 11 - 3 for the pair, plus 4 + 2 + 2 for the fields,
    // is 16.
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    // Without a pair the receiver could not tell which container is meant, so no field is written.
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU32(m_dwFlags); // 11
    // Trapped goes before detected, the reverse of the members' order; Unmarshal must match, or
    // the two words would swap unnoticed.
    writer.WriteU16(m_nTrapped);
    writer.WriteU16(m_nTrapDetected);
    EndMarshal(writer, *pSize);
}

BOOL CMessageContainerStatus::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    m_dwFlags = reader.ReadU32();
    m_nTrapped = reader.ReadU16();
    m_nTrapDetected = reader.ReadU16();
    return EndUnmarshal(reader);
}

BOOL CMessageContainerStatus::MayRunFrom(DWORD nSenderId) const
{
    LONG nController = 0;
    LONG nRemoteId = -1;
    // The host passes before the target is looked up.
    if (g_pTarsenSarnic != nullptr && nSenderId == g_pTarsenSarnic->cNetwork.m_nHostPlayerId)
        return TRUE;
    // For other senders a target without a remote pair has no controller to compare, so the answer
    // is no.
    return GetRemotePair(m_targetId, nController, nRemoteId) && (DWORD)nController == nSenderId;
}

void CMessageContainerStatus::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_CONTAINER)
        if (CGameContainer* pContainer = dynamic_cast<CGameContainer*>(pObject)) {
            pContainer->m_dwFlags = m_dwFlags;
            pContainer->m_nTrapped = m_nTrapped;
            pContainer->m_nTrapDetected = m_nTrapDetected;
        }
    ReleaseTarget();
}

CString CMessageContainerStatus::Describe() const
{
    CString sFields;
    sFields.Format("flags 0x%x trapped %u detected %u", (unsigned)m_dwFlags, (unsigned)m_nTrapped,
                   (unsigned)m_nTrapDetected);
    return DescribeAs("CMessageContainerStatus", sFields);
}
