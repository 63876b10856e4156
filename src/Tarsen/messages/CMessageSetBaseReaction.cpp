/*
 * Carries a 32-bit reaction value to a target and stores its low byte in a creature. The value is
 * narrowed only in Run, so the frame and the Describe text keep the full number.
 */
#include "Tarsen/messages/CMessageSetBaseReaction.h"

#include "Tarsen/objects/CGameAIBase.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetBaseReaction::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 4;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteS32(m_nReactionBase); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetBaseReaction::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nReactionBase = reader.ReadS32();
    return EndUnmarshal(reader);
}

void CMessageSetBaseReaction::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // The type is tested before the cast, since a peer's pair may name another kind of object. The
    // mask keeps the low byte: 300 is stored as 44 and -1 as 255.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameAIBase*>(pObject)->m_reactionBase = (BYTE)(m_nReactionBase & 0xFF);
    ReleaseTarget();
}

CString CMessageSetBaseReaction::Describe() const
{
    CString sFields;
    sFields.Format("reaction %d", (int)m_nReactionBase);
    return DescribeAs("CMessageSetBaseReaction", sFields);
}
