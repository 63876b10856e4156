/*
 * Carries a one-byte disarming state to a creature and stores it there while the target is held.
 * The value is passed on as it was read, without interpretation.
 */
#include "Tarsen/messages/CMessageSetDisarming.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetDisarming::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 1;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    // One byte, matching both the + 1 in the size above and the ReadU8 in Unmarshal; the three
    // must change together.
    writer.WriteU8((BYTE)m_nDisarming); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetDisarming::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nDisarming = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageSetDisarming::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // The type test guards the static cast; another kind of object goes straight to the release.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->m_bDisarming = m_nDisarming;
    ReleaseTarget();
}

CString CMessageSetDisarming::Describe() const
{
    CString sFields;
    sFields.Format("disarming %d", (int)m_nDisarming);
    return DescribeAs("CMessageSetDisarming", sFields);
}
