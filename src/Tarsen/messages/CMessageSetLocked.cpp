/*
 * Carries a flag word to a door or container, applies it there and announces the outcome. Run
 * changes the object and builds the matching status message under the exclusive hold, gives the
 * hold back, and then queues the status. A target of another type is released unchanged and
 * nothing is announced.
 */
#include "Tarsen/messages/CMessageSetLocked.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/messages/CMessageDoorStatus.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/messages/CMessageContainerStatus.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

// The size handed on leaves out the header: 8 bytes of target pair and 4 of flags make 12, and the
// 3 header bytes bring the frame to 15.
void CMessageSetLocked::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 4;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU32(m_dwFlags); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetLocked::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_dwFlags = reader.ReadU32();
    return EndUnmarshal(reader);
}

void CMessageSetLocked::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // Stays null unless a door or container was really changed, which is what the test before
    // queueing relies on.
    CMessage* pStatus = nullptr;
    if (pObject->GetObjectType() == CGameObject::TYPE_DOOR) {
        if (CGameDoor* pDoor = dynamic_cast<CGameDoor*>(pObject)) {
            pDoor->m_dwFlags = (pDoor->m_dwFlags & ~CGameDoor::FLAG_LOCKED) | (m_dwFlags & CGameDoor::FLAG_LOCKED);
            // Built while the hold still stands, because the constructor is given the door itself,
            // and after the flag change, so that it describes the new state.
            pStatus = new CMessageDoorStatus(*pDoor, m_targetId, m_targetId);
        }
    } else if (pObject->GetObjectType() == CGameObject::TYPE_CONTAINER) {
        if (CGameContainer* pContainer = dynamic_cast<CGameContainer*>(pObject)) {
            pContainer->m_dwFlags = m_dwFlags;
            pStatus = new CMessageContainerStatus(*pContainer, m_targetId, m_targetId);
        }
    }
    ReleaseTarget();
    // Queued once the hold is given back: sending marshals it, which shares the target.
    if (pStatus != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(pStatus, FALSE);
}

CString CMessageSetLocked::Describe() const
{
    CString sFields;
    sFields.Format("flags 0x%x", (unsigned)m_dwFlags);
    return DescribeAs("CMessageSetLocked", sFields);
}
