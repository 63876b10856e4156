/*
 * Carries one signed 32-bit value for an object, written and read directly behind the target pair.
 */
#include "Tarsen/messages/CMessageObjectValue.h"

#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

// The 12 counts 8 bytes of target pair and 4 of value, without the header; a change to the fields
// must change it too.
void CMessageObjectValue::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 12;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteS32(m_nValue); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageObjectValue::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nValue = reader.ReadS32();
    return EndUnmarshal(reader);
}

CString CMessageObjectValue::Describe() const
{
    CString sFields;
    sFields.Format("value %d", (int)m_nValue);
    return DescribeAs("CMessageObjectValue", sFields);
}
