/*
 * Passes a creature's store state on to SetInStore. Marshal writes the state and the leave flag as
 * one byte each behind the target pair, Unmarshal reads them back, and Run hands both over within
 * its hold on the target.
 */
#include "Tarsen/messages/CMessageSetInStore.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetInStore::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 2;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    // The order must match Unmarshal: both fields are single bytes, so a swap on one side would
    // still parse and quietly exchange their meaning.
    writer.WriteU8(m_nInStore); // 11
    writer.WriteU8(m_bLeave);   // 12
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetInStore::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nInStore = reader.ReadU8();
    m_bLeave = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageSetInStore::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->SetInStore(m_nInStore, m_bLeave);
    ReleaseTarget();
}

CString CMessageSetInStore::Describe() const
{
    CString sFields;
    sFields.Format("in store %u leave %u", (unsigned)m_nInStore, (unsigned)m_bLeave);
    return DescribeAs("CMessageSetInStore", sFields);
}
