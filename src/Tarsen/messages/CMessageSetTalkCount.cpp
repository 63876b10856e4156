/*
 * Carries a talk count and writes it to a creature under an exclusive hold. The count is an
 * absolute value, not a step, so running the same message twice gives the same result.
 */
#include "Tarsen/messages/CMessageSetTalkCount.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetTalkCount::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 4;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteS32(m_nCount); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetTalkCount::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    // No range is imposed on the count: a negative number is stored as it came.
    m_nCount = reader.ReadS32();
    return EndUnmarshal(reader);
}

void CMessageSetTalkCount::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->m_talkCount = m_nCount;
    ReleaseTarget();
}
