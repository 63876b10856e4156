/*
 * Marks or unmarks a creature's footprint in the search map. The mode crosses as a signed 32-bit
 * value and is cut to a byte only when Run hands it to the creature.
 */
#include "Tarsen/messages/CMessageMarkSearchMap.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageMarkSearchMap::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 4;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteS32(m_nMode); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageMarkSearchMap::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nMode = reader.ReadS32();
    return EndUnmarshal(reader);
}

void CMessageMarkSearchMap::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // The mask keeps the low byte, so 257 acts as 1 and 256 as 0.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->MarkSearchMap((BYTE)(m_nMode & 0xFF));
    ReleaseTarget();
}

// The target must have a remote pair and its controller must equal the sender; an id with no pair
// is refused before the controller is compared.
BOOL CMessageMarkSearchMap::MayRunFrom(DWORD nSenderId) const
{
    LONG nController = 0;
    LONG nRemoteId = -1;
    return GetRemotePair(m_targetId, nController, nRemoteId) && (DWORD)nController == nSenderId;
}

CString CMessageMarkSearchMap::Describe() const
{
    CString sFields;
    sFields.Format("mode %d", (int)m_nMode);
    return DescribeAs("CMessageMarkSearchMap", sFields);
}
