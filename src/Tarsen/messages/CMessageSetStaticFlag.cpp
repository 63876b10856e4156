/*
 * Carries one byte that clears or sets the frozen bit of a static, under an exclusive hold. The
 * sense is inverted: the byte says whether to clear, so 1 shows the static and 0 hides it.
 */
#include "Tarsen/messages/CMessageSetStaticFlag.h"

#include "Tarsen/areas/CGameStatic.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

// The 9 bytes are the 8 of the target pair and the one flag byte, which sits at offset 11 behind
// the 3-byte header.
void CMessageSetStaticFlag::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 9;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU8(m_nClear); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetStaticFlag::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nClear = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageSetStaticFlag::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_STATIC)
        if (CGameStatic* pStatic = dynamic_cast<CGameStatic*>(pObject)) {
            // Only the frozen bit changes; masking keeps the static's other flags. With flags 9, a
            // non-zero byte leaves 1, and a zero byte leaves 9.
            if (m_nClear != 0)
                pStatic->m_dwFlags &= ~CGameStatic::FLAG_FROZEN;
            else
                pStatic->m_dwFlags |= CGameStatic::FLAG_FROZEN;
        }
    ReleaseTarget();
}

CString CMessageSetStaticFlag::Describe() const
{
    CString sFields;
    sFields.Format("clear %d", (int)m_nClear);
    return DescribeAs("CMessageSetStaticFlag", sFields);
}
