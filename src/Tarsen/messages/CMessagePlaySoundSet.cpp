/*
 * Has a creature say a line of its sound set here and on the peers. Both directions are strict
 * about the target: without one, Marshal writes no fields and Unmarshal reads none. Run holds the
 * target just for the call and releases it whatever its type.
 */
#include "Tarsen/messages/CMessagePlaySoundSet.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameObject.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

void CMessagePlaySoundSet::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 3;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU8(m_nKind); // 11
    // Reduced to 0 or 1 before the cut to a byte: a BOOL of 256 would otherwise go out as 0.
    writer.WriteU8(m_bFirst ? 1 : 0); // 12
    writer.WriteU8(m_bSecond ? 1 : 0); // 13
    EndMarshal(writer, *pSize);
}

BOOL CMessagePlaySoundSet::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    m_nKind = reader.ReadU8();
    m_bFirst = reader.ReadU8() != 0;
    m_bSecond = reader.ReadU8() != 0;
    // The sound set has kinds 1 to 16; a peer's other kind would stop the program.
    if (m_nKind < 1 || m_nKind > 16)
        return FALSE;
    return EndUnmarshal(reader);
}

void CMessagePlaySoundSet::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    // The type must be known before the cast to CGameSprite.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->PlaySoundSetString(m_nKind, m_bFirst, m_bSecond, FALSE);
    ReleaseTarget();
}

CString CMessagePlaySoundSet::Describe() const
{
    CString sFields;
    sFields.Format("kind %u flags %d %d", m_nKind, (int)m_bFirst, (int)m_bSecond);
    return DescribeAs("CMessagePlaySoundSet", sFields);
}
