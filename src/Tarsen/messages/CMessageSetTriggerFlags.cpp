/*
 * Replaces the flag word and both trap values of a trigger, door or container, after MayRunFrom
 * has a say on the sender. The three values travel as a full state and not as changes, so a sender
 * has to fill in all of them, including flags it means to keep.
 */
#include "Tarsen/messages/CMessageSetTriggerFlags.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/objects/CGameContainer.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

// Reads m_targetId, so for a received message the answer depends on Unmarshal having mapped the
// target first.
BOOL CMessageSetTriggerFlags::MayRunFrom(DWORD nSenderId) const
{
    LONG nController = 0;
    LONG nRemoteId = -1;
    // The host passes before the target is looked at, even when the target did not map. Anyone
    // else needs a known remote pair whose controller is the sender.
    if (g_pTarsenSarnic != nullptr && nSenderId == g_pTarsenSarnic->cNetwork.m_nHostPlayerId)
        return TRUE;
    return GetRemotePair(m_targetId, nController, nRemoteId) && (DWORD)nController == nSenderId;
}

void CMessageSetTriggerFlags::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 8;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU32(m_dwFlags);      // 11
    writer.WriteU16(m_nTrapped);     // 15
    writer.WriteU16(m_nTrapDetected); // 17
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetTriggerFlags::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    // FALSE makes the mapping lenient: an unknown pair leaves the target at -1 and the rest of the
    // frame is still read.
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    m_dwFlags = reader.ReadU32();
    m_nTrapped = reader.ReadU16();
    m_nTrapDetected = reader.ReadU16();
    return EndUnmarshal(reader);
}

void CMessageSetTriggerFlags::Run()
{
    // This is the other half of the lenient mapping: -1 ends the run before a hold is attempted.
    if (m_targetId == -1)
        return;
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    switch (pObject->GetObjectType()) {
    case CGameObject::TYPE_TRIGGER:
        // A trigger takes the values through its own method, whereas doors and containers have
        // their fields assigned directly.
        if (CGameTrigger* pTrigger = dynamic_cast<CGameTrigger*>(pObject))
            pTrigger->SetTrapState(m_dwFlags, m_nTrapped, m_nTrapDetected);
        break;
    case CGameObject::TYPE_DOOR:
        if (CGameDoor* pDoor = dynamic_cast<CGameDoor*>(pObject)) {
            pDoor->m_dwFlags = m_dwFlags;
            pDoor->m_nTrapped = m_nTrapped;
            pDoor->m_nTrapDetected = m_nTrapDetected;
        }
        break;
    case CGameObject::TYPE_CONTAINER:
        if (CGameContainer* pContainer = dynamic_cast<CGameContainer*>(pObject)) {
            pContainer->m_dwFlags = m_dwFlags;
            pContainer->m_nTrapped = m_nTrapped;
            pContainer->m_nTrapDetected = m_nTrapDetected;
        }
        break;
    default:
        break;
    }
    ReleaseTarget();
}

CString CMessageSetTriggerFlags::Describe() const
{
    CString sFields;
    sFields.Format("flags 0x%x trapped %u detected %u", (unsigned)m_dwFlags, (unsigned)m_nTrapped, (unsigned)m_nTrapDetected);
    return DescribeAs("CMessageSetTriggerFlags", sFields);
}
