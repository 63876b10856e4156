/*
 * Carries one byte and stores it as a creature's update mask under an exclusive hold. Both
 * directions need a target that maps, and the byte follows the pair at offset 11.
 */
#include "Tarsen/messages/CMessageSetUpdateRate.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetUpdateRate::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 1;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU8(m_nValue); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetUpdateRate::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    // All 256 values are taken as they come; the byte is a mask, so none is out of range.
    m_nValue = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageSetUpdateRate::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // The mask belongs to CGameObject, so no cast is needed; the type test alone keeps objects
    // other than creatures unchanged.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        pObject->m_AIUpdateMask = m_nValue;
    ReleaseTarget();
}

CString CMessageSetUpdateRate::Describe() const
{
    CString sFields;
    sFields.Format("value %u", (unsigned)m_nValue);
    return DescribeAs("CMessageSetUpdateRate", sFields);
}
