/*
 * Takes a statistic's id, value and mode to a target and lets the creature's SetBaseStat apply
 * them. Neither Marshal nor Unmarshal judges the numbers, so SetBaseStat receives them just as the
 * frame held them.
 */
#include "Tarsen/messages/CMessageSetBaseStat.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessageSetBaseStat::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 7;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    // The id is written as an unsigned word and read back signed, so -1 travels as 0xFFFF and is
    // -1 again on arrival.
    writer.WriteU16((WORD)m_nStatId); // 11
    writer.WriteS32(m_nValue);  // 13
    writer.WriteU8(m_nMode);    // 17
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetBaseStat::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nStatId = reader.ReadS16();
    m_nValue = reader.ReadS32();
    m_nMode = reader.ReadU8();
    return EndUnmarshal(reader);
}

void CMessageSetBaseStat::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // The senders address creatures; a peer's frame may name anything.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->SetBaseStat(m_nStatId, m_nValue, m_nMode);
    // Reached for an object that is no creature as well, since the hold was taken before its type
    // was known.
    ReleaseTarget();
}

CString CMessageSetBaseStat::Describe() const
{
    CString sFields;
    sFields.Format("stat %d value %d mode %u", (int)m_nStatId, (int)m_nValue, (unsigned)m_nMode);
    return DescribeAs("CMessageSetBaseStat", sFields);
}
