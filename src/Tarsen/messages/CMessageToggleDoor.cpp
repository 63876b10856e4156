/*
 * Carries an order to open or close a door to the machine that controls it. The frame names the
 * door, the opener and the wanted state; Run compares that state with the door's own and toggles
 * only on a difference, so a repeated order does not flip the door back.
 */
#include "Tarsen/messages/CMessageToggleDoor.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageToggleDoor::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 9;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    MarshalTarget(ppData, pSize, writer, FALSE);
    LONG nPlayerId = 0;
    LONG nRemoteId = -1;
    // The result is not tested: an opener without a pair does not stop the frame, and the values
    // set above stand for none.
    GetRemotePair(m_sourceId, nPlayerId, nRemoteId);
    writer.WriteS32(nPlayerId); // 11
    writer.WriteS32(nRemoteId);
    writer.WriteU8(m_nOpen);    // 19
    EndMarshal(writer, *pSize);
}

BOOL CMessageToggleDoor::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    const LONG nPlayerId = reader.ReadS32();
    const LONG nRemoteId = reader.ReadS32();
    m_nOpen = reader.ReadU8();
    if (!EndUnmarshal(reader))
        return FALSE;
    // The opener is mapped after the whole frame has been read and its end checked, so a failure
    // here costs the source but not the message.
    if (!MapRemotePair(nPlayerId, nRemoteId, m_sourceId))
        m_sourceId = -1;
    return TRUE;
}

void CMessageToggleDoor::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // A target that is not a door leaves the pointer null, and the Run goes straight to the
    // release.
    CGameDoor* pDoor = pObject->GetObjectType() == CGameObject::TYPE_DOOR ? dynamic_cast<CGameDoor*>(pObject) : nullptr;
    if (pDoor != nullptr && pDoor->IsOpen() != (m_nOpen != 0)) {
        CGameObjectArray& objects = g_pTarsenSarnic->GetObjectGame()->GetObjectArray();
        CGameObject* pOpener = nullptr;
        CAIObjectType opener(CAIObjectType::NOONE);
        BOOL bNotCreature = TRUE;
        BOOL bOpenerHad = FALSE;
        if (objects.GetShareWaiting(m_sourceId, CGameObjectArray::THREAD_ASYNCH, &pOpener) ==
            CGameObjectArray::SUCCESS) {
            opener = pOpener->GetAIType();
            bNotCreature = pOpener->GetObjectType() != CGameObject::TYPE_SPRITE;
            bOpenerHad = TRUE;
            // The opener's type and kind have been copied by now, so its share is given back
            // before the door is toggled.
            objects.FreeShare(m_sourceId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
        // An opener that cannot be had (gone, or not mapped here) toggles nothing.
        if (bOpenerHad)
            pDoor->ToggleDoor(opener, bNotCreature);
    }
    ReleaseTarget();
}

CString CMessageToggleDoor::Describe() const
{
    CString sFields;
    sFields.Format("open %d", (int)m_nOpen);
    return DescribeAs("CMessageToggleDoor", sFields);
}
